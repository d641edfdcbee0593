#pragma once
// Takes one picture with the device's camera: a live view and a shutter
// button. The picture comes back as a JPEG of at most 1024 x 1024 pixels.

#include <QByteArray>
#include <QDialog>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QLabel;

class CameraCaptureDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CameraCaptureDialog(QWidget *parent = nullptr);
    ~CameraCaptureDialog() override;

    // Whether the device has any camera at all.
    static bool hasCamera();
    // Scales a picture to fit 1024 x 1024 and encodes it as a JPEG of quality 85.
    static QByteArray toJpeg(const QImage &image);

    QByteArray capturedJpeg() const { return m_jpeg; }

private:
    QMediaCaptureSession *m_session = nullptr;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
    QLabel *m_status = nullptr;
    QByteArray m_jpeg;
};
