// Not a test: renders the administration screens against the demo shop into
// PNG files (both languages) for a look by eye. Usage: admin_screens OUTDIR
#include "ScreenTest.h"

#include "admin/AdminScreens.h"
#include "admin/PaymentType.h"
#include "admin/UserAccount.h"
#include "admin/UserGroup.h"
#include "shell/AppTheme.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>

// Signs in as the owner once for each language, puts each registered screen that opens into one
// frame and saves a picture of it. Payment types, user accounts and user groups also get an editor
// opened on a row, and visible dialogs are saved beside the page. It ends with 1 when the
// environment is not running and 2 when a sign-in fails.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    admin::registerScreens();
    MyApp frame;
    frame.resize(1280, 800);
    frame.show();
    auto settle = [](int ms) { QTest::qWait(ms); };
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        for (const QString code : screens::codes()) {
            QWidget *w = screens::open(code);
            if (!w)
                continue;
            frame.navigator()->setRoot(w);
            // The wait runs the event loop, so the page can load and paint before it is grabbed.
            settle(1500);
            frame.grab().save(out + "/" + code + "_" + lang + ".png");
            if (auto *p = qobject_cast<PaymentType *>(w))
                p->doEditProcess(0);
            else if (auto *u = qobject_cast<UserAccount *>(w))
                u->doEditItem(0);
            else if (auto *g = qobject_cast<UserGroup *>(w))
                g->doEditProcess(1);
            settle(1500);
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible()) {
                    d->grab().save(out + "/" + code + "_dialog_" + lang + ".png");
                    // A dialog left open would be grabbed again under the next screen's code.
                    d->close();
                }
        }
    }
    return 0;
}
