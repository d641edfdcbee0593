/*
 * Shows the lines of one closed cash book as cards, under a band that names the document, its date
 * and the cashier. The heading texts and the two footer amounts arrive through the constructor and
 * are handed on to the state object, which reads just the lines. Its linesChanged signal leads to
 * redraw, which fills cards, footer and failure notice from the state alone, and the read-again
 * bar starts the same read once more.
 */
#include "LedgerListDetail.h"

#include "LedgerListDetailState.h"

#include "shell/ReadAgainBar.h"
#include "shell/TextFormat.h"
#include "shell/WrapRow.h"

#include <QBoxLayout>
#include <QLabel>

LedgerListDetail::LedgerListDetail(const QString &docNo, const QString &docDate, const QString &userName,
                                   const QString &income, const QString &cash, QWidget *parent)
    : ReportPage(qtTrId("menu.ledger_list_detail"), 100000, 56, parent)
    , m_state(new LedgerListDetailState(docNo, docDate, userName, income, cash, this))
{
    setObjectName(QStringLiteral("LedgerListDetail"));
    // The band: the document and its date (under it on a narrow screen),
    // then the cashier.
    dateBar()->hide();
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("band"));
    band->setAttribute(Qt::WA_StyledBackground);
    // The #band selector keeps the dark background on the band itself, while the QLabel rule
    // reaches the labels inside it.
    band->setStyleSheet(QStringLiteral("#band { background: #3A0A14; } QLabel { color: white; font-size: 14pt; }"));
    band->setAccessibleName(qtTrId("app.DocNo") + QStringLiteral(" : ") + docNo);
    auto *lines = new QVBoxLayout(band);
    lines->setContentsMargins(12, 6, 12, 6);
    lines->setSpacing(0);
    auto *top = new WrapRow;
    top->setSpacing(12);
    top->setLastAtEnd(true);
    top->addWidget(new QLabel(qtTrId("app.DocNo") + QStringLiteral(" : ") + docNo, band));
    top->addWidget(new QLabel(docDate, band));
    lines->addLayout(top);
    lines->addWidget(new QLabel(qtTrId("app.Cashier") + QStringLiteral(" : ") + userName, band));
    // The band takes the place right after the hidden date bar, so it stands where other report
    // pages show their dates.
    if (auto *col = qobject_cast<QBoxLayout *>(dateBar()->parentWidget()->layout()))
        col->insertWidget(col->indexOf(dateBar()) + 1, band);
    connect(m_state, &LedgerListDetailState::linesChanged, this, &LedgerListDetail::redraw);
    connect(notice(), &ReadAgainBar::readAgain, m_state, [this] { m_state->loadData(); });
    // Draws once before the read is started: with no lines yet the footer stays hidden.
    redraw();
    m_state->loadData();
}

QList<ReportCard> LedgerListDetail::cardsOf(const LedgerListDetailState &s)
{
    QList<ReportCard> out;
    for (const LedgerListDetailModel &l : s.lines) {
        ReportCard c;
        // Item "3" with description "Tea" gives "3.  Tea"; a missing number or text counts as
        // empty, so the separator still shows.
        c.lines = {ReportCardLine{l.itemNo.value_or(QString()) + QStringLiteral(".  ") + l.description.value_or(QString()),
                                  TextFormat::numberFormat(l.amount.value_or(QString()))}};
        out.append(c);
    }
    return out;
}

void LedgerListDetail::redraw()
{
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(qtTrId("app.Income") + QLatin1Char(' ') + TextFormat::numberFormat(m_state->income),
                       qtTrId("app.Cash") + QLatin1Char(' ') + TextFormat::numberFormat(m_state->cash));
    footer()->setVisible(!m_state->lines.isEmpty());
    // A failure without a text of its own gets the general message. A later good read resets
    // failed, and the notice goes away here.
    if (m_state->failed)
        showFailure(m_state->failure.isEmpty() ? qtTrId("app.ReadFailed") : m_state->failure);
    else
        clearFailure();
}
