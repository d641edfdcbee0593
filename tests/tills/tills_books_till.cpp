// A second till for the cross-till tests: its own process, preference
// folder, journal and document holds. It loads one screen's state, says
// "loaded", runs it on "go", stops at each named meeting point (saying
// "at <point>") until "on", and ends with "result <n>". What the screen
// tells its user comes as "said <text>", a question as "asked <text>".
//
//   tills_books_till <preference folder> shift|ledger|cancel [receipt] [point,point...]
//
// TILL_CLOCK_AHEAD_S puts its wall clock ahead (its claims' stamps);
// TILL_TAKE_OVER_AFTER_MS sets the take-over age (its renewals follow it);
// TILL_TAKES_OVER=1 makes its cashier say yes when asked to take over;
// TILL_TAKES_OVER=2 has it close again while told the books are held, until
// asked, and say yes;
// TILL_FROM_DAYS_AGO starts its shift's range that many days back.
#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QCoreApplication>
#include <QDate>
#include <QSocketNotifier>
#include <QStringList>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Lines from the test on standard input.
class Commands : public QObject
{
    Q_OBJECT
public:
    Commands() : m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                m_notifier.setEnabled(false);
                QCoreApplication::exit(3);  // the test went away
                return;
            }
            m_buffer.append(buf, n);
            qsizetype at;
            while ((at = m_buffer.indexOf('\n')) >= 0) {
                m_lines.append(QString::fromUtf8(m_buffer.left(at)).trimmed());
                m_buffer.remove(0, at + 1);
            }
            // From the event loop, once every line is in: two points held at
            // once each take theirs, none resumed inside this read.
            QMetaObject::invokeMethod(this, &Commands::arrived, Qt::QueuedConnection);
        });
    }
    QCoro::Task<> expect(QString line)
    {
        while (!m_lines.contains(line))
            co_await qCoro(this, &Commands::arrived);
        m_lines.removeOne(line);
    }
signals:
    void arrived();

private:
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
    QStringList m_lines;
};

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// What the screen tells its user, from now on.
template <class State>
void hear(State &state)
{
    const auto said = [](const QString &text) { say(QStringLiteral("said ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))); };
    QObject::connect(&state, &State::message, &state, said);
    QObject::connect(&state, &State::told, &state, said);
    QObject::connect(&state, &State::takeOverOffered, &state,
                     [](const QString &text) { say(QStringLiteral("asked ") + text); });
}

QCoro::Task<int> play(Commands &commands, QString op, QString receipt)
{
    if (op == u"shift") {
        CloseShiftState state;
        // A shift that began TILL_FROM_DAYS_AGO days ago (past midnight).
        state.dateFrom = QDate::currentDate().addDays(-qEnvironmentVariableIntValue("TILL_FROM_DAYS_AGO"));
        hear(state);
        co_await state.doInitial();
        say(QStringLiteral("loaded %1").arg(state.activeReceipts()));
        co_await commands.expect(QStringLiteral("go"));
        bool asked = false;
        QObject::connect(&state, &CloseShiftState::takeOverOffered, &state, [&asked] { asked = true; });
        CloseShiftState::CloseResult r = co_await state.doCloseShiftProcess();
        if (qEnvironmentVariableIntValue("TILL_TAKES_OVER") == 2) {
            // Each close reads the claims over the link: bounded by tries, not time.
            for (int tries = 0; !asked && r == CloseShiftState::CloseResult::Held && tries < 2000; ++tries)
                r = co_await state.doCloseShiftProcess();
            if (!asked)
                co_return int(r);
            co_return int(co_await state.doCloseShiftProcess(state.heldBooks().recordId));
        }
        if (!asked || qEnvironmentVariableIntValue("TILL_TAKES_OVER") != 1)
            co_return int(r);
        co_return int(co_await state.doCloseShiftProcess(state.heldBooks().recordId));
    }
    if (op == u"ledger") {
        LedgerState state;
        hear(state);
        co_await state.doInitial();
        say(QStringLiteral("loaded %1").arg(state.ledgerTempList.size()));
        co_await commands.expect(QStringLiteral("go"));
        co_return int(co_await state.doSaveLedger());
    }
    const ViewReceiptDialogState::OnCancel direct = [](QString docNo) { return myAPI::cancelReceipt(docNo); };
    ViewReceiptDialogState state(direct, ViewReceiptDialogState::Header{QStringLiteral("A"), receipt});
    co_await state.doInitial();
    say(QStringLiteral("loaded %1").arg(state.canCancel() ? 1 : 0));
    co_await commands.expect(QStringLiteral("go"));
    co_return int(co_await state.doCancel());
}

QCoro::Task<> runTill(Commands &commands, QString op, QString receipt, QString point)
{
    docsteps::setPause([&commands, point](QString at) -> QCoro::Task<> {
        if (!point.split(QLatin1Char(',')).contains(at))
            co_return;
        say(QStringLiteral("at ") + at);
        co_await commands.expect(QStringLiteral("on"));
    });
    const int result = co_await play(commands, op, receipt);
    say(QStringLiteral("result %1").arg(result));
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    // Named as the app is, so that the folder holds its preference file.
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useFolder(args.at(1));
    appSetting.loadSystemConfig();
    appSetting.loadSaleConfig();
    // What it tells its user is compared as the user reads it.
    Translation::instance().switchLanguage(QStringLiteral("en"));
    booksclaim::wallClockAheadSecs = qEnvironmentVariableIntValue("TILL_CLOCK_AHEAD_S");
    if (qEnvironmentVariableIsSet("TILL_TAKE_OVER_AFTER_MS"))
        booksclaim::takeOverAfterMs = qEnvironmentVariableIntValue("TILL_TAKE_OVER_AFTER_MS");
    Commands commands;
    const QString receipt = args.value(3);
    const QString point = args.value(4);
    auto task = runTill(commands, args.at(2), receipt, point);
    return app.exec();
}

#include "tills_books_till.moc"
