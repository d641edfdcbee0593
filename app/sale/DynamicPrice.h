#pragma once
// The quantity stepper of the item dialogs: minus, the quantity field,
// plus, and the line total.

#include "shell/Money.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class DynamicPrice : public QWidget
{
    Q_OBJECT
public:
    explicit DynamicPrice(QWidget *parent = nullptr);
    QLineEdit *quantityField() const { return m_qty; }
    QLabel *totalLabel() const { return m_total; }
    void setQuantity(const QString &qty);
    void setTotal(Money total);

signals:
    void stepped(int step);
    void quantityEdited(const QString &qty);

private:
    QToolButton *m_minus;
    QLineEdit *m_qty;
    QToolButton *m_plus;
    QLabel *m_total;
};
