#pragma once
// The move dialog: the target table of a table's orders, or of one order.
// Accepted means a target was chosen; the opener takes chosen() as it
// finishes (dialogs::take) and moves.

#include <QDialog>

class MoveTableDialogState;
class QComboBox;
class QLabel;
class QToolButton;

class MoveTableDialog : public QDialog
{
    Q_OBJECT
public:
    MoveTableDialog(const QString &tableNo, const QString &tableName, const QString &orderID,
                    QWidget *parent = nullptr);

    struct Target {
        QString recordID;
        QString name;
    };
    // The table chosen now (read it when the dialog is accepted).
    Target chosen() const;

    MoveTableDialogState *state() const { return m_state; }
    QComboBox *targets() const { return m_targets; }
    QToolButton *saveButton() const { return m_save; }

private:
    void redraw();

    MoveTableDialogState *m_state = nullptr;
    QComboBox *m_targets = nullptr;
    QLabel *m_note = nullptr;
    QToolButton *m_save = nullptr;
};
