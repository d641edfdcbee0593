/*
 * Holds the heading texts of one cash book, which stay fixed, and reads its lines from the server
 * by document number.
 */
#include "LedgerListDetailState.h"

#include "client/ApiCore.h"

#include <QPointer>

LedgerListDetailState::LedgerListDetailState(QString number, QString date, QString user, QString incomeText,
                                             QString cashText, QObject *parent)
    : QObject(parent)
    , docNo(std::move(number))
    , docDate(std::move(date))
    , userName(std::move(user))
    , income(std::move(incomeText))
    , cash(std::move(cashText))
{
}

QCoro::Task<> LedgerListDetailState::loadData()
{
    // The object can be destroyed while the read is awaited, so members are touched only after
    // this pointer is checked.
    QPointer<LedgerListDetailState> self(this);
    myAPI::Fields f{qMakePair(QStringLiteral("sDocNo"), docNo)};
    const auto read =
        co_await myAPI::readListChecked<LedgerListDetailModel>(QStringLiteral("GetLedgerDetail.php"), f);
    if (!self)
        co_return;
    // A failed read empties the list instead of keeping earlier lines.
    lines = read.value_or(QList<LedgerListDetailModel>());
    failed = !read.has_value();
    failure = read.failure;
    emit linesChanged();
}
