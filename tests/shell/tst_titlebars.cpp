/*
 * Checks dialog title bars and the dialogs that hold them: which buttons appear and in what order,
 * what the caption says, and what a click sets off. The table-driven tests keep a factory lambda
 * or input text per row, and the test function builds the widget from it. Buttons are looked up by
 * ids such as "app.Save", and effects are read from counters or string lists filled by the
 * callbacks. Where Delete asks first, openConfirm waits for the question before the test clicks No
 * or Yes. The theme is shared by the whole process, so the theme test ends by selecting option0
 * again.
 */
#include "AddSaveDialogTitle.h"
#include "CheckOutPreviewTitle.h"
#include "ConfirmDialog.h"
#include "DataItemDialog.h"
#include "DepartmentEditTitle.h"
#include "DynamicThemeManager.h"
#include "EditTitleDialog.h"
#include "GeneralDialogTitle.h"
#include "OrderListDialogTitle.h"
#include "OrderListViewTitle.h"
#include "OrderPreviewTitle.h"
#include "QrDialogTitle.h"
#include "ReceiptViewTitle.h"
#include "SaveDeleteDialogTitle.h"
#include "SaveTitleDialog.h"
#include "TestSettings.h"
#include "TitleDialogClose.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

using Make = std::function<DialogTitleBar *(QWidget *)>;
// Fills callback slots whose effect a test does not look at. It has static storage, so the factory
// lambdas can name it without capturing it.
const DialogTitleBar::Callback none = [] {};

// The bars' buttons as their tooltip ids, left to right.
QStringList buttonIds(DialogTitleBar *bar)
{
    // The order comes from the x positions, not from the order buttons() returns, so the bar must
    // be laid out before this is called. With Save at x 300, Close at 380 and Delete at 340, the
    // result is Save, Delete, Close.
    QList<QToolButton *> list = bar->buttons();
    std::sort(list.begin(), list.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QStringList out;
    for (QToolButton *b : list)
        out << b->objectName();
    return out;
}

// Looks for the question among the children of the window that holds the given widget. The wait
// runs the event loop, so a dialog opened after the click returns is found too. The pointer is
// looked up afresh on every poll, and findChild gives a single match, so an earlier question must
// be gone before this is called again.
ConfirmDialog *openConfirm(QWidget *over)
{
    ConfirmDialog *found = nullptr;
    // The caller checks what was found.
    (void)QTest::qWaitFor([&] { return (found = over->window()->findChild<ConfirmDialog *>()) && found->isVisible(); },
                    10000);
    return found;
}

} // namespace

// Lets Qt's meta-type system carry the factory as a test column value. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Make)

