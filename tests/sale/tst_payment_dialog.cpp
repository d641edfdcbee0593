// The payment dialog: the keypad rule, Pay, pay with, split rows and the QR
// of a QR payment, its state driven against the demo shop and its widgets
// under the offscreen platform.
#include "CoPaymentDialog.h"
#include "CoPaymentDialogState.h"
#include "PayWithDialog.h"
#include "Payment.h"
#include "PaymentKeys.h"
#include "PaymentState.h"
#include "PersonCountDialog.h"
#include "QrDecode.h"
#include "QrPaymentDialog.h"
#include "ScreenTest.h"

#include "CallRunner.h"
#include "client/PromptPay.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"
#include "shell/ScreenFit.h"
#include "shell/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using brontel::test::ScreenTest;
using brontel::test::spinUntil;

namespace {

// The device name handed to useDevice() in initTestCase(); promptPayQr() uses the same text as
// SourceID to find its own row in customer_display, so the two uses must stay equal.
const QString kDevice = QStringLiteral("PAYDLG1");

// Looks the text up in the language installed at the moment of the call, so expected captions
// follow the current language instead of being fixed strings. An id without a translation comes
// back as the id itself.
QString trId(const char *id) { return qtTrId(id); }

} // namespace

// One ScreenTest environment, made in initTestCase(), serves all the slots, which Qt Test runs in
// the order they are declared. What a test changes in the service's database or in the language
// therefore reaches later tests unless it is put back, as noPaymentTypes() and payStaysInSight()
// do. A slot ending in _data supplies the rows for the slot of the same name.
class TestPaymentDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    // Filled by the onSave callbacks, as m_checkLists is by onCheckList. The callbacks capture
    // this, so tests read the outcome here after Pay instead of from the state.
    QList<PaymentOutcome> m_saved;
    QList<PaymentOutcome> m_checkLists;

    // Builds a PaymentState with both callbacks wired to the lists above and drives doInitial()
    // before returning, so callers can read typesLoaded and paymentTypes at once. The caller owns
    // the state.
    std::unique_ptr<PaymentState> loaded(const QString &amount, const QString &mode = QStringLiteral("POS"))
    {
        PaymentArgs args;
        args.mode = mode;
        args.amount = amount;
        args.onSave = [this](const PaymentOutcome &o) { m_saved << o; };
        args.onCheckList = [this](const PaymentOutcome &o) { m_checkLists << o; };
        auto state = std::make_unique<PaymentState>(args);
        brontel::test::run(state->doInitial());
        return state;
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        // The order matters: the environment has to be running before the cashier can sign in. A
        // failure in initTestCase() makes Qt Test skip the test functions, so the error text is
        // reported here once and not by each test.
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(kDevice);
        prefs::set(prefs::PosID, QStringLiteral("07"));
    }

    void init()
    {
        // Qt Test calls init() before each test function and each data row. Without the clearing,
        // checks such as m_saved.size() == 1 and m_saved.first() would see outcomes left by an
        // earlier test.
        m_saved.clear();
        m_checkLists.clear();
    }

    void amountDue_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("due");
        QTest::newRow("whole") << "120" << "120.00";
        QTest::newRow("one decimal") << "120.0" << "120.00";
        // The third decimal is rounded and not cut, and the carry runs into the whole part: 99.999
        // becomes 100.00, not 99.99.
        QTest::newRow("rounded up") << "99.999" << "100.00";
        QTest::newRow("cents") << "150.5" << "150.50";
        QTest::newRow("large") << "100000.0" << "100000.00";
    }
    void amountDue()
    {
        QFETCH(QString, amount);
        QFETCH(QString, due);
        PaymentArgs args;
        args.amount = amount;
        // The constructor alone must format the amount and pre-fill the display; doInitial() is
        // not run, so none of this may depend on the payment types being loaded.
        PaymentState state(args);
        QCOMPARE(state.amountDue, due);
        QCOMPARE(state.displayValue, due);
        QCOMPARE(state.displayCaption, trId("app.ProductAmount"));
        QCOMPARE(state.keypadMode, PaymentState::Receive);
    }

    // Keys typed over the pre-filled amount due of 150.00.
    void keypad_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("caption");
        // The pre-filled 150.00 counts as untouched, so the first digit from 1 to 9 starts a new
        // entry. Later digits are appended.
        QTest::newRow("first digit replaces") << QStringList{"2"} << "2" << trId("app.ProductAmount");
        QTest::newRow("digits append") << QStringList{"2", "0", "0"} << "200" << trId("app.ProductAmount");
        // Zero is the exception to the replace rule: as the first key it is appended to the
        // pre-filled text, turning 150.00 into 150.000.
        QTest::newRow("zero extends the amount due") << QStringList{"0"} << "150.000" << trId("app.ProductAmount");
        // C works in two steps. The first press shows 0 with an empty caption; the next press, in
        // the row below, brings back the amount due and its caption.
        QTest::newRow("C on an entry") << QStringList{"2", "0", "0", "C"} << "0" << QString();
        QTest::newRow("second C restores") << QStringList{"2", "C", "C"} << "150.00" << trId("app.ProductAmount");
        QTest::newRow("backspace") << QStringList{"2", "5", "⌫"} << "2" << trId("app.ProductAmount");
        // Deleting the last digit also leaves 0, but the caption stays, unlike the 0 left by C.
        // The expected captions tell the two cases apart.
        QTest::newRow("backspace on one") << QStringList{"2", "⌫"} << "0" << trId("app.ProductAmount");
        QTest::newRow("backspace on 0") << QStringList{"2", "⌫", "⌫"} << "0" << trId("app.ProductAmount");
        // C on the untouched amount due gives 0 straight away. The zero keys then leave both that
        // 0 and the empty caption as they are, so no text like 000 builds up.
        QTest::newRow("0 never extends 0") << QStringList{"C", "0", "00", "000"} << "0" << QString();
        QTest::newRow("00 and 000") << QStringList{"1", "00", "000"} << "100000" << trId("app.ProductAmount");
        QTest::newRow("point") << QStringList{"5", ".", "5"} << "5.5" << trId("app.ProductAmount");
        // The point replaces the amount due just as a digit does, and the zero key then leaves it
        // alone.
        QTest::newRow("lone point not extended by zeros") << QStringList{".", "0"} << "." << trId("app.ProductAmount");
        QTest::newRow("blank key") << QStringList{"2", ""} << "2" << trId("app.ProductAmount");
        // 1 and three times 000 make 10 characters, and 00 brings them to 12. The two single zeros
        // after that are dropped.
        QTest::newRow("zeros stop at 12") << QStringList{"1", "000", "000", "000", "00", "0", "0"} << "100000000000"
                                          << trId("app.ProductAmount");
        // Non-zero digits get one place more than zeros: of the 14 keys the first 13 are kept and
        // the final 5 is dropped.
        QTest::newRow("digits stop at 13") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "3",
                                                          "4", "5"}
                                           << "1234567891234" << trId("app.ProductAmount");
    }
    void keypad()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QFETCH(QString, caption);
        PaymentArgs args;
        args.amount = QStringLiteral("150");
        PaymentState state(args);
        for (const QString &k : keys)
            state.calcPad(k);
        QCOMPARE(state.displayValue, display);
        QCOMPARE(state.displayCaption, caption);
        // Typing changes the display and the caption only; the guide line keeps its opening text
        // for each key sequence above.
        QCOMPARE(state.guideText, trId("app.ReceiptAmountGuide"));
    }

    // Pay refuses too little, shows the change, then saves once with the
    // amount received as the service's decimal text.
    void payWithChange()
    {
        auto state = loaded(QStringLiteral("150"));
        QVERIFY(state->typesLoaded);
        QCOMPARE(state->paymentTypeDescription, QStringLiteral("เงินสด Cash"));
        // 100 is below the 150 due, so Pay must refuse and leave the entry on the display, still
        // open to correction.
        for (const QString &k : {"1", "0", "0"})
            state->calcPad(k);
        QCOMPARE(state->pay(), PaymentState::PayStep::NotEnough);
        QCOMPARE(state->guideText, trId("app.MoneyNotEnough"));
        QCOMPARE(state->displayValue, QStringLiteral("100"));
        // Digits append to an entry, so C has to drop the refused 100 before 200 is typed.
        state->calcPad("C");
        for (const QString &k : {"2", "0", "0"})
            state->calcPad(k);
        // Pay takes two presses when money is received on the keypad. The first only works out the
        // change, 200 - 150 = 50.00, and nothing is handed over until the second.
        QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state->displayValue, QStringLiteral("50.00"));
        QCOMPARE(state->guideText, trId("app.PayAgainToSave"));
        QCOMPARE(state->displayCaption, trId("app.ChangeAmount"));
        // In the change state only C and Pay take taps.
        QVERIFY(!PaymentState::numberKeyAccepts("5", state->keypadMode));
        QVERIFY(PaymentState::numberKeyAccepts("C", state->keypadMode));
        QVERIFY(!PaymentState::commandKeyAccepts(false, state->keypadMode));
        QVERIFY(PaymentState::commandKeyAccepts(true, state->keypadMode));
        // This call goes past numberKeyAccepts(), which is what dims the keys, so calcPad() itself
        // must also ignore digits while the change is shown.
        state->calcPad("5");
        QCOMPARE(state->displayValue, QStringLiteral("50.00"));
        // The spy is attached before the saving Pay so that it counts each signal. A further Pay
        // returns Ignored, and both the signal and the callback must have fired just once, or a
        // double tap would save the payment twice.
        QSignalSpy closing(state.get(), &PaymentState::saveRequested);
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QCOMPARE(state->pay(), PaymentState::PayStep::Ignored);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(m_saved.size(), 1);
        const PaymentOutcome &o = m_saved.first();
        // The outcome carries what the customer handed over, 200.00, and neither the 150.00 due
        // nor the 50.00 change shown when Pay was pressed. The typed 200 gains its two decimals on
        // the way.
        QCOMPARE(o.receivedAmount, QStringLiteral("200.00"));
        // No type was picked in this test, so these values come from the default type chosen while
        // loading.
        QCOMPARE(o.typeRecordId, QStringLiteral("1"));
        QCOMPARE(o.typeCode, QStringLiteral("CS"));
        QVERIFY(o.coPayments.isEmpty());
        QVERIFY(o.gatewayProvider.isEmpty() && o.gatewayReference.isEmpty());
    }

    void changeStateClearedByC()
    {
        auto state = loaded(QStringLiteral("150"));
        // Pay on the untouched amount counts as receiving exactly 150.00. The change is 0.00, yet
        // the state still goes through the change step.
        QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state->displayValue, QStringLiteral("0.00"));
        // From the change state a single C returns to the amount due and to Receive, whereas C on
        // a typed entry stops at 0 first.
        state->calcPad("C");
        QCOMPARE(state->keypadMode, PaymentState::Receive);
        QCOMPARE(state->displayValue, QStringLiteral("150.00"));
        QCOMPARE(state->guideText, trId("app.ReceiptAmountGuide"));
    }

    // The check list: "RECEIPT" mode only, 0.0 received before any Pay, the
    // dialog stays open.
    void checkList()
    {
        auto receipt = loaded(QStringLiteral("150"), QStringLiteral("RECEIPT"));
        QVERIFY(receipt->checkList());
        QCOMPARE(m_checkLists.size(), 1);
        QCOMPARE(m_checkLists.first().receivedAmount, QStringLiteral("0.00"));
        // The check list leaves the state in Receive, so the cashier can go on to take the
        // payment.
        QCOMPARE(receipt->keypadMode, PaymentState::Receive);
        auto pos = loaded(QStringLiteral("150"));
        // In the default POS mode the call must return false without reaching the callback; the
        // count staying at 1 shows that this second state added nothing.
        QVERIFY(!pos->checkList());
        QCOMPARE(m_checkLists.size(), 1);
    }

    // A saved split stays: C and a keypad Pay still hand the rows over, with
    // the record id "0" and the split's name.
    void splitStays()
    {
        auto state = loaded(QStringLiteral("100"));
        QVERIFY(state->doCoPayment());
        // Opening the split puts 0.00 on the display in place of the amount due.
        QCOMPARE(state->displayValue, QStringLiteral("0.00"));
        // The two rows add up to the amount due, 60 + 40 = 100.
        state->saveCoPayment({{"1", "Cash", Money::fromBaht(60), "CS", ""}, {"2", "Card", Money::fromBaht(40), "CR", "X1"}});
        // C resets the keypad entry but must not drop the rows. The 100 typed next equals the
        // amount due, so the first Pay shows the change and the second one saves.
        state->calcPad("C");
        for (const QString &k : {"1", "0", "0"})
            state->calcPad(k);
        QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QCOMPARE(m_saved.size(), 1);
        // Both rows reach the outcome although the final amount came from the keypad.
        QCOMPARE(m_saved.first().coPayments.size(), 2);
        QCOMPARE(m_saved.first().typeRecordId, QStringLiteral("0"));
        QCOMPARE(m_saved.first().typeDescription, trId("app.CoPay"));
    }

    // The split dialog's rows: over-pay refused, a type's row replaced,
    // amounts matched to the cent.
    void splitRows_data()
    {
        // Each row starts a fresh split of the given amount due, plays its steps in order and then
        // compares the rows left, the last error and the result of saving.
        QTest::addColumn<QString>("due");
        QTest::addColumn<QStringList>("steps");   // "Type=amount" adds, "save" saves
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("saved");
        const QString cash = QStringLiteral("เงินสด Cash");
        const QString card = QStringLiteral("บัตรเครดิต Card");
        // Card 50 is refused because 60 + 50 = 110 exceeds 100. The accepted card 40 then clears
        // that error, which is why the expected error text is empty.
        QTest::newRow("60 + 40") << "100.00" << QStringList{cash + "=60", card + "=50", card + "=40", "save"}
                                 << QStringList{cash + ":60", card + ":40"} << QString() << true;
        QTest::newRow("over-paid") << "100.00" << QStringList{cash + "=60", card + "=50"}
                                   << QStringList{cash + ":60"} << trId("app.OverPaid") << false;
        // Adding the same type again replaces its row instead of adding a second one, so 60
        // becomes 30.
        QTest::newRow("replaced") << "100.00" << QStringList{cash + "=60", cash + "=30"}
                                  << QStringList{cash + ":30"} << QString() << false;
        // The over-pay test runs before the old row is taken out: 60 + 70 = 130 exceeds 100, so 70
        // is refused although it would fit alone, and the 60 stays. The 30 in the row above passes
        // because 60 + 30 = 90.
        QTest::newRow("replacement counts the old row") << "100.00" << QStringList{cash + "=60", cash + "=70"}
                                                        << QStringList{cash + ":60"} << trId("app.OverPaid") << false;
        // Saving a split that falls short is refused with its own message, and the row stays in
        // place.
        QTest::newRow("short") << "100.00" << QStringList{cash + "=60", "save"} << QStringList{cash + ":60"}
                               << trId("app.ReceiveMoneyNotEnough") << false;
        QTest::newRow("cents") << "150.50" << QStringList{cash + "=100", card + "=50.50", "save"}
                               << QStringList{cash + ":100", card + ":50.5"} << QString() << true;
        // As doubles, 0.1 + 0.2 does not equal 0.3. In satang 10 + 20 is exactly 30, so the split
        // can be saved.
        QTest::newRow("tenths add up") << "0.30" << QStringList{cash + "=0.1", card + "=0.2", "save"}
                                       << QStringList{cash + ":0.1", card + ":0.2"} << QString() << true;
        // A zero amount adds no row and raises no error either.
        QTest::newRow("zero does nothing") << "100.00" << QStringList{cash + "=0"} << QStringList{} << QString()
                                           << false;
    }
    void splitRows()
    {
        QFETCH(QString, due);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        QFETCH(bool, saved);
        auto payment = loaded(due);
        CoPaymentDialogState state(payment->defaultPaymentDescription, payment->amountDue, payment->paymentTypes);
        // Stays false for rows without a save step, which is why those rows expect saved to be
        // false.
        bool ok = false;
        for (const QString &step : steps) {
            if (step == QLatin1String("save")) {
                ok = state.save();
                continue;
            }
            // The text before the first = selects the type and the rest is the amount as typed.
            // The description must match a loaded type's, hence the full names in the data.
            state.selectedDescription = step.section('=', 0, 0);
            state.doAddPayment(step.section('=', 1));
        }
        // The amounts are turned from satang back into baht for comparison. QString::number()
        // drops trailing zeros, so 5050 satang reads 50.5 and not 50.50.
        QStringList got;
        for (const auto &r : state.coPayments)
            got << r.description + ":" + QString::number(double(r.amount.satang()) / 100);
        QCOMPARE(got, rows);
        QCOMPARE(state.errorText, error);
        QCOMPARE(state.showError, !error.isEmpty());
        QCOMPARE(ok, saved);
    }

    void splitRowEditor()
    {
        CoPaymentDialogState state(QStringLiteral("เงินสด Cash"), QStringLiteral("100.00"),
                                   loaded("100")->paymentTypes);
        state.doAddPayment("60");
        state.updateItem(0, "150");   // no over-pay test in the editor
        // Since the editor lets 150 through against 100 due, it is save() that has to refuse the
        // mismatch.
        QCOMPARE(state.sumAmount, Money::fromBaht(150));
        QVERIFY(!state.save());
        // Emptying a row's amount removes the row; it does not leave one with a zero amount.
        state.updateItem(0, "");
        QVERIFY(state.coPayments.isEmpty());
    }

    // The split dialog's fields take cents and cap the add field at 9999.
    void splitFields()
    {
        auto payment = loaded("150.5");
        QList<myAPI::CoPayment> handed;
        // The dialog is made with new and deletes itself after saving, which the QPointer below
        // checks, so it must not be put on the stack here.
        auto *dialog = new CoPaymentDialog(payment->defaultPaymentDescription, payment->amountDue,
                                           [&](const QList<myAPI::CoPayment> &rows) { handed = rows; },
                                           payment->paymentTypeItems, payment->paymentTypes);
        dialog->show();
        // The fifth digit would make 12345, and the field falls back to its cap of 9999 instead of
        // keeping 1234.
        QTest::keyClicks(dialog->amountField(), "12345");
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("9999"));
        dialog->amountField()->clear();
        // A third decimal is not taken, so the field ends at 100.50.
        QTest::keyClicks(dialog->amountField(), "100.505");
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("100.50"));
        dialog->doAddPayment();
        QCOMPARE(dialog->rows()->count(), 1);
        // A second type is needed, because adding the first one again would replace its row. The
        // total then is 100.50 + 50 = 150.50, the amount due, so saving succeeds.
        dialog->typeChoice()->setCurrentIndex(1);
        // The field is not cleared by the test here: adding the first row must have left it ready
        // for a new amount.
        QTest::keyClicks(dialog->amountField(), "50");
        QTest::keyClick(dialog->amountField(), Qt::Key_Return);
        QCOMPARE(dialog->rows()->count(), 2);
        // QPointer turns null once the dialog is deleted. The deletion may come after saveData()
        // has returned, so the check at the end keeps trying while events run.
        QPointer<CoPaymentDialog> guard(dialog);
        dialog->saveData();
        QCOMPARE(handed.size(), 2);
        QTRY_VERIFY(!guard);
    }

    // Pay with a PromptPay type: the QR drawn decodes to the payload for the
    // amount due; once the QR closes the customer display shows 350.0.
    void promptPayQr()
    {
        auto state = loaded(QStringLiteral("350"));
        QSignalSpy qr(state.get(), &PaymentState::qrRequested);
        QVERIFY(state->doPayWith());
        // The argument is a position in paymentTypes, counted from 0. Choosing this type requests
        // the QR and enters the change state at once, without a Pay press.
        state->selectPaymentType(2);
        QCOMPARE(state->paymentTypeCode, QStringLiteral("QR"));
        QCOMPARE(state->keypadMode, PaymentState::ChangeAmount);
        QCOMPARE(qr.count(), 1);
        const QString payload = qr.first().at(0).toString();
        // The expected payload is built independently from the account number and the amount, so
        // both must have reached the QR.
        QCOMPARE(payload, myAPI::genQrCode(QStringLiteral("0812345678"), 350.0));
        QrPaymentDialog dialog(payload, "QR", *state->selectedType(), state->amountDue, state->dateTime);
        dialog.show();
        // The image is decoded by itself first and then as part of the painted dialog, which shows
        // that what is drawn on screen can still be scanned.
        QCOMPARE(decodeQrCodes(dialog.qrImage()), QStringList{payload});
        QCOMPARE(decodeQrCodes(dialog.grab().toImage()), QStringList{payload});
        const QStringList texts = [&] {
            QStringList t;
            for (QLabel *l : dialog.findChildren<QLabel *>())
                t << l->text();
            return t;
        }();
        // The account number is masked in the middle: 0812345678 keeps its first five and last two
        // digits and reads 08123XXX78.
        QVERIFY(texts.contains(QStringLiteral("ID. 08123XXX78")));
        QVERIFY(texts.contains(QStringLiteral("350.00")));
        QVERIFY(dialog.findChild<QLabel *>("promptPayLogo"));
        brontel::test::run(state->showQrOnCustomerDisplay());
        QCOMPARE(m_env->service().scalar("SELECT QrActive || '|' || QrAmount || '|' || AccountID FROM customer_display "
                                         "WHERE SourceID = ?1", {kDevice}),
                 QStringLiteral("Y|350.00|0812345678"));
        // The payment dialog's close takes it off the display again.
        QSignalSpy closing(state.get(), &PaymentState::closeRequested);
        // The close signal comes at once, while the display row is updated later through the
        // service; hence a plain compare for the signal and a retrying one for the query.
        state->closeDialog();
        QCOMPARE(closing.count(), 1);
        QTRY_COMPARE(m_env->service().scalar("SELECT QrActive FROM customer_display WHERE SourceID = ?1", {kDevice}),
                     QStringLiteral("N"));
        // Pay then saves the exact payment with the PromptPay type.
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        // The record id is 3 although the type was picked at position 2; the outcome carries the
        // id and not the position in the list.
        QCOMPARE(m_saved.first().typeRecordId, QStringLiteral("3"));
        QCOMPARE(m_saved.first().receivedAmount, QStringLiteral("350.00"));
    }

    // A stored QR is shown as it is, without the PromptPay logo; a card only
    // becomes the selection.
    void otherTypes()
    {
        auto state = loaded(QStringLiteral("100"));
        QSignalSpy qr(state.get(), &PaymentState::qrRequested);
        QVERIFY(state->doPayWith());
        // The card has no QR to show, so the spy must still be at zero before the next type is
        // chosen.
        state->selectPaymentType(1);
        QCOMPARE(qr.count(), 0);
        QCOMPARE(state->paymentTypeCode, QStringLiteral("CR"));
        state->selectPaymentType(3);
        QCOMPARE(qr.count(), 1);
        // The payload must equal the type's stored text, with no amount worked into it.
        QCOMPARE(qr.first().at(0).toString(), state->paymentTypes.at(3).qrCode);
        QrPaymentDialog dialog(state->qrPayload, "QM", *state->selectedType(), state->amountDue, state->dateTime);
        QVERIFY(!dialog.findChild<QLabel *>("promptPayLogo"));
        QCOMPARE(decodeQrCodes(dialog.qrImage()), QStringList{state->paymentTypes.at(3).qrCode});
    }

    // No active payment type: a message, Pay refused, nothing crashes.
    void noPaymentTypes()
    {
        // The types are switched off in the database all tests share, so this has to be undone
        // before the test can end.
        QVERIFY(m_env->service().exec("UPDATE payment_type SET Status = 'I'"));
        PaymentArgs args;
        args.amount = QStringLiteral("100");
        args.onSave = [this](const PaymentOutcome &o) { m_saved << o; };
        PaymentState state(args);
        // The state is built by hand and not through loaded(), because the spy must be connected
        // before doInitial() runs to catch the message.
        QSignalSpy messages(&state, &PaymentState::message);
        brontel::test::run(state.doInitial());
        // Switched back on before the first check on the state. A failed QCOMPARE leaves the
        // function at once, and the tests that follow would then find no payment types.
        QVERIFY(m_env->service().exec("UPDATE payment_type SET Status = 'A'"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), trId("payment.NoPaymentTypes"));
        QVERIFY(!state.doPayWith());
        QVERIFY(!state.doCoPayment());
        // The display holds the full 100.00, so the refusal comes from having no type and not from
        // the amount.
        QCOMPARE(state.pay(), PaymentState::PayStep::NotEnough);
        QCOMPARE(state.keypadMode, PaymentState::Receive);
        QVERIFY(m_saved.isEmpty());
    }

    // The dialog as the cashier sees it: keys dim in the change state, Pay
    // closes it and hands the payment over once.
    void dialogKeys()
    {
        QWidget screen;
        screen.resize(1024, 768);
        screen.show();
        PaymentArgs args;
        args.amount = QStringLiteral("150.0");
        args.onSave = [this](const PaymentOutcome &o) { m_saved << o; };
        // The dialog is held through a QPointer because it deletes itself after saving, which the
        // last check waits for.
        QPointer<Payment> dialog = Payment::showPayment(args, &screen);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The types load after the dialog is shown, so the test waits for them before pressing any
        // key.
        QTRY_VERIFY(dialog->state()->typesLoaded);
        QVERIFY(dialog->width() <= 330);
        auto key = [&](const QString &name) { return dialog->findChild<NumberPress *>("key_" + name); };
        auto *pay = dialog->findChild<CommandPress *>("payKey");
        auto *payWith = dialog->findChild<CommandPress *>("payWith");
        auto *check = dialog->findChild<CommandPress *>("checkList");
        QVERIFY(key("2") && key("C") && key("blank") && pay && payWith && check);
        // This payment is not in RECEIPT mode, so the check list key is there but carries no text.
        QVERIFY(check->text().isEmpty());
        // Buttons without text, too, need a name for screen readers; a failure prints the object
        // name of the button concerned.
        for (QWidget *w : dialog->findChildren<QAbstractButton *>())
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QTest::mouseClick(key("2"), Qt::LeftButton);
        QTest::mouseClick(key("0"), Qt::LeftButton);
        QTest::mouseClick(key("0"), Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLabel *>("displayValue")->text(), QStringLiteral("200"));
        QTest::mouseClick(pay, Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLabel *>("displayValue")->text(), QStringLiteral("50.00"));
        // The widgets must follow the same rule as numberKeyAccepts() and commandKeyAccepts():
        // with the change shown, only C and Pay stay enabled.
        QVERIFY(!key("2")->isEnabled());
        QVERIFY(key("C")->isEnabled());
        QVERIFY(!payWith->isEnabled());
        QVERIFY(pay->isEnabled());
        QTest::mouseClick(pay, Qt::LeftButton);
        QCOMPARE(m_saved.size(), 1);
        QCOMPARE(m_saved.first().receivedAmount, QStringLiteral("200.00"));
        QTRY_VERIFY(!dialog);
        Payment::progressDone();
    }

    // Pay and the keypad stay on screen inside the dialog whatever the guide
    // line says, the longest messages in both languages and on a short
    // screen included; the dialog keeps to its corner.
    void payStaysInSight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("height");
        // Two languages and two heights give four rows, named for example "th, 480 high".
        for (const char *lang : {"th", "en"})
            for (int h : {600, 480})
                QTest::addRow("%s, %d high", lang, h) << QString::fromLatin1(lang) << h;
    }
    void payStaysInSight()
    {
        QFETCH(QString, language);
        QFETCH(int, height);
        const QString before = Translation::instance().language();
        Translation::instance().switchLanguage(language);
        // The guard puts the former language back even when a check fails and returns early;
        // otherwise later tests would run in the wrong language.
        const auto back = qScopeGuard([&] { Translation::instance().switchLanguage(before); });
        QWidget screen;
        screen.setGeometry(0, 0, 800, height);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        PaymentArgs args;
        args.amount = QStringLiteral("1285.5");
        args.mode = QStringLiteral("RECEIPT");
        QPointer<Payment> dialog = Payment::showPayment(args, &screen);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY(dialog->state()->typesLoaded);
        const QRect area = screenfit::visibleArea(&screen);
        // Taken once, before any text is changed. Each later position is compared with it, so the
        // dialog may grow or shrink only up and to the left.
        const QPoint corner = QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()).bottomRight();
        // Every text the guide line shows.
        QStringList texts;
        for (const char *id : {"app.ReceiptAmountGuide", "app.MoneyNotEnough", "app.PayAgainToSave", "app.Save",
                               "payment.PaymentTypesNotLoaded", "payment.NoPaymentTypes", "payment.GatewayNotSupported",
                               "payment.GatewayRunning", "payment.GatewayNotReached", "payment.GatewayNoMerchant",
                               "payment.GatewayNoLink", "payment.GatewayNotConfirmed", "payment.GatewayNotInSplit",
                               "payment.PageReportedFailedCheck", "payment.PageClosedCheckThenPay",
                               "payment.GatewayPaidPressPay"}) {
            // An id with no entry comes back as itself and measures nothing.
            QVERIFY2(qtTrId(id) != QLatin1String(id), id);
            texts << qtTrId(id);
        }
        // Longest first, so the tightest layout is tried at the start and the shorter texts then
        // check that the dialog returns to its corner as it shrinks.
        std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        QList<QWidget *> mustShow{dialog->findChild<QWidget *>("payKey"), dialog->findChild<QWidget *>("key_7"),
                                  dialog->findChild<QWidget *>("key_.")};
        for (const QString &text : texts) {
            // The text is set directly and the signal emitted by hand, so each message can be
            // shown without playing through the payment that causes it. The events must be
            // processed before measuring, or the old layout would be measured.
            dialog->state()->guideText = text;
            emit dialog->state()->displayChanged();
            QApplication::processEvents();
            const QRect box(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
            QVERIFY2(area.contains(box), qPrintable(text));
            QCOMPARE(box.bottomRight(), corner);
            // Where the screen has the room the whole text shows, unscrolled.
            auto *card = dialog->findChild<QScrollArea *>("displayScroll");
            // On the 480 high screen the message may scroll, as long as Pay and the keys stay
            // whole. At 600 the card must be at least as high as its content needs at the card's
            // width.
            if (height >= 600)
                QVERIFY2(!card->verticalScrollBar()->isVisible()
                             && card->height() >= card->widget()->heightForWidth(card->width()),
                         qPrintable(text));
            for (QWidget *w : mustShow) {
                QVERIFY(w);
                QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
                // Cuts the widget's rectangle by each parent up to and including the window. A key
                // 60 high with its last 10 pixels beyond a parent's edge comes out 50 high and
                // fails the size check, although isVisible() would still say true.
                for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
                    shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
                QVERIFY2(shown.size() == w->size(), qPrintable(w->objectName() + " under \"" + text + "\""));
            }
        }
        dialog->close();
    }

    // The pay-with list opens beside the payment dialog, clear of its title
    // and of the rest of it; where there is no room beside it, it covers the
    // whole payment so that one title and one close button show.
    void payWithClearOfThePayment_data()
    {
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<bool>("beside");
        // Beside a dialog 330 wide, the limit dialogKeys() checks, a screen of 800 leaves 470 for
        // the list, while one of 360 leaves only 30.
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("360 x 600") << QSize(360, 600) << false;
    }
    void payWithClearOfThePayment()
    {
        QFETCH(QSize, screenSize);
        QFETCH(bool, beside);
        QWidget screen;
        screen.setGeometry(QRect(QPoint(0, 0), screenSize));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        PaymentArgs args;
        args.amount = QStringLiteral("100");
        QPointer<Payment> dialog = Payment::showPayment(args, &screen);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY(dialog->state()->typesLoaded);
        QTest::mouseClick(dialog->findChild<CommandPress *>("payWith"), Qt::LeftButton);
        PayWithDialog *list = nullptr;
        // The assignment inside the condition is repeated on each try, so list is set once the
        // dialog's child exists and is visible.
        QTRY_VERIFY((list = dialog->findChild<PayWithDialog *>()) && list->isVisible());
        // Gives pending moves and layout changes time to finish before the positions are read.
        QTest::qWait(50);
        const QRect payment(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
        QWidget *title = dialog->findChild<QWidget *>("paymentTitle");
        const QRect titleRect(title->mapToGlobal(QPoint(0, 0)), title->size());
        const QRect listRect(list->mapToGlobal(QPoint(0, 0)), list->size());
        QVERIFY(screenfit::visibleArea(&screen).contains(listRect));
        // Touching the title is allowed only when the list covers the entire payment; a partly
        // hidden title fails on either screen.
        QVERIFY(!listRect.intersects(titleRect) || listRect.contains(payment));
        if (beside)
            QVERIFY2(!listRect.intersects(payment), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(listRect.x()).arg(listRect.y()).arg(listRect.width()).arg(listRect.height())));
        else
            QVERIFY(listRect.contains(payment));
        list->reject();
        dialog->close();
    }

    void personCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("after");
        // The count stays within 0 and 999: a step past either end returns the same number.
        QTest::newRow("999 plus") << 999 << "+" << "999";
        QTest::newRow("0 minus") << 0 << "-" << "0";
        QTest::newRow("12 minus") << 12 << "-" << "11";
        QTest::newRow("4 plus") << 4 << "+" << "5";
    }
    void personCount()
    {
        QFETCH(int, count);
        QFETCH(QString, sign);
        QFETCH(QString, after);
        QString handed;
        QPointer<PersonCountDialog> dialog = new PersonCountDialog(count);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &PersonCountDialog::saved, this, [&](const QString &t) { handed = t; });
        dialog->show();
        QCOMPARE(dialog->countField()->text(), QString::number(count));
        // doUpdateCount() is static and works on text alone, so it returns the new count without
        // touching the field.
        QCOMPARE(PersonCountDialog::doUpdateCount(sign, dialog->countField()->text()), after);
        // Typed text goes to the sale screen as it stands, three digits at most.
        dialog->countField()->clear();
        // The fourth digit is refused and the leading zeros stay. What is handed on is the text
        // 007, not the number 7.
        QTest::keyClicks(dialog->countField(), "0071");
        QCOMPARE(dialog->countField()->text(), QStringLiteral("007"));
        dialog->saveData();
        QCOMPARE(handed, QStringLiteral("007"));
        QTRY_VERIFY(!dialog);
    }

    void payWithDialog()
    {
        auto state = loaded("100");
        // Starts at -1, which is no valid position, so the 2 expected at the end can only have
        // come from the callback.
        int chosen = -1;
        QPointer<PayWithDialog> dialog = new PayWithDialog(state->paymentTypes, 0, [&](int i) { chosen = i; }, {});
        dialog->show();
        QCOMPARE(dialog->list()->count(), int(state->paymentTypes.size()));   // one row per active type
        QCOMPARE(dialog->list()->currentRow(), 0);
        // Moving the current row only marks a type; the position is reported when saveData() is
        // called, and the dialog then deletes itself.
        dialog->list()->setCurrentRow(2);
        dialog->saveData();
        QCOMPARE(chosen, 2);
        QTRY_VERIFY(!dialog);
    }
};

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPaymentDialog)
#include "tst_payment_dialog.moc"
