/*
 * Scans C++ source as text, without parsing it, for closures that copy captures inside a co_await
 * expression and for co_await inside conditions. Both checks first pass their source through
 * codeOnly, which overwrites comments and literals with spaces, so brackets or keywords inside
 * them cannot mislead the character scans that follow. Since that copy keeps the length and
 * newlines of the source, an offset found in it also gives the line number in the original.
 * scanTree picks files through treeSources, hands each text to the check it is given and turns the
 * findings into printable lines.
 */
#include "CoAwaitScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <utility>

namespace sourcecheck {

QStringList treeSources(const QString &root)
{
    const QDir dir(root);
    QStringList out;
    // Paths come out in the order the iterator yields them; nothing sorts them. A folder that does
    // not exist adds no paths.
    for (const char *folder : {"app", "tests", "bench"}) {
        QDirIterator it(dir.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << dir.relativeFilePath(it.next());
    }
    return out;
}

QList<QPair<QString, QString>> appSources(const QString &root, QStringList *unreadable)
{
    const QDir dir(root);
    QList<QPair<QString, QString>> out;
    for (const QString &path : treeSources(root)) {
        if (!path.startsWith(QLatin1String("app/")))
            continue;
        QFile f(dir.filePath(path));
        // A file that cannot be opened is left out of the result, and the caller learns of it only
        // by passing a non-null `unreadable`.
        if (f.open(QIODevice::ReadOnly))
            out.append({path, QString::fromUtf8(f.readAll())});
        else if (unreadable)
            unreadable->append(path);
    }
    return out;
}

QString codeOnly(const QString &s, bool keepLiterals, bool keepRawStrings)
{
    // Decisions read `s` while blanking writes to `out`, so text already blanked cannot change how
    // later characters are classified.
    QString out = s;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Blanks the half-open range [from, to). The check against n matters because an unterminated
    // literal at the end of the text asks for a range that reaches past it.
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            blank(i, stop);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"')
                   && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == QLatin1Char('_')))) {
            // raw string R"delim( ... )delim"
            const qsizetype open = s.indexOf(QLatin1Char('('), i + 2);
            // Without a '(' this is no raw string: only the R is passed, and the quote after it is
            // handled as an ordinary literal on the next round.
            if (open < 0) {
                ++i;
                continue;
            }
            // For R"x(a)")x" the delimiter is x, so the search is for )x" and the )" in the middle
            // does not end the string.
            const QString close = QLatin1Char(')') + s.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = s.indexOf(close, open);
            const qsizetype stop = end < 0 ? n : end + close.size();
            if (!keepRawStrings)
                blank(i, stop);
            // The string is stepped over even when its text is kept, so a // or a quote inside it
            // starts nothing.
            i = stop;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // a digit separator (1'000) is no character literal
            if (c == QLatin1Char('\'') && i > 0 && s[i - 1].isDigit()) {
                ++i;
                continue;
            }
            qsizetype k = i + 1;
            // A backslash takes the next character with it: in "a\"b" the middle quote is passed
            // and the last one ends the literal. A bare newline also ends it, which confines a
            // stray quote to its own line, while a backslash before the newline carries the
            // literal on.
            while (k < n && s[k] != c && s[k] != QLatin1Char('\n')) {
                if (s[k] == QLatin1Char('\\'))
                    ++k;
                ++k;
            }
            if (!keepLiterals)
                blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

namespace {

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The end of the expression that starts at `from`: the ';' or ',' at depth 0,
// or the bracket that closes one opened before it.
qsizetype expressionEnd(const QString &code, qsizetype from)
{
    // In `co_await f(a, [x] { g(); });` the comma is at depth 1 and the first ';' at depth 2, so
    // the end is the last ';'. Operators are not weighed: what follows a '+' belongs to the
    // stretch too.
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // Depth falls below 0 at a bracket opened before `from`, as at the last one in
            // `(co_await h())`.
            if (--depth < 0)
                return i;
        } else if ((c == QLatin1Char(';') || c == QLatin1Char(',')) && depth == 0) {
            return i;
        }
    }
    return code.size();
}

