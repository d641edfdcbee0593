/*
 * Fills the fields for one option item and sends it to the catalogue service as a save or a
 * delete, each written as a coroutine. Both copy what they send before waiting and look at a
 * QPointer afterwards, because the state may be gone when the answer arrives. Success ends in
 * done(), failure in message().
 */
#include "EditOptionItemDialogState.h"

#include "client/WriteAll.h"
#include "client/CatalogueApi.h"
#include "shell/MasterSaveResult.h"

#include <QPointer>

EditOptionItemDialogState::EditOptionItemDialogState(QString mode, int index, QString recordID,
                                                     QList<OptionItemModel> items, QObject *parent)
    : CatalogueState(parent), m_mode(std::move(mode)), m_recordID(std::move(recordID))
{
    // An index outside the list, such as 0 into the empty list of an "Add", leaves the fields
    // empty, itemNo included.
    if (index >= 0 && index < items.size()) {
        const OptionItemModel &item = items.at(index);
        description = item.description;
        charge = item.charge;
        itemNo = item.item;
        loadedDescription = item.description;
    }
}

QCoro::Task<> EditOptionItemDialogState::doSave()
{
    QPointer<EditOptionItemDialogState> self(this);
    const SaveOnce once(this);
    if (!once.taken())
        co_return;
    // The service gets the first letter of the mode: "Edit" is sent as "E", "Add" as "A".
    const QString letter = m_mode.left(1);
    const QString id = m_recordID, item = itemNo, text = description, amount = charge;
    const MasterSaveResult result = co_await saveResultOf(myAPI::updateOptionItem(letter, id, item, text, amount));
    if (!self)
        co_return;
    if (!result.isDone()) {
        emit message(result.problemText());
        co_return;
    }
    emit done();
}

QCoro::Task<> EditOptionItemDialogState::doDelete()
{
    QPointer<EditOptionItemDialogState> self(this);
    // The loaded description is sent, so text typed since then does not change which item is
    // named.
    const QString id = m_recordID, loaded = loadedDescription;
    QString reply;
    bool reached = true;
    try {
        reply = co_await myAPI::deleteOptionItem(id, loaded);
    } catch (const myAPI::ApiError &) {
        reached = false;
    }
    if (!self)
        co_return;
    // An empty answer is a delete the service did not make.
    if (!reached || reply.trimmed().isEmpty()) {
        emit message(reached ? qtTrId("error.UnableSaveData") : qtTrId("client.ServiceNotReached"));
        co_return;
    }
    emit done();
}
