// A stock adjustment draws its number with its own type (SIP, SIM, SDM),
// never from another document's series, and is never stored without one:
// where the service numbers none of that type it is refused before anything
// is sent, its lines kept. Two adjustments in a row are two documents, each
// viewed with its own lines. A document an earlier version began without a
// number is still finished, its header and lines read back by counting: a
// reply lost on the way never stores them twice.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "ScreenTest.h"
#include "UndoOnExit.h"
#include "../sale/FaultProxy.h"

#include "client/ApiCore.h"
#include "documents/DocumentSteps.h"
#include "documents/StockDocument.h"
#include "documents/StockTypes.h"
#include "shell/AppSetting.h"
#include "stock/StockAdjustState.h"
#include "stock/StockTransView.h"
#include "stock/StockTransViewState.h"

#include "shell/PreferenceStore.h"
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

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
    // The shop's service numbers `code` for this case, or not; what it did
    // before is put back when the case ends.
    std::unique_ptr<UndoOnExit> numbering(const QString &code, bool on)
    {
        const bool was = svc().scalar("SELECT COUNT(*) FROM doc_type WHERE DocType = ?1", {code}).toInt() > 0;
        auto undo = std::make_unique<UndoOnExit>(
            svc(), was ? QStringLiteral("INSERT OR IGNORE INTO doc_type (DocType, Description) VALUES (?1, 'adjustment')")
                       : QStringLiteral("DELETE FROM doc_type WHERE DocType = ?1"),
            QStringList{code});
        svc().exec("DELETE FROM doc_type WHERE DocType = ?1", {code});
        if (on)
            svc().exec("INSERT INTO doc_type (DocType, Description) VALUES (?1, 'adjustment')", {code});
        return undo;
    }
    // An adjustment of an earlier version, begun without a number where the
    // service numbers none of its type: its first run stops at `fault`.
    void unnumberedBegun(StockAdjustState &adjust, const QString &script)
    {
        journal::SaveJournal j = adjust.journal();
        stockdoc::Document doc;
        doc.docType = adjust.getUpdateTypeCode();
        doc.direction = stocktypes::directionOf(doc.docType);
        doc.numberOptional = true;
        doc.docRefer = adjust.reference();
        for (const auto &l : adjust.lines())
            doc.lines.append({l.productID, l.productItem, l.productName, l.qty, l.cost, l.price});
        stockdoc::record(j, doc);
        FaultProxy proxy(svc());
        auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        proxy.arm(script, 1, FaultProxy::Fault::ReplyLost);
        AWAIT(first, docsteps::run(j, stockdoc::steps(j, appSetting.userName, appSetting.deviceID)));
        QVERIFY(proxy.fired());
        QVERIFY(!first.ok);
        QVERIFY(adjust.hasUnfinishedDocument());
        QCOMPARE(stockdoc::docNo(j), QString());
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

    // The demo shop as a newcomer finds it numbers each adjustment type:
    // the adjustment is stored, numbered with its type, and moves the stock.
    void adjustmentInTheDemoShopIsStored_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("sign");
        QTest::newRow("SIP") << 0 << "SIP" << 1.0;
        QTest::newRow("SIM") << 1 << "SIM" << 1.0;
        QTest::newRow("SDM") << 2 << "SDM" << -1.0;
    }
    void adjustmentInTheDemoShopIsStored()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(double, sign);
        StockAdjustState adjust;
        const QString reference = QStringLiteral("DEMO-%1").arg(code);
        adjustmentWithLines(adjust, type, reference);
        const double padThai = onHand("1");
        QSignalSpy failed(&adjust, &StockAdjustState::writeFailed);
        AWAIT(out, adjust.doSaveTrans());
        QVERIFY2(out == StockAdjustState::PostOutcome::Posted,
                 qPrintable(failed.isEmpty() ? QString() : failed.first().first().toString()));
        const QString docNo = adjust.lastDocNo();
        QVERIFY2(docNo.startsWith(code), qPrintable(docNo));
        QCOMPARE(svc().scalar("SELECT DocNo FROM stock_header WHERE DocRefer = ?1", {reference}), docNo);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1", {docNo}).toInt(), 2);
        QCOMPARE(onHand("1"), padThai + sign * 3);
    }

    // Each type, on a service that numbers it and on one that does not: the
    // latter refuses before anything is sent, keeps the lines and says why;
    // once the type is numbered the same lines go as one numbered document.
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
        const auto putBack = numbering(code, numbered);
        StockAdjustState adjust;
        const QString reference = QStringLiteral("REF-%1-%2").arg(code).arg(numbered);
        adjustmentWithLines(adjust, type, reference);
        const double padThai = onHand("1");
        const double mango = onHand("7");
        const QString draws = otherDraws();
        const QString lineCount = QStringLiteral("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1 AND DocType = ?2");
        const int unnumberedLines = svc().scalar(lineCount, {QString(), code}).toInt();
        QSignalSpy failed(&adjust, &StockAdjustState::writeFailed);

        AWAIT(out, adjust.doSaveTrans());
        if (!numbered) {
            QVERIFY(out == StockAdjustState::PostOutcome::Failed);
            QCOMPARE(headersWithReference(reference), 0);
            QCOMPARE(svc().scalar(lineCount, {QString(), code}).toInt(), unnumberedLines);
            QCOMPARE(onHand("1"), padThai);
            QCOMPARE(onHand("7"), mango);
            QCOMPARE(failed.size(), 1);
            const QString told = failed.first().first().toString();
            QVERIFY2(told.contains(adjust.updateTypes().at(type)), qPrintable(told));
            QVERIFY(!adjust.hasUnfinishedDocument());
            AWAIT(shown, adjust.doShowData());
            QVERIFY(shown);
            QCOMPARE(adjust.lines().size(), 2);
            QVERIFY(svc().exec("INSERT INTO doc_type (DocType, Description) VALUES (?1, 'adjustment')", {code}));
            AWAIT(again, adjust.doSaveTrans());
            out = again;
        }
        QVERIFY(out == StockAdjustState::PostOutcome::Posted);
        const QString docNo = adjust.lastDocNo();
        QVERIFY2(docNo.startsWith(code), qPrintable(docNo));
        QCOMPARE(otherDraws(), draws);
        const auto headers = svc().query("SELECT DocNo, DocType FROM stock_header WHERE DocRefer = ?1", {reference});
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first().value("DocNo"), docNo);
        QCOMPARE(headers.first().value("DocType"), code);
        QCOMPARE(svc().scalar(lineCount, {docNo, code}).toInt(), 2);
        QCOMPARE(svc().scalar(lineCount, {QString(), code}).toInt(), unnumberedLines);
        QCOMPARE(onHand("1"), padThai + sign * 3);
        QCOMPARE(onHand("7"), mango + sign * 1);
    }

    // Two adjustments in a row on one terminal are two documents with two
    // numbers, and the document view shows each with its own lines only.
    void twoAdjustmentsAreTwoDocuments()
    {
        const auto putBack = numbering(QStringLiteral("SIP"), true);
        StockAdjustState adjust;
        adjustmentWithLines(adjust, 0, QStringLiteral("ROW-1"));
        AWAIT(first, adjust.doSaveTrans());
        QVERIFY(first == StockAdjustState::PostOutcome::Posted);
        const QString one = adjust.lastDocNo();
        AWAIT(cleared, adjust.doShowData());
        QVERIFY(cleared);
        QCOMPARE(adjust.lines().size(), 0);
        AWAIT(a, adjust.enterBarcode(kMango));
        QVERIFY(a == StockAdjustState::ScanOutcome::Added);
        adjust.setReference(QStringLiteral("ROW-2"));
        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Posted);
        const QString two = adjust.lastDocNo();
        QVERIFY(!one.isEmpty() && !two.isEmpty());
        QVERIFY(one != two);

        const QList<std::pair<QString, int>> documents = {{one, 2}, {two, 1}};
        for (const auto &[docNo, count] : documents) {
            StockTransView view(QStringLiteral("SIP"), docNo, QString(), QString(), QString());
            view.show();
            const auto *state = view.findChild<StockTransViewState *>();
            QVERIFY(state);
            QTRY_VERIFY(!state->isLoading());
            QCOMPARE(state->lines().size(), count);
            QStringList items;
            for (const StockTransLine &l : state->lines())
                items << l.item;
            QCOMPARE(items.join(','), count == 2 ? QStringLiteral("1,2") : QStringLiteral("1"));
            const QString heading = QStringLiteral("(%1)").arg(count);
            bool headed = false;
            for (const QLabel *l : view.findChildren<QLabel *>())
                headed = headed || (l->isVisibleTo(&view) && l->text().endsWith(heading));
            QVERIFY(headed);
        }
    }

    // A document an earlier version stored without a number: the view reads
    // no lines for it (they would be every such document's) and says why.
    void unnumberedDocumentShowsNoOtherLines()
    {
        UndoOnExit gone(svc(), "DELETE FROM stock_detail WHERE Description = 'Earlier line'");
        QVERIFY(svc().exec("INSERT INTO stock_detail (DocType, DocNo, ItemNo, ProductID, ProductItem, Description, "
                           "BefQty, Qty, Cost, Price, Status) VALUES ('SIP', '', 1, '1', '1', 'Earlier line', '0', "
                           "'1', '0', '0', 'A')"));
        StockTransView view(QStringLiteral("SIP"), QString(), QString(), QString(), QString());
        view.show();
        const auto *state = view.findChild<StockTransViewState *>();
        QVERIFY(state);
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(state->lines().size(), 0);
        const auto *note = view.findChild<QLabel *>(QStringLiteral("noLines"));
        QVERIFY(note);
        QCOMPARE(note->text(), qtTrId("stock.LinesWithoutNumber"));
    }

    // A shop's service that numbers adjustments but refuses one draw: that
    // adjustment stops before anything is sent, its lines kept; the next try
    // draws again and posts it numbered.
    void refusedDrawKeepsTheLines()
    {
        const auto putBack = numbering(QStringLiteral("SIP"), true);
        StockAdjustState adjust;
        const QString reference = QStringLiteral("REFUSED-DRAW");
        adjustmentWithLines(adjust, 0, reference);
        const double padThai = onHand("1");
        {
            FaultProxy proxy(svc());
            auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
            myAPI::dropKeptConnections();
            proxy.arm(QStringLiteral("GetDocNo"), 1, FaultProxy::Fault::Refused);
            AWAIT(out, adjust.doSaveTrans());
            QVERIFY(proxy.fired());
            QVERIFY(out == StockAdjustState::PostOutcome::Failed);
        }
        myAPI::dropKeptConnections();
        QCOMPARE(headersWithReference(reference), 0);
        QCOMPARE(onHand("1"), padThai);
        AWAIT(shown, adjust.doShowData());
        QVERIFY(shown);
        QCOMPARE(adjust.lines().size(), 2);
        AWAIT(again, adjust.doSaveTrans());
        QVERIFY(again == StockAdjustState::PostOutcome::Posted);
        QVERIFY(adjust.lastDocNo().startsWith(QLatin1String("SIP")));
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo) FROM stock_header WHERE DocRefer = ?1", {reference}),
                 adjust.lastDocNo());
        QCOMPARE(onHand("1"), padThai + 3);
    }

    // A reply lost on the way back from the header or a line of a document
    // an earlier version began without a number: the retry counts the rows
    // like it and finds it stored, so nothing is stored or moved twice.
    void unnumberedWriteWithItsReplyLostIsStoredOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("header") << "AddStockHeader";
        QTest::newRow("first line") << "AddStockDetail";
    }
    void unnumberedWriteWithItsReplyLostIsStoredOnce()
    {
        QFETCH(QString, script);
        const auto putBack = numbering(QStringLiteral("SIP"), false);
        StockAdjustState adjust;
        const QString reference = QStringLiteral("LOST-") + script;
        adjustmentWithLines(adjust, 0, reference);
        const double padThai = onHand("1");
        const double mango = onHand("7");
        const QString lines = svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ''");
        unnumberedBegun(adjust, script);
        if (QTest::currentTestFailed())
            return;
        myAPI::dropKeptConnections();

        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Posted);
        QVERIFY(!adjust.hasUnfinishedDocument());
        QCOMPARE(headersWithReference(reference), 1);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ''").toInt(), lines.toInt() + 2);
        QCOMPARE(onHand("1"), padThai + 3);
        QCOMPARE(onHand("7"), mango + 1);
    }

    // A move of such a document whose reply was lost cannot be found on the
    // stock card: never sent again, and the user is told which item to check.
    void unnumberedMoveWithItsReplyLostIsLeftToCheck()
    {
        const auto putBack = numbering(QStringLiteral("SIP"), false);
        StockAdjustState adjust;
        adjustmentWithLines(adjust, 0, QStringLiteral("LOST-move"));
        const double padThai = onHand("1");
        QString padThaiName;
        for (const auto &l : adjust.lines())
            if (l.productItem == QLatin1String("1"))
                padThaiName = l.productName;
        QVERIFY(!padThaiName.isEmpty());
        unnumberedBegun(adjust, QStringLiteral("UpdateOnHand"));
        if (QTest::currentTestFailed())
            return;
        myAPI::dropKeptConnections();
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
