#pragma once
#include "shell/SortableListPage.h"

class CouponState;

// The coupons as a grid of tiles (menu code "Coupon"); a tile opens its editor.
class Coupon : public SortableListPage
{
    Q_OBJECT
public:
    explicit Coupon(QWidget *parent = nullptr);

    CouponState *state() const { return m_state; }

    // Tiles per row: floor(width / 180), at least one.
    static int columnsFor(int width);

    // "Edit" opens the coupon at index, "Add" a new one.
    void doEditProcess(int index, const QString &mode);

protected:
    void addRow() override { doEditProcess(-1, QStringLiteral("Add")); }
    void editRow(int row) override { doEditProcess(row, QStringLiteral("Edit")); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutTiles();

    CouponState *m_state = nullptr;
};
