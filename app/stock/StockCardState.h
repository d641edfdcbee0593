#pragma once
// The stock card's logic: the filter, the product types of its drop-down and
// the product items with their on-hand quantities.

#include "StockFilter.h"
#include "StockProductModel.h"

#include "client/ReadState.h"

#include <QObject>
#include <QStringList>

#include <qcorotask.h>

class StockCardState : public QObject
{
    Q_OBJECT
public:
    explicit StockCardState(QObject *parent = nullptr);

    // The first load: filter, product types, stock list, drop-down position.
    QCoro::Task<> initializeData();
    void doInitial();
    QCoro::Task<> doGetProductType();
    QCoro::Task<> doShowData();
    void onSelectProductType();
    void doSavePref();

    // The filter dialog's controls; each saves the filter and reloads.
    QCoro::Task<> onProductTypeChanged(int index);
    QCoro::Task<> onStockCardSortSelect(QString value);
    QCoro::Task<> onCheckMinimum(bool value);
    QCoro::Task<> onStringSearch();

    // The search field's text (the dialog's field edits it directly).
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &t) { m_searchText = t; }

    const StockFilter &filter() const { return m_filter; }
    bool lessThanMinimum() const { return m_filter.lessThanMin == QLatin1String("Y"); }
    const QStringList &typeIds() const { return m_typeIds; }
    const QStringList &typeLabels() const { return m_typeLabels; }
    int typeIndex() const { return m_typeIndex; }
    bool isLoaded() const { return m_loaded; }
    StockProductModel *model() const { return m_model; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

signals:
    void loadedChanged(bool loaded);
    void rowsChanged();
    void productTypesChanged();
    void filterChanged();
    // A read failed; what was shown stays.
    void readFailed();
    // "app.Sorted Ascending" / "app.Sorted Descending", translated.
    void sortedNote(const QString &text);

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    StockFilter m_filter;
    QString m_searchText;
    QStringList m_typeIds;
    QStringList m_typeLabels;
    int m_typeIndex = 0;
    bool m_loaded = false;
    quint64 m_loadSerial = 0;
    StockProductModel *m_model = nullptr;
};
