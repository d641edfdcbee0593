// A cashier without the right to cancel receipts, in the receipt manager
// against the demo shop: the receipt view's Cancel takes the tap like every
// other button and answers with the note that the right is missing, and
// nothing is asked, posted or moved on the service.
#include "CallRunner.h"
#include "ScreenTest.h"

#include "checkout/ReceiptMan.h"
#include "checkout/ReceiptManState.h"
#include "checkout/ViewReceiptDialog.h"
#include "checkout/ViewReceiptDialogState.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/DialogTitleBar.h"

#include <QDate>
#include <QTest>
#include <QToolButton>

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

namespace {
const QString kDay = QStringLiteral("2031-06-11");
const QString kReceipt = QStringLiteral("RN01");
} // namespace

class TestReceiptCancelRight : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    ServiceFixture &svc() { return m_env->service(); }

    // One standing receipt of two stock lines, which a cancel would put back.
    void seedReceipt()
    {
        svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                  " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                  " VALUES (?1, 'A', 'POS', ?2, 'cashier', '', '140', '140', '1', 'N')"),
                   {kReceipt, kDay + QStringLiteral(" 11:00:00")});
        for (const QStringList &l : {QStringList{"1", "7", "1"}, QStringList{"2", "8", "1"}})
            svc().exec(QStringLiteral("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item,"
                                      " ProductName, Qty, UnitCost, UnitPrice, DiscountAble, Buffet, Stock)"
                                      " VALUES ('POS', ?1, ?2, 'A', ?3, ?3, 'Dish', ?4, '20', '70', '1', 'N', 'Y')"),
                       {kReceipt, l[0], l[1], l[2]});
    }

    QString onHand(const QString &product)
    {
        return svc().scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM stock_onhand WHERE ProductID = ?1"),
                            {product});
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        QCOMPARE(appSetting.cancelReceipt, QStringLiteral("N"));
        seedReceipt();
    }

    void cleanup()
    {
        ConfirmDialog::setNextAnswers({});
        ScreenTest::closeDialogs();
    }

    // Tapped while the receipt's lines still load and once they are there.
    void cancelSaysTheRightIsMissing_data()
    {
        QTest::addColumn<bool>("waitForLines");
        QTest::newRow("lines loading") << false;
        QTest::newRow("lines loaded") << true;
    }
    void cancelSaysTheRightIsMissing()
    {
        QFETCH(bool, waitForLines);
        const QString seven = onHand(QStringLiteral("7"));
        const QString eight = onHand(QStringLiteral("8"));
        const QString documents =
            svc().scalar(QStringLiteral("SELECT count(*) FROM stock_header WHERE DocType = 'SIR'"));

        ReceiptMan manager;
        manager.resize(1024, 700);
        manager.show();
        // The manager's own first load may end after this one and show the same day.
        run(manager.state()->selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        const auto rowOfReceipt = [&] {
            const auto &rows = manager.state()->receiptItemListData;
            for (int i = 0; i < rows.size(); ++i)
                if (rows.at(i).docNo == kReceipt)
                    return i;
            return -1;
        };
        QTRY_VERIFY(rowOfReceipt() >= 0);
        const int row = rowOfReceipt();
        manager.onSelectItem(row);
        auto *view = manager.findChild<ViewReceiptDialog *>();
        QVERIFY(view);
        QToolButton *cancel = view->findChild<DialogTitleBar *>()->button(QStringLiteral("app.Cancel"));
        QVERIFY(cancel);
        if (waitForLines)
            QTRY_VERIFY(view->state()->linesLoaded());
        else
            QVERIFY(!view->state()->linesLoaded());
        QVERIFY(cancel->isVisible());
        QVERIFY(cancel->isEnabled());

        // A question, had one been asked, would be answered Yes.
        ConfirmDialog::setNextAnswers({true});
        brontel::test::SnackRecorder snacks;
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(snacks.texts().contains(qtTrId("app.NotAllowReceiptCancel")));
        QCOMPARE(ConfirmDialog::pendingAnswers(), 1);
        QVERIFY(view->isVisible());
        QTRY_VERIFY(view->state()->linesLoaded());
        // It still answers so after the lines came.
        QVERIFY(cancel->isEnabled());

        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM bill_header WHERE DocNo = ?1"), {kReceipt}),
                 QStringLiteral("A"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM stock_header WHERE DocType = 'SIR'")), documents);
        QCOMPARE(onHand(QStringLiteral("7")), seven);
        QCOMPARE(onHand(QStringLiteral("8")), eight);
        view->close();
    }
};

QTEST_MAIN(TestReceiptCancelRight)
#include "tst_receipt_cancel_right.moc"
