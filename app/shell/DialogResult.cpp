#include "DialogResult.h"

#include <QDialog>
#include <QPointer>

#include <memory>

#include <qcorosignal.h>

namespace dialogs {

void ResultRelay::finish(int result)
{
    if (m_done)
        return;
    m_done = true;
    emit done(result);
}

QCoro::Task<int> result(QDialog *dialog)
{
    if (!dialog)
        co_return QDialog::Rejected;
    auto relay = std::make_unique<ResultRelay>();
    ResultRelay *r = relay.get();
    QObject::connect(dialog, &QDialog::finished, r, [r](int code) { r->finish(code); }, Qt::DirectConnection);
    QObject::connect(dialog, &QObject::destroyed, r, [r] { r->finish(QDialog::Rejected); }, Qt::DirectConnection);
    const int code = co_await qCoro(r, &ResultRelay::done);
    co_return code;
}

} // namespace dialogs
