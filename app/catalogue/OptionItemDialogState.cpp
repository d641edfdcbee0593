/*
 * Reads, saves and deletes one option group and its items for the dialog. Each operation is a
 * coroutine that waits for the service and then reports through signals, so the dialog decides how
 * to close. Because the dialog can go away during a wait, the operations check a guarded pointer
 * before touching members again.
 */
#include "OptionItemDialogState.h"

#include "client/WriteAll.h"
#include "client/CatalogueApi.h"
#include "shell/MasterSaveResult.h"
#include "shell/ReorderListModel.h"

#include <QDebug>
#include <QPointer>

const QString OptionItemDialogState::kItems = QStringLiteral("items");

OptionItemDialogState::OptionItemDialogState(QString mode, int index, QString recordID, QString optionName,
                                             QObject *parent)
    : CatalogueState(parent), name(std::move(optionName)), m_mode(std::move(mode)), m_index(index),
      m_recordID(std::move(recordID)), m_itemModel(new ReorderListModel(this))
{
    // Nothing in this class stores an order of items, so dragging is turned off.
    m_itemModel->setReorderable(false);
}

// A description "Large" with the charge "10.00" reads "Large +(10.00)".
QString OptionItemDialogState::itemText(const OptionItemModel &item)
{
    return item.description + QStringLiteral(" +(") + item.charge + QLatin1Char(')');
}

QCoro::Task<> OptionItemDialogState::doInitial()
{
    // Items belong to a stored group only: a new one has none to read.
    if (m_mode == QLatin1String("Edit"))
        co_await getData();
}

QCoro::Task<> OptionItemDialogState::getData()
{
    QPointer<OptionItemDialogState> self(this);
    QCoro::Task<QList<OptionItemModel>> read = myAPI::getOptionItem(m_recordID);
    const auto items = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    // Items not read are not "no items": the ones shown stay, and it is said.
    noteRead(kItems, items.failure.isEmpty() ? QString()
                                             : qtTrId("catalogue.OptionItemsNotRead") + QLatin1Char(' ') + items.failure);
    if (!items)
        co_return;
    // List and model are replaced together in the same order, so a row number in the view stays a
    // valid index into m_items.
    m_items = *items.value;
    QList<ReorderListModel::Row> shown;
    for (const OptionItemModel &i : std::as_const(m_items))
        shown.append({i.item, itemText(i)});
    m_itemModel->setRows(shown);
    emit itemsChanged();
}

// Reads again only if the last read under kItems failed, so items already shown are not fetched
// twice.
QCoro::Task<> OptionItemDialogState::readWhatFailed()
{
    if (readFailed(kItems))
        co_await getData();
}

QCoro::Task<> OptionItemDialogState::saveDialog()
{
    QPointer<OptionItemDialogState> self(this);
    // The guard lives as long as the coroutine, across the wait below; a call that does not get it
    // returns without sending anything.
    const SaveOnce once(this);
    if (!once.taken())
        co_return;
    qDebug().noquote() << "Mode :" << m_mode;
    const bool edit = m_mode == QLatin1String("Edit");
    // An addition sends "-1" as its record ID, whatever m_recordID holds.
    const QString id = edit ? m_recordID : QStringLiteral("-1");
    // Copied before the wait: the user may go on typing, and saved() must report the name that was
    // sent.
    const QString typed = name;
    if (edit)
        emit processing(true);
    const MasterSaveResult result = co_await saveResultOf(myAPI::updateOption(id, typed));
    if (!self)
        co_return;
    if (edit)
        emit processing(false);
    if (result.isDone()) {
        // After an addition m_recordID is still the one the dialog was opened with, not that of
        // the new group; the list reads the groups again to get it.
        emit saved(m_mode, m_index, m_recordID, typed);
        co_return;
    }
    emit message(result.problemText());
    // An added name that exists closes the dialog; a rename stays for another name.
    if (result.isDuplicate() && !edit)
        emit closeRequested();
}

// The group is deactivated before its items are deleted. If the first call fails, the items are
// untouched and the dialog stays open. If only the second fails, its message is shown but
// deleted() still follows, because the group has already gone from the list.
QCoro::Task<> OptionItemDialogState::deleteDialog()
{
    QPointer<OptionItemDialogState> self(this);
    const QString id = m_recordID;
    emit processing(true);
    const myAPI::WriteResult gone = co_await myAPI::inActiveOption(id);
    if (!self)
        co_return;
    if (!gone.ok()) {
        emit processing(false);
        emit message(gone.userMessage());
        co_return;
    }
    // The group is out of the list; items left behind belong to nothing shown.
    const myAPI::WriteResult items = co_await myAPI::deleteOptionAllItem(id);
    if (!self)
        co_return;
    emit processing(false);
    if (!items.ok())
        emit message(items.userMessage());
    emit deleted();
}

QCoro::Task<> OptionItemDialogState::returnEditOptionItem()
{
    co_await getData();
}
