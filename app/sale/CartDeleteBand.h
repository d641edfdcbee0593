#pragma once
// The cart's delete gestures. A swipe or mouse drag from right to left over a
// row shows a band under the row as it moves (a back arrow and a bin on the
// phone layout; the bin and a close mark on the wide one).
// Past the threshold, on the phone layout the line is deleted at once; on the
// wide layout the row is replaced by a band holding Close (the row comes
// back) and Delete (the line is deleted). A click on the delete cell opens
// that band in both layouts.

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

    QTableView *m_view;
    std::function<void(int)> m_onDelete;
    QPointer<ConfirmDismissible> m_band;
    SwipeTrail *m_trail = nullptr;
    bool m_swipeDeletes = false;
    int m_row = -1;
    int m_pressRow = -1;
    QPoint m_pressAt;
};
