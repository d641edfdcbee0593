#pragma once
#include "client/SortableListState.h"

// The fixed remarks order taking offers for a line: listed, added, renamed
// and deleted through the one-field item dialog.
class RemarkState : public SortableListState
{
    Q_OBJECT
public:
    explicit RemarkState(QObject *parent = nullptr);
};