class TestTitleBars : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Qt Test runs this once before the first test, not before each one.
    void initTestCase() { TestSettings::clear(); }

    // Each row holds a factory, the expected caption and the expected button ids from left to
    // right. The factory gets its parent later, when layouts() runs the row.
    void layouts_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        // The plain pair of buttons, shared by the rows that expect nothing more.
        const QStringList sc{"app.Save", "app.Close"};
        QTest::newRow("General") << Make([](QWidget *p) { return new GeneralDialogTitle("Zone", none, none, p); })
                                 << "Zone" << sc;
        QTest::newRow("TitleDialogClose") << Make([](QWidget *p) { return new TitleDialogClose("Pay", none, p); })
                                          << "Pay" << QStringList{"app.Close"};
        // The QR button depends on an exact "Y": the two rows after this one show that "y" and an
        // empty string both leave just Save and Close.
        QTest::newRow("Qr Y") << Make([](QWidget *p) { return new QrDialogTitle("Split", "Y", none, none, none, p); })
                              << "Split" << QStringList{"app.QrCode", "app.Save", "app.Close"};
        QTest::newRow("Qr y") << Make([](QWidget *p) { return new QrDialogTitle("Split", "y", none, none, none, p); })
                              << "Split" << sc;
        QTest::newRow("Qr empty") << Make([](QWidget *p) { return new QrDialogTitle("Split", "", none, none, none, p); })
                                  << "Split" << sc;
        QTest::newRow("OrderListDialog") << Make([](QWidget *p) { return new OrderListDialogTitle("Line", none, none, p); })
                                         << "Line" << sc;
        QTest::newRow("OrderListView") << Make([](QWidget *p) { return new OrderListViewTitle("ข้าวผัด", none, none, p); })
                                       << "ข้าวผัด" << sc;
        // The mode is matched exactly and with case. "Edit" gives the edit caption, while "Add",
        // "edit" and the empty string all give the add caption.
        for (const char *mode : {"Edit", "Add", "edit", ""}) {
            // Wrapping the mode in a QByteArray compares the characters; == on two char pointers
            // would compare addresses.
            const bool edit = QByteArray(mode) == "Edit";
            // The bare id is the expected caption. It equals qtTrId of the same id as long as no
            // catalogue is installed, since qtTrId then returns the id itself.
            const QString cap = edit ? "app.Edit" : "app.Add";
            // The mode goes into the row name to keep the names apart. The lambda copies a
            // pointer, which still holds when the row runs later because string literals last as
            // long as the program. For "edit" this row expects app.Add with Save and Close; for
            // "Edit" it expects app.Edit with Delete between them.
            QTest::addRow("SaveDelete %s", mode)
                << Make([mode](QWidget *p) { return new SaveDeleteDialogTitle(none, none, mode, p); }) << cap
                << (edit ? QStringList{"app.Save", "app.Delete", "app.Close"} : sc);
            QTest::addRow("EditTitle %s", mode)
                << Make([mode](QWidget *p) { return new EditTitleDialog(none, none, mode, p); }) << cap
                << (edit ? QStringList{"app.Save", "app.Delete", "app.Close"} : sc);
            QTest::addRow("Department %s", mode)
                << Make([mode](QWidget *p) { return new DepartmentEditTitle(none, none, mode, p); }) << cap
                << (edit ? QStringList{"app.Save", "app.Delete", "app.Close"} : sc);
            // Here the mode changes the caption alone; the same three buttons are expected for all
            // four modes.
            QTest::addRow("AddSave %s", mode)
                << Make([mode](QWidget *p) { return new AddSaveDialogTitle(none, none, mode, p); }) << cap
                << QStringList{"app.Add", "app.Save", "app.Close"};
        }
        QTest::newRow("SaveTitle") << Make([](QWidget *p) { return new SaveTitleDialog(none, "Layout", p); })
                                   << "Layout" << sc;
        QTest::newRow("CheckOutPreview") << Make([](QWidget *p) { return new CheckOutPreviewTitle("Bill", none, none, p); })
                                         << "Bill" << QStringList{"app.Pay", "app.Close"};
        // The first argument decides on the Cancel button: "A" has it, "I" in the next row does
        // not.
        QTest::newRow("ReceiptView A")
            << Make([](QWidget *p) { return new ReceiptViewTitle("A", "R1", none, none, none, p); }) << "R1"
            << QStringList{"app.Print", "app.Cancel", "app.Close"};
        QTest::newRow("ReceiptView I")
            << Make([](QWidget *p) { return new ReceiptViewTitle("I", "R1", none, none, none, p); }) << "R1"
            << QStringList{"app.Print", "app.Close"};
        QTest::newRow("OrderPreview") << Make([](QWidget *p) { return new OrderPreviewTitle("O1", none, none, none, p); })
                                      << "O1" << QStringList{"app.Print", "app.Cancel", "app.Close"};
    }
    void layouts()
    {
        QFETCH(Make, make);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        // The host is on the stack and becomes the bar's parent, so the bar is destroyed with it
        // even when a check returns early.
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        DialogTitleBar *bar = make(&host);
        layout->addWidget(bar);
        host.resize(420, 60);
        host.show();
        // The button positions are settled once the window is shown and laid out, and buttonIds
        // sorts by them.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(bar->caption()->text(), caption);
        QCOMPARE(buttonIds(bar), buttons);
        // Every close button carries the translated "app.Close" tooltip.
        QCOMPARE(bar->button("app.Close")->toolTip(), qtTrId("app.Close"));
        for (QToolButton *b : bar->buttons())
            QVERIFY(!b->toolTip().isEmpty());
    }

    // click() calls the connected code before it returns, so the counters can be compared straight
    // away. Save is clicked twice to show that the bar still passes on a second click: the counts
    // end at 1, 2 and 1.
    void callbacksAreCalled()
    {
        int qr = 0, save = 0, close = 0;
        QrDialogTitle bar("T", "Y", [&] { ++qr; }, [&] { ++save; }, [&] { ++close; });
        bar.show();
        bar.button("app.QrCode")->click();
        bar.button("app.Save")->click();
        bar.button("app.Save")->click();
        bar.button("app.Close")->click();
        QCOMPARE(qr, 1);
        QCOMPARE(save, 2);
        QCOMPARE(close, 1);
    }

    // Bars whose Close has no callback close the dialog holding them.
    void closeClosesTheDialog_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("SaveDelete") << Make([](QWidget *p) { return new SaveDeleteDialogTitle(none, none, "Edit", p); });
        QTest::newRow("AddSave") << Make([](QWidget *p) { return new AddSaveDialogTitle(none, none, "Add", p); });
        QTest::newRow("EditTitle") << Make([](QWidget *p) { return new EditTitleDialog(none, none, "Edit", p); });
        QTest::newRow("Department") << Make([](QWidget *p) { return new DepartmentEditTitle(none, none, "Edit", p); });
        QTest::newRow("SaveTitle") << Make([](QWidget *p) { return new SaveTitleDialog(none, "L", p); });
    }
    void closeClosesTheDialog()
    {
        // The bar must find the dialog by itself, since its constructor is given no close
        // callback.
        QFETCH(Make, make);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        DialogTitleBar *bar = make(&dialog);
        layout->addWidget(bar);
        // open() shows the dialog and returns, whereas exec() would block here until it was
        // closed.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        bar->button("app.Close")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Unlike SaveDeleteDialogTitle, this bar calls back within the click and creates no
    // ConfirmDialog, so nothing here waits for the event loop.
    void editTitleDeletesAtOnce()
    {
        int deleted = 0;
        EditTitleDialog bar(none, [&] { ++deleted; }, "Edit");
        bar.show();
        bar.button("app.Delete")->click();
        QCOMPARE(deleted, 1);
        QVERIFY(!bar.findChild<ConfirmDialog *>());
    }

    void themeColours()
    {
        GeneralDialogTitle general("T", none, none);
        DepartmentEditTitle dept(none, none, "Edit");
        // The value reads as alpha, red, green, blue: FF is opaque, then 155, 79 and 92. The
        // department bar must keep this colour under both themes, while the general bar follows
        // the theme.
        const QColor wine = QColor::fromRgba(0xFF9B4F5C);
        auto &theme = DynamicThemeManager::instance();
        // changeTheme is asynchronous; waitFor runs the event loop until it finishes and hands
        // back its result, so the colours are read after the change.
        QVERIFY(QCoro::waitFor(theme.changeTheme("option0")));
        QCOMPARE(general.background(), ThemeColors::classic().light);
        QCOMPARE(dept.background(), wine);
        QVERIFY(QCoro::waitFor(theme.changeTheme("option2")));
        QCOMPARE(general.background(), ThemeColors::terracotta().light);
        QCOMPARE(dept.background(), wine);
        // What is painted follows too.
        general.resize(200, 44);
        // grab() renders the widget without it being on screen. The pixel lies near the corner,
        // and comparing rgb() values leaves out differences in how two QColor objects store the
        // same colour.
        const QImage img = general.grab().toImage();
        QCOMPARE(img.pixelColor(2, 2).rgb(), ThemeColors::terracotta().light.rgb());
        // The manager outlives this test, so a later one would otherwise start under option2.
        QVERIFY(QCoro::waitFor(theme.changeTheme("option0")));
    }

    // Delete asks first: No keeps everything, Yes calls back once.
    void deleteConfirmation()
    {
        int deleted = 0;
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *bar = new SaveDeleteDialogTitle(none, [&] { ++deleted; }, "Edit", &dialog);
        layout->addWidget(bar);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        bar->button("app.Delete")->click();
        // The question is searched for from the dialog's window, as the bar is a child widget and
        // not a window itself.
        ConfirmDialog *ask = openConfirm(bar);
        QVERIFY(ask);
        QCOMPARE(ask->findChild<QLabel *>("title")->text(), qtTrId("msg.Warning"));
        QCOMPARE(ask->findChild<QLabel *>("text")->text(), qtTrId("app.WarningDeleteData"));
        // Yes must stand to the left of No.
        QVERIFY(ask->yesButton()->x() < ask->noButton()->x());
        ask->noButton()->click();
        // Waits until the first question has left the object tree, not just the screen; otherwise
        // the next openConfirm could return the old one.
        QTRY_VERIFY(!dialog.findChild<ConfirmDialog *>());
        QCOMPARE(deleted, 0);
        QVERIFY(dialog.isVisible());

        bar->button("app.Delete")->click();
        ask = openConfirm(bar);
        QVERIFY(ask);
        ask->yesButton()->click();
        // The callback may arrive after the click has returned, so the comparison is retried while
        // events run.
        QTRY_COMPARE(deleted, 1);
    }

    // Required means not empty: two spaces count as text and are saved. Spaces around a text must
    // reach the callback untrimmed.
    void itemDialogRequiredText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two spaces") << "  " << true;
        QTest::newRow("text with spaces kept") << " Table 5 " << true;
        QTest::newRow("thai") << "โต๊ะริมหน้าต่าง" << true;
    }
    void itemDialogRequiredText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QStringList calls;
        bool closedFirst = false;
        // The save callback needs the dialog, yet it is written before the dialog exists. It
        // captures this pointer by reference, and the pointer is set before Save can be clicked.
        DataItemDialog *dialogPtr = nullptr;
        auto dialog = std::make_unique<DataItemDialog>(
            "Add", "Remark", -1, "-1", "",
            [&](const QString &mode, const QString &id, int index, const QString &text) {
                // Records whether the dialog was already hidden when the callback ran, which
                // cannot be told once the click has returned.
                closedFirst = !dialogPtr->isVisible();
                calls << mode << id << QString::number(index) << text;
            },
            [&](const QString &, const QString &) { calls << "delete"; });
        dialogPtr = dialog.get();
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->titleBar()->caption()->text(), qtTrId("app.Add"));
        // button() gives null for an id the bar does not have, and an item being added has no
        // Delete.
        QVERIFY(!dialog->titleBar()->button("app.Delete"));
        // QTest types ASCII only; Thai goes in as an input method would.
        if (QString::fromLatin1(typed.toLatin1()) == typed)
            QTest::keyClicks(dialog->field(), typed);
        else
            dialog->field()->insert(typed);
        dialog->titleBar()->button("app.Save")->click();
        if (saved) {
            // Comparing the whole list also shows that save ran once and delete did not. For "
            // Table 5 " it is "Add", "-1", "-1", " Table 5 ".
            QCOMPARE(calls, (QStringList{"Add", "-1", "-1", typed}));
            QVERIFY(closedFirst);
            QVERIFY(!dialog->isVisible());
        } else {
            // A refused save leaves the dialog open with its message showing and calls nothing.
            QVERIFY(calls.isEmpty());
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->errorLabel()->isVisible());
            QCOMPARE(dialog->errorLabel()->text(), qtTrId("shell.EnterSomeText"));
        }
    }

    void itemDialogDelete()
    {
        QStringList calls;
        DataItemDialog dialog("Edit", "Order type", 3, "17", "Dine in",
                              [&](const QString &, const QString &, int, const QString &) { calls << "save"; },
                              [&](const QString &id, const QString &text) { calls << id << text; });
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.titleBar()->caption()->text(), qtTrId("app.Edit"));
        QCOMPARE(dialog.field()->text(), QStringLiteral("Dine in"));
        // Changed so that the later checks can tell the field's present text from the one the
        // dialog was opened with.
        dialog.field()->setText("Take away");

        dialog.titleBar()->button("app.Delete")->click();
        ConfirmDialog *ask = openConfirm(&dialog);
        QVERIFY(ask);
        ask->noButton()->click();
        // The old question must be gone before Delete is clicked again, or openConfirm could find
        // it instead of the new one.
        QTRY_VERIFY(!dialog.findChild<ConfirmDialog *>());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.field()->text(), QStringLiteral("Take away"));
        QVERIFY(calls.isEmpty());

        dialog.titleBar()->button("app.Delete")->click();
        ask = openConfirm(&dialog);
        QVERIFY(ask);
        ask->yesButton()->click();
        // Delete passes the id and the text now in the field, so "Take away" arrives and not "Dine
        // in".
        QTRY_COMPARE(calls, (QStringList{"17", "Take away"}));
        QVERIFY(!dialog.isVisible());
    }

    void itemDialogCloseCallsNothing()
    {
        // Both callbacks raise the same counter, so zero shows that neither save nor delete ran.
        int calls = 0;
        DataItemDialog dialog("Edit", "Remark", 0, "5", "x",
                              [&](const QString &, const QString &, int, const QString &) { ++calls; },
                              [&](const QString &, const QString &) { ++calls; });
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.titleBar()->button("app.Close")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(calls, 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTitleBars)
#include "tst_titlebars.moc"
