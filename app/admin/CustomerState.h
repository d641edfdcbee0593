#pragma once
// The customers of the shop, read from the service and shown as cards. The
// service has no script that changes a customer, so nothing here writes.

#include "PictureCard.h"
#include "records/CustomerModel.h"

#include "client/TryRead.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class CustomerState : public QObject
{
    Q_OBJECT
public:
    explicit CustomerState(QObject *parent = nullptr);

    QString pictureBase() const { return m_pictureBase; }
    const QList<CustomerModel> &customers() const { return m_customers; }
    // One card per customer: name, discount line, picture.
    const QList<PictureCard> &cards() const { return m_cards; }

    QCoro::Task<> doInitial();
    // Reads the active customers; a failed read keeps what was shown and says so.
    QCoro::Task<bool> loadData();

    // The customers' read when it failed, naming it and why; "" when read.
    QString readFailureText() const { return m_failures.text(); }
    // Reads the customers again; readFailuresChanged() follows in any case.
    QCoro::Task<> readAgain();

    // The second line of a card: "" when the discount is "0".
    static QString discountLine(const CustomerModel &c);

signals:
    void customersChanged();
    void message(const QString &text);
    void readFailuresChanged();

private:
    myAPI::ReadFailures m_failures;
    QString m_pictureBase;
    QList<CustomerModel> m_customers;
    QList<PictureCard> m_cards;
};
