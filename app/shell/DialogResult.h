#pragma once
// Running a dialog and taking what was chosen in it: the one way to show a
// dialog and await it. run() opens it window-modal, deleted once closed, and
// completes with its result however it goes (accepted, rejected, closed,
// destroyed with its parent: Rejected).
//
// The dialog may be gone by the time the awaiting coroutine resumes (QCoro's
// signal awaiter resumes through a queued call, after the deferred delete).
// So a value is taken inside the dialog's own `finished`, while it still
// lives, and the coroutine gets the copy:
//
//     auto *d = new MonthPicker(initial, first, last, parent);
//     const std::optional<QDate> month = co_await dialogs::take(d, [](MonthPicker &p) { return p.picked(); });
//
// Nothing reads the dialog, or a widget inside it, after the await; the
// source check tests/sourcecheck/tst_dialog_reads refuses it.
#include <QDialog>
#include <QObject>

#include <qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace dialogs {

class ResultRelay : public QObject
{
    Q_OBJECT
public:
    void finish(int result);
signals:
    void done(int result);

private:
    bool m_done = false;
};

// Opens `dialog` window-modal, to be deleted once closed, and completes with
// its result (QDialog::Accepted / Rejected); Rejected when the dialog is null
// or is destroyed without finishing. `atFinish(code)` runs inside the
// dialog's `finished`, while the dialog still lives (never when it is
// destroyed without finishing).
QCoro::Task<int> run(QDialog *dialog, std::function<void(int)> atFinish = {});

// Opens `dialog` as run() does and completes with `read(*dialog)`, read the
// moment it was accepted; nothing when it was rejected, closed or destroyed.
template <typename Dialog, typename Read>
QCoro::Task<std::optional<std::decay_t<std::invoke_result_t<Read &, Dialog &>>>> take(Dialog *dialog, Read read)
{
    using Value = std::decay_t<std::invoke_result_t<Read &, Dialog &>>;
    auto value = std::make_shared<std::optional<Value>>();
    std::function<void(int)> atFinish = [dialog, read, value](int code) mutable {
        if (code == QDialog::Accepted)
            *value = read(*dialog);
    };
    co_await run(dialog, std::move(atFinish));
    co_return *value;
}

} // namespace dialogs
