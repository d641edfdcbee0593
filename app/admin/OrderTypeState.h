#pragma once
#include "client/SortableListState.h"

// The order types (eat in, take away, ...) in the order the sale screen offers them.
class OrderTypeState : public SortableListState
{
    Q_OBJECT
public:
    explicit OrderTypeState(QObject *parent = nullptr);
};
