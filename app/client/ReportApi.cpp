/*
 * Sends the cash-book, stored-total and sales-report requests to the service's PHP scripts and
 * turns the replies into record lists or write results. A call packs its arguments into named text
 * fields, posts them and awaits the answer. No state is held here between calls: the cash-book
 * working list lives on the service, found by the user name that goes with the request. The
 * look-ups at the end ask nothing of the service; they search a list the caller already got from
 * getReferCode.
 */
#include "ReportApi.h"

#include "CallHelpers.h"
#include "PrinterApi.h"   // readReferCodesOrThrow

#include <QCoreApplication>
#include <QDebug>

// The table is built on the first call and shared from then on, so callers may keep the reference.
// The texts are the keys as the service spells them, capitals included; the amount stays a text
// here and is not parsed.
const records::FieldTable<LedgerTempList> &LedgerTempList::jsonFields()
{
    using namespace records;
    static const FieldTable<LedgerTempList> table{
        strict(&LedgerTempList::recordID, "RecordID"),
        strict(&LedgerTempList::updateType, "UpdateType"),
        strict(&LedgerTempList::payType, "PayType"),
        strict(&LedgerTempList::description, "Description"),
        strict(&LedgerTempList::amount, "Amount"),
    };
    return table;
}

namespace myAPI {

namespace {

// Shared by the working-list calls and the two that add a ledger header and detail, so that they
// all name the same user. The name is looked up afresh for each request.
QPair<QString, QString> userField()
{
    return detail::field("sUserName", detail::userName());
}

// The cash-book entry types the shop's reference codes name ("app." + ReferDesc).
[[maybe_unused]] const char *const kLedgerTypeNames[] = {
    QT_TRID_NOOP("app.CashIn"),
    QT_TRID_NOOP("app.CashOut"),
    QT_TRID_NOOP("app.Sale"),
};

// A period's sales grouped by the script, for every cashier.
QCoro::Task<QList<ViewListPaymentGroupModel>> saleGroups(QString script, QString period, QString dateFrom,
                                                         QString dateTo)
{
    // The texts are taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to a caller's temporary could dangle once the call is suspended.
    Fields f{
        detail::field("sPeriod", period),
        detail::field("sDateFrom", dateFrom),
        detail::field("sDateTo", dateTo),
        detail::field("sCashier", QString()),
    };
    co_return co_await detail::readList<ViewListPaymentGroupModel>(script, f);
}

} // namespace

QString ledgerTypeCaption(const ReferCodeList &row)
{
    // A description of "CashIn" gives the id "app.CashIn". Ids put together at run time are
    // invisible to the translation tools, which is why the known ones are marked in the array
    // above. qtTrId returns the id itself when it has no translation, so a new type shows as its
    // raw id. The UTF-8 temporary lives until the whole expression ends, long enough for the
    // pointer passed in.
    return qtTrId(("app." + row.referDesc).toUtf8().constData());
}

// Unlike the other calls here, this one lets no standard exception out: the reason goes to the
// debug log only, and the caller must check the returned text to notice a failure.
QCoro::Task<QString> buildLedgerTemp()
{
    try {
        Fields f{userField()};
        co_await post(QStringLiteral("BuildLedgerTemp.php"), f);
    } catch (const std::exception &e) {
        qDebug().noquote() << "buildLedgerTemp:" << e.what();
        co_return QStringLiteral("error");
    }
    co_return QString();
}

QCoro::Task<QList<LedgerTempList>> getLedgerTempList()
{
    Fields f{userField()};
    co_return co_await detail::readList<LedgerTempList>(QStringLiteral("GetLedgerTemp.php"), f);
}

QCoro::Task<WriteResult> saveLedgerItemTemp(QString recordId, QString updateType, QString payType,
                                        QString description, QString amount)
{
    Fields f{
        userField(),
        detail::field("sRecordID", recordId),
        detail::field("sDescription", description),
        detail::field("sAmount", amount),
        detail::field("sPayType", payType),
        detail::field("sUpdateType", updateType),
    };
    co_return co_await postWrite(QStringLiteral("SaveLedgerItemTemp.php"), f);
}

QCoro::Task<WriteResult> deleteLedgerItemTemp(QString recordId)
{
    Fields f{userField(), detail::field("sRecordID", recordId)};
    co_return co_await postWrite(QStringLiteral("DeleteLedgerItemTemp.php"), f);
}

QCoro::Task<WriteResult> dropLedgerTemp()
{
    Fields f{userField()};
    co_return co_await postWrite(QStringLiteral("DropLedgerTemp.php"), f);
}

// The header and its details are separate requests joined only by the document number, so the
// caller passes the same docNo to this call and to each addLedgerDetail.
QCoro::Task<WriteResult> addLedgerHeader(QString docNo, QString income, QString cash)
{
    Fields f{
        userField(),
        detail::field("sStatus", QStringLiteral("A")),
        detail::field("sDocNo", docNo),
        detail::field("sIncome", income),
        detail::field("sCash", cash),
    };
    co_return co_await postWrite(QStringLiteral("AddLedgerHeader.php"), f);
}

QCoro::Task<WriteResult> addLedgerDetail(QString docNo, QString itemNo, QString payType,
                                  QString description, QString amount)
{
    Fields f{
        userField(),
        detail::field("sStatus", QStringLiteral("A")),
        detail::field("sDocNo", docNo),
        detail::field("sItemNo", itemNo),
        detail::field("sPayType", payType),
        detail::field("sDescription", description),
        detail::field("sAmount", amount),
    };
    co_return co_await postWrite(QStringLiteral("AddLedgerDetail.php"), f);
}

QCoro::Task<QList<ReferCodeList>> getReferCode()
{
    Fields f{detail::field("sReferType", QStringLiteral("LedgerUpdate"))};
    // The rows are read by a function PrinterApi.h declares, so a change to that reader changes
    // this list as well.
    co_return co_await detail::readListWith<ReferCodeList>(QStringLiteral("GetReferCode.php"), f, readReferCodesOrThrow);
}

QCoro::Task<QList<LedgerListDetailModel>> getLedgerListDetail(QString docNo)
{
    Fields f{detail::field("sDocNo", docNo)};
    co_return co_await detail::readList<LedgerListDetailModel>(QStringLiteral("GetLedgerDetail.php"), f);
}

QCoro::Task<QList<DailySaleModel>> getMonthlySaleAccumulate(QString monthFrom, QString monthTo)
{
    // The date fields carry months here, for example "2024-01" to "2024-03", and plain years in
    // the yearly call; the script decides how they are read.
    Fields f{detail::field("sDateFrom", monthFrom), detail::field("sDateTo", monthTo)};
    co_return co_await detail::readList<DailySaleModel>(QStringLiteral("GetMonthlySaleAccu.php"), f);
}

QCoro::Task<QList<DailySaleModel>> getYearlySaleAccumulate(QString yearFrom, QString yearTo)
{
    const QString script = QStringLiteral("GetYearlySaleAccu.php");
    qDebug().noquote() << "preFixUrl : " + scriptUrl(script).toString();
    Fields f{detail::field("sDateFrom", yearFrom), detail::field("sDateTo", yearTo)};
    co_return co_await detail::readList<DailySaleModel>(script, f);
}

QCoro::Task<WriteResult> genDailySaleAccumulate(QString date, QString sale, QString cost)
{
    Fields f{detail::field("sDate", date), detail::field("sSale", sale), detail::field("sCost", cost)};
    co_return co_await postWrite(QStringLiteral("GenDailySaleAccumulate.php"), f);
}

QCoro::Task<WriteResult> deleteDailySaleAccumulate(QString dateFrom, QString dateTo)
{
    Fields f{detail::field("sDateFrom", dateFrom), detail::field("sDateTo", dateTo)};
    co_return co_await postWrite(QStringLiteral("DeleteDailySaleAccumulate.php"), f);
}

QCoro::Task<QList<DailySale>> getCloudDailySale(QString database, QString dateFrom, QString dateTo)
{
    PostOptions o;
    // The database goes into the request's options, not among its fields; the other options keep
    // their defaults.
    o.database = database;
    Fields f{detail::field("sDateFrom", dateFrom), detail::field("sDateTo", dateTo)};
    co_return co_await detail::readList<DailySale>(QStringLiteral("GetDailySale.php"), f, o);
}

QCoro::Task<QList<AllOrderAmount>> getCloudOrderAmount(QString database)
{
    PostOptions o;
    o.database = database;
    // The script takes no fields, but the empty list has to be passed to reach the options
    // argument behind it.
    Fields f;
    co_return co_await detail::readList<AllOrderAmount>(QStringLiteral("GetAllOrderAmount.php"), f, o);
}

QCoro::Task<QList<ViewListPaymentGroupModel>> getOrderTypeGroupList(QString period, QString dateFrom, QString dateTo)
{
    co_return co_await saleGroups(QStringLiteral("GetSaleOrderType.php"), period, dateFrom, dateTo);
}

QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupList(QString period, QString dateFrom, QString dateTo)
{
    co_return co_await saleGroups(QStringLiteral("GetSalePaymentN1.php"), period, dateFrom, dateTo);
}

// The first row with the code wins. A code that is not in the list gives a null text, which also
// compares equal to "".
QString seekLedgerUpdateType(const QList<ReferCodeList> &types, const QString &code)
{
    for (const ReferCodeList &row : types) {
        qDebug().noquote() << "dataUpdateTypeList[i].code : " + row.referCode;
        if (row.referCode == code)
            return ledgerTypeCaption(row);
    }
    return QString();
}

// The way back goes through the caption, so it works only while shownText is in the language now
// loaded: a text picked before a language switch no longer matches. If two types share a caption,
// the code of the first is returned.
QString seekLedgerUpdateTypeName(const QList<ReferCodeList> &types, const QString &shownText)
{
    for (const ReferCodeList &row : types) {
        const QString desc = ledgerTypeCaption(row);
        qDebug().noquote() << "strDesc : " + desc;
        if (desc == shownText)
            return row.referCode;
    }
    return QString();
}

} // namespace myAPI
