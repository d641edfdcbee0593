// The catalogue master screens as widgets: registered by menu code, filled
// from the stand-in, every control named for screen readers, and the editors
// they open.
#include "CallRunner.h"
#include "ScreenTest.h"

#include "catalogue/CatalogueScreens.h"
#include "catalogue/Coupon.h"
#include "catalogue/CouponItemEditDialog.h"
#include "catalogue/CouponState.h"
#include "catalogue/Department.h"
#include "catalogue/DepartmentItemDialog.h"
#include "catalogue/DepartmentState.h"
#include "catalogue/MasterListScreen.h"
#include "catalogue/Option.h"
#include "catalogue/OptionItemDialog.h"
#include "catalogue/ProductType.h"
#include "catalogue/Remark.h"
#include "shell/DataItemDialog.h"
#include "shell/ElidedLabel.h"
#include "shell/ReorderListModel.h"
#include "shell/ReorderListView.h"
#include "shell/ScreenRegistry.h"
#include "shell/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using brontel::test::ScreenTest;
using brontel::test::spinUntil;

namespace {

// The screens open their dialogs themselves and hand out no pointer, so a dialog is looked up by
// its type among the top-level widgets. Hidden ones are passed over, since a closed dialog can
// stay in that list until it is deleted. Gives the first match, or null when none is open, which
// callers check.
template <class D>
D *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Every button, input and list under w, unnamed for a screen reader.
QStringList unnamedControls(QWidget *w)
{
    QStringList out;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c)
            || qobject_cast<QAbstractItemView *>(c);
        // isVisibleTo(w) asks whether the control would show if w did, so controls hidden on
        // purpose are left out. A button with text passes without a name because Qt reads its text
        // out instead; inputs and lists have no such fallback. Each entry is "Class#objectName",
        // so a failed comparison tells which control it is.
        if (control && c->isVisibleTo(w) && c->accessibleName().isEmpty()
            && !(qobject_cast<QAbstractButton *>(c) && !static_cast<QAbstractButton *>(c)->text().isEmpty()))
            out << QString::fromLatin1(c->metaObject()->className()) + "#" + c->objectName();
    }
    return out;
}

} // namespace

