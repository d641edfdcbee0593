/*
 * Reads the payments of one receipt by update type and number, announces them and notes the
 * outcome, from which the read can be run again.
 */
#include "ViewPaymentDetailDialogState.h"

#include "client/ApiCore.h"
#include "shell/TextFormat.h"

#include <QPointer>

ViewPaymentDetailDialogState::ViewPaymentDetailDialogState(QString type, QString number, QString amount,
                                                           QObject *parent)
    : QObject(parent)
    , updateType(std::move(type))
    , docNo(std::move(number))
    , sale(std::move(amount))
{
}

QCoro::Task<> ViewPaymentDetailDialogState::loadBillPayment()
{
    // Closing the dialog deletes this state, possibly during the read; the guard is checked before
    // any member is used.
    QPointer<ViewPaymentDetailDialogState> self(this);
    myAPI::Fields f{qMakePair(QStringLiteral("sUpdateType"), updateType), qMakePair(QStringLiteral("sBillNo"), docNo)};
    const auto read = co_await myAPI::readListChecked<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
    if (!self)
        co_return;
    // After a failure the list is empty and loaded is still true, so loaded means the read has
    // ended, not that it succeeded.
    paymentDetailItem = read.value_or(QList<BillPaymentModel>());
    loaded = true;
    emit rowsChanged();
    m_reads.note(QStringLiteral("payments"), read.failure);
}

QString ViewPaymentDetailDialogState::subTitle() const
{
    return qtTrId("app.DocNo") + QLatin1Char(' ') + docNo;
}

QString ViewPaymentDetailDialogState::footerTotal() const
{
    return TextFormat::numberFormat(sale);
}
