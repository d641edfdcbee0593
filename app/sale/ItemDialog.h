#pragma once
// The frame both item dialogs share: title bar, quantity stepper, optional
// price field, remark input with suggestions, the remark line, and the choice
// and option lists, bound to an ItemDialogState.

#include "ChoiceList.h"

#include <QDialog>
#include <QPointer>

class DynamicPrice;
class ItemDialogState;
class OptionList;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class DialogTitleBar;

class ItemDialog : public QDialog
{
    Q_OBJECT
public:
    DynamicPrice *stepper() const { return m_stepper; }
    QLineEdit *remarkField() const { return m_remarkField; }
    QLabel *remarkLine() const { return m_remarkLine; }
    ChoiceList *choiceList() const { return m_choiceList; }
    OptionList *optionList() const { return m_optionList; }
    QLineEdit *priceField() const { return m_priceField; }
    // Shows or hides the price field with its label (when there is one).
    void showPriceField(bool on);
    // Save as the title bar's button does.
    virtual void save() = 0;

protected:
    ItemDialog(ItemDialogState *state, QWidget *parent);
    // Called by the subclass once its title and price field are known.
    void build(DialogTitleBar *title, bool withPriceField);
    void rebuildChoices(int firstIndex, const QString &title);
    void takeTypedRemark();
    virtual void choicePicked(int index) = 0;

    ItemDialogState *m_base;

private:
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    DynamicPrice *m_stepper = nullptr;
    QLineEdit *m_priceField = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLineEdit *m_remarkField = nullptr;
    QWidget *m_remarkRow = nullptr;
    QLabel *m_remarkLine = nullptr;
    QPointer<ChoiceList> m_choiceList;
    OptionList *m_optionList = nullptr;
};
