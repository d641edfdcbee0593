/*
 * Builds the shared body of the item dialogs and wires it to an ItemDialogState, which holds the
 * quantity, remark, options and total. User input goes to the state through its slots, and the
 * state's signals bring the accepted values back to the widgets. The constructor sets up just the
 * window; a subclass must call build before the widgets can be used, and before rebuildChoices,
 * which inserts into the column made there.
 */
#include "ItemDialog.h"

#include "ChoiceList.h"
#include "DynamicPrice.h"
#include "ItemDialogState.h"
#include "OptionList.h"

#include "shell/CustomMaxValueInputFormatter.h"
#include "shell/DialogTitleBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Kept on the remark field: the suggestion last taken, until something is typed.
constexpr char kPickedRemark[] = "pickedRemark";
} // namespace

ItemDialog::ItemDialog(ItemDialogState *state, QWidget *parent) : QDialog(parent), m_base(state)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMaximumSize(600, 840);
    resize(560, 700);
}

void ItemDialog::build(DialogTitleBar *title, bool withPriceField)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 8);
    m_column->addWidget(title);
    // Choices or options not read: said, with Read again, under the title.
    m_column->addWidget(bindReadAgain(m_base->reads(), this));

    m_stepper = new DynamicPrice(this);
    // The first values are set by hand, since the state's signals announce later changes and would
    // leave the stepper blank until one came.
    m_stepper->setQuantity(m_base->quantity());
    m_stepper->setTotal(m_base->totalPrice());
    m_column->addWidget(m_stepper);
    connect(m_stepper, &DynamicPrice::stepped, m_base, &ItemDialogState::changeCount);
    // Typing changes the state's quantity and total but does not make it emit quantityChanged, so
    // the field is not rewritten under the user's cursor. A button step does come back through
    // that signal.
    connect(m_stepper, &DynamicPrice::quantityEdited, m_base, &ItemDialogState::setQuantity);
    connect(m_base, &ItemDialogState::quantityChanged, m_stepper, &DynamicPrice::setQuantity);
    connect(m_base, &ItemDialogState::totalChanged, m_stepper, &DynamicPrice::setTotal);

    if (withPriceField) {
        auto *label = new QLabel(qtTrId("app.PriceSet"), this);
        m_priceField = new QLineEdit(this);
        m_priceField->setPlaceholderText(QStringLiteral("0"));
        m_priceField->setMaxLength(5);
        m_priceField->setInputMethodHints(Qt::ImhDigitsOnly);
        auto *cap = new CustomMaxValueInputFormatter(m_priceField);
        cap->setDigitsOnly(true);
        m_priceField->setValidator(cap);
        m_priceField->setAccessibleName(qtTrId("app.PriceSet"));
        label->setBuddy(m_priceField);
        m_priceLabel = label;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->addWidget(label);
        row->addWidget(m_priceField, 1);
        m_column->addLayout(row);
        m_priceField->setFocus();
    }

    m_remarkField = new QLineEdit(this);
    m_remarkField->setPlaceholderText(qtTrId("app.Remark"));
    m_remarkField->setAccessibleName(qtTrId("app.Remark"));
    auto *suggestions = new QStringListModel(this);
    auto *completer = new QCompleter(suggestions, this);
    // The state has already chosen the matching remarks, so the popup shows the model's list as it
    // is instead of filtering it a second time.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_remarkField->setCompleter(completer);
    connect(m_remarkField, &QLineEdit::textEdited, this, [this, suggestions](const QString &t) {
        // Real typing ends the memory of the taken suggestion; from here the same words count as a
        // remark of their own.
        m_remarkField->setProperty(kPickedRemark, QVariant());
        suggestions->setStringList(m_base->remarkSuggestions(t));
    });
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &t) {
        m_base->appendRemark(t);
        // The completer writes the suggestion back into the field once this
        // returns: it is emptied after that, and never taken as typed text.
        m_remarkField->setProperty(kPickedRemark, t);
        // clear() does not emit textEdited, so the remembered suggestion survives for the queued
        // check below.
        m_remarkField->clear();
        QMetaObject::invokeMethod(
            m_remarkField,
            [this] {
                // Compared first, so that text typed before the queued call runs is not wiped.
                if (m_remarkField->text() == m_remarkField->property(kPickedRemark).toString())
                    m_remarkField->clear();
            },
            Qt::QueuedConnection);
    });
    connect(m_remarkField, &QLineEdit::returnPressed, this, &ItemDialog::takeTypedRemark);
    // Return fires both signals. The first call takes the remark and empties the field, so the
    // second finds nothing and the remark is added once; leaving the field fires this one alone.
    connect(m_remarkField, &QLineEdit::editingFinished, this, &ItemDialog::takeTypedRemark);
    auto *remarkRow = new QHBoxLayout;
    remarkRow->setContentsMargins(12, 0, 12, 0);
    remarkRow->addWidget(m_remarkField);
    m_column->addLayout(remarkRow);

    m_remarkRow = new QWidget(this);
    auto *lineRow = new QHBoxLayout(m_remarkRow);
    lineRow->setContentsMargins(12, 0, 12, 0);
    m_remarkLine = new QLabel(m_remarkRow);
    m_remarkLine->setWordWrap(true);
    m_remarkLine->setAccessibleName(qtTrId("app.Remark"));
    auto *clear = new QToolButton(m_remarkRow);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(qtTrId("app.Clear"));
    clear->setAccessibleName(qtTrId("app.Clear"));
    connect(clear, &QToolButton::clicked, m_base, &ItemDialogState::clearRemark);
    lineRow->addWidget(m_remarkLine, 1);
    lineRow->addWidget(clear);
    m_column->addWidget(m_remarkRow);
    auto showRemark = [this](const QString &r) {
        m_remarkLine->setText(r);
        m_remarkRow->setVisible(!r.isEmpty());
    };
    // Called once directly so that a remark already held by the state shows at once, and an empty
    // one hides the row with its clear button.
    showRemark(m_base->remark());
    connect(m_base, &ItemDialogState::remarkChanged, this, showRemark);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *lists = new QWidget(scroll);
    m_listColumn = new QVBoxLayout(lists);
    m_optionList = new OptionList(lists);
    m_optionList->setVisible(false);
    m_listColumn->addWidget(m_optionList);
    m_listColumn->addStretch(1);
    scroll->setWidget(lists);
    m_column->addWidget(scroll, 1);

    connect(m_optionList, &OptionList::changed, m_base, &ItemDialogState::handleOptionChange);
    // Also runs after a refused tick: the list is filled again from the state's ticks, which takes
    // the refused one back off the screen.
    connect(m_base, &ItemDialogState::optionsChanged, this, [this] {
        m_optionList->setItems(m_base->productOptions(), m_base->selectedOptions());
    });
    connect(m_base, &ItemDialogState::refused, this, [this](const QString &m) { showSnackBar(this, m); });
}

