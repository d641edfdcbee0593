// Closing the books against the stand-in service on loopback: how long a
// cash-book close, a shift close and a receipt cancel take, and how long
// each holds its claim on the books (from the claim stored to the close's
// end): the time in which another till's close of the same books is
// refused and another till's edit of a line being closed is lost.
#include "CallRunner.h"
#include "ScreenTest.h"
#include "ShiftRows.h"
#include "StockReceipt.h"

#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/BillApi.h"
#include "documents/DocumentSteps.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

using brontel::test::run;

namespace {

constexpr int kRounds = 40;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double maximum(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.cbegin(), v.cend());
}

} // namespace

class BenchBooksClose : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    QElapsedTimer m_clock;
    qint64 m_claimedAt = -1;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    void report(const char *what, const QList<double> &whole, const QList<double> &held)
    {
        // Not through the test log: the client's debug lines would crowd it out.
        std::printf("%s: close %.1f ms median (%.1f max), claim held %.1f ms median (%.1f max), %d rounds\n", what,
                    median(whole), maximum(whole), median(held), maximum(held), int(whole.size()));
        std::fflush(stdout);
    }

    // Times `close`, and from the claim stored to its end.
    template <class F>
    void time(F close, QList<double> &whole, QList<double> &held)
    {
        m_claimedAt = -1;
        m_clock.start();
        close();
        const double end = m_clock.nsecsElapsed() / 1e6;
        whole << end;
        if (m_claimedAt >= 0)
            held << end - m_claimedAt / 1e6;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        docsteps::setPause([this](QString at) -> QCoro::Task<> {
            if (at == u"claimed")
                m_claimedAt = m_clock.nsecsElapsed();
            co_return;
        });
    }

    void cashBook()
    {
        QVERIFY(m_env->signInAs("cashier"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            svc().exec("DELETE FROM ledger_temp");
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                       " ('cashier', '2', 'QR', 'Sale QR', '250')");
            LedgerState s;
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::Closed); }, whole, held);
        }
        report("cash book, 3 lines", whole, held);
    }

    void shift()
    {
        QVERIFY(m_env->signInAs("cashier"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            QVERIFY(brontel::test::seedShiftReceipts(svc()));
            CloseShiftState s;
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed); }, whole,
                 held);
        }
        report("shift, 2 receipts", whole, held);
    }

    void receiptCancel()
    {
        QVERIFY(m_env->signInAs("owner"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            const QString receipt = QStringLiteral("RB%1").arg(i, 4, 10, QLatin1Char('0'));
            brontel::test::seedStockReceipt(svc(), receipt, {{"1", "7", "2"}});
            const ViewReceiptDialogState::OnCancel direct = [](QString no) { return myAPI::cancelReceipt(no); };
            ViewReceiptDialogState s(direct, ViewReceiptDialogState::Header{QStringLiteral("A"), receipt});
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doCancel()).value, ViewReceiptDialogState::CancelResult::Cancelled); }, whole,
                 held);
        }
        report("receipt cancel, 1 stock line", whole, held);
    }
};

QTEST_MAIN(BenchBooksClose)
#include "bench_books_close.moc"
