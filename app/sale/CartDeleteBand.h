#pragma once
// The cart's delete gestures. A swipe or mouse drag from right to left over a
// row shows a band under the row as it moves (a back arrow and a bin on the
// phone layout; the bin and a close mark on the wide one).
// Past the threshold, on the phone layout the line is deleted at once; on the
// wide layout the row is replaced by a band holding Close (the row comes
// back) and Delete (the line is deleted). A click on the delete cell opens
// that band in both layouts.
// The band lies over the row beside the view rather than in it: Qt reads a
// table to a screen reader as its cells alone, and a widget inside the view
// would never be found by its name. A blank widget of the band's height
// keeps the row's place in the view, and the band follows it.

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>

class ConfirmDismissible;
class QTableView;
class SwipeTrail;

class CartDeleteBand : public QObject
{
    Q_OBJECT
public:
    CartDeleteBand(QTableView *view, std::function<void(int row)> onDelete);

    // On: a completed swipe deletes the row; off: it opens the band.
    void setSwipeDeletes(bool on);
    bool swipeDeletes() const { return m_swipeDeletes; }

    // Shows the band over `row` (another band closes first).
    void show(int row);
    void close();
    // The row under the band, or -1.
    int row() const { return m_row; }
    ConfirmDismissible *band() const;
    // What a swipe in progress shows under its row; null before the first.
    QWidget *trail() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The rows moved under the finger: the swipe no longer points at its line.
    void cancelSwipe();
    void moveTrail(int dx);
    // Lays the band over its row's place, cut to the part the view shows.
    void place();

    QTableView *m_view;
    std::function<void(int)> m_onDelete;
    QPointer<ConfirmDismissible> m_band;
    QPointer<QWidget> m_place;  // the row's place in the view
    SwipeTrail *m_trail = nullptr;
    bool m_swipeDeletes = false;
    int m_row = -1;
    int m_pressRow = -1;
    QPoint m_pressAt;
};
