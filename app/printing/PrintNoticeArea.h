#pragma once
// The frame's notice area: the print queue's notices (a printer's failed
// printouts, one not confirmed, a printer that never confirms, what the
// start printed, a sale settled at the start) above whatever screen is
// open, each with its own "print again" (printouts) and dismiss, until
// printed or dismissed. It takes at most kMostRows rows and a quarter of
// the window's height; the rest is counted, and "see all" lists each.
#include "PrintQueue.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

class PrintNoticeArea : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kMostRows = 3;
    // Narrower than this, a row's buttons go under its text.
    static constexpr int kButtonsBesideFrom = 640;
    static bool isNarrow(int width);

    explicit PrintNoticeArea(QWidget *parent = nullptr);

    // Puts an area at the top of the frame (a window with a box layout).
    static PrintNoticeArea *attachTo(QWidget *frame);

    // The most the strip takes of a window `windowHeight` high.
    static int heightBound(int windowHeight) { return windowHeight / 4; }
    // Rows shown now, and those only counted.
    int shownRows() const { return m_shown; }
    int hiddenRows() const { return int(m_rowWidgets.size()) - m_shown; }
    // Opens the list of every notice (one per printout), or raises it.
    QDialog *showAll();

    // A notice's row, `width` wide: its text (at most `lines` lines, a tap
    // on it opens "see all"; the whole text in its tooltip and accessible
    // name) and its buttons, beside it or, narrow, under it, with icons
    // alone when their words do not fit. Never wider than it is given.
    static QFrame *noticeRow(const PrintQueue::Notice &n, QWidget *parent, int lines, QWidget *seeAllFor, int width);

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void rebuild();
    void fit();
    void followWidth();
    int bound() const;
    int rowWidth() const;

    QVBoxLayout *m_rows = nullptr;
    QList<QFrame *> m_rowWidgets;
    QWidget *m_moreBar = nullptr;
    QLabel *m_moreText = nullptr;
    QPushButton *m_seeAll = nullptr;
    QPointer<QDialog> m_all;
    QList<PrintQueue::Notice> m_notices;
    int m_shown = 0;
    bool m_narrow = false;
    bool m_fitting = false;
};

// Every notice, each printout apart, with its own buttons; follows the
// queue while open.
class PrintNoticesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintNoticesDialog(QWidget *parent);

protected:
    void changeEvent(QEvent *e) override;

private:
    void rebuild();
    QVBoxLayout *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_close = nullptr;
};
