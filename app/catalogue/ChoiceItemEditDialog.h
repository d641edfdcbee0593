#pragma once
// The choice row dialog: retail price, cost, barcode and minimum stock of
// one choice row; Save hands the row back, Close leaves it as it was.

#include "ChoiceItemEditState.h"

#include <QDialog>

class GeneralDialogTitle;
class QLineEdit;

class ChoiceItemEditDialog : public QDialog
{
    Q_OBJECT
public:
    ChoiceItemEditDialog(int position, myAPI::ProductChoice row, ChoiceItemEditState::SaveCallback onSave,
                         QWidget *parent = nullptr);

    ChoiceItemEditState *state() const { return m_state; }
    QLineEdit *priceInput() const { return m_price; }
    QLineEdit *costInput() const { return m_cost; }
    QLineEdit *barCodeInput() const { return m_barCode; }
    QLineEdit *minimumStockInput() const { return m_minimum; }
    void doSave();

private:
    QLineEdit *inputEditText(const char *labelId, const QString &text, const QString &kind);

    ChoiceItemEditState *m_state;
    GeneralDialogTitle *m_title = nullptr;
    QLineEdit *m_price = nullptr, *m_cost = nullptr, *m_barCode = nullptr, *m_minimum = nullptr;
};
