#pragma once
// Finds closures with by-copy captures built inside a co_await expression.
// g++ 12 destroys such a closure twice (heap corruption far from the cause);
// the closure must be built in its own statement before the co_await.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

} // namespace sourcecheck
