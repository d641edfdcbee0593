#pragma once
// The stock documents written in a range of days.

#include "StockReplyRecords.h"

#include "client/ReadState.h"

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QObject>

#include <qcorotask.h>

// The document cards, one row per header.
class StockTransModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { TypeLabelRole = Qt::UserRole + 1, DocNoRole, ReferRole, DateRole, UserRole, StatusRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void setRows(const QList<StockTransRow> &rows);
    const QList<StockTransRow> &rows() const { return m_rows; }

private:
    QList<StockTransRow> m_rows;
};

class StockTransState : public QObject
{
    Q_OBJECT
public:
    explicit StockTransState(QObject *parent = nullptr);

    // Remembered dates or today, then the first search.
    QCoro::Task<> doInitial();
    QCoro::Task<> doSearch();
    void doSavePref();
    // false when the read failed (the documents shown stay).
    QCoro::Task<bool> doShowTrans();
    void doClearPref();
    // Picked on a date card: the text is rewritten and the list searched again.
    QCoro::Task<> pickFrom(QDate d);
    QCoro::Task<> pickTo(QDate d);
    // Remembers the opened document's number.
    void rememberDocNo(const QString &docNo);

    QString txtDateFrom() const { return m_txtFrom; }
    QString txtDateTo() const { return m_txtTo; }
    QDate dateFrom() const { return m_from; }
    QDate dateTo() const { return m_to; }
    bool isLoading() const { return m_loading; }
    StockTransModel *model() const { return m_model; }
    // The documents of the range shown were read (none may be an answer).
    bool documentsRead() const { return m_read; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void datesChanged();
    void loadingChanged(bool loading);
    void documentsChanged();
    void readFailed();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    bool m_read = false;
    QString m_shownRange;
    QString m_txtFrom;
    QString m_txtTo;
    QDate m_from;
    QDate m_to;
    bool m_loading = false;
    quint64 m_serial = 0;
    StockTransModel *m_model = nullptr;
};
