#include "CameraCaptureDialog.h"

#include "shell/Icons.h"

#include <QBuffer>
#include <QCamera>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

CameraCaptureDialog::CameraCaptureDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CameraCaptureDialog"));
    setAccessibleName(qtTrId("app.FromCamera"));
    setWindowTitle(qtTrId("app.FromCamera"));
    setModal(true);
    resize(640, 540);
    auto *l = new QVBoxLayout(this);
    auto *view = new QVideoWidget(this);
    view->setAccessibleName(qtTrId("app.FromCamera"));
    l->addWidget(view, 1);
    m_status = new QLabel(this);
    m_status->hide();
    l->addWidget(m_status);
    auto *shutter = new QPushButton(Icons::icon(QStringLiteral("camera"), Qt::black), qtTrId("app.FromCamera"), this);
    shutter->setObjectName(QStringLiteral("shutter"));
    shutter->setAccessibleName(qtTrId("app.FromCamera"));
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(shutter);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_session = new QMediaCaptureSession(this);
    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoOutput(view);
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &) {
        m_status->setText(qtTrId("shell.CameraError"));
        m_status->show();
    });
    connect(shutter, &QPushButton::clicked, this, [this] {
        if (m_capture->isReadyForCapture())
            m_capture->capture();
    });
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
        m_jpeg = toJpeg(image);
        m_camera->stop();
        accept();
    });
    m_camera->start();
}

CameraCaptureDialog::~CameraCaptureDialog()
{
    if (m_camera)
        m_camera->stop();
}

bool CameraCaptureDialog::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QByteArray CameraCaptureDialog::toJpeg(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage fitted = (image.width() > 1024 || image.height() > 1024)
        ? image.scaled(1024, 1024, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    fitted.save(&buffer, "JPEG", 85);
    return out;
}
