#pragma once
#include <QList>
#include <QWidget>

class OwnerViewState;
class QGridLayout;
class QScrollArea;
class RollingDigits;

// The owner's live board of every shop: a card per shop with its open
// orders, today's sale and their sum as rolling counters. A tap on a card
// switches to that shop and returns to the sign-in screen, as leaving does.
class OwnerView : public QWidget
{
    Q_OBJECT
public:
    explicit OwnerView(QWidget *parent = nullptr);
    OwnerViewState *state() const { return m_state; }
    int columns() const;
    // The counters of shop i: total, orders, sale.
    QList<RollingDigits *> counters(int shop) const;
    void chooseShop(int index);
    void leave();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void rebuildCards();
    void updateFigures();
    void layoutCards();

    OwnerViewState *m_state;
    QScrollArea *m_scroll;
    QWidget *m_board;
    QGridLayout *m_grid;
    QList<QWidget *> m_cards;
    QList<QList<RollingDigits *>> m_counters;
};
