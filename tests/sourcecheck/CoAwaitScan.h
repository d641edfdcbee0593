#pragma once
// Finds closures with by-copy captures built inside a co_await expression,
// and co_await inside a condition. g++ 12 destroys such a closure twice
// (heap corruption far from the cause), and can corrupt a coroutine's frame
// when it awaits inside a condition: build the closure, or name the awaited
// result, in its own statement first.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace sourcecheck {

struct Finding {
    int line = 0;         // 1-based line of the lambda's '['
    QString capture;      // the capture list as written
};

// The source with comments blanked out, and string and character literals
// too unless `keepLiterals`, raw strings unless `keepRawStrings` (newlines
// kept, so line numbers and offsets match).
QString codeOnly(const QString &source, bool keepLiterals = false, bool keepRawStrings = false);

// The C++ files (*.cpp, *.h) under app/, tests/ and bench/ of `root`, as
// paths relative to it.
QStringList treeSources(const QString &root);

// The C++ files under app/ of `root`: each path relative to it, with its
// text. A file that cannot be read is named in `unreadable`.
QList<QPair<QString, QString>> appSources(const QString &root, QStringList *unreadable);

// `source` is one C++ file. Comments, string and character literals are
// skipped; an expression may span several lines.
QList<Finding> closuresInCoAwait(const QString &source);

// co_await inside the condition of an if, while, for or switch, or of a
// conditional expression (?:); g++ 12 can corrupt the coroutine's frame
// there. `capture` holds the construct ("if", "while", "for", "switch",
// "?:"); `line` is the co_await's.
QList<Finding> awaitsInConditions(const QString &source);

// Runs `check` over every file of treeSources(root) whose path starts with
// `prefix` ("" for all), but those ending in `skip`; counts them into
// `files` and answers "path:line: capture" for each finding.
QStringList scanTree(const QString &root, const std::function<QList<Finding>(const QString &)> &check,
                     const QString &skip, const QString &prefix, int *files);

} // namespace sourcecheck
