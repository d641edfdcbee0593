// Every preference key: its default on a fresh terminal and a value written
// and read back, as the app stores it (an existing terminal's file must keep
// reading the same values, so the key text is checked in the file itself).

#include "Defaults.h"
#include "PreferenceStore.h"
#include "TestSettings.h"

#include <QFile>
#include <QSet>
#include <QTest>

// Checks the whole preference table against a hand-written list of keys, defaults and sample
// values. The list is turned into one test run per key, which reads the default from an empty
// store, writes the sample, reads it back and then looks for the key in the file. A separate test
// holds the list and the table to the same keys in the same order, so a key added to one alone
// fails. The last test covers a default that is worked out from another preference. The tests
// share one store, so it is emptied before each run.
class TestPreferences : public QObject
{
    Q_OBJECT
    TestSettings settings;

    // One expected key. Both variants must hold the same type, and the value must differ from the
    // fallback, or a write that was lost would still read back as correct.
    struct Row
    {
        // Must match the table's key text exactly, case included; it also names the test row.
        const char *name;
        // The variant's type counts as well as its content: everyKey compares it with the key's
        // declared type, so a 64-bit key needs qint64(0) here, not a plain 0.
        QVariant fallback;
        QVariant value;
    };
    static QList<Row> rows();

    // Looks a key up by its text. An unknown name ends the whole test program through qFatal, not
    // just the current row, so the dereference below is reached only with a key found.
    static prefs::AnyKey keyOf(const QString &name)
    {
        const auto key = prefs::keyNamed(name);
        if (!key)
            qFatal("no key %s in the table", qPrintable(name));
        return *key;
    }

private slots:
    // Qt Test calls this before every data row, not just once per test function. Without it the
    // value written by the PaymentGatewayUrl row would still be stored when the next row checks
    // the default of PaymentPageUrl, which is built from the gateway.
    void init() { TestSettings::clear(); }

    // Qt Test pairs this with everyKey by the _data suffix: it fills the table, then everyKey runs
    // once for each row.
    void everyKey_data();
    void everyKey();
    void everyKeyIsListed();
    void paymentPageFollowsTheGateway();
};

