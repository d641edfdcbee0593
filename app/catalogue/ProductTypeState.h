#pragma once
#include "MasterListState.h"

// The product types in the service's order: added, renamed and deleted
// through the one-field item dialog, and stored in a new order when a row is
// dragged to another place.
class ProductTypeState : public MasterListState
{
    Q_OBJECT
public:
    explicit ProductTypeState(QObject *parent = nullptr);

    // Row indexes in the order in which the rows are to be stored; renewed
    // as 0 .. n - 1 whenever the rows are replaced or one is removed.
    const QList<int> &positions() const { return m_positions; }

    QCoro::Task<> doInitial();
    // The item dialog's save callback (mode, record id, row index, text).
    QCoro::Task<> saveData(QString mode, QString recordID, int index, QString text);
    // The item dialog's delete callback, after its own question.
    QCoro::Task<> deleteData(QString recordID, QString text);
    // A row dropped elsewhere, with old and new as the list reports them (a
    // row dragged downwards reports one past where it lands). Stores every
    // row's position, then shows the order the service has.
    QCoro::Task<> moveRow(int oldPosition, int newPosition);

signals:
    // Every position post of a move was answered, before the list is read again.
    void positionsPosted(int posts, int failed);

private:
    QList<int> m_positions;
};
