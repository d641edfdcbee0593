// The web image search page against a small local page with pictures: the
// search address, a picture tapped on the page and returned as bytes, and
// the message when nothing was tapped. The page's engine comes through the
// web module, as in the app; the tap is a mouse click on the view.
#include "GoogleImageSearchDialog.h"

#include "CallRunner.h"
#include "ScreenTest.h"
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

// Serves the results page and one picture; remembers the paths asked for.
class PicturePages
{
public:
    QByteArray picture;
    QList<QByteArray> paths;

    PicturePages()
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 60));
        QBuffer b(&picture);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray head = s->readAll();
        const QByteArray path = head.split(' ').value(1);
        paths << path;
        QByteArray body, type;
        if (path.startsWith("/search")) {
            type = "text/html; charset=utf-8";
            body = "<html><body><p>results</p>"
                   "<img id='pick' src='/pic.png' width='120' height='90'>"
                   "<img id='other' src='/missing.png' width='120' height='90'>"
                   "</body></html>";
        } else if (path == "/pic.png") {
            type = "image/png";
            body = picture;
        }
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }
    QTcpServer m_server;
};

} // namespace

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
