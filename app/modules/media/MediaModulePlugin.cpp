// Qt Multimedia and ZXing behind MediaModule, loaded with the first sound,
// scan or photo.
#include "shell/MediaModule.h"

#include <QAudioDevice>
#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QDateTime>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <ZXing/ReadBarcode.h>

namespace {

// Returns the text of each valid code found, or an empty list for a null image. The live scanner
// and decode() share it.
QStringList readCodes(const QImage &source)
{
    if (source.isNull())
        return {};
    // Large camera frames are scaled down: codes stay readable and the
    // picture stays smooth while we decode on the UI thread.
    QImage img = source.width() > 1280 ? source.scaledToWidth(1280, Qt::SmoothTransformation) : source;
    // One byte of brightness per pixel, which is the layout that ImageFormat::Lum below announces.
    img = img.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into img, so img must live until decoding ends. The row length is
    // passed because QImage pads rows to 4 bytes: a width of 1279 takes 1280 bytes.
    const ZXing::ImageView view(img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum,
                                int(img.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList out;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(view, hints))
        if (r.isValid())
            out << QString::fromStdString(r.text());
    return out;
}

// Reports once whether the shared player started the sound, within 3 s.
class StartWatch : public QObject
{
public:
    // The player is the parent, so a watch never outlives it and the raw pointer stays valid.
    StartWatch(QSoundEffect *player, std::function<void(bool)> report)
        : QObject(player), m_player(player), m_report(std::move(report))
    {
        connect(player, &QSoundEffect::playingChanged, this, &StartWatch::check);
        connect(player, &QSoundEffect::statusChanged, this, &StartWatch::check);
        QTimer::singleShot(3000, this, [this] { settle(false); });
        // The sound may already be playing or have failed before the connections were made, and
        // then no further signal would tell.
        check();
    }

private:
    // Any other state, such as still loading, decides nothing and leaves the watch waiting for a
    // signal or the timer.
    void check()
    {
        if (m_player->isPlaying())
            settle(true);
        else if (m_player->status() == QSoundEffect::Error)
            settle(false);
    }
    // The first result wins. The callback is cleared before it runs, so a later signal or the
    // timer finds nothing to report. Deletion is deferred because this can run inside the
    // constructor or one of the player's signals.
    void settle(bool ok)
    {
        if (!m_report)
            return;
        const auto report = std::move(m_report);
        m_report = nullptr;
        deleteLater();
        report(ok);
    }

    QSoundEffect *m_player;
    std::function<void(bool)> m_report;
};

// Frames go from the camera through the capture session to this widget's own sink, which both
// shows them and passes them to onFrame(). Decoded texts leave through the detected hook.
class ModuleScanner : public QVideoWidget, public CodeScanner
{
public:
    ModuleScanner(QWidget *parent, Hooks hooks) : QVideoWidget(parent), m_hooks(std::move(hooks))
    {
        setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        m_session = new QMediaCaptureSession(this);
        m_session->setVideoOutput(this);
        connect(videoSink(), &QVideoSink::videoFrameChanged, this, &ModuleScanner::onFrame);
        // Rear camera first, as a phone scanner would.
        const auto cams = QMediaDevices::videoInputs();
        // Stays 0, the first camera, when none reports that it faces back.
        int start = 0;
        for (int i = 0; i < cams.size(); ++i)
            if (cams[i].position() == QCameraDevice::BackFace) {
                start = i;
                break;
            }
        startCamera(start);
    }
    ~ModuleScanner() override { stop(); }

    QWidget *widget() override { return this; }
    // Counts the devices present now, so it can differ from what hasCamera() says about the one in
    // use.
    int cameraCount() const override { return int(QMediaDevices::videoInputs().size()); }
    bool hasCamera() const override { return m_camera != nullptr; }
    bool torchSupported() const override { return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn); }
    bool torchOn() const override { return m_camera && m_camera->torchMode() == QCamera::TorchOn; }
    void setTorch(bool on) override
    {
        if (m_camera)
            m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }
    // startCamera() wraps the index: with two cameras, going on from 1 gives 2 % 2 = 0. A single
    // camera is simply restarted.
    void nextCamera() override { startCamera(m_index + 1); }
    void stop() override
    {
        // Makes onFrame() drop frames that still arrive after the stop; startCamera() clears it.
        m_stopped = true;
        if (m_camera)
            m_camera->stop();
    }

private:
    // Replaces the current camera. The device list is read afresh each time, and if it is empty,
    // m_camera stays null, which hasCamera() and the torch methods check.
    void startCamera(int index)
    {
        if (m_camera) {
            m_camera->stop();
            // Deferred, because a hook called from this camera's own signal may be what asks for
            // the next one.
            m_camera->deleteLater();
            m_camera = nullptr;
        }
        const auto cams = QMediaDevices::videoInputs();
        if (cams.isEmpty())
            return;
        m_index = index % int(cams.size());
        m_camera = new QCamera(cams[m_index], this);
        connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error e, const QString &) {
            if (e != QCamera::NoError && m_hooks.failed)
                m_hooks.failed();
        });
        connect(m_camera, &QCamera::torchModeChanged, this, [this] {
            if (m_hooks.torchChanged)
                m_hooks.torchChanged();
        });
        m_session->setCamera(m_camera);
        m_stopped = false;
        m_camera->start();
    }

    // Skips frames while stopped, during a decode, or when nobody listens for codes.
    void onFrame(const QVideoFrame &frame)
    {
        if (m_stopped || m_decoding || !frame.isValid() || !m_hooks.detected)
            return;
        // A few reads a second are plenty and keep the picture smooth.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Counted from the start of the last decode: after one at 1000 ms, a frame at 1149 is
        // skipped and one at 1150 is read.
        if (now - m_lastDecode < 150)
            return;
        m_lastDecode = now;
        m_decoding = true;
        const QStringList codes = readCodes(frame.toImage());
        m_decoding = false;
        // There is no check for repeats, so a code that stays in view is reported again with each
        // decode.
        if (!codes.isEmpty())
            m_hooks.detected(codes);
    }

    Hooks m_hooks;
    QMediaCaptureSession *m_session = nullptr;
    QPointer<QCamera> m_camera;
    int m_index = 0;
    bool m_stopped = false;
    bool m_decoding = false;
    qint64 m_lastDecode = 0;
};

