// The sign-in screen, the home page and the sale screen in the app's frame
// on terminal screens from 1024 x 768 to portrait 800 x 1280: the frame fills
// the screen's available area and the controls a cashier needs lie inside it.
// The offscreen platform gets one screen per size (a configuration file
// written before the application starts).
#include "HomePage.h"
#include "LoginScreen.h"
#include "ScreenTest.h"
#include "../sale/SaleScreenHelpers.h"
#include "sale/Payment.h"
#include "sale/PaymentState.h"
#include "sale/QrPaymentDialog.h"
#include "sale/TakeOrder.h"
#include "sale/TakeOrderState.h"
#include "shell/AppTheme.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using saletest::rowOf;

namespace {

struct ScreenSize
{
    const char *name;
    int width;
    int height;
};

// Side by side, so each keeps its own geometry.
const ScreenSize kScreens[] = {{"1024x768", 1024, 768}, {"1366x768", 1366, 768}, {"800x1280", 800, 1280},
                               {"1920x1080", 1920, 1080}, {"768x1024", 768, 1024}, {"360x740", 360, 740}};

QByteArray offscreenConfig()
{
    QByteArray screens;
    int x = 0;
    for (const ScreenSize &s : kScreens) {
        if (!screens.isEmpty())
            screens += ',';
        screens += QStringLiteral(R"({"name":"%1","x":%2,"y":0,"width":%3,"height":%4,"logicalDpi":96,"logicalBpi":96,"dpr":1})")
                       .arg(QLatin1String(s.name)).arg(x).arg(s.width).arg(s.height).toUtf8();
        x += s.width;
    }
    return R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":false,"screens":[)" + screens + "]}";
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Empty when `w` shows whole inside `window`, else what is wrong.
QString outside(const QWidget *w, const QWidget *window)
{
    if (!w)
        return QStringLiteral("missing");
    if (!w->isVisible())
        return QStringLiteral("%1 hidden").arg(w->objectName());
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect rect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!area.contains(rect))
        return QStringLiteral("%1 at %2,%3 %4x%5 outside the window %6x%7")
            .arg(w->objectName()).arg(rect.x() - area.x()).arg(rect.y() - area.y())
            .arg(rect.width()).arg(rect.height()).arg(area.width()).arg(area.height());
    // Clipped by a parent (a scroll area's viewport) counts as not shown.
    QRect shown = rect;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    if (shown != rect)
        return QStringLiteral("%1 cut to %2x%3").arg(w->objectName()).arg(shown.width()).arg(shown.height());
    return {};
}

#define VERIFY_INSIDE(w, window)                                 \
    do {                                                         \
        const QString why = outside((w), (window));              \
        QVERIFY2(why.isEmpty(), qPrintable(why));                \
    } while (false)

// BRONTEL_SCREENSHOTS_DIR=/some/dir keeps what each step showed, for a look.
void keepShot(QWidget *frame, const QString &name)
{
    const QString dir = qEnvironmentVariable("BRONTEL_SCREENSHOTS_DIR");
    if (!dir.isEmpty())
        frame->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

template <typename T>
T *waitForTop(MyApp &frame)
{
    T *page = nullptr;
    // The caller checks what was found.
    (void)QTest::qWaitFor([&] { return (page = qobject_cast<T *>(frame.navigator()->top())) != nullptr; }, 30000);
    return page;
}

} // namespace

class TestScreenSizes : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    // The frame as main shows it, on the named screen.
    std::unique_ptr<MyApp> openFrame(const QString &screenName)
    {
        auto frame = std::make_unique<MyApp>();
        frame->winId();
        frame->windowHandle()->setScreen(screenNamed(screenName));
        frame->showOnScreen();
        if (!QTest::qWaitFor([&] { return frame->isVisible(); }))
            qWarning("the frame was not shown on %s", qPrintable(screenName));
        return frame;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), int(std::size(kScreens)));
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        AppTheme::loadFonts();
    }

    // The QR the customer scans, PromptPay's and the shop's stored one,
    // shows whole on a till's screen: within the screen and 560 high, none
    // of its lines cut.
    void qrDialogsFitTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("code");
        for (const char *screen : {"1024x768", "1366x768"})
            for (const char *code : {"QR", "QM"})
                QTest::addRow("%s %s", screen, code) << QString::fromLatin1(screen) << QString::fromLatin1(code);
    }
    void qrDialogsFitTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, code);
        QVERIFY2(m_env->signInAs(QStringLiteral("owner"), QStringLiteral("th")), qPrintable(m_env->errorText()));
        Translation::instance().switchLanguage(QStringLiteral("th"));
        auto frame = openFrame(screen);
        PaymentArgs args;
        args.amount = QStringLiteral("350");
        QPointer<Payment> payment = Payment::showPayment(args, frame.get());
        QVERIFY(QTest::qWaitForWindowExposed(payment));
        QTRY_VERIFY(payment->state()->typesLoaded);
        int index = -1;
        for (int i = 0; i < payment->state()->paymentTypes.size(); ++i)
            if (payment->state()->paymentTypes.at(i).type == code)
                index = i;
        QVERIFY(index >= 0);
        QVERIFY(payment->state()->doPayWith());
        payment->state()->selectPaymentType(index);
        QrPaymentDialog *qr = nullptr;
        QTRY_VERIFY((qr = payment->findChild<QrPaymentDialog *>()) && qr->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(qr));
        keepShot(frame.get(), QStringLiteral("qr_%1_%2").arg(screen, code));
        const QRect area = screenNamed(screen)->availableGeometry();
        const QRect shown(qr->mapToGlobal(QPoint(0, 0)), qr->size());
        const QRect beside(payment->mapToGlobal(QPoint(0, 0)), payment->size());
        QVERIFY2(area.contains(shown) && shown.height() <= 560,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5 beside the payment at %6,%7 %8x%9")
                                .arg(shown.x() - area.x()).arg(shown.y() - area.y()).arg(shown.width())
                                .arg(shown.height()).arg(screen).arg(beside.x() - area.x())
                                .arg(beside.y() - area.y()).arg(beside.width()).arg(beside.height())));
        for (QLabel *line : qr->findChildren<QLabel *>())
            if (!line->text().isEmpty() || !line->pixmap().isNull())
                VERIFY_INSIDE(line, qr);
        qr->accept();
        payment->reject();
        delete payment.data();
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("language");
        for (const ScreenSize &s : kScreens)
            for (const char *lang : {"th", "en"})
                QTest::addRow("%s %s", s.name, lang) << QString::fromLatin1(s.name) << QString::fromLatin1(lang);
    }

    void screens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, language);
        QScreen *s = screenNamed(screen);
        QVERIFY(s);
        QVERIFY2(m_env->signInAs(QStringLiteral("owner"), language), qPrintable(m_env->errorText()));
        Translation::instance().switchLanguage(language);
        auto frame = openFrame(screen);

        // The frame fills the available area and no more.
        QCOMPARE(frame->screen(), s);
        QCOMPARE(QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()), s->availableGeometry());

        // Sign-in: the card whole and centred, its fields and button reachable.
        frame->navigator()->setRoot(new LoginScreen);
        auto *login = waitForTop<LoginScreen>(*frame);
        QVERIFY(login);
        QTest::qWait(200);
        for (const char *name : {"loginCard", "userField", "passwordField", "loginButton"})
            VERIFY_INSIDE(login->findChild<QWidget *>(QLatin1String(name)), frame.get());
        keepShot(frame.get(), QStringLiteral("signin_%1_%2").arg(screen, language));
        const QWidget *card = login->findChild<QWidget *>(QStringLiteral("loginCard"));
        const int cardCentre = card->mapTo(frame.get(), card->rect().center()).x();
        QVERIFY2(qAbs(cardCentre - frame->width() / 2) <= 2,
                 qPrintable(QStringLiteral("card centre %1 in %2").arg(cardCentre).arg(frame->width())));

        // Home: the title band's buttons and the day's figures.
        frame->navigator()->setRoot(new HomePage);
        auto *home = waitForTop<HomePage>(*frame);
        QVERIFY(home);
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("home_%1_%2").arg(screen, language));
        for (const char *name : {"commandMenuButton", "languageButton", "dashboardCard", "homeScroll"})
            VERIFY_INSIDE(home->findChild<QWidget *>(QLatin1String(name)), frame.get());
        // The menu's tiles share the width: the page scrolls down only.
        auto *homeScroll = home->findChild<QAbstractScrollArea *>(QStringLiteral("homeScroll"));
        QTRY_VERIFY([&] {
            const auto tiles = home->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^menu_")));
            return !tiles.isEmpty() && tiles.last()->isVisible();
        }());
        QVERIFY2(homeScroll->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 px to the side").arg(homeScroll->horizontalScrollBar()->maximum())));

        // Sale at the counter, one item in the cart shown.
        PreferenceStore prefs;
        prefs.set(prefs::Mode, "POS");
        prefs.set(prefs::TableNo, QString());
        prefs.set(prefs::TableName, QString());
        prefs.set(prefs::hasClosedTakeOrderLongPressHint, true);
        auto *sale = new TakeOrder;
        frame->navigator()->push(sale);
        QVERIFY(QTest::qWaitFor([&] { return sale->state()->isStarted(); }, 30000));
        QCOMPARE(sale->isWideLayout(), s->availableGeometry().width() > s->availableGeometry().height());
        QTRY_VERIFY(rowOf(*sale, QStringLiteral("4")) >= 0);
        const int lines = sale->cartView()->model()->rowCount();
        sale->tapProduct(rowOf(*sale, QStringLiteral("4")));
        QTRY_COMPARE_WITH_TIMEOUT(sale->cartView()->model()->rowCount(), lines + 1, 10000);
        if (!sale->isWideLayout())
            sale->state()->setViewCart(QStringLiteral("Y"));
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("sale_%1_%2").arg(screen, language));
        for (const char *name : {"PayButton", "CartView", "GrandTotal", "ProductView"})
            VERIFY_INSIDE(sale->findChild<QWidget *>(QLatin1String(name)), frame.get());
        sale->state()->setViewCart(QStringLiteral("N"));
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly) || config.write(offscreenConfig()) < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenSizes t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_screen_sizes.moc"
