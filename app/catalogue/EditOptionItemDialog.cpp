/*
 * Builds the small editor for an option item's name and charge. Changes in the inputs are copied
 * into the state at once, and the title's buttons have the state save or delete; the dialog writes
 * nothing itself. When the state emits done, the dialog closes and runs the caller's callback.
 */
#include "EditOptionItemDialog.h"

#include "DialogPlacement.h"
#include "EditOptionItemDialogState.h"
#include "shell/CustomMaxValueInputFormatter.h"
#include "shell/SaveDeleteDialogTitle.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

EditOptionItemDialog::EditOptionItemDialog(const QString &mode, int index, const QString &recordID,
                                           const QList<OptionItemModel> &items, std::function<void()> callBack,
                                           QWidget *parent)
    : QDialog(parent), m_state(new EditOptionItemDialogState(mode, index, recordID, items, this))
{
    setObjectName(QStringLiteral("EditOptionItemDialog"));
    setModal(true);
    setWindowTitle(qtTrId("app.Option"));
    setFixedSize(280, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Neither call's result is used here: success comes back as the done signal, and messages are
    // shown through showStateOn().
    m_title = new SaveDeleteDialogTitle([this] { m_state->doSave(); }, [this] { m_state->doDelete(); }, mode, this);
    layout->addWidget(m_title);

    auto *form = new QFormLayout;
    form->setContentsMargins(12, 12, 12, 12);
    m_description = new QLineEdit(m_state->description, this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setAccessibleName(qtTrId("app.Option"));
    m_charge = new QLineEdit(m_state->charge, this);
    m_charge->setObjectName(QStringLiteral("charge"));
    m_charge->setAccessibleName(qtTrId("app.Amount"));
    m_charge->setPlaceholderText(QStringLiteral("0"));
    m_charge->setMaxLength(4);
    // The hint only asks an on-screen keyboard for digits and does not hold back other characters,
    // which is why a validator is set as well.
    m_charge->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *cap = new CustomMaxValueInputFormatter(m_charge);
    cap->setDigitsOnly(true);
    m_charge->setValidator(cap);
    form->addRow(qtTrId("app.Option"), m_description);
    form->addRow(qtTrId("app.Amount"), m_charge);
    layout->addLayout(form);
    layout->addStretch();

    connect(m_description, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->description = t; });
    // Unlike textEdited above, textChanged also fires when code sets the text, so the state's
    // charge follows those changes too.
    connect(m_charge, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->charge = t; });
    showStateOn(this, m_state);
    connect(m_state, &EditOptionItemDialogState::done, this, [this, callBack] {
        // The dialog closes first, so the callback runs with this modal dialog out of the way. The
        // caller may pass an empty callback.
        accept();
        if (callBack)
            callBack();
    });
    m_description->setFocus();
}