// Replaces the choice list with one made from the state's current choices. The guarded pointer
// turns null on delete, so with no choices the method leaves choiceList() null, and a later call
// can delete again without harm.
void ItemDialog::rebuildChoices(int firstIndex, const QString &title)
{
    delete m_choiceList;
    if (m_base->productChoices().isEmpty())
        return;
    m_choiceList = new ChoiceList(firstIndex, m_base->productChoices(), title, m_listColumn->parentWidget());
    // Grows by 40 per choice up to 300: three choices give 170, while seven would give 330 and are
    // held at 300.
    m_choiceList->setMinimumHeight(std::min(300, 50 + 40 * int(m_base->productChoices().size())));
    // Position 0 keeps the choices above the option list, which build added first.
    m_listColumn->insertWidget(0, m_choiceList);
    connect(m_choiceList, &ChoiceList::changed, this, [this](int i) { choicePicked(i); });
}

// Moves the field's text into the state's remark. Text equal to the suggestion last taken was
// already appended when it was picked, so it is just cleared; without that check, leaving the
// field could add it twice. Blank text is left alone.
void ItemDialog::takeTypedRemark()
{
    const QString typed = m_remarkField->text();
    const QString picked = m_remarkField->property(kPickedRemark).toString();
    if (!picked.isEmpty() && typed == picked) {
        m_remarkField->clear();   // the suggestion taken already, written back
        return;
    }
    if (typed.trimmed().isEmpty())
        return;
    m_base->appendRemark(typed);
    m_remarkField->clear();
}

void ItemDialog::showPriceField(bool on)
{
    // A dialog built without a price field has neither widget, so the call does nothing.
    if (!m_priceField)
        return;
    m_priceField->setVisible(on);
    m_priceLabel->setVisible(on);
}
