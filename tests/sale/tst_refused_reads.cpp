// A paid bill is taken back only when its receipt is known: the cancel looks
// at the receipt's header first. When that read is refused (500, 404) or
// redirected, nothing is cancelled, the step stays to do, the sale stays
// unfinished, and the cashier is told which read failed and why. Once the
// read answers again, the next try takes the bill back.
#include "CounterSaleReceipt.h"
#include "FaultProxy.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "documents/SaveJournal.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using brontel::test::cartRow;
using brontel::test::cashPayment;
using brontel::test::coconutAndMango;
using brontel::test::FaultProxy;
using brontel::test::ScreenTest;

namespace {

const QString kDevice = QStringLiteral("READS1");

} // namespace

class TestRefusedReads : public brontel::test::SaveCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDevice);
        m_proxy = std::make_unique<FaultProxy>(svc());
    }

    void init()
    {
        clearSales();
        PreferenceStore().remove(prefs::SaveJournal, QString());
        m_proxy->disarm();
        direct();
    }

    void cleanup()
    {
        m_proxy->disarm();
        direct();
    }

    void takenBackWhileItsReadIsRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        QTest::newRow("404") << 404;
        QTest::newRow("redirect") << 302;
    }

    void takenBackWhileItsReadIsRefused()
    {
        QFETCH(int, status);
        // A counter sale stopped after its receipt stood: a line refused.
        const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
        auto first = std::make_unique<CounterSaleReceipt>();
        m_proxy->arm(QStringLiteral("AddBillDetail"), 1, FaultProxy::Fault::Refused);
        prefs::set(prefs::ServerName, m_proxy->base());
        AWAIT(firstTry, first->savePOS(in, cashPayment(QStringLiteral("100.0"))));
        QVERIFY(m_proxy->fired());
        QVERIFY(!firstTry);
        const QString receipt = first->receiptNo;
        QVERIFY(!receipt.isEmpty());
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("A"));
        const QStringList left = journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind);
        QCOMPARE(left.size(), 1);

        // The next sale's Pay takes the stopped one back first, while the
        // receipt's header cannot be read.
        m_proxy->answer(QStringLiteral("GetBillHeader"), status);
        const CounterSaleInput other = brontel::test::plainCounterSale(
            {cartRow("9", QStringLiteral("Coconut water"), "1", "60")}, QStringLiteral("60.0"), QStringLiteral("POS"),
            kDevice);
        auto second = std::make_unique<CounterSaleReceipt>();
        QSignalSpy failed(second.get(), &CounterSaleReceipt::failed);
        QSignalSpy handled(second.get(), &CounterSaleReceipt::unfinishedHandled);
        AWAIT(secondTry, second->savePOS(other, cashPayment(QStringLiteral("60.0"))));
        QVERIFY2(!secondTry, "a sale went on over a bill that could not be taken back");
        QCOMPARE(handled.count(), 0);   // never told "undone"
        QCOMPARE(failed.count(), 1);
        const QString told = failed.first().first().toString();
        QVERIFY2(told.contains(QLatin1String("GetBillHeader.php")), qPrintable(told));
        if (status == 302)
            QVERIFY2(told.contains(m_proxy->base()), qPrintable(told));
        else
            QVERIFY2(told.contains(QString::number(status)), qPrintable(told));
        QVERIFY2(!told.contains(qtTrId("client.ServiceNotReached")), qPrintable(told));

        // The receipt stands, nothing of the new sale was written, and the
        // cancel is still to do.
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("A"));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header"), 1);
        QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind), left);
        const journal::SaveJournal kept(CounterSaleReceipt::kJournalKind, left.first());
        QVERIFY(kept.state(QStringLiteral("undo.bill")) != journal::StepState::Done);

        // The read answers again: the next start takes the bill back.
        m_proxy->disarm();
        CounterSaleReceipt start;
        AWAIT(undone, start.undoUnfinished());
        QVERIFY(undone);
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
    }
};

QTEST_MAIN(TestRefusedReads)
#include "tst_refused_reads.moc"
