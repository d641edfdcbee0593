// A product's picture chosen through the editor as a user does, from each
// source the picture button offers: a file, the photo gallery, the camera
// (the stand-in camera module) and the web image search (a local stand-in
// page through the web module). The picture reaches the editor and is
// uploaded to the stand-in service on Save.
#include "CallRunner.h"
#include "PicturePages.h"
#include "ScreenTest.h"
#include "WebPageInput.h"

#include "catalogue/CameraCaptureDialog.h"
#include "catalogue/FoodMenuItemDialog.h"
#include "catalogue/FoodMenuItemDialogState.h"
#include "catalogue/FoodMenuState.h"
#include "catalogue/GoogleImageSearchDialog.h"
#include "catalogue/ImageSourceSettings.h"
#include "shell/ConfirmDialog.h"
#include "shell/DepartmentEditTitle.h"
#include "shell/Modules.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the product editor with real key presses and mouse clicks, once per row of a data table,
// and follows a picture from the source chosen to the bytes the service hands back. The service is
// started and the picture file written once, before the rows. Each row then opens its own editor,
// picks a picture, waits until the editor's state holds a file, saves, and checks the product's
// row and the served image. The rows share one database, so each gives its product a name of its
// own. The size checked last shows whether the picture came from the file, the camera or the web
// page.
constexpr int kWait = 60000;

