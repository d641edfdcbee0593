// Not a test: renders the check-out screens against the demo shop into PNG
// files, in Thai and English, for a look by eye.
#include "CallRunner.h"
#include "ReceiptInProgress.h"
#include "ScreenTest.h"

#include "checkout/Checkout.h"
#include "checkout/CheckoutState.h"
#include "checkout/CloseShiftState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "checkout/CloseShift.h"
#include "checkout/Ledger.h"
#include "checkout/LedgerState.h"
#include "checkout/ReceiptMan.h"
#include "checkout/ReceiptManState.h"
#include "checkout/ViewReceiptDialog.h"
#include "LookShot.h"
#include "shell/AppTheme.h"
#include "shell/DialogTitleBar.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

// Builds each screen in its own block, waits for its data, saves the picture and lets the block's
// end destroy the window before the next one opens. One service serves both language passes, so
// rows and receipts put into it carry over from block to block. The sign-in carries over too,
// which is why the cashier block has to hand the session back to the owner. A failed start or
// sign-in ends the run with 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication has already taken the options it knows, such as -platform, out of argc and
    // argv, so argv[1] is the first argument left. The folder must exist, as saving a pixmap does
    // not create it.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning() || !env.signInAs(QStringLiteral("owner"))) {
        qWarning() << env.errorText();
        return 1;
    }
    // The app's fonts, colours and style sheet, as main sets them.
    AppTheme::loadFonts();
    AppTheme::apply(DynamicThemeManager::instance().colors());
    // Inserted once, before the loop, so both languages draw on the same two rows: one positive
    // and one negative amount, 1000.00 - 85.50 = 914.50 together.
    env.service().exec(QStringLiteral("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                                      " VALUES ('owner', '0', 'CS', 'Float', '1000.00'), ('owner', '1', 'CS', 'Ice', '-85.50')"));
    // The dash comes only with a tag: "small" would give checkout-menu-th-small.png, no tag
    // checkout-menu-th.png. Pictures saved straight from grab() do not carry it.
    const QString suffix = brontel::look::sizeTag().isEmpty() ? QString() : u'-' + brontel::look::sizeTag();
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        Translation::instance().switchLanguage(lang);
        {
            Checkout w;
            w.resize(1024, 700);
            w.show();
            // has_value() also accepts a total of zero, so an empty till does not use up the whole
            // limit. The result is not looked at: after a timeout the picture shows whatever is
            // there.
            brontel::test::spinUntil([&] { return w.state()->lastSumTotalAmount.has_value(); }, 10000);
            QTest::qWait(300);
            w.grab().save(out + "/checkout-" + lang + ".png");
            // The board's menu over the board, as the screen shows it.
            if (QToolButton *menu = w.findChild<DialogTitleBar *>()->button(QStringLiteral("app.Menu"))) {
                menu->click();
                brontel::look::shoot(&w, out + "/checkout-menu-" + lang + suffix + ".png", false);
                // With no popup open the cast gives null and nothing is closed. A menu left open
                // would still be up while the next screen is shot.
                if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                    open->close();
            }
        }
        {
            ReceiptMan w;
            w.resize(1024, 700);
            w.show();
            // run() finishes the load before row 0 is selected below; the range starts yesterday,
            // so it is not limited to today's receipts.
            brontel::test::run(w.state()->selectDateFrom(QDate::currentDate().addDays(-1)));
            QTest::qWait(300);
            w.grab().save(out + "/receipts-" + lang + ".png");
            w.onSelectItem(0);
            if (auto *v = w.findChild<ViewReceiptDialog *>()) {
                brontel::test::spinUntil([&] { return !v->state()->receiptItemData.isEmpty(); }, 10000);
                QTest::qWait(200);
                v->grab().save(out + "/receipt-view-" + lang + ".png");
                v->close();
            }
        }
        {
            // Today, with a receipt a stopped till left in progress: its card,
            // the footer, and its reprint refused.
            brontel::test::leaveReceiptInProgress("RIP" + lang, QStringLiteral("253.00"), QStringLiteral("owner"));
            // Built after the receipt is left in progress, so the load below can include it. Its
            // number differs per language, RIPth then RIPen, so the second pass does not reuse the
            // first one's.
            ReceiptMan w;
            brontel::look::showWindow(&w, QSize(1024, 768));
            brontel::test::run(w.state()->loadBillHeaderList());
            QTest::qWait(300);
            brontel::look::shoot(&w, out + "/receipts-in-progress-" + lang + suffix + ".png");
            // Index of the last row: 3 receipts give 2, an empty list gives -1 and the loop never
            // runs. If no row is in progress, no dialog opens and the reprint picture is skipped.
            const int row = int(w.state()->receiptItemListData.size()) - 1;
            for (int i = 0; i <= row; ++i)
                if (w.state()->inProgress(i)) {
                    w.onSelectItem(i);
                    break;
                }
            if (auto *v = w.findChild<ViewReceiptDialog *>()) {
                brontel::test::spinUntil([&] { return !v->state()->inProgressNote.isEmpty(); }, 10000);
                if (QToolButton *print = v->findChild<DialogTitleBar *>()->button(QStringLiteral("app.Print")))
                    QTest::mouseClick(print, Qt::LeftButton);
                QTest::qWait(1500);
                brontel::look::shoot(&w, out + "/receipt-in-progress-reprint-" + lang + suffix + ".png");
                v->close();
            }
            CloseShift shift;
            brontel::look::showWindow(&shift, QSize(1024, 768));
            // A fixed pause, not a condition: data that arrives later is missing from the picture.
            QTest::qWait(1500);
            brontel::look::shoot(&shift, out + "/close-shift-in-progress-" + lang + suffix + ".png");
        }
        {
            // A cashier without the cancel right taps the receipt's Cancel.
            if (!env.signInAs(QStringLiteral("cashier"), lang))
                return 1;
            ReceiptMan w;
            brontel::look::showWindow(&w, QSize(1024, 700));
            brontel::test::run(w.state()->selectDateFrom(QDate::currentDate().addDays(-1)));
            QTest::qWait(300);
            w.onSelectItem(0);
            if (auto *v = w.findChild<ViewReceiptDialog *>()) {
                brontel::test::spinUntil([&] { return !v->state()->receiptItemData.isEmpty(); }, 10000);
                if (QToolButton *cancel = v->findChild<DialogTitleBar *>()->button(QStringLiteral("app.Cancel")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
                QTest::qWait(400);
                brontel::look::shoot(&w, out + "/receipt-cancel-not-allowed-" + lang + suffix + ".png", false);
                v->close();
            }
            // The ledger rows were entered for the owner, and the next language's pass starts
            // without signing in again.
            if (!env.signInAs(QStringLiteral("owner"), lang))
                return 1;
        }
        {
            Ledger w;
            w.resize(1024, 700);
            w.show();
            brontel::test::spinUntil([&] { return !w.state()->ledgerTempList.isEmpty(); }, 10000);
            QTest::qWait(300);
            w.grab().save(out + "/ledger-" + lang + ".png");
            // Its refresh button's tooltip, over the page.
            if (QToolButton *refresh = w.findChild<DialogTitleBar *>()->button(QStringLiteral("app.Refresh"))) {
                // Shown by hand because no mouse hovers here; showText takes global coordinates,
                // hence the mapping of the button's lower left corner.
                QToolTip::showText(refresh->mapToGlobal(refresh->rect().bottomLeft()), refresh->toolTip(), refresh);
                brontel::look::shoot(&w, out + "/ledger-refresh-tip-" + lang + suffix + ".png", false);
                // The tooltip belongs to the whole application, so it is taken down before the
                // next window is grabbed.
                QToolTip::hideText();
            }
        }
        {
            CloseShift w;
            w.resize(1024, 700);
            w.show();
            QTest::qWait(1000);
            w.grab().save(out + "/close-shift-" + lang + ".png");
        }
    }
    return 0;
}
