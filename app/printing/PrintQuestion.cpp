/*
 * Asks whether to print a receipt and hands the reply to a waiting coroutine. Buttons, dismissal
 * and the expired countdown all pass through done(), which reports the result through answer();
 * destruction reports no the same way. The signal therefore fires once per dialog, so a caller
 * awaiting ask() is resumed however the dialog ends.
 */
#include "PrintQuestion.h"

#include "shell/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

// Read when a dialog is constructed, so a change doesn't reach one already open.
int PrintQuestion::tickMs = 1000;

PrintQuestion::PrintQuestion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintQuestion"));
    setWindowTitle(qtTrId("app.PrintReceipt"));
    setModal(true);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_cancel = new QPushButton(qtTrId("app.Cancel"), this);
    m_print = new QPushButton(qtTrId("app.Print"), this);
    m_print->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_print, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    m_timer->setInterval(tickMs);
    connect(m_timer, &QTimer::timeout, this, &PrintQuestion::tick);
    // Whatever closes the dialog also ends the count.
    connect(this, &QDialog::finished, m_timer, &QTimer::stop);
    m_timer->start();
    redraw();
}

PrintQuestion::~PrintQuestion()
{
    // Does nothing if done() has already answered; otherwise it releases the coroutine still
    // waiting in ask().
    answer(false);
}

void PrintQuestion::answer(bool print)
{
    if (m_answered)
        return;
    // Set before the signal goes out, so a slot that closes or destroys the dialog can't cause a
    // second answer.
    m_answered = true;
    m_timer->stop();
    emit answered(print);
}

void PrintQuestion::done(int result)
{
    m_timer->stop();
    QDialog::done(result);
    answer(result == QDialog::Accepted);
}

bool PrintQuestion::timerActive() const
{
    return m_timer->isActive();
}

void PrintQuestion::redraw()
{
    m_text->setText(qtTrId("app.DoYouWantPrintReceipt") + QStringLiteral(" \n  [") + qtTrId("app.Cancel")
                    + QStringLiteral(" : ") + QString::number(m_count) + QStringLiteral("]"));
}

void PrintQuestion::tick()
{
    // At 1000 ms a tick, 0 appears after ten seconds and the rejection follows at eleven.
    if (m_count != 0) {
        --m_count;
        redraw();
        return;
    }
    m_timer->stop();
    reject();
}

QCoro::Task<bool> PrintQuestion::ask(QWidget *context)
{
    QPointer<PrintQuestion> dialog = new PrintQuestion(context);
    dialog->open();
    const bool yes = co_await qCoro(dialog.data(), &PrintQuestion::answered);
    // The parent may have deleted the dialog during the wait. Deletion is deferred because the
    // signal is emitted from inside the dialog's own methods.
    if (dialog)
        dialog->deleteLater();
    co_return yes;
}

PrintJobs::Prompts PrintQuestion::promptsOver(QWidget *screen)
{
    QPointer<QWidget> ctx(screen);
    PrintJobs::Prompts p;
    // With the screen gone, the question opens without a parent, whereas a notice is dropped.
    p.question = [ctx]() { return ask(ctx.data()); };
    // "Printing" or "waiting for a busy printer": nothing went wrong yet.
    p.notice = [ctx](const QString &text) {
        if (ctx)
            showSnackBarIn(ctx->window(), text, SnackTone::Passing);
    };
    return p;
}