// Works the real widgets with clicks and typed keys against one shared service. openedByMenuCode
// must stay ahead of the slots that add rows: it expects exactly 6 product types and 0 coupons,
// and later slots add one of each without deleting it.
class TestMastersScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        // Has to run before openedByMenuCode, whose screens::find and screens::open look the
        // screens up by menu code.
        catalogue::registerScreens();
    }

    // QtTest runs this after each slot and each data row, also when a check failed halfway. A
    // dialog left open would otherwise be found by the next openDialog of the same type.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                w->close();
    }

    // Each menu code opens its screen, filled from the demo shop, in either language.
    void openedByMenuCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("titleId");
        QTest::addColumn<int>("rows");
        for (const char *lang : {"en", "th"}) {
            QTest::addRow("ProductType %s", lang) << "ProductType" << lang << "app.ProductType" << 6;
            QTest::addRow("Option %s", lang) << "Option" << lang << "app.Option" << 2;
            QTest::addRow("Department %s", lang) << "Department" << lang << "menu.department" << 3;
            // -1 asks only for at least one row, where the other screens have an exact count.
            QTest::addRow("Remark %s", lang) << "Remark" << lang << "app.Remark" << -1;
            QTest::addRow("Coupon %s", lang) << "Coupon" << lang << "app.Coupon" << 0;
        }
    }
    void openedByMenuCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, titleId);
        QFETCH(int, rows);
        // Comes before the screen is made, so its texts are built in the language of the row. The
        // slot ends by going back to English for those that follow.
        QVERIFY(Translation::instance().switchLanguage(language));
        const auto entry = screens::find(code);
        QVERIFY(entry);
        QCOMPARE(entry->opening, screens::Opening::Fade);
        QCOMPARE(entry->right, screens::Right::None);
        std::unique_ptr<QWidget> screen(screens::open(code));
        QVERIFY(screen);
        screen->resize(420, 640);
        screen->show();
        auto *frame = screen->findChild<MasterListScreen *>();
        QVERIFY(frame);
        const QString title = qtTrId(titleId.toLatin1().constData());
        // qtTrId gives back the id itself when there is no translation. The label would then show
        // the same id and the comparison below would pass, so a missing text is caught here.
        QVERIFY(title != titleId);
        QCOMPARE(frame->titleLabel()->text(), title);
        ReorderListModel *model = qobject_cast<ReorderListModel *>(frame->list()->model());
        QVERIFY(model);
        if (rows >= 0)
            QTRY_COMPARE(model->rowCount(), rows);
        else
            QTRY_VERIFY(model->rowCount() > 0);
        QCOMPARE(unnamedControls(screen.get()), QStringList{});
        QCOMPARE(frame->addButton()->accessibleName(), qtTrId("app.Add"));
        // Only product types can be put in another order by dragging; the other lists must refuse
        // it.
        QCOMPARE(frame->list()->dragDropMode(),
                 code == "ProductType" ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
        QVERIFY(Translation::instance().switchLanguage("en"));
    }

    // Add through the item dialog: the new type lands in the list.
    void productTypeAddedThroughItsDialog()
    {
        ProductType screen;
        screen.show();
        // The count is taken once the list is filled. Taken earlier, the first rows to arrive
        // would look like the added one.
        QTRY_VERIFY(screen.screen()->list()->model()->rowCount() > 0);
        const int before = screen.screen()->list()->model()->rowCount();
        QTest::mouseClick(screen.screen()->addButton(), Qt::LeftButton);
        DataItemDialog *dialog = openDialog<DataItemDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), qtTrId("app.ProductType"));
        dialog->field()->setText(QStringLiteral("ย่าง Grilled"));
        dialog->saveDialog();
        QTRY_COMPARE(screen.screen()->list()->model()->rowCount(), before + 1);
        QCOMPARE(ScreenTest::waitForSnack(), qtTrId("app.Add") + QStringLiteral(" : ย่าง Grilled"));
    }

    // A tap on a department reads its links and opens its editor with a tick per type.
    void departmentOpensWithItsTicks()
    {
        Department screen;
        screen.show();
        QTRY_COMPARE(screen.screen()->list()->model()->rowCount(), 3);
        // The types come with their own read, and the editor shows one tick for each of them, so
        // the click has to wait until they are there.
        QTRY_VERIFY(!screen.state()->productTypes().isEmpty());
        // visualRect is in the coordinates of the viewport, so the click goes to the viewport and
        // not to the list around it.
        const QRect first = screen.screen()->list()->visualRect(screen.screen()->list()->model()->index(0, 0));
        QTest::mouseClick(screen.screen()->list()->viewport(), Qt::LeftButton, {}, first.center());
        DepartmentItemDialog *dialog = nullptr;
        // The editor opens only after the department's links have been read, so it is not there
        // right after the click. The lambda stores the pointer it finds, which the checks below
        // use.
        QVERIFY(spinUntil([&] { return (dialog = openDialog<DepartmentItemDialog>()) != nullptr; }, 20000));
        QCOMPARE(dialog->ticks().size(), screen.state()->productTypes().size());
        QCOMPARE(dialog->nameInput()->text(), screen.state()->rows().at(0).description);
        int ticked = 0;
        for (QCheckBox *c : dialog->ticks())
            ticked += c->isChecked() ? 1 : 0;
        // At least one tick set shows that the links were applied; the number of boxes alone would
        // be right without them.
        QVERIFY(ticked > 0);
        QCOMPARE(unnamedControls(dialog).join(","), QString());
        // Ticking does not reset the typed name.
        dialog->nameInput()->setText(QStringLiteral("typed"));
        dialog->ticks().first()->click();
        QCOMPARE(dialog->nameInput()->text(), QStringLiteral("typed"));
    }

    void optionGroupShowsItsItems()
    {
        Option screen;
        screen.show();
        QTRY_COMPARE(screen.screen()->list()->model()->rowCount(), 2);
        screen.doEditProcess(0);
        OptionItemDialog *dialog = openDialog<OptionItemDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->items());
        // The dialog is open at once, but its items come from the service afterwards, hence the
        // waiting.
        QTRY_VERIFY(dialog->items()->model()->rowCount() >= 3);
        QVERIFY(dialog->addItemButton());
        QCOMPARE(unnamedControls(dialog).join(","), QString());
        QVERIFY(dialog->width() <= 320 && dialog->height() <= 450);
        // Closed before the next one opens: openDialog gives the first visible dialog of the type,
        // which could otherwise still be this one.
        dialog->close();

        // A new group has no item strip: items belong to a stored group.
        screen.doAddProcess();
        OptionItemDialog *add = openDialog<OptionItemDialog>();
        QVERIFY(add);
        QVERIFY(!add->items());
        QVERIFY(!add->addItemButton());
    }

    void couponEditor()
    {
        // The columns follow from the width: 100 still gives one, 360 gives two and 1079 gives
        // five.
        QCOMPARE(Coupon::columnsFor(100), 1);
        QCOMPARE(Coupon::columnsFor(360), 2);
        QCOMPARE(Coupon::columnsFor(1079), 5);
        Coupon screen;
        screen.resize(400, 600);
        screen.show();
        QTest::mouseClick(screen.screen()->addButton(), Qt::LeftButton);
        // The dialog may be deleted once its save is done. QPointer turns null then, so the check
        // near the end can ask for either a deleted or a hidden dialog without touching freed
        // memory.
        QPointer<CouponItemEditDialog> dialog = openDialog<CouponItemEditDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->amountInput()->text(), QStringLiteral("0.0"));
        QCOMPARE(unnamedControls(dialog).join(","), QString());
        // The amount takes digits and one point only.
        dialog->amountInput()->clear();
        // Of "-1a2.5.0" the minus, the letter and the second point are dropped as they are typed,
        // which leaves 1, 2, the point, 5 and 0: "12.50".
        QTest::keyClicks(dialog->amountInput(), QStringLiteral("-1a2.5.0"));
        QCOMPARE(dialog->amountInput()->text(), QStringLiteral("12.50"));
        dialog->nameInput()->setText(QStringLiteral("Test coupon"));
        dialog->amountInput()->setText(QStringLiteral("0"));
        dialog->save();
        QCOMPARE(ScreenTest::waitForSnack(), qtTrId("msg.AmountMustMoreThanZero"));
        QVERIFY(dialog->isVisible());
        dialog->amountInput()->setText(QStringLiteral("12.5"));
        const int before = screen.state()->coupons().size();
        dialog->save();
        // The save ends in the event loop, so the new coupon and the closing of the dialog are
        // both waited for. The typed 12.5 is then found in the list as "-12.5".
        QTRY_COMPARE(screen.state()->coupons().size(), before + 1);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(screen.state()->coupons().last().price, QStringLiteral("-12.5"));
    }
};

QTEST_MAIN(TestMastersScreens)
#include "tst_masters_screens.moc"
