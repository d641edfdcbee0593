// Stock screens under the offscreen platform against the demo shop: typing
// barcodes as a scanner does and posting, a refused post, the stock card and
// its detail, the document list and view, the product search's pick.
#include "CallRunner.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"

#include "stock/ProductGridView.h"
#include "stock/StockAdjust.h"
#include "stock/StockAdjustSearch.h"
#include "stock/StockAdjustSearchState.h"
#include "stock/StockAdjustState.h"
#include "stock/StockCard.h"
#include "stock/StockCardDetail.h"
#include "stock/StockCardState.h"
#include "stock/StockScreens.h"
#include "stock/StockTrans.h"
#include "stock/StockTransState.h"
#include "stock/StockTransView.h"

#include "shell/ConfirmDialog.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include "shell/PreferenceStore.h"
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Drives the stock screens by keys and clicks and checks the result in the widgets, in the
// screens' state and in the shop's database. One shop, one device and one sign-in serve the whole
// run, and initTestCase sees to it that the three adjustment types are numbered. Tests run in the
// order they are declared and build on each other: the two adjustments of item 9 posted early on
// supply movements for the card detail and rows for the document list. Replies arrive later than
// the clicks that ask for them, hence the QTRY waits.
class TestStockScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }
    // Reads the stored quantity from the database, not from a screen. It comes back as text, so
    // callers convert it to compare amounts and not spellings.
    QString onHand(const QString &item)
    {
        return svc().scalar(QStringLiteral("SELECT Qty FROM stock_onhand WHERE ProductItem = ?1"), {item});
    }
    // Sends the code key by key and ends with Return, as a scanner does. It returns before the
    // lookup is answered, so the caller has to wait for the field or the lines to change.
    static void typeBarcode(StockAdjust &screen, const QString &code)
    {
        QLineEdit *field = screen.barcodeField();
        field->setFocus();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Looks through the top-level windows by object name. Hidden ones are passed over, since a
    // closed dialog may not be deleted yet. The result is null when none is open or the one found
    // is not a T, so it can be polled in QTRY_VERIFY.
    template <class T>
    static T *openDialog(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return qobject_cast<T *>(w);
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("SCREEN01"));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        // This shop's service numbers adjustments, so each document opens on
        // its own lines; one that does not is in tst_stock_numbers.
        QVERIFY(svc().exec("INSERT OR IGNORE INTO doc_type (DocType, Description) "
                           "VALUES ('SIP', 'adjustment'), ('SIM', 'adjustment'), ('SDM', 'adjustment')"));
    }

    void screensAreRegistered()
    {
        // Registration has to come first, as the lookups below read what it entered.
        stock::registerScreens();
        for (const char *code : {"StockCard", "StockAdjust", "StockTrans"}) {
            const auto e = screens::find(QLatin1String(code));
            QVERIFY(e);
            QVERIFY(e->opening == screens::Opening::Fade);
        }
    }

    // Scans one code twice, tries an unknown one and posts. The two scans must end as one line of
    // quantity 2, so the stock of item 9 rises by 2 while the line count label says 1: it counts
    // lines, not pieces.
    void typedBarcodesArePostedAsOneDocument()
    {
        const double before = onHand("9").toDouble();
        StockAdjust screen;
        screen.resize(480, 800);
        screen.show();
        QTRY_VERIFY(screen.typeBox()->count() == 3);
        for (int i = 0; i < 2; ++i) {
            typeBarcode(screen, QStringLiteral("8850001000097"));
            // The field empties once the scan is taken. Typing the second code earlier could add
            // its digits to the first.
            QTRY_COMPARE(screen.barcodeField()->text(), QString());
        }
        QTRY_COMPARE(screen.lineList()->model()->rowCount(), 1);
        QTRY_COMPARE(screen.lineList()->model()->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("2"));
        QCOMPARE(screen.lineCountLabel()->text(), QStringLiteral("1"));

        // An unknown code stays in the field for a correction.
        typeBarcode(screen, QStringLiteral("123"));
        QTRY_VERIFY(screen.findChild<QLabel *>(QStringLiteral("StockPlainSnack")));
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("StockPlainSnack"))->text(), qtTrId("BarcodeNotFound"));
        QTRY_COMPARE(screen.barcodeField()->text(), QStringLiteral("123"));
        screen.barcodeField()->clear();

        // Queued before the click, because the save button asks first and the test has nobody to
        // answer.
        ConfirmDialog::setNextAnswers({true});
        screen.saveButton()->click();
        QDialog *done = nullptr;
        QTRY_VERIFY((done = openDialog<QDialog>(QStringLiteral("StockPostedDialog"))));
        // Read only after the posted dialog is up, when the document has its number.
        const QString docNo = screen.state()->lastDocNo();
        QVERIFY(docNo.startsWith(QLatin1String("SIP")));
        QVERIFY(done->windowTitle().endsWith(docNo));
        QCOMPARE(onHand("9").toDouble(), before + 2);
        done->findChild<QPushButton *>()->click();
        QTRY_COMPARE(screen.lineList()->model()->rowCount(), 0);
        QCOMPARE(screen.lineCountLabel()->text(), QStringLiteral("0"));
    }

    // Follows one line through three attempts: a post the database refuses, a question answered
    // with No, and a post that succeeds. The line must survive the first two, and the stock must
    // rise by 1 in total, which shows the refused attempt moved nothing.
    void refusedPostKeepsTheLinesAndSaysSo()
    {
        StockAdjust screen;
        screen.show();
        QTRY_VERIFY(screen.typeBox()->count() == 3);
        typeBarcode(screen, QStringLiteral("8850001000097"));
        QTRY_COMPARE(screen.lineList()->model()->rowCount(), 1);
        const double before = onHand("9").toDouble();
        // Set up before the trigger exists, so that a failed check, which leaves the test at once,
        // still drops it and later tests can store headers.
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER header_down");
        // Makes the database abort each new stock header, so the post fails in the service and not
        // in the screen.
        QVERIFY(svc().exec("CREATE TRIGGER header_down BEFORE INSERT ON stock_header BEGIN SELECT RAISE(ABORT, 'down'); END"));
        ConfirmDialog::setNextAnswers({true});
        screen.saveButton()->click();
        QVERIFY(!brontel::test::ScreenTest::waitForSnack().isEmpty());
        QVERIFY(!openDialog<QDialog>(QStringLiteral("StockPostedDialog")));
        QTRY_VERIFY(!screen.state()->isPosting());
        QCOMPARE(onHand("9").toDouble(), before);
        QCOMPARE(screen.lineList()->model()->rowCount(), 1);
        // Dropped here rather than at the end, since the retry below has to get its header stored.
        QVERIFY(dropTrigger.now());

        // "No" to the question posts nothing.
        ConfirmDialog::setNextAnswers({false});
        screen.saveButton()->click();
        // An empty queue proves the question was asked and took the No. Without this the next
        // check would also pass if the click did nothing.
        QTRY_COMPARE(ConfirmDialog::pendingAnswers(), 0);
        QVERIFY(!screen.state()->isPosting());
        // The retry posts it.
        ConfirmDialog::setNextAnswers({true});
        screen.saveButton()->click();
        QTRY_VERIFY(openDialog<QDialog>(QStringLiteral("StockPostedDialog")));
        QCOMPARE(onHand("9").toDouble(), before + 1);
        openDialog<QDialog>(QStringLiteral("StockPostedDialog"))->close();
    }

    void stockCardOpensAnItemsDetail()
    {
        StockCard card;
        card.resize(700, 800);
        card.show();
        QTRY_VERIFY(card.state()->isLoaded());
        QTRY_VERIFY(card.grid()->model()->rowCount() > 5);
        // The row is looked up by item number, so the test does not depend on the order of the
        // grid; -1 tells a missing item from row 0.
        int coconut = -1;
        for (int i = 0; i < card.state()->model()->rowCount(); ++i)
            if (card.state()->model()->rows().at(i).item == QLatin1String("9"))
                coconut = i;
        QVERIFY(coconut >= 0);
        QVERIFY(!card.grid()->visualRect(card.grid()->model()->index(0, 0)).isEmpty());
        card.onItemClick(coconut);
        StockCardDetail *detail = nullptr;
        QTRY_VERIFY((detail = openDialog<StockCardDetail>(QStringLiteral("StockCardDetail"))));
        // The number goes through a double so that a stored "12.0" is expected as "12".
        QTRY_COMPARE(detail->onHandLabel()->text(), QString::number(onHand("9").toDouble()));
        QTRY_VERIFY(detail->historyHeading()->text().contains(QLatin1String("(")));
        QTRY_VERIFY(detail->movementList()->model()->rowCount() >= 1);  // today's adjustments
        detail->close();
    }

    void documentListOpensADocument()
    {
        StockTrans list;
        list.resize(900, 700);
        list.show();
        // The two adjustments posted by the earlier tests are enough to meet this.
        QTRY_VERIFY(list.documentList()->model()->rowCount() >= 2);
        QVERIFY(list.fromCard()->text().contains(QDate::currentDate().toString("dd-MM-yyyy")));
        QWidget *dlg = list.openDocument(0);
        QVERIFY(dlg);
        auto *view = dlg->findChild<StockTransView *>();
        QVERIFY(view);
        // The first row has to be a document with a single line, as both adjustments posted above
        // are; a test that posts a longer one before this can break it.
        QTRY_VERIFY(view->itemsHeading()->text().endsWith(QLatin1String("(1)")));
        QVERIFY(dlg->width() <= 420);
        dlg->close();
    }

    void searchPickHandsBackTheRow()
    {
        // The search text is kept as a preference; removing it keeps "mango" from narrowing the
        // search for whoever opens the page next, also when a check fails.
        brontel::test::UndoOnExit forgetSearch([] { prefs::remove(prefs::prfStringSearch); });
        StockAdjustSearch page;
        page.resize(600, 800);
        page.show();
        QTRY_VERIFY(page.grid()->model()->rowCount() > 0);
        // Typed keys are added to what the field holds, so a remembered text has to go first.
        page.searchField()->clear();
        QTest::keyClicks(page.searchField(), QStringLiteral("mango"));
        page.searchButton()->click();
        QTRY_COMPARE(page.grid()->model()->rowCount(), 1);
        QSignalSpy picked(&page, &StockAdjustSearch::picked);
        const QRect r = page.grid()->visualRect(page.grid()->model()->index(0, 0));
        // Item views take mouse events on their viewport, and visualRect is in its coordinates.
        QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, r.center());
        // No wait here: the signal has to come during the click itself.
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.value(0).value(0).toMap().value("sjProductItem").toString(), QStringLiteral("7"));
        forgetSearch.now();
    }
};

QTEST_MAIN(TestStockScreens)
#include "tst_stock_screens.moc"
