/*
 * Shows the ranked best sellers of a date range as cards with a total in the footer. The page
 * keeps no data of its own: the state object holds the dates, rank, rows and total, and its
 * changes lead to `redraw()`, which rebuilds the view from it. The ranking dialog passes a new
 * choice to the state and leaves the redraw to that same path.
 */
#include "BestSeat.h"

#include "BestSeatState.h"
#include "ReportFormat.h"
#include "ReportPickers.h"

#include "shell/TextFormat.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

BestSeat::BestSeat(QWidget *parent)
    : ReportPage(qtTrId("menu.best_seat"), 360, 120, parent)
    , m_state(new BestSeatState(this))
{
    setObjectName(QStringLiteral("BestSeat"));
    auto *ranking = dateBar()->addTrailingButton(QStringLiteral("filter_list"), "app.Ranking");
    ranking->setObjectName(QStringLiteral("ranking"));
    connect(ranking, &QToolButton::clicked, this, [this] { showRankingDialog(); });
    bindDayPickers(m_state);
    connect(m_state, &ReportRangeState::loadingChanged, this, &ReportPage::setBusy);
    bindState(m_state, [this] { redraw(); });
    footer()->show();
    redraw();
    // Queued so that loading starts from the event loop, after the constructor has finished; with
    // the state as context, the call is dropped if the state is destroyed first.
    QTimer::singleShot(0, m_state, &BestSeatState::loadPref);
}

QList<ReportCard> BestSeat::cardsOf(const BestSeatState &s)
{
    QList<ReportCard> out;
    for (int i = 0; i < s.menuListData.size(); ++i) {
        const BestSeatModel &r = s.menuListData[i];
        ReportCard c;
        // The rank is the position in the list, so the first row gets 1; the rows must already be
        // in ranking order, as nothing is sorted here.
        c.rank = i + 1;
        ReportCardLine name{r.description};
        name.pointSize = 20;
        ReportCardLine amount{qtTrId("app.Amount") + QStringLiteral(" : ") + TextFormat::numberFormat(r.totalAmount)};
        amount.pointSize = 18;
        c.lines = {name, amount};
        out.append(c);
    }
    return out;
}

void BestSeat::redraw()
{
    dateBar()->setDates(reports::dayText(m_state->dateFrom), reports::dayText(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(qtTrId("app.TotalAmount"), reports::money(m_state->amountTotal));
    // A failure still held by the state stays on show; redrawing takes the message away only once
    // the state has none.
    if (m_state->failure().isEmpty())
        clearFailure();
}

QDialog *BestSeat::showRankingDialog()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("rankingDialog"));
    d->setWindowTitle(qtTrId("app.Ranking"));
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(d);
    auto *title = new QLabel(qtTrId("app.Ranking"), d);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    col->addWidget(title);
    for (const QString &choice : BestSeatState::rankChoices()) {
        auto *row = new QHBoxLayout;
        auto *radio = new QRadioButton(d);
        // The button has no text of its own, since the label beside it shows the choice; hence the
        // object name and the accessible name. The buttons exclude each other because they share
        // the dialog as parent, whatever their row.
        radio->setObjectName(QStringLiteral("rank") + choice);
        radio->setAccessibleName(choice);
        radio->setChecked(choice == m_state->rank);
        row->addWidget(radio);
        row->addWidget(new QLabel(choice, d), 1);
        col->addLayout(row);
        connect(radio, &QRadioButton::clicked, d, [this, d, choice] {
            // Clicking the current rank leaves the dialog open and loads nothing. Otherwise the
            // dialog closes first; its deletion is deferred to the event loop, so `choice` is
            // still valid in the next call.
            if (choice == m_state->rank)
                return;
            d->close();
            m_state->chooseRank(choice);
        });
    }
    auto *buttons = new QDialogButtonBox(d);
    auto *cancel = buttons->addButton(qtTrId("app.Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    col->addWidget(buttons);
    // `open()` returns at once, so the choice arrives through the signals above and not as a
    // result here.
    d->open();
    return d;
}
