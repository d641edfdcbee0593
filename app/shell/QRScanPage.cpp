#include "QRScanPage.h"

#include "AppSafeArea.h"
#include "Icons.h"
#include "Navigator.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <ZXing/ReadBarcode.h>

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

    m_video = new QVideoWidget(content);
    m_video->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    col->addWidget(m_video, 1);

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

    m_session = new QMediaCaptureSession(this);
    m_session->setVideoOutput(m_video);
    connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this, &QRScanPage::onFrame);

    // Rear camera first, as a phone scanner would.
    const auto cams = QMediaDevices::videoInputs();
    int start = 0;
    for (int i = 0; i < cams.size(); ++i)
        if (cams[i].position() == QCameraDevice::BackFace) {
            start = i;
            break;
        }
    startCamera(start);
}

QRScanPage::~QRScanPage()
{
    if (m_camera)
        m_camera->stop();
}

void QRScanPage::startCamera(int index)
{
    const auto cams = QMediaDevices::videoInputs();
    if (m_camera) {
        m_camera->stop();
        m_camera->deleteLater();
        m_camera = nullptr;
    }
    if (cams.isEmpty()) {
        m_video->hide();
        m_message->setText(qtTrId("shell.NoCamera"));
        m_message->show();
        m_torch->setEnabled(false);
        m_switch->setEnabled(false);
        return;
    }
    m_cameraIndex = index % cams.size();
    m_camera = new QCamera(cams[m_cameraIndex], this);
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error e, const QString &) {
        if (e == QCamera::NoError)
            return;
        m_video->hide();
        m_message->setText(qtTrId("shell.CameraError"));
        m_message->show();
    });
    connect(m_camera, &QCamera::torchModeChanged, this, &QRScanPage::updateTorchIcon);
    m_session->setCamera(m_camera);
    m_torch->setEnabled(m_camera->isTorchModeSupported(QCamera::TorchOn));
    m_switch->setEnabled(cams.size() > 1);
    updateTorchIcon();
    m_camera->start();
}

void QRScanPage::switchCamera() { startCamera(m_cameraIndex + 1); }

void QRScanPage::toggleTorch()
{
    if (!m_camera)
        return;
    m_camera->setTorchMode(m_camera->torchMode() == QCamera::TorchOn ? QCamera::TorchOff : QCamera::TorchOn);
}

void QRScanPage::updateTorchIcon()
{
    // Follows the camera's own torch state, not the presses.
    const bool on = m_camera && m_camera->torchMode() == QCamera::TorchOn;
    m_torch->setIcon(Icons::icon(on ? QStringLiteral("flash_on") : QStringLiteral("flash_off"), Qt::white, 26));
}

void QRScanPage::onFrame(const QVideoFrame &frame)
{
    if (m_returned || m_decoding || !frame.isValid())
        return;
    // A few reads a second are plenty and keep the picture smooth.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastDecode < 150)
        return;
    m_lastDecode = now;
    m_decoding = true;
    const QStringList codes = decode(frame.toImage());
    m_decoding = false;
    if (!codes.isEmpty())
        onDetect(codes);
}

QStringList QRScanPage::decode(const QImage &source)
{
    if (source.isNull())
        return {};
    // Large camera frames are scaled down: codes stay readable and the
    // picture stays smooth while we decode on the UI thread.
    QImage img = source.width() > 1280 ? source.scaledToWidth(1280, Qt::SmoothTransformation) : source;
    img = img.convertToFormat(QImage::Format_Grayscale8);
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

void QRScanPage::onDetect(const QStringList &codes)
{
    if (m_returned || codes.isEmpty())
        return;
    const QString text = codes.first();
    if (text.isEmpty())
        return;
    m_returned = true;
    if (m_camera)
        m_camera->stop();
    emit scanned(text);
    closeRoute(this, text);
}
