#pragma once
#include "MasterListState.h"

// The fixed remarks order taking offers for a line: listed, added, renamed
// and deleted through the one-field item dialog.
class RemarkState : public MasterListState
{
    Q_OBJECT
public:
    explicit RemarkState(QObject *parent = nullptr);

    QCoro::Task<> doInitial();
    // The item dialog's save callback; the mode is not used (record id "-1" adds).
    QCoro::Task<> updateData(QString text, QString recordID, int index);
    // The item dialog's delete callback: the row leaves only when the service deleted it.
    QCoro::Task<> deleteData(QString recordID, QString text);
};
