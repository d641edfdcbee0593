#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class SaveDeleteDialogTitle;

// The one-field dialog in which the simple lists add, rename or delete a row.
// It makes no service call: the list screen gets the result by callback, after
// the dialog has closed.
class DataItemDialog : public QDialog
{
    Q_OBJECT
public:
    using SaveCallback = std::function<void(const QString &mode, const QString &recordID, int index,
                                            const QString &text)>;
    using DeleteCallback = std::function<void(const QString &recordID, const QString &text)>;

    DataItemDialog(const QString &mode, const QString &label, int index, const QString &recordID,
                   const QString &text, SaveCallback onSave, DeleteCallback onDelete,
                   QWidget *parent = nullptr);

    // Present and not empty; spaces alone count as filled.
    static bool isFilled(const QString &value);

    void saveDialog();
    void deleteDialog();

    QLineEdit *field() const { return m_field; }
    QLabel *errorLabel() const { return m_error; }
    SaveDeleteDialogTitle *titleBar() const { return m_title; }

private:
    QString m_mode;
    int m_index;
    QString m_recordID;
    SaveCallback m_onSave;
    DeleteCallback m_onDelete;
    SaveDeleteDialogTitle *m_title = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
};
