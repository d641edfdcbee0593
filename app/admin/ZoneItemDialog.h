#pragma once
// A zone's editor: its name and, when editing, a tick per table. It closes
// only once the service stored the name and every tick.

#include <QDialog>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QListWidget;
class ZoneState;

class ZoneItemDialog : public QDialog
{
    Q_OBJECT
public:
    ZoneItemDialog(ZoneState *state, const QString &mode, int index, const QString &recordID, const QString &name,
                   QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QListWidget *tableList() const { return m_tables; }
    QCoro::Task<bool> saveDialog();
    QCoro::Task<bool> actionDelete();

private:
    ZoneState *m_state;
    QString m_mode;
    int m_index;
    QString m_recordID;
    QString m_storedName;  // as the list shows it, for the delete's message
    QLineEdit *m_name = nullptr;
    QListWidget *m_tables = nullptr;
};
