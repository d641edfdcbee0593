#pragma once
// The product search's logic: the shared filter, its own product types and
// the product items the user picks one from.

#include "client/ReadState.h"
#include "StockFilter.h"
#include "StockProductModel.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <qcorotask.h>

class StockAdjustSearchState : public QObject
{
    Q_OBJECT
public:
    // What the filter dialog works on; only Apply copies it back.
    struct FilterCopy {
        QString productTypeID;
        QString searchType;
        QString lessThanMin;
        QStringList ids;
        QStringList labels;
    };

    explicit StockAdjustSearchState(QObject *parent = nullptr);

    QCoro::Task<> doInitial();
    QCoro::Task<> doGetProductType();
    QCoro::Task<> doShowData();
    void doSavePref();
    // The Search button: save, then load.
    QCoro::Task<> search();

    // The dialog's working copy, with the types loaded for it when the page
    // has none of its own.
    QCoro::Task<FilterCopy> showFilterDialog();
    QCoro::Task<> applyFilter(FilterCopy copy);

    // The picked row as the map the adjustment reads (eleven keys).
    QVariantMap selectProduct(int row) const;
    // Red below 0, green otherwise (also for a text that is not a number).
    static bool stockIsNegative(const QString &onHand);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &t) { m_searchText = t; }
    const StockFilter &filter() const { return m_filter; }
    const QStringList &typeIds() const { return m_typeIds; }
    const QStringList &typeLabels() const { return m_typeLabels; }
    bool isLoading() const { return m_loading; }
    bool typesLoaded() const { return m_typesLoaded; }
    StockProductModel *model() const { return m_model; }
    // The products of the search shown were read (none may be an answer).
    bool productsRead() const { return m_productsRead; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void loadingChanged(bool loading);
    void rowsChanged();
    void searchTextChanged(const QString &text);
    void readFailed();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    bool m_productsRead = false;
    StockFilter m_filter;
    QString m_searchText;
    QStringList m_typeIds;
    QStringList m_typeLabels;
    bool m_loading = false;
    bool m_typesLoaded = false;
    quint64 m_serial = 0;
    StockProductModel *m_model = nullptr;
};