// A capture that copies something into the closure (so the closure has a
// destructor that may matter): a name, an init-capture, '=' or '*this'.
bool copiesSomething(const QString &captureList)
{
    for (QString item : captureList.split(QLatin1Char(','))) {
        item = item.trimmed();
        // The '&' test covers both a lone default '&' and a named reference such as `&a`. So
        // `[this, &a]` copies nothing, while `[&, b]` does because of b.
        if (item.isEmpty() || item == QLatin1String("this") || item.startsWith(QLatin1Char('&')))
            continue;
        return true;
    }
    return false;
}

} // namespace

QList<Finding> closuresInCoAwait(const QString &source)
{
    const QString code = codeOnly(source);
    static const QRegularExpression coAwait(QStringLiteral("\\bco_await\\b"));
    QList<Finding> found;
    // Offset of the last '[' reported. In `co_await f(co_await g([x] { }))` the stretches of both
    // co_awaits hold the same lambda; the second pass meets it at i <= reported and skips it.
    qsizetype reported = -1;
    for (auto m = coAwait.globalMatch(code); m.hasNext();) {
        const auto match = m.next();
        const qsizetype start = match.capturedEnd();
        const qsizetype end = expressionEnd(code, start);
        for (qsizetype i = start; i < end; ++i) {
            if (code[i] != QLatin1Char('[') || i <= reported)
                continue;
            // A subscript follows a name, a ')' or a ']'; a lambda does not.
            qsizetype p = i - 1;
            while (p >= 0 && code[p].isSpace())
                --p;
            // This turns away `a[i]`, `f()[0]` and the second bracket of `m[0][1]`.
            if (p >= 0 && (isIdentChar(code[p]) || code[p] == QLatin1Char(')') || code[p] == QLatin1Char(']')))
                continue;
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            if (close < 0 || close > end)
                continue;
            const QString captures = code.mid(i + 1, close - i - 1);
            if (!copiesSomething(captures))
                continue;
            // What follows a lambda's captures: a parameter list, a body, a
            // specifier or a template parameter list.
            qsizetype q = close + 1;
            while (q < code.size() && code[q].isSpace())
                ++q;
            if (q >= code.size())
                continue;
            const QChar after = code[q];
            if (after != QLatin1Char('(') && after != QLatin1Char('{') && after != QLatin1Char('<')
                && !code.mid(q).startsWith(QLatin1String("mutable")))
                continue;
            reported = i;
            // The captures come from the blanked text, so a literal in an init-capture is missing
            // from the report and runs of spaces shrink to one.
            found.append({int(source.left(i).count(QLatin1Char('\n'))) + 1, captures.simplified()});
        }
    }
    return found;
}

namespace {

// The identifier that ends just before `at` (spaces skipped), or "".
QString wordBefore(const QString &code, qsizetype at, qsizetype *start = nullptr)
{
    // For "if (" with `at` on the bracket, e steps back to 2 and b to 0, giving "if". When no
    // identifier stands there, b equals e and the result is empty.
    qsizetype e = at;
    while (e > 0 && code[e - 1].isSpace())
        --e;
    qsizetype b = e;
    while (b > 0 && isIdentChar(code[b - 1]))
        --b;
    if (start)
        *start = b;
    return code.mid(b, e - b);
}

// The control statement whose head the '(' at `open` starts: "if",
// "while", "for", "switch" (also "if constexpr"), or "".
QString controlOf(const QString &code, qsizetype open)
{
    qsizetype start = 0;
    // For `if constexpr (`, the first word found is constexpr; its start offset lets the second
    // call read the word to its left.
    QString word = wordBefore(code, open, &start);
    if (word == QLatin1String("constexpr"))
        word = wordBefore(code, start);
    static const QStringList kinds{QStringLiteral("if"), QStringLiteral("while"), QStringLiteral("for"),
                                   QStringLiteral("switch")};
    return kinds.contains(word) ? word : QString();
}

// A '(' that only groups (not a call, not a control head).
bool groups(const QString &code, qsizetype open)
{
    qsizetype p = open - 1;
    while (p >= 0 && code[p].isSpace())
        --p;
    if (p < 0)
        return true;
    const QChar c = code[p];
    if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('>'))
        return false;
    // After an operator, a comma or another opening bracket, a '(' can only group.
    if (!isIdentChar(c))
        return true;
    // A keyword before a '(' groups it: return (...), co_await (...).
    static const QStringList keywords{QStringLiteral("return"), QStringLiteral("co_return"),
                                      QStringLiteral("co_await"), QStringLiteral("co_yield"),
                                      QStringLiteral("case"), QStringLiteral("throw")};
    return keywords.contains(wordBefore(code, open));
}

} // namespace

