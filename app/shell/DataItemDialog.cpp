/*
 * Builds a one-field form under a title bar and hands the entered text back through callbacks. The
 * Save button and the Enter key both lead to saveDialog(), which refuses empty text, while the
 * Delete button leads to deleteDialog(). Either path copies what it needs, closes the dialog and
 * only then calls out.
 */
#include "DataItemDialog.h"

#include "SaveDeleteDialogTitle.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

DataItemDialog::DataItemDialog(const QString &mode, const QString &label, int index,
                               const QString &recordID, const QString &text, SaveCallback onSave,
                               DeleteCallback onDelete, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_index(index), m_recordID(recordID),
      m_onSave(std::move(onSave)), m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("DataItemDialog"));
    setModal(true);
    setWindowTitle(label);
    setMinimumWidth(280);
    setMaximumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The callbacks capture this without a guard. That holds because the title bar is a child and
    // goes away with the dialog.
    m_title = new SaveDeleteDialogTitle([this] { saveDialog(); }, [this] { deleteDialog(); }, mode, this);
    layout->addWidget(m_title);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(14, 14, 14, 14);
    bodyLayout->setSpacing(4);
    auto *caption = new QLabel(label, body);
    caption->setObjectName(QStringLiteral("label"));
    caption->setStyleSheet(QStringLiteral("color: black;"));
    m_field = new QLineEdit(text, body);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setPlaceholderText(label);
    m_field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #E0E0E0; border-radius: 8px; padding: 8px;"
        " selection-background-color: #9B4F5C; }"
        "QLineEdit:focus { border: 1px solid #9B4F5C; }"));
    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_error->hide();
    bodyLayout->addWidget(caption);
    bodyLayout->addWidget(m_field);
    bodyLayout->addWidget(m_error);
    bodyLayout->addStretch();

    auto *scroll = new QScrollArea(this);
    // Lets the body follow the width of the scroll area, so the field stretches with the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    layout->addWidget(scroll);

    // textEdited fires for the user's typing but not for setText(), and the error goes as soon as
    // one character is present.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (m_error->isVisible() && isFilled(m_field->text()))
            m_error->hide();
    });
    // Enter moves on as "next" would: it saves, which is the only thing left to do.
    connect(m_field, &QLineEdit::returnPressed, this, &DataItemDialog::saveDialog);
    m_field->setFocus();
}

bool DataItemDialog::isFilled(const QString &value) { return !value.isEmpty(); }

void DataItemDialog::saveDialog()
{
    const QString text = m_field->text();
    // The dialog stays open here, and neither accept() nor the callback runs.
    if (!isFilled(text)) {
        m_error->setText(qtTrId("shell.EnterSomeText"));
        m_error->show();
        return;
    }
    // Closed before the callback, so its own messages show over the list.
    const auto onSave = m_onSave;
    const QString mode = m_mode, id = m_recordID;
    const int index = m_index;
    // From here on only the local copies are used, so the callback does not depend on the dialog
    // still existing.
    accept();
    if (onSave)
        onSave(mode, id, index, text);
}

void DataItemDialog::deleteDialog()
{
    // The text is not checked, so a row can be deleted with the field empty.
    const QString text = m_field->text();
    const auto onDelete = m_onDelete;
    const QString id = m_recordID;
    accept();
    if (onDelete)
        onDelete(id, text);
}
