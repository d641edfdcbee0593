/*
 * Shows a live camera view in a modal dialog and keeps one picture as JPEG bytes. The shutter only
 * asks for a capture; the picture arrives through the captured hook, which encodes it, stops the
 * camera and accepts the dialog. Read capturedJpeg() after the dialog was accepted, as it is empty
 * before a picture was taken.
 */
#include "CameraCaptureDialog.h"

#include "shell/Icons.h"
#include "shell/MediaModule.h"
#include "shell/Modules.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
MediaModule *mediaModule() { return modules::get<MediaModule>(media::moduleName); }
} // namespace

CameraCaptureDialog::CameraCaptureDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CameraCaptureDialog"));
    setAccessibleName(qtTrId("app.FromCamera"));
    setWindowTitle(qtTrId("app.FromCamera"));
    setModal(true);
    resize(640, 540);
    auto *l = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->hide();
    m_shutter = new QPushButton(Icons::icon(QStringLiteral("camera"), Qt::black), qtTrId("app.FromCamera"), this);
    m_shutter->setObjectName(QStringLiteral("shutter"));
    m_shutter->setAccessibleName(qtTrId("app.FromCamera"));
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_shutter);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both hooks hold a plain pointer to the dialog, so the camera must not outlive it. They are
    // filled before createPhotoCamera, which takes them over.
    PhotoCamera::Hooks hooks;
    hooks.failed = [this] { showStatus(qtTrId("shell.CameraError")); };
    hooks.captured = [this](const QImage &image) {
        // Encoded before accept(), so that whoever reacts to the acceptance already finds the
        // bytes.
        m_jpeg = toJpeg(image);
        m_camera->stop();
        accept();
    };
    MediaModule *camera = mediaModule();
    // Null when there is no module and also when the module makes no camera, so one test below
    // covers both.
    m_camera = camera ? camera->createPhotoCamera(this, std::move(hooks)) : nullptr;
    if (m_camera) {
        m_camera->widget()->setAccessibleName(qtTrId("app.FromCamera"));
        l->addWidget(m_camera->widget(), 1);
    } else {
        l->addStretch(1);
        m_shutter->setEnabled(false);
        showStatus(qtTrId("shell.CameraError"));
    }
    l->addWidget(m_status);
    l->addLayout(buttons);
    connect(m_shutter, &QPushButton::clicked, this, [this] {
        if (m_camera)
            m_camera->capture();
    });
}

// Left to QWidget's destructor, the camera's widget would be deleted only after m_jpeg and the
// other members are gone.
CameraCaptureDialog::~CameraCaptureDialog()
{
    // Gone before the dialog's members: its hooks call back into the dialog.
    if (m_camera)
        delete m_camera->widget();
}

void CameraCaptureDialog::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->show();
}

// Tests only for the module and for at least one camera. A camera that fails later is reported
// through the failed hook instead.
QString CameraCaptureDialog::unavailableReason()
{
    MediaModule *camera = mediaModule();
    if (!camera)
        return qtTrId("shell.CameraError");
    if (camera->cameraCount() == 0)
        return qtTrId("shell.NoCamera");
    return {};
}

QByteArray CameraCaptureDialog::toJpeg(const QImage &image)
{
    // A null picture gives an empty array, so an accepted dialog can still hold no bytes.
    if (image.isNull())
        return {};
    // Only ever shrinks, keeping the proportions: 4000 x 3000 becomes 1024 x 768, while 800 x 600
    // stays as it is.
    const QImage fitted = (image.width() > 1024 || image.height() > 1024)
        ? image.scaled(1024, 1024, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    QByteArray out;
    // The buffer writes into out through a pointer, so out is declared first and outlives it.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    fitted.save(&buffer, "JPEG", 85);
    return out;
}
