// How a read-back compares a field by what it holds: amounts and quantities
// by value, codes, ids and phone numbers as trimmed text. Then the shop
// record against the stand-in: a correction the service did not keep is not
// reported saved because its old value reads alike as a number.
#include "CallRunner.h"
#include "ServiceFixture.h"
#include "UndoOnExit.h"

#include "client/StoreAdminApi.h"
#include "client/StoredValue.h"
#include "shell/PreferenceStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace brontel::test;

Q_DECLARE_METATYPE(stored::Kind)

namespace {

struct ListedRow {
    QString id;
    QString name;
};

} // namespace

class TestStoredKinds : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);   // the app's names, INI
        PreferenceStore::useIniFormat();
    }

    // `kept` is what the service answers: a text, or (jsonNumber) a JSON number.
    void fieldComparesByItsKind_data()
    {
        QTest::addColumn<stored::Kind>("kind");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("jsonNumber");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("same");
        const auto number = stored::Kind::Number;
        const auto text = stored::Kind::Text;
        // Amounts and quantities: the value counts, not its form.
        QTest::newRow("amount with decimals") << number << "1200.00" << false << "1200" << true;
        QTest::newRow("amount as a JSON number") << number << "90.5" << true << "90.50" << true;
        QTest::newRow("quantity with a sign") << number << "5" << false << "+5" << true;
        QTest::newRow("quantity below one") << number << "0.5" << false << ".50" << true;
        QTest::newRow("negative zero") << number << "0" << false << "-0.00" << true;
        QTest::newRow("amount trimmed") << number << " 12.5 " << false << "12.50" << true;
        QTest::newRow("another amount") << number << "1200.01" << false << "1200" << false;
        QTest::newRow("amounts past a double's digits")
            << number << "12345678901234567" << false << "12345678901234568" << false;
        QTest::newRow("a quantity is no exponent") << number << "1e3" << false << "1000" << false;
        QTest::newRow("a line number as a JSON number") << number << "2" << true << "2" << true;
        // Codes, ids and phone numbers: trimmed text, every character counting.
        QTest::newRow("code with its leading zero") << text << "1" << false << "01" << false;
        QTest::newRow("code as a JSON number") << text << "1" << true << "01" << false;
        QTest::newRow("phone without its leading zero") << text << "812345678" << false << "0812345678" << false;
        QTest::newRow("tax id without its leading zero") << text << "105561000000" << false << "0105561000000" << false;
        QTest::newRow("ids past a double's digits") << text << "12345678901234567" << false << "12345678901234568"
                                                     << false;
        QTest::newRow("id trimmed") << text << "0105561000000 " << false << " 0105561000000" << true;
        QTest::newRow("id as a JSON number") << text << "42" << true << "42" << true;
        QTest::newRow("code with decimals") << text << "1.0" << false << "1" << false;
        QTest::newRow("name trimmed") << text << "Voucher" << false << "Voucher " << true;
        QTest::newRow("case kept") << text << "voucher" << false << "Voucher" << false;
        QTest::newRow("empty kept for empty") << text << "" << false << "  " << true;
    }
    void fieldComparesByItsKind()
    {
        QFETCH(stored::Kind, kind);
        QFETCH(QString, kept);
        QFETCH(bool, jsonNumber);
        QFETCH(QString, sent);
        QFETCH(bool, same);
        if (!jsonNumber)
            QCOMPARE(stored::same(kept, sent, kind), same);
        // The same value in a JSON reply: a text, or the number it is.
        const QJsonValue value = jsonNumber ? QJsonValue(kept.toDouble()) : QJsonValue(kept);
        QCOMPARE(stored::same(value, sent, kind), same);
    }

    // A missing key is kept empty, whatever the kind.
    void missingKeyIsEmpty()
    {
        const QJsonObject row{{QStringLiteral("Other"), QStringLiteral("x")}};
        QVERIFY(stored::same(row.value(QStringLiteral("Phone")), QString(), stored::Kind::Text));
        QVERIFY(stored::same(row.value(QStringLiteral("Qty")), QStringLiteral(" "), stored::Kind::Number));
        QVERIFY(!stored::same(row.value(QStringLiteral("Qty")), QStringLiteral("0"), stored::Kind::Number));
    }

    // The rows a write added are those whose id was not listed before it,
    // however alike an older row looks.
    void addedRowsAreTheNewIds()
    {
        const QList<ListedRow> before{{QStringLiteral("7"), QStringLiteral("Voucher")}, {QStringLiteral("9"), QStringLiteral("Card")}};
        const QList<ListedRow> after{{QStringLiteral("7"), QStringLiteral("Voucher")},
                               {QStringLiteral("9 "), QStringLiteral("Card")},
                               {QStringLiteral("12"), QStringLiteral("Voucher")}};
        const QList<ListedRow> added = stored::added(before, after, &ListedRow::id);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().id, QStringLiteral("12"));
        QVERIFY(stored::added(after, after, &ListedRow::id).isEmpty());
    }

    // The service keeps its shop record as it was (a correction it ignored):
    // the record read back holds the old value, which reads alike only as a
    // number, so the save is refused, not reported done.
    void ownerCorrectionNotKeptIsNotSaved_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("tax id, last of 17 digits") << "TaxID" << "12345678901234567" << "12345678901234568";
        QTest::newRow("tax id, leading zero added") << "TaxID" << "105561000000" << "0105561000000";
        QTest::newRow("phone, leading zero added") << "Phone" << "812345678" << "0812345678";
    }
    void ownerCorrectionNotKeptIsNotSaved()
    {
        QFETCH(QString, column);
        QFETCH(QString, kept);
        QFETCH(QString, corrected);
        QVERIFY(m_service->exec(QStringLiteral("UPDATE owner SET %1 = ?1 WHERE OwnerID = '1'").arg(column), {kept}));
        UndoOnExit dropTrigger(*m_service, "DROP TRIGGER owner_kept");
        QVERIFY(m_service->exec("CREATE TRIGGER owner_kept BEFORE UPDATE ON owner BEGIN SELECT RAISE(IGNORE); END"));
        myAPI::OwnerSaveFields o = ownerAsStored();
        (column == QLatin1String("TaxID") ? o.taxID : o.phone) = corrected;
        AWAIT(result, myAPI::saveOwnerRecord(o, QString()));
        QVERIFY(dropTrigger.now());
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT %1 FROM owner WHERE OwnerID = '1'").arg(column)), kept);
        QVERIFY2(result.record.refused(), "an unkept correction was reported saved");

        // Kept by the service, the same correction is saved.
        AWAIT(again, myAPI::saveOwnerRecord(o, QString()));
        QVERIFY2(again.record.ok(), qPrintable(again.record.detail));
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT %1 FROM owner WHERE OwnerID = '1'").arg(column)), corrected);
    }

