#pragma once
// The media module's interface: short sounds, the live camera and the code
// reader (Qt Multimedia and ZXing), loaded with the first sound or camera
// page. Header only, so the module needs nothing of the app.

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// The live camera picture of a scan page; it reads the codes in view.
class CodeScanner
{
public:
    struct Hooks
    {
        // The texts of the codes read from one picture, in the reader's order.
        std::function<void(const QStringList &)> detected;
        std::function<void()> torchChanged;
        // The running camera reported an error.
        std::function<void()> failed;
    };

    virtual ~CodeScanner() = default;
    // The picture itself; the scanner goes with it.
    virtual QWidget *widget() = 0;
    virtual int cameraCount() const = 0;
    // Whether a camera was started.
    virtual bool hasCamera() const = 0;
    virtual bool torchSupported() const = 0;
    virtual bool torchOn() const = 0;
    virtual void setTorch(bool on) = 0;
    // Moves to the next camera, round the list.
    virtual void nextCamera() = 0;
    // Stops the camera; nothing is read after it.
    virtual void stop() = 0;
};

// The live camera picture of a photo dialog; it takes one picture.
class PhotoCamera
{
public:
    struct Hooks
    {
        std::function<void(const QImage &)> captured;
        std::function<void()> failed;
    };

    virtual ~PhotoCamera() = default;
    // The picture itself; the camera goes with it.
    virtual QWidget *widget() = 0;
    // False while the camera is not ready for a picture.
    virtual bool capture() = 0;
    virtual void stop() = 0;
};

class MediaModule
{
public:
    virtual ~MediaModule() = default;
    // Starts `source` on the one shared effects player, which ends the sound
    // playing. `started` gets true once it plays, false when it cannot (no
    // audio device, unreadable file).
    virtual void playSound(const QUrl &source, std::function<void(bool)> started) = 0;
    virtual int cameraCount() = 0;
    // The rear camera first when there is one; started at once.
    virtual CodeScanner *createScanner(QWidget *parent, CodeScanner::Hooks hooks) = 0;
    // The default camera, started at once.
    virtual PhotoCamera *createPhotoCamera(QWidget *parent, PhotoCamera::Hooks hooks) = 0;
    // Every barcode and QR code in `image`, in the order the reader found them.
    virtual QStringList decode(const QImage &image) = 0;
};

#define BrontelMediaModule_iid "org.brontel.MediaModule/1.0"
Q_DECLARE_INTERFACE(MediaModule, BrontelMediaModule_iid)

namespace media {
// The media module's name for modules::get.
inline const QString moduleName = QStringLiteral("media");
} // namespace media
