/*
 * Turns an asset path into a sound played by the media module and reports whether it started. The
 * named sounds all go through play(), which checks the asset, fetches the module, hands it a
 * callback and then waits for a StartReport to be settled, five seconds at most. A missing asset
 * or module ends it with false before anything is played.
 */
#include "AudioPlay.h"

#include "MediaModule.h"
#include "Modules.h"

#include <QFile>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <optional>
#include <qcorosignal.h>

namespace {

// The module's answer, which may come before anyone waits for it.
class StartReport : public QObject
{
    Q_OBJECT
public:
    // Empty until the module answers, so play() can tell "no answer yet" from a refusal.
    std::optional<bool> started;
    void settle(bool ok)
    {
        // Stored before the signal, so whoever the signal wakes already finds the answer.
        started = ok;
        emit settled();
    }
signals:
    void settled();
};

} // namespace

QCoro::Task<bool> AudioPlay::play(QString asset)
{
    const QString path = QStringLiteral(":/assets/") + asset;
    if (!QFile::exists(path))
        co_return false;
    MediaModule *sounds = modules::get<MediaModule>(media::moduleName);
    if (!sounds)
        co_return false;
    // The callback can outlive the report: after a timeout the report is deleted, the QPointer
    // turns null and a late answer is dropped.
    QPointer<StartReport> report = new StartReport;
    std::function<void(bool)> started = [report](bool ok) {
        if (report)
            report->settle(ok);
    };
    // QFile takes the ":/" form, QUrl needs the scheme: "sounds/barcode.wav" becomes
    // "qrc:/assets/sounds/barcode.wav".
    sounds->playSound(QUrl(QStringLiteral("qrc") + path), std::move(started));
    // The module answers within 3 s; a caller waiting for the sign-in sound
    // must not hang on one that never does.
    if (report && !report->started)
        co_await qCoro(report.data(), &StartReport::settled, std::chrono::seconds(5));
    const bool ok = report && report->started.value_or(false);
    delete report.data();
    co_return ok;
}

QCoro::Task<bool> AudioPlay::playAlarm() { return play(QStringLiteral("sounds/beep_alarm.wav")); }
QCoro::Task<bool> AudioPlay::playBarCode() { return play(QStringLiteral("sounds/barcode.wav")); }
QCoro::Task<bool> AudioPlay::playCashDrawer() { return play(QStringLiteral("sounds/cash_drawer.wav")); }
QCoro::Task<bool> AudioPlay::playChime() { return play(QStringLiteral("sounds/marimba-bubble.wav")); }
QCoro::Task<bool> AudioPlay::playLogin() { return play(QStringLiteral("sounds/Intro.wav")); }

#include "AudioPlay.moc"
