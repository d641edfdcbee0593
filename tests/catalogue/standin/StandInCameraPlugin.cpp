// A stand-in for the media module with one camera: its picture is a plain
// 320x240 square of one colour, taken the moment the shutter is pressed.
// Built as "libbrontel_media.so" in a folder of its own, which a test puts
// first on the module search path.
#include "shell/MediaModule.h"

#include <QLabel>

namespace {

class StandInCamera : public QLabel, public PhotoCamera
{
public:
    StandInCamera(QWidget *parent, Hooks hooks) : QLabel(parent), m_hooks(std::move(hooks))
    {
        setObjectName(QStringLiteral("standInCamera"));
        setText(QStringLiteral("camera"));
        setAlignment(Qt::AlignCenter);
    }
    QWidget *widget() override { return this; }
    bool capture() override
    {
        if (m_stopped)
            return false;
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 200));
        if (m_hooks.captured)
            m_hooks.captured(picture);
        return true;
    }
    void stop() override { m_stopped = true; }

private:
    Hooks m_hooks;
    bool m_stopped = false;
};

} // namespace

class StandInCameraPlugin : public QObject, public MediaModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelMediaModule_iid)
    Q_INTERFACES(MediaModule)
public:
    void playSound(const QUrl &, std::function<void(bool)> started) override { started(false); }
    int cameraCount() override { return 1; }
    CodeScanner *createScanner(QWidget *, CodeScanner::Hooks) override { return nullptr; }
    PhotoCamera *createPhotoCamera(QWidget *parent, PhotoCamera::Hooks hooks) override
    {
        return new StandInCamera(parent, std::move(hooks));
    }
    QStringList decode(const QImage &) override { return {}; }
};

#include "StandInCameraPlugin.moc"
