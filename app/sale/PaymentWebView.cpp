/*
 * Builds a frameless modal dialog with the embedded page on the left and the link panel on the
 * right, or a notice in place of the page when no web module is found. PaymentWebViewState holds
 * the logic: it judges each navigation through a hook, and its statusChanged signal redraws the
 * status label. Its finished signal stores the result map and accepts the dialog. openUrl() wraps
 * all this in a coroutine that collects the map before the dialog deletes itself.
 */
#include "PaymentWebView.h"

#include "PaymentWebViewState.h"
#include "QrPaymentDialog.h"

#include "shell/DialogResult.h"
#include "shell/DialogTitleBar.h"
#include "shell/ScreenFit.h"
#include "shell/Modules.h"
#include "shell/WebModule.h"
#include "shell/WebPages.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <qcorosignal.h>

#include <memory>

namespace {

// The page's bar: the caption, with the close button at the leading edge.
class PaymentPageBar : public DialogTitleBar
{
public:
    PaymentPageBar(const QString &title, Callback onClose, QWidget *parent) : DialogTitleBar(parent)
    {
        setObjectName(QStringLiteral("PaymentPageBar"));
        setCaption(title, ElidedLabel::Overflow::Ellipsis);
        setCaptionIndent(8);
        addLeadingButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), std::move(onClose));
    }
};

} // namespace

