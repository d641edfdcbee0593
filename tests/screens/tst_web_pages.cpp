// The two pages with an embedded web view load the web engine module when
// they open. Without the module (not installed, or its libraries missing)
// each page says so and keeps what works without it: the payment link, its
// QR code and the browser button. With it, the gateway's page loads from the
// stand-in service and takes a tap. The program links no web engine and
// sets no GL attribute, as the app: the engine starts through the module.
#include "GoogleImageSearchDialog.h"
#include "sale/PaymentWebView.h"
#include "sale/PaymentWebViewState.h"
#include "shell/Modules.h"
#include "shell/WebModule.h"
#include "shell/PreferenceStore.h"

#include "CallRunner.h"
#include "ScreenTest.h"
#include "WebPageInput.h"
#include "sale/GatewayPayment.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace brontel::test;

namespace {
constexpr int kWait = 60000;
}

class TestWebPages : public QObject
{
    Q_OBJECT
    QTemporaryDir m_prefs;
    QTemporaryDir m_empty;
    QStringList m_paths;

    // Missing rows first: a module once loaded stays loaded.
    static void moduleRows()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("module missing") << false;
        QTest::newRow("module present") << true;
    }

    void useModule(bool present)
    {
        modules::setSearchPaths(present ? m_paths : QStringList{m_empty.path()});
    }

private slots:
    void initTestCase()
    {
        PreferenceStore::useFolder(m_prefs.path());
        m_paths = modules::searchPaths();
    }

    void cleanup() { modules::setSearchPaths(m_paths); }

    void missingModuleIsReported()
    {
        useModule(false);
        QCOMPARE(modules::get<WebModule>(webpages::moduleName), nullptr);
        QVERIFY2(modules::lastError(webpages::moduleName).contains(QLatin1String("libbrontel_web.so")),
                 qPrintable(modules::lastError(webpages::moduleName)));
    }

    // Closed by its window rather than its button, the page still hands back
    // what it reported on its way back to the shop.
    void gatewayPageClosedByItsWindowKeepsItsReport()
    {
        useModule(false);
        QWidget window;
        window.resize(1024, 768);
        window.show();
        const QString reference = QStringLiteral("0000000001");
        auto flow = start(PaymentWebView::openUrl(QStringLiteral("http://127.0.0.1:9/pay/link-1"), reference, &window));
        QPointer<PaymentWebView> page;
        QTRY_VERIFY((page = window.findChild<PaymentWebView *>()));
        QVERIFY(!page->state()->acceptNavigation(
            QUrl(QStringLiteral("brontel://return?refNo=%1&status=FAILED").arg(reference))));
        QCOMPARE(page->state()->pageReport, QStringLiteral("FAILED"));
        page->close();
        QTRY_VERIFY(flow->done);
        QVERIFY2(flow->ok(), qPrintable(flow->why()));
        QCOMPARE(flow->value->value(QStringLiteral("closed")).toBool(), true);
        QCOMPARE(flow->value->value(QStringLiteral("status")).toString(), QStringLiteral("FAILED"));
    }

    void pagesWithAWebView_data() { moduleRows(); }
    void pagesWithAWebView()
    {
        QFETCH(bool, present);
        useModule(present);
        checkPaymentPage(present);
        if (QTest::currentTestFailed())
            return;
        checkImageSearch(present);
    }

    // A gateway payment as the till makes it, against the stand-in gateway:
    // its page finishes loading in the module's view, a tap on Pay settles
    // the link, the page's way back to the shop is reported, and the
    // cashier's close hands the payment over.
    void gatewayPageLoadsAndTakesATap()
    {
        useModule(true);
        ScreenTest env;
        QVERIFY2(env.isRunning(), qPrintable(env.errorText()));
        QVERIFY2(env.signInAs(QStringLiteral("cashier")), qPrintable(env.errorText()));
        prefs::set(prefs::MakerServerName, env.service().baseUrl());
        prefs::set(prefs::PaymentGatewayUrl, env.service().baseUrl());
        QWidget window;
        window.resize(1024, 768);
        window.show();
        GatewayPayment gateway;
        gateway.setPageOpener([&window](QString url, QString reference) -> QCoro::Task<QVariantMap> {
            return PaymentWebView::openUrl(std::move(url), std::move(reference), &window);
        });
        auto flow = start(gateway.doPaymentGateway(QStringLiteral("PaySolution"), QStringLiteral("M0001"),
                                                   QStringLiteral("60.00")));
        QPointer<PaymentWebView> page;
        QTRY_VERIFY_WITH_TIMEOUT((page = window.findChild<PaymentWebView *>()), kWait);
        WebView *web = page->webPage();
        QVERIFY(web);
        QCOMPARE(web->widget()->accessibleName(), qtTrId("payment.GatewayPage"));
        QVERIFY2(waitForElement(web, QStringLiteral("pay"), kWait), "the gateway page did not finish loading");
        QCOMPARE(pageValue(web, QStringLiteral("document.getElementById('amount').textContent")).toString(),
                 QStringLiteral("60.00 THB"));
        QCOMPARE(pageValue(web, QStringLiteral("document.getElementById('ref').textContent")).toString(),
                 gateway.referenceNo);

        // Paid on the page, which then heads back to the shop: not followed,
        // its report shown; the page stays until the cashier closes it.
        QVERIFY(clickElement(web, QStringLiteral("pay")));
        QVERIFY2(waitForElement(web, QStringLiteral("back"), kWait), "the paid page shows no way back");
        QVERIFY(clickElement(web, QStringLiteral("back")));
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->pageReport, QStringLiteral("PAID"), kWait);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("gatewayStatus"))->text(), qtTrId("payment.PageReportsPaid"));
        QVERIFY(!flow->done);
        page->state()->closePressed();
        QTRY_VERIFY_WITH_TIMEOUT(flow->done, kWait);
        QTRY_VERIFY(!page);
        QVERIFY2(flow->ok() && flow->value->pageShown(), qPrintable(flow->ok() ? flow->value->message : flow->why()));
        QCOMPARE(flow->value->reference, gateway.referenceNo);
        QCOMPARE(flow->value->pageReport, QStringLiteral("PAID"));
    }

private:
    void checkPaymentPage(bool present)
    {
        QWidget window;
        window.resize(1024, 768);
        window.show();
        const QString url = QStringLiteral("http://127.0.0.1:9/pay/link-1");
        PaymentWebView page(url, QStringLiteral("0000000001"), &window);
        page.show();
        QCOMPARE(page.view() != nullptr, present);
        auto *missing = page.findChild<QLabel *>(QStringLiteral("pageNotAvailable"));
        QCOMPARE(missing != nullptr, !present);
        if (missing)
            QCOMPARE(missing->text(), qtTrId("payment.PageNotAvailable"));
        if (page.view())
            QCOMPARE(page.view()->accessibleName(), qtTrId("payment.GatewayPage"));
        // What works without the engine is there either way.
        QVERIFY(!page.qrImage().isNull());
        QVERIFY(page.openInBrowserButton()->isVisible());
    }

    void checkImageSearch(bool present)
    {
        GoogleImageSearchDialog::setSearchAddress(QString());
        QCOMPARE(GoogleImageSearchDialog::available(), present);
        GoogleImageSearchDialog page;
        page.show();
        const QString expected = present ? qtTrId("app.ImageSearchNotSetUp") : qtTrId("app.ImageSearchNotAvailable");
        bool shown = false;
        for (QLabel *l : page.findChildren<QLabel *>())
            shown = shown || (l->text() == expected && l->isVisible());
        QVERIFY2(shown, qPrintable(expected));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWebPages t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_web_pages.moc"
