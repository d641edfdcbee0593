#pragma once
// The number of persons at the table: minus, the count field, plus.

#include <QDialog>

class QLineEdit;

class PersonCountDialog : public QDialog
{
    Q_OBJECT
public:
    PersonCountDialog(int personCount, QWidget *parent = nullptr);
    QLineEdit *countField() const { return m_count; }
    // One step of the buttons: "+" up to 999, "-" down to 0; an unreadable text stays.
    static QString doUpdateCount(const QString &sign, const QString &text);
    void saveData();

signals:
    void saved(const QString &countText);

private:
    QLineEdit *m_count;
};