// Shows the default camera and takes stills on request. The picture does not come back from
// capture() but later through the captured hook.
class ModulePhotoCamera : public QVideoWidget, public PhotoCamera
{
public:
    ModulePhotoCamera(QWidget *parent, Hooks hooks) : QVideoWidget(parent), m_hooks(std::move(hooks))
    {
        auto *session = new QMediaCaptureSession(this);
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
        m_capture = new QImageCapture(this);
        session->setCamera(m_camera);
        session->setImageCapture(m_capture);
        session->setVideoOutput(this);
        connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &) {
            if (m_hooks.failed)
                m_hooks.failed();
        });
        connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
            if (m_hooks.captured)
                m_hooks.captured(image);
        });
        m_camera->start();
    }
    ~ModulePhotoCamera() override { stop(); }

    QWidget *widget() override { return this; }
    // True means only that a picture was requested; false means the camera was not ready and no
    // hook call will follow from this request.
    bool capture() override
    {
        if (!m_capture->isReadyForCapture())
            return false;
        m_capture->capture();
        return true;
    }
    void stop() override { m_camera->stop(); }

private:
    Hooks m_hooks;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
};

class MediaModulePlugin : public QObject, public MediaModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelMediaModule_iid)
    Q_INTERFACES(MediaModule)
public:
    void playSound(const QUrl &source, std::function<void(bool)> started) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // Without an output device the callback runs at once, before this method returns.
        if (device.isNull()) {
            started(false);
            return;
        }
        // Made on first use and owned by the application object; the QPointer turns null when the
        // player is deleted.
        if (!m_player)
            m_player = new QSoundEffect(QCoreApplication::instance());
        m_player->stop();
        m_player->setAudioDevice(device);
        m_player->setSource(source);
        m_player->play();
        // Created after play(), so its first check looks at the new sound and not the one just
        // stopped. It deletes itself after reporting.
        new StartWatch(m_player, std::move(started));
    }

    int cameraCount() override { return int(QMediaDevices::videoInputs().size()); }

    // The scanner starts its camera in the constructor, so the hooks must be ready to be called
    // from then on.
    CodeScanner *createScanner(QWidget *parent, CodeScanner::Hooks hooks) override
    {
        return new ModuleScanner(parent, std::move(hooks));
    }

    PhotoCamera *createPhotoCamera(QWidget *parent, PhotoCamera::Hooks hooks) override
    {
        return new ModulePhotoCamera(parent, std::move(hooks));
    }

    QStringList decode(const QImage &image) override { return readCodes(image); }

private:
    // One player for every sound: a new sound ends the one playing.
    QPointer<QSoundEffect> m_player;
};

} // namespace

#include "MediaModulePlugin.moc"
