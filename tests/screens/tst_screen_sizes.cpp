// The sign-in screen, the home page and the sale screen in the app's frame
// on terminal screens from 1024 x 768 to portrait 800 x 1280: the frame fills
// the screen's available area and the controls a cashier needs lie inside it;
// the report pages, the receipt manager and the shift close on the narrow
// screen never widen it.
// The offscreen platform gets one screen per size (a configuration file
// written before the application starts).
#include "HomePage.h"
#include "LoginScreen.h"
#include "CallRunner.h"
#include "ScreenTest.h"
#include "SaleRows.h"
#include "StandInPrinter.h"
#include "UndoOnExit.h"
#include "../sale/SaleScreenHelpers.h"
#include "client/CartApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "printing/PrinterName.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintNoticeArea.h"
#include "printing/PrintQueue.h"
#include "printing/PrinterConnection.h"
#include "checkout/CloseShift.h"
#include "checkout/CloseShiftState.h"
#include "checkout/ReceiptMan.h"
#include "checkout/ReceiptManState.h"
#include "reports/BestSeat.h"
#include "reports/BestSeatState.h"
#include "reports/DailySaleReport.h"
#include "reports/DailySaleReportState.h"
#include "reports/LedgerList.h"
#include "reports/LedgerListDetail.h"
#include "reports/LedgerListDetailState.h"
#include "reports/LedgerListState.h"
#include "reports/MonthlySaleReport.h"
#include "reports/OwnerView.h"
#include "reports/PeriodSaleReportState.h"
#include "reports/ProductBestSeller.h"
#include "reports/ProductBestSellerState.h"
#include "reports/ReportCards.h"
#include "reports/SaleCharts.h"
#include "reports/SaleReport.h"
#include "reports/SaleReportState.h"
#include "reports/YearlySaleReport.h"
#include "sale/Order.h"
#include "sale/OrderState.h"
#include "sale/ReceiptNoDialog.h"
#include "shell/AppSetting.h"
#include "sale/Payment.h"
#include "sale/PaymentState.h"
#include "sale/QrPaymentDialog.h"
#include "sale/TakeOrder.h"
#include "sale/TakeOrderState.h"
#include "shell/AppTheme.h"
#include "shell/ConfirmDialog.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QDateTime>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <limits>

using saletest::openDialog;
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

// Empty when `w` shows whole inside `window` and the notice strip lies
// clear of it, else what is wrong.
QString coveredOrOutside(const QWidget *w, const QWidget *window, const QWidget *strip)
{
    const QString why = outside(w, window);
    if (!why.isEmpty() || !strip || !strip->isVisible())
        return why;
    const QRect rect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QRect covered(strip->mapToGlobal(QPoint(0, 0)), strip->size());
    if (rect.intersects(covered))
        return QStringLiteral("%1 under the notices (%2 px high)").arg(w->objectName()).arg(strip->height());
    return {};
}

// Whether a passing bar (a snack bar) shows over the window.
bool snackShowing(const QWidget *window)
{
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->property("snackOrder").isValid() && w->isVisible())
            return true;
    return false;
}

// Every passing bar shown or moved while it lives: its text, where it lay
// (global) and whether it was red.
class BarWatch : public QObject
{
public:
    struct Seen {
        QString text;
        QRect at;
        bool red;
    };
    BarWatch() { qApp->installEventFilter(this); }
    ~BarWatch() override { qApp->removeEventFilter(this); }
    QList<Seen> seen;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Move) && o->objectName() == u"SnackBar")
            if (auto *l = qobject_cast<QLabel *>(o); l && l->isVisible())
                seen.append({l->text(), QRect(l->mapToGlobal(QPoint(0, 0)), l->size()),
                             !l->property("success").toBool() && !l->property("passing").toBool()});
        return false;
    }
};

// The texts of the strip's rows shown now.
QStringList stripTexts(const QWidget *strip)
{
    QStringList texts;
    for (const QLabel *l : strip->findChildren<QLabel *>(QStringLiteral("printNoticeText")))
        if (l->isVisible())
            texts << l->text();
    return texts;
}

// Empty when a row of the strip starts with `first` and shows those words
// whole at its width, inside the window; else what the strip shows.
QString firstWordsShown(const QWidget *strip, const QWidget *window, const QString &first)
{
    for (const QLabel *l : strip->findChildren<QLabel *>(QStringLiteral("printNoticeText"))) {
        if (!l->isVisible() || !l->text().startsWith(first))
            continue;
        if (const QString why = outside(l, window); !why.isEmpty())
            return why;
        const QRect room = l->contentsRect();
        const int need = QFontMetrics(l->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, first)
                             .height();
        if (need > room.height())
            return QStringLiteral("\"%1\" needs %2 px, the row shows %3 x %4")
                .arg(first).arg(need).arg(room.width()).arg(room.height());
        // A text taller than its row shows from its top, else its first
        // line is the one cut.
        const int all = QFontMetrics(l->font())
                            .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text())
                            .height();
        if (all > room.height() && !(l->alignment() & Qt::AlignTop))
            return QStringLiteral("\"%1\" is cut from the top: the text needs %2 px of %3")
                .arg(first).arg(all).arg(room.height());
        return {};
    }
    return QStringLiteral("no row starts with \"%1\": %2").arg(first, stripTexts(strip).join(QStringLiteral(" | ")));
}

