/*
 * Holds the inputs of a department's editor and writes them to the service. A save has two stages,
 * the name first and then one write per product type link; adding differs from updating only in
 * the record id "-1". A delete also deals with the department before its links. After each wait
 * for the service the coroutines check that the state still exists, since it is destroyed together
 * with its dialog.
 */
#include "DepartmentItemDialogState.h"

#include "client/WriteAll.h"
#include "client/CatalogueApi.h"
#include "shell/MasterSaveResult.h"

#include <QPointer>

#include <vector>

DepartmentItemDialogState::DepartmentItemDialogState(QString recordID, int index, QString mode, QString description,
                                                     QList<DepartmentProductTypeModel> links, QObject *parent)
    : CatalogueState(parent), name(std::move(description)), m_recordID(std::move(recordID)), m_index(index),
      m_mode(std::move(mode)), m_links(std::move(links))
{
}

void DepartmentItemDialogState::setServed(int link, bool served)
{
    if (link < 0 || link >= m_links.size())
        return;
    m_links[link].selectCheck = served ? QStringLiteral("1") : QStringLiteral("0");
}

QCoro::Task<QString> DepartmentItemDialogState::doUpdateDepartmentItem()
{
    co_return co_await save(m_recordID);
}

QCoro::Task<QString> DepartmentItemDialogState::doAddDepartmentItem()
{
    co_return co_await save(QStringLiteral("-1"));
}

QCoro::Task<QString> DepartmentItemDialogState::save(QString recordID)
{
    QPointer<DepartmentItemDialogState> self(this);
    const QString typed = name;
    const MasterSaveResult result = co_await saveResultOf(myAPI::updateDepartment(recordID, typed));
    if (!self)
        co_return QStringLiteral("Y");
    // A name that was not stored ends the save here, before any link is written.
    if (!result.isDone()) {
        emit message(result.problemText());
        co_return QStringLiteral("Y");
    }
    // The links are written together and all answered before the editor closes.
    const QList<DepartmentProductTypeModel> links = m_links;
    std::vector<QCoro::Task<myAPI::WriteResult>> pending;
    // An added department comes from the page without links, so nothing is queued for it; its
    // links are made when it is first opened for editing.
    for (const DepartmentProductTypeModel &l : links)
        pending.push_back(myAPI::updateDepartmentProductItem(l.departmentID, l.productTypeID, l.selectCheck));
    const WritesOutcome written = co_await awaitAll(std::move(pending));
    if (!self)
        co_return QStringLiteral("Y");
    // The name and the links that did go through stay stored. The next save sends the name and the
    // whole set of links again.
    if (!written.ok()) {
        emit message(written.firstFailure);
        co_return QStringLiteral("Y");
    }
    co_return QStringLiteral("N");
}

QCoro::Task<bool> DepartmentItemDialogState::deleteDialog()
{
    QPointer<DepartmentItemDialogState> self(this);
    const QString id = m_recordID;
    emit processing(true);
    const myAPI::WriteResult gone = co_await myAPI::inActiveDepartment(id);
    if (!self)
        co_return false;
    if (!gone.ok()) {
        emit processing(false);
        emit message(gone.userMessage());
        co_return false;
    }
    // The department is already out of the list at this point, so the result is true from here on,
    // even if the state is gone or the links could not be deleted. A failure with the links only
    // shows its message.
    const myAPI::WriteResult links = co_await myAPI::deleteDepartmentProductTypeAll(id);
    if (!self)
        co_return true;
    emit processing(false);
    if (!links.ok())
        emit message(links.userMessage());
    co_return true;
}
