// Not a test: renders the catalogue list, the product editor and the choice
// dialogs against the demo shop into PNG files (both languages) for a look
// by eye. Usage: catalogue_screens OUTDIR
#include "ChoiceGroupEditDialog.h"
#include "ChoiceItemEditDialog.h"
#include "FoodMenu.h"
#include "FoodMenuItemDialog.h"
#include "FoodMenuState.h"
#include "ImageSourceSettingsDialog.h"

#include "ScreenTest.h"
#include "shell/AppTheme.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QTest>

// With the test environment running, walks a main window through the same screens once per
// language and saves a picture after each step. Each pass signs in first, then builds a fresh
// window, so nothing on screen carries over from the other language. The exit code is 1 when the
// environment is not running, 2 when a sign-in fails and 0 otherwise; an editor that does not open
// only leaves out its pictures.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    // Unlike a plain sleep, qWait keeps handling events, so loading, layout and painting can go on
    // before the grab.
    auto settle = [](int ms) { QTest::qWait(ms); };
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        MyApp frame;
        frame.resize(1280, 800);
        frame.show();
        auto *menu = new FoodMenu;
        frame.navigator()->push(menu);
        settle(2500);
        // With OUTDIR "shots" the first pass writes shots/foodmenu_th.png; the folder must exist,
        // as save creates none.
        frame.grab().save(out + "/foodmenu_" + lang + ".png");

        menu->doEditProcess(QStringLiteral("Edit"), 1);
        settle(2500);
        if (auto *editor = menu->findChild<FoodMenuItemDialog *>()) {
            editor->grab().save(out + "/editor_choices_" + lang + ".png");
            // The dialog is handed pointers into the editor's state, so the editor has to outlive
            // it and is closed last.
            auto *levels = new ChoiceGroupEditDialog(editor->state()->nameController, &editor->state()->productChoice(),
                                                     &editor->state()->record(), QStringLiteral("80"),
                                                     QStringLiteral("35"), editor);
            levels->show();
            settle(500);
            levels->grab().save(out + "/choice_levels_" + lang + ".png");
            levels->doSave();   // an empty level: the messages under the fields
            settle(300);
            levels->grab().save(out + "/choice_levels_checked_" + lang + ".png");
            levels->close();
            auto *row = new ChoiceItemEditDialog(0, editor->state()->productChoice().value(0), {}, editor);
            row->show();
            settle(300);
            row->grab().save(out + "/choice_row_" + lang + ".png");
            row->close();
            auto *sources = new ImageSourceSettingsDialog(editor);
            sources->show();
            settle(300);
            sources->grab().save(out + "/image_sources_" + lang + ".png");
            sources->close();
            editor->close();
        }
        // Gives the closed editor time to go away: the next lookup is by type alone and could
        // otherwise find the old one.
        settle(500);
        menu->doEditProcess(QStringLiteral("Add"), -1);
        settle(2000);
        if (auto *editor = menu->findChild<FoodMenuItemDialog *>()) {
            editor->grab().save(out + "/editor_add_" + lang + ".png");
            editor->close();
        }
        // Narrowed from 1280 to 420 last, so the earlier pictures keep the wide layout.
        frame.resize(420, 800);
        settle(800);
        frame.grab().save(out + "/foodmenu_narrow_" + lang + ".png");
    }
    return 0;
}
