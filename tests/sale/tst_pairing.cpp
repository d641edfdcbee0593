// Customer-display pairing and the gateway payment against the real
// stand-in service: the countdown's end and the pairing code's withdrawal, a
// service that does not answer, a payment link closed, failed or paid, and
// the customer display through one counter sale.
#include "CounterSalePay.h"
#include "CounterSaleReceipt.h"
#include "GatewayPayment.h"
#include "ParingScreen.h"
#include "ParingScreenState.h"
#include "Payment.h"
#include "PaymentState.h"
#include "PaymentWebViewState.h"
#include "QrPaymentDialog.h"
#include "ReceiptNoDialog.h"
#include "SaleScreens.h"
#include "SaleRows.h"
#include "ScreenTest.h"

#include "CallRunner.h"
#include "ChangedPreference.h"
#include "FaultProxy.h"
#include "client/CartApi.h"
#include "client/PaymentApi.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/Navigator.h"
#include "shell/ScreenRegistry.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

using brontel::test::ScreenTest;
using brontel::test::spinUntil;

namespace {

const QString kDevice = QStringLiteral("PAIRTEST1");
constexpr int kWait = 30000;

// One coconut water of 60: a counter sale of 60.00.
CounterSaleInput sixty()
{
    const myAPI::SaleItem coconut =
        brontel::test::cartRow("9", QStringLiteral("น้ำมะพร้าว Coconut water"), "1", "60", QStringLiteral("N"));
    return brontel::test::plainCounterSale({coconut}, QStringLiteral("60.0"), QStringLiteral("POS"), kDevice);
}

// A listener that takes connections and never answers.
class SilentService
{
public:
    SilentService()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                m_held << s;
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QList<QTcpSocket *> m_held;
};

} // namespace

