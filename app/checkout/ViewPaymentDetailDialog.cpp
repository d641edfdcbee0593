/*
 * Shows one receipt's payments in the summary frame. The document number and total are known at
 * once; the rows follow when the state's read ends.
 */
#include "ViewPaymentDetailDialog.h"

#include "ViewPaymentDetailDialogState.h"

#include "shell/ReadAgainBinding.h"
#include "shell/TextFormat.h"

ViewPaymentDetailDialog::ViewPaymentDetailDialog(const QString &updateType, const QString &docNo,
                                                 const QString &sale, QWidget *parent)
    : SummaryDialog(qtTrId("app.Payment"), 240, parent)
    , m_state(new ViewPaymentDetailDialogState(updateType, docNo, sale, this))
{
    setObjectName(QStringLiteral("ViewPaymentDetailDialog"));
    setSubTitle(m_state->subTitle());
    setFooter(m_state->footerTotal());
    // Connected before the load starts, so that even a read finishing without a wait would reach
    // redraw().
    connect(m_state, &ViewPaymentDetailDialogState::rowsChanged, this, &ViewPaymentDetailDialog::redraw);
    bindReadAgain(readAgainBar(), m_state->reads());
    m_state->doInitial();
}

void ViewPaymentDetailDialog::redraw()
{
    QList<SummaryRow> rows;
    // The rows keep the order in which the payments were read.
    for (const BillPaymentModel &p : std::as_const(m_state->paymentDetailItem))
        rows.append({p.description, TextFormat::numberFormat(p.payAmount)});
    setRows(rows);
}
