// The menu editor's photo dialog, whose camera is the media module's.
#include "CameraCaptureDialog.h"
#include "../support/WithoutModules.h"
#include "shell/MediaModule.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Checks the camera dialog without its module, with it, and in how it turns a picture into JPEG
// bytes. The slots run in the order they are declared, and the one without the module has to stay
// first. The JPEG checks call a static method, so they need neither a camera nor an open dialog.
class TestCatalogueCamera : public QObject
{
    Q_OBJECT

private slots:
    // First: a module once loaded stays loaded.
    void withoutTheModuleSaysSoAndCancels()
    {
        // Lives until the slot returns, so the dialog below is built and used while the modules
        // are out of reach.
        brontel::test::WithoutModules none;
        QCOMPARE(CameraCaptureDialog::unavailableReason(), qtTrId("shell.CameraError"));
        CameraCaptureDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *status = dialog.findChild<QLabel *>(QStringLiteral("status"));
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->text(), qtTrId("shell.CameraError"));
        QVERIFY(!dialog.shutterButton()->isEnabled());
        QPushButton *cancel = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->accessibleName() == qtTrId("app.Cancel"))
                cancel = b;
        QVERIFY(cancel);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        cancel->click();
        QCOMPARE(rejected.count(), 1);
        QVERIFY(dialog.capturedJpeg().isEmpty());
    }

    void reasonFollowsTheCameras()
    {
        MediaModule *camera = modules::get<MediaModule>(media::moduleName);
        QVERIFY2(camera, qPrintable(modules::lastError(media::moduleName)));
        // Passes on a machine with or without a camera, since the expected reason is taken from
        // the module's own count.
        QCOMPARE(CameraCaptureDialog::unavailableReason(),
                 camera->cameraCount() > 0 ? QString() : qtTrId("shell.NoCamera"));
    }

    void toJpeg_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("small kept") << QSize(640, 480) << QSize(640, 480);
        // The longer side is brought to 1024 and the shape kept: 4000 to 1024 is a factor of
        // 0.256, and 3000 times 0.256 is 768.
        QTest::newRow("wide fitted") << QSize(4000, 3000) << QSize(1024, 768);
        QTest::newRow("tall fitted") << QSize(1500, 3000) << QSize(512, 1024);
    }
    void toJpeg()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, stored);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray jpeg = CameraCaptureDialog::toJpeg(image);
        QBuffer buffer(&jpeg);
        QImageReader reader(&buffer, "JPEG");
        QCOMPARE(reader.size(), stored);
        // A null picture gives no bytes at all, not a JPEG of size zero.
        QVERIFY(CameraCaptureDialog::toJpeg(QImage()).isEmpty());
    }
};

QTEST_MAIN(TestCatalogueCamera)
#include "tst_catalogue_camera.moc"
