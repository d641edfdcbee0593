#pragma once
// The customer grid: a card per active customer; a tap shows its details.

#include <QWidget>

class CustomerState;
class PictureCardView;

class Customer : public QWidget
{
    Q_OBJECT
public:
    explicit Customer(QWidget *parent = nullptr);

    CustomerState *state() const { return m_state; }
    PictureCardView *view() const { return m_view; }
    // Opens the details of the customer at `index` (returns the dialog, shown).
    QWidget *openCustomer(int index);

private:
    CustomerState *m_state = nullptr;
    PictureCardView *m_view = nullptr;
};
