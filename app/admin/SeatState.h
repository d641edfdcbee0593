#pragma once
#include "client/SortableListState.h"

// The table list. A table with an open order stays in use: its bill would
// vanish from the boards while the owner's figures still count it.
class SeatState : public SortableListState
{
    Q_OBJECT
public:
    explicit SeatState(QObject *parent = nullptr);

protected:
    QCoro::Task<QString> reasonToKeep(QString recordID, QString name) override;
};
