/*
 * Builds the product type page by attaching its own ProductTypeState to the shared list page.
 */
#include "ProductType.h"

#include "ProductTypeState.h"

ProductType::ProductType(QWidget *parent)
    : SortableListPage(qtTrId("app.ProductType"), parent), m_state(new ProductTypeState(this))
{
    setObjectName(QStringLiteral("ProductType"));
    attach(m_state);
}
