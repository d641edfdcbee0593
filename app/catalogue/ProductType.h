#pragma once
#include <QWidget>

class MasterListScreen;
class ProductTypeState;

// The product types and their order (menu code "ProductType").
class ProductType : public QWidget
{
    Q_OBJECT
public:
    explicit ProductType(QWidget *parent = nullptr);

    ProductTypeState *state() const { return m_state; }
    MasterListScreen *screen() const { return m_screen; }

    void doAddData();
    void doEditData(int index);

private:
    void openItem(const QString &mode, int index, const QString &recordID, const QString &text);

    ProductTypeState *m_state = nullptr;
    MasterListScreen *m_screen = nullptr;
};
