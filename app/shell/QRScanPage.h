#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCamera>
class QLabel;
class QMediaCaptureSession;
class QToolButton;
class QVideoFrame;
class QVideoWidget;

// Full page with the live camera picture that reads the first barcode or QR
// code in view and closes with its text. Pushed with
// Navigator::pushForResult; leaving without a scan gives no value.
class QRScanPage : public QWidget
{
    Q_OBJECT
public:
    explicit QRScanPage(QWidget *parent = nullptr);
    ~QRScanPage() override;

    // One detection event: the raw texts of the codes found, in order.
    // The first non-empty first code closes the page; anything else is ignored.
    void onDetect(const QStringList &codes);

    bool returned() const { return m_returned; }
    bool hasCamera() const { return m_camera != nullptr; }
    QToolButton *torchButton() const { return m_torch; }
    QToolButton *switchButton() const { return m_switch; }

    // Decodes every code in `image`, in the order the reader found them.
    static QStringList decode(const QImage &image);

signals:
    void scanned(const QString &text);

private:
    void startCamera(int index);
    void switchCamera();
    void toggleTorch();
    void updateTorchIcon();
    void onFrame(const QVideoFrame &frame);

    QPointer<QCamera> m_camera;
    QMediaCaptureSession *m_session = nullptr;
    QVideoWidget *m_video = nullptr;
    QLabel *m_message = nullptr;
    QToolButton *m_torch = nullptr;
    QToolButton *m_switch = nullptr;
    int m_cameraIndex = 0;
    bool m_returned = false;
    bool m_decoding = false;
    qint64 m_lastDecode = 0;
};
