#pragma once
// The payment dialog's logic without a widget: the keypad, the amount
// received and the change, the payment types and the chosen one, split rows,
// the QR of a QR payment and what Pay hands to the caller's save.

#include "shell/Money.h"
#include "GatewayPayment.h"
#include "tills/PaymentOutcome.h"
#include "client/SaleReplyRecords.h"
#include "records/PaymentTypeModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

class PaymentState : public QObject
{
    Q_OBJECT
public:
    explicit PaymentState(PaymentArgs args, QObject *parent = nullptr);

    // The keypad's modes; a saving dialog holds the translation of "app.Save".
    static inline const QString Receive = QStringLiteral("Receive");
    static inline const QString ChangeAmount = QStringLiteral("ChangeAmount");

    const PaymentArgs args;

    QString amountDue;            // two decimals: 120 -> "120.00"
    QString displayValue;         // the amount typed, then the change
    const QStringList keys;       // four rows of four
    QString guideText;
    QString keypadMode = Receive;
    Money receivedAmount;
    Money changeAmount;
    QString displayCaption;
    QList<PaymentTypeModel> paymentTypes;
    QString paymentTypeID;
    QString paymentTypeDescription;
    QString paymentTypeCode;
    int selectedIndex = 0;
    int choiceIndex = 0;
    QList<myAPI::CoPayment> coPayments;
    QString deviceID;
    QString posID;
    QString dateTime;
    QStringList paymentTypeItems;
    QString defaultPaymentDescription;
    QString referenceNo = QStringLiteral("0");
    // The gateway's provider and reference, handed to the save only once the
    // gateway has reported a completed payment; empty until then.
    QString gatewayProvider;
    QString gatewayReference;
    // Payment types: false until loaded; loadFailed when the service failed.
    bool typesLoaded = false;
    bool loadFailed = false;

    // Date, terminal and the active payment types, the first one selected.
    QCoro::Task<> doInitial();
    void createPaymentTypeDropdown(const QList<PaymentTypeModel> &types);

    // The keypad rule for one key text.
    void calcPad(const QString &key);
    void doCalcChangeAmount();

    // The Pay key. Receive: the change when enough was received, otherwise
    // the guide says so. ChangeAmount: emits saveRequested (the dialog closes)
    // and calls onSave once. Saving: nothing.
    enum class PayStep { NotEnough, ChangeShown, Saved, Ignored };
    PayStep pay();
    // The check-list key: onCheckList, in "RECEIPT" mode only.
    bool checkList();
    // The seven values the callbacks get.
    PaymentOutcome outcome() const;

    // Pay with and Split: the exact amount with the first payment type, ready
    // for Pay. False (and a message) when there is no payment type.
    bool doPayWith();
    bool doCoPayment();
    void saveCoPayment(const QList<myAPI::CoPayment> &rows);
    // A type chosen in the pay-with dialog: selected; a QR type shows its QR.
    void selectPaymentType(int index);
    // After the QR dialog was closed: the display's old QR cleared, then this
    // payment's QR shown on the customer display.
    QCoro::Task<> showQrOnCustomerDisplay();
    // The close button: clears the customer display's QR without waiting; a
    // QR still on its way to the display is withdrawn again once it lands.
    void closeDialog();

    // The online payment of an "AP" type (the dialog gives it the page).
    GatewayPayment *gateway() const { return m_gateway; }
    QCoro::Task<> doPaymentGateway(QString provider, QString merchantId, QString amount);
    // The gateway's result: paid keeps the exact payment ready for Pay with
    // the provider and reference; anything else takes the "AP" choice back.
    void gatewayFinished(const GatewayResult &result);
    // Whether Pay may save what is chosen: an "AP" payment only once the
    // gateway reported it paid, and never as part of a split.
    bool gatewayAllowsSave() const;

    bool isSaving() const { return keypadMode != Receive && keypadMode != ChangeAmount; }
    // The keys' tap rules (true: the key takes taps).
    static bool numberKeyAccepts(const QString &key, const QString &mode);
    static bool commandKeyAccepts(bool isPay, const QString &mode);
    // The amount due as the service's decimal text (150.00 -> "150.0").
    QString amountDueText() const;
    // The QR of the selected type: payload and code ("QR" or "QM").
    QString qrPayload;
    QString qrCode;
    const PaymentTypeModel *selectedType() const;

signals:
    void displayChanged();
    void paymentTypesChanged();
    void selectionChanged();
    void qrRequested(const QString &payload, const QString &code);
    void saveRequested();
    void closeRequested();
    void message(const QString &text);
    // Said aloud on a till with speech on; the dialog owns the voice.
    void speak(const QString &text);

private:
    void setDisplay(const QString &value, const char *guideId, const char *captionId);
    void speechProductAmount(const QString &amount);
    void forgetGateway();
    GatewayPayment *m_gateway = nullptr;
    // Set by the close button; shared with a QR show still on its way.
    std::shared_ptr<bool> m_closed = std::make_shared<bool>(false);
};
