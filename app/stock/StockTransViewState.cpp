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

QCoro::Task<> StockTransViewState::readAgain()
{
    QPointer<StockTransViewState> self(this);
    co_await doShowData();
    if (self)
        emit readFailuresChanged();
}

QCoro::Task<bool> StockTransViewState::doShowData()
{
    if (unnumbered()) {
        m_lines.clear();
        m_loading = false;
        emit loaded();
        co_return true;
    }
    QPointer<StockTransViewState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), m_docNo});
    const auto rows = co_await myAPI::readListChecked<StockTransLine>(QStringLiteral("GetStockTransDetail.php"), f);
    if (!self)
        co_return false;
    m_failed = !rows;
    const QString before = m_failures.text();
    m_failures.note(QStringLiteral("lines"), rows.failure);
    if (rows)
        m_lines = *rows;
    else
        m_lines.clear();
    if (m_failures.text() != before)
        emit readFailuresChanged();
    m_loading = false;
    emit loaded();
    co_return rows.has_value();
}
