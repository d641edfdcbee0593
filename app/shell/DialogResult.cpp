/*
 * Turns the end of a dialog into an awaitable result. run() sets up the wait, opens the dialog and
 * suspends; whichever of finished or destroyed comes first passes through the relay and resumes
 * it.
 */
#include "DialogResult.h"

#include <QDialog>

#include <qcorosignal.h>

namespace dialogs {

void ResultRelay::finish(int result)
{
    // A finished dialog is later destroyed too, so the second report must be dropped.
    if (m_done)
        return;
    m_done = true;
    emit done(result);
}

namespace {

// A QCoro task starts at once, so both connections exist when this first suspends and control
// returns to run().
QCoro::Task<int> awaitEnd(QDialog *dialog, std::function<void(int)> atFinish)
{
    if (!dialog)
        co_return QDialog::Rejected;
    auto relay = std::make_unique<ResultRelay>();
    ResultRelay *r = relay.get();
    QObject::connect(
        dialog, &QDialog::finished, r,
        [r, atFinish](int code) {
            if (atFinish)
                atFinish(code);
            r->finish(code);
        },
        Qt::DirectConnection);
    QObject::connect(dialog, &QObject::destroyed, r, [r] { r->finish(QDialog::Rejected); }, Qt::DirectConnection);
    const int code = co_await qCoro(r, &ResultRelay::done);
    co_return code;
}

} // namespace

QCoro::Task<int> run(QDialog *dialog, std::function<void(int)> atFinish)
{
    if (!dialog)
        co_return QDialog::Rejected;
    // Connected before it opens, so no way of closing it is missed.
    QCoro::Task<int> end = awaitEnd(dialog, std::move(atFinish));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog already on screen is only awaited.
    if (!dialog->isVisible())
        dialog->open();
    const int code = co_await std::move(end);
    co_return code;
}

} // namespace dialogs
