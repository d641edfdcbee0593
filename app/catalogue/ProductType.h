#pragma once
#include "shell/SortableListPage.h"

class ProductTypeState;

// The product types and their order (menu code "ProductType").
class ProductType : public SortableListPage
{
    Q_OBJECT
public:
    explicit ProductType(QWidget *parent = nullptr);

    ProductTypeState *state() const { return m_state; }

private:
    ProductTypeState *m_state = nullptr;
};
