#include "OptionState.h"

#include "client/CatalogueApi.h"
#include "shell/ReorderListModel.h"

#include <QPointer>

OptionState::OptionState(QObject *parent) : CatalogueState(parent), m_model(new ReorderListModel(this))
{
    m_model->setReorderable(false);
}

void OptionState::setRows(const QList<OptionModel> &rows)
{
    m_rows = rows;
    QList<ReorderListModel::Row> shown;
    for (const OptionModel &r : rows)
        shown.append({r.recordID, r.optionName});
    m_model->setRows(shown);
    emit rowsChanged();
}

QCoro::Task<> OptionState::doInitial()
{
    co_await getData();
}

QCoro::Task<> OptionState::getData()
{
    QPointer<OptionState> self(this);
    try {
        const QList<OptionModel> rows = co_await myAPI::getOptionList();
        if (self)
            setRows(rows);
    } catch (const myAPI::ApiError &) {
        if (self)
            emit loadFailed(qtTrId("masters.ListNotRead"));
    }
}

void OptionState::actionBack(const QString &mode, int index, const QString &recordID, const QString &name)
{
    Q_UNUSED(recordID);
    if (mode == QLatin1String("Add")) {
        getData();
        return;
    }
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].optionName = name;
    m_model->setText(index, name);
    emit rowsChanged();
}
