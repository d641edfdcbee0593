/*
 * Declares a modal-style quantity editor whose value() is current after each step, before saving
 * too.
 */
#pragma once
// Corrects one adjustment line's quantity with minus and plus, 0 to 99999.

#include <QDialog>

class QLabel;
class QToolButton;

class StockQuantityDialog : public QDialog
{
    Q_OBJECT
public:
    StockQuantityDialog(const QString &productName, int value, QWidget *parent = nullptr);
    int value() const { return m_value; }
    QToolButton *minusButton() const { return m_minus; }
    QToolButton *plusButton() const { return m_plus; }
    void step(int delta);

private:
    // Kept within 0 to 99999 by the constructor and step().
    int m_value;
    QLabel *m_label = nullptr;
    QToolButton *m_minus = nullptr;
    QToolButton *m_plus = nullptr;
};
