#pragma once
#include "PrintJobs.h"

#include <QDialog>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QTimer;

// "Print the receipt?" with a ten-second count: answers no by itself after
// the count has shown 0, on the eleventh tick.
class PrintQuestion : public QDialog
{
    Q_OBJECT
public:
    explicit PrintQuestion(QWidget *parent = nullptr);
    ~PrintQuestion() override;

    // Opens the question over `context` and completes with true only for Print.
    static QCoro::Task<bool> ask(QWidget *context);
    // What a print job started from `screen` asks: this question over it,
    // and its notices as snack bars. Safe after the screen is gone.
    static PrintJobs::Prompts promptsOver(QWidget *screen);

    int count() const { return m_count; }
    bool timerActive() const;
    QPushButton *printButton() const { return m_print; }
    QPushButton *cancelButton() const { return m_cancel; }

    // One tick of the count (tests shorten it).
    static int tickMs;

    void done(int result) override;

signals:
    // Once: true for Print; false for Cancel, the count, dismissal or the
    // dialog going away with its window.
    void answered(bool print);

private:
    void answer(bool print);
    void tick();
    void redraw();

    int m_count = 10;
    QLabel *m_text = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_timer = nullptr;
    bool m_answered = false;
};
