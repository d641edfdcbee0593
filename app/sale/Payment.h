#pragma once
// The payment dialog: keypad, pay with, split and, for a table bill, the
// check list. It stores nothing itself; Pay hands the payment to the
// caller's save.

#include "tills/PaymentOutcome.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class CommandPress;
class NumberPress;
class PaymentState;
class QLabel;
class QScrollArea;
class TtsHelper;

class Payment : public QDialog
{
    Q_OBJECT
public:
    explicit Payment(PaymentArgs args, QWidget *parent = nullptr);
    ~Payment() override;

    PaymentState *state() const { return m_state; }

    // Opens the dialog modally at the bottom right of `parent`'s window.
    static Payment *showPayment(PaymentArgs args, QWidget *parent);

    // The long save's percentage steps: each closes the one before. The
    // dialog's Pay opens 10 %; the save continues from there.
    static void progressStep(QWidget *context, double percent);
    static void progressDone();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void refresh();
    void placeAtCorner();
    void placeBeside(QDialog *dialog);
    void openPayWith();
    void openCoPayment();
    void openQr(const QString &payload, const QString &code);

    PaymentState *m_state = nullptr;
    QLabel *m_typeLine = nullptr;
    QLabel *m_display = nullptr;
    QLabel *m_guide = nullptr;
    QLabel *m_caption = nullptr;
    QScrollArea *m_cardScroll = nullptr;
    QList<NumberPress *> m_keys;
    QList<CommandPress *> m_commands;
    QPointer<QWidget> m_host;
    TtsHelper *m_speech = nullptr;
};
