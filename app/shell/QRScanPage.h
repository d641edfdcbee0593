#pragma once
#include <QStringList>
#include <QWidget>

class CodeScanner;
class QLabel;
class QToolButton;

// Full page with the live camera picture that reads the first barcode or QR
// code in view and closes with its text. Pushed with
// Navigator::pushForResult; leaving without a scan gives no value. The
// camera and the reader are the media module's; without it the page says
// the camera cannot be used.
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
    bool hasCamera() const;
    QToolButton *torchButton() const { return m_torch; }
    QToolButton *switchButton() const { return m_switch; }

    // Decodes every code in `image`, in the order the reader found them;
    // nothing without the media module.
    static QStringList decode(const QImage &image);

signals:
    void scanned(const QString &text);

private:
    void showMessage(const QString &text);
    void switchCamera();
    void toggleTorch();
    void updateButtons();

    CodeScanner *m_scanner = nullptr;
    QLabel *m_message = nullptr;
    QToolButton *m_torch = nullptr;
    QToolButton *m_switch = nullptr;
    bool m_returned = false;
};
