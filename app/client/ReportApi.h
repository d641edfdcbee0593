#pragma once
// Cash book, stored per-day totals and the sales figures of the reports.

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"   // ReferCodeList

#include "records/AllOrderAmount.h"
#include "records/DailySale.h"
#include "records/DailySaleModel.h"
#include "records/LedgerListDetailModel.h"
#include "records/ViewListPaymentGroupModel.h"

#include <QList>
#include <QString>

// One entry of a user's cash-book working list kept on the service.
struct LedgerTempList {
    QString recordID;
    QString updateType;
    QString payType;
    QString description;
    QString amount;
    static const records::FieldTable<LedgerTempList> &jsonFields();
    bool operator==(const LedgerTempList &) const = default;
};

namespace myAPI {

// The cash-book calls send the preference UserName as sUserName ("" when unset).
// Prepares the working list; a null text on success, "error" on any failure.
QCoro::Task<QString> buildLedgerTemp();
QCoro::Task<QList<LedgerTempList>> getLedgerTempList();
// An empty record id adds an entry, any other replaces the user's own entry;
// an amount that is not a plain decimal, or another user's entry, is refused.
QCoro::Task<WriteResult> saveLedgerItemTemp(QString recordId, QString updateType, QString payType,
                                        QString description, QString amount);
QCoro::Task<WriteResult> deleteLedgerItemTemp(QString recordId);
QCoro::Task<WriteResult> dropLedgerTemp();
QCoro::Task<WriteResult> addLedgerHeader(QString docNo, QString income, QString cash);
QCoro::Task<WriteResult> addLedgerDetail(QString docNo, QString itemNo, QString payType,
                                  QString description, QString amount);
// The cash-book entry types (reference type "LedgerUpdate").
QCoro::Task<QList<ReferCodeList>> getReferCode();
QCoro::Task<QList<LedgerListDetailModel>> getLedgerListDetail(QString docNo);

// Months "yyyy-MM" and years "yyyy" of the stored per-day totals.
QCoro::Task<QList<DailySaleModel>> getMonthlySaleAccumulate(QString monthFrom, QString monthTo);
QCoro::Task<QList<DailySaleModel>> getYearlySaleAccumulate(QString yearFrom, QString yearTo);
// date "yyyy-MM-dd"; sale and cost as decimal texts.
QCoro::Task<WriteResult> genDailySaleAccumulate(QString date, QString sale, QString cost);
QCoro::Task<WriteResult> deleteDailySaleAccumulate(QString dateFrom, QString dateTo);

// The day's sales and the open-order amount of a database the caller names.
QCoro::Task<QList<DailySale>> getCloudDailySale(QString database, QString dateFrom, QString dateTo);
QCoro::Task<QList<AllOrderAmount>> getCloudOrderAmount(QString database);

// period "Daily" (date-times), "Monthly" ("yyyy-MM") or "Yearly" ("yyyy").
QCoro::Task<QList<ViewListPaymentGroupModel>> getOrderTypeGroupList(QString period, QString dateFrom, QString dateTo);
QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupList(QString period, QString dateFrom, QString dateTo);

// An entry type's caption: the translation of "app." + its description.
QString ledgerTypeCaption(const ReferCodeList &type);
// Entry type code -> translated name, and back; "" when nothing matches.
QString seekLedgerUpdateType(const QList<ReferCodeList> &types, const QString &code);
QString seekLedgerUpdateTypeName(const QList<ReferCodeList> &types, const QString &shownText);

} // namespace myAPI