// The default each key must keep and a value to write.
QList<TestPreferences::Row> TestPreferences::rows()
{
    // Thai text and a '/' that the file must keep as they are.
    const QString written = QStringLiteral("ค่า 1/2");
    // Most defaults are spelled out here rather than taken from the key, so a changed default
    // fails the test; those using defaults::serverName move along with that constant. Flags are
    // written as the opposite of their default, and counters go from 0 to 7. The lockUntilMillis
    // sample, 1734000000123, is above the 32-bit limit of 2147483647, so cutting it to an int
    // would show. Keep the rows in the order of prefs::allKeys().
    return {
        {"ServerName", QVariant(QStringLiteral("http://127.0.0.1:8085")), QVariant(written)},
        {"ServerType", QVariant(QStringLiteral("C")), QVariant(written)},
        {"CloudID", QVariant(QStringLiteral("kq47208")), QVariant(written)},
        {"OwnerName", QVariant(QString()), QVariant(written)},
        {"CrossPrintOrder", QVariant(QString()), QVariant(written)},
        {"CrossPrintReceipt", QVariant(QString()), QVariant(written)},
        {"PrintReceiptPath", QVariant(QStringLiteral("NETWORK")), QVariant(written)},
        {"UserGroup", QVariant(QString()), QVariant(written)},
        {"UserLevel", QVariant(QString()), QVariant(written)},
        {"UserName", QVariant(QString()), QVariant(written)},
        {"imageProfile", QVariant(QString()), QVariant(written)},
        {"OS", QVariant(QStringLiteral("web")), QVariant(written)},
        {"DeviceID", QVariant(QString()), QVariant(written)},
        {"DeviceName", QVariant(QString()), QVariant(written)},
        {"DeviceModel", QVariant(QString()), QVariant(written)},
        {"AccessReceipt", QVariant(QStringLiteral("N")), QVariant(written)},
        {"AccessOrder", QVariant(QStringLiteral("N")), QVariant(written)},
        {"CancelReceipt", QVariant(QStringLiteral("N")), QVariant(written)},
        {"PosID", QVariant(QString()), QVariant(written)},
        {"OrderShowTable", QVariant(QString()), QVariant(written)},
        {"pos_print_order", QVariant(QString()), QVariant(written)},
        {"pos_checkout_show_kds", QVariant(QString()), QVariant(written)},
        {"ReceiptMixItem", QVariant(QString()), QVariant(written)},
        {"OpenDrawer", QVariant(QString()), QVariant(written)},
        {"languageCode", QVariant(QStringLiteral("th")), QVariant(written)},
        {"StartUp", QVariant(QString()), QVariant(written)},
        {"StartApp", QVariant(QStringLiteral("N")), QVariant(written)},
        {"ShowBarcodeInput", QVariant(false), QVariant(true)},
        {"EnableTTS", QVariant(false), QVariant(true)},
        {"Mode", QVariant(QString()), QVariant(written)},
        {"DefaultTableNo", QVariant(QString()), QVariant(written)},
        {"TableNo", QVariant(QString()), QVariant(written)},
        {"TableName", QVariant(QString()), QVariant(written)},
        {"CustomerCode", QVariant(QString()), QVariant(written)},
        {"CustomerName", QVariant(QString()), QVariant(written)},
        {"PersonQty", QVariant(0), QVariant(7)},
        {"ZoneID", QVariant(QString()), QVariant(written)},
        {"ZoneDesc", QVariant(QString()), QVariant(written)},
        {"ProductType", QVariant(QStringLiteral("ALL")), QVariant(written)},
        {"OptionView", QVariant(QStringLiteral("GridView")), QVariant(written)},
        {"LayoutView", QVariant(QStringLiteral("FullMenu")), QVariant(written)},
        {"SlideProduct", QVariant(QStringLiteral("Y")), QVariant(written)},
        {"DiscountPercent", QVariant(QStringLiteral("0")), QVariant(written)},
        {"ServiceCharge", QVariant(QStringLiteral("0")), QVariant(written)},
        {"TaxType", QVariant(QStringLiteral("N")), QVariant(written)},
        {"TaxRate", QVariant(QStringLiteral("0")), QVariant(written)},
        {"RememberPassword", QVariant(false), QVariant(true)},
        {"termsAccepted", QVariant(false), QVariant(true)},
        {"failedAttempts", QVariant(0), QVariant(7)},
        {"lockUntilMillis", QVariant(qint64(0)), QVariant(qint64(1734000000123))},
        {"IsLoggedIn", QVariant(false), QVariant(true)},
        {"TaxID", QVariant(QString()), QVariant(written)},
        {"ServerDate", QVariant(QString()), QVariant(written)},
        {"ServerTime", QVariant(QString()), QVariant(written)},
        {"TermsUrl", QVariant(QStringLiteral("https://www.brontel.example/Restaurant/BrontelPrivacyPolicy.html")), QVariant(written)},
        {"SupportHost", QVariant(QStringLiteral("https://support.brontel.example")), QVariant(written)},
        {"Password", QVariant(QString()), QVariant(written)},
        {"SavedPassword", QVariant(QString()), QVariant(written)},
        {"RememberMe", QVariant(false), QVariant(true)},
        {"AutoLogin", QVariant(false), QVariant(true)},
        {"ServiceTimeoutMs", QVariant(0), QVariant(7)},
        {"MakerServerName", QVariant(defaults::serverName), QVariant(written)},
        {"PaymentGatewayUrl", QVariant(defaults::serverName), QVariant(written)},
        {"PaymentPageUrl", QVariant(defaults::serverName + QStringLiteral("/secure/v3/payment")), QVariant(written)},
        {"SupportEMail", QVariant(QStringLiteral("support@brontel.example")), QVariant(written)},
        {"SupportTelNo", QVariant(QStringLiteral("66020000000")), QVariant(written)},
        {"selected_theme", QVariant(QStringLiteral("option0")), QVariant(written)},
        {"PrintOrderPath", QVariant(QStringLiteral("NETWORK")), QVariant(written)},
        {"PrinterName", QVariant(QString()), QVariant(written)},
        {"MacAddress", QVariant(QString()), QVariant(written)},
        {"hasClosedOrderLongPressHint", QVariant(false), QVariant(true)},
        {"hasClosedTakeOrderLongPressHint", QVariant(false), QVariant(true)},
        {"rcmSort", QVariant(QStringLiteral("ASC")), QVariant(written)},
        {"foodmenu_product_type", QVariant(QString()), QVariant(written)},
        {"img_src_gallery", QVariant(true), QVariant(false)},
        {"img_src_camera", QVariant(true), QVariant(false)},
        {"img_src_files", QVariant(true), QVariant(false)},
        {"img_src_google", QVariant(true), QVariant(false)},
        {"img_search_address", QVariant(QString()), QVariant(written)},
        {"prfAppRoot", QVariant(QStringLiteral("Restaurant")), QVariant(written)},
        {"prfBaseVer", QVariant(QStringLiteral("v01-01/Scripts")), QVariant(written)},
        {"prfProductTypeID", QVariant(QStringLiteral("0")), QVariant(written)},
        {"prfProductTypeDesc", QVariant(QStringLiteral("ALL")), QVariant(written)},
        {"prfStringSearch", QVariant(QString()), QVariant(written)},
        {"prfSearchType", QVariant(QStringLiteral("ASC")), QVariant(written)},
        {"prfLessThanMin", QVariant(QStringLiteral("N")), QVariant(written)},
        {"prfStockDetailDateFrom", QVariant(QString()), QVariant(written)},
        {"prfStockDetailDateTo", QVariant(QString()), QVariant(written)},
        {"prfDateFrom", QVariant(QString()), QVariant(written)},
        {"prfDateTo", QVariant(QString()), QVariant(written)},
        {"prfDocNo", QVariant(QString()), QVariant(written)},
    };
}

