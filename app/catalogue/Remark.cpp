/*
 * Builds the remarks page around a RemarkState that it owns.
 */
#include "Remark.h"

#include "RemarkState.h"

Remark::Remark(QWidget *parent) : SortableListPage(qtTrId("app.Remark"), parent), m_state(new RemarkState(this))
{
    setObjectName(QStringLiteral("Remark"));
    attach(m_state);
}
