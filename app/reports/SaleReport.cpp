/*
 * Fills the receipt list page from its state object. The state reads the receipts and adds them
 * up, and redraw() turns what it holds into the date bar, one card per receipt and the footer.
 * Cards are made in the order of the state's rows, so the number of a clicked card goes back to
 * the state as the row whose payments are wanted.
 */
#include "SaleReport.h"

#include "ReportFormat.h"
#include "ReportPickers.h"
#include "SaleReportState.h"

#include "shell/ScreenRegistry.h"
#include "shell/TextFormat.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

SaleReport::SaleReport(QWidget *parent)
    : ReportPage(qtTrId("menu.sale_report"), 280, 170, parent)
    , m_state(new SaleReportState(this))
{
    setObjectName(QStringLiteral("SaleReport"));
    auto *pay = appBar()->addAction(QStringLiteral("payments"), "app.Payment");
    pay->setObjectName(QStringLiteral("payment"));
    auto *type = appBar()->addAction(QStringLiteral("room_service"), "app.OrderType");
    type->setObjectName(QStringLiteral("orderType"));
    connect(pay, &QToolButton::clicked, this, &SaleReport::showDialogGroupPayment);
    connect(type, &QToolButton::clicked, this, &SaleReport::showDialogGroupOrderType);
    cards()->setPullToReload(true);
    connect(cards(), &ReportCardView::reloadRequested, m_state, &SaleReportState::reload);
    connect(cards(), &ReportCardView::lineClicked, this, [this](int row, int line) {
        if (line == kPaymentLine)
            showPaymentDetailDialog(row);
    });
    bindDayPickers(m_state);
    connect(m_state, &ReportRangeState::loadingChanged, this, &ReportPage::setBusy);
    bindState(m_state, [this] { redraw(); });
    redraw();
    // A zero timer starts the first load from the event loop, after the constructor has returned.
    // With m_state as its context the call is dropped if the state is destroyed before that.
    QTimer::singleShot(0, m_state, &SaleReportState::doInitial);
}

// Reads nothing but the state passed in, so cards can be made without a window.
QList<ReportCard> SaleReport::cardsOf(const SaleReportState &s)
{
    QList<ReportCard> out;
    for (int i = 0; i < s.ReportListData.size(); ++i) {
        const ReportBillModel &r = s.ReportListData[i];
        ReportCard c;
        ReportCardLine date;
        date.left = qtTrId("app.Date") + QStringLiteral(" : ") + r.docDate;
        date.leftBold = true;
        ReportCardLine number{qtTrId("app.ReceiptNo") + QStringLiteral(" : ") + r.docNo};
        ReportCardLine pay{s.paymentText(i) + QStringLiteral("  💵💰💳"), r.sale};
        pay.clickable = true;
        ReportCardLine cost{qtTrId("app.Cost"), TextFormat::numberFormat(r.cost)};
        // value(i) gives a default instead of reading past the end, should a list be shorter than
        // the receipts.
        ReportCardLine profit{qtTrId("app.Profit") + QLatin1Char(' ') + reports::money(s.profitPercents.value(i))
                                  + QLatin1Char('%'),
                              reports::money(s.profits.value(i))};
        profit.rightBold = true;
        ReportCardLine cancelled;
        // Status "I" is tested first, so a cancelled receipt shows the cancel mark even if its
        // state says in progress. Other receipts keep this line empty.
        if (r.status == u"I") {
            cancelled.left = QLatin1Char('(') + qtTrId("app.Cancel") + QLatin1Char(')');
            cancelled.leftColor = QColor(0xD3, 0x2F, 0x2F);
        } else if (s.inProgress(i)) {
            // Listed, not counted in the totals: no money taken yet.
            cancelled.left = QLatin1Char('(') + qtTrId("reports.NotCountedYet") + QLatin1Char(')');
            cancelled.leftColor = QColor(0xB2, 0x5E, 0x00);
        }
        // The payment line must stay at index 2, which is kPaymentLine. A line put in before it
        // would move the click to another line.
        c.lines = {date, number, pay, cost, profit, cancelled};
        out.append(c);
    }
    return out;
}

void SaleReport::redraw()
{
    dateBar()->setDates(reports::dayText(m_state->dateFrom), reports::dayText(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(m_state->footerProfitText(), m_state->footerSaleText());
    footer()->setVisible(!m_state->ReportListData.isEmpty());
    if (m_state->failure().isEmpty())
        clearFailure();
}

void SaleReport::showPaymentDetailDialog(int row)
{
    // A row outside the list gives empty arguments. The cast gives null when what comes back is
    // not a QDialog, and then nothing is opened.
    const QStringList a = m_state->paymentDetailArguments(row);
    auto *dialog = qobject_cast<QDialog *>(screens::openWith(QStringLiteral("ViewPaymentDetailDialog"), a, window()));
    if (dialog)
        reports::openDialog(this, dialog);
}

void SaleReport::showDialogGroupPayment()
{
    // The flag picks the breakdown: true by payment, false by order type. Both get the same range
    // and sale total.
    reports::openSaleGroupDialog(this, true, m_state->dialogArguments());
}

void SaleReport::showDialogGroupOrderType()
{
    reports::openSaleGroupDialog(this, false, m_state->dialogArguments());
}
