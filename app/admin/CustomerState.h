#pragma once
// The customers of the shop, read from the service and shown as cards. The
// service has no script that changes a customer, so nothing here writes.

#include "PictureCard.h"
#include "records/CustomerModel.h"

#include "client/ReadState.h"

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

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    // The second line of a card: "" when the discount is "0".
    static QString discountLine(const CustomerModel &c);

signals:
    void customersChanged();
    void message(const QString &text);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_pictureBase;
    QList<CustomerModel> m_customers;
    QList<PictureCard> m_cards;
};
