#pragma once
// The grid row of a product on the sale screen, by its record id; -1 when absent.
#include "sale/ProductGridModel.h"
#include "sale/TakeOrder.h"

#include <QListView>

inline int rowOf(TakeOrder &w, const QString &recordId)
{
    const auto *model = static_cast<ProductGridModel *>(w.productView()->model());
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->product(i).recordID == recordId)
            return i;
    return -1;
}
