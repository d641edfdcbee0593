#include "AudioPlay.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <chrono>
#include <qcorosignal.h>

using namespace std::chrono_literals;

namespace {

// Fires `settled` once the shared player has started or failed.
class StartWatch : public QObject
{
    Q_OBJECT
public:
    explicit StartWatch(QSoundEffect *p) : QObject(p), m_player(p)
    {
        connect(p, &QSoundEffect::playingChanged, this, &StartWatch::check);
        connect(p, &QSoundEffect::statusChanged, this, &StartWatch::check);
    }
    bool started() const { return m_player && m_player->isPlaying(); }
    bool failed() const { return !m_player || m_player->status() == QSoundEffect::Error; }
    void check()
    {
        if (started() || failed())
            emit settled();
    }
signals:
    void settled();

private:
    QPointer<QSoundEffect> m_player;
};

} // namespace

QSoundEffect *AudioPlay::effectsPlayer()
{
    static QPointer<QSoundEffect> player;
    if (!player)
        player = new QSoundEffect(QCoreApplication::instance());
    return player;
}

QCoro::Task<bool> AudioPlay::play(QString asset)
{
    const QString path = QStringLiteral(":/assets/") + asset;
    if (!QFile::exists(path))
        co_return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        co_return false;
    QPointer<QSoundEffect> player = effectsPlayer();
    player->stop();
    player->setAudioDevice(device);
    player->setSource(QUrl(QStringLiteral("qrc") + path));
    player->play();
    QPointer<StartWatch> watch = new StartWatch(player);
    if (!watch->started() && !watch->failed())
        co_await qCoro(watch.data(), &StartWatch::settled, 3s);
    const bool ok = watch && watch->started();
    delete watch.data();
    co_return ok;
}

QCoro::Task<bool> AudioPlay::playAlarm() { return play(QStringLiteral("sounds/beep_alarm.wav")); }
QCoro::Task<bool> AudioPlay::playBarCode() { return play(QStringLiteral("sounds/barcode.wav")); }
QCoro::Task<bool> AudioPlay::playCashDrawer() { return play(QStringLiteral("sounds/cash_drawer.wav")); }
QCoro::Task<bool> AudioPlay::playChime() { return play(QStringLiteral("sounds/marimba-bubble.wav")); }
QCoro::Task<bool> AudioPlay::playLogin() { return play(QStringLiteral("sounds/Intro.wav")); }

#include "AudioPlay.moc"
