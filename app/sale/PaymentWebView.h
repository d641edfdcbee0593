#pragma once
// The gateway's payment page over the whole window: the page in an embedded
// web view, and beside it the link as text, its QR code for the customer's
// phone and a button that opens it in the browser. It closes with a map:
// {"closed": true} from its close button, with "status" ("PAID"/"FAILED")
// when the page reported one on its way back to the shop.

#include <QDialog>
#include <QImage>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

class PaymentWebViewState;
class QLabel;
class QPushButton;
class WebView;

class PaymentWebView : public QDialog
{
    Q_OBJECT
public:
    PaymentWebView(const QString &url, const QString &reference, QWidget *parent = nullptr);

    PaymentWebViewState *state() const { return m_state; }
    QVariantMap pageResult() const { return m_result; }
    // The embedded page; nullptr when the web engine is not available here.
    QWidget *view() const { return m_view; }
    WebView *webPage() const { return m_page; }
    QPushButton *openInBrowserButton() const { return m_open; }
    QImage qrImage() const { return m_qr; }

    // Shows the page over `parent`'s window, modal, and completes with its result.
    static QCoro::Task<QVariantMap> openUrl(QString url, QString reference, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void redrawStatus();

    PaymentWebViewState *m_state = nullptr;
    WebView *m_page = nullptr;
    QWidget *m_view = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_open = nullptr;
    QImage m_qr;
    QVariantMap m_result;
};
