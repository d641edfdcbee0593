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

// The stock-out document the receipt's till wrote (a counter sale's "SDP"):
// each line (product item, quantity) taken out on `dateTime`, as a till
// takes it out: the line with the on-hand before it, then the on-hand moved.
inline void seedStockOut(const ServiceFixture &svc, const QString &receipt, const QString &dateTime,
                         const QList<QStringList> &lines)
{
    const QString docNo = QStringLiteral("SDP-") + receipt;
    svc.exec("DELETE FROM stock_header WHERE DocNo = ?1", {docNo});
    svc.exec("DELETE FROM stock_detail WHERE DocNo = ?1", {docNo});
    svc.exec("INSERT INTO stock_header (DocNo, Status, DocType, DocDate, DocRefer, UserName)"
             " VALUES (?1, 'A', 'SDP', ?2, ?3, 'cashier')",
             {docNo, dateTime, receipt});
    int n = 0;
    for (const QStringList &l : lines) {
        svc.exec("INSERT INTO stock_detail (DocNo, ItemNo, DocType, ProductID, ProductItem, Description, BefQty, Qty)"
                 " VALUES (?1, ?2, 'SDP', ?3, ?3, 'Dish',"
                 " (SELECT COALESCE((SELECT Qty FROM stock_onhand WHERE ProductID = ?3 AND ProductItem = ?3), 0)), ?4)",
                 {docNo, QString::number(++n), l[0], l[1]});
        svc.exec("INSERT INTO stock_onhand (ProductID, ProductItem, Qty) VALUES (?1, ?1, -CAST(?2 AS REAL))"
                 " ON CONFLICT (ProductID, ProductItem) DO UPDATE SET Qty = Qty - CAST(?2 AS REAL)",
                 {l[0], l[1]});
    }
}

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
    QList<QStringList> out;
    for (const QStringList &l : lines)
        out.append({l[1], l[2]});
    seedStockOut(svc, docNo, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00"),
                 out);
}

} // namespace brontel::test
