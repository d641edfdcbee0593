// A till in its own process, ended as the app is (SIGTERM through the
// app's quit path, or killed), to see what its print queue and its saves
// in flight become. Its own preference store (journal, device).
//
// till_at_quit <service url> <cloud> <preference folder> order <order no> <department id>=<name>...
//   records and prints the order's tickets through the queue; runs until
//   ended ("recorded" once they are on disk, "told <text>" for what the
//   sale screen would show, "printed <n>" once all ended).
// till_at_quit <service url> <cloud> <preference folder> resume
//   the next start: prints what the last run left, says each notice
//   ("notice <text>" with print again, "note <text>" without), "resumed",
//   and quits.
// till_at_quit <service url> <cloud> <preference folder> sale <device> <pos no> [print|killed]
//   a counter sale paid in cash; "saving" when it starts, "stored" once it
//   is stored; with "print", then its receipt as the Pay prints it
//   ("receipt <printed> <text>"); runs until ended. With "killed" it kills
//   itself once stored, before the Pay's print starts.
// till_at_quit <service url> <cloud> <preference folder> bill <device> <pos no> <table> <order no> [killed]
//   an order on the table, then its bill paid in cash and its receipt
//   printed as the preview does: "saving", "stored <receipt>",
//   "receipt <printed> <text>"; runs until ended (with "killed", killed
//   by itself between "stored" and the print).
// till_at_quit <service url> <cloud> <preference folder> start <device> <pos no>
//   the app's start after such a till: what was left settled, finished and
//   printed as brontel_start does, then each notice and note (as resume),
//   "started", and quits.
// till_at_quit <service url> <cloud> <preference folder> settle <device> <pos no>
//   the next start after a sale: settles what was left as the app's start
//   does, says each notice, "settled", and quits.
// At the quit: "waiting <what>" for each change of what it waits for,
// "left <n>" (0: nothing left in flight), then the journal closes as the
// app's does.

#include "SaleRows.h"

