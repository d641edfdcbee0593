// The step runner against the real stand-in: what it records survives a
// rebuilt journal, a step recorded done is never sent again (the order
// scripts refuse a repeat, so a repeat would show), a step whose reply never
// came is settled by its read-back or taken as "maybe done".
#include "CallRunner.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"

#include "client/CartApi.h"
#include "documents/DocumentSteps.h"
#include "documents/SaveJournal.h"
#include "documents/SaveSequence.h"
#include "shell/PreferenceStore.h"

#include <QTest>

#include <memory>

using namespace brontel::test;
using journal::ReadBack;
using journal::SaveJournal;
using journal::StepState;

Q_DECLARE_METATYPE(journal::StepState)
Q_DECLARE_METATYPE(stored::Kind)

// What these tests keep in a journal, typed as a document's record is.
struct OrderRecord {
    Q_GADGET
    Q_PROPERTY(QString orderNo MEMBER orderNo)
public:
    QString orderNo;
};

struct NumberRecord {
    Q_GADGET
    Q_PROPERTY(QString no MEMBER no)
public:
    QString no;
};

// A stored key that is no C++ name.
struct SlashRecord {
    Q_GADGET
    Q_CLASSINFO("key:xy", "x/y")
    Q_PROPERTY(int xy MEMBER xy)
public:
    int xy = 0;
};

namespace {

const QString kKind = QStringLiteral("TestOrder");

OrderHeaderModel headerOf(const QString &orderNo)
{
    OrderHeaderModel h;
    h.orderID = orderNo;
    h.orderStatus = QStringLiteral("A");
    h.orderType = QStringLiteral("1");
    h.tableNo = QStringLiteral("T07");
    h.orderAmount = QStringLiteral("100");
    return h;
}

OrderDetailModel lineOf(const QString &orderNo, int itemNo)
{
    OrderDetailModel d;
    d.orderID = orderNo;
    d.itemNo = QString::number(itemNo);
    d.productCode = QStringLiteral("1");
    d.productName = QStringLiteral("Tea");
    d.orderQty = QStringLiteral("1");
    d.orderPrice = QStringLiteral("50");
    return d;
}

// How many times each step's write ran.
struct Calls {
    int header = 0;
    int line = 0;
};

QCoro::Task<ReadBack> headerStored(QString orderNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), QStringLiteral("T07")});
    co_return co_await journal::rowListed(QStringLiteral("GetOrderHeaderTable.php"), f, QStringLiteral("OrderID"),
                                          orderNo, stored::Kind::Text);
}

QCoro::Task<ReadBack> alwaysUnknown()
{
    co_return ReadBack::Unknown;
}

// The two steps of a small order: its header (with a read-back when asked)
// and one line.
QList<journal::Step> orderSteps(const QString &orderNo, const std::shared_ptr<Calls> &calls, bool withReadBack)
{
    journal::Step header;
    header.name = QStringLiteral("header");
    header.write = [orderNo, calls]() {
        ++calls->header;
        return myAPI::addOrderHeader(headerOf(orderNo));
    };
    if (withReadBack)
        header.readBack = [orderNo]() { return headerStored(orderNo); };
    journal::Step line;
    line.name = QStringLiteral("line/1");
    line.write = [orderNo, calls]() {
        ++calls->line;
        return myAPI::addOrderDetail(lineOf(orderNo, 1));
    };
    return {header, line};
}

// A caller that holds the document over its run and, when told, forgets
// it once complete (a finished bill's record goes).
QCoro::Task<journal::RunResult> finishHeld(SaveJournal j, QList<journal::Step> steps, bool forget)
{
    const journal::Hold held = co_await journal::hold(j);
    const journal::RunResult r = co_await journal::run(j, steps);
    if (r.ok && forget)
        j.forget();
    co_return r;
}

} // namespace

class TestSaveJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    int m_next = 0;

    QString newOrderNo() { return QStringLiteral("ODRJ%1").arg(++m_next, 4, 10, QLatin1Char('0')); }

    QString count(const QString &table, const QString &orderNo) const
    {
        return m_service->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderID = ?1").arg(table), {orderNo});
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
    }

    void init()
    {
        m_prefs->pointAt(*m_service);
        prefs::remove(prefs::ServiceTimeoutMs);
    }

    void cleanup()
    {
        m_service->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_line"));
        for (const QString &key : SaveJournal::unfinished(kKind))
            SaveJournal(kKind, key).forget();
    }

    // A refused line stops the run; a journal built anew (a new screen, a
    // new start) finishes it without sending the stored header again.
    void refusedStepFinishedByRebuiltJournal()
    {
        const QString no = newOrderNo();
        auto calls = std::make_shared<Calls>();
        QVERIFY(m_service->exec(QStringLiteral(
            "CREATE TRIGGER refuse_line BEFORE INSERT ON order_detail BEGIN SELECT RAISE(ABORT, 'no'); END")));
        {
            SaveJournal j(kKind, no);
            j.open(journal::Rule::Finish);
            j.put(OrderRecord{no});
            AWAIT(first, journal::run(j, orderSteps(no, calls, false)));
            QVERIFY(!first.ok);
            QCOMPARE(first.step, QStringLiteral("line/1"));
            QVERIFY(first.result.refused());
            QCOMPARE(j.state(QStringLiteral("header")), StepState::Done);
            QCOMPARE(j.state(QStringLiteral("line/1")), StepState::Pending);
        }
        QVERIFY(m_service->exec(QStringLiteral("DROP TRIGGER refuse_line")));
        PreferenceStore::flushNow();

        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{no});
        SaveJournal again(kKind, no);
        QVERIFY(again.exists());
        QCOMPARE(again.rule(), journal::Rule::Finish);
        QCOMPARE(again.record<OrderRecord>().orderNo, no);
        AWAIT(second, journal::run(again, orderSteps(no, calls, false)));
        QVERIFY2(second.ok, qPrintable(second.step));
        QCOMPARE(calls->header, 1);
        QCOMPARE(calls->line, 2);
        QCOMPARE(count(QStringLiteral("order_header"), no), QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("order_detail"), no), QStringLiteral("1"));
        again.forget();
        QVERIFY(!SaveJournal(kKind, no).exists());
        QVERIFY(SaveJournal::unfinished(kKind).isEmpty());
    }

    // A request that never left (connection refused) stored nothing and is
    // sent again; one that got no reply is begun and settled by read-back.
    void notReached_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<StepState>("after");
        QTest::newRow("connection refused") << false << StepState::Pending;
        QTest::newRow("no reply in time") << true << StepState::Begun;
    }

    void notReached()
    {
        QFETCH(bool, silent);
        QFETCH(StepState, after);
        const QString no = newOrderNo();
        auto calls = std::make_shared<Calls>();
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Finish);
        LocalResponder silentService;
        silentService.mode = LocalResponder::Mode::Hold;
        prefs::set(prefs::ServerName, silent ? silentService.base() : QStringLiteral("http://127.0.0.1:1"));
        prefs::set(prefs::ServiceTimeoutMs, 300);
        AWAIT(first, journal::run(j, orderSteps(no, calls, true)));
        QVERIFY(!first.ok);
        QVERIFY(first.result.notReached());
        QCOMPARE(first.result.mayBeStored, silent);
        QCOMPARE(j.state(QStringLiteral("header")), after);

        m_prefs->pointAt(*m_service);
        AWAIT(second, journal::run(j, orderSteps(no, calls, true)));
        QVERIFY2(second.ok, qPrintable(second.userMessage()));
        QCOMPARE(calls->header, 2);
        QCOMPARE(count(QStringLiteral("order_header"), no), QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("order_detail"), no), QStringLiteral("1"));
    }

    // A connection cut after the service got the request: the network layer
    // must not send the write again on its own (only the read-back may
    // decide), and the outcome is unknown.
    void lostReplyIsNotResentByTheNetworkLayer()
    {
        LocalResponder cut;
        cut.dropAnswer = [](const Request &) { return true; };
        prefs::set(prefs::ServerName, cut.base());
        AWAIT(r, myAPI::addOrderHeader(headerOf(newOrderNo())));
        QVERIFY(r.notReached());
        QVERIFY(r.mayBeStored);
        QCOMPARE(cut.requests.size(), 1);
    }

    // A begun step (the reply never came) is settled before it is sent again.
    void begunStepSettled_data()
    {
        QTest::addColumn<bool>("reallyStored");   // did the lost write reach the service
        QTest::addColumn<QString>("readBack");     // "yes", "none", "unknown"
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("headerWrites");
        QTest::addColumn<StepState>("after");
        QTest::addColumn<QString>("headersStored");

        QTest::newRow("stored, read back: not sent again")
            << true << QStringLiteral("yes") << true << 0 << StepState::Done << QStringLiteral("1");
        QTest::newRow("not stored, read back: sent")
            << false << QStringLiteral("yes") << true << 1 << StepState::Done << QStringLiteral("1");
        QTest::newRow("read-back fails: stop, still begun")
            << true << QStringLiteral("unknown") << false << 0 << StepState::Begun << QStringLiteral("1");
        QTest::newRow("no read-back: maybe done, never repeated")
            << true << QStringLiteral("none") << true << 0 << StepState::MaybeDone << QStringLiteral("1");
        // The service stores the lines without their header: the journal
        // still never sends the header again.
        QTest::newRow("no read-back, not stored: safe side keeps it unsent")
            << false << QStringLiteral("none") << true << 0 << StepState::MaybeDone << QStringLiteral("0");
    }

    void begunStepSettled()
    {
        QFETCH(bool, reallyStored);
        QFETCH(QString, readBack);
        QFETCH(bool, ok);
        QFETCH(int, headerWrites);
        QFETCH(StepState, after);
        QFETCH(QString, headersStored);

        const QString no = newOrderNo();
        if (reallyStored)
            AWAIT_DONE(myAPI::addOrderHeader(headerOf(no)));
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Finish);
        j.setState(QStringLiteral("header"), StepState::Begun);

        auto calls = std::make_shared<Calls>();
        QList<journal::Step> steps = orderSteps(no, calls, readBack == QLatin1String("yes"));
        if (readBack == QLatin1String("unknown"))
            steps[0].readBack = []() { return alwaysUnknown(); };
        AWAIT(r, journal::run(SaveJournal(kKind, no), steps));
        QCOMPARE(r.ok, ok);
        QCOMPARE(calls->header, headerWrites);
        QCOMPARE(j.state(QStringLiteral("header")), after);
        QCOMPARE(count(QStringLiteral("order_header"), no), headersStored);
        if (after == StepState::MaybeDone)
            QCOMPARE(j.maybeDone(), QStringList{QStringLiteral("header")});
        if (!ok)
            QVERIFY(!r.step.isEmpty());
    }

    // A begun step whose repeat is harmless (drawing a number) is sent again.
    void begunRepeatableStepSentAgain()
    {
        const QString no = newOrderNo();
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Undo);
        j.setState(QStringLiteral("number"), StepState::Begun);
        auto drawn = std::make_shared<int>(0);
        journal::Step number;
        number.name = QStringLiteral("number");
        number.repeatable = true;
        number.write = [drawn, j]() {
            ++*drawn;
            SaveJournal(j).put(NumberRecord{QStringLiteral("N%1").arg(*drawn)});
            return myAPI::addOrderHeader(headerOf(j.key()));
        };
        AWAIT(r, journal::run(j, QList<journal::Step>{number}));
        QVERIFY(r.ok);
        QCOMPARE(*drawn, 1);
        QCOMPARE(j.record<NumberRecord>().no, QStringLiteral("N1"));
        QCOMPARE(j.rule(), journal::Rule::Undo);
        // Done now: a third run sends nothing.
        AWAIT(again, journal::run(j, QList<journal::Step>{number}));
        QVERIFY(again.ok);
        QCOMPARE(*drawn, 1);
    }

    // Two runs of one document started together (two screens finishing
    // what a third left) send each step once: the second waits for the
    // first, then finds the steps done, or the record forgotten and sends
    // nothing.
    void twoRunsOfOneDocumentSendEachStepOnce_data()
    {
        QTest::addColumn<bool>("firstForgets");
        QTest::newRow("the first keeps the record") << false;
        QTest::newRow("the first forgets it when complete") << true;
    }

    void twoRunsOfOneDocumentSendEachStepOnce()
    {
        QFETCH(bool, firstForgets);
        for (int round = 0; round < 3; ++round) {
            const QString no = newOrderNo();
            auto calls = std::make_shared<Calls>();
            SaveJournal(kKind, no).open(journal::Rule::Finish);
            const QList<journal::Step> steps = orderSteps(no, calls, true);
            auto first = start(finishHeld(SaveJournal(kKind, no), steps, firstForgets));
            auto second = start(journal::run(SaveJournal(kKind, no), steps));
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            QVERIFY(first->ok() && first->value->ok);
            QVERIFY(second->ok());
            QCOMPARE(second->value->ok, !firstForgets);
            QCOMPARE(second->value->settledElsewhere, firstForgets);
            QCOMPARE(calls->header, 1);
            QCOMPARE(calls->line, 1);
            QCOMPARE(count(QStringLiteral("order_header"), no), QStringLiteral("1"));
            QCOMPARE(count(QStringLiteral("order_detail"), no), QStringLiteral("1"));
            QCOMPARE(SaveJournal(kKind, no).exists(), !firstForgets);
        }
    }

    // Two saves of one clear-and-adds sequence started together (two loads
    // of the daily report) go one after the other: each is stored whole,
    // the later last, and no record is left.
    void twoSequencesOfOneDocumentOneAfterTheOther()
    {
        const QString kind = QStringLiteral("TestSequence");
        const QString range = QStringLiteral("2014-03-10 - 2014-03-11");
        const auto clear = journal::Post{QStringLiteral("DeleteDailySaleAccumulate.php"),
                                         {{QStringLiteral("sDateFrom"), QStringLiteral("2014-03-10")},
                                          {QStringLiteral("sDateTo"), QStringLiteral("2014-03-11")}}};
        const auto day = [](const QString &date, const QString &sale) {
            return journal::Post{QStringLiteral("GenDailySaleAccumulate.php"),
                                 {{QStringLiteral("sDate"), date},
                                  {QStringLiteral("sSale"), sale},
                                  {QStringLiteral("sCost"), QStringLiteral("1")}}};
        };
        const QList<journal::Post> earlier{clear, day(QStringLiteral("2014-03-10"), QStringLiteral("10")),
                                           day(QStringLiteral("2014-03-11"), QStringLiteral("11"))};
        const QList<journal::Post> later{clear, day(QStringLiteral("2014-03-10"), QStringLiteral("20"))};
        auto first = start(journal::runSequence(kind, range, range, earlier));
        auto second = start(journal::runSequence(kind, range, range, later));
        QVERIFY(spinUntil([&] { return first->done && second->done; }));
        QVERIFY(first->ok() && first->value->ok);
        QVERIFY(second->ok());
        QVERIFY2(second->value->ok, qPrintable(second->value->step));
        QVERIFY(!second->value->settledElsewhere);
        const QString sql = QStringLiteral("SELECT group_concat(SaleDate || '=' || SaleCents, ' ') FROM (SELECT * "
                                           "FROM daily_sale_accu WHERE SaleDate LIKE '2014-03-1_' ORDER BY SaleDate)");
        QCOMPARE(m_service->scalar(sql), QStringLiteral("2014-03-10=2000"));
        QVERIFY(!SaveJournal(kind, range).exists());
    }

    // A read-back finds a write as the service keeps it: text trimmed,
    // numbers and amounts by value, a JSON number as the number it is.
    // Anything else is not the write, and the journal may send it again.
    void readBackComparesAsStored_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<stored::Kind>("kind");
        QTest::addColumn<bool>("stored");
        const auto number = stored::Kind::Number;
        const auto text = stored::Kind::Text;
        QTest::newRow("a number for a text") << QByteArray(R"([{"Item":2},{"Item":1}])") << "1" << number << true;
        QTest::newRow("an amount with decimals") << QByteArray(R"([{"Item":"1200.00"}])") << "1200" << number << true;
        QTest::newRow("a number with decimals") << QByteArray(R"([{"Item":90.5}])") << "90.50" << number << true;
        QTest::newRow("a text trimmed") << QByteArray(R"([{"Item":"Voucher"}])") << "Voucher " << text << true;
        QTest::newRow("another number") << QByteArray(R"([{"Item":2},{"Item":"12"}])") << "1" << number << false;
        QTest::newRow("a code is no number") << QByteArray(R"([{"Item":"1e3"}])") << "1000" << number << false;
        QTest::newRow("case is kept") << QByteArray(R"([{"Item":"voucher"}])") << "Voucher" << text << false;
        QTest::newRow("no such key") << QByteArray(R"([{"ItemNo":"1"}])") << "1" << number << false;
    }
    void readBackComparesAsStored()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, sent);
        QFETCH(stored::Kind, kind);
        QFETCH(bool, stored);
        LocalResponder service;
        service.body = reply;
        prefs::set(prefs::ServerName, service.base());
        const myAPI::Fields f{{QStringLiteral("sDocNo"), QStringLiteral("SDP2606150001")}};
        AWAIT(journalSaw, journal::rowListed(QStringLiteral("GetStockTransDetail.php"), f, QStringLiteral("Item"), sent, kind));
        AWAIT(documentSaw, docsteps::listHas(QStringLiteral("GetStockTransDetail.php"), f, QStringLiteral("Item"), sent, kind));
        const ReadBack want = stored ? ReadBack::Stored : ReadBack::NotStored;
        QCOMPARE(journalSaw, want);
        QCOMPARE(documentSaw, want);
    }

    // Kinds and keys with separators stay apart; forget removes one only.
    void keysKeptApart()
    {
        SaveJournal a(kKind, QStringLiteral("T/01"));
        SaveJournal b(kKind, QStringLiteral("T%2F01"));
        SaveJournal c(QStringLiteral("Other"), QStringLiteral("T/01"));
        a.open(journal::Rule::Finish);
        b.open(journal::Rule::Undo);
        c.open(journal::Rule::Finish);
        a.put(SlashRecord{1});
        QVERIFY(a.recorded<SlashRecord>());
        QCOMPARE(a.record<SlashRecord>().xy, 1);
        QVERIFY(!b.recorded<SlashRecord>());
        QStringList keys = SaveJournal::unfinished(kKind);
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("T%2F01"), QStringLiteral("T/01")}));
        a.forget();
        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{QStringLiteral("T%2F01")});
        QVERIFY(c.exists());
        c.forget();
    }
};

QTEST_GUILESS_MAIN(TestSaveJournal)
#include "tst_savejournal.moc"
