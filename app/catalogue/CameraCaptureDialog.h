#pragma once
// Takes one picture with the device's camera: a live view and a shutter
// button. The picture comes back as a JPEG of at most 1024 x 1024 pixels.
// The camera is the media module's; without it the dialog says the camera
// cannot be used and can only be cancelled.

#include <QByteArray>
#include <QDialog>

class PhotoCamera;
class QLabel;
class QPushButton;

class CameraCaptureDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CameraCaptureDialog(QWidget *parent = nullptr);
    ~CameraCaptureDialog() override;

    // Why the camera cannot be used, translated; empty when it can.
    static QString unavailableReason();
    // Scales a picture to fit 1024 x 1024 and encodes it as a JPEG of quality 85.
    static QByteArray toJpeg(const QImage &image);

    QByteArray capturedJpeg() const { return m_jpeg; }
    QPushButton *shutterButton() const { return m_shutter; }

private:
    void showStatus(const QString &text);

    PhotoCamera *m_camera = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_shutter = nullptr;
    QByteArray m_jpeg;
};
