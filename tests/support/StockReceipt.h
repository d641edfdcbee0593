#pragma once
// A standing receipt of today that sold from stock, for the receipt-cancel
// tests and benchmarks: each line is (item number, product item, quantity),
// at cost 20 and price 50, sold by the cashier.
#include "ServiceFixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace brontel::test {

inline void seedStockReceipt(const ServiceFixture &svc, const QString &docNo,
                             const QList<QStringList> &lines = {{"1", "7", "2"}, {"2", "8", "1"}})
{
    svc.exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount, TaxType)"
             " VALUES (?1, 'A', 'POS', ?2, 'cashier', '150', 'N')",
             {docNo, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00")});
    for (const QStringList &l : lines)
        svc.exec("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item, ProductName, Qty,"
                 " UnitCost, UnitPrice, DiscountAble, Buffet, Stock)"
                 " VALUES ('POS', ?1, ?2, 'A', ?3, ?3, 'Dish', ?4, '20', '50', '1', 'N', 'Y')",
                 {docNo, l[0], l[1], l[2]});
}

} // namespace brontel::test
