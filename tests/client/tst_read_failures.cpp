// A read that fails is never an empty answer. The read helpers, and every
// client read that returns a list, against a responder answering 200 with
// nothing, 200 with rows, 500, 404, a redirect (302) and a broken body: an
// empty answer is an empty list; each failure is an ApiError that says
// which read failed and how (the status, the redirect, an unreadable body),
// or a checked read without a value whose failure says the same.
#include "CallRunner.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"   // PreferenceSandbox

#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/CallHelpers.h"
#include "client/CartApi.h"
#include "client/CatalogueApi.h"
#include "client/PaymentApi.h"
#include "client/PrinterApi.h"
#include "client/ReportApi.h"
#include "client/SaleLookupApi.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QTest>

#include <functional>
#include <memory>

using brontel::test::LocalResponder;
using brontel::test::PreferenceSandbox;
using brontel::test::Request;

namespace {

// What became of one read.
struct Seen {
    bool failed = false;
    // Stays at -1 for a failure and for a text read, so 0 means that a list was read and was
    // empty.
    int rows = -1;            // the list's size when it was read
    QString value;            // a text read
    // Only a thrown ApiError fills this and the redirected, unreadable and script fields. A
    // checked read leaves them at their defaults, because its result is examined here only for
    // rows or a failure text.
    int status = 0;           // the refusal's status
    bool redirected = false;
    bool unreadable = false;
    QString script;           // the read named by the failure
    QString told;             // the user's text
};

// Flattens the exception into plain values, so a test can examine it after the coroutine has
// ended. The redirect counts as seen when the error names the address it came from.
Seen failure(const myAPI::ApiError &e)
{
    Seen s;
    s.failed = true;
    s.status = e.status;
    s.redirected = !e.redirectedFrom.isEmpty();
    s.unreadable = e.unreadable;
    s.script = e.script;
    s.told = myAPI::readFailureMessage(e);
    return s;
}

// Turns a throwing list read into a Seen. Only ApiError is caught; any other exception leaves the
// coroutine and reaches whoever awaits it, so it is not mistaken for a reported failure.
template <class T>
QCoro::Task<Seen> list(QCoro::Task<QList<T>> task)
{
    try {
        const QList<T> rows = co_await std::move(task);
        Seen s;
        s.rows = int(rows.size());
        co_return s;
    } catch (const myAPI::ApiError &e) {
        co_return failure(e);
    }
}

// There is no try block here on purpose of the contract being tested: a checked read hands its
// failure back in the result. An ApiError thrown by one would pass out of this coroutine instead
// of becoming a Seen.
template <class T>
QCoro::Task<Seen> checked(QCoro::Task<myAPI::ListResult<T>> task)
{
    const myAPI::ListResult<T> rows = co_await std::move(task);
    Seen s;
    if (rows) {
        s.rows = int(rows->size());
    } else {
        // The text is all that is taken over from a checked failure, which is why checkFailure
        // judges such a read by its text alone.
        s.failed = true;
        s.told = rows.failure;
    }
    co_return s;
}

// The counterpart of list() for reads that give a single text. The rows field keeps its -1, and
// the text lands in value.
QCoro::Task<Seen> text(QCoro::Task<QString> task)
{
    try {
        Seen s;
        s.value = co_await std::move(task);
        co_return s;
    } catch (const myAPI::ApiError &e) {
        co_return failure(e);
    }
}

using Read = std::function<QCoro::Task<Seen>()>;

// A remark row as the service lists it.
const QByteArray kRemarkRows = R"([{"RecordID":"1","Description":"no ice"},{"RecordID":"2","Description":"spicy"}])";

// The read helpers, over GetRemarkList.php.
QList<QPair<QString, Read>> helpers()
{
    // The names are more than labels: helpersTellFailedFromEmpty compares them to decide whether a
    // helper gives a list, throws, or returns the raw body. Renaming one changes what is expected
    // of it.
    return {
        {QStringLiteral("readList"),
         [] { return list(myAPI::detail::readList<myAPI::RemarkList>(QStringLiteral("GetRemarkList.php"))); }},
        {QStringLiteral("readListWith"),
         [] {
             return list(myAPI::detail::readListWith<myAPI::RemarkList>(QStringLiteral("GetRemarkList.php"), {},
                                                                          &myAPI::readListOrThrow<myAPI::RemarkList>));
         }},
        {QStringLiteral("readListChecked"),
         [] { return checked(myAPI::readListChecked<myAPI::RemarkList>(QStringLiteral("GetRemarkList.php"), {})); }},
        {QStringLiteral("readKey"),
         [] {
             // The remark rows come as a list and have no DocNo, so this helper has nothing to
             // find even in a good answer to this script. Its success is tested apart, in
             // keyReadTellsFailedFromRead.
             return text(myAPI::detail::readKey(QStringLiteral("GetRemarkList.php"), {}, QStringLiteral("DocNo")));
         }},
        {QStringLiteral("readBody"),
         [] { return text(myAPI::detail::readBody(QStringLiteral("GetRemarkList.php"), {})); }},
    };
}

// Every client read that returns a list, by the script it posts.
QList<QPair<QString, Read>> listReads()
{
    // One argument serves every read that needs an id, since the responder's answer does not
    // depend on the request. The lambdas capture it by value because they are called after this
    // function has returned.
    const QString x = QStringLiteral("X1");
    // Two endings of a label steer everyListReadReportsFailure: "(checked)" means the failure
    // comes as a text only, and "(one object)" means an empty list counts as a failure. Other
    // words in brackets just tell apart reads with the same script. The script name that is
    // checked comes from the request, not from the label.
    return {
        {"GetOwnerInfo", [] { return list(myAPI::getOwnerInfo()); }},
        {"GetSystemInfo (one object)", [] { return list(myAPI::getSystemInfo()); }},
        {"GetReferCode (tax)", [] { return list(myAPI::getTaxList()); }},
        {"GetZoneTableList", [x] { return list(myAPI::getZoneTableList(x)); }},
        {"GetTableView", [] { return list(myAPI::getTableList()); }},
        {"GetPaymentTypeList", [] { return list(myAPI::getPaymentTypeList()); }},
        {"GetPaymentTypeListAll", [] { return list(myAPI::getPaymentTypeListAll()); }},
        {"GetPaymentTypeListAll (checked)", [] { return checked(myAPI::getPaymentTypeListAllChecked()); }},
        {"GetReferCodeSort", [] { return list(myAPI::getReferCodeSort()); }},
        {"GetBillHeader", [x] { return list(myAPI::getBillHeader(x)); }},
        {"GetBillDetail", [x] { return list(myAPI::getBillDetail(x)); }},
        {"GetBillPayment", [x] { return list(myAPI::getBillPayment(QStringLiteral("RECEIPT"), x)); }},
        {"GetPreviewBillHeaderTemp", [x] { return list(myAPI::getBillHeaderCheckList(x)); }},
        {"GetPreviewBillDetailTemp", [x] { return list(myAPI::getBillDetailCheckList(x)); }},
        {"GetPreviewBillPaymentTemp", [x] { return list(myAPI::getBillPaymentCheckList(x)); }},
        {"GetCloseShifts", [] { return list(myAPI::getCloseShifts(QStringLiteral("2031-01-01"), QStringLiteral("2031-01-02"))); }},
        {"GetSalePaymentN2",
         [] { return list(myAPI::getPaymentGroupListN2(QStringLiteral("2031-01-01"), QStringLiteral("2031-01-02"), QString())); }},
        {"GetSaleItemTemp", [x] { return list(myAPI::getSaleItemList(x)); }},
        {"GetTable2BillGroupItem", [x] { return list(myAPI::getOrderGroupItem(x)); }},
        {"GetTable2BillGroupItem (checked)", [x] { return checked(myAPI::getOrderGroupItemChecked(x)); }},
        {"GetTableOrderView", [x] { return list(myAPI::getTableOrder(x, QStringLiteral("Y"))); }},
        {"GetTableOrderView (checked)", [x] { return checked(myAPI::getTableOrderChecked(x, QStringLiteral("Y"))); }},
        {"GetTableViewAll", [] { return list(myAPI::getTableDefaultList()); }},
        {"GetZoneActiveList", [] { return list(myAPI::getSelectZoneList()); }},
        {"GetTableViewMove", [x] { return list(myAPI::getTableMove(x)); }},
        {"GetProductWithRecordID", [x] { return list(myAPI::getProductWithRecordID(x)); }},
        {"GetOptionList", [] { return list(myAPI::getOptionList()); }},
        {"GetOptionAllList", [] { return list(myAPI::getOptionAllList()); }},
        {"GetOptionItem", [x] { return list(myAPI::getOptionItem(x)); }},
        {"GetDepartmentProductTypeList", [x] { return list(myAPI::getDepartmentProductType(x)); }},
        {"GetProductType", [] { return list(myAPI::getProductTypeList()); }},
        {"GetProductType (list view)", [] { return list(myAPI::getProductTypeListView()); }},
        {"GetCouponList", [] { return list(myAPI::getCouponList()); }},
        {"GetCouponList (checked)", [] { return checked(myAPI::getCouponListChecked()); }},
        {"GetMerchantInfo", [x] { return list(myAPI::getMerchantInfo(x)); }},
        {"GetBankList", [] { return list(myAPI::getBankList(QStringLiteral("en"))); }},
        {"GetPaymentProviderList", [] { return list(myAPI::getPaymentProviderList(QStringLiteral("en"))); }},
        {"GetCloudList", [] { return list(myAPI::getCloudList()); }},
        {"GetPrintersList", [x] { return list(myAPI::getPrinterList(x, QStringLiteral("NETWORK"))); }},
        {"GetPrinter", [x] { return list(myAPI::getPrinter(x)); }},
        {"GetPrinterDepartment", [x] { return list(myAPI::getPrinterDepartment(x)); }},
        {"GetPrinterBrand", [] { return list(myAPI::getPrinterBrandList()); }},
        {"GetDepartment", [] { return list(myAPI::getDepartmentList()); }},
        {"GetPrinterType", [] { return list(myAPI::getPrinterType()); }},
        {"GetPrinterTypeNetwork", [] { return list(myAPI::getPrinterTypeNetwork()); }},
        {"GetReceiptPrinterList", [x] { return list(myAPI::getReceiptPrinter(x)); }},
        {"GetBillFormat", [] { return list(myAPI::getBillFormat(QStringLiteral("RECEIPT80"))); }},
        {"GetOrderFormat", [] { return list(myAPI::getOrderFormat(QStringLiteral("ORDER80"))); }},
        {"GetDepartmentPrinter", [x] { return list(myAPI::getDepartmentPrinter(x)); }},
        {"GetOrderHeader", [x] { return list(myAPI::getOrderHeader(x)); }},
        {"GetOrderDetailDepartment", [x] { return list(myAPI::getOrderDetailDepartment(x, QStringLiteral("1"))); }},
        {"GetLedgerTemp", [] { return list(myAPI::getLedgerTempList()); }},
        {"GetReferCode", [] { return list(myAPI::getReferCode()); }},
        {"GetLedgerDetail", [x] { return list(myAPI::getLedgerListDetail(x)); }},
        {"GetMonthlySaleAccu", [] { return list(myAPI::getMonthlySaleAccumulate(QStringLiteral("1"), QStringLiteral("2"))); }},
        {"GetYearlySaleAccu", [] { return list(myAPI::getYearlySaleAccumulate(QStringLiteral("2030"), QStringLiteral("2031"))); }},
        {"GetDailySale", [] { return list(myAPI::getCloudDailySale(QStringLiteral("shop1"), QString(), QString())); }},
        {"GetAllOrderAmount", [] { return list(myAPI::getCloudOrderAmount(QStringLiteral("shop1"))); }},
        {"GetSaleOrderType", [] { return list(myAPI::getOrderTypeGroupList(QStringLiteral("D"), QString(), QString())); }},
        {"GetSalePayment", [] { return list(myAPI::getPaymentGroupList(QStringLiteral("D"), QString(), QString())); }},
        {"GetProductSearch", [] { return list(myAPI::getProductList(QStringLiteral("ALL"), QString())); }},
        {"GetProductSearch (buffet)", [] { return list(myAPI::getBuffetList()); }},
        {"GetProductSearch (buffet) (checked)", [] { return checked(myAPI::getBuffetListChecked()); }},
        {"GetProductWithBarCode", [x] { return list(myAPI::getProductBarCode(x)); }},
        {"GetChoice", [x] { return list(myAPI::fetchGetProductChoices(x)); }},
        {"GetOptions", [x] { return list(myAPI::fetchGetProductChoiceOptions(x)); }},
        {"GetRemarkList", [] { return list(myAPI::getRemarkList()); }},
        {"GetOrderTypeList", [] { return list(myAPI::getOrderTypeList()); }},
        {"GetCustomerActivate", [] { return list(myAPI::getCustomerList()); }},
        {"GetDefaultCustomer", [] { return list(myAPI::getDefaultCustomer()); }},
        {"GetCustomer", [x] { return list(myAPI::getCustomerInfo(x)); }},
        {"GetCustomer (checked)", [x] { return checked(myAPI::getCustomerInfoChecked(x)); }},
        {"GetOrderKDS", [x] { return list(myAPI::getOrderKDS(x)); }},
    };
}

// The answers a read meets.
enum class Answer { Empty, Rows, Status500, Status404, Redirect, Broken };

struct AnswerCase {
    const char *name;
    Answer answer;
    int status;
    QByteArray body;
};

// The table is built on the first call and then shared, so both data functions go through the same
// cases.
const QList<AnswerCase> &answers()
{
    // The 500 and 404 bodies are not JSON either, so the status has to decide how those are told.
    // The broken body comes with status 200 and stops in the middle of a key, so only parsing it
    // can show the failure.
    static const QList<AnswerCase> all{
        {"200 empty", Answer::Empty, 200, "[]"},
        {"200 with rows", Answer::Rows, 200, kRemarkRows},
        {"500", Answer::Status500, 500, "Internal Server Error"},
        {"404", Answer::Status404, 404, "Not Found"},
        {"302", Answer::Redirect, 302, ""},
        {"broken JSON", Answer::Broken, 200, "[{\"RecordID\":\"1\",\"Descr"},
    };
    return all;
}

} // namespace

