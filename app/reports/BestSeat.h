#pragma once
#include "ReportPage.h"

#include "ReportCards.h"

#include <QCoro/QCoroTask>

class BestSeatState;
class QDialog;

// The best tables report: tables ranked by their sales over a range.
class BestSeat : public ReportPage
{
    Q_OBJECT
public:
    explicit BestSeat(QWidget *parent = nullptr);
    BestSeatState *state() const { return m_state; }
    static QList<ReportCard> cardsOf(const BestSeatState &state);
    // Opens the ranking dialog and returns it (it deletes itself on close).
    QDialog *showRankingDialog();

private:
    void redraw();
    BestSeatState *m_state;
};
