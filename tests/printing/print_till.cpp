// A till of its own for the printer-link tests: its own process and
// preference folder (so its own knowledge of the printers), printing one
// stored receipt as a sale's first print ("NEW": a cash sale opens the
// drawer), then exiting:
//
//     print_till <service url> <cloud> <preference folder> <receipt> <printer address> [confirm ms]
//
// It prints "NOTICE <text>" for what the job tells while it goes (a busy
// printer), then "RESULT printed <n> unconfirmed <n> sent <n>" and
// "MESSAGE <text>" and "ERROR <text>". `confirm ms` replaces PrinterConnection::confirmTimeoutMs.
#include "PrintJobsImpl.h"
#include "PrinterConnection.h"
#include "StandInPrinter.h"

#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QTextStream>
#include <qcoro/qcorotask.h>

namespace {

void say(const QString &what, const QString &text)
{
    QTextStream(stdout) << what << ' ' << QString(text).replace(u'\n', u' ') << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    const QStringList a = app.arguments();
    if (a.size() < 6)
        return 64;
    PreferenceStore::useIniFormat();
    PreferenceStore::useFolder(a.at(3));
    if (a.size() > 6)
        PrinterConnection::confirmTimeoutMs = a.at(6).toInt();
    {
        PreferenceStore store;
        store.set(prefs::ServerName, a.at(1));
        store.set(prefs::CloudID, a.at(2));
        store.set(prefs::DeviceID, QStringLiteral("PRINTTILL"));
    }
    appSetting.serverName = a.at(1);
    appSetting.cloudID = a.at(2);
    appSetting.deviceID = QStringLiteral("PRINTTILL");
    appSetting.userName = QStringLiteral("cashier");
    appSetting.ownerName = QStringLiteral("Baan Suan Kitchen");
    loadCatalogues(QStringLiteral("th"));   // as tst_printjobs, which compares its texts
    PrinterJobs::install();
    PrintJobs::Prompts prompts;
    prompts.notice = [](const QString &text) { say(QStringLiteral("NOTICE"), text); };
    const PrintJobs::Result r = QCoro::waitFor(PrintJobs::bill(PrintJobs::Bill::Receipt, a.at(4), QStringLiteral("NEW"),
                                                               QStringLiteral("80"), a.at(5), QStringLiteral("Ethernet"),
                                                               prompts, QStringLiteral("Counter")));
    say(QStringLiteral("RESULT"),
        QStringLiteral("printed %1 unconfirmed %2 sent %3").arg(r.printed).arg(r.unconfirmed).arg(r.sent));
    say(QStringLiteral("MESSAGE"), r.message);
    say(QStringLiteral("ERROR"), r.errorMessage);
    PreferenceStore::flushNow();
    return 0;
}
