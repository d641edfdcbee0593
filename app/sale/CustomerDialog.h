#pragma once
// The customer picker: a card per customer with picture, name and discount.

#include "records/CustomerModel.h"

#include <QDialog>
#include <QList>

class QPushButton;

class CustomerDialog : public QDialog
{
    Q_OBJECT
public:
    CustomerDialog(const QList<CustomerModel> &customers, QWidget *parent = nullptr);
    QList<QPushButton *> cards() const { return m_cards; }
    // Columns of the grid for a screen width: width / 360, at least 1.
    static int columnsFor(int screenWidth);

signals:
    void customerPicked(const QString &customerCode, const QString &customerName);

private:
    QList<QPushButton *> m_cards;
};
