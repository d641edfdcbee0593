/*
 * Reads a document's lines by its number, keeps them (or an empty list after a failure) and emits
 * loaded() on success and failure alike, so the view can leave its spinner.
 */
#include "StockTransViewState.h"

#include "client/ApiCore.h"

#include <QDebug>
#include <QPointer>

StockTransViewState::StockTransViewState(QString docNo, QObject *parent)
    : QObject(parent), m_docNo(std::move(docNo))
{
}

QCoro::Task<> StockTransViewState::doInitial()
{
    co_await doShowData();
}

QCoro::Task<> StockTransViewState::readWhatFailed()
{
    co_await doShowData();
}

QCoro::Task<bool> StockTransViewState::doShowData()
{
    if (unnumbered()) {
        m_lines.clear();
        m_loading = false;
        emit loaded();
        co_return true;
    }
    // The owning view may be destroyed while the reply is pending, so no member is touched before
    // this guard is checked.
    QPointer<StockTransViewState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), m_docNo});
    const auto rows = co_await myAPI::readListChecked<StockTransLine>(QStringLiteral("GetStockTransDetail.php"), f);
    if (!self)
        co_return false;
    m_failed = !rows;
    if (rows)
        m_lines = *rows;
    else
        m_lines.clear();
    m_reads.note(QStringLiteral("lines"), rows.failure);
    m_loading = false;
    emit loaded();
    co_return rows.has_value();
}
