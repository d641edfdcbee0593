/*
 * Shared part of the sales-by-group dialogs: it takes over the state the subclass made, starts its
 * load and turns each result into summary rows.
 */
#include "SaleGroupDialog.h"

#include "SaleGroupDialogState.h"

#include "shell/ReadAgainBinding.h"
#include "shell/TextFormat.h"

SaleGroupDialog::SaleGroupDialog(const QString &title, SaleGroupDialogState *state, QWidget *parent)
    : SummaryDialog(title, 0, parent)
    , m_state(state)
{
    // The subclass makes the state without a parent; from here it is deleted with the dialog.
    state->setParent(this);
    setFooter(state->footerTotal());
    connect(state, &SaleGroupDialogState::rowsChanged, this, &SaleGroupDialog::redraw);
    bindReadAgain(readAgainBar(), state->reads());
    state->doInitial();
    // The state fills its sub-title dates before its first wait, so they can be read here while
    // the rows are still loading.
    setSubTitle(state->subTitle());
}

void SaleGroupDialog::redraw()
{
    setSubTitle(m_state->subTitle());
    QList<SummaryRow> rows;
    for (const ViewListPaymentGroupModel &r : std::as_const(m_state->rows))
        rows.append({r.description.value_or(QString()), TextFormat::numberFormat(r.sale.value_or(QString()))});
    setRows(rows);
}
