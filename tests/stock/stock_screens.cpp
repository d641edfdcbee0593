// Not a test: renders the stock screens against the demo shop into PNG files
// (both languages) for a look by eye. Usage: stock_screens OUTDIR
#include "ScreenTest.h"

#include "stock/StockAdjust.h"
#include "stock/StockAdjustSearch.h"
#include "stock/StockAdjustState.h"
#include "stock/StockCard.h"
#include "stock/StockCardState.h"
#include "stock/StockProductModel.h"
#include "stock/StockTrans.h"

#include "shell/AppTheme.h"
#include "shell/ConfirmDialog.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>

// Starts the demo shop through the test fixture, stopping with exit code 1 if it does not run, and
// then takes one window through the stock screens, first in Thai and then in English. Each screen
// becomes the navigator's root in turn, and a picture is saved after each stage. The order
// matters: the adjustment is posted first so that the card detail has its movements to show.
// Nothing is checked, and fixed waits give replies time to arrive, so shortening them can leave
// half-filled pictures.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    MyApp frame;
    frame.resize(1024, 768);
    frame.show();
    const auto settle = [](int ms) { QTest::qWait(ms); };
    // Grabbing the frame leaves out dialogs, which are windows of their own, so each visible one
    // is painted on top at its offset from the frame: a dialog at (300, 200) over a frame at (100,
    // 50) lands at (200, 150).
    const auto shot = [&](const QString &name) {
        QPixmap pic = frame.grab();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &frame && w->isVisible() && qobject_cast<QDialog *>(w)) {
                QPainter p(&pic);
                p.drawPixmap(w->geometry().topLeft() - frame.geometry().topLeft(), w->grab());
            }
        pic.save(out + "/" + name + ".png");
    };
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        env.useDevice(QStringLiteral("LOOK") + lang);
        env.signInAs(QStringLiteral("owner"), lang);
        Translation::instance().switchLanguage(lang);

        auto *adjust = new StockAdjust;
        frame.navigator()->setRoot(adjust);
        settle(800);
        // Four scans but three different codes: the first comes twice, so its line shows a
        // quantity of 2.
        for (const char *code : {"8850001000011", "8850001000011", "8850001000073", "8850001000103"}) {
            adjust->barcodeField()->setText(QString::fromLatin1(code));
            QTest::keyClick(adjust->barcodeField(), Qt::Key_Return);
            settle(900);
        }
        shot("adjust_" + lang);
        adjust->editLine(0);
        settle(300);
        shot("adjust_quantity_" + lang);
        // A dialog left open would be painted into the next pictures too, since shot draws every
        // visible one.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->close();
        // The answer is queued before the click, so the question about saving is answered without
        // a user.
        ConfirmDialog::setNextAnswers({true});
        adjust->saveButton()->click();
        settle(1500);
        shot("adjust_posted_" + lang);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->close();

        frame.navigator()->setRoot(new StockAdjustSearch);
        settle(1500);
        shot("search_" + lang);

        auto *card = new StockCard;
        frame.navigator()->setRoot(card);
        settle(2000);
        shot("card_" + lang);
        card->showFilterDialog();
        settle(300);
        shot("card_filter_" + lang);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->close();
        // Row 0 is the fallback if no row holds item 1.
        int padThai = 0;  // adjusted above: its movements show
        for (int i = 0; i < card->state()->model()->rowCount(); ++i)
            if (card->state()->model()->rows().at(i).item == QLatin1String("1"))
                padThai = i;
        card->onItemClick(padThai);
        settle(1500);
        shot("card_detail_" + lang);

        auto *trans = new StockTrans;
        frame.navigator()->setRoot(trans);
        settle(1500);
        shot("trans_" + lang);
        trans->openDocument(0);
        settle(1200);
        shot("trans_view_" + lang);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->close();
    }
    return 0;
}
