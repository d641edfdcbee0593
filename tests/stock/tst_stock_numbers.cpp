// A stock adjustment draws its number with its own type (SIP, SIM, SDM),
// never from another document's series. Where the service numbers none of
// that type it is posted without a number, and its header and lines, which
// no number can find, are read back by counting: a reply lost on the way
// never stores them twice.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "ScreenTest.h"
#include "UndoOnExit.h"
#include "../sale/FaultProxy.h"

#include "client/ApiCore.h"
#include "stock/StockAdjustState.h"

#include "shell/PreferenceStore.h"
#include <QSignalSpy>
#include <QTest>

using namespace brontel::test;

namespace {
// Demo items: Pad Thai (1/1), Mango sticky rice (7/7).
const QString kPadThai = QStringLiteral("8850001000011");
const QString kMango = QStringLiteral("8850001000073");
} // namespace

class TestStockNumbers : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    int m_device = 0;

    ServiceFixture &svc() { return m_env->service(); }
    double onHand(const QString &item)
    {
        return svc().scalar(QStringLiteral("SELECT Qty FROM stock_onhand WHERE ProductItem = ?1"), {item}).toDouble();
    }
    // Draws of the series an adjustment must not borrow.
    QString otherDraws()
    {
        return svc().scalar("SELECT group_concat(DocType || LastNo) FROM doc_counter WHERE DocType IN ('SIR', 'SDP')");
    }
    // A terminal of its own for each case, with the adjustment's lines on it.
    void adjustmentWithLines(StockAdjustState &adjust, int type, const QString &reference)
    {
        QVERIFY(m_env->signInAs(QStringLiteral("owner")));
        m_env->useDevice(QStringLiteral("NUMBERS%1").arg(++m_device));
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        AWAIT(a, adjust.enterBarcode(kPadThai));
        QVERIFY(a == StockAdjustState::ScanOutcome::Added);
        AWAIT(b, adjust.enterBarcode(kMango));
        QVERIFY(b == StockAdjustState::ScanOutcome::Added);
        int padThai = -1;
        for (int i = 0; i < adjust.lines().size(); ++i)
            if (adjust.lines().at(i).productItem == QLatin1String("1"))
                padThai = i;
        QVERIFY(padThai >= 0);
        AWAIT_DONE(adjust.editQuantity(padThai, 3));
        adjust.setSelectedType(type);
        adjust.setReference(reference);
    }
    int headersWithReference(const QString &reference)
    {
        return svc().scalar("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {reference}).toInt();
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
    }

    // Each type, on a service that numbers it and on one that does not.
    void adjustmentIsNumberedWithItsOwnType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<double>("sign");
        const char *codes[] = {"SIP", "SIM", "SDM"};
        for (int type = 0; type < 3; ++type)
            for (bool numbered : {false, true})
                QTest::addRow("%s, %s", codes[type], numbered ? "numbered" : "without numbers")
                    << type << QString::fromLatin1(codes[type]) << numbered << (type == 2 ? -1.0 : 1.0);
    }
    void adjustmentIsNumberedWithItsOwnType()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(bool, numbered);
        QFETCH(double, sign);
        UndoOnExit unnumber(svc(), "DELETE FROM doc_type WHERE DocType = ?1", {code});
        if (numbered)
            QVERIFY(svc().exec("INSERT INTO doc_type (DocType, Description) VALUES (?1, 'adjustment')", {code}));
        StockAdjustState adjust;
        const QString reference = QStringLiteral("REF-%1-%2").arg(code).arg(numbered);
        adjustmentWithLines(adjust, type, reference);
        const double padThai = onHand("1");
        const double mango = onHand("7");
        const QString draws = otherDraws();
        const QString lineCount = QStringLiteral("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1 AND DocType = ?2");
        const int linesBefore = svc().scalar(lineCount, {QString(), code}).toInt();

        AWAIT(out, adjust.doSaveTrans());
        QVERIFY(out == StockAdjustState::PostOutcome::Posted);
        const QString docNo = adjust.lastDocNo();
        if (numbered)
            QVERIFY2(docNo.startsWith(code), qPrintable(docNo));
        else
            QCOMPARE(docNo, QString());
        QCOMPARE(otherDraws(), draws);
        const auto headers = svc().query("SELECT DocNo, DocType FROM stock_header WHERE DocRefer = ?1", {reference});
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first().value("DocNo"), docNo);
        QCOMPARE(headers.first().value("DocType"), code);
        QCOMPARE(svc().scalar(lineCount, {docNo, code}).toInt(), numbered ? 2 : linesBefore + 2);
        QCOMPARE(onHand("1"), padThai + sign * 3);
        QCOMPARE(onHand("7"), mango + sign * 1);
    }

    // A shop's service that numbers adjustments but refuses one draw: that
    // adjustment goes without a number rather than stop.
    void refusedDrawPostsWithoutANumber()
    {
        UndoOnExit unnumber(svc(), "DELETE FROM doc_type WHERE DocType = 'SIP'");
        QVERIFY(svc().exec("INSERT INTO doc_type (DocType, Description) VALUES ('SIP', 'adjustment')"));
        StockAdjustState adjust;
        const QString reference = QStringLiteral("REFUSED-DRAW");
        adjustmentWithLines(adjust, 0, reference);
        const double padThai = onHand("1");
        FaultProxy proxy(svc());
        auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        proxy.arm(QStringLiteral("GetDocNo"), 1, FaultProxy::Fault::Refused);
        AWAIT(out, adjust.doSaveTrans());
        QVERIFY(proxy.fired());
        QVERIFY(out == StockAdjustState::PostOutcome::Posted);
        QCOMPARE(adjust.lastDocNo(), QString());
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo || '/' || DocType) FROM stock_header WHERE DocRefer = ?1", {reference}),
                 QStringLiteral("/SIP"));
        QCOMPARE(onHand("1"), padThai + 3);
    }

    // A reply lost on the way back from an unnumbered header or line: the
    // retry counts the rows like it and finds it stored, so nothing is
    // stored or moved twice.
    void unnumberedWriteWithItsReplyLostIsStoredOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("header") << "AddStockHeader";
        QTest::newRow("first line") << "AddStockDetail";
    }
    void unnumberedWriteWithItsReplyLostIsStoredOnce()
    {
        QFETCH(QString, script);
        StockAdjustState adjust;
        const QString reference = QStringLiteral("LOST-") + script;
        adjustmentWithLines(adjust, 0, reference);
        const double padThai = onHand("1");
        const double mango = onHand("7");
        const QString lines = svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ''");
        FaultProxy proxy(svc());
        auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        proxy.arm(script, 1, FaultProxy::Fault::ReplyLost);
        AWAIT(first, adjust.doSaveTrans());
        QVERIFY(proxy.fired());
        QVERIFY(first == StockAdjustState::PostOutcome::Failed);
        QVERIFY(adjust.hasUnfinishedDocument());

        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Posted);
        QVERIFY(!adjust.hasUnfinishedDocument());
        QCOMPARE(headersWithReference(reference), 1);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ''").toInt(), lines.toInt() + 2);
        QCOMPARE(onHand("1"), padThai + 3);
        QCOMPARE(onHand("7"), mango + 1);
    }

    // An unnumbered move whose reply was lost cannot be found on the stock
    // card: never sent again, and the user is told which item to check.
    void unnumberedMoveWithItsReplyLostIsLeftToCheck()
    {
        StockAdjustState adjust;
        adjustmentWithLines(adjust, 0, QStringLiteral("LOST-move"));
        const double padThai = onHand("1");
        QString padThaiName;
        for (const auto &l : adjust.lines())
            if (l.productItem == QLatin1String("1"))
                padThaiName = l.productName;
        QVERIFY(!padThaiName.isEmpty());
        FaultProxy proxy(svc());
        auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        proxy.arm(QStringLiteral("UpdateOnHand"), 1, FaultProxy::Fault::ReplyLost);
        AWAIT(first, adjust.doSaveTrans());
        QVERIFY(proxy.fired());
        QVERIFY(first == StockAdjustState::PostOutcome::Failed);
        QSignalSpy failed(&adjust, &StockAdjustState::writeFailed);
        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Posted);
        QCOMPARE(onHand("1"), padThai + 3);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(padThaiName), qPrintable(failed.first().first().toString()));
        QCOMPARE(headersWithReference(QStringLiteral("LOST-move")), 1);
    }
};

QTEST_MAIN(TestStockNumbers)
#include "tst_stock_numbers.moc"
