/*
 * Shows the media module's camera picture, hands back the first code read and closes. The
 * constructor builds the bar and the message label first and the scanner last, because the
 * scanner's hooks call into both. After that the hooks drive the page: a detection ends it, a
 * torch change refreshes the buttons and a failure puts a message in place of the picture. The
 * scanner pointer stays null without the module, so the methods that use it test it first.
 */
#include "QRScanPage.h"

#include "AppSafeArea.h"
#include "Icons.h"
#include "MediaModule.h"
#include "Modules.h"
#include "Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kFrameColour = QColor::fromRgba(0xFF6D3E47);

QToolButton *barButton(const QString &icon, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon, Qt::white, 26));
    b->setIconSize(QSize(26, 26));
    b->setToolTip(tip);
    b->setAccessibleName(b->toolTip());
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 8px; border-radius: 20px; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"));
    return b;
}
} // namespace

QRScanPage::QRScanPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRScanPage"));
    // Without this a child widget wouldn't paint the window colour set in the palette below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFrameColour);
    setPalette(pal);

    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget(content);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setProperty("role", QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 8, 4);
    auto *back = barButton(QStringLiteral("arrow_back"), qtTrId("shell.Back"), bar);
    back->setObjectName(QStringLiteral("back"));
    auto *title = new QLabel(QStringLiteral("Scan QR"), bar);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white;"));
    m_torch = barButton(QStringLiteral("flash_off"), qtTrId("shell.Torch"), bar);
    m_torch->setObjectName(QStringLiteral("torch"));
    m_switch = barButton(QStringLiteral("switch_camera"), qtTrId("shell.SwitchCamera"), bar);
    m_switch->setObjectName(QStringLiteral("switchCamera"));
    row->addWidget(back);
    row->addWidget(title, 1);
    row->addWidget(m_torch);
    row->addWidget(m_switch);
    col->addWidget(bar);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("background: #212121; color: white; padding: 24px;"));
    m_message->hide();
    col->addWidget(m_message, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppSafeArea(content, this));

    connect(back, &QToolButton::clicked, this, [this] { closeRoute(this); });
    connect(m_torch, &QToolButton::clicked, this, &QRScanPage::toggleTorch);
    connect(m_switch, &QToolButton::clicked, this, &QRScanPage::switchCamera);

    CodeScanner::Hooks hooks;
    hooks.detected = [this](const QStringList &codes) { onDetect(codes); };
    hooks.torchChanged = [this] { updateButtons(); };
    hooks.failed = [this] { showMessage(qtTrId("shell.CameraError")); };
    MediaModule *camera = modules::get<MediaModule>(media::moduleName);
    // The failed hook can run inside createScanner, while m_scanner is still null. showMessage can
    // then only show the text; the picture is hidden further down.
    m_scanner = camera ? camera->createScanner(content, std::move(hooks)) : nullptr;
    if (!m_scanner) {
        showMessage(qtTrId("shell.CameraError"));
    } else {
        // Goes between the bar and the message with the same stretch. One of the two is hidden, so
        // the other fills the page.
        col->insertWidget(1, m_scanner->widget(), 1);
        // isHidden is asked below, not isVisible: the page isn't on screen yet, so isVisible would
        // be false even for a message already put up.
        if (!m_scanner->hasCamera())
            showMessage(qtTrId("shell.NoCamera"));
        else if (!m_message->isHidden())
            m_scanner->widget()->hide(); // it failed while starting
    }
    updateButtons();
}

// Leaving the scanner's widget to ~QWidget, which deletes the children, would be too late: this
// class's part of the object is gone by then.
QRScanPage::~QRScanPage()
{
    // Gone before the page's members: its hooks call back into the page.
    if (m_scanner)
        delete m_scanner->widget();
}

bool QRScanPage::hasCamera() const { return m_scanner && m_scanner->hasCamera(); }

void QRScanPage::showMessage(const QString &text)
{
    if (m_scanner)
        m_scanner->widget()->hide();
    m_message->setText(text);
    m_message->show();
}

void QRScanPage::switchCamera()
{
    if (!m_scanner)
        return;
    // The count, the torch and even the presence of a camera can differ after the switch, so all
    // are asked again below.
    m_scanner->nextCamera();
    if (!m_scanner->hasCamera())
        showMessage(qtTrId("shell.NoCamera"));
    updateButtons();
}

void QRScanPage::toggleTorch()
{
    // This only asks for the change; the icon follows when the torchChanged hook calls
    // updateButtons.
    if (m_scanner)
        m_scanner->setTorch(!m_scanner->torchOn());
}

void QRScanPage::updateButtons()
{
    // False for a null scanner too, so the && in the lines below also guards each use of
    // m_scanner.
    const bool camera = hasCamera();
    m_torch->setEnabled(camera && m_scanner->torchSupported());
    m_switch->setEnabled(camera && m_scanner->cameraCount() > 1);
    // Follows the camera's own torch state, not the presses.
    const bool on = camera && m_scanner->torchOn();
    m_torch->setIcon(Icons::icon(on ? QStringLiteral("flash_on") : QStringLiteral("flash_off"), Qt::white, 26));
}

QStringList QRScanPage::decode(const QImage &image)
{
    // Goes straight to the module, so an image can be decoded without a page or a running camera.
    MediaModule *reader = modules::get<MediaModule>(media::moduleName);
    return reader ? reader->decode(image) : QStringList();
}

void QRScanPage::onDetect(const QStringList &codes)
{
    if (m_returned || codes.isEmpty())
        return;
    // Only the first code is looked at: {"", "123"} is dropped whole, and scanning goes on, so a
    // later event can still close the page.
    const QString text = codes.first();
    if (text.isEmpty())
        return;
    // Set before stop(), the signal and the closing, so a detection that arrives during any of
    // them is turned away above and the page gives one result.
    m_returned = true;
    if (m_scanner)
        m_scanner->stop();
    emit scanned(text);
    closeRoute(this, text);
}
