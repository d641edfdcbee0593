#pragma once
#include "client/SortableListState.h"

// The product types in the service's order: added, renamed and deleted
// through the one-field item dialog, and stored in a new order when a row is
// dragged to another place. A deleted type takes its department links along.
class ProductTypeState : public SortableListState
{
    Q_OBJECT
public:
    explicit ProductTypeState(QObject *parent = nullptr);

protected:
    QCoro::Task<QString> afterDelete(QString recordID) override;
};
