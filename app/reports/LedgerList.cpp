/*
 * Shows the ledger rows of LedgerListState as cards and opens a detail page for the one clicked.
 * The state does the loading; redraw, handed to bindState, rebuilds the dates, cards and footer
 * from it.
 */
#include "LedgerList.h"

#include "LedgerListDetail.h"
#include "LedgerListDetailState.h"
#include "LedgerListState.h"
#include "ReportFormat.h"
#include "ReportPickers.h"

#include "shell/TextFormat.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

LedgerList::LedgerList(QWidget *parent)
    : ReportPage(qtTrId("menu.ledger_list"), 280, 150, parent)
    , m_state(new LedgerListState(this))
{
    setObjectName(QStringLiteral("LedgerList"));
    cards()->setPullToReload(true);
    connect(cards(), &ReportCardView::reloadRequested, m_state, &LedgerListState::reload);
    // The clicked row number is passed on as an index into the state's rows, so cardsOf must keep
    // one card per row in the same order.
    connect(cards(), &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { openDetail(i.row()); });
    bindDayPickers(m_state);
    bindState(m_state, [this] { redraw(); });
    redraw();
    // Runs from the event loop, after the constructor has returned.
    QTimer::singleShot(0, m_state, &LedgerListState::doInitial);
}

QList<ReportCard> LedgerList::cardsOf(const LedgerListState &s)
{
    QList<ReportCard> out;
    for (const LedgerListModel &r : s.rows) {
        ReportCard c;
        ReportCardLine date{qtTrId("app.Date") + QStringLiteral(" : ") + r.docDate.value_or(QString())};
        date.leftBold = true;
        ReportCardLine number{qtTrId("app.DocNo") + QStringLiteral(" : ") + r.docNo.value_or(QString())};
        ReportCardLine user{qtTrId("app.UserName") + QStringLiteral(" : ") + r.userName.value_or(QString())};
        ReportCardLine income{qtTrId("app.Income"), TextFormat::numberFormat(r.income.value_or(QString()))};
        ReportCardLine cash{qtTrId("app.Cash"), TextFormat::numberFormat(r.cash.value_or(QString()))};
        c.lines = {date, number, user, income, cash};
        out.append(c);
    }
    return out;
}

void LedgerList::redraw()
{
    dateBar()->setDates(reports::dayText(m_state->dateFrom), reports::dayText(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(qtTrId("app.Cash") + QLatin1Char(' '), reports::money(m_state->cashTotal));
    footer()->setVisible(!m_state->rows.isEmpty());
    // A standing failure keeps its message through a redraw.
    if (m_state->failure().isEmpty())
        clearFailure();
}

QWidget *LedgerList::openDetail(int row)
{
    const QStringList a = m_state->detailArguments(row);
    // Any count other than five opens no page and returns null, which also keeps a[0] to a[4]
    // within the list.
    if (a.size() != 5)
        return nullptr;
    auto *page = new LedgerListDetail(a[0], a[1], a[2], a[3], a[4]);
    reports::pushPage(this, page);
    return page;
}
