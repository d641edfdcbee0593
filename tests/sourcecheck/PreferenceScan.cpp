/*
 * Searches C++ text for the settings class and for quoted key names. A quoted key is judged by its
 * surroundings: the scan walks backwards from the literal, through string wrappers, to an
 * assignment or to the bracket around it, and looks at the name in front. Two renderings of the
 * source are used side by side, and an offset found in one indexes the other and the raw source,
 * so codeOnly has to keep character positions and line breaks.
 */
#include "PreferenceScan.h"

#include "CoAwaitScan.h"

#include <QRegularExpression>

namespace sourcecheck {
namespace {

// The colon lets a qualified name such as QString::fromLatin1 be read back as one name, which
// isWrapper then compares whole.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':'); }

qsizetype skipSpaceBack(const QString &code, qsizetype p)
{
    while (p >= 0 && code[p].isSpace())
        --p;
    return p;
}

// The name that ends at `p` (inclusive), and where it starts.
QString nameBefore(const QString &code, qsizetype p, qsizetype *start)
{
    p = skipSpaceBack(code, p);
    qsizetype b = p;
    while (b >= 0 && isIdentChar(code[b]))
        --b;
    *start = b + 1;
    return code.mid(b + 1, p - b);
}

bool isWrapper(const QString &name)
{
    static const QStringList wrappers{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                      QStringLiteral("QLatin1StringView"), QStringLiteral("QString::fromLatin1"),
                                      QStringLiteral("QString::fromUtf8"), QStringLiteral("QString")};
    return wrappers.contains(name);
}

// The open bracket that encloses `p`, or -1.
qsizetype enclosingOpen(const QString &code, qsizetype p)
{
    int depth = 0;
    // Going backwards, a closing bracket starts a nested group that its own opener cancels: from x
    // in f(g(a), x) the pair of g is passed over and the bracket of f is returned. A semicolon at
    // depth 0 means the statement began without an enclosing bracket.
    for (; p >= 0; --p) {
        const QChar c = code[p];
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            ++depth;
        else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            if (depth-- == 0)
                return p;
        if (c == QLatin1Char(';') && depth == 0)
            return -1;
    }
    return -1;
}

bool namesAKey(const QString &name)
{
    static const QRegularExpression keyName(QStringLiteral("(Key|Pref|Preference)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return keyName.match(name).hasMatch();
}

bool namesAPreferenceCall(const QString &callee)
{
    return callee.contains(QLatin1String("pref"), Qt::CaseInsensitive);
}

// A literal at [from, to) of `code` is a key handed to a preference helper
// or kept in a key constant.
bool usedAsKey(const QString &code, qsizetype from)
{
    qsizetype p = skipSpaceBack(code, from - 1);
    // QStringLiteral("...") and the like stand for the literal itself.
    while (p >= 0 && code[p] == QLatin1Char('(')) {
        qsizetype start = 0;
        const QString name = nameBefore(code, p - 1, &start);
        if (!isWrapper(name))
            break;
        p = skipSpaceBack(code, start - 1);
    }
    if (p < 0)
        return false;
    qsizetype start = 0;
    // A constant such as kDeviceKey counts because its name ends in Key. For a comparison with ==,
    // the character before is another equals sign, so the name comes out empty and nothing is
    // reported.
    if (code[p] == QLatin1Char('='))
        return namesAKey(nameBefore(code, p - 1, &start));
    // For setPref(QStringLiteral("DeviceID"), 1) the loop has stepped out of the wrapper and p is
    // already on the bracket of setPref, which is returned at once. For a later argument p is on a
    // comma and the walk finds the bracket.
    const qsizetype open = enclosingOpen(code, p);
    if (open < 0)
        return false;
    const QString name = nameBefore(code, open - 1, &start);
    if (code[open] == QLatin1Char('{'))
        return namesAKey(name);
    return code[open] == QLatin1Char('(') && namesAPreferenceCall(name);
}

int lineOf(const QString &s, qsizetype offset) { return int(s.left(offset).count(QLatin1Char('\n'))) + 1; }

} // namespace

QList<Misuse> preferenceMisuse(const QString &source, const QStringList &keys)
{
    QList<Misuse> found;
    const QString code = codeOnly(source);
    static const QRegularExpression store(QStringLiteral("\\bQSettings\\b"));
    for (auto m = store.globalMatch(code); m.hasNext();)
        found.append({lineOf(source, m.next().capturedStart()), QStringLiteral("QSettings")});

    const QString withLiterals = codeOnly(source, true);
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)\""));
    for (auto m = literal.globalMatch(withLiterals); m.hasNext();) {
        const auto match = m.next();
        // The opening quote has to be a blank in the text without literals, which ties the match
        // to a place where a literal was removed.
        if (!keys.contains(match.captured(1)) || code[match.capturedStart()] != QLatin1Char(' '))
            continue;
        if (usedAsKey(code, match.capturedStart()))
            found.append({lineOf(source, match.capturedStart()), match.captured(1)});
    }
    return found;
}

QStringList tableKeys(const QString &settingKeysHeader)
{
    // The second argument of a row is the key: X(QString, DeviceID, ...) yields DeviceID. A comma
    // must follow it, so a two-argument X( ) is passed over.
    static const QRegularExpression row(QStringLiteral("\\bX\\(\\s*[\\w:]+\\s*,\\s*(\\w+)\\s*,"));
    QStringList out;
    for (auto m = row.globalMatch(settingKeysHeader); m.hasNext();)
        out << m.next().captured(1);
    return out;
}

} // namespace sourcecheck
