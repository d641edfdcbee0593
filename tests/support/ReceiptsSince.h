#pragma once
// Receipts other tills stored after a table's order, straight into the
// stand-in's tables (as a busy day leaves them): cancelled ones, the first
// covering the order with a payment of 100 on it (a take-over's), the others
// covering orders of other tables; and paid ones of other tables.
#include "ServiceFixture.h"

#include <QString>

namespace brontel::test {

// The cancelled receipt holding a payment for `order`.
inline const QString kPaidOnCancelled = QStringLiteral("RC0001");

// `cancelled` receipts "RC0001".. and `paid` receipts "RA0001".., stored at
// `order`'s DocDate by till TILLK. False when a write failed.
inline bool storeReceiptsSince(const ServiceFixture &svc, const QString &table, const QString &order, int cancelled,
                               int paid)
{
    const QString at = svc.scalar(QStringLiteral("SELECT DocDate FROM order_header WHERE OrderID = ?1"), {order});
    // ?1 how many, ?2 when, ?3 ?4 the first one's table and order, ?5 its
    // number's prefix, ?6 its status.
    const QString receipts = QStringLiteral(
        "INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, TableNo, OrderNo, DeviceID, GrandTotalAmount)"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(?1 AS INTEGER))"
        " SELECT ?5 || printf('%04d', i), ?6, 'RECEIPT', ?2, CASE i WHEN 1 THEN ?3 ELSE 'T' || i END,"
        " CASE i WHEN 1 THEN ?4 ELSE 'ODR-' || ?5 || '-' || i END, 'TILLK', '100' FROM n");
    // The paid ones cover other tables' orders from their first on.
    return !at.isEmpty()
           && (cancelled == 0
               || svc.exec(receipts, {QString::number(cancelled), at, table, order, QStringLiteral("RC"),
                                      QStringLiteral("I")}))
           && (paid == 0
               || svc.exec(receipts, {QString::number(paid), at, QStringLiteral("T1"), QStringLiteral("ODR-RA-1"),
                                      QStringLiteral("RA"), QStringLiteral("A")}))
           && svc.exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, "
                                      "Description, PayAmount) SELECT 'RECEIPT', DocNo, 1, 'A', 'CS', 'Cash', "
                                      "GrandTotalAmount FROM bill_header WHERE DocNo LIKE 'RA%' OR DocNo = ?1"),
                       {kPaidOnCancelled});
}

} // namespace brontel::test
