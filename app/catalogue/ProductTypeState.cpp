#include "ProductTypeState.h"

#include "client/CatalogueApi.h"

ProductTypeState::ProductTypeState(QObject *parent)
    : SortableListState({QStringLiteral("GetProductType.php"), &myAPI::updateProductType, &myAPI::inActiveProductType,
                         &myAPI::sortProductType, "app.ProductType"},
                        parent)
{
}

QCoro::Task<QString> ProductTypeState::afterDelete(QString recordID)
{
    // The type is out of the list; its department links follow it.
    const myAPI::WriteResult links = co_await myAPI::deleteDepartmentProductType(recordID);
    co_return links.ok() ? QString() : links.userMessage();
}
