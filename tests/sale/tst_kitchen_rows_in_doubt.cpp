// A counter sale whose kitchen-display row went out and got no answer: the
// row is never posted twice (the service keeps a repeat as a second row and
// has no read of them), and the cashier is told which department's display
// to check when the sale is finished, by the same Pay or at the next start.
// A row that never went out is posted again, without a note.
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
using brontel::test::FaultProxy;
using brontel::test::ScreenTest;

namespace {

const QString kDevice = QStringLiteral("KDSDOUBT1");

enum class Retry { SamePay, NextStart };

} // namespace

Q_DECLARE_METATYPE(FaultProxy::Fault)
Q_DECLARE_METATYPE(Retry)

class TestKitchenRowsInDoubt : public brontel::test::SaveCase
{
    Q_OBJECT

    QStringList notesOf(const QSignalSpy &spy)
    {
        QStringList out;
        for (const QList<QVariant> &signal : spy)
            out << signal.first().toString();
        return out;
    }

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
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        PreferenceStore().remove(prefs::SaveJournal, QString());
        m_proxy->disarm();
        direct();
    }

    void cleanup()
    {
        m_proxy->disarm();
        direct();
    }

    // Pad Thai (department 1) and Thai iced tea (department 3): the first or
    // the second department's post fails once.
    void departmentInDoubtIsNamed_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<Retry>("retry");
        QTest::addColumn<QString>("stored");     // departments with a row on the service
        QTest::addColumn<QString>("inDoubt");    // the department named in the note, "" for none
        QTest::newRow("first lost on its way") << 1 << FaultProxy::Fault::RequestLost << Retry::SamePay << "3" << "1";
        QTest::newRow("second lost on its way") << 2 << FaultProxy::Fault::RequestLost << Retry::SamePay << "1" << "3";
        QTest::newRow("first stored, reply lost") << 1 << FaultProxy::Fault::ReplyLost << Retry::SamePay << "1,3" << "1";
        QTest::newRow("second refused") << 2 << FaultProxy::Fault::Refused << Retry::SamePay << "1,3" << "";
        // Undone at the start: the order is cancelled, and its rows with it.
        QTest::newRow("first lost on its way, next start") << 1 << FaultProxy::Fault::RequestLost << Retry::NextStart
                                                           << "" << "";
    }

    void departmentInDoubtIsNamed()
    {
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(Retry, retry);
        QFETCH(QString, stored);
        QFETCH(QString, inDoubt);
        const CounterSaleInput in = brontel::test::plainCounterSale(
            {cartRow("1", QStringLiteral("Pad Thai"), "1", "120"), cartRow("8", QStringLiteral("Thai iced tea"), "1", "40")},
            QStringLiteral("160.0"), QStringLiteral("POS"), kDevice);
        const PaymentOutcome pay = cashPayment(QStringLiteral("160.0"));

        auto first = std::make_unique<CounterSaleReceipt>();
        QSignalSpy failed(first.get(), &CounterSaleReceipt::failed);
        m_proxy->arm(QStringLiteral("AddOrderKDS"), nth, fault);
        prefs::set(prefs::ServerName, m_proxy->base());
        AWAIT(firstTry, first->savePOS(in, pay));
        direct();
        QVERIFY(m_proxy->fired());
        QVERIFY(!firstTry);
        QCOMPARE(failed.count(), 1);
        // A row sent without an answer is not "nothing lost": it is checked.
        if (fault != FaultProxy::Fault::Refused)
            QVERIFY2(failed.first().last().toString().contains(qtTrId("client.NoAnswerBeingChecked")),
                     qPrintable(failed.first().last().toString()));
        const QString order = first->orderNo;
        const QString firstDepartment = scalar("SELECT Description FROM department WHERE RecordID = 1");
        QVERIFY(!firstDepartment.isEmpty());

        QStringList notes;
        if (retry == Retry::SamePay) {
            QSignalSpy told(first.get(), &CounterSaleReceipt::unfinishedHandled);
            AWAIT(again, first->savePOS(in, pay));
            QVERIFY(again);
            notes = notesOf(told);
        } else {
            first.reset();   // the screen closes; the sale screen's start settles it
            CounterSaleReceipt next;
            QSignalSpy told(&next, &CounterSaleReceipt::unfinishedHandled);
            AWAIT(settled, next.undoUnfinished());
            QVERIFY(settled);
            notes = notesOf(told);
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1 AND OrderStatus = 'A'", {order}), 0);
        }
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        if (retry == Retry::SamePay)
            QCOMPARE(scalar("SELECT group_concat(DepartmentID) FROM (SELECT DepartmentID FROM order_kds "
                            "WHERE OrderID = ?1 ORDER BY DepartmentID)", {order}),
                     stored);
        QStringList kitchen;
        for (const QString &department : {QStringLiteral("1"), QStringLiteral("3")}) {
            const QString note = qtTrId("sale.KitchenDisplayInDoubt")
                                     .arg(order, scalar("SELECT Description FROM department WHERE RecordID = ?1", {department}));
            if (notes.contains(note))
                kitchen << department;
        }
        QCOMPARE(kitchen.join(QLatin1Char(',')), inDoubt);
    }
};

QTEST_MAIN(TestKitchenRowsInDoubt)
#include "tst_kitchen_rows_in_doubt.moc"