private:
    // The shop record's saved fields as the service holds them now.
    myAPI::OwnerSaveFields ownerAsStored()
    {
        const auto rows = m_service->query("SELECT * FROM owner WHERE OwnerID = '1'");
        const auto r = rows.value(0);
        myAPI::OwnerSaveFields o;
        o.ownerName = r.value("Name");
        o.address1 = r.value("Address1");
        o.address2 = r.value("Address2");
        o.zipCode = r.value("ZipCode");
        o.phone = r.value("Phone");
        o.email = r.value("Email");
        o.taxID = r.value("TaxID");
        o.taxType = r.value("TaxType");
        o.taxRate = r.value("TaxRate");
        o.dateFormat = r.value("DateFormat");
        o.serviceCharge = r.value("ServiceCharge");
        o.selfOrder = r.value("SelfOrder");
        o.crossPrintOrder = r.value("CrossPrintOrder");
        o.crossPrintReceipt = r.value("CrossPrintReceipt");
        o.receiptMixItem = r.value("ReceiptMixItem");
        o.printOrder = r.value("pos_print_order");
        o.showKDS = r.value("pos_checkout_show_kds");
        o.openDrawer = r.value("OpenDrawer");
        o.showTable = r.value("OrderShowTable");
        return o;
    }
};

QTEST_GUILESS_MAIN(TestStoredKinds)
#include "tst_stored_kinds.moc"
