#pragma once
// The frame's notice area: the print queue's notices (a printout that
// failed or is not confirmed, what the start printed, a sale settled at
// the start) above whatever screen is open, each with its own "print
// again" (printouts) and dismiss, until printed or dismissed.
#include <QFrame>

class QVBoxLayout;

class PrintNoticeArea : public QFrame
{
    Q_OBJECT
public:
    explicit PrintNoticeArea(QWidget *parent = nullptr);

    // Puts an area at the top of the frame (a window with a box layout).
    static PrintNoticeArea *attachTo(QWidget *frame);

protected:
    void changeEvent(QEvent *e) override;

private:
    void rebuild();
    QVBoxLayout *m_rows = nullptr;
};
