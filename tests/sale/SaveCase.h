#pragma once
// What the save-fault tests share: the service and the proxy in front of
// it, a plain till, the coconut-and-mango sale and a waiter's table of the
// same two products, and the check that one receipt was stored whole.
#include "FaultProxy.h"
#include "SaleRows.h"
#include "ScreenTest.h"

#include "CallRunner.h"
#include "client/CartApi.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/Money.h"
#include "shell/PreferenceStore.h"

#include <QObject>
#include <QTest>

#include <memory>

namespace brontel::test {

// An order a waiter's terminal stored.
inline OrderHeaderModel waiterOrder(const QString &orderId, const QString &tableNo, const QString &amount)
{
    OrderHeaderModel h = orderHeader(orderId, tableNo, amount);
    h.userName = QStringLiteral("waiter");
    h.deviceID = QStringLiteral("WAITER1");
    return h;
}

// One of a product, named "Product <id>".
inline OrderDetailModel oneOf(const QString &orderId, int itemNo, const QString &product, const QString &price,
                              const QString &stock = QStringLiteral("Y"))
{
    return orderLine(orderId, itemNo, product, QStringLiteral("Product ") + product, QStringLiteral("1"), price,
                     stock);
}

class SaveCase : public QObject
{
protected:
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<FaultProxy> m_proxy;

    ServiceFixture &svc() { return m_env->service(); }
    QString scalar(const QString &sql, const QStringList &values = {}) { return svc().scalar(sql, values); }
    int count(const QString &sql, const QStringList &values = {}) { return scalar(sql, values).toInt(); }
    int onHand(const QString &product)
    {
        return qRound(scalar("SELECT COALESCE(SUM(Qty), 0) FROM stock_onhand WHERE ProductID = ?1", {product})
                          .toDouble());
    }
    void direct() { prefs::set(prefs::ServerName, svc().baseUrl()); }

    // Every order, bill and stock row gone: the next round starts on an
    // empty shop (its menu, tables and users kept).
    // What a till's start says of a counter sale it undid: the money taken
    // for it once its receipt reached the service.
    QString toldSaleUndone(const QString &receipt, const QString &order)
    {
        const QString total = receipt.isEmpty()
                                  ? QString()
                                  : scalar("SELECT GrandTotalAmount FROM bill_header WHERE DocNo = ?1", {receipt});
        if (total.isEmpty())
            return journal::toldUndone(receipt.isEmpty() ? order : receipt);
        return qtTrId("payment.LeftSaleUndone").arg(receipt, Money::parseOrZero(total).displayText());
    }
    void clearSales()
    {
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand", "sale_item_temp"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    }

    // Another till's preference folder: pointed at `server` as `device`,
    // point of sale `pos`, without service charge or tax.
    void preparePeerFolder(const QString &folder, const QString &server, const QString &device, const QString &pos)
    {
        PreferenceStore::useFolder(folder);
        {
            PreferenceStore s;
            s.set(prefs::ServerName, server);
            s.set(prefs::CloudID, svc().cloudId());
            s.set(prefs::DeviceID, device);
            s.set(prefs::PosID, pos);
            s.set(prefs::UserName, QStringLiteral("cashier"));
            s.set(prefs::ServiceCharge, QStringLiteral("0"));
            s.set(prefs::TaxType, QStringLiteral("N"));
            s.set(prefs::TaxRate, QStringLiteral("0"));
            PreferenceStore::flushNow();
        }
        PreferenceStore::useFolder(m_env->preferenceFolder());
    }

    // The till on `device` as point of sale "01", without service charge or tax.
    void usePlainTill(const QString &device)
    {
        m_env->useDevice(device);
        prefs::set(prefs::PosID, QStringLiteral("01"));
        appSetting.posID = QStringLiteral("01");
        PreferenceStore s;
        s.set(prefs::ServiceCharge, QStringLiteral("0"));
        s.set(prefs::TaxType, QStringLiteral("N"));
        s.set(prefs::TaxRate, QStringLiteral("0"));
    }

    // A table with one waiter's order of two stock lines, 60 + 40.
    void seedTable(const QString &tableNo, const QString &orderId)
    {
        AWAIT_DONE(myAPI::addOrderHeader(waiterOrder(orderId, tableNo, QStringLiteral("100.0"))));
        AWAIT_DONE(myAPI::addOrderDetail(oneOf(orderId, 1, "9", "60")));
        AWAIT_DONE(myAPI::addOrderDetail(oneOf(orderId, 2, "7", "40")));
    }

    // The one standing receipt, its lines, payments and stock lines, and
    // nothing pending.
    void checkOneCompleteReceipt(const QString &updateType, int firstMoved = -1, int secondMoved = -1, int lines = 2,
                                 const QString &total = QStringLiteral("100.00"))
    {
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND UpdateType = ?1", {updateType}), 1);
        checkCompleteReceipt(scalar("SELECT DocNo FROM bill_header WHERE Status = 'A'"), lines);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(onHand("9"), firstMoved);
        QCOMPARE(onHand("7"), secondMoved);
        // What the reports and the dashboard count: this one receipt.
        QCOMPARE(scalar("SELECT printf('%.2f', SUM(CAST(GrandTotalAmount AS REAL))) FROM bill_header "
                        "WHERE Status = 'A'"),
                 total);
    }

    // A receipt stored once: its lines, payment and stock lines, each once.
    void checkCompleteReceipt(const QString &receipt, int lines)
    {
        // The service stores a repeat as a second row: every row counts.
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE DocNo = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receipt}), lines);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1 AND Status = 'A'", {receipt}), lines);
        QCOMPARE(count("SELECT COUNT(DISTINCT ItemNo) FROM bill_detail WHERE DocNo = ?1", {receipt}), lines);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1 AND Status = 'A'", {receipt}), 1);
        const QString stock = scalar("SELECT DocNo FROM stock_header WHERE DocRefer = ?1", {receipt});
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocNo = ?1", {stock}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1", {stock}), 2);
        QCOMPARE(count("SELECT COUNT(DISTINCT ItemNo) FROM stock_detail WHERE DocNo = ?1", {stock}), 2);
    }
};

} // namespace brontel::test