// Gives the first shown descendant of type D at any depth, or null. Hidden ones are passed over,
// so a dialog that is built but not shown is not taken for the open one. Callers put the
// assignment inside QTRY_VERIFY, which runs it again until the menu or dialog has appeared.
template <class D>
D *visible(QWidget *in)
{
    for (D *d : in->findChildren<D *>())
        if (d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class TestCataloguePictures : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    // Holds dish.png for the whole run; the folder goes away with the test object.
    QTemporaryDir m_files;
    brontel::test::ServiceFixture &svc() { return m_env->service(); }

private slots:
    void initTestCase()
    {
        // The stand-in camera is the media module of this test.
        modules::setSearchPaths(QStringList{QStringLiteral(BRONTEL_STANDIN_MODULE_DIR)} + modules::searchPaths());
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        imageSources::store(ImageSourceFlags{});   // all four offered
        // 64 by 48 is the size the two file rows expect back, so a change here must be made in the
        // data table too.
        QImage dish(64, 48, QImage::Format_RGB32);
        dish.fill(QColor(200, 40, 40));
        QVERIFY(dish.save(m_files.filePath(QStringLiteral("dish.png"))));
    }

    // Qt Test calls this after each data row, a failed one included, so a dialog left open by one
    // row does not stand in the way of the next.
    void cleanup() { brontel::test::ScreenTest::closeDialogs(); }

    void pictureReachesTheEditorAndIsUploaded_data()
    {
        // The source is the translation id of a menu entry and the size is what must come back
        // from the service. The row's tag becomes part of the product name, so tags must differ.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QSize>("size");
        QTest::newRow("from files") << "app.FromFiles" << QSize(64, 48);
        QTest::newRow("from the photo gallery") << "app.FromGallery" << QSize(64, 48);
        QTest::newRow("from the camera") << "app.FromCamera" << QSize(320, 240);
        QTest::newRow("from the image search") << "app.SearchFromGoogle" << QSize(40, 30);
    }
    void pictureReachesTheEditorAndIsUploaded()
    {
        QFETCH(QString, source);
        QFETCH(QSize, size);
        brontel::test::PicturePages pages;
        GoogleImageSearchDialog::setSearchAddress(pages.base());
        // Declared before the editor, whose callback holds it by reference, so it outlives that
        // callback. The callback ignores its arguments: one call is the sign that the save came
        // through.
        int calls = 0;
        FoodMenuItemDialog editor(
            -1, QStringLiteral("Add"), {FoodMenuState::newProduct()},
            [&calls](QList<myAPI::Product>, QList<ProductModel>, QString, int, QString, QString, QString, QString,
                     QString) { ++calls; },
            QStringLiteral("All"), QString(), QStringLiteral("1"), {});
        editor.resize(800, 700);
        editor.show();
        // Nothing is typed or clicked until the state says a save is possible; up to a minute is
        // allowed.
        QTRY_VERIFY_WITH_TIMEOUT(editor.state()->canSave(), kWait);
        const QString name = QStringLiteral("Pictured ") + QString::fromLatin1(QTest::currentDataTag());
        QTest::keyClicks(editor.findChild<QLineEdit *>(QStringLiteral("ProductName")), name);
        QTest::keyClicks(editor.findChild<QLineEdit *>(QStringLiteral("RetailPrice")), QStringLiteral("45"));

        // The picture button, then the source in the sheet.
        QTest::mouseClick(editor.findChild<QToolButton *>(QStringLiteral("pictureButton")), Qt::LeftButton);
        QMenu *sheet = nullptr;
        QTRY_VERIFY((sheet = visible<QMenu>(&editor)));
        QAction *entry = nullptr;
        // Entries are matched by the start of their text, so anything after the translated label
        // does not matter.
        for (QAction *a : sheet->actions())
            if (a->text().startsWith(qtTrId(source.toUtf8().constData())))
                entry = a;
        QVERIFY(entry);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->actionGeometry(entry).center());

        // Both entries lead to a file dialog and the same dish.png, so they share this branch.
        if (source == u"app.FromFiles" || source == u"app.FromGallery") {
            QFileDialog *files = nullptr;
            QTRY_VERIFY((files = visible<QFileDialog>(&editor)));
            // The folder opened, the name typed, Open.
            files->setDirectory(m_files.path());
            // This is the object name inside Qt's own file dialog. A native dialog has no such
            // child, and the check below stops the test before a null pointer is used.
            auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *buttons = files->findChild<QDialogButtonBox *>();
            QVERIFY(field && buttons);
            QTest::keyClicks(field, QStringLiteral("dish.png"));
            QPushButton *open = buttons->button(QDialogButtonBox::Open);
            QVERIFY(open);
            // A click on a disabled button does nothing, so the dialog must first have accepted
            // the typed name.
            QTRY_VERIFY(open->isEnabled());
            QTest::mouseClick(open, Qt::LeftButton);
        } else if (source == u"app.FromCamera") {
            CameraCaptureDialog *camera = nullptr;
            QTRY_VERIFY((camera = visible<CameraCaptureDialog>(&editor)));
            QVERIFY(camera->shutterButton()->isEnabled());
            QTest::mouseClick(camera->shutterButton(), Qt::LeftButton);
        } else {
            GoogleImageSearchDialog *search = nullptr;
            QTRY_VERIFY((search = visible<GoogleImageSearchDialog>(&editor)));
            QTest::keyClicks(search->searchInput(), QStringLiteral("papaya salad"));
            QTest::keyClick(search->searchInput(), Qt::Key_Return);
            // The results page can still be null while the search starts, so it is tested before
            // anything else.
            QTRY_VERIFY_WITH_TIMEOUT(search->resultsPage() && search->useButton()->isVisible(), kWait);
            QVERIFY(brontel::test::waitForElement(search->resultsPage(), QStringLiteral("pick"), kWait));
            QVERIFY(brontel::test::clickElement(search->resultsPage(), QStringLiteral("pick")));
            // The page keeps the tapped element in this variable. Until then the expression gives
            // an empty text, which the retried comparison below can simply try again.
            const QString selected = QStringLiteral("window.__brontelSelected ? window.__brontelSelected.id : ''");
            QTRY_COMPARE_WITH_TIMEOUT(brontel::test::pageValue(search->resultsPage(), selected).toString(),
                                      QStringLiteral("pick"), kWait);
            QTest::mouseClick(search->useButton(), Qt::LeftButton);
        }
        // In the editor, before any save.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.state()->pickedImageFile().isEmpty(), kWait);

        // The answer is set before the click, because the confirmation has no user to answer it.
        ConfirmDialog::setNextAnswers({true});
        QTest::mouseClick(editor.titleBar()->button(QStringLiteral("app.Save")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, kWait);
        // Clears what may be left of the prepared answers, so the next row does not inherit one.
        ConfirmDialog::setNextAnswers({});
        const QString id = svc().scalar(QStringLiteral("SELECT RecordID FROM product WHERE ProductName = ?1"), {name});
        QVERIFY(!id.isEmpty());
        // The stored name comes from the record id and not from the file picked: id 57 gives
        // 57.jpg, even though dish.png was chosen.
        QCOMPARE(svc().scalar(QStringLiteral("SELECT ProductImageFile FROM product WHERE RecordID = ?1"), {id}),
                 id + QStringLiteral(".jpg"));
        // The column alone would not prove the upload, so the picture itself is fetched by its
        // path.
        const auto served =
            svc().get(QStringLiteral("/Restaurant/Data/%1/Images/Product/%2.jpg").arg(svc().cloudId(), id));
        QCOMPARE(served.status, 200);
        QImage back;
        QVERIFY(back.loadFromData(served.body));
        // Only the size is compared, since JPEG coding need not keep the exact colours.
        QCOMPARE(back.size(), size);
    }
};

QTEST_MAIN(TestCataloguePictures)
#include "tst_catalogue_pictures.moc"
