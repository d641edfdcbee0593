// Preferences are read and written only through the key table
// (app/shell/SettingKeys.h, PreferenceStore.h): one place says each key's
// text and default, so two readers cannot drift apart. These checks keep
// QSettings and hand-written key texts out of the rest of the tree.

#include "CoAwaitScan.h"
#include "PreferenceScan.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Searches the source tree for the QSettings name and for hand-written preference keys, and fails
// with a list of the places found. The matching is done by sourcecheck::preferenceMisuse and the
// key names come from sourcecheck::tableKeys. The slots scanner and tableIsRead hold these two
// helpers to small samples; treeUsesTheKeyTable then joins them, reading the real key table,
// handing its names to the scan of the sources outside a short allowed list, and gathering the
// hits into one message.
class tst_preference_access : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data();
    void scanner();
    void tableIsRead();
    void treeUsesTheKeyTable();

private:
    // A fixed pair of keys for the sample rows, so that a change to the real table cannot alter
    // what those rows expect.
    const QStringList m_keys{QStringLiteral("DeviceID"), QStringLiteral("hasClosedOrderLongPressHint")};
};

void tst_preference_access::scanner_data()
{
    // The column names and types must match the QFETCH lines in scanner(), which look them up by
    // name at run time.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("found");

    const QString store = QStringLiteral("QSettings");
    QTest::newRow("store read") << QStringLiteral("x = QSettings().value(k);") << QStringList{store};
    QTest::newRow("store object") << QStringLiteral("QSettings s;\ns.sync();") << QStringList{store};
    QTest::newRow("store class in a header") << QStringLiteral("class QSettings;") << QStringList{store};
    QTest::newRow("helper call") << QStringLiteral("writePref(\"DeviceID\", v);") << QStringList{"DeviceID"};
    QTest::newRow("helper call, wrapped")
        << QStringLiteral("readPref(QStringLiteral(\"DeviceID\"));") << QStringList{"DeviceID"};
    QTest::newRow("key constant")
        << QStringLiteral("const QString kHintKey = QStringLiteral(\"hasClosedOrderLongPressHint\");")
        << QStringList{"hasClosedOrderLongPressHint"};
    QTest::newRow("key constant, char pointer")
        << QStringLiteral("static constexpr const char *kTypePreference = \"DeviceID\";") << QStringList{"DeviceID"};
    QTest::newRow("key constant, braces") << QStringLiteral("const char *deviceKey{\"DeviceID\"};")
                                          << QStringList{"DeviceID"};

    // From here on the rows expect no hit. A key text used as a JSON or form field name is
    // allowed, because the service's data may share a name with a preference; what counts is the
    // helper call or the key constant around it.
    QTest::newRow("through the table") << QStringLiteral("x = prefs::get(prefs::DeviceID);") << QStringList{};
    QTest::newRow("json field") << QStringLiteral("o.value(QStringLiteral(\"DeviceID\")).toString();")
                                << QStringList{};
    QTest::newRow("form field") << QStringLiteral("f.append({QStringLiteral(\"DeviceID\"), id});") << QStringList{};
    QTest::newRow("in a comment") << QStringLiteral("// QSettings().value(\"DeviceID\")\nx = 1;") << QStringList{};
    QTest::newRow("in a text") << QStringLiteral("qDebug() << \"QSettings\";") << QStringList{};
    QTest::newRow("other name") << QStringLiteral("QSettingsDialog d;") << QStringList{};
    // "Device" is a prefix of the listed "DeviceID", so this row fails if keys are compared by
    // their beginning instead of whole.
    QTest::newRow("not a key") << QStringLiteral("writePref(\"Device\", v);") << QStringList{};
}

void tst_preference_access::scanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, found);
    QStringList got;
    for (const sourcecheck::Misuse &m : sourcecheck::preferenceMisuse(source, m_keys))
        got << m.what;
    // The lists are compared with order and repeats, so reporting one misuse twice fails a row as
    // surely as missing it.
    QCOMPARE(got, found);
}

void tst_preference_access::tableIsRead()
{
    const QStringList keys = sourcecheck::tableKeys(QStringLiteral(
        "#define BRONTEL_PREFERENCES(X) \\\n    X(QString, ServerName, \"http://x\") \\\n    X(bool, EnableTTS, false)"));
    QCOMPARE(keys, (QStringList{QStringLiteral("ServerName"), QStringLiteral("EnableTTS")}));
}

void tst_preference_access::treeUsesTheKeyTable()
{
    const QDir root(QStringLiteral(BRONTEL_SOURCE_DIR));
    QFile table(root.filePath(QStringLiteral("app/shell/SettingKeys.h")));
    QVERIFY2(table.open(QIODevice::ReadOnly), "the key table was not found");
    const QStringList keys = sourcecheck::tableKeys(QString::fromUtf8(table.readAll()));
    // With an empty key list the scan could not recognise a key text, and the test would pass
    // without having checked them.
    QVERIFY2(keys.size() > 40, "the key table was not read");

    // The settings code itself, this check's own table of patterns, and the
    // service's test of the fixture's sandbox (it reads the file as the
    // service's own tests do, without the app's store).
    const QStringList allowed{QStringLiteral("app/shell/SettingKeys.h"), QStringLiteral("app/shell/PreferenceStore.h"),
                              QStringLiteral("app/shell/PreferenceStore.cpp"),
                              QStringLiteral("tests/sourcecheck/tst_preference_access.cpp"),
                              QStringLiteral("tests/service/tst_service_core.cpp")};
    QStringList faults;
    int files = 0;
    for (const QString &path : sourcecheck::treeSources(root.path())) {
        // Paths are compared as exact text relative to the root, so an allowed file that is moved
        // or renamed is scanned until its entry here follows.
        if (allowed.contains(path))
            continue;
        QFile f(root.filePath(path));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        for (const sourcecheck::Misuse &m : sourcecheck::preferenceMisuse(QString::fromUtf8(f.readAll()), keys))
            faults << QStringLiteral("%1:%2: %3").arg(path).arg(m.line).arg(m.what);
    }
    // Guards against a wrong root: no files would mean no faults, and so a pass.
    QVERIFY2(files > 100, "the source tree was not found");
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("Preferences go through the key table: prefs::get/set or PreferenceStore with "
                                       "a key of app/shell/SettingKeys.h (add a new key there, with its default).\n")
                        + faults.join(QLatin1Char('\n'))));
}

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_preference_access)
#include "tst_preference_access.moc"
