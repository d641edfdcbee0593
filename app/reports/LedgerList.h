#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class LedgerListState;

// The signed-in user's closed cash books as cards; a tap shows one's lines.
class LedgerList : public ReportPage
{
    Q_OBJECT
public:
    explicit LedgerList(QWidget *parent = nullptr);
    LedgerListState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const LedgerListState &state);
    QWidget *openDetail(int row);

private:
    void redraw();
    LedgerListState *m_state;
};
