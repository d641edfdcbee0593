#pragma once
#include <QPixmap>
#include <QWidget>
#include <functional>

class QPainter;
class QPropertyAnimation;
class QToolButton;

// A row that can be swiped from its end towards its start. The swipe never
// removes it: past the threshold it turns into a bar with Close and Delete.
class ConfirmDismissible : public QWidget
{
    Q_OBJECT
public:
    ConfirmDismissible(QWidget *child, std::function<void()> onDelete, QWidget *parent = nullptr);

    bool showConfirm() const { return m_showConfirm; }
    void setShowConfirm(bool on);
    // What the end of a swipe by `dx` (negative is towards the start) does.
    void releaseSwipe(int dx);
    static constexpr double kThreshold = 0.4; // of the row's width

    QWidget *child() const { return m_child; }
    QToolButton *closeButton() const { return m_close; }
    QToolButton *deleteButton() const { return m_delete; }

    QSize sizeHint() const override;

    // What a swipe reveals under a row: the wine band with `endMark` at its
    // end, and `nextMark` just before it and `startMark` at its start when
    // given (white 24 px icons).
    static void paintSwipeBand(QPainter &p, const QRect &r, const QPixmap &endMark,
                               const QPixmap &nextMark = QPixmap(), const QPixmap &startMark = QPixmap());

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void placeChild(int offset);
    void watch(QWidget *w);

    QWidget *m_child;
    std::function<void()> m_onDelete;
    QWidget *m_bar = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_delete = nullptr;
    bool m_showConfirm = false;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_offset = 0;
    // Drawn once, at the first swipe.
    QPixmap m_closeMark;
    QPixmap m_deleteMark;
};