QList<Finding> awaitsInConditions(const QString &source)
{
    const QString code = codeOnly(source);
    static const QRegularExpression coAwait(QStringLiteral("\\bco_await\\b"));
    QList<Finding> found;
    for (auto m = coAwait.globalMatch(code); m.hasNext();) {
        const auto match = m.next();
        const qsizetype at = match.capturedStart();
        const int line = int(source.left(at).count(QLatin1Char('\n'))) + 1;

        // The parentheses around it, innermost first, up to the block it is in.
        QList<qsizetype> opens;
        int parens = 0;
        int braces = 0;
        // Walks backwards, so closing brackets come first and are counted to cancel their openers;
        // a '(' left over encloses the co_await. Earlier statements of the block cancel out in the
        // same way.
        for (qsizetype i = at - 1; i >= 0; --i) {
            const QChar c = code[i];
            if (c == QLatin1Char(')')) {
                ++parens;
            } else if (c == QLatin1Char('(')) {
                if (parens > 0)
                    --parens;
                else
                    opens.append(i);
            } else if (c == QLatin1Char('}')) {
                ++braces;
            } else if (c == QLatin1Char('{')) {
                // This brace opens the block the co_await is in, so outer parentheses do not
                // count: in `if (f([&] { co_await x; }))` the await belongs to the lambda's body,
                // not to the condition.
                if (braces == 0)
                    break;
                --braces;
            }
        }
        QString kind;
        // Looks past calls to the control head: for `if (a(co_await b))` the bracket of a gives
        // "", the next one gives "if". The whole head counts, including the first part of a for.
        for (const qsizetype open : std::as_const(opens)) {
            kind = controlOf(code, open);
            if (!kind.isEmpty())
                break;
        }
        if (!kind.isEmpty()) {
            found.append({line, kind});
            continue;
        }

        // The condition of a ?: : a '?' after it in the same expression,
        // out through parentheses that only group.
        qsizetype level = 0;   // grouping parentheses left so far
        int depth = 0;
        for (qsizetype i = match.capturedEnd(); i < code.size(); ++i) {
            const QChar c = code[i];
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                // opens.at(level) is the partner of this ')'. In `x = (co_await a) ? b : c` it
                // groups, so the scan goes on and meets the '?'. In `f(co_await a) ? b : c` it
                // belongs to a call, whose result is tested rather than the awaited one, so the
                // scan stops.
                if (c != QLatin1Char(')') || level >= opens.size() || !groups(code, opens.at(level)))
                    break;
                ++level;
            } else if (depth == 0 && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
                break;
            } else if (depth == 0 && c == QLatin1Char(':')) {
                // the ?: it is a branch of, or a label: no condition of its own after it
                if (i + 1 < code.size() && code[i + 1] == QLatin1Char(':')) {
                    // Steps over both colons of a '::', so a qualified name as in `co_await
                    // ns::f() ? a : b` does not end the scan.
                    ++i;
                    continue;
                }
                break;
            } else if (depth == 0 && c == QLatin1Char('?')) {
                found.append({line, QStringLiteral("?:")});
                break;
            }
        }
    }
    return found;
}

QStringList scanTree(const QString &root, const std::function<QList<Finding>(const QString &)> &check,
                     const QString &skip, const QString &prefix, int *files)
{
    const QDir dir(root);
    QStringList faults;
    *files = 0;
    for (const QString &path : treeSources(root)) {
        // The test for an empty `skip` is needed because every path ends with the empty string,
        // which would leave no file to scan.
        if (!path.startsWith(prefix) || (!skip.isEmpty() && path.endsWith(skip)))
            continue;
        QFile f(dir.filePath(path));
        if (!f.open(QIODevice::ReadOnly)) {
            // An unreadable file becomes a fault of its own and is not counted in `files`, so the
            // count covers only files that were checked. Unlike `unreadable` in appSources,
            // `files` must not be null.
            faults << path + QStringLiteral(": not read");
            continue;
        }
        ++*files;
        for (const Finding &hit : check(QString::fromUtf8(f.readAll())))
            faults << QStringLiteral("%1:%2: %3").arg(path).arg(hit.line).arg(hit.capture);
    }
    return faults;
}

} // namespace sourcecheck
