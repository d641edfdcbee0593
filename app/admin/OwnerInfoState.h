#pragma once
// The shop record's logic: loads the record and the two reference lists,
// checks the values in their fixed order and saves the whole record.

#include "client/ReadState.h"
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

struct OwnerModel;

class OwnerInfoState : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        QString code;
        QString desc;
    };

    explicit OwnerInfoState(QObject *parent = nullptr);

    // The values on the screen, as typed (never trimmed).
    QString ownerName, address1, address2, zipCode, phone, fax, email, taxID, taxRate, serviceCharge;
    QString taxType;     // the saved codes of the two lists
    QString dateFormat;
    bool selfOrder = false, receiptMixItem = false, printOrder = false, showKDS = false;
    bool crossPrintOrder = false, crossPrintReceipt = false;
    QString openDrawer = QStringLiteral("0");
    QString showTable = QStringLiteral("0");

    QList<Entry> dateFormats;
    QList<Entry> taxTypes;

    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }

    QCoro::Task<> doInitial();
    // The label key of the first value still missing, "" when every one is there.
    QString firstMissing() const;
    // The label id of the first rate (tax, service charge) that is no number
    // of 0 or more; "" when both are.
    QString firstNotRate() const;
    // Checks, then saves; true once the service stored the record.
    QCoro::Task<bool> save();

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    // Labels of dropdown entries: the translation, or the service's text when there is none.
    static QString taxTypeLabel(const Entry &e);
    static QString dateFormatLabel(const Entry &e);

signals:
    void loadingChanged(bool loading);
    void recordLoaded();
    void listsLoaded();
    void savingChanged(bool saving);
    void message(const QString &text);
    void saved();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    void fill(const OwnerModel &o);
    bool m_loading = false;
    bool m_saving = false;
};