PaymentWebView::PaymentWebView(const QString &url, const QString &reference, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_state(new PaymentWebViewState(url, reference, this))
{
    setObjectName(QStringLiteral("PaymentWebView"));
    setAccessibleName(qtTrId("app.Payment"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The callbacks below are held by other objects, so they guard the state with a QPointer
    // instead of relying on it to outlive them.
    QPointer<PaymentWebViewState> state = m_state;
    outer->addWidget(new PaymentPageBar(qtTrId("app.Payment"), [state] {
        if (state)
            state->closePressed();
    }, this));

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The web engine loads with the first page that shows one; without it
    // the link and its QR still show.
    WebModule *web = webpages::usable() ? modules::get<WebModule>(webpages::moduleName) : nullptr;
    // Without the module m_page and m_view stay nullptr, so later code has to test m_page before
    // using it.
    if (web) {
        WebView::Hooks hooks;
        // With the state gone every address is let through; otherwise the state decides, and a
        // false answer keeps the view from following the address.
        hooks.acceptNavigation = [state](const QUrl &target) { return !state || state->acceptNavigation(target); };
        m_page = web->createView(this, std::move(hooks));
        m_view = m_page->widget();
        m_view->setObjectName(QStringLiteral("paymentPage"));
        m_view->setAccessibleName(qtTrId("payment.GatewayPage"));
        body->addWidget(m_view, 1);
    } else {
        auto *missing = new QLabel(qtTrId("payment.PageNotAvailable"), this);
        missing->setObjectName(QStringLiteral("pageNotAvailable"));
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        missing->setMargin(24);
        body->addWidget(missing, 1);
    }

    // The link beside the page: for the customer's phone, or a browser.
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("paymentLink"));
    side->setFixedWidth(260);
    // The white background is tied to the object name set above, so the two must match; child
    // widgets are not painted by that rule.
    side->setStyleSheet(QStringLiteral("QWidget#paymentLink { background: white; } QLabel { color: #263238; }"));
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(16, 16, 16, 16);
    sideLayout->setSpacing(8);
    auto *scan = new QLabel(qtTrId("payment.ScanPaymentLink"), side);
    scan->setWordWrap(true);
    scan->setAlignment(Qt::AlignCenter);
    sideLayout->addWidget(scan);
    m_qr = QrPaymentDialog::drawQr(url);
    auto *qr = new QLabel(side);
    qr->setObjectName(QStringLiteral("linkQr"));
    qr->setAlignment(Qt::AlignCenter);
    qr->setAccessibleName(qtTrId("payment.ScanPaymentLink"));
    // m_qr is kept for qrImage(); a null image leaves the label without a picture while the text
    // link below still works as the other way in.
    if (!m_qr.isNull())
        qr->setPixmap(QPixmap::fromImage(m_qr));
    sideLayout->addWidget(qr);
    // Read-only text that wraps anywhere: the link has no spaces to break at.
    auto *link = new QPlainTextEdit(url, side);
    link->setObjectName(QStringLiteral("linkText"));
    link->setReadOnly(true);
    link->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    link->setFrameShape(QFrame::NoFrame);
    link->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    link->setAccessibleName(qtTrId("payment.PaymentLink"));
    link->setStyleSheet(QStringLiteral("background: #f4f6f8; color: #263238;"));
    QFont small = link->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    link->setFont(small);
    // Room for four lines of the reduced font plus 12 pixels: a line spacing of 14 gives 68. The
    // scroll bar is off, so a longer link is cut from view but stays whole in the text.
    link->setFixedHeight(QFontMetrics(small).lineSpacing() * 4 + 12);
    sideLayout->addWidget(link);
    m_open = new QPushButton(qtTrId("payment.OpenInBrowser"), side);
    m_open->setObjectName(QStringLiteral("openInBrowser"));
    m_open->setAccessibleName(qtTrId("payment.OpenInBrowser"));
    // m_status is created further down; that is fine because the lambda reads the member at click
    // time, not here.
    connect(m_open, &QPushButton::clicked, this, [this, url] {
        if (!QDesktopServices::openUrl(QUrl(url)))
            m_status->setText(qtTrId("error.CouldNotLaunch"));
    });
    sideLayout->addWidget(m_open);
    m_status = new QLabel(side);
    m_status->setObjectName(QStringLiteral("gatewayStatus"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignCenter);
    sideLayout->addWidget(m_status);
    sideLayout->addStretch(1);
    body->addWidget(side);
    outer->addLayout(body, 1);

    connect(m_state, &PaymentWebViewState::statusChanged, this, &PaymentWebView::redrawStatus);
    // The result has to be stored before accept(), because finishing the dialog runs the handler
    // in openUrl() that reads pageResult().
    connect(m_state, &PaymentWebViewState::finished, this, [this](const QVariantMap &result) {
        m_result = result;
        accept();
    });
    redrawStatus();
    // Loading comes last, when the hook, the signals and the status label are all in place for
    // whatever the page reports.
    if (m_page)
        m_page->load(QUrl(url));
}

// Maps the raw report to a sentence; an empty report, as at the start, falls through to the
// waiting text.
void PaymentWebView::redrawStatus()
{
    const QString s = m_state->pageReport;
    m_status->setText(s == QLatin1String("PAID")     ? qtTrId("payment.PageReportsPaid")
                      : s == QLatin1String("FAILED") ? qtTrId("payment.PageReportsFailed")
                                                     : qtTrId("payment.GatewayWaiting"));
}

void PaymentWebView::keyPressEvent(QKeyEvent *e)
{
    // QDialog would reject on Escape and leave m_result empty, so the key takes the same path as
    // the close button.
    if (e->key() == Qt::Key_Escape) {
        m_state->closePressed();
        return;
    }
    QDialog::keyPressEvent(e);
}

QCoro::Task<QVariantMap> PaymentWebView::openUrl(QString url, QString reference, QWidget *parent)
{
    // With no parent nothing is shown and the map is empty, unlike a real close, which carries
    // "closed".
    if (!parent)
        co_return QVariantMap{};
    auto *page = new PaymentWebView(url, reference, parent);
    page->setAttribute(Qt::WA_DeleteOnClose);
    // Over the whole window, like a page of its own.
    QWidget *window = parent->window();
    // If the parent is itself a window, such as a dialog, the page covers the window behind it
    // rather than the dialog's smaller area.
    if (window == parent && parent->parentWidget())
        window = parent->parentWidget()->window();
    page->setGeometry(screenfit::visibleArea(window));
    // Taken as it finishes: the page deletes itself on close.
    auto result = std::make_shared<QVariantMap>();
    // Shared storage lets the handler write the map while the page still exists and the coroutine
    // read it after the page is gone.
    std::function<void(int)> atFinish = [page, result](int) {
        *result = page->pageResult();
        if (result->isEmpty())   // shown, and closed some other way than its button
            *result = page->state()->closedResult();
    };
    co_await dialogs::run(page, std::move(atFinish));
    co_return *result;
}
