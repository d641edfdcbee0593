#pragma once
#include "shell/SortableListPage.h"

class OrderTypeState;

// The order-type list (menu code "OrderType"), in the order the sale screen offers them.
class OrderType : public SortableListPage
{
    Q_OBJECT
public:
    explicit OrderType(QWidget *parent = nullptr);

    OrderTypeState *state() const { return m_state; }

private:
    OrderTypeState *m_state = nullptr;
};