// What the strip shows now, for the log: its rows, then the count row.
QString stripShows(const QWidget *strip)
{
    QStringList shown = stripTexts(strip);
    const auto *more = strip->findChild<QLabel *>(QStringLiteral("moreNoticesText"));
    if (more && more->isVisible())
        shown << QStringLiteral("[%1]").arg(more->accessibleName());
    return shown.isEmpty() ? QStringLiteral("(nothing)") : shown.join(QStringLiteral(" | "));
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

// The sale screen opens as a sale at the counter.
void counterSale()
{
    PreferenceStore prefs;
    prefs.set(prefs::Mode, "POS");
    prefs.set(prefs::TableNo, QString());
    prefs.set(prefs::TableName, QString());
    prefs.set(prefs::hasClosedTakeOrderLongPressHint, true);
}

template <typename T>
T *waitForTop(MyApp &frame)
{
    T *page = nullptr;
    // The caller checks what was found.
    (void)QTest::qWaitFor([&] { return (page = qobject_cast<T *>(frame.navigator()->top())) != nullptr; }, 30000);
    return page;
}

// Empty when every card line that carries a figure (a date, an amount)
// shows whole at the cards' width; else the first one cut.
QString figureCut(const ReportCardView *view)
{
    const QList<ReportCard> &cards = view->cardModel()->cards();
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (int row = 0; row < cards.size(); ++row) {
        const QRect at = view->visualRect(view->model()->index(row, 0));
        for (int i = 0; i < cards[row].lines.size(); ++i) {
            const ReportCardLine &l = cards[row].lines[i];
            if (!l.left.contains(digit))
                continue;
            QFont left = view->font();
            left.setPointSize(l.pointSize);
            QFont right = left;
            left.setBold(l.leftBold);
            right.setBold(l.rightBold);
            const int need = QFontMetrics(left).horizontalAdvance(l.left)
                             + (l.right.isEmpty() ? 0 : QFontMetrics(right).horizontalAdvance(l.right) + 4);
            const int room = ReportCardDelegate::lineRect(at, cards[row], i).width();
            if (need > room)
                return QStringLiteral("\"%1\" needs %2 px of its card's %3").arg(l.left).arg(need).arg(room);
        }
    }
    return {};
}

// A page opened for a look at its size, and when it has read what it shows.
struct ReadPage
{
    QWidget *page;
    std::function<bool()> ready;
};

// A sales report over the last `days` days (its own range when 0), read
// once its cards are in and no read runs.
template <typename Report>
ReadPage reportOver(int days)
{
    auto *p = new Report;
    if (days > 0)
        p->state()->dateFrom = QDateTime(QDate::currentDate().addDays(-days), QTime(0, 0));
    return {p, [p] { return !p->state()->isLoading() && p->cards()->model()->rowCount() > 0; }};
}

// A list of a day on (the receipts, the shift close) moved `days` back
// once today's is read; read once that read ended too.
template <typename List>
ReadPage dayListFrom(int days)
{
    auto *p = new List;
    auto ended = std::make_shared<int>(0);
    using State = std::remove_pointer_t<decltype(p->state())>;
    QObject::connect(p->state(), &State::loading, p, [p, ended, days](bool on) {
        if (!on && ++*ended == 1)
            p->state()->selectDateFrom(QDate::currentDate().addDays(-days));
    });
    return {p, [ended] { return *ended >= 2; }};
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
        PrinterJobs::install();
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
        counterSale();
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

    // Every sales report, the receipt manager and the shift close on the
    // narrow screen in both languages, each with the demo shop's sales on
    // it: none widens the window past its screen, and everything it shows
    // lies inside the window.
    void reportPagesFitTheNarrowScreen_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *lang : {"th", "en"})
            QTest::newRow(lang) << QString::fromLatin1(lang);
    }
    void reportPagesFitTheNarrowScreen()
    {
        QFETCH(QString, language);
        const QString screen = QStringLiteral("360x740");
        // The cashier, whose receipts the shift close lists.
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier"), language), qPrintable(m_env->errorText()));
        prefs::set(prefs::MakerServerName, m_env->service().baseUrl());
        Translation::instance().switchLanguage(language);
        const auto backToEnglish = qScopeGuard([] { Translation::instance().switchLanguage(QStringLiteral("en")); });
        const int screenWidth = screenNamed(screen)->availableGeometry().width();
        // A cash book the cashier closed yesterday, with its lines.
        const QString closedAt = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 18:00:00");
        brontel::test::UndoOnExit undoBook(m_env->service(), QStringLiteral("DELETE FROM ledger_header WHERE DocNo = 'LGW1'"));
        brontel::test::UndoOnExit undoLines(m_env->service(), QStringLiteral("DELETE FROM ledger_detail WHERE DocNo = 'LGW1'"));
        QVERIFY(m_env->service().exec("INSERT INTO ledger_header (DocNo, DocDate, UserName, Status, Income, Cash) "
                                      "VALUES ('LGW1', ?1, 'cashier', 'A', '12500', '11250.50')", {closedAt}));
        QVERIFY(m_env->service().exec("INSERT INTO ledger_detail (DocNo, ItemNo, UserName, PayType, Description, Amount) "
                                      "VALUES ('LGW1', 1, 'cashier', 'CS', 'Float', '1000'), "
                                      "('LGW1', 2, 'cashier', 'CS', 'Sales of the day', '10250.50')"));
        struct Page {
            const char *name;
            std::function<ReadPage()> open;
        };
        const QList<Page> pages = {
            {"daily", [] { return reportOver<DailySaleReport>(13); }},
            {"monthly", [] { return reportOver<MonthlySaleReport>(60); }},
            {"yearly", [] { return reportOver<YearlySaleReport>(0); }},
            {"sale", [] { return reportOver<SaleReport>(2); }},
            {"best seat", [] { return reportOver<BestSeat>(30); }},
            {"best seller", [] { return reportOver<ProductBestSeller>(30); }},
            {"cash books", [] { return reportOver<LedgerList>(30); }},
            {"cash book", [&] {
                 auto *p = new LedgerListDetail(QStringLiteral("LGW1"), closedAt, QStringLiteral("cashier"),
                                                QStringLiteral("12500"), QStringLiteral("11250.50"));
                 return ReadPage{p, [p] { return !p->state()->lines.isEmpty(); }};
             }},
            {"owner's view", [] {
                 auto *p = new OwnerView;
                 return ReadPage{p, [p] { return !p->findChildren<QWidget *>(QStringLiteral("shopCard")).isEmpty(); }};
             }},
            {"chart", [] {
                 auto *p = new ChartPage(qtTrId("menu.daily_sale") + QStringLiteral(" - ") + qtTrId("app.BarChart"),
                                         reports::saleBarChart({}, QStringLiteral("Daily")));
                 return ReadPage{p, [] { return true; }};
             }},
            {"receipt manager", [] { return dayListFrom<ReceiptMan>(1); }},
            {"shift close", [] { return dayListFrom<CloseShift>(2); }},
        };
        QStringList wide;
        for (const Page &entry : pages) {
            // A window of its own: one page widening it never hides another.
            auto frame = openFrame(screen);
            const QString name = QString::fromLatin1(entry.name);
            const ReadPage shown = entry.open();
            frame->navigator()->push(shown.page);
            QVERIFY2(QTest::qWaitFor(shown.ready, 20000), qPrintable(name + QStringLiteral(" never read its rows")));
            // Every layout the last texts changed settles now (each pass may
            // ask its parent for one more), not at the next paint.
            for (int pass = 0; pass < 8; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            keepShot(frame.get(), QStringLiteral("report_%1_%2").arg(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')), language));
            if (frame->width() > screenWidth || frame->minimumWidth() > screenWidth) {
                wide << QStringLiteral("%1: %2 px").arg(name).arg(qMax(frame->width(), frame->minimumWidth()));
                continue;
            }
            // Nothing shown reaches past the window's edge (a board scrolled
            // sideways), and no line of text is squeezed under its width (a
            // date or a total cut).
            for (const QWidget *w : shown.page->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(shown.page))
                    continue;
                const int right = w->mapTo(frame.get(), QPoint(w->width(), 0)).x();
                const auto *label = qobject_cast<const QLabel *>(w);
                const auto *button = qobject_cast<const QAbstractButton *>(w);
                const QString text = label ? label->text() : button ? button->text() : QString();
                const bool oneLine = button || (label && !label->wordWrap());
                if (right > screenWidth)
                    wide << QStringLiteral("%1: %2 reaches %3 px").arg(name, w->objectName()).arg(right);
                else if (oneLine && !text.isEmpty() && w->width() < w->sizeHint().width())
                    wide << QStringLiteral("%1: \"%2\" cut to %3 of %4 px").arg(name, text).arg(w->width()).arg(w->sizeHint().width());
                else
                    continue;
                break;
            }
            if (const auto *cards = shown.page->findChild<ReportCardView *>())
                if (const QString why = figureCut(cards); !why.isEmpty())
                    wide << name + QStringLiteral(": ") + why;
        }
        QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1Char('\n'))));
    }

    // Ten cash sales on a receipt printer that never answers, through the
    // sale screen in the frame at 1024 x 768: the first receipt is not
    // confirmed (the printer may be stalled), the printer is then told once
    // as one that never confirms, the nine later receipts pass as sent. The
    // notices stay within a quarter of the window, clear of the cart, its
    // total and Pay.
    void silentReceiptPrinterToldOnce()
    {
        const QString screen = QStringLiteral("1024x768");
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier"), QStringLiteral("en")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("SILENT1"));
        prefs::set(prefs::PosID, QStringLiteral("01"));
        Translation::instance().switchLanguage(QStringLiteral("en"));
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter printer(QStringLiteral("127.0.0.112"), silent);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        auto &svc = m_env->service();
        const QString kept = svc.scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(svc, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {kept});
        QVERIFY(svc.exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        const QString path = appSetting.printReceiptPath;
        const auto backPath = qScopeGuard([path] { appSetting.printReceiptPath = path; });
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
        const int wait = PrinterConnection::confirmTimeoutMs;
        const auto backWait = qScopeGuard([wait] { PrinterConnection::confirmTimeoutMs = wait; });
        PrinterConnection::confirmTimeoutMs = 500;

        auto frame = openFrame(screen);
        auto *strip = PrintNoticeArea::attachTo(frame.get());
        QVERIFY(strip);
        constexpr int kSales = 10;
        TakeOrder *sale = nullptr;
        cashSales(*frame, printer, kSales, &sale, [](int) {});
        QVERIFY(!QTest::currentTestFailed());
        // A customer's line in the cart, as the next sale starts.
        sale->tapProduct(rowOf(*sale, QStringLiteral("4")));
        QTRY_COMPARE_WITH_TIMEOUT(sale->state()->cart()->saleItemCount(), 1, 10000);
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("silent_printer_%1_en").arg(screen));
        qInfo("the notices after %d sales: %d px of %d", kSales, strip->height(), frame->height());

        // Told once as what it is: the printer never confirming, the first
        // receipt (not confirmed) with it; nothing for each later receipt.
        const QString printerName = svc.scalar("SELECT PrintName FROM printer WHERE RecordID = 1").trimmed();
        const QString neverConfirms = qtTrId("printing.PrinterNeverConfirms")
                                          .arg(printerNamed(printerName.isEmpty() ? printer.address() : printerName).text());
        QStringList told;
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
            told << n.text();
        QCOMPARE(told.count(neverConfirms), 1);
        QCOMPARE(told.size(), 1);
        QCOMPARE(PrintQueue::instance()->notices().first().printouts.size(), 1);
        QCOMPARE(PrintQueue::instance()->eachNotice().size(), 2);
        QVERIFY2(stripTexts(strip).contains(neverConfirms), qPrintable(stripTexts(strip).join('\n')));

        QVERIFY2(strip->height() <= PrintNoticeArea::heightBound(frame->height()),
                 qPrintable(QStringLiteral("%1 px").arg(strip->height())));
        // What passed in the screen's bar has gone by.
        QTRY_VERIFY_WITH_TIMEOUT(!snackShowing(frame.get()), 30000);
        for (const char *name : {"PayButton", "CartView", "GrandTotal"}) {
            const QString why = coveredOrOutside(sale->findChild<QWidget *>(QLatin1String(name)), frame.get(), strip);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        Translation::instance().switchLanguage(QStringLiteral("th"));
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("silent_printer_%1_th").arg(screen));
        Translation::instance().switchLanguage(QStringLiteral("en"));
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
            PrintQueue::instance()->dismiss(n.key);
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
    }

    // Many notices at once on each terminal screen: the strip shows what
    // fits of a quarter of the window (three rows at most), counts the
    // rest, and See all lists every one.
    void manyNoticesAreCounted_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"1024x768", "800x1280", "360x740"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void manyNoticesAreCounted()
    {
        QFETCH(QString, screen);
        QVERIFY2(m_env->signInAs(QStringLiteral("owner"), QStringLiteral("en")), qPrintable(m_env->errorText()));
        Translation::instance().switchLanguage(QStringLiteral("en"));
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        auto frame = openFrame(screen);
        auto *strip = PrintNoticeArea::attachTo(frame.get());
        QVERIFY(strip);
        frame->navigator()->setRoot(new HomePage);
        QVERIFY(waitForTop<HomePage>(*frame));
        constexpr int kNotes = 6;
        for (int i = 1; i <= kNotes; ++i)
            PrintQueue::instance()->tell(QStringLiteral("Note %1 of the till, long enough to take a line of its own "
                                                        "on a narrow screen and more.").arg(i));
        QTRY_VERIFY(strip->isVisible());
        QTest::qWait(200);
        keepShot(frame.get(), QStringLiteral("many_notices_%1").arg(screen));
        QVERIFY2(strip->height() <= PrintNoticeArea::heightBound(frame->height()),
                 qPrintable(QStringLiteral("%1 px of %2").arg(strip->height()).arg(frame->height())));
        QVERIFY(strip->shownRows() <= PrintNoticeArea::kMostRows);
        QCOMPARE(stripTexts(strip).size(), strip->shownRows());
        QCOMPARE(strip->shownRows() + strip->hiddenRows(), kNotes);
        auto *more = strip->findChild<QLabel *>(QStringLiteral("moreNoticesText"));
        auto *seeAll = strip->findChild<QPushButton *>(QStringLiteral("seeAllNoticesButton"));
        QVERIFY(more && seeAll);
        QVERIFY(more->isVisible() && seeAll->isVisible());
        // Notes of the till, counted as such.
        QCOMPARE(more->accessibleName(),
                 qtTrId(strip->hiddenRows() == 1 ? "printing.HiddenNote" : "printing.HiddenNotes").arg(strip->hiddenRows()));
        // The strip never widens the window past its screen.
        QVERIFY2(frame->width() <= screenNamed(screen)->availableGeometry().width(),
                 qPrintable(QStringLiteral("%1 px wide").arg(frame->width())));
        QCOMPARE(seeAll->accessibleName(), qtTrId("printing.SeeAllNotices"));
        VERIFY_INSIDE(seeAll, frame.get());
        QTest::mouseClick(seeAll, Qt::LeftButton);
        PrintNoticesDialog *all = nullptr;
        QTRY_VERIFY((all = openDialog<PrintNoticesDialog>()) != nullptr);
        QCOMPARE(all->findChildren<QLabel *>(QStringLiteral("printNoticeText")).size(), kNotes);
        all->accept();
    }

    // Four bar tickets whose printer is off, over the home menu at
    // 1024 x 768: told as one row for the printer, the tiles clear of it.
    // Switched to Thai, the row says it in Thai, also read back from disk
    // after a restart; "see each" lists every ticket, and the row's Print
    // again prints all four once the printer is back.
    void failedTicketsLeaveTheHomeTiles()
    {
        const QString screen = QStringLiteral("1024x768");
        QVERIFY2(m_env->signInAs(QStringLiteral("owner"), QStringLiteral("en")), qPrintable(m_env->errorText()));
        Translation::instance().switchLanguage(QStringLiteral("en"));
        const auto backToEnglish = qScopeGuard([] { Translation::instance().switchLanguage(QStringLiteral("en")); });
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        const int busy = PrinterConnection::busyWaitMs;
        const auto backBusy = qScopeGuard([busy] { PrinterConnection::busyWaitMs = busy; });
        PrinterConnection::busyWaitMs = 300;
        const int pause = PrintQueue::pauseAfterTicketMs;
        const auto backPause = qScopeGuard([pause] { PrintQueue::pauseAfterTicketMs = pause; });
        PrintQueue::pauseAfterTicketMs = 0;
        // Nothing listens there: every connection is refused.
        StandInPrinter bar(QStringLiteral("127.0.0.113"));
        QVERIFY2(bar.isRunning(), qPrintable(bar.errorText()));
        const QString refused = QStringLiteral("127.0.0.114:%1").arg(bar.port());
        auto &svc = m_env->service();
        const QString kept = svc.scalar("SELECT PrintAddress FROM printer WHERE RecordID = 3");
        brontel::test::UndoOnExit undo(svc, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {kept});
        QVERIFY(svc.exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {refused}));
        const QString barName = svc.scalar("SELECT Description FROM department WHERE RecordID = 3");

        auto frame = openFrame(screen);
        auto *strip = PrintNoticeArea::attachTo(frame.get());
        QVERIFY(strip);
        frame->navigator()->setRoot(new HomePage);
        auto *home = waitForTop<HomePage>(*frame);
        QVERIFY(home);

        constexpr int kTickets = 4;
        QStringList orders;
        for (int i = 0; i < kTickets; ++i) {
            const QString no = QStringLiteral("NB%1").arg(QDateTime::currentMSecsSinceEpoch() % 1000000 * 10 + i);
            AWAIT_DONE(myAPI::addOrderHeader(brontel::test::orderHeader(no, "T07", "55.0")));
            AWAIT_DONE(myAPI::addOrderDetail(
                brontel::test::orderLine(no, 1, QStringLiteral("8"), QStringLiteral("Thai iced tea"), "1", "55")));
            orders << no;
            PrintQueue::instance()->order(no, {{QStringLiteral("3"), barName}}, PrintJobs::Prompts{});
        }
        QTRY_COMPARE_WITH_TIMEOUT(PrintQueue::instance()->eachNotice().size(), kTickets, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(PrintQueue::instance()->inFlight().isEmpty(), 60000);
        const QList<PrintQueue::Notice> rows = PrintQueue::instance()->notices();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().printouts.size(), kTickets);
        // The printer's row as told now, in the language chosen now.
        const auto rowText = [] { return PrintQueue::instance()->notices().value(0).text(); };
        // Each ticket's notice, and the row, name the ticket in the language
        // chosen now; empty when so, else what is not.
        const auto saidNow = [&] {
            QStringList wrong;
            bool rowNamesOne = false;
            for (const PrintQueue::Notice &n : PrintQueue::instance()->eachNotice()) {
                bool named = false;
                for (const QString &no : orders) {
                    const QString ticket = qtTrId("printing.DocTicket").arg(no, barName);
                    named = named || n.text().contains(ticket);
                    rowNamesOne = rowNamesOne || rowText().contains(ticket);
                }
                if (!named)
                    wrong << n.text();
            }
            if (!rowNamesOne)
                wrong << rowText();
            return wrong.join(QLatin1Char('\n'));
        };
        QCOMPARE(saidNow(), QString());
        const QString english = rowText();
        QVERIFY2(english.contains(QStringLiteral("4")), qPrintable(english));
        QTRY_VERIFY2(stripTexts(strip).contains(english), qPrintable(stripTexts(strip).join('\n')));
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("failed_tickets_%1_en").arg(screen));
        QTRY_VERIFY([&] {
            const auto tiles = home->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^menu_")));
            return !tiles.isEmpty() && tiles.last()->isVisible();
        }());
        QVERIFY2(strip->height() <= PrintNoticeArea::heightBound(frame->height()),
                 qPrintable(QStringLiteral("%1 px").arg(strip->height())));
        const auto tiles = home->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^menu_")));
        // The first row of tiles shows whole; the rest are reached by scrolling.
        int top = std::numeric_limits<int>::max();
        for (QAbstractButton *tile : tiles)
            top = std::min(top, tile->mapToGlobal(QPoint(0, 0)).y());
        for (QAbstractButton *tile : tiles) {
            if (tile->mapToGlobal(QPoint(0, 0)).y() != top)
                continue;
            const QString why = coveredOrOutside(tile, frame.get(), strip);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        for (const char *name : {"commandMenuButton", "languageButton"}) {
            const QString why = coveredOrOutside(home->findChild<QWidget *>(QLatin1String(name)), frame.get(), strip);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }

        // In Thai, now and after a restart from the records on disk.
        Translation::instance().switchLanguage(QStringLiteral("th"));
        QVERIFY2(rowText() != english, qPrintable(rowText()));
        QCOMPARE(saidNow(), QString());
        QTRY_VERIFY2(stripTexts(strip).contains(rowText()), qPrintable(stripTexts(strip).join('\n')));
        QVERIFY(!stripTexts(strip).contains(english));
        // A record kept before the ids were: its words, as they were told.
        const QString oldWords = QStringLiteral("Receipt OLD-1 was not printed (told before).");
        {
            PrintoutRecord old;
            old.what = QStringLiteral("receipt");
            old.docNo = QStringLiteral("OLD-1");
            old.outcome = QStringLiteral("failed");
            old.message = oldWords;
            journal::SaveJournal j(PrintQueue::kJournalKind, QStringLiteral("000000000000"));
            j.open(journal::Rule::Finish);
            j.put(old);
            journal::store::commit();
        }
        journal::store::restartFrom(journal::store::onDisk());
        PrintQueue::instance()->resetForTest();
        Translation::instance().switchLanguage(QStringLiteral("en"));
        QVERIFY(brontel::test::run(PrintQueue::instance()->resume()).ok());
        // The tickets lead; the old receipt's words as they were told.
        const QList<PrintQueue::Notice> back = PrintQueue::instance()->notices();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.last().text(), oldWords);
        PrintQueue::instance()->dismiss(back.last().key);
        QCOMPARE(PrintQueue::instance()->notices().size(), 1);
        QTRY_VERIFY2(stripTexts(strip).contains(rowText()), qPrintable(stripTexts(strip).join('\n')));
        const QString englishAgain = rowText();
        QCOMPARE(saidNow(), QString());
        Translation::instance().switchLanguage(QStringLiteral("th"));
        QVERIFY2(rowText() != englishAgain, qPrintable(rowText()));
        QCOMPARE(saidNow(), QString());
        QTRY_VERIFY2(stripTexts(strip).contains(rowText()), qPrintable(stripTexts(strip).join('\n')));
        QTest::qWait(300);
        keepShot(frame.get(), QStringLiteral("failed_tickets_%1_th").arg(screen));

        // "See each": one row per ticket, each naming its order.
        auto *each = strip->findChild<QPushButton *>(QStringLiteral("seeEachButton"));
        QVERIFY(each && each->isVisible() && !each->accessibleName().isEmpty());
        QTest::mouseClick(each, Qt::LeftButton);
        PrintNoticesDialog *all = nullptr;
        QTRY_VERIFY((all = openDialog<PrintNoticesDialog>()) != nullptr);
        QStringList listed;
        for (const QLabel *l : all->findChildren<QLabel *>(QStringLiteral("printNoticeText")))
            listed << l->text();
        QCOMPARE(listed.size(), kTickets);
        for (const QString &no : orders)
            QVERIFY2(listed.filter(no).size() == 1, qPrintable(no + QLatin1Char('\n') + listed.join('\n')));
        for (QPushButton *b : all->findChildren<QPushButton *>())
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        keepShot(all, QStringLiteral("failed_tickets_all_%1_th").arg(screen));
        all->accept();

        // The printer back: the row's Print again prints each ticket once.
        QVERIFY(svc.exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()}));
        QPushButton *again = nullptr;
        for (QPushButton *b : strip->findChildren<QPushButton *>(QStringLiteral("printAgainButton")))
            if (b->isVisible())
                again = b;
        QVERIFY(again);
        QCOMPARE(again->accessibleName(), qtTrId("printing.PrintAgain"));
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(bar.jobCount(), kTickets, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(PrintQueue::instance()->notices().isEmpty(), 30000);
        QTRY_VERIFY(!strip->isVisible());
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
    }

    // A cash sale's receipt printed again from its notice, in See all as a
    // cashier taps it: the drawer opens only when the first print never
    // left (nothing of it on the paper, the drawer never kicked). A
    // receipt sent whole and not confirmed, or cut off after its bytes
    // went out, prints without it.
    void printAgainOpensTheDrawerOnlyForAReceiptThatNeverLeft_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("drawerOnPrintAgain");
        QTest::newRow("not confirmed (a printer that never answers)") << QStringLiteral("silent") << 0;
        QTest::newRow("in doubt (reset once the job was out)") << QStringLiteral("reset") << 0;
        QTest::newRow("failed before any byte (printer away)") << QStringLiteral("away") << 1;
    }
    void printAgainOpensTheDrawerOnlyForAReceiptThatNeverLeft()
    {
        QFETCH(QString, fault);
        QFETCH(int, drawerOnPrintAgain);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier"), QStringLiteral("en")), qPrintable(m_env->errorText()));
        const QString device = QStringLiteral("DRW") + fault.left(1).toUpper();
        m_env->useDevice(device);
        prefs::set(prefs::PosID, QStringLiteral("01"));
        Translation::instance().switchLanguage(QStringLiteral("en"));
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        const int wait = PrinterConnection::confirmTimeoutMs;
        const auto backWait = qScopeGuard([wait] { PrinterConnection::confirmTimeoutMs = wait; });
        PrinterConnection::confirmTimeoutMs = 500;
        const int busy = PrinterConnection::busyWaitMs;
        const auto backBusy = qScopeGuard([busy] { PrinterConnection::busyWaitMs = busy; });
        PrinterConnection::busyWaitMs = 300;
        const QString path = appSetting.printReceiptPath;
        const auto backPath = qScopeGuard([path] { appSetting.printReceiptPath = path; });
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
        PrinterFaults faults;
        faults.noStatus = fault == QLatin1String("silent");
        faults.resetOnClose = fault == QLatin1String("reset");
        const QString host = fault == QLatin1String("silent") ? QStringLiteral("127.0.0.161")
                             : fault == QLatin1String("reset") ? QStringLiteral("127.0.0.162")
                                                               : QStringLiteral("127.0.0.163");
        StandInPrinter printer(host, faults);
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        auto &svc = m_env->service();
        const QString kept = svc.scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit undo(svc, "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {kept});
        // Away: nothing listens at its address while the sale prints.
        const QString firstAddress =
            fault == QLatin1String("away") ? QStringLiteral("127.0.0.164:%1").arg(printer.port()) : printer.address();
        QVERIFY(svc.exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {firstAddress}));
        // The drawer commands of a printer's job.
        const auto drawerKicks = [&printer](int job) {
            const QStringList log = printer.waitForJobLog(job);
            if (!log.contains(QStringLiteral("cut full")))
                return -1;
            return int(log.filter(QRegularExpression(QStringLiteral("^drawer "))).size());
        };

        auto frame = openFrame(QStringLiteral("1024x768"));
        auto *strip = PrintNoticeArea::attachTo(frame.get());
        QVERIFY(strip);
        counterSale();
        auto *sale = new TakeOrder;
        frame->navigator()->setRoot(sale);
        QVERIFY(QTest::qWaitFor([&] { return sale->state()->isStarted(); }, 30000));
        QTRY_VERIFY(rowOf(*sale, QStringLiteral("4")) >= 0);
        sale->tapProduct(rowOf(*sale, QStringLiteral("4")));
        QTRY_COMPARE_WITH_TIMEOUT(sale->state()->cart()->saleItemCount(), 1, 10000);
        QString why;
        ReceiptNoDialog *receipt = saletest::payCashAmountDue(*sale, &why);
        QVERIFY2(receipt, qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(!PrintQueue::instance()->eachNotice().isEmpty()
                                     && PrintQueue::instance()->inFlight().isEmpty(),
                                 20000);
        QTest::mouseClick(receipt->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog<ReceiptNoDialog>(), 10000);
        const QString docNo =
            svc.scalar("SELECT DocNo FROM bill_header WHERE DeviceID = ?1 ORDER BY rowid DESC LIMIT 1", {device});
        QVERIFY(!docNo.isEmpty());
        if (fault != QLatin1String("away"))
            QTRY_COMPARE_WITH_TIMEOUT(printer.jobCount(), 1, 20000);
        const int before = printer.jobCount();
        if (fault == QLatin1String("away")) {
            QCOMPARE(before, 0);
            QVERIFY(svc.exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        } else {
            // The sale's own print: the drawer once.
            QCOMPARE(before, 1);
            QCOMPARE(drawerKicks(1), 1);
        }

        // See all, the receipt's own row, Print again.
        auto *all = qobject_cast<PrintNoticesDialog *>(strip->showAll());
        QVERIFY(all);
        QTRY_VERIFY(all->isVisible());
        QPushButton *again = nullptr;
        for (QFrame *row : all->findChildren<QFrame *>(QStringLiteral("printNotice"))) {
            auto *text = row->findChild<QLabel *>(QStringLiteral("printNoticeText"));
            if (row->isVisible() && text && text->text().contains(docNo))
                again = row->findChild<QPushButton *>(QStringLiteral("printAgainButton"));
        }
        QVERIFY2(again && again->isVisible(), qPrintable(docNo + QStringLiteral(" has no Print again")));
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobCount(), before + 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(PrintQueue::instance()->inFlight().isEmpty(), 20000);
        const int kicks = drawerKicks(before + 1);
        qInfo("%s: receipt %s, the printer's jobs %d, drawer commands on Print again %d", qPrintable(fault),
              qPrintable(docNo), printer.jobCount(), kicks);
        QVERIFY2(kicks >= 0, "Print again did not print the receipt whole");
        QCOMPARE(kicks, drawerOnPrintAgain);
        all->accept();
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
            PrintQueue::instance()->dismiss(n.key);
    }

    // A shop's day through the real screens: ten cash sales on a receipt
    // printer that never answers, then six table orders whose kitchen
    // tickets fail by turns (the kitchen printer out of paper, the bar's
    // switched off). After every order the newest failed ticket leads the
    // strip, its first words shown whole, on the sale screen and again on
    // the table board; the window never grows past the screen; what does
    // not fit is counted by kind. The strip's rows go to the log at every
    // step.
    void dayOfFailuresAt1024InThai() { dayOfFailures(QStringLiteral("1024x768"), QStringLiteral("th")); }
    void dayOfFailuresAt360InEnglish() { dayOfFailures(QStringLiteral("360x740"), QStringLiteral("en")); }
    void dayOfFailuresAt360InThai() { dayOfFailures(QStringLiteral("360x740"), QStringLiteral("th")); }

private:
    // Cash sales of one dish each through the frame's sale screen at the
    // counter, the receipts on `printer`; `afterEach(n)` once sale n's
    // receipt has left and its box is closed.
    void cashSales(MyApp &frame, const StandInPrinter &printer, int sales, TakeOrder **saleScreen,
                   const std::function<void(int)> &afterEach)
    {
        counterSale();
        auto *sale = new TakeOrder;
        *saleScreen = sale;
        frame.navigator()->setRoot(sale);
        QVERIFY(QTest::qWaitFor([&] { return sale->state()->isStarted(); }, 30000));
        QTRY_VERIFY(rowOf(*sale, QStringLiteral("4")) >= 0);
        for (int n = 1; n <= sales; ++n) {
            sale->tapProduct(rowOf(*sale, QStringLiteral("4")));
            QTRY_COMPARE_WITH_TIMEOUT(sale->state()->cart()->saleItemCount(), 1, 10000);
            QString why;
            ReceiptNoDialog *receipt = saletest::payCashAmountDue(*sale, &why);
            QVERIFY2(receipt, qPrintable(why));
            QTRY_COMPARE_WITH_TIMEOUT(printer.jobCount(), n, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(PrintQueue::instance()->inFlight().isEmpty(), 20000);
            QTest::mouseClick(receipt->closeButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!openDialog<ReceiptNoDialog>(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(sale->state()->cart()->saleItemCount(), 0, 10000);
            afterEach(n);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void dayOfFailures(const QString &screen, const QString &language)
    {
        QScreen *shownOn = screenNamed(screen);
        QVERIFY(shownOn);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier"), language), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("DAY") + screen);
        prefs::set(prefs::PosID, QStringLiteral("01"));
        Translation::instance().switchLanguage(language);
        const auto backToEnglish = qScopeGuard([] { Translation::instance().switchLanguage(QStringLiteral("en")); });
        PrintQueue::instance()->resetForTest();
        const auto clear = qScopeGuard([] { PrintQueue::instance()->resetForTest(); });
        const int pause = PrintQueue::pauseAfterTicketMs;
        const auto backPause = qScopeGuard([pause] { PrintQueue::pauseAfterTicketMs = pause; });
        PrintQueue::pauseAfterTicketMs = 0;
        const int wait = PrinterConnection::confirmTimeoutMs;
        const auto backWait = qScopeGuard([wait] { PrinterConnection::confirmTimeoutMs = wait; });
        PrinterConnection::confirmTimeoutMs = 500;
        const QString path = appSetting.printReceiptPath;
        const auto backPath = qScopeGuard([path] { appSetting.printReceiptPath = path; });
        appSetting.printReceiptPath = QStringLiteral("NETWORK");

        PrinterFaults silent;
        silent.noStatus = true;
        StandInPrinter receipts(QStringLiteral("127.0.0.121"), silent);
        PrinterFaults paperOut;
        paperOut.paperOut = true;
        StandInPrinter kitchen(QStringLiteral("127.0.0.122"), paperOut);
        PrinterFaults off;
        off.off = true;
        StandInPrinter bar(QStringLiteral("127.0.0.123"), off);
        for (const StandInPrinter *p : {&receipts, &kitchen, &bar})
            QVERIFY2(p->isRunning(), qPrintable(p->errorText()));
        auto &svc = m_env->service();
        const QString setAddress = QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = ?2");
        std::vector<std::unique_ptr<brontel::test::UndoOnExit>> undo;
        for (const auto &[record, printer] : {std::pair{1, &receipts}, std::pair{2, &kitchen}, std::pair{3, &bar}}) {
            const QString id = QString::number(record);
            const QString kept = svc.scalar("SELECT PrintAddress FROM printer WHERE RecordID = ?1", {id});
            undo.push_back(std::make_unique<brontel::test::UndoOnExit>(svc, setAddress, QStringList{kept, id}));
            QVERIFY(svc.exec(setAddress, {printer->address(), id}));
        }
        const auto departmentName = [&svc](const char *id) {
            return svc.scalar("SELECT Description FROM department WHERE RecordID = ?1", {QString::fromLatin1(id)});
        };

        auto frame = openFrame(screen);
        auto *strip = PrintNoticeArea::attachTo(frame.get());
        QVERIFY(strip);
        const int screenWidth = shownOn->availableGeometry().width();
        const auto log = [&](const QString &step) {
            qInfo("%s %s, %s: %s", qPrintable(screen), qPrintable(language), qPrintable(step),
                  qPrintable(stripShows(strip)));
        };
        // The window within its screen, the strip within its bound, and
        // every button of the strip inside the window and named.
        const auto whole = [&]() -> QString {
            if (frame->width() > screenWidth)
                return QStringLiteral("the window is %1 px wide on a %2 px screen").arg(frame->width()).arg(screenWidth);
            if (strip->height() > PrintNoticeArea::heightBound(frame->height()))
                return QStringLiteral("the strip takes %1 px of %2").arg(strip->height()).arg(frame->height());
            for (const QPushButton *b : strip->findChildren<QPushButton *>()) {
                if (!b->isVisible())
                    continue;
                if (b->accessibleName().isEmpty())
                    return b->objectName() + QStringLiteral(" has no name");
                if (const QString why = outside(b, frame.get()); !why.isEmpty())
                    return why;
            }
            return {};
        };
#define VERIFY_WHOLE()                                      \
    do {                                                    \
        const QString why = whole();                        \
        QVERIFY2(why.isEmpty(), qPrintable(why));           \
    } while (false)

        // The cash sales: the first receipt not confirmed, then the printer
        // told as one that never confirms.
        TakeOrder *sale = nullptr;
        cashSales(*frame, receipts, 10, &sale, [&](int n) {
            VERIFY_WHOLE();
            log(QStringLiteral("sale %1").arg(n));
        });
        QVERIFY(!QTest::currentTestFailed());
        // The printer's one note, the first receipt with it.
        QCOMPARE(PrintQueue::instance()->notices().size(), 1);

        // Every failure in the order it was told (its first words kept).
        QStringList toldInTurn;
        QMap<QString, QString> textOf;
        const auto follow = connect(PrintQueue::instance(), &PrintQueue::noticesChanged, this, [&] {
            for (const PrintQueue::Notice &n : PrintQueue::instance()->eachNotice()) {
                if (!textOf.contains(n.key))
                    toldInTurn << n.key;
                textOf.insert(n.key, n.text());
            }
        });
        const auto unfollow = qScopeGuard([follow] { disconnect(follow); });

        auto *board = new Order;
        frame->navigator()->setRoot(board);
        QTRY_VERIFY_WITH_TIMEOUT(!board->state()->firstLoad, 30000);
        // Tom Yum (hot kitchen), Som Tam (cold kitchen): their printer is
        // out of paper; coconut water (bar): its printer switched off.
        struct Dish {
            const char *product;
            const char *department;
        };
        const Dish hot{"4", "1"}, cold{"6", "2"}, drink{"9", "3"};
        const std::vector<std::vector<Dish>> orders = {{hot, drink}, {hot, cold}, {drink}, {cold}, {hot, cold}, {hot, drink}};
        QString newest;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const QString tableNo = QStringLiteral("T0%1").arg(i + 1);
            int row = -1;
            for (int r = 0; r < board->state()->orderTableList.size(); ++r)
                if (board->state()->orderTableList.at(r).tableNo == tableNo)
                    row = r;
            QVERIFY2(row >= 0, qPrintable(tableNo));
            board->openTable(row);
            TakeOrder *table = waitForTop<TakeOrder>(*frame);
            QVERIFY(table);
            QVERIFY(QTest::qWaitFor([&] { return table->state()->isStarted(); }, 30000));
            for (const Dish &d : orders.at(i)) {
                const int lines = table->state()->cart()->saleItemCount();
                QTRY_VERIFY(rowOf(*table, QLatin1String(d.product)) >= 0);
                table->tapProduct(rowOf(*table, QLatin1String(d.product)));
                QTRY_COMPARE_WITH_TIMEOUT(table->state()->cart()->saleItemCount(), lines + 1, 10000);
            }
            BarWatch bars;
            ConfirmDialog::setNextAnswers({true});
            table->doSaveOrder();
            QTRY_COMPARE_WITH_TIMEOUT(table->cartView()->model()->rowCount(), 0, 30000);
            const QString no = svc.scalar("SELECT OrderID FROM order_header WHERE TableNo = ?1 ORDER BY rowid DESC",
                                          {tableNo});
            QVERIFY(!no.isEmpty());
            brontel::test::ScreenTest::closeDialogs();
            // Each of its tickets told as not printed, on the sale screen.
            QStringList tickets;
            for (const Dish &d : orders.at(i))
                tickets << qtTrId("printing.DocTicket").arg(no, departmentName(d.department));
            const auto allTold = [&] {
                for (const QString &t : tickets)
                    if (std::none_of(textOf.cbegin(), textOf.cend(), [&t](const QString &s) { return s.startsWith(t); }))
                        return false;
                return true;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(allTold(), qPrintable(stripShows(strip)), 30000);
            newest.clear();
            for (const QString &key : std::as_const(toldInTurn))
                for (const QString &t : std::as_const(tickets))
                    if (textOf.value(key).startsWith(t))
                        newest = t;
            QTRY_VERIFY2(firstWordsShown(strip, frame.get(), newest).isEmpty(),
                         qPrintable(firstWordsShown(strip, frame.get(), newest)));
            QVERIFY2(stripTexts(strip).value(0).startsWith(newest), qPrintable(stripShows(strip)));
            VERIFY_WHOLE();
            // Its tickets passed in bars off the cart's totals, none red
            // (a ticket starting to print is no failure).
            const QRect totals(table->footer()->mapToGlobal(QPoint(0, 0)), table->footer()->size());
            for (const BarWatch::Seen &bar : std::as_const(bars.seen)) {
                QVERIFY2(!bar.at.intersects(totals), qPrintable(QStringLiteral("over the totals: ") + bar.text));
                const bool ticket = std::any_of(tickets.cbegin(), tickets.cend(),
                                                [&bar](const QString &t) { return bar.text.contains(t); });
                QVERIFY2(!ticket || !bar.red, qPrintable(QStringLiteral("in red: ") + bar.text));
            }
            // A kitchen ticket reaches its printer (out of paper) and
            // passes; the bar's never connects.
            const bool kitchen = std::any_of(orders.at(i).cbegin(), orders.at(i).cend(),
                                             [](const Dish &d) { return QLatin1String(d.department) != "3"; });
            QVERIFY2(!kitchen || !bars.seen.isEmpty(), "no ticket passed in a bar");
            log(QStringLiteral("order %1 (%2), the sale screen").arg(i + 1).arg(no));
            keepShot(frame.get(), QStringLiteral("day_%1_%2_order%3_sale").arg(screen, language).arg(i + 1));

            // Back on the board: the same row leads.
            table->goBack();
            QVERIFY(waitForTop<Order>(*frame) == board);
            QTRY_VERIFY2(firstWordsShown(strip, frame.get(), newest).isEmpty(),
                         qPrintable(firstWordsShown(strip, frame.get(), newest)));
            QVERIFY2(stripTexts(strip).value(0).startsWith(newest), qPrintable(stripShows(strip)));
            VERIFY_WHOLE();
            log(QStringLiteral("order %1, the board").arg(i + 1));
        }
        keepShot(frame.get(), QStringLiteral("day_%1_%2_board").arg(screen, language));
        // And over the home menu.
        frame->navigator()->setRoot(new HomePage);
        QVERIFY(waitForTop<HomePage>(*frame));
        QTRY_VERIFY2(firstWordsShown(strip, frame.get(), newest).isEmpty(),
                     qPrintable(firstWordsShown(strip, frame.get(), newest)));
        VERIFY_WHOLE();
        log(QStringLiteral("the home menu"));

        // What does not fit is counted by kind: the receipt that went to
        // the silent printer is with that printer's note, never above a ticket.
        auto *more = strip->findChild<QLabel *>(QStringLiteral("moreNoticesText"));
        QVERIFY(more);
        QVERIFY2(strip->hiddenRows() > 0 && more->isVisible(), qPrintable(stripShows(strip)));
        QVERIFY2(!more->accessibleName().contains(qtTrId("printing.HiddenReceiptNotConfirmed").arg(1)),
                 qPrintable(more->accessibleName()));
        QVERIFY2(more->accessibleName().contains(qtTrId("printing.HiddenNote").arg(1)),
                 qPrintable(more->accessibleName()));

        // A tap on a row's text opens every notice whole.
        auto *first = strip->findChild<QLabel *>(QStringLiteral("printNoticeText"));
        QVERIFY(first && first->isVisible());
        QTest::mouseClick(first, Qt::LeftButton);
        PrintNoticesDialog *all = nullptr;
        QTRY_VERIFY((all = openDialog<PrintNoticesDialog>()) != nullptr);
        QCOMPARE(all->findChildren<QLabel *>(QStringLiteral("printNoticeText")).size(),
                 int(PrintQueue::instance()->eachNotice().size()));
        all->accept();
        for (const PrintQueue::Notice &n : PrintQueue::instance()->notices())
            PrintQueue::instance()->dismiss(n.key);
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
#undef VERIFY_WHOLE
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