// Makes Answer usable as a column type in addColumn and QFETCH. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Answer)

class TestReadFailures : public QObject
{
    Q_OBJECT

    std::unique_ptr<PreferenceSandbox> m_prefs;
    // Members are destroyed in reverse order, so the responder goes away before the preferences
    // that hold its address.
    std::unique_ptr<LocalResponder> m_service;

    // Sets the one answer that every request gets until the next call. The lambda keeps its own
    // copies of status and body, so the arguments need not outlive this call.
    void answerWith(int status, const QByteArray &body)
    {
        m_service->handler = [status, body](const Request &) { return qMakePair(status, body); };
    }

    // The failure is told as what it was: the read, and how it failed.
    static QString checkFailure(const Seen &s, Answer answer, const QString &script, bool namesScript)
    {
        // Returns the first fault found, or an empty string when the failure is told properly.
        // Giving back a text instead of using QVERIFY lets the caller gather the faults of many
        // reads in one run.
        if (!s.failed)
            return QStringLiteral("read as a value (%1 rows, \"%2\"), not as a failure").arg(s.rows).arg(s.value);
        if (s.told.isEmpty())
            return QStringLiteral("no text for the user");
        // An error without a script passes here, but the next check still wants the script in the
        // user's text, so the read cannot stay unnamed.
        if (namesScript && !s.script.isEmpty() && s.script != script)
            return QStringLiteral("names %1, not %2").arg(s.script, script);
        if (!script.isEmpty() && !s.told.contains(script))
            return QStringLiteral("the text does not name the read: ") + s.told;
        // The structured fields are filled only when an ApiError was caught. For a checked read
        // they hold defaults, so testing them would report faults that are not there.
        const bool thrown = namesScript;
        switch (answer) {
        case Answer::Status500:
        case Answer::Status404: {
            // One string serves both checks: as a number against the error's status, and as a
            // piece of the text the user sees.
            const QString code = answer == Answer::Status500 ? QStringLiteral("500") : QStringLiteral("404");
            if (thrown && s.status != code.toInt())
                return QStringLiteral("status %1, not %2").arg(s.status).arg(code);
            if (!s.told.contains(code))
                return QStringLiteral("the text does not give the status: ") + s.told;
            break;
        }
        case Answer::Redirect:
            if (thrown && !s.redirected)
                return QStringLiteral("not told as a redirect");
            // A redirect means that something did answer, so the text for a service that was not
            // reached would mislead. The comparison needs a loaded translation: without one qtTrId
            // returns the id itself, which a real message would hardly contain.
            if (s.told.contains(qtTrId("client.ServiceNotReached")))
                return QStringLiteral("a redirect told as not reached: ") + s.told;
            break;
        case Answer::Broken:
            // All three signs are needed: the answer is marked unreadable, the status is 0 because
            // no HTTP status refused the read, and no redirect is noted. A 200 with a cut body
            // must not look like a refusal.
            if (thrown && (!s.unreadable || s.status != 0 || s.redirected))
                return QStringLiteral("not told as an unreadable answer");
            break;
        // Nothing more is asked for these two. They are listed so that the switch names every
        // Answer and a compiler can warn when a new one is added.
        case Answer::Empty:
        case Answer::Rows:
            break;
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        // The order matters: the sandbox stands before the first preference is written, and the
        // responder exists before its address is stored. When a check fails here, Qt Test runs
        // none of the test functions.
        m_prefs = std::make_unique<PreferenceSandbox>();
        QVERIFY(m_prefs->isValid());
        // The language is fixed because checkFailure compares the user's text with a translated
        // message.
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
        m_service = std::make_unique<LocalResponder>();
        // Both server preferences point to the same responder, so a read reaches it whichever of
        // the two it uses.
        prefs::set(prefs::ServerName, m_service->base());
        prefs::set(prefs::MakerServerName, m_service->base());
        prefs::set(prefs::CloudID, QStringLiteral("shop1"));
    }
    // Qt Test calls this after each test function and each data row, so a row does not start on a
    // connection kept from the one before.
    void cleanup() { myAPI::dropKeptConnections(); }

    void helpersTellFailedFromEmpty_data()
    {
        // The column holds an index into helpers() rather than the function itself, which keeps
        // the row data to simple types. Five helpers with six answers each make 30 rows.
        QTest::addColumn<int>("helper");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const auto all = helpers();
        for (int h = 0; h < all.size(); ++h)
            for (const AnswerCase &a : answers())
                QTest::addRow("%s, %s", qPrintable(all.at(h).first), a.name) << h << a.answer << a.status << a.body;
    }

    void helpersTellFailedFromEmpty()
    {
        QFETCH(int, helper);
        QFETCH(Answer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        answerWith(status, body);
        // The pair is copied, because helpers() returns a temporary list that is gone at the end
        // of this statement; a reference to its element would dangle.
        const auto [name, read] = helpers().at(helper);
        const auto out = brontel::test::run(read());
        // This only asks whether the run gave a Seen at all, and has to come before value is
        // dereferenced. A read that failed as expected still passes here, with failed set inside
        // the Seen.
        QVERIFY2(out.ok(), qPrintable(out.why()));
        const Seen s = *out.value;
        // The prefix covers readList, readListWith and readListChecked; the last of them is the
        // one helper that does not throw.
        const bool isList = name.startsWith(QLatin1String("readList"));
        const bool thrown = name != QLatin1String("readListChecked");
        // The body as text: a broken one is still a text the service gave.
        const bool asText = name == QLatin1String("readBody");
        // These are the answers that count as read. The broken body belongs here only for
        // readBody, which does not parse; for the other helpers it goes on to checkFailure.
        if (answer == Answer::Empty || answer == Answer::Rows || (asText && answer == Answer::Broken)) {
            // A key read of a list is unreadable: the key of one object.
            if (name == QLatin1String("readKey")) {
                QVERIFY(s.failed && s.unreadable);
                return;
            }
            QVERIFY2(!s.failed, qPrintable(s.told));
            // The two rows are those of kRemarkRows. The else branch is reached by readBody alone,
            // since readKey has returned above, and it must give back the bytes unchanged.
            if (isList)
                QCOMPARE(s.rows, answer == Answer::Empty ? 0 : 2);
            else
                QCOMPARE(s.value.toUtf8(), body);
            return;
        }
        const QString why = checkFailure(s, answer, QStringLiteral("GetRemarkList.php"), thrown);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // A key read: the key of a 200 object is the value; the rest fail.
    void keyReadTellsFailedFromRead()
    {
        answerWith(200, R"({"DocNo":"R0001"})");
        auto out = brontel::test::run(text(myAPI::getProductRunning()));
        QVERIFY2(out.ok(), qPrintable(out.why()));
        QVERIFY2(!out.value->failed, qPrintable(out.value->told));
        QCOMPARE(out.value->value, QStringLiteral("R0001"));
        // The body is empty this time, so the 500 that checkFailure looks for in the text can come
        // only from the HTTP status.
        answerWith(500, "");
        out = brontel::test::run(text(myAPI::getProductRunning()));
        QVERIFY2(out.ok(), qPrintable(out.why()));
        const QString why = checkFailure(*out.value, Answer::Status500, QStringLiteral("GetProductRunning.php"), true);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void everyListReadReportsFailure_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Leaving out the rows case makes five data rows, and each of them goes through the whole
        // of listReads().
        for (const AnswerCase &a : answers())
            if (a.answer != Answer::Rows)   // rows of every record kind: each call's own tests
                QTest::newRow(a.name) << a.answer << a.status << a.body;
    }

    void everyListReadReportsFailure()
    {
        QFETCH(Answer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        answerWith(status, body);
        // Faults are gathered and shown together at the end, so one run names every read that
        // misbehaves instead of stopping at the first.
        QStringList faults;
        for (const auto &[name, read] : listReads()) {
            // Cleared before each read so that the last request is certain to be its own.
            // Otherwise a read that sent nothing would be judged by the script of the read before
            // it.
            m_service->requests.clear();
            const auto out = brontel::test::run(read());
            if (!out.ok()) {
                faults << name + QStringLiteral(": ") + out.why();
                continue;
            }
            const Seen s = *out.value;
            // Also guards the last() below, which must not be called on an empty list.
            if (m_service->requests.isEmpty()) {
                faults << name + QStringLiteral(": never asked the service");
                continue;
            }
            // When a read sends several requests, the last one is taken as the one that failed.
            const QString path = QString::fromUtf8(m_service->requests.last().path);
            // Keeps what follows the last slash, so a path ending in "/GetBankList.php" gives
            // "GetBankList.php". Without a slash lastIndexOf gives -1 and the whole path is kept.
            const QString script = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            const bool checkedRead = name.endsWith(QLatin1String("(checked)"));
            QString why;
            // An empty answer has two meanings. A read of one object must report it as unreadable,
            // the same as a broken body, so Broken is passed on. Any other read must succeed with
            // 0 rows, or 1 when it puts a blank entry in front; -1 would mean that no list was
            // read.
            if (answer == Answer::Empty && name.endsWith(QLatin1String("(one object)"))) {
                // An object's read: an empty list is no object.
                why = checkFailure(s, Answer::Broken, script, true);
            } else if (answer == Answer::Empty) {
                // A list the service answered empty (a blank entry first for the pickers).
                if (s.failed || s.rows < 0 || s.rows > 1)
                    why = QStringLiteral("200 with nothing not read as an empty list: ") + s.told;
            } else {
                // For a checked read the last argument is false, so only its text is held against
                // the script and the kind of failure.
                why = checkFailure(s, answer, script, !checkedRead);
            }
            if (!why.isEmpty())
                faults << name + QStringLiteral(": ") + why;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestReadFailures)
#include "tst_read_failures.moc"
