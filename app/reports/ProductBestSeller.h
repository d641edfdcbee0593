#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class ProductBestSellerState;
class QDialog;

// The best-selling products report: products ranked by quantity or amount
// with their pictures, the sum of the amounts and a pie of the same rows.
class ProductBestSeller : public ReportPage
{
    Q_OBJECT
public:
    explicit ProductBestSeller(QWidget *parent = nullptr);
    ProductBestSellerState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const ProductBestSellerState &state);
    QDialog *showFilterDialog();
    // Pushes the pie page of the rows as they are now; returns it.
    QWidget *doPieChart();

private:
    void redraw();
    ProductBestSellerState *m_state;
};
