// A second till for the tests of several tills: its own process, so its own
// preference store, journal and document holds. It opens one table's bill
// preview as the cashier would and does one thing, then exits:
//
//     till_peer <preference folder> lines <table>    the orders the preview offers
//     till_peer <preference folder> open <table>     the same, and what the preview says
//                                                    of the bill as it stands ("STANDING ...")
//     till_peer <preference folder> pay <table>      opens it, and on a line "pay" on its
//                                                    input pays what it offers in cash
//     till_peer <preference folder> paysplit <table> the same, in two cash parts (60.00
//                                                    first, then the rest)
//     till_peer <preference folder> finishstopped <table>  opens it; a paid receipt of a
//                                                    stopped till offered ("OFFERED <receipt>")
//                                                    is finished on a line "go" ("DONE")
//     till_peer <preference folder> finish           settles what it left unfinished
//     till_peer <preference folder> charge <table> <yes|no>
//                                                    presses Pay as the cashier would: a
//                                                    question before charging again is
//                                                    printed ("ASKED ...") and answered;
//                                                    then what it offers is paid in cash
//     till_peer <preference folder> counter <table>  pays a coconut water and a mango at
//                                                    the counter (the same sale each time:
//                                                    a sale kept from an earlier try is
//                                                    finished, as Pay again does)
//     till_peer <preference folder> counterwait <table>  the same, once a line "pay" comes
//                                                    on its input ("READY" before)
//     till_peer <preference folder> start [en]       the sale screen's start: the counter
//                                                    sales it left are settled
//
// It prints one line per outcome: "ORDERS ...", "SAVED <receipt>",
// "FAILED <message>", "NOTE <message>", "NOTHING", "UNLOADED", "ASKED <question>",
// "DECLINED", "START <outcome> <message>", "OFFERED <receipt>", "DONE <finished>",
// "READY", "SETTLED <all>", "STANDING <note>".
// The folder's preferences point it at the service (or a proxy in front).
#include "CallRunner.h"
#include "SaleRows.h"

#include "sale/CounterSaleReceipt.h"
#include "sale/PreviewReceiptDialogState.h"
#include "shell/Money.h"
#include "tills/PaidOrders.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <cstdio>

