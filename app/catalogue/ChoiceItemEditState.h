#pragma once
// The logic of the choice row dialog: the four free values of one choice row.

#include "client/SaleReplyRecords.h"

#include <QObject>
#include <QString>

#include <functional>

class ChoiceItemEditState : public QObject
{
    Q_OBJECT
public:
    using SaveCallback = std::function<void(int position, const myAPI::ProductChoice &row)>;

    ChoiceItemEditState(int position, myAPI::ProductChoice row, SaveCallback onSave, QObject *parent = nullptr);

    const myAPI::ProductChoice &row() const { return m_row; }
    QString title() const;   // the row's values joined by "/"

    QString price, cost, barCode, minimumStock;   // what the inputs hold

    // Writes the four texts as typed into the row and calls back.
    void doSave();

    // The longest leading part of `text` made of digits, at most one point, digits.
    static QString decimalPrefix(const QString &text);

private:
    int m_position;
    myAPI::ProductChoice m_row;
    SaveCallback m_onSave;
};
