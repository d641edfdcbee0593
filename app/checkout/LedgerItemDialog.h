/*
 * A modal form that is given a line's values when it opens and returns the edited ones after it
 * has been accepted. The field accessors expose the live widgets, which last only as long as the
 * dialog.
 */
#pragma once
// One cash-book line: its type, description and amount. Everything it does
// goes through the callbacks; it validates nothing itself.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;

class LedgerItemDialog : public QDialog
{
    Q_OBJECT
public:
    using OnUpdateTypeChanged = std::function<void(const QString &caption)>;
    using OnSave = std::function<void(QString mode, QString recordID, int pointer, QString description,
                                      QString amount, QString payType, QString caption)>;
    using OnDelete = std::function<void(QString recordID, QString description)>;

    LedgerItemDialog(QString mode, int pointer, QString recordID, QString description, QString amount,
                     QString updateTypeDropdownValue, QStringList updateTypeDropdownItems,
                     OnUpdateTypeChanged onUpdateTypeChanged, OnSave onSave, OnDelete onDelete,
                     QWidget *parent = nullptr);

    void saveDialog();
    void deleteDialog();

    QLineEdit *descriptionField() const { return m_description; }
    QLineEdit *amountField() const { return m_amount; }
    QComboBox *typeField() const { return m_type; }

private:
    QString m_mode;
    // The line's index in the caller's list, or -1 for a new line; handed back to OnSave
    // unchanged.
    int m_pointer;
    QString m_recordID;
    // The caption the user sees, not the type code; the receiver of OnSave has to translate it.
    QString m_updateTypeDropdownValue;
    // An empty callback is allowed: each is tested before it is called.
    OnUpdateTypeChanged m_onUpdateTypeChanged;
    OnSave m_onSave;
    OnDelete m_onDelete;
    QComboBox *m_type = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_amount = nullptr;
};