namespace {

void say(const QString &what, const QString &text = {})
{
    const QByteArray line = (text.isEmpty() ? what : what + QLatin1Char(' ') + text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    PreferenceStore::useFolder(args.at(1));
    appSetting.loadSystemConfig();
    const QString action = args.at(2);
    // What the cashier is asked, in words (the other actions print ids).
    if (action == QLatin1String("charge") || action == QLatin1String("open")
        || (action == QLatin1String("start") && args.value(3) == QLatin1String("en")))
        Translation::instance().switchLanguage(QStringLiteral("en"));

    if (action == QLatin1String("start")) {
        CounterSaleReceipt *sale = CounterSaleReceipt::appWide();
        QObject::connect(sale, &CounterSaleReceipt::unfinishedHandled, sale,
                         [](const QString &m) { say(QStringLiteral("NOTE"), m); });
        QObject::connect(sale, &CounterSaleReceipt::failed, sale,
                         [](const QString &m) { say(QStringLiteral("FAILED"), m); });
        const auto settled = brontel::test::run(CounterSaleReceipt::settleLeft());
        say(QStringLiteral("SETTLED"), settled.ok() && *settled.value ? QStringLiteral("yes") : QStringLiteral("no"));
        return 0;
    }
    if (action == QLatin1String("finish")) {
        const auto notes = brontel::test::run(PreviewReceiptDialogState::finishAllUnfinished());
        if (!notes.ok())
            return 1;
        for (const NoticeText &n : *notes.value)
            say(QStringLiteral("NOTE"), n.text());
        return 0;
    }
    if (args.size() < 4)
        return 2;
    if (action == QLatin1String("counter") || action == QLatin1String("counterwait")) {
        CounterSaleReceipt sale;
        QObject::connect(&sale, &CounterSaleReceipt::unfinishedHandled, &sale,
                         [](const QString &m) { say(QStringLiteral("NOTE"), m); });
        QObject::connect(&sale, &CounterSaleReceipt::failed, &sale,
                         [](const QString &m) { say(QStringLiteral("FAILED"), m); });
        const CounterSaleInput in = brontel::test::coconutAndMango(args.at(3), appSetting.deviceID);
        if (action == QLatin1String("counterwait")) {
            say(QStringLiteral("READY"));
            char go[16] = {};
            if (!std::fgets(go, sizeof go, stdin) || QByteArray(go).trimmed() != "pay")
                return 0;
        }
        const auto saved = brontel::test::run(sale.savePOS(in, brontel::test::cashPayment(QStringLiteral("100.0"))));
        if (saved.ok() && *saved.value)
            say(QStringLiteral("SAVED"), sale.receiptNo);
        return 0;
    }
    // Offered at once what a till stopped left (its age is the tests' to skip).
    if (action == QLatin1String("finishstopped")) {
        paidorders::takeOverAfterSecs = 0;
        appSetting.cancelReceipt = QStringLiteral("Y");   // a cashier with the right
    }
    PreviewReceiptDialogState bill(args.at(3), args.at(3), QStringLiteral("C0000"));
    QObject::connect(&bill, &PreviewReceiptDialogState::unfinishedHandled, &bill,
                     [](const QString &m) { say(QStringLiteral("NOTE"), m); });
    QString offered;
    QObject::connect(&bill, &PreviewReceiptDialogState::takeOverOffered, &bill,
                     [&offered](const QString &receipt) { offered = receipt; });
    QObject::connect(&bill, &PreviewReceiptDialogState::saveFailed, &bill,
                     [](const QString &m) { say(QStringLiteral("FAILED"), m); });
    if (!brontel::test::run(bill.doInitial()).done)
        return 1;
    if (!bill.loaded()) {
        say(QStringLiteral("UNLOADED"));
        return 0;
    }
    char line[64] = {};
    if (action == QLatin1String("finishstopped")) {
        say(QStringLiteral("OFFERED"), offered);
        if (offered.isEmpty() || !std::fgets(line, sizeof line, stdin) || QByteArray(line).trimmed() != "go")
            return 0;
        const auto finished = brontel::test::run(bill.takeOver(offered));
        say(QStringLiteral("DONE"), finished.ok() && *finished.value ? QStringLiteral("yes") : QStringLiteral("no"));
        return 0;
    }
    QStringList orders;
    for (const OrderGroupItemModel &l : bill.OrderGroupItem)
        if (!orders.contains(l.orderID))
            orders << l.orderID;
    say(QStringLiteral("ORDERS"), orders.join(QLatin1Char(' ')));
    if (action == QLatin1String("lines"))
        return 0;
    if (action == QLatin1String("open")) {
        for (const QString &n : bill.standingNotes())
            say(QStringLiteral("STANDING"), n);
        return 0;
    }
    if (orders.isEmpty()) {
        say(QStringLiteral("NOTHING"));
        return 0;
    }
    if (action == QLatin1String("charge")) {
        using Start = PreviewReceiptDialogState::PayStart;
        const bool yes = args.value(4) == QLatin1String("yes");
        auto start = brontel::test::run(bill.beginPay());
        if (start.ok() && *start.value == Start::ConfirmPayAgain) {
            say(QStringLiteral("ASKED"), bill.payMessage);
            if (!yes) {
                say(QStringLiteral("DECLINED"));
                return 0;
            }
            bill.confirmPayAgain();
            start = brontel::test::run(bill.beginPay());
        }
        if (start.ok() && *start.value == Start::AskPosID)
            start.value = brontel::test::run(bill.createPosID()).value.value_or(false) ? Start::Open : Start::Failed;
        if (!start.ok() || *start.value != Start::Open) {
            say(QStringLiteral("START"), QString::number(start.ok() ? int(*start.value) : -1) + QLatin1Char(' ')
                                             + bill.payMessage);
            return 0;
        }
        const auto saved = brontel::test::run(bill.saveReceipt(brontel::test::cashPayment(bill.grandTotal)));
        if (saved.ok() && *saved.value)
            say(QStringLiteral("SAVED"), bill.receiptNo());
        return 0;
    }
    // The preview stands open until the cashier presses Pay: a line "pay".
    if (!std::fgets(line, sizeof line, stdin) || QByteArray(line).trimmed() != "pay")
        return 0;
    PaymentOutcome pay = brontel::test::cashPayment(bill.grandTotal);
    if (action == QLatin1String("paysplit")) {
        const Money first = Money::fromBaht(60);
        const Money rest = Money::parseOrZero(bill.grandTotal) - first;
        pay.coPayments = {{"1", "Cash", first, "CS", ""}, {"1", "Cash", rest, "CS", ""}};
    }
    const auto saved = brontel::test::run(bill.saveReceipt(pay));
    if (saved.ok() && *saved.value)
        say(QStringLiteral("SAVED"), bill.receiptNo());
    return 0;
}
