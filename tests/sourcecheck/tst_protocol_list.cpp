// The shop's service is a peer we do not control: it offers the scripts of
// service/protocol/scripts.txt and nothing else. These checks keep the app
// from naming any other script, and the stand-in from serving one, so a
// mend cannot lean on a script the shop's service would answer with 404.

#include "CoAwaitScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// One mention of a script, the unit that passes from the scan to the checks. scriptsNamed() fills
// it from C++ text, and served() also builds it from the names of .sql files. The checks look the
// script up in the list, use the area to compare sections, and print the line in their messages.
struct Named {
    QString script;   // "GetDocNo.php"
    int line = 0;
    QString area;     // "shop", "maker", "pictures" or "" when the code does not say
};

int lineOf(const QString &s, qsizetype pos)
{
    return int(s.left(pos).count(QLatin1Char('\n'))) + 1;
}

// Script names in the code of one C++ file (strings and raw strings; never
// comments), with the area a service registration gives them.
QList<Named> scriptsNamed(const QString &source)
{
    const QString code = sourcecheck::codeOnly(source, true, true);
    // The optional backslash accepts names written inside a route pattern, such as
    // UploadProduct\.php. The closing word boundary rejects "a.phpx". A route like
    // [A-Za-z0-9_]{1,80}\.php yields nothing, because the character before the backslash is a
    // brace and not part of a name.
    static const QRegularExpression name(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\\\?\\.php\\b"));
    // Both area patterns are anchored at the end: the text before the name must stop exactly at
    // the area, the comma and the opening quote. A name elsewhere in the same call does not take
    // that area.
    static const QRegularExpression maker(QStringLiteral("\\bArea::Maker\\s*,\\s*\"$"));
    static const QRegularExpression shop(QStringLiteral("\\bArea::Shop\\s*,\\s*\"$"));
    QList<Named> out;
    for (auto it = name.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // The name is rebuilt from the capture plus ".php", which drops a backslash from a route
        // pattern and makes it comparable with the list.
        Named n{m.captured(1) + QStringLiteral(".php"), lineOf(code, m.capturedStart()), {}};
        // On the first line lastIndexOf returns -1, and adding 1 gives offset 0, so no special
        // case is needed.
        const qsizetype lineStart = code.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
        const QString before = code.mid(lineStart, m.capturedStart() - lineStart);
        // The area is judged from the same line alone. A registration's own area comes first;
        // "/Images/" is asked last and may stand anywhere before the name. If nothing fits, the
        // area stays empty.
        if (maker.match(before).hasMatch())
            n.area = QStringLiteral("maker");
        else if (shop.match(before).hasMatch())
            n.area = QStringLiteral("shop");
        else if (before.contains(QLatin1String("/Images/")))
            n.area = QStringLiteral("pictures");
        out << n;
    }
    return out;
}

// The list: script name to its section. Faults (a name twice, a line that is
// no script name, a name outside a section) go to `faults`.
QHash<QString, QString> readList(const QString &text, QStringList &faults)
{
    QHash<QString, QString> out;
    static const QRegularExpression script(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.php$"));
    static const QRegularExpression section(QStringLiteral("^\\[(shop|maker|pictures|ours)\\]$"));
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of a file with Windows line ends, which would
        // otherwise break the anchored patterns.
        const QString l = lines.at(i).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        if (const auto m = section.match(l); m.hasMatch()) {
            // A header holds until the next one. An unknown header does not match the section
            // pattern, so it falls through to the fault below and leaves the current section
            // unchanged.
            current = m.captured(1);
        } else if (!script.match(l).hasMatch() || current.isEmpty()) {
            faults << QStringLiteral("line %1: \"%2\" is no script name in a section").arg(i + 1).arg(l);
        } else if (out.contains(l)) {
            // The first entry wins and the repeat is reported, also when it stands in another
            // section, so a script belongs to one section at most.
            faults << QStringLiteral("line %1: %2 is listed twice").arg(i + 1).arg(l);
        } else {
            out.insert(l, current);
        }
    }
    return out;
}

// Returns paths relative to the root. They are sorted because QDirIterator promises no order,
// which keeps failure messages the same from run to run. A missing folder gives an empty list,
// which the callers catch by their minimum counts.
QStringList filesUnder(const QDir &root, const QString &folder, const QStringList &patterns)
{
    QStringList out;
    QDirIterator it(root.filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << root.relativeFilePath(it.next());
    out.sort();
    return out;
}

// A file that cannot be opened comes back as empty text, the same as an empty file; listIsRead()
// tests for this explicitly.
QString readFile(const QDir &root, const QString &path)
{
    QFile f(root.filePath(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A stand-in area may serve the scripts of these sections.
bool areaServes(const QString &area, const QString &section)
{
    // The "ours" scripts have no area of their own and are served from the shop area:
    // UpdateOwnerFax.php, listed as "ours", passes when served as "shop" and fails as "maker".
    if (area == QLatin1String("shop"))
        return section == QLatin1String("shop") || section == QLatin1String("ours");
    // An empty area means the code did not say, so it is accepted for whatever section the script
    // has.
    return area.isEmpty() || area == section;
}

} // namespace

class tst_protocol_list : public QObject
{
    Q_OBJECT

    QDir m_root{QStringLiteral(BRONTEL_SOURCE_DIR)};
    QHash<QString, QString> m_list;

    // What the stand-in serves: script files (shop) and handler registrations.
    QList<std::pair<QString, Named>> served() const
    {
        QList<std::pair<QString, Named>> out;
        for (const QString &path : filesUnder(m_root, QStringLiteral("service/scripts"), {QStringLiteral("*.sql")}))
            out.append({path, Named{QFileInfo(path).completeBaseName() + QStringLiteral(".php"), 1,
                                    QStringLiteral("shop")}});
        for (const QString &path :
             filesUnder(m_root, QStringLiteral("service/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}))
            for (const Named &n : scriptsNamed(readFile(m_root, path)))
                out.append({path, n});
        return out;
    }

private slots:
    void scanner_data();
    void scanner();
    void listIsRead();
    void appPostsOnlyListedScripts();
    void standInServesOnlyListedScripts();
    void standInServesTheList();
};

void tst_protocol_list::scanner_data()
{
    QTest::addColumn<QString>("source");
    // Name and area are joined into one text, so a row checks both at once; nothing after the "@"
    // means no area was recognised.
    QTest::addColumn<QStringList>("found");   // "Name.php@area"

    QTest::newRow("posted") << QStringLiteral("co_await write(QStringLiteral(\"AddBillHeader.php\"), f);")
                            << QStringList{"AddBillHeader.php@"};
    QTest::newRow("in an address") << QStringLiteral("url + QStringLiteral(\"/Images/UploadLogo.php\")")
                                   << QStringList{"UploadLogo.php@pictures"};
    QTest::newRow("shop handler")
        << QStringLiteral("const service::Registration r(service::Area::Shop, \"GetDocNo.php\", f);")
        << QStringList{"GetDocNo.php@shop"};
    QTest::newRow("maker handler")
        << QStringLiteral("const service::Registration r(service::Area::Maker, \"GetBankList.php\", f);")
        << QStringList{"GetBankList.php@maker"};
    // Covers two rules together: the escaped dot is accepted, and "/Images/" earlier on the line
    // sets the area.
    QTest::newRow("raw route") << QStringLiteral("Registration r(\"POST\", R\"(/Data/([^/]+)/Images/UploadProduct\\.php)\", f);")
                               << QStringList{"UploadProduct.php@pictures"};
    QTest::newRow("two on a line") << QStringLiteral("names{\"A.php\", \"B.php\"};")
                                   << QStringList{"A.php@", "B.php@"};
    QTest::newRow("in a comment") << QStringLiteral("// posts Gone.php\n/* and Old.php */ x = 1;") << QStringList{};
    QTest::newRow("route pattern") << QStringLiteral("svr.Post(R\"(/Scripts/([A-Za-z0-9_]{1,80}\\.php))\", h);")
                                   << QStringList{};
    QTest::newRow("other extension") << QStringLiteral("f(\"GetMenu.sql\"); g(\"a.phpx\");") << QStringList{};
}

void tst_protocol_list::scanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, found);
    QStringList got;
    for (const Named &n : scriptsNamed(source))
        got << n.script + QLatin1Char('@') + n.area;
    QCOMPARE(got, found);
}

void tst_protocol_list::listIsRead()
{
    const QString text = readFile(m_root, QStringLiteral("service/protocol/scripts.txt"));
    QVERIFY2(!text.isEmpty(), "service/protocol/scripts.txt was not found");
    QStringList faults;
    m_list = readList(text, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A list cut short would make the later checks report scripts that are really offered, so it
    // is caught here first.
    QVERIFY2(m_list.size() > 150, "the list was not read");
    // One sample from each of the four sections shows that the headers switch the section as the
    // file is read.
    QCOMPARE(m_list.value(QStringLiteral("GetDocNo.php")), QStringLiteral("shop"));
    QCOMPARE(m_list.value(QStringLiteral("GetMerchantInfo.php")), QStringLiteral("maker"));
    QCOMPARE(m_list.value(QStringLiteral("UploadLogo.php")), QStringLiteral("pictures"));
    QCOMPARE(m_list.value(QStringLiteral("UpdateOwnerFax.php")), QStringLiteral("ours"));

    QStringList bad;
    // Three faults are due: GetA.php stands before a section, the second GetB.php is a repeat, and
    // "Get C.php" contains a space. The empty piece after the last line break is skipped.
    readList(QStringLiteral("GetA.php\n[shop]\nGetB.php\nGetB.php\nGet C.php\n"), bad);
    QCOMPARE(bad.size(), 3);
}

void tst_protocol_list::appPostsOnlyListedScripts()
{
    QVERIFY(!m_list.isEmpty());
    QStringList faults;
    int files = 0;
    for (const QString &path :
         filesUnder(m_root, QStringLiteral("app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        ++files;
        // The area is ignored here, since the app may name a script without showing where it is
        // served.
        for (const Named &n : scriptsNamed(readFile(m_root, path)))
            if (!m_list.contains(n.script))
                faults << QStringLiteral("%1:%2: %3").arg(path).arg(n.line).arg(n.script);
    }
    QVERIFY2(files > 100, "the app's sources were not found");
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("The app names scripts the shop's service does not offer "
                                       "(service/protocol/scripts.txt); build the mend inside the protocol:\n")
                        + faults.join(QLatin1Char('\n'))));
}

void tst_protocol_list::standInServesOnlyListedScripts()
{
    QVERIFY(!m_list.isEmpty());
    QStringList faults;
    const auto all = served();
    QVERIFY2(all.size() > 150, "the stand-in's scripts were not found");
    for (const auto &[path, n] : all) {
        // Membership is asked first, because value() gives an empty section for an unknown name
        // and the area message would then mislead.
        if (!m_list.contains(n.script))
            faults << QStringLiteral("%1:%2: %3 is not a script of the shop's service").arg(path).arg(n.line).arg(n.script);
        else if (!areaServes(n.area, m_list.value(n.script)))
            faults << QStringLiteral("%1:%2: %3 is served as %4, listed as %5")
                          .arg(path).arg(n.line).arg(n.script, n.area, m_list.value(n.script));
    }
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("The stand-in serves scripts the shop's service does not offer "
                                       "(service/protocol/scripts.txt):\n")
                        + faults.join(QLatin1Char('\n'))));
}

// No stricter than the shop's service either: every listed script is there.
void tst_protocol_list::standInServesTheList()
{
    QVERIFY(!m_list.isEmpty());
    // Names alone are collected, as a script may be served both by a .sql file and by a handler;
    // the sections are compared in the check before.
    QSet<QString> names;
    for (const auto &[path, n] : served())
        names.insert(n.script);
    QStringList missing;
    for (auto it = m_list.cbegin(); it != m_list.cend(); ++it)
        if (!names.contains(it.key()))
            missing << it.key();
    // QHash iterates in no fixed order, so the names are sorted to keep the message stable.
    missing.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Listed but not served by the stand-in: ") + missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_protocol_list)
#include "tst_protocol_list.moc"
