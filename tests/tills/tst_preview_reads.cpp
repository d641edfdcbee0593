// What a bill's opening reads of the receipts stored since its table's
// order, on a till that is a process of its own (till_peer on its own
// preference folder, so its own store of what it kept across starts),
// counted on the posts its gate passed on: the day listed once, what a
// receipt covers read once per till (never again after a restart), the
// reads that remain a few at a time, and a read that fails is the bill not
// read, never "nothing paid there".
#include "FaultProxy.h"
#include "GateProxy.h"
#include "PeerTill.h"
#include "ReceiptsSince.h"
#include "SaveCase.h"

#include "CallRunner.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using brontel::test::FaultProxy;
using brontel::test::GateProxy;
using brontel::test::kPaidOnCancelled;
using brontel::test::PeerTill;
using brontel::test::spinUntil;

namespace {

const QString kTable = QStringLiteral("S11");
const QString kOrder = QStringLiteral("ODR-PR-1");
constexpr int kCancelled = 30;
constexpr int kPaidElsewhere = 20;

} // namespace

class TestPreviewReads : public brontel::test::SaveCase
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tillDir;

    // A till of its own on a fresh folder, pointed at `server`.
    void newTill(const QString &server)
    {
        m_tillDir = std::make_unique<QTemporaryDir>();
        preparePeerFolder(m_tillDir->path(), server, QStringLiteral("TILLP"), QStringLiteral("02"));
        PreferenceStore::useFolder(m_tillDir->path());
        prefs::set(prefs::AccessReceipt, QStringLiteral("Y"));
        PreferenceStore::flushNow();
        PreferenceStore::useFolder(m_env->preferenceFolder());
    }

    // The table's order, then kCancelled cancelled receipts (one holding a
    // payment for it) and kPaidElsewhere paid ones of other tables.
    void seedDay()
    {
        clearSales();
        seedTable(kTable, kOrder);
        QVERIFY(brontel::test::storeReceiptsSince(svc(), kTable, kOrder, kCancelled, kPaidElsewhere));
    }

    // The till's cashier was told of the payment on the cancelled receipt.
    static bool namesThePayment(const QStringList &texts)
    {
        for (const QString &t : texts)
            if (t.contains(kPaidOnCancelled) && t.contains(QStringLiteral("100.00")))
                return true;
        return false;
    }

    // How many headers of each receipt reached the service, from the form
    // bodies of its GetBillHeader posts.
    static QMap<QString, int> headersRead(const QList<QByteArray> &bodies)
    {
        QMap<QString, int> n;
        for (const QByteArray &b : bodies)
            ++n[QUrlQuery(QString::fromUtf8(b)).queryItemValue(QStringLiteral("sBillNo"))];
        return n;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(QStringLiteral("TILLA"));
    }

    // A till's first opening of the bill lists the day's receipts once and
    // reads what each covers; started again, it reads no header (a cancel
    // and what a receipt covers never change) and still asks on Pay about
    // the payment on the cancelled receipt. At a shop link's pace.
    void openingListsOnceAndKeepsWhatReceiptsCover()
    {
        seedDay();
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        newTill(gate.base());
        {
            PeerTill till(m_tillDir->path(), {QStringLiteral("open"), kTable});
            QVERIFY(till.waitDone());
            QVERIFY2(namesThePayment(till.values(QStringLiteral("STANDING"))), qPrintable(till.lines().join(QLatin1Char('|'))));
            QCOMPARE(gate.passed(QStringLiteral("GetBillHeaderTrans")), 1);
            QCOMPARE(gate.passed(QStringLiteral("GetBillHeader")), kCancelled + kPaidElsewhere);
        }
        gate.clear();
        PeerTill again(m_tillDir->path(), {QStringLiteral("charge"), kTable, QStringLiteral("no")});
        QVERIFY(again.waitDone());
        QVERIFY2(namesThePayment({again.value(QStringLiteral("ASKED"))}) && again.has(QStringLiteral("DECLINED")),
                 qPrintable(again.lines().join(QLatin1Char('|'))));
        QCOMPARE(gate.passed(QStringLiteral("GetBillHeader")), 0);
        // The opening's list and Pay's, which reads the cancelled receipts afresh.
        QCOMPARE(gate.passed(QStringLiteral("GetBillHeaderTrans")), 2);
        QCOMPARE(gate.passed(QStringLiteral("GetBillPayment")), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE DeviceID = 'TILLP'"), 0);
    }

    // Receipts this till never saw are read a few at a time: while the
    // first header read is held on the wire, the others go on.
    void unseenReceiptsAreReadSideBySide()
    {
        seedDay();
        GateProxy gate(svc());
        newTill(gate.base());
        gate.holdAt(QStringLiteral("GetBillHeader"), 1);
        PeerTill till(m_tillDir->path(), {QStringLiteral("open"), kTable});
        QVERIFY(spinUntil([&] { return gate.holding(); }));
        QVERIFY2(spinUntil([&] { return gate.passed(QStringLiteral("GetBillHeader")) >= 3; }, 20000),
                 "the other headers waited for the held one");
        gate.release();
        QVERIFY(till.waitDone());
        QVERIFY2(namesThePayment(till.values(QStringLiteral("STANDING"))), qPrintable(till.lines().join(QLatin1Char('|'))));
    }

    // One header read refused among them: the bill is not read (nothing
    // shown as payable, never "nothing paid there"); the next start reads
    // only what it did not read before, and finds the payment.
    void aRefusedReadIsTheBillNotRead()
    {
        seedDay();
        FaultProxy proxy(svc());
        newTill(proxy.base());
        proxy.arm(QStringLiteral("GetBillHeader"), 5, FaultProxy::Fault::Refused);
        {
            PeerTill till(m_tillDir->path(), {QStringLiteral("open"), kTable});
            QVERIFY(till.waitDone());
            QVERIFY2(till.has(QStringLiteral("UNLOADED")) && !till.has(QStringLiteral("ORDERS")),
                     qPrintable(till.lines().join(QLatin1Char('|'))));
        }
        QVERIFY(proxy.fired());
        proxy.disarm();
        PeerTill again(m_tillDir->path(), {QStringLiteral("open"), kTable});
        QVERIFY(again.waitDone());
        QVERIFY2(namesThePayment(again.values(QStringLiteral("STANDING"))), qPrintable(again.lines().join(QLatin1Char('|'))));
        // Each header reached the service once; the refused one was asked twice.
        const QMap<QString, int> read = headersRead(proxy.bodiesOf(QStringLiteral("GetBillHeader")));
        QCOMPARE(read.size(), kCancelled + kPaidElsewhere);
        int twice = 0;
        for (int n : read)
            twice += n == 2 ? 1 : 0;
        QCOMPARE(twice, 1);
        QCOMPARE(proxy.bodiesOf(QStringLiteral("GetBillHeader")).size(), kCancelled + kPaidElsewhere + 1);
    }
};

QTEST_MAIN(TestPreviewReads)
#include "tst_preview_reads.moc"
