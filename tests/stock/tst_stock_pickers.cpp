// The stock screens' date pickers through their widgets: the document
// list's From and To, and the stock card detail's range. The range picked is
// the one shown and read.
#include "CalendarPick.h"
#include "ScreenTest.h"

#include "stock/StockCardDetail.h"
#include "stock/StockCardDetailState.h"
#include "stock/StockFormat.h"
#include "stock/StockTrans.h"
#include "stock/StockTransState.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using brontel::test::clickButton;
using brontel::test::pickInCalendar;
using brontel::test::visibleDialog;

// Picks the same five-day range through the real calendar dialogs of two screens, then checks the
// dates shown and the documents read for them. initTestCase stores four documents around the range
// once, and both tests share them: PICKIN1 and PICKIN2 lie on its first and last day, PICKOUT1 and
// PICKOUT2 one day outside it. A bound that is off by a day therefore either loses a PICKIN or
// lets in a PICKOUT.
class TestStockPickers : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    brontel::test::ServiceFixture &svc() { return m_env->service(); }
    // Days of the month before last, each shown once in any month's grid.
    const QDate m_first = QDate(QDate::currentDate().addMonths(-2).year(), QDate::currentDate().addMonths(-2).month(), 15);
    // Must stay declared after m_first, as members are initialised in that order. In a run in
    // March the range is 15 to 19 January, and the documents outside it are dated the 14th and the
    // 20th.
    const QDate m_last = m_first.addDays(4);

    // Stores a header and one line for item 9, the item cardDetailRange opens, so one set of
    // documents serves both tests. The time is 11:00, so a To date compared as midnight would miss
    // PICKIN2 on the last day.
    void addDocument(const QString &no, const QDate &day)
    {
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO stock_header (DocNo, Status, DocType, DocDate, UserName) "
                                          "VALUES (?1, 'A', 'SIP', ?2, 'owner')"),
                           {no, day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00")}));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO stock_detail (DocNo, ItemNo, DocType, ProductID, ProductItem, "
                                          "Description, BefQty, Qty) VALUES (?1, 1, 'SIP', '9', '9', 'x', '0', '2')"),
                           {no}));
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        // In the range, and a day before and after it.
        addDocument(QStringLiteral("PICKIN1"), m_first);
        addDocument(QStringLiteral("PICKIN2"), m_last);
        addDocument(QStringLiteral("PICKOUT1"), m_first.addDays(-1));
        addDocument(QStringLiteral("PICKOUT2"), m_last.addDays(1));
    }

    // Qt Test runs this after each test and each data row, also after a failed check, so a dialog
    // left open cannot be taken for the next one's.
    void cleanup() { brontel::test::ScreenTest::closeDialogs(); }

    void documentListFromAndTo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click and OK") << "click";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("arrows and Enter") << "keys";
    }
    // Runs once for each way of choosing a day. Both ends go through the same steps, From first,
    // and the picker has to be gone before the next one opens, because visibleDialog finds it by a
    // name both share.
    void documentListFromAndTo()
    {
        QFETCH(QString, how);
        StockTrans list;
        list.resize(900, 700);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_VERIFY(!list.state()->isLoading());
        for (QPushButton *end : {list.fromCard(), list.toCard()}) {
            QTest::mouseClick(end, Qt::LeftButton);
            QDialog *picker = nullptr;
            // The assignment is inside the condition so that each retry looks again; the inner
            // brackets keep it one macro argument and mark the assignment as meant.
            QTRY_VERIFY((picker = visibleDialog(QStringLiteral("StockDatePicker"))));
            QVERIFY(pickInCalendar(picker, end == list.fromCard() ? m_first : m_last, how, qtTrId("app.Ok")));
            QTRY_VERIFY(!visibleDialog(QStringLiteral("StockDatePicker")));
        }
        QTRY_VERIFY(list.toCard()->text().contains(StockFormat::dmy(m_last)));
        QVERIFY(list.fromCard()->text().contains(StockFormat::dmy(m_first)));
        // The new dates can show while the list is still being read, so the rows are looked at
        // only after loading ends.
        QTRY_VERIFY(!list.state()->isLoading());
        QStringList docs;
        // Other documents may fall in the range, so only the PICK numbers are compared, sorted
        // because the order of the list is not tested here.
        for (const StockTransRow &r : list.state()->model()->rows())
            if (r.docNo.startsWith(QLatin1String("PICK")))
                docs << r.docNo;
        docs.sort();
        QCOMPARE(docs, (QStringList{QStringLiteral("PICKIN1"), QStringLiteral("PICKIN2")}));
    }

    void cardDetailRange()
    {
        StockCardDetail detail(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("Coconut water"), QString(),
                               QString());
        detail.resize(600, 800);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        QToolButton *filter = nullptr;
        // The button is found by its translated accessible name, so the check holds in whichever
        // language is signed in.
        for (QToolButton *b : detail.findChildren<QToolButton *>())
            if (b->accessibleName() == qtTrId("app.SelectDateRange"))
                filter = b;
        QVERIFY(filter);
        QTest::mouseClick(filter, Qt::LeftButton);
        QDialog *range = nullptr;
        QTRY_VERIFY((range = visibleDialog(QStringLiteral("StockDateRangeDialog"))));
        const struct {
            const char *button;
            QDate day;
            const char *how;
        } ends[] = {{"app.FromDate", m_first, "click"}, {"app.ToDate", m_last, "double-click"}};
        // Waiting for the button to show its day proves the pick reached the range dialog before
        // the other end is chosen. From uses click and OK, To a double-click.
        for (const auto &end : ends) {
            QPushButton *button = nullptr;
            for (QPushButton *b : range->findChildren<QPushButton *>())
                if (b->accessibleName() == qtTrId(end.button))
                    button = b;
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QDialog *picker = nullptr;
            QTRY_VERIFY((picker = visibleDialog(QStringLiteral("StockDatePicker"))));
            QVERIFY(pickInCalendar(picker, end.day, QLatin1String(end.how), qtTrId("app.Ok")));
            QTRY_VERIFY(!visibleDialog(QStringLiteral("StockDatePicker")));
            QTRY_VERIFY(button->text().contains(StockFormat::dmy(end.day)));
        }
        QVERIFY(clickButton(range, qtTrId("app.Apply")));
        QTRY_VERIFY(!visibleDialog(QStringLiteral("StockDateRangeDialog")));
        // Compared after Apply has closed the dialog: the state must hold the picked days, not
        // just the buttons' text.
        QCOMPARE(detail.state()->dateFrom(), m_first);
        QCOMPARE(detail.state()->dateTo(), m_last);
        QStringList docs;
        for (const StockMovement &m : detail.state()->movements())
            if (m.docNo.startsWith(QLatin1String("PICK")))
                docs << m.docNo;
        QCOMPARE(docs, (QStringList{QStringLiteral("PICKIN1"), QStringLiteral("PICKIN2")}));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for Q_OBJECT to
// link.
QTEST_MAIN(TestStockPickers)
#include "tst_stock_pickers.moc"