class TestPairing : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<QWidget> m_screen;

    ScreenTest &env() { return *m_env; }
    QString scalar(const QString &sql, const QStringList &values = {})
    {
        return env().service().scalar(sql, values);
    }
    QString paringCodeOnService()
    {
        return scalar("SELECT ParingCode FROM customer_display WHERE SourceID = ?1", {kDevice});
    }
    void fillCart(const CounterSaleInput &in) { brontel::test::fillCart(kDevice, in.saleItemList); }
    // The stand-in's payment page of a link: Pay, Fail, or nothing.
    int settle(const QString &url, const QString &result)
    {
        const QString path = QUrl(url).path(QUrl::FullyEncoded);
        return env().service().postRaw(path, "result=" + result.toUtf8(), "application/x-www-form-urlencoded").status;
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(env().isRunning(), qPrintable(env().errorText()));
        QVERIFY2(env().signInAs(QStringLiteral("cashier")), qPrintable(env().errorText()));
        env().useDevice(kDevice);
        PreferenceStore s;
        s.set(prefs::PosID, QStringLiteral("01"));
        s.set(prefs::MakerServerName, env().service().baseUrl());
        s.set(prefs::PaymentGatewayUrl, env().service().baseUrl());
        // No receipt printer on this till's print path: the sale prints nothing.
        appSetting.printReceiptPath = QStringLiteral("LOCAL");
        sale::registerScreens();
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(1024, 700);
        m_screen->show();
    }

    void cleanup()
    {
        ScreenTest::closeDialogs();
        Payment::progressDone();
        prefs::set(prefs::ServerName, env().service().baseUrl());
        prefs::set(prefs::CloudID, env().service().cloudId());
    }

    // Opened over a screen as the sale screen and the check-out board do:
    // the code registered, 20 ticks count down to 0, the 21st withdraws the
    // code and pops the page, whose timer goes with it; nothing withdraws twice.
    void countdownEndsOnce()
    {
        Navigator nav;
        nav.resize(800, 600);
        nav.push(new QWidget);
        nav.show();
        QPointer<QWidget> page = screens::open(QStringLiteral("ParingScreen"), nullptr);
        QVERIFY(qobject_cast<ParingScreen *>(page));
        ParingScreenState *state = static_cast<ParingScreen *>(page.data())->state();
        state->countdownTimer->stop();   // the test ticks
        QPointer<QTimer> timer = state->countdownTimer;
        nav.push(page);
        QSignalSpy closing(state, &ParingScreenState::closeRequested);
        QTRY_VERIFY_WITH_TIMEOUT(state->paringCode != QLatin1String("0"), kWait);
        const int code = state->paringCode.toInt();
        QVERIFY2(code >= 1000 && code <= 9998, qPrintable(state->paringCode));
        QCOMPARE(paringCodeOnService(), state->paringCode);
        QCOMPARE(state->cloudID, env().service().cloudId());
        QCOMPARE(state->deviceID, kDevice);

        for (int i = 0; i < 20; ++i)
            state->tick();
        QCOMPARE(state->remainingSeconds, 0);
        QCOMPARE(nav.top(), page.data());
        QCOMPARE(paringCodeOnService(), state->paringCode);   // still offered at 0

        state->tick();   // the 21st
        QTRY_COMPARE_WITH_TIMEOUT(closing.count(), 1, kWait);
        QCOMPARE(paringCodeOnService(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);   // popped and deleted, its timer with it
        QVERIFY(!timer);
        // A code set again afterwards is not withdrawn by anything of that screen.
        QVERIFY(env().service().exec("UPDATE customer_display SET ParingCode = '4242' WHERE SourceID = ?1", {kDevice}));
        AWAIT_DONE(myAPI::updateTotalCDS("", "", "", "", "", ""));   // a request after anything of that screen
        QCOMPARE(paringCodeOnService(), QStringLiteral("4242"));
        QCOMPARE(closing.count(), 1);
    }

    // The close button and a tick racing it, and a second press: one withdrawal.
    void closeButtonWithdrawsOnce()
    {
        ParingScreenState state;
        QSignalSpy closing(&state, &ParingScreenState::closeRequested);
        state.initState();
        state.countdownTimer->stop();
        QTRY_VERIFY_WITH_TIMEOUT(state.paringCode != QLatin1String("0"), kWait);
        state.closeDialog();
        state.tick();
        state.closeDialog();
        QVERIFY(!state.countdownTimer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(closing.count(), 1, kWait);
        QCOMPARE(paringCodeOnService(), QString());
        QCOMPARE(closing.count(), 1);
        for (int i = 0; i < 2000; ++i) {
            const int code = ParingScreenState::drawCode().toInt();
            QVERIFY2(code >= 1000 && code <= 9998, qPrintable(QString::number(code)));
        }
    }

    // A service that takes the connection and never answers, or one that is
    // not there at all: the screen says so and closes after its time-out,
    // long before its countdown would have ended.
    void serviceNotReachedClosesScreen_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("silent") << true;
        QTest::newRow("stopped") << false;
    }
    void serviceNotReachedClosesScreen()
    {
        QFETCH(bool, silent);
        SilentService listener;
        QString address = listener.base();
        if (!silent) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("http://127.0.0.1:%1").arg(gone.serverPort());
        }   // closed: nothing listens there any more
        prefs::set(prefs::ServerName, address);
        ParingScreenState state;
        state.requestTimeoutMs = 1500;
        QSignalSpy closing(&state, &ParingScreenState::closeRequested);
        QSignalSpy message(&state, &ParingScreenState::message);
        state.initState();
        QTRY_COMPARE_WITH_TIMEOUT(closing.count(), 1, kWait);
        QCOMPARE(message.count(), 1);
        QVERIFY2(message.first().first().toString().startsWith(qtTrId("pairing.CodeNotRegistered").section('%', 0, 0)),
                 qPrintable(message.first().first().toString()));
        QCOMPARE(state.paringCode, QStringLiteral("0"));
        QVERIFY(state.remainingSeconds > 0);
        QVERIFY(!state.countdownTimer->isActive());
    }

    // The reference number a payment link carries cannot be read: no page
    // opens, nothing is charged, and the cashier is told which read failed
    // and why (refused, no JSON, redirected), not merely "no link".
    void aReferenceNotReadIsTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << 500 << QByteArray() << QStringLiteral("500");
        QTest::newRow("no JSON") << 200 << QByteArray("<html>busy</html>") << QString();
        QTest::newRow("redirected") << 302 << QByteArray() << QString();
    }
    void aReferenceNotReadIsTold()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        brontel::test::FaultProxy proxy(env().service());
        auto through = brontel::test::changedPreference(prefs::MakerServerName, proxy.base());
        proxy.answer(QStringLiteral("GetReferenceNo"), status, body);
        GatewayPayment gateway;
        bool opened = false;
        gateway.setPageOpener([&opened](QString, QString) -> QCoro::Task<QVariantMap> {
            opened = true;
            co_return QVariantMap{{QStringLiteral("closed"), true}};
        });
        const auto result = brontel::test::run(gateway.createUrlPayment(QStringLiteral("M0001"), QStringLiteral("60.0")));
        QVERIFY(result.value);
        QVERIFY(!proxy.bodiesOf(QStringLiteral("GetReferenceNo")).isEmpty());
        QVERIFY(!opened);
        QCOMPARE(result.value->outcome, GatewayResult::Outcome::NotStarted);
        const QString told = result.value->message;
        QVERIFY2(told.contains(QLatin1String("GetReferenceNo.php")), qPrintable(told));
        QVERIFY2(told.contains(why), qPrintable(told));
        QVERIFY(told != qtTrId("payment.GatewayNoLink"));
    }

    // The cashier sees the gateway's page and closes it: Pay, refused while
    // the page showed, then saves the exact "AP" payment. What the page
    // reported on its way back to the shop (its return address, not
    // followed) is only told; a report for another reference is not.
    void closedPageLeavesTheExactPaymentForPay_data()
    {
        QTest::addColumn<QString>("onPage");   // what the page heads back with: "" nothing
        QTest::addColumn<bool>("ownReference");
        QTest::addColumn<QString>("guide");
        QTest::newRow("closed, nothing reported") << QString() << true << "payment.PageClosedCheckThenPay";
        QTest::newRow("reported failed") << "FAILED" << true << "payment.PageReportedFailedCheck";
        QTest::newRow("reported paid") << "PAID" << true << "payment.GatewayPaidPressPay";
        QTest::newRow("paid, another reference") << "PAID" << false << "payment.PageClosedCheckThenPay";
    }
    void closedPageLeavesTheExactPaymentForPay()
    {
        QFETCH(QString, onPage);
        QFETCH(bool, ownReference);
        QFETCH(QString, guide);
        QList<PaymentOutcome> saves;
        PaymentArgs args;
        args.amount = QStringLiteral("60.0");
        args.onSave = [&saves](const PaymentOutcome &o) { saves << o; };
        Payment dialog(args, m_screen.get());
        PaymentState *state = dialog.state();
        QVERIFY(spinUntil([&] { return state->typesLoaded; }));
        const int ap = int(std::find_if(state->paymentTypes.begin(), state->paymentTypes.end(),
                                        [](const PaymentTypeModel &t) { return t.type == QLatin1String("AP"); })
                           - state->paymentTypes.begin());
        QVERIFY(ap < state->paymentTypes.size());

        QString pageUrl;
        QString pageReference;
        bool payRefused = false;
        bool navigationRefused = false;
        state->gateway()->setPageOpener([&](QString url, QString reference) -> QCoro::Task<QVariantMap> {
            pageUrl = url;
            pageReference = reference;
            payRefused = state->pay() == PaymentState::PayStep::Ignored;
            PaymentWebViewState page(url, reference);
            QVariantMap result;
            connect(&page, &PaymentWebViewState::finished, &page, [&result](const QVariantMap &r) { result = r; });
            if (!onPage.isEmpty()) {
                const QString ref = ownReference ? reference : reference + QStringLiteral("9");
                navigationRefused = !page.acceptNavigation(
                    QUrl(QStringLiteral("brontel://payment?refNo=%1&status=%2").arg(ref, onPage)));
            }
            page.closePressed();
            page.closePressed();   // once only
            co_return result;
        });
        QVERIFY(state->doPayWith());
        QSignalSpy told(state, &PaymentState::message);
        state->selectPaymentType(ap);
        QTRY_VERIFY_WITH_TIMEOUT(!state->gatewayReference.isEmpty(), kWait);
        QVERIFY(pageUrl.contains(QStringLiteral("/60.00/")));
        QVERIFY(payRefused);
        QCOMPARE(navigationRefused, !onPage.isEmpty());
        QCOMPARE(state->gatewayReference, pageReference);
        QCOMPARE(state->gatewayProvider, QStringLiteral("PaySolution"));
        QCOMPARE(state->keypadMode, PaymentState::ChangeAmount);
        QCOMPARE(state->paymentTypeCode, QStringLiteral("AP"));
        QCOMPARE(state->guideText, qtTrId(guide.toLatin1()));
        // Pay while the page showed was refused and said so; a failure the page reported is said too.
        QStringList said;
        for (const QList<QVariant> &m : told)
            said << m.first().toString();
        QStringList expected{qtTrId("payment.GatewayRunning")};
        if (guide == QLatin1String("payment.PageReportedFailedCheck"))
            expected << qtTrId("payment.PageReportedFailedCheck");
        QCOMPARE(said, expected);

        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().typeCode, QStringLiteral("AP"));
        QCOMPARE(saves.first().receivedAmount.toDouble(), 60.0);   // the exact amount due
        QCOMPARE(saves.first().gatewayReference, pageReference);
    }

    // A link paid on its page, against a gateway that answers nothing about
    // its links: the exact payment is ready for Pay, which stores the receipt
    // with its "AP" payment row carrying the gateway's reference.
    void linkPaidStoresPaymentAndReference()
    {
        // A terminal whose server settings were never saved keeps no CloudID;
        // the built-in one (the demo shop's) must reach the gateway record.
        prefs::remove(prefs::CloudID);
        const CounterSaleInput input = sixty();
        fillCart(input);
        CounterSalePay pay(m_screen.get(), [input] { return input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        Payment *dialog = pay.doPayment(QStringLiteral("60.0"));
        QVERIFY(dialog);
        PaymentState *state = dialog->state();
        QVERIFY(spinUntil([&] { return state->typesLoaded; }));
        int ap = -1;
        for (int i = 0; i < state->paymentTypes.size(); ++i)
            if (state->paymentTypes.at(i).type == QLatin1String("AP"))
                ap = i;
        QVERIFY(ap >= 0);
        QString pageUrl;
        QString pageHtml;
        state->gateway()->setPageOpener([&](QString url, QString) -> QCoro::Task<QVariantMap> {
            pageUrl = url;
            pageHtml = QString::fromUtf8(env().service().get(QUrl(url).path(QUrl::FullyEncoded)).body);
            settle(url, QStringLiteral("paid"));
            settle(url, QStringLiteral("failed"));   // settled once: stays paid
            co_return QVariantMap{{QStringLiteral("closed"), true}};
        });
        QVERIFY(state->doPayWith());
        state->selectPaymentType(ap);
        QTRY_VERIFY_WITH_TIMEOUT(!state->gatewayReference.isEmpty(), kWait);
        QVERIFY2(pageHtml.contains(QStringLiteral("id='pay'")) && pageHtml.contains(QStringLiteral("60.00")),
                 qPrintable(pageHtml));
        const QString reference = state->gatewayReference;
        QCOMPARE(reference, state->referenceNo);
        QCOMPARE(state->gatewayProvider, QStringLiteral("PaySolution"));
        QCOMPARE(state->keypadMode, PaymentState::ChangeAmount);
        QCOMPARE(state->paymentTypeCode, QStringLiteral("AP"));

        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        QCOMPARE(saved.first().first().toBool(), true);
        const QString receiptNo = pay.receipt()->receiptNo;
        QCOMPARE(scalar("SELECT PayType || '|' || PayAmount || '|' || ReferType || '|' || ReferPayment "
                        "FROM bill_payment WHERE DocNo = ?1", {receiptNo}),
                 "AP|60.0|PaySolution|" + reference);
    }

    // The customer display through one counter sale paid by PromptPay: the
    // totals, the QR once its dialog closed, the payment, then cleared.
    void customerDisplayThroughOneSale()
    {
        const CounterSaleInput input = sixty();
        fillCart(input);
        auto row = [&] {
            return env().service().query("SELECT FooterValue3, QrActive, QrAmount, DocNo, ChangeAmount "
                                         "FROM customer_display WHERE SourceID = ?1", {kDevice}).value(0);
        };
        AWAIT_DONE(myAPI::inActiveCDS(kDevice));
        AWAIT_DONE(myAPI::updateTotalCDS(QString(), QStringLiteral("60.00"), QString(), QStringLiteral("0.00"),
                                         qtTrId("app.TotalAmount"), QStringLiteral("60.00")));
        QCOMPARE(row().value("FooterValue3"), QStringLiteral("60.00"));
        QCOMPARE(row().value("QrActive"), QStringLiteral("N"));

        CounterSalePay pay(m_screen.get(), [input] { return input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        Payment *dialog = pay.doPayment(QStringLiteral("60.0"));
        QVERIFY(dialog);
        PaymentState *state = dialog->state();
        QVERIFY(spinUntil([&] { return state->typesLoaded; }));
        QVERIFY(state->doPayWith());
        state->selectPaymentType(2);   // PromptPay
        QrPaymentDialog *qr = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((qr = dialog->findChild<QrPaymentDialog *>()) != nullptr, kWait);
        qr->accept();
        QTRY_COMPARE_WITH_TIMEOUT(row().value("QrActive"), QStringLiteral("Y"), kWait);
        QCOMPARE(row().value("QrAmount"), QStringLiteral("60.00"));

        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        QCOMPARE(row().value("DocNo"), pay.receipt()->receiptNo);
        QCOMPARE(row().value("ChangeAmount"), QStringLiteral("0.00"));

        QSignalSpy cleared(&pay, &CounterSalePay::saleCleared);
        QVERIFY(pay.receiptDialog());
        pay.receiptDialog()->closeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 1, kWait);
        QCOMPARE(row().value("QrActive"), QStringLiteral("N"));
        QCOMPARE(row().value("DocNo"), QString());
        QCOMPARE(row().value("FooterValue3"), QStringLiteral("60.00"));
    }

    // The cashier closes the payment while the QR is on its way to the
    // display: the display ends without a QR.
    void closedPaymentLeavesNoQr()
    {
        AWAIT_DONE(myAPI::inActiveCDS(kDevice));
        PaymentArgs args;
        args.amount = QStringLiteral("60.0");
        auto *dialog = new Payment(args, m_screen.get());
        dialog->open();
        PaymentState *state = dialog->state();
        QVERIFY(spinUntil([&] { return state->typesLoaded; }));
        QVERIFY(state->doPayWith());
        state->selectPaymentType(2);
        auto shown = brontel::test::start(state->showQrOnCustomerDisplay());   // the QR dialog closed...
        state->closeDialog();                                                  // ...and at once the payment
        QVERIFY(spinUntil([&] { return shown->done; }, kWait));
        AWAIT_DONE(myAPI::updateTotalCDS("", "", "", "", "", ""));
        QCOMPARE(scalar("SELECT QrActive FROM customer_display WHERE SourceID = ?1", {kDevice}), "N");
    }
};

QTEST_MAIN(TestPairing)
#include "tst_pairing.moc"
