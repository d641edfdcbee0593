/*
 * Builds the entry form for one cash-book line and hands the values back through the callbacks
 * given at construction. The title's two buttons lead to saveDialog and deleteDialog, which read
 * the fields, close the dialog and only then call back. The type is carried as its caption, which
 * starts with the caller's value and follows the combo box.
 */
#include "LedgerItemDialog.h"

#include "shell/SaveDeleteDialogTitle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LedgerItemDialog::LedgerItemDialog(QString mode, int pointer, QString recordID, QString description,
                                   QString amount, QString updateTypeDropdownValue,
                                   QStringList updateTypeDropdownItems, OnUpdateTypeChanged onUpdateTypeChanged,
                                   OnSave onSave, OnDelete onDelete, QWidget *parent)
    : QDialog(parent), m_mode(std::move(mode)), m_pointer(pointer), m_recordID(std::move(recordID)),
      m_updateTypeDropdownValue(std::move(updateTypeDropdownValue)),
      m_onUpdateTypeChanged(std::move(onUpdateTypeChanged)), m_onSave(std::move(onSave)),
      m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("LedgerItemDialog"));
    setModal(true);
    setMaximumSize(320, 320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    auto *title = new SaveDeleteDialogTitle([this] { saveDialog(); }, [this] { deleteDialog(); }, m_mode, this);
    layout->addWidget(title);

    auto *form = new QFormLayout;
    form->setContentsMargins(12, 8, 12, 0);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("updateType"));
    m_type->setAccessibleName(qtTrId("checkout.LineType"));
    QFont small = m_type->font();
    small.setPointSize(14);
    m_type->setFont(small);
    m_type->addItems(updateTypeDropdownItems);
    // A caption that is not in the list gives index -1, which leaves the combo box without a
    // selection.
    m_type->setCurrentIndex(int(updateTypeDropdownItems.indexOf(m_updateTypeDropdownValue)));
    // activated comes only from a choice by the user, so setting the index above reports no change
    // to the caller.
    connect(m_type, &QComboBox::activated, this, [this](int i) {
        m_updateTypeDropdownValue = m_type->itemText(i);
        if (m_onUpdateTypeChanged)
            m_onUpdateTypeChanged(m_updateTypeDropdownValue);
    });
    m_description = new QLineEdit(description, this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setAccessibleName(qtTrId("app.Description"));
    m_amount = new QLineEdit(amount, this);
    m_amount->setObjectName(QStringLiteral("amount"));
    m_amount->setAccessibleName(qtTrId("app.Amount"));
    // This only suggests a keyboard layout and restricts nothing; LedgerState::signedAmount
    // decides whether the text is a number.
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    form->addRow(m_type);
    form->addRow(qtTrId("app.Description"), m_description);
    form->addRow(qtTrId("app.Amount"), m_amount);
    layout->addLayout(form);
    connect(m_description, &QLineEdit::returnPressed, m_amount, qOverload<>(&QWidget::setFocus));
}

// The pay type is sent empty, which LedgerState::saveData stores as "CS". The members can still be
// used after accept(), because Qt defers the deletion of a delete-on-close dialog to the event
// loop.
void LedgerItemDialog::saveDialog()
{
    // Read before closing: the callbacks may outlive the fields.
    const QString description = m_description->text();
    const QString amount = m_amount->text();
    accept();
    if (m_onSave)
        m_onSave(m_mode, m_recordID, m_pointer, description, amount, QString(), m_updateTypeDropdownValue);
}

// The record id selects the line to delete; the description, as it reads in the field now, only
// names it in the message afterwards.
void LedgerItemDialog::deleteDialog()
{
    const QString description = m_description->text();
    accept();
    if (m_onDelete)
        m_onDelete(m_recordID, description);
}
