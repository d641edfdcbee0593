#include "ProductTypeState.h"

#include "WriteAll.h"
#include "client/CatalogueApi.h"
#include "shell/ReorderListModel.h"

#include <QPointer>

#include <vector>

ProductTypeState::ProductTypeState(QObject *parent)
    : MasterListState(QStringLiteral("GetProductType.php"), parent)
{
    model()->setReorderable(true);
    connect(this, &MasterListState::rowsChanged, this,
            [this] { m_positions = ReorderListModel::freshPositions(int(rows().size())); });
    connect(model(), &ReorderListModel::rowMoved, this, [this](int from, int to) { moveRow(from, to); });
}

QCoro::Task<> ProductTypeState::doInitial()
{
    co_await getData();
}

QCoro::Task<> ProductTypeState::saveData(QString mode, QString recordID, int index, QString text)
{
    Q_UNUSED(mode);
    co_await saveThrough(myAPI::updateProductType(recordID, text), index, text);
}

QCoro::Task<> ProductTypeState::deleteData(QString recordID, QString text)
{
    QPointer<ProductTypeState> self(this);
    if (!co_await deleteThrough(myAPI::inActiveProductType(recordID), recordID, text))
        co_return;
    // The type is out of the list; its department links follow it.
    const myAPI::WriteResult links = co_await myAPI::deleteDepartmentProductType(recordID);
    if (self && !links.ok())
        emit message(links.userMessage());
}

QCoro::Task<> ProductTypeState::moveRow(int oldPosition, int newPosition)
{
    QPointer<ProductTypeState> self(this);
    emit processing(true);
    m_positions = ReorderListModel::movePosition(m_positions, oldPosition, newPosition);
    QStringList ids;
    for (const ListViewModel &r : rows())
        ids << r.recordID;
    const QList<ReorderListModel::SortPost> posts = ReorderListModel::sortPosts(ids, m_positions);

    // Every row carries its absolute place, so the posts may arrive in any
    // order: all start at once, and the list is read only after the last answer.
    std::vector<QCoro::Task<myAPI::WriteResult>> pending;
    pending.reserve(posts.size());
    for (const ReorderListModel::SortPost &p : posts)
        pending.push_back(myAPI::sortProductType(p.recordID, p.position));
    const WritesOutcome stored = co_await awaitAll(std::move(pending));
    if (!self)
        co_return;
    emit positionsPosted(stored.count, stored.failed);
    // Either way the list shows the order the service now has.
    co_await getData();
    if (!self)
        co_return;
    emit processing(false);
    if (!stored.ok())
        emit message(qtTrId("masters.OrderNotSaved") + QLatin1Char(' ') + stored.firstFailure);
    else
        emit message(qtTrId("app.Save"));
}
