/*
 * Checks how the settings held in the global `appSetting` are filled from the preference store. A
 * case usually writes keys to the store, calls loadSystemConfig() or loadSaleConfig(), and then
 * reads the fields back, either directly or by name through value(). The two loaders cover
 * separate groups of fields, so a case must call the one its field belongs to. Because the global
 * and the store are shared between cases, both are put back to a known start before each one. The
 * last case replaces the settings file with a folder to see what survives when reading and writing
 * fail.
 */
#include "AppSetting.h"
#include "Defaults.h"
#include "TestSettings.h"
#include "shell/PreferenceStore.h"

#include <QDir>
#include <QSet>
#include <QScopeGuard>
#include <QTest>

// Field names reach the cases as plain text from the data tables, so most checks go through
// value() and keyOf() and also prove that the lookup by name works.
class TestAppSetting : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Qt Test calls this before each case and each data row, so a row cannot see what the row
    // before it stored or loaded.
    void init()
    {
        TestSettings::clear();
        // Clearing the store is not enough: the global would keep the fields loaded by the
        // previous case, and the checks for untouched constructor values would fail.
        appSetting = AppSetting();
    }

    // The values before any load. Some differ from what loading an empty store gives: `tableNo` is
    // "0" here but "" after loadSaleConfig(), and `crossPrintOrder` goes from "N" to "".
    void constructorValues()
    {
        const AppSetting s;
        QCOMPARE(s.serverName, QString());
        QCOMPARE(s.cloudID, QString());
        QCOMPARE(s.crossPrintOrder, QStringLiteral("N"));
        QCOMPARE(s.crossPrintReceipt, QStringLiteral("N"));
        QCOMPARE(s.tableNo, QStringLiteral("0"));
        QCOMPARE(s.languageCode, QStringLiteral("th"));
        QCOMPARE(s.personQty, 0);
        QVERIFY(!s.showBarcodeInput && !s.enableTTS);
    }

    // 46 fields, each with its own key; the field name is the key with a
    // lower-case first letter, "_x" becoming "X", an all-capitals key in lower case.
    void everyFieldHasItsKey()
    {
        const QStringList names = AppSetting::fieldNames();
        QCOMPARE(names.size(), 46);
        // A set drops duplicates, so the same size again means no name is listed twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 46);
        for (const QString &name : names) {
            // The check goes from key to name because the other way is ambiguous: "posPrintOrder"
            // could come from "pos_print_order" or from "PosPrintOrder".
            QString key = AppSetting::keyOf(name);
            // This has to come before the rewriting below, which touches the first character of
            // the key.
            QVERIFY2(!key.isEmpty(), qPrintable(name));
            QString expected = key == key.toUpper() ? key.toLower() : key; // "OS" -> "os"
            // Each pass removes the first underscore and raises the letter after it, so the loop
            // ends when none is left: "pos_print_order" becomes "posPrint_order", then
            // "posPrintOrder".
            for (int i; (i = expected.indexOf('_')) >= 0;)
                expected = expected.left(i) + expected.mid(i + 1, 1).toUpper() + expected.mid(i + 2);
            // Turns "TableNo" into "tableNo"; a key such as "imageProfile" already starts in lower
            // case and stays the same.
            expected[0] = expected[0].toLower();
            QCOMPARE(name, expected);
        }
    }

    void systemDefaultsFromEmptyStore_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Compared with the shared constant, so the row follows a change of the default server.
        QTest::newRow("serverName") << "serverName" << defaults::serverName;
        QTest::newRow("serverType") << "serverType" << "C";
        QTest::newRow("cloudID") << "cloudID" << "kq47208";
        QTest::newRow("printReceiptPath") << "printReceiptPath" << "NETWORK";
        QTest::newRow("os") << "os" << "web";
        QTest::newRow("accessReceipt") << "accessReceipt" << "N";
        QTest::newRow("accessOrder") << "accessOrder" << "N";
        QTest::newRow("cancelReceipt") << "cancelReceipt" << "N";
        QTest::newRow("languageCode") << "languageCode" << "th";
        QTest::newRow("startApp") << "startApp" << "N";
        // constructor value "N", but an absent key gives ""
        QTest::newRow("crossPrintOrder") << "crossPrintOrder" << "";
        QTest::newRow("crossPrintReceipt") << "crossPrintReceipt" << "";
        // These fields have no default of their own: an absent key gives an empty text.
        for (const char *f : {"ownerName", "userName", "userGroup", "imageProfile", "deviceID", "deviceName",
                              "deviceModel", "posID", "orderShowTable", "posPrintOrder", "posCheckoutShowKds",
                              "receiptMixItem", "openDrawer", "userLevel", "startUp"})
            QTest::newRow(f) << f << "";
    }
    void systemDefaultsFromEmptyStore()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // An empty store is not a failure: the load still returns true and fills in the defaults.
        QVERIFY(appSetting.loadSystemConfig());
        QCOMPARE(appSetting.value(field), expected);
    }

    void saleDefaultsFromEmptyStore_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tableNo") << "tableNo" << ""; // constructor value "0"
        QTest::newRow("productType") << "productType" << "ALL";
        QTest::newRow("optionView") << "optionView" << "GridView";
        QTest::newRow("layoutView") << "layoutView" << "FullMenu";
        QTest::newRow("slideProduct") << "slideProduct" << "Y";
        QTest::newRow("discountPercent") << "discountPercent" << "0";
        QTest::newRow("serviceCharge") << "serviceCharge" << "0";
        QTest::newRow("taxRate") << "taxRate" << "0";
        QTest::newRow("taxType") << "taxType" << "N";
        // The number and the two switches below are compared as text, since value() is asked by
        // name whatever the type of the field.
        QTest::newRow("personQty") << "personQty" << "0";
        QTest::newRow("showBarcodeInput") << "showBarcodeInput" << "false";
        QTest::newRow("enableTTS") << "enableTTS" << "false";
        for (const char *f : {"zoneID", "customerCode", "customerName", "zoneDesc", "mode", "tableName",
                              "defaultTableNo"})
            QTest::newRow(f) << f << "";
    }
    void saleDefaultsFromEmptyStore()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QVERIFY(appSetting.loadSaleConfig());
        QCOMPARE(appSetting.value(field), expected);
    }

    // A stored empty text is taken as it stands, never replaced by the default.
    void storedEmptyTextStaysEmpty_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        // Tells which loader reads the field; with the other one the field would keep its
        // constructor value and the row would prove nothing about the stored text.
        QTest::addColumn<bool>("sale");
        QTest::newRow("ServerName") << "ServerName" << "serverName" << false;
        QTest::newRow("CloudID") << "CloudID" << "cloudID" << false;
        QTest::newRow("OS") << "OS" << "os" << false;
        QTest::newRow("languageCode") << "languageCode" << "languageCode" << false;
        QTest::newRow("ProductType") << "ProductType" << "productType" << true;
        QTest::newRow("TaxType") << "TaxType" << "taxType" << true;
        QTest::newRow("SlideProduct") << "SlideProduct" << "slideProduct" << true;
    }
    void storedEmptyTextStaysEmpty()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        QFETCH(bool, sale);
        // The key is known only by its name at run time, so it is looked up first. The result is
        // dereferenced unchecked, so a row must name an existing key.
        PreferenceStore().setValue(*prefs::keyNamed(key), QString());
        QVERIFY(sale ? appSetting.loadSaleConfig() : appSetting.loadSystemConfig());
        // QString compares null and empty as equal, so this accepts either; what it rules out is a
        // default such as "ALL" for `productType`.
        QCOMPARE(appSetting.value(field), QString());
    }

    // Stores texts, a number and switches, from both groups, and reads them back partly through
    // the members and partly by name.
    void storedValuesAreRead()
    {
        PreferenceStore s;
        s.set(prefs::pos_print_order, "Y");
        s.set(prefs::pos_checkout_show_kds, "Y");
        s.set(prefs::imageProfile, "u1.jpg");
        s.set(prefs::PersonQty, 4);
        s.set(prefs::ShowBarcodeInput, true);
        s.set(prefs::EnableTTS, true);
        s.set(prefs::TableNo, "T5");
        QVERIFY(appSetting.loadSystemConfig());
        QVERIFY(appSetting.loadSaleConfig());
        QCOMPARE(appSetting.posPrintOrder, QStringLiteral("Y"));
        QCOMPARE(appSetting.value("posCheckoutShowKds"), QStringLiteral("Y"));
        QCOMPARE(appSetting.imageProfile, QStringLiteral("u1.jpg"));
        QCOMPARE(appSetting.personQty, 4);
        QVERIFY(appSetting.showBarcodeInput);
        QVERIFY(appSetting.enableTTS);
        QCOMPARE(appSetting.tableNo, QStringLiteral("T5"));
    }

    // A text where a number belongs gives 0 rather than garbage.
    void personQtyOfAnotherKind()
    {
        // Written by key name, so a text can be put where the other cases store an int. The load
        // must still succeed.
        PreferenceStore().setValue(*prefs::keyNamed(QLatin1String(prefs::PersonQty.name)), QStringLiteral("many"));
        QVERIFY(appSetting.loadSaleConfig());
        QCOMPARE(appSetting.personQty, 0);
    }

    // `userName` belongs to the system group and `mode` to the sale group. Both keys change in the
    // store before each single load, so a loader that reached into the other group would show at
    // once.
    void groupsLeaveEachOtherAlone()
    {
        PreferenceStore s;
        s.set(prefs::UserName, "anna");
        s.set(prefs::Mode, "POS");
        appSetting.loadSystemConfig();
        QCOMPARE(appSetting.userName, QStringLiteral("anna"));
        QCOMPARE(appSetting.mode, QString());
        // loadSaleConfig() on this store would have made it "", so "0" shows that the sale fields
        // were not touched.
        QCOMPARE(appSetting.tableNo, QStringLiteral("0")); // still the constructor value
        appSetting.loadSaleConfig();
        QCOMPARE(appSetting.mode, QStringLiteral("POS"));

        s.set(prefs::UserName, "ben");
        s.set(prefs::Mode, "ORDER");
        appSetting.loadSaleConfig();
        // The store already holds "ben", but the sale load does not read the user; the system load
        // below brings it in.
        QCOMPARE(appSetting.userName, QStringLiteral("anna"));
        QCOMPARE(appSetting.mode, QStringLiteral("ORDER"));
        appSetting.loadSystemConfig();
        QCOMPARE(appSetting.userName, QStringLiteral("ben"));
        QCOMPARE(appSetting.mode, QStringLiteral("ORDER"));
    }

    // Picking a language writes both the store and the field. If the store were left out, the next
    // load would bring back the default "th".
    void languagePickedThenReloaded()
    {
        prefs::set(prefs::languageCode, "en");
        appSetting.languageCode = QStringLiteral("en");
        appSetting.loadSystemConfig();
        QCOMPARE(appSetting.languageCode, QStringLiteral("en"));
    }

    void lateBoundNamesAndKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::newRow("posCheckoutShowKds") << "posCheckoutShowKds" << "pos_checkout_show_kds";
        QTest::newRow("crossPrintReceipt") << "crossPrintReceipt" << "CrossPrintReceipt";
        QTest::newRow("orderShowTable") << "orderShowTable" << "OrderShowTable";
        QTest::newRow("receiptMixItem") << "receiptMixItem" << "ReceiptMixItem";
        QTest::newRow("posPrintOrder") << "posPrintOrder" << "pos_print_order";
        QTest::newRow("openDrawer") << "openDrawer" << "OpenDrawer";
        QTest::newRow("imageProfile") << "imageProfile" << "imageProfile";
        // An unknown name is answered with an empty key, not an error.
        QTest::newRow("unknown") << "noSuchField" << "";
    }
    void lateBoundNamesAndKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QCOMPARE(AppSetting::keyOf(field), key);
        // Known fields make the round trip from store to value(); the keys in this table all
        // belong to the system group, so one loader serves each row.
        if (!key.isEmpty()) {
            PreferenceStore().setValue(*prefs::keyNamed(key), QStringLiteral("1"));
            appSetting.loadSystemConfig();
            QCOMPARE(appSetting.value(field), QStringLiteral("1"));
        } else {
            // isNull() is stricter than a comparison with QString(), which an empty text would
            // pass too.
            QVERIFY(appSetting.value(field).isNull());
        }
    }

    // A store that cannot be read keeps what the app holds; what is set
    // while it cannot be written is what the app uses.
    void unreadableStoreLeavesFields()
    {
        QString file;
        {
            PreferenceStore s;
            file = s.fileName();
            s.set(prefs::UserName, "anna");
            s.set(prefs::Mode, "POS");
        }
        QVERIFY(appSetting.loadSystemConfig());
        QVERIFY(appSetting.loadSaleConfig());
        // The values must be on disk first: remove() below fails when there is no file.
        QVERIFY(PreferenceStore::flushNow());
        // A folder where the file should be cannot be read.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        // Takes the folder away again however the case ends, since a failed check or a skip
        // returns early and the next cases need a file at this path.
        const auto restore = qScopeGuard([&] { QDir(file).removeRecursively(); });
        if (PreferenceStore().problem().isEmpty())
            QSKIP("this platform reads a folder as an empty store");
        QVERIFY(!appSetting.loadSystemConfig());
        QVERIFY(!appSetting.loadSaleConfig());
        QCOMPARE(appSetting.userName, QStringLiteral("anna"));
        // Nothing was stored for the server, so this is the default taken by the earlier
        // successful load, kept through the failed one.
        QCOMPARE(appSetting.serverName, defaults::serverName);
        QCOMPARE(appSetting.mode, QStringLiteral("POS"));

        // Set while the file cannot be written (another user signs in, a
        // table is opened): the values set are the ones in use, never the
        // ones before them.
        {
            PreferenceStore s;
            s.set(prefs::UserName, "ben");
            s.set(prefs::Mode, "ORDER");
            s.set(prefs::TableNo, "T02");
        }
        QVERIFY(!PreferenceStore::flushNow());
        // The load still reports failure, yet the fields take the new values. A false result
        // therefore does not mean that the fields are unchanged.
        QVERIFY(!appSetting.loadSystemConfig());
        QVERIFY(!appSetting.loadSaleConfig());
        QCOMPARE(appSetting.userName, QStringLiteral("ben"));
        QCOMPARE(appSetting.mode, QStringLiteral("ORDER"));
        QCOMPARE(appSetting.tableNo, QStringLiteral("T02"));
    }
};

// The cases need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAppSetting)
#include "tst_appsetting.moc"
