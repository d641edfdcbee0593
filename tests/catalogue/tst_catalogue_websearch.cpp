// The web image search page against a small local page with pictures: the
// search address, a picture tapped on the page and returned as bytes, and
// the message when nothing was tapped. The page's engine comes through the
// web module, as in the app; the tap is a mouse click on the view.
#include "GoogleImageSearchDialog.h"

#include "CallRunner.h"
#include "ScreenTest.h"
#include "PicturePages.h"
#include "WebPageInput.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 60000;

} // namespace

using brontel::test::PicturePages;

class TestCatalogueWebSearch : public QObject
{
    Q_OBJECT
    QTemporaryDir m_prefs;

private slots:
    void initTestCase()
    {
        PreferenceStore::useFolder(m_prefs.path());
    }

    void searchAddressBuildsTheQuery()
    {
        QCOMPARE(GoogleImageSearchDialog::searchUrl(QStringLiteral("https://images.example/"), QStringLiteral("ส้มตำ & more")),
                 QUrl(QStringLiteral("https://images.example/search?q=%E0%B8%AA%E0%B9%89%E0%B8%A1%E0%B8%95%E0%B8%B3%20%26%20more&tbm=isch&source=lnms")));
    }

    void notSetUpUntilAnAddressIsGiven()
    {
        GoogleImageSearchDialog::setSearchAddress(QString());
        GoogleImageSearchDialog page;
        page.show();
        page.searchInput()->setText(QStringLiteral("noodles"));
        page.search();
        QCOMPARE(page.resultsPage(), nullptr);
        QCOMPARE(brontel::test::ScreenTest::waitForSnack(), qtTrId("app.ImageSearchNotSetUp"));
    }

    void tappedPictureComesBack()
    {
        PicturePages pages;
        GoogleImageSearchDialog::setSearchAddress(pages.base());
        GoogleImageSearchDialog page;
        page.show();
        QSignalSpy loaded(&page, &GoogleImageSearchDialog::pageLoaded);
        page.searchInput()->setText(QStringLiteral("papaya salad"));
        page.search();
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 1, kWait);
        QVERIFY(loaded.first().first().toBool());
        QCOMPARE(pages.paths.first(), QByteArray("/search?q=papaya%20salad&tbm=isch&source=lnms"));
        QVERIFY(page.useButton()->isVisible());

        // Nothing tapped yet: the page says so and stays open.
        brontel::test::run(page.tryGetFocused());
        QCOMPARE(brontel::test::ScreenTest::waitForSnack(), qtTrId("app.NoImageSelected"));
        QVERIFY(page.isVisible());

        WebView *results = page.resultsPage();
        QVERIFY(results);
        QVERIFY(brontel::test::waitForElement(results, QStringLiteral("pick"), kWait));
        QVERIFY(brontel::test::clickElement(results, QStringLiteral("pick")));
        // The tap marks the picture on the page.
        const QString selected = QStringLiteral("window.__brontelSelected ? window.__brontelSelected.id : ''");
        QTRY_COMPARE_WITH_TIMEOUT(brontel::test::pageValue(results, selected).toString(), QStringLiteral("pick"), kWait);
        brontel::test::run(page.tryGetFocused());
        QTRY_COMPARE_WITH_TIMEOUT(page.result(), int(QDialog::Accepted), kWait);
        QCOMPARE(page.pictureBytes(), pages.picture);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestCatalogueWebSearch t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_catalogue_websearch.moc"
