// What a finger taps on the first screens, in the app's frame under its
// style sheet, in Thai and English: every row of the sign-in's language
// menu, the home page's menus and the check-out board's menu is at least
// 48 px high, and the split dialog's Add button is at least 48 x 48.
#include "HomePage.h"
#include "LoginScreen.h"
#include "ScreenTest.h"
#include "checkout/Checkout.h"
#include "sale/CoPaymentDialog.h"
#include "shell/AppTheme.h"
#include "shell/DialogTitleBar.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kFinger = 48;

// Each menu that shows, measured as it shows and then closed: the lowest
// row among its entries, and the captions of its entries.
class MenuRows : public QObject
{
public:
    MenuRows() { qApp->installEventFilter(this); }
    ~MenuRows() override { qApp->removeEventFilter(this); }

    struct Seen {
        QString name;
        int lowest = 0;
        QStringList captions;
    };
    QList<Seen> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (menu && event->type() == QEvent::Show) {
            // Measured once it is laid out and shown; closed so that a menu
            // run by exec() returns.
            QMetaObject::invokeMethod(
                this,
                [this, m = QPointer<QMenu>(menu)] {
                    if (!m)
                        return;
                    Seen s{m->objectName(), INT_MAX, {}};
                    for (QAction *a : m->actions()) {
                        if (a->isSeparator() || !a->isVisible())
                            continue;
                        s.lowest = std::min(s.lowest, m->actionGeometry(a).height());
                        s.captions << a->text();
                    }
                    seen << s;
                    // BRONTEL_SCREENSHOTS_DIR=/some/dir keeps each menu's picture, for a look.
                    if (const QString dir = qEnvironmentVariable("BRONTEL_SCREENSHOTS_DIR"); !dir.isEmpty())
                        m->grab().save(QStringLiteral("%1/menu_%2_%3.png")
                                           .arg(dir, s.name, Translation::instance().language()));
                    m->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TestFingerSizes : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    // Taps `button` and waits for the menu it opens to be measured.
    static MenuRows::Seen menuOf(QToolButton *button)
    {
        MenuRows rows;
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !rows.seen.isEmpty(); }, 10000))
            return {};
        return rows.seen.first();
    }

    static void verifyRows(const MenuRows::Seen &menu, int entries)
    {
        QCOMPARE(menu.captions.size(), entries);
        QVERIFY2(menu.lowest >= kFinger, qPrintable(QStringLiteral("%1: a row %2 px high (%3)")
                                                        .arg(menu.name).arg(menu.lowest)
                                                        .arg(menu.captions.join(QStringLiteral(", ")))));
    }

    static void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("th") << "th";
        QTest::newRow("en") << "en";
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        AppTheme::loadFonts();
    }

    void menuRowsFitAFinger_data() { languages(); }
    void menuRowsFitAFinger()
    {
        QFETCH(QString, language);
        QVERIFY2(m_env->signInAs(QStringLiteral("owner"), language), qPrintable(m_env->errorText()));
        Translation::instance().switchLanguage(language);
        MyApp frame;  // the app's style sheet, as main shows it
        frame.resize(1024, 768);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        frame.navigator()->setRoot(new LoginScreen);
        auto *login = qobject_cast<LoginScreen *>(frame.navigator()->top());
        QVERIFY(login);
        verifyRows(menuOf(login->findChild<QToolButton *>(QStringLiteral("languageButton"))), 2);

        frame.navigator()->setRoot(new HomePage);
        auto *home = qobject_cast<HomePage *>(frame.navigator()->top());
        QVERIFY(home);
        verifyRows(menuOf(home->findChild<QToolButton *>(QStringLiteral("languageButton"))), 2);
        verifyRows(menuOf(home->findChild<QToolButton *>(QStringLiteral("commandMenuButton"))), 6);

        auto *board = new Checkout;
        frame.navigator()->push(board);
        QToolButton *menuButton = board->findChild<DialogTitleBar *>()->button(QStringLiteral("app.Menu"));
        QVERIFY(menuButton);
        verifyRows(menuOf(menuButton), 2);
    }

    // The split dialog's Add, beside the amount it adds.
    void splitAddFitsAFinger_data() { languages(); }
    void splitAddFitsAFinger()
    {
        QFETCH(QString, language);
        Translation::instance().switchLanguage(language);
        MyApp frame;
        PaymentTypeModel cash;
        cash.recordID = QStringLiteral("1");
        cash.description = QStringLiteral("เงินสด Cash");
        cash.type = QStringLiteral("CS");
        // A payment type of a long description, chosen in the drop-down.
        cash.description = QStringLiteral("บัตรเครดิต / เดบิต Credit or debit card");
        CoPaymentDialog split(cash.description, QStringLiteral("100"), [](const QList<myAPI::CoPayment> &) {},
                              {cash.description}, {cash}, &frame);
        split.show();
        QVERIFY(QTest::qWaitForWindowExposed(&split));
        auto *add = split.findChild<QToolButton *>(QStringLiteral("add"));
        QVERIFY(add);
        QVERIFY2(add->width() >= kFinger && add->height() >= kFinger,
                 qPrintable(QStringLiteral("%1 x %2").arg(add->width()).arg(add->height())));
        QVERIFY(split.rect().contains(QRect(add->mapTo(&split, QPoint(0, 0)), add->size())));
        // Within its 320 still, beside the payment dialog it opens next to.
        QVERIFY2(split.width() <= 320, qPrintable(QString::number(split.width())));
        QCOMPARE(add->accessibleName(), qtTrId("app.Add"));
    }
};

QTEST_MAIN(TestFingerSizes)
#include "tst_finger_sizes.moc"
