#include "LedgerListDetail.h"

#include "LedgerListDetailState.h"

#include "shell/ReadAgainBar.h"
#include "shell/TextFormat.h"

#include <QBoxLayout>
#include <QLabel>

LedgerListDetail::LedgerListDetail(const QString &docNo, const QString &docDate, const QString &userName,
                                   const QString &income, const QString &cash, QWidget *parent)
    : ReportPage(qtTrId("menu.ledger_list_detail"), 100000, 56, parent)
    , m_state(new LedgerListDetailState(docNo, docDate, userName, income, cash, this))
{
    setObjectName(QStringLiteral("LedgerListDetail"));
    // The band: the document and its date, then the cashier.
    dateBar()->hide();
    auto *band = new QLabel(this);
    band->setObjectName(QStringLiteral("band"));
    band->setTextFormat(Qt::RichText);
    band->setText(QStringLiteral("<table width='100%'><tr><td>%1</td><td align='right'>%2</td></tr>"
                                 "<tr><td colspan='2'>%3</td></tr></table>")
                      .arg((qtTrId("app.DocNo") + QStringLiteral(" : ") + docNo).toHtmlEscaped(), docDate.toHtmlEscaped(),
                           (qtTrId("app.Cashier") + QStringLiteral(" : ") + userName).toHtmlEscaped()));
    band->setAccessibleName(qtTrId("app.DocNo") + QStringLiteral(" : ") + docNo);
    band->setStyleSheet(QStringLiteral("background: #3A0A14; color: white; font-size: 14pt; padding: 6px 12px;"));
    if (auto *col = qobject_cast<QBoxLayout *>(dateBar()->parentWidget()->layout()))
        col->insertWidget(col->indexOf(dateBar()) + 1, band);
    connect(m_state, &LedgerListDetailState::linesChanged, this, &LedgerListDetail::redraw);
    connect(notice(), &ReadAgainBar::readAgain, m_state, [this] { m_state->loadData(); });
    redraw();
    m_state->loadData();
}

QList<ReportCard> LedgerListDetail::cardsOf(const LedgerListDetailState &s)
{
    QList<ReportCard> out;
    for (const LedgerListDetailModel &l : s.lines) {
        ReportCard c;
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
    if (m_state->failed)
        showFailure(m_state->failure.isEmpty() ? qtTrId("app.ReadFailed") : m_state->failure);
    else
        clearFailure();
}
