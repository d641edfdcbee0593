#pragma once
#include "shell/SortableListPage.h"

class SeatState;

// The table list (menu code "Table"): cards in the order the sale screen
// offers the tables, dragged to a new place; "+" adds, a tap renames or
// takes a table out of use.
class Seat : public SortableListPage
{
    Q_OBJECT
public:
    explicit Seat(QWidget *parent = nullptr);

    SeatState *state() const { return m_state; }

private:
    SeatState *m_state = nullptr;
};
