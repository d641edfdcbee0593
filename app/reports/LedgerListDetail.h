#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

class LedgerListDetailState;

// The lines of one closed cash book, with its income and cash.
class LedgerListDetail : public ReportPage
{
    Q_OBJECT
public:
    LedgerListDetail(const QString &docNo, const QString &docDate, const QString &userName, const QString &income,
                     const QString &cash, QWidget *parent = nullptr);
    LedgerListDetailState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const LedgerListDetailState &state);

private:
    void redraw();
    LedgerListDetailState *m_state;
};