#include "client/CartApi.h"
#include "documents/JournalQuit.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintQueue.h"
#include "printing/TillQuit.h"
#include "documents/SaveJournal.h"
#include "sale/CounterSaleReceipt.h"
#include "sale/PreviewReceiptDialogState.h"
#include "shell/AppSetting.h"
#include "sale/SaleScreens.h"
#include "tills/TableBillSave.h"
#include "shell/PreferenceStore.h"
#include "shell/QuitOnSignal.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <tuple>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// The order as the sale screen stores it: Pad Thai (hot kitchen), Som Tam
// (cold kitchen), Thai iced tea (bar).
QCoro::Task<bool> storeOrder(QString orderNo, QString table)
{
    myAPI::WriteResult stored = co_await myAPI::addOrderHeader(brontel::test::orderHeader(orderNo, table, "235.0"));
    int item = 0;
    for (const auto &[code, name, price] : {std::tuple{"1", "Pad Thai", "120"}, std::tuple{"6", "Som Tam", "60"},
                                            std::tuple{"8", "Thai iced tea", "55"}}) {
        const OrderDetailModel line = brontel::test::orderLine(orderNo, ++item, QString::fromLatin1(code),
                                                               QString::fromLatin1(name), "1", QString::fromLatin1(price));
        stored = stored.andThen(co_await myAPI::addOrderDetail(line));
    }
    if (!stored) {
        say(QStringLiteral("order not stored ") + stored.userMessage());
        QCoreApplication::exit(3);
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> order(QString orderNo, QStringList departments)
{
    const bool stored = co_await storeOrder(orderNo, QStringLiteral("T05"));
    if (!stored)
        co_return;
    QList<PrintQueue::Department> kitchen;
    for (const QString &d : departments)
        kitchen.append({d.section(QLatin1Char('='), 0, 0), d.section(QLatin1Char('='), 1)});
    PrintJobs::Prompts prompts;
    prompts.notice = [](const QString &text) { say(QStringLiteral("told ") + text); };
    auto printing = PrintQueue::instance()->order(orderNo, kitchen, prompts);
    // Recorded before the call returned its first time.
    say(QStringLiteral("recorded"));
    const PrintJobs::Result r = co_await printing;
    say(QStringLiteral("printed %1").arg(r.printed));
}

QCoro::Task<void> resume()
{
    co_await PrintQueue::instance()->resume();
    for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
        say((n.printAgain ? QStringLiteral("notice ") : QStringLiteral("note ")) + n.text());
    say(QStringLiteral("resumed"));
    QCoreApplication::exit(0);
}

void sayReceipt(const ReceiptPrintResult &r)
{
    say(QStringLiteral("receipt %1 ").arg(r.printed ? 1 : 0) + r.message);
}

// Killed where it stands: nothing after this line runs, as in a power cut
// between the sale's end and its print.
void killedHere()
{
    say(QStringLiteral("killed"));
    ::raise(SIGKILL);
}

QCoro::Task<void> counterSale(QString device, bool print, bool killed)
{
    CounterSaleInput in = brontel::test::plainCounterSale(
        {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
         brontel::test::cartRow("7", QStringLiteral("Mango"), "1", "40")},
        QStringLiteral("100.0"), QStringLiteral("POS"), device);
    CounterSaleReceipt s;
    say(QStringLiteral("saving"));
    const bool ok = co_await s.savePOS(in, brontel::test::cashPayment(QStringLiteral("100.0")));
    say(ok ? QStringLiteral("stored ") + s.receiptNo : QStringLiteral("not stored"));
    if (ok && killed)
        killedHere();
    if (ok && print)
        sayReceipt(co_await s.doPrintReceipt(s.receiptNo, PrintJobs::Prompts{}));
}

// A table's bill, paid in cash and printed as the preview's Pay does.
QCoro::Task<void> tableBill(QString table, QString orderNo, bool killed)
{
    const bool stored = co_await storeOrder(orderNo, table);
    if (!stored)
        co_return;
    PreviewReceiptDialogState bill(table, table, QStringLiteral("C0000"));
    co_await bill.doInitial();
    say(QStringLiteral("saving"));
    const bool ok = co_await bill.saveReceipt(brontel::test::cashPayment(bill.grandTotal));
    say(ok ? QStringLiteral("stored ") + bill.receiptNo() : QStringLiteral("not stored"));
    if (ok && killed)
        killedHere();
    if (ok)
        sayReceipt(co_await bill.doPrintReceipt(bill.receiptNo(), PrintJobs::Prompts{}, false));
}

// Nothing of the sale left and nothing in flight, seen twice in a row (a
// receipt due prints from the turn after its sale's end).
QCoro::Task<void> settledAndPrinted()
{
    int quiet = 0;
    for (int i = 0; i < 600 && quiet < 2; ++i) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        const bool left = !journal::SaveJournal::unfinished(QStringLiteral("CounterSale")).isEmpty()
                          || !journal::SaveJournal::unfinished(TableBillSave::kBillKind).isEmpty();
        quiet = left || !tillquit::waitingFor().isEmpty() ? 0 : quiet + 1;
    }
}

// The app's start (brontel_start): what was left settled, then the queue.
QCoro::Task<void> start()
{
    sale::registerScreens();
    sale::settleAtStart();
    co_await PrintQueue::instance()->resume();
    co_await settledAndPrinted();
    for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
        say((n.printAgain ? QStringLiteral("notice ") : QStringLiteral("note ")) + n.text());
    say(QStringLiteral("started"));
    QCoreApplication::exit(0);
}

// The next start after a sale left unfinished: settled as the app's start
// does (sale::settleAtStart), the notices said.
QCoro::Task<void> settle()
{
    sale::registerScreens();
    co_await CounterSaleReceipt::settleLeft();
    for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
        say(QStringLiteral("notice ") + n.text());
    say(QStringLiteral("settled"));
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList v = app.arguments();
    if (v.size() < 5)
        return 64;
    // The app's own names: on the app's home folder it is that app's till
    // (its preferences and journal).
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    PreferenceStore::useFolder(v[3]);
    const QString mode = v[4];
    {
        PreferenceStore s;
        s.set(prefs::ServerName, v[1]);
        s.set(prefs::CloudID, v[2]);
        if (v.size() >= 7 && mode != QLatin1String("order")) {
            s.set(prefs::DeviceID, v[5]);
            s.set(prefs::PosID, v[6]);
            s.set(prefs::UserName, QStringLiteral("cashier"));   // signed in
        }
        PreferenceStore::flushNow();
    }
    appSetting.loadSystemConfig();
    Translation::instance().init({QStringLiteral("printing"), QStringLiteral("payment"), QStringLiteral("client"),
                                  QStringLiteral("bill"), QStringLiteral("common"), QStringLiteral("sale")});
    quitonsignal::install();
    PrinterJobs::install();
    QTimer::singleShot(0, &app, [&v, mode] {
        if (mode == QLatin1String("order"))
            order(v.value(5), v.mid(6));
        else if (mode == QLatin1String("resume"))
            resume();
        else if (mode == QLatin1String("sale"))
            counterSale(v.value(5), v.value(7) == QLatin1String("print"), v.value(7) == QLatin1String("killed"));
        else if (mode == QLatin1String("bill"))
            tableBill(v.value(7), v.value(8), v.value(9) == QLatin1String("killed"));
        else if (mode == QLatin1String("start"))
            start();
        else if (mode == QLatin1String("settle"))
            settle();
    });
    const int code = app.exec();
    // The app's quit path (main, brontel_finish, brontel_stop).
    tillquit::finishInFlight(tillquit::kBoundMs, [](const QStringList &what) {
        say(QStringLiteral("waiting ") + what.join(QStringLiteral("; ")));
    });
    say(QStringLiteral("left %1").arg(tillquit::waitingFor().size()));
    journal::store::closeAll();
    PreferenceStore::flushNow();
    return code;
}
