#pragma once
// The shop's payment types and the three lists their editor offers (kinds,
// banks, online providers); saves and deactivations, each checked.

#include "PictureCard.h"

#include "client/SaleReplyRecords.h"
#include "client/ReadState.h"
#include "records/BankMasterModel.h"
#include "records/PaymentProviderModel.h"
#include "records/PaymentTypeModel.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

class PaymentTypeState : public QObject
{
    Q_OBJECT
public:
    explicit PaymentTypeState(QObject *parent = nullptr);

    QList<PaymentTypeModel> paymentTypes;
    QList<myAPI::ReferCodeList> kinds;          // referDesc holds the translated name
    QList<BankMasterModel> banks;
    QList<PaymentProviderModel> providers;

    // One card per payment type: its name and the icon of its kind.
    const QList<PictureCard> &cards() const { return m_cards; }
    bool busy() const { return m_busy; }

    QCoro::Task<> doInitial();
    QCoro::Task<bool> loadData();
    // A new payment type: status "A", record id "-1", the first kind (or "CS").
    PaymentTypeModel newRecord() const;
    // The bank the editor starts on: the record's own, else the first bank, else none.
    QString bankToPreselect(const PaymentTypeModel &record) const;
    // Saves and reloads; false (with a message) when the service did not store it.
    QCoro::Task<bool> saveData(PaymentTypeModel record);
    QCoro::Task<bool> deleteData(QString recordId);

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    static QString iconFor(const QString &type);
    static QString language();

signals:
    void listChanged();
    void busyChanged(bool busy);
    void message(const QString &text);

private:
    QCoro::Task<> readKinds();
    QCoro::Task<> readBanks();
    QCoro::Task<> readProviders();
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    void setBusy(bool on);
    QList<PictureCard> m_cards;
    bool m_busy = false;
};
