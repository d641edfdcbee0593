#pragma once
// What the sale screen's tests look up on the screen.

#include "sale/ProductGridModel.h"
#include "sale/TakeOrder.h"

#include <QApplication>
#include <QListView>

namespace saletest {

// The visible dialog of type D, top-level or inside the screen.
template <class D>
D *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The product grid's row of a product record, -1 when it is not shown.
inline int rowOf(TakeOrder &w, const QString &recordId)
{
    const auto *model = static_cast<ProductGridModel *>(w.productView()->model());
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->product(i).recordID == recordId)
            return i;
    return -1;
}

} // namespace saletest
