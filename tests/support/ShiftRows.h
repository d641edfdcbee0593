#pragma once
// The receipts shift-closing tests start from, and what a closed shift leaves.
#include "ServiceFixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

namespace brontel::test {

// Receipts of today for the cashier: 100 cash, 250.50 QR and a cancelled 40;
// every other receipt and payment counted as an earlier shift's. False when a
// write failed.
inline bool seedShiftReceipts(const ServiceFixture &svc)
{
    bool ok = svc.exec(QStringLiteral("DELETE FROM bill_header WHERE DocNo IN ('RT01', 'RT02', 'RT03')"))
              && svc.exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo IN ('RT01', 'RT02', 'RT03')"))
              && svc.exec(QStringLiteral("DELETE FROM sale_shift")) && svc.exec(QStringLiteral("DELETE FROM ledger_temp"))
              && svc.exec(QStringLiteral("UPDATE bill_header SET ShiftsNo = 'OLD' WHERE ShiftsNo = ''"))
              && svc.exec(QStringLiteral("UPDATE bill_payment SET ShiftsNo = 'OLD' WHERE ShiftsNo = ''"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<QStringList> rows{{"RT01", "A", "100", "CS", "Cash"},
                                  {"RT02", "A", "250.50", "QR", "QR PromptPay"},
                                  {"RT03", "I", "40", "CS", "Cash"}};
    for (const QStringList &r : rows) {
        ok = ok
             && svc.exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                                        " VALUES (?1, ?2, 'POS', ?3, 'cashier', ?4)"),
                         {r[0], r[1], today + QStringLiteral(" 12:00:00"), r[2]})
             && svc.exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                                        " VALUES ('POS', ?1, 1, ?2, ?3, ?4, ?5)"),
                         {r[0], r[1], r[3], r[4], r[2]});
    }
    return ok;
}

// Shift `shiftNo` stamped on both active receipts and their payments, one
// cash-book line per payment group.
inline void checkShiftStamped(const ServiceFixture &svc, const QString &shiftNo)
{
    QCOMPARE(svc.scalar(QStringLiteral("SELECT group_concat(DocNo) FROM bill_header WHERE ShiftsNo = ?1"), {shiftNo}),
             QStringLiteral("RT01,RT02"));
    QCOMPARE(svc.scalar(QStringLiteral("SELECT group_concat(DocNo) FROM bill_payment WHERE ShiftsNo = ?1"), {shiftNo}),
             QStringLiteral("RT01,RT02"));
    QCOMPARE(svc.scalar(QStringLiteral("SELECT group_concat(UpdateType || '/' || PayType || '/' || Amount, ' ') FROM ledger_temp")),
             QStringLiteral("2/CS/100.00 2/QR/250.50"));
}

} // namespace brontel::test
