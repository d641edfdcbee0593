#pragma once
#include <QWidget>

class CouponState;
class MasterListScreen;

// The coupons as a grid of tiles (menu code "Coupon"); a tile opens its editor.
class Coupon : public QWidget
{
    Q_OBJECT
public:
    explicit Coupon(QWidget *parent = nullptr);

    CouponState *state() const { return m_state; }
    MasterListScreen *screen() const { return m_screen; }

    // Tiles per row: floor(width / 180), at least one.
    static int columnsFor(int width);

    // "Edit" opens the coupon at index, "Add" a new one.
    void doEditProcess(int index, const QString &mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutTiles();

    CouponState *m_state = nullptr;
    MasterListScreen *m_screen = nullptr;
};
