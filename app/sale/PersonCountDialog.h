#pragma once
// The number of persons at the table: minus, the count, plus. Save hands the
// field's text to the sale screen, which reads it as a whole number.

#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

class PersonCountDialogState : public QObject
{
    Q_OBJECT
public:
    explicit PersonCountDialogState(int personCount, QObject *parent = nullptr);

    QString edtCounter;   // the count field's text

    // One step of the buttons, kept within 0 to 999; an empty field stays empty.
    void doUpdateCount(const QString &sign, const QString &text);

signals:
    void counterChanged(const QString &text);
};

class PersonCountDialog : public QDialog
{
    Q_OBJECT
public:
    PersonCountDialog(std::function<void(const QString &)> onSave, int personCount, QWidget *parent = nullptr);

    PersonCountDialogState *state() const { return m_state; }
    QLineEdit *field() const { return m_field; }
    void saveData();

private:
    PersonCountDialogState *m_state = nullptr;
    std::function<void(const QString &)> m_onSave;
    QLineEdit *m_field = nullptr;
};
