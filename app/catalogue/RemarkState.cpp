#include "RemarkState.h"

#include "client/CatalogueApi.h"

RemarkState::RemarkState(QObject *parent) : MasterListState(QStringLiteral("GetRemarkList.php"), parent) {}

QCoro::Task<> RemarkState::doInitial()
{
    co_await getData();
}

QCoro::Task<> RemarkState::updateData(QString text, QString recordID, int index)
{
    co_await saveThrough(myAPI::updateRemark(recordID, text), index, text);
}

QCoro::Task<> RemarkState::deleteData(QString recordID, QString text)
{
    co_await deleteThrough(myAPI::deleteRemark(recordID), recordID, text);
}
