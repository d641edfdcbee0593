// Two bill previews of one table save its check list at the same moment:
// one stores it, the other finds it settled meanwhile and says so with the
// one message for that, never that it was not saved.
#include "PreviewReceiptDialogState.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "documents/SaveJournal.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using brontel::test::cashPayment;
using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::spinUntil;
using brontel::test::start;

// Each round seeds table T07, loads two dialog states on it, then runs both saves together. The
// outcome is checked from three sides: what each call returned, which signals the second state
// sent, and what the service tables and the save journal hold.
class TestCheckListElsewhere : public brontel::test::SaveCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(QStringLiteral("CHECKLIST1"));
    }

    void twoPreviewsStoreOneCheckList()
    {
        for (int round = 0; round < 3; ++round) {
            // Emptied each round because the header count below has no DocNo filter: a row left
            // from round 0 would make round 1 count 2.
            for (const char *table : {"order_header", "order_detail", "preview_bill_header", "preview_bill_detail",
                                      "preview_bill_payment"})
                QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
            const QString table = QStringLiteral("T07");
            seedTable(table, QStringLiteral("ODR-T07-%1").arg(round));
            PreviewReceiptDialogState a(table, QStringLiteral("Table 7"), QStringLiteral("C0000"));
            PreviewReceiptDialogState b(table, QStringLiteral("Table 7"), QStringLiteral("C0000"));
            // Both previews load before either saves, so the second one starts its save from a
            // view taken before the first one's was stored.
            run(a.doInitial());
            run(b.doInitial());
            QVERIFY(a.loaded() && b.loaded());
            // The spies must be in place before the saves start, or an early signal would go
            // uncounted.
            QSignalSpy failed(&b, &PreviewReceiptDialogState::checkListFailed);
            QSignalSpy told(&b, &PreviewReceiptDialogState::unfinishedHandled);
            auto first = start(a.saveCheckList(cashPayment(QStringLiteral("100.0"))));
            auto second = start(b.saveCheckList(cashPayment(QStringLiteral("100.0"))));
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            const QString no = first->value.value_or(QString());
            QVERIFY(!no.isEmpty());
            // The second save must end with an empty number. The "?" stands in for a call that
            // gave no value, so that case fails here instead of passing as empty.
            QCOMPARE(second->value.value_or(QStringLiteral("?")), QString());
            QCOMPARE(failed.count(), 0);
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.first().first().toString(), journal::toldSettledElsewhere());
            QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_header"), 1);
            QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_detail WHERE DocNo = ?1", {no}), 2);
            QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_payment WHERE DocNo = ?1", {no}), 1);
            // Looked up by kind, not by number, so an entry left by either preview fails the
            // round.
            QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("CheckList")).isEmpty());
        }
    }
};

QTEST_MAIN(TestCheckListElsewhere)
#include "tst_check_list_elsewhere.moc"
