#pragma once
// The payment type grid: a card per active payment type with the icon of its
// kind; a tap opens the editor, "+" adds one.

#include <QWidget>

class PaymentTypeState;
class PaymentTypeItemEditDialog;
class PictureCardView;

class PaymentType : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentType(QWidget *parent = nullptr);

    PaymentTypeState *state() const { return m_state; }
    PictureCardView *view() const { return m_view; }
    // Opens the editor for the row (or a new type with -1); returns it, shown.
    PaymentTypeItemEditDialog *doEditProcess(int index);

private:
    PaymentTypeState *m_state = nullptr;
    PictureCardView *m_view = nullptr;
};
