/*
 * Joins the table list page to a SeatState it owns.
 */
#include "Seat.h"

#include "SeatState.h"

Seat::Seat(QWidget *parent) : SortableListPage(qtTrId("menu.seat"), parent), m_state(new SeatState(this))
{
    setObjectName(QStringLiteral("Seat"));
    attach(m_state);
}
