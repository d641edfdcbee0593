/*
 * Keeps the chosen date range, reads its documents from the server and feeds them to the list
 * model. A changed date passes through doSearch(), which stores the range and then reads it; a
 * retry goes straight to doShowTrans(). Reads may overlap, and a serial number lets the latest one
 * alone change the model and the loading flag.
 */
#include "StockTransState.h"

#include "StockFormat.h"

#include "client/ApiCore.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

int StockTransModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockTransModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StockTransRow &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TypeLabelRole: return StockFormat::updateTypeDesc(r.docType);
    case Qt::AccessibleTextRole: return StockFormat::updateTypeDesc(r.docType) + QLatin1String(", ") + r.docNo;
    case DocNoRole: return r.docNo;
    case ReferRole: return r.docRefer;
    case DateRole: return r.dmy;
    case UserRole: return r.userName;
    case StatusRole: return r.status;
    default: return {};
    }
}

void StockTransModel::setRows(const QList<StockTransRow> &rows)
{
    // The reset drops the views' selection and makes indexes obtained earlier invalid.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

StockTransState::StockTransState(QObject *parent)
    : QObject(parent), m_model(new StockTransModel(this))
{
}

QCoro::Task<> StockTransState::doInitial()
{
    const PreferenceStore s;
    const QString from = s.get(prefs::prfDateFrom);
    const QString to = s.get(prefs::prfDateTo);
    m_from = m_to = QDate::currentDate();
    const QString today = StockFormat::dmy(QDate::currentDate());
    // A blank preference, as doClearPref() leaves it, means today. Both ends are decided
    // separately.
    m_txtFrom = from.isEmpty() ? today : from;
    m_txtTo = to.isEmpty() ? today : to;
    emit datesChanged();
    co_await doSearch();
}

void StockTransState::doSavePref()
{
    PreferenceStore s;
    s.set(prefs::prfDateFrom, m_txtFrom);
    s.set(prefs::prfDateTo, m_txtTo);
}

QCoro::Task<> StockTransState::doSearch()
{
    doSavePref();
    co_await doShowTrans();
}

QCoro::Task<bool> StockTransState::doShowTrans()
{
    QPointer<StockTransState> self(this);
    // Each read takes a new number. If read 4 is still waiting when a pull starts read 5, the
    // reply to 4 finds 5 in m_serial and is dropped.
    const quint64 serial = ++m_serial;
    m_loading = true;
    emit loadingChanged(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), StockFormat::dmyToYmd(m_txtFrom) + QStringLiteral(" 00:00:00")});
    // The end runs to the last second of its day, so picking one day for both ends covers that
    // whole day.
    f.append({QStringLiteral("sDateTo"), StockFormat::dmyToYmd(m_txtTo) + QStringLiteral(" 23:59:59")});
    const auto rows = co_await myAPI::readListChecked<StockTransRow>(QStringLiteral("GetStockTrans.php"), f);
    // `self` is tested first, as m_serial is gone with the object. An overtaken read leaves
    // m_loading set, because the newer read is still running and will clear it.
    if (!self || serial != m_serial)
        co_return false;
    // Built after the wait, yet it names the range that was asked for: code that changes the texts
    // starts a search at once, which raises the serial. A change without a search would break
    // this.
    const QString range = m_txtFrom + QLatin1Char('-') + m_txtTo;
    m_reads.note(QStringLiteral("documents"), rows.failure);
    if (rows) {
        m_model->setRows(*rows);
        m_read = true;
        m_shownRange = range;
        emit documentsChanged();
    } else {
        // When the same range is read again and fails, its rows and m_read stay, so a failed pull
        // does not empty the list.
        if (m_shownRange != range) {
            // Another range's documents would read as this one's.
            m_model->setRows({});
            m_read = false;
            m_shownRange = range;
            emit documentsChanged();
        }
        emit readFailed();
    }
    m_loading = false;
    emit loadingChanged(false);
    co_return rows.has_value();
}

QCoro::Task<> StockTransState::readWhatFailed()
{
    // There is a single read here, so repeating it covers what failed.
    co_await doShowTrans();
}

void StockTransState::doClearPref()
{
    // The texts in memory stay, so a later doSearch() would store them again; call this last.
    PreferenceStore s;
    s.set(prefs::prfDateFrom, QString());
    s.set(prefs::prfDateTo, QString());
}

QCoro::Task<> StockTransState::pickFrom(QDate d)
{
    m_from = d;
    m_txtFrom = StockFormat::dmy(d);
    emit datesChanged();
    co_await doSearch();
}

QCoro::Task<> StockTransState::pickTo(QDate d)
{
    m_to = d;
    m_txtTo = StockFormat::dmy(d);
    emit datesChanged();
    co_await doSearch();
}

void StockTransState::rememberDocNo(const QString &docNo)
{
    prefs::set(prefs::prfDocNo, docNo);
}
