#pragma once
// Says in place that a screen's read is on its way: a thin band floating
// over the top edge of a list, never a modal box. Back, Read again and the
// rest of the screen stay usable while it shows, and taps pass through it.
// It is not in any layout, so nothing moves under a finger when it comes
// and goes.

#include <QFrame>

class QLabel;
class QProgressBar;

class ReadingStrip : public QFrame
{
    Q_OBJECT
public:
    // Floats over the top of `host`, as wide as it.
    explicit ReadingStrip(QWidget *host);

    // Overlapping reads: shown from the first begun until the last ended.
    void setReading(bool reading);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void place();
    void retranslate();

    QLabel *m_text;
    QProgressBar *m_bar;
    int m_reads = 0;
};