void TestPreferences::everyKey_data()
{
    // The column names and types must match the QFETCH lines in everyKey, and the values streamed
    // into a row must follow this order.
    QTest::addColumn<QString>("name");
    // A QVariant column lets strings, flags and numbers share one table while each keeps its own
    // type.
    QTest::addColumn<QVariant>("fallback");
    QTest::addColumn<QVariant>("value");
    for (const Row &r : rows())
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.fallback << r.value;
}

void TestPreferences::everyKey()
{
    QFETCH(QString, name);
    QFETCH(QVariant, fallback);
    QFETCH(QVariant, value);
    const prefs::AnyKey key = keyOf(name);
    // Checked apart from the value, since QVariant can call numbers of different types equal: an
    // int 0 equals a qint64 0.
    QCOMPARE(key.type, fallback.metaType());

    // An invalid variant means nothing is stored, so the read below can only be answered by the
    // default.
    QVERIFY(!PreferenceStore().value(key).isValid());
    QCOMPARE(key.fallback, fallback);
    QCOMPARE(key.read(), fallback);

    {
        PreferenceStore store;
        store.setValue(key, value);
        // Waits for the value to reach the file; the raw read of the file further down depends on
        // it.
        QVERIFY(PreferenceStore::flushNow());
    }
    // The store object that wrote the value is gone by now, so the value has to come back without
    // it.
    QCOMPARE(key.read(), value);

    // Stored under the key's own text, at the top level of the file.
    QFile file(PreferenceStore().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The newline and the '=' pin down the whole key: "Password" must not be found inside
    // "SavedPassword=". Only the key text is checked here, not how the value is encoded. On
    // failure the file's content is printed.
    QVERIFY2(text.contains("\n" + QByteArray(key.name) + '='), text.constData());
}

void TestPreferences::everyKeyIsListed()
{
    // Both lists keep their order and any duplicates, which the two comparisons below rely on.
    QStringList table, tested;
    for (const prefs::AnyKey &k : prefs::allKeys())
        table << QString::fromLatin1(k.name);
    for (const Row &r : rows())
        tested << QString::fromLatin1(r.name);
    // Compares position by position, so the same keys in another order fail too.
    QCOMPARE(tested, table);
    // A set drops repeats, so a key text used twice makes it smaller than the list. Two keys with
    // one text would overwrite each other's value in the file.
    QCOMPARE(QSet<QString>(table.begin(), table.end()).size(), table.size());
}

void TestPreferences::paymentPageFollowsTheGateway()
{
    // Only the gateway is set; the page has no value of its own yet, so it is read as the
    // gateway's address followed by /secure/v3/payment.
    prefs::set(prefs::PaymentGatewayUrl, QStringLiteral("https://pay.example"));
    QCOMPARE(prefs::get(prefs::PaymentPageUrl), QStringLiteral("https://pay.example/secure/v3/payment"));
    // A stored empty string counts as a value: the page then reads as empty and does not fall back
    // to the address built from the gateway.
    prefs::set(prefs::PaymentPageUrl, QString());
    QCOMPARE(prefs::get(prefs::PaymentPageUrl), QString());
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
