// Not a test: renders the catalogue master screens and their editors against
// the demo shop into PNG files (both languages) for a look by eye.
// Usage: masters_screens OUTDIR
#include "CallRunner.h"
#include "ScreenTest.h"

#include "catalogue/Coupon.h"
#include "catalogue/CouponItemEditDialog.h"
#include "catalogue/CouponItemEditDialogState.h"
#include "catalogue/CouponState.h"
#include "catalogue/Department.h"
#include "catalogue/DepartmentItemDialog.h"
#include "catalogue/MasterListScreen.h"
#include "catalogue/Option.h"
#include "catalogue/OptionItemDialog.h"
#include "catalogue/ProductType.h"
#include "catalogue/Remark.h"
#include "shell/AppTheme.h"
#include "shell/DataItemDialog.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/ReorderListView.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

// Signs in as the shop owner, shows the main window at a fixed size and walks it through the
// master screens once in each language, saving a picture of each state worth seeing. Two coupons
// are stored first so that the coupon grid has rows. For each screen the navigator gets a new
// root, a fixed wait lets reads and painting finish, the picture is taken, and dialogs are closed
// before the next root is set. Nothing is compared: the exit code tells whether the shop ran and
// the sign-in worked.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning() || !env.signInAs("owner"))
        return 1;
    AppTheme::loadFonts();
    MyApp frame;
    frame.resize(1024, 700);
    frame.show();
    auto settle = [](int ms) { QTest::qWait(ms); };
    // The window with every dialog over it, where it stands.
    auto shot = [&](const QString &name) {
        QPixmap pic = frame.grab();
        QPainter p(&pic);
        // Dialogs are windows of their own, so grabbing the frame misses them. Each is painted at
        // its offset from the frame: a dialog at (300, 200) over a frame at (100, 50) lands at
        // (200, 150).
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - frame.mapToGlobal(QPoint(0, 0)), w->grab());
        p.end();
        pic.save(out + "/" + name + ".png");
    };
    // A dialog left open would be painted into the next picture too.
    auto closeDialogs = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->close();
    };

    // Two coupons for the grid.
    CouponState coupons;
    // Stored through the editor's own save; run waits for each to finish before the next begins.
    for (const auto &[name, amount] : {std::pair{"ลด 20 บาท 20 off", "20"}, std::pair{"ส่วนลดสมาชิก Member 50", "50"}}) {
        CouponItemEditDialogState editor(QStringLiteral("Add"), CouponState::newCoupon());
        editor.name = QString::fromUtf8(name);
        editor.discountAmount = QString::fromLatin1(amount);
        brontel::test::run(coupons.saveData(editor.doSave()));
    }

    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        Translation::instance().switchLanguage(lang);

        auto *types = new ProductType;
        frame.navigator()->setRoot(types);
        settle(1500);
        shot("producttype_" + lang);
        types->doEditData(1);
        settle(400);
        shot("producttype_edit_" + lang);
        closeDialogs();

        auto *options = new Option;
        frame.navigator()->setRoot(options);
        settle(1200);
        options->doEditProcess(0);
        settle(1200);
        shot("option_group_" + lang);
        closeDialogs();

        auto *departments = new Department;
        frame.navigator()->setRoot(departments);
        settle(1500);
        shot("department_" + lang);
        // Raises the list's own row signal, so the editor opens the way a click on the first row
        // opens it.
        emit departments->screen()->rowClicked(0);
        settle(2000);
        shot("department_edit_" + lang);
        closeDialogs();

        frame.navigator()->setRoot(new Remark);
        settle(1200);
        shot("remark_" + lang);

        auto *couponScreen = new Coupon;
        frame.navigator()->setRoot(couponScreen);
        settle(1200);
        couponScreen->doEditProcess(-1, QStringLiteral("Add"));
        settle(400);
        shot("coupon_add_" + lang);
        closeDialogs();
        // The grid comes after the editor here, since its picture needs the dialog closed.
        shot("coupon_" + lang);
    }
    return 0;
}
