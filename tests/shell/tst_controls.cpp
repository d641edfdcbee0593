/*
 * Exercises the small widgets and helpers that the screens are built from, mostly through what a
 * user would do or see. A case builds its own window, drives it by keys, mouse events or direct
 * calls, and reads back texts, geometry and the colours of grabbed pixels. Whatever depends on
 * time, such as passing notes, dialogs and menus, is followed by letting the event loop run until
 * the expected state appears. The pure rules, such as the number cap and the table colours, are
 * checked from data tables without a window.
 */
#include "CheckRotation.h"
#include "ConfirmDismissible.h"
#include "CustomMaxValueInputFormatter.h"
#include "DeviceView.h"
#include "MyApp.h"
#include "OpenUrl.h"
#include "PopupMenuChildrenItem.h"
#include "Responsive.h"
#include "SafetyText.h"
#include "SnackBar.h"
#include "TestSettings.h"
#include "Utils.h"
#include "AppSafeArea.h"
#include "BackgroundApp.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Windows live on the stack of their case, so a bar or dialog looked up by object name is the one
// that case made.
class TestControls : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Above 9999 the text becomes "9999" with the cursor at 3, one place before the end: "12345"
    // with cursor 5 gives "9999" and 3. Up to 9999 both text and cursor pass unchanged.
    void maxValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        QTest::newRow("empty") << "" << 0 << "" << 0;
        QTest::newRow("9999") << "9999" << 4 << "9999" << 4;
        QTest::newRow("0") << "0" << 1 << "0" << 1;
        QTest::newRow("10000") << "10000" << 5 << "9999" << 3;
        QTest::newRow("12345") << "12345" << 5 << "9999" << 3;
        // Five characters but worth 123: the cap goes by the value, not the length, and the zeros
        // are kept.
        QTest::newRow("leading zeros") << "00123" << 5 << "00123" << 5;
        // Too long for any built-in integer type, so a failed conversion must count as too large
        // and not as 0.
        QTest::newRow("beyond any integer") << "123456789012345678901234" << 24 << "9999" << 3;
    }
    void maxValue()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        // The first pair is the text and cursor before the edit, the second the edit being judged.
        const auto out = CustomMaxValueInputFormatter::formatEditUpdate({"1", 1}, {text, cursor});
        QCOMPARE(out.text, expected);
        QCOMPARE(out.cursor, expectedCursor);
    }

    // As the callers use it: digits only, a length limit, then the cap.
    void maxValueInAField()
    {
        QLineEdit edit;
        // Five and not four: the fifth digit has to reach the validator for the cap to act at all.
        edit.setMaxLength(5);
        // setValidator() does not take ownership, so the field is given as parent to free the
        // validator.
        edit.setValidator(new CustomMaxValueInputFormatter(&edit));
        edit.show();
        QTest::keyClicks(&edit, "1234");
        QCOMPARE(edit.text(), QStringLiteral("1234"));
        // "1234" and "5" make 12345, above the cap, so the field shows "9999" with the cursor
        // before its last digit.
        QTest::keyClicks(&edit, "5");
        QCOMPARE(edit.text(), QStringLiteral("9999"));
        QCOMPARE(edit.cursorPosition(), 3);
    }

    void maxValueDigitsOnly()
    {
        QLineEdit edit;
        auto *v = new CustomMaxValueInputFormatter(&edit);
        v->setDigitsOnly(true);
        edit.setValidator(v);
        edit.show();
        // The letter, the dash and the space are dropped one by one as typed, and the digits
        // around them stay.
        QTest::keyClicks(&edit, "1a2-3 4");
        QCOMPARE(edit.text(), QStringLiteral("1234"));
        // 12347 is above the cap, so filtering and capping work together.
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), QStringLiteral("9999"));
    }

    // The status is compared as text: just "0" is free, while "" and "00" take the busy colour
    // although they might also be read as zero. The alpha of 179 is about 70 %.
    void tableStatusColor_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("color");
        const QColor white(255, 255, 255, 179), orange(0xFF, 0xE0, 0xB2, 179);
        QTest::newRow("free") << "0" << white;
        QTest::newRow("busy") << "1" << orange;
        QTest::newRow("empty") << "" << orange;
        QTest::newRow("00") << "00" << orange;
    }
    void tableStatusColor()
    {
        QFETCH(QString, status);
        QFETCH(QColor, color);
        QCOMPARE(Responsive::tableStatusColor(status), color);
    }

    // The switch is on width against height: equal sides still count as portrait, and one pixel
    // more in width (801 by 800) is enough to turn.
    void layoutSwitches_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("square") << QSize(600, 600) << true;
        QTest::newRow("tall") << QSize(400, 800) << true;
        QTest::newRow("wide") << QSize(801, 800) << false;
    }
    void layoutSwitches()
    {
        QFETCH(QSize, size);
        QFETCH(bool, portrait);
        auto *p = new QLabel("p"), *l = new QLabel("l"), *n = new QLabel("n"), *w = new QLabel("w");
        CheckRotation rotation(p, l);
        DeviceView view(n, w);
        rotation.resize(size);
        view.resize(size);
        rotation.show();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Compares the pointers, so it is the very widget handed in that is shown.
        QCOMPARE(rotation.currentWidget(), portrait ? p : l);
        QCOMPARE(view.currentWidget(), portrait ? n : w);
    }

    // The rows cover a short text, an empty one and one too long for a single line of the 500
    // pixel window.
    void snackBar_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "บันทึกไม่สำเร็จ";
        QTest::newRow("empty") << "";
        QTest::newRow("two lines") << "A document left unfinished (R012612150002) was finished: its receipt is stored.";
    }
    void snackBar()
    {
        QFETCH(QString, message);
        QWidget window;
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The bar is asked for from a widget inside the window, yet it must span the whole window,
        // as the width check shows.
        auto *inner = new QLabel("x", &window);
        showSnackBar(inner, message);
        auto *bar = window.findChild<QLabel *>("SnackBar");
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), message);
        QCOMPARE(bar->width(), window.width());
        // bottom() is the last row inside the rectangle, so a bar flush with a 400 pixel window
        // ends at 399.
        QCOMPARE(bar->geometry().bottom(), window.height() - 1);
        // A pixel near the corner, away from the text, gives the background colour.
        QCOMPARE(bar->grab().toImage().pixelColor(2, 2).rgb(), QColor(0xD3, 0x2F, 0x2F).rgb());
        QCOMPARE(bar->font().pointSize(), 16);
        // Tall enough for every line the message wraps to.
        if (const int needed = bar->heightForWidth(bar->width()); needed > 0)
            QCOMPARE(bar->height(), needed);
        // A second measure that does not rest on the label's own height for its width: a text
        // wider than the bar on one line needs at least two lines.
        if (bar->fontMetrics().horizontalAdvance(message) > bar->width())
            QVERIFY(bar->height() >= 2 * bar->fontMetrics().lineSpacing());
        // Gone after its 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<QLabel *>("SnackBar"), 10000);
    }

    // A process's passing notes inside one part of a window: grey, at the
    // foot of that part only, and a note of the same slot takes the place
    // of the one before, while another slot's stays.
    void snackBarsInAPartOfTheWindow()
    {
        QWidget window;
        window.resize(800, 600);
        auto *part = new QWidget(&window);
        // The part is smaller than the window both ways, so a bar placed on the window by mistake
        // would be 800 wide and end at 599 instead of 600 and 399.
        part->setGeometry(0, 0, 600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Counts visible bars only, so one that is hidden but not yet deleted does not disturb the
        // lists.
        const auto shown = [part] {
            QStringList texts;
            for (QLabel *bar : part->findChildren<QLabel *>("SnackBar"))
                if (bar->isVisible())
                    texts << bar->text();
            return texts;
        };
        showSnackBarIn(part, "Printing the bar's ticket", SnackTone::Passing, "order-1");
        auto *bar = part->findChild<QLabel *>("SnackBar");
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), part->height() - 1);
        QCOMPARE(bar->width(), part->width());
        QCOMPARE(bar->grab().toImage().pixelColor(2, 2).rgb(), QColor(0x45, 0x5A, 0x64).rgb());
        // Direct children only: a full search would also find the bar inside the part.
        QVERIFY(!window.findChild<QLabel *>("SnackBar", Qt::FindDirectChildrenOnly));
        // The same slot name, "order-1", replaces the running note at once although its text and
        // tone differ; "order-2" below gets a bar of its own.
        showSnackBarIn(part, "The bar's ticket printed", SnackTone::Success, "order-1");
        QCOMPARE(shown(), QStringList{"The bar's ticket printed"});
        showSnackBarIn(part, "Printing the kitchen's ticket", SnackTone::Passing, "order-2");
        QCOMPARE(shown().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(shown().isEmpty(), 10000);
    }

    // Notes that come in a row are all read: each stays its 3 s, the newest
    // at the bottom and the others above it, never over each other; the same
    // note again is one bar; past half the window a note waits its turn.
    void snackBarsInARow()
    {
        QWidget window;
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sorted from top to bottom, so the last in the list is the newest note.
        auto shown = [&window] {
            QList<QLabel *> bars;
            for (QLabel *bar : window.findChildren<QLabel *>("SnackBar"))
                if (bar->isVisible())
                    bars << bar;
            std::sort(bars.begin(), bars.end(),
                      [](QLabel *a, QLabel *b) { return a->geometry().top() < b->geometry().top(); });
            return bars;
        };
        auto texts = [](const QList<QLabel *> &bars) {
            QStringList out;
            for (QLabel *bar : bars)
                out << bar->text();
            return out;
        };
        const QString finished = "A document left unfinished (R012612150002) was finished: its receipt is stored.";
        showSnackBar(&window, finished);
        // The third argument turns the bar from the red of a failure to blue, checked by pixel
        // below.
        showSnackBar(&window, "Printed", true);
        QList<QLabel *> bars = shown();
        QCOMPARE(texts(bars), (QStringList{finished, "Printed"}));
        QCOMPARE(bars.last()->geometry().bottom(), window.height() - 1);
        // Strictly above: the two bars do not share even one row of pixels.
        QVERIFY(bars.first()->geometry().bottom() < bars.last()->geometry().top());
        QCOMPARE(bars.first()->grab().toImage().pixelColor(2, 2).rgb(), QColor(0xD3, 0x2F, 0x2F).rgb());
        QCOMPARE(bars.last()->grab().toImage().pixelColor(2, 2).rgb(), QColor(0x19, 0x76, 0xD2).rgb());
        for (QLabel *bar : bars)
            QCOMPARE(bar->height(), bar->heightForWidth(bar->width()));

        // The first note again: one bar of it, now the newest.
        showSnackBar(&window, finished);
        // Still two bars and not three, with the repeated text moved to the bottom.
        QCOMPARE(texts(shown()), (QStringList{"Printed", finished}));
        QTRY_VERIFY_WITH_TIMEOUT(shown().isEmpty(), 10000);

        // More than half the window holds: the rest wait, and every note is
        // shown for its full time.
        QStringList notes;
        // The number makes each text different, or the notes would be merged into one bar as the
        // repeated one above was.
        for (int i = 1; i <= 7; ++i)
            notes << QStringLiteral("Check the stock card of item %1 of the receipt R012612150002").arg(i);
        QElapsedTimer clock;
        clock.start();
        for (const QString &note : notes)
            showSnackBar(&window, note);
        QHash<QString, qint64> first, last;
        // Samples the visible bars until none is left, with 40 s as the limit. An empty moment
        // ends the loop, so a gap between two notes would leave the later ones unseen and fail the
        // check on them.
        while (clock.elapsed() < 40000) {
            const QList<QLabel *> now = shown();
            if (now.isEmpty())
                break;
            int height = 0;
            for (QLabel *bar : now) {
                height += bar->height();
                // Keeps the first sighting: value() returns the time already stored, and the clock
                // only when there is none. The last sighting is simply overwritten on each round.
                first.insert(bar->text(), first.value(bar->text(), clock.elapsed()));
                last[bar->text()] = clock.elapsed();
            }
            // Half of the window is 200 pixels. A single bar may be taller, since a long note
            // could otherwise never be shown.
            QVERIFY2(now.size() == 1 || height <= window.height() / 2, qPrintable(QString::number(height)));
            // Fewer than the seven at once means that some were really held back.
            QVERIFY(now.size() < notes.size());
            QTest::qWait(50);
        }
        // Tells a queue that ran empty from a loop that hit its time limit.
        QVERIFY(shown().isEmpty());
        for (const QString &note : notes) {
            QVERIFY2(first.contains(note), qPrintable(note));
            // Less than the full 3 s, because sampling every 50 ms sees a bar a little after it
            // appears and loses it a little before it goes.
            QVERIFY2(last.value(note) - first.value(note) >= 2500, qPrintable(note));
        }
    }

    void messageDialog()
    {
        QWidget window;
        window.show();
        bool done = false;
        // The captures live in the lambda object, not in the coroutine, so `run` has to stay in
        // scope until the coroutine has ended.
        auto run = [&]() -> QCoro::Task<void> {
            co_await Utils::showMessageDialog(&window, "error.FailedToLoadImage", "Title");
            done = true;
        };
        // The task is not awaited: a QCoro task starts at once and goes on by itself, which leaves
        // the case free to press the button.
        run();
        QMessageBox *box = nullptr;
        // The box is looked up again on each try, because it may not exist yet when the wait
        // begins.
        QTRY_VERIFY((box = window.findChild<QMessageBox *>("MessageDialog")) && box->isVisible());
        QVERIFY(box->text().contains("Title"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), qtTrId("app.OK"));
        // The caller must stay suspended while the box is open.
        QVERIFY(!done);
        box->buttons().first()->click();
        // Waits, since the coroutine may resume on a later turn of the event loop than the click.
        QTRY_VERIFY(done);
    }

    // Addresses that must not be opened: a local file, a script, an empty text, and plain
    // sentences without a scheme.
    void openUrlRefusesNonWeb_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("no scheme") << "not a url";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("empty") << "";
        QTest::newRow("two lines") << "A document left unfinished (R012612150002) was finished: its receipt is stored.";
    }
    void openUrlRefusesNonWeb()
    {
        QFETCH(QString, url);
        QWidget window;
        window.show();
        // A refusal is both returned as false and shown to the user as a bar.
        QVERIFY(!openUrl(&window, url));
        auto *bar = window.findChild<QLabel *>("SnackBar");
        QVERIFY(bar);
        QCOMPARE(bar->text(), qtTrId("error.CouldNotLaunch"));
    }

    // Swipes are signed distances in pixels: negative is towards the start. Passing the threshold
    // only brings up the confirm bar; the callback runs from its Delete button.
    void confirmDismissible()
    {
        int deleted = 0;
        auto *row = new QLabel("Pad Thai x2");
        ConfirmDismissible item(row, [&] { ++deleted; });
        item.resize(400, 56);
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));

        // A short swipe or one towards the end does nothing.
        item.releaseSwipe(-50);
        QVERIFY(!item.showConfirm());
        item.releaseSwipe(300);
        QVERIFY(!item.showConfirm());

        // A real drag past the threshold shows the bar; Close goes back.
        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(380, 28));
        QTest::mouseMove(row, QPoint(200, 28));
        // From 380 to 100 is a drag of -280. The events go to the row, so the item has to follow
        // the mouse through its child.
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(100, 28));
        QVERIFY(item.showConfirm());
        QVERIFY(item.closeButton()->isVisible());
        item.closeButton()->click();
        QVERIFY(!item.showConfirm());
        QCOMPARE(deleted, 0);
        QVERIFY(row->isVisible());

        item.releaseSwipe(-300);
        QVERIFY(item.showConfirm());
        item.deleteButton()->click();
        // Deleting runs the callback exactly once and closes the bar; the Close earlier left the
        // count at 0.
        QCOMPARE(deleted, 1);
        QVERIFY(!item.showConfirm());
    }

    // Entries are pairs of a caption and a value: the second shows "List" and yields "ListView",
    // which exec() on the parent menu returns.
    void popupSubMenuReturnsValue()
    {
        QMenu menu;
        new PopupMenuChildrenItem(
            &menu, true,
            [] { return PopupMenuChildrenItem::Entries{{"Grid", "GridView"}, {"List", "ListView"}}; }, "View");
        auto *sub = menu.findChild<PopupMenuChildrenItem *>();
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 2);
        // Choosing in the sub-menu closes the parent and becomes its result.
        QTimer::singleShot(0, [&] { sub->actions().at(1)->trigger(); });
        // exec() blocks until the menu closes, so the choice is queued first and fires from inside
        // its event loop.
        QCOMPARE(PopupMenuChildrenItem::exec(&menu, QPoint(10, 10)).toString(), QStringLiteral("ListView"));
        // Closing without a choice gives nothing, not the last choice.
        QTimer::singleShot(0, [&] { menu.close(); });
        // The same menu is run again, so a result remembered from the first run would show here.
        QVERIFY(!PopupMenuChildrenItem::exec(&menu, QPoint(10, 10)).isValid());
    }

    // The text is split at line breaks alone, with the spaces around them kept, and each line gets
    // a widget of its own.
    void safetyText()
    {
        SafetyText t("Tea Hot \n @ 45 \n + Pearl (10)");
        QCOMPARE(t.lines(), (QStringList{"Tea Hot ", " @ 45 ", " + Pearl (10)"}));
        QCOMPARE(t.findChildren<QWidget *>().size(), 3);
        t.setText("one");
        // Counted with no turn of the event loop in between, so setText() must take the old lines
        // out at once and not leave them to a deferred delete.
        QCOMPARE(t.findChildren<QWidget *>().size(), 1);
    }

    // Frames keep the frame's top, left and right insets and drop the bottom one.
    void safeAreaInsets()
    {
        MyApp frame;
        // Set before the two areas are built: they are not children of the frame, yet take its
        // insets from the start.
        frame.setAmbientInsets(QMargins(5, 20, 7, 33));
        AppSafeArea area(new QLabel("x"));
        QCOMPARE(area.layout()->contentsMargins(), QMargins(5, 20, 7, 0));
        BackgroundApp bg(new QLabel("y"));
        QCOMPARE(bg.layout()->contentsMargins(), QMargins(5, 20, 7, 0));
        frame.setAmbientInsets(QMargins(0, 10, 0, 10));
        // An area that already exists follows a change of the insets at once, and the bottom one
        // is still dropped.
        QCOMPARE(area.layout()->contentsMargins(), QMargins(0, 10, 0, 0));
        // The wine box shows in the inset; the picture fills the rest.
        bg.resize(300, 200);
        bg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bg));
        const QImage img = bg.grab().toImage();
        // Row 3 lies inside the top inset, which is now 10 pixels high; row 150 below is well
        // inside the picture.
        QCOMPARE(img.pixelColor(150, 3).rgb(), QColor::fromRgba(0xFF9B4F5C).rgb());
        QVERIFY(img.pixelColor(150, 150).rgb() != QColor::fromRgba(0xFFBDBDBD).rgb());
    }
};

// Real widgets are shown and grabbed, so this needs a full widget application.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
