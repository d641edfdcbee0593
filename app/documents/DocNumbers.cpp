#include "DocNumbers.h"

#include "client/ApiCore.h"
#include "client/CallHelpers.h"

namespace myAPI {

namespace {

// One field, one strict key back; "" unless the status is 200.
QCoro::Task<QString> drawNumber(QString script, QString fieldName, QString fieldValue,
                                QString key, QStringList alsoRequired = {})
{
    Fields f;
    f.append({fieldName, fieldValue});
    co_return co_await detail::readKey(script, f, key, KeyRule::Strict, alsoRequired);
}

} // namespace

QCoro::Task<QString> getDocNo(QString docType)
{
    return drawNumber(QStringLiteral("GetDocNo.php"), QStringLiteral("sDocType"), docType,
                      QStringLiteral("DocNo"));
}

QCoro::Task<QString> getPosNo(QString deviceId)
{
    return drawNumber(QStringLiteral("GetPosNo.php"), QStringLiteral("sDeviceID"), deviceId,
                      QStringLiteral("doc_no"));
}

QCoro::Task<QString> buildPosID(QString deviceId)
{
    // SQL is not used, but a reply without it as a text is not a valid answer.
    return drawNumber(QStringLiteral("BuildPosID.php"), QStringLiteral("sDeviceID"), deviceId,
                      QStringLiteral("POS_ID"), {QStringLiteral("SQL")});
}

QCoro::Task<QString> getPosID(QString deviceId)
{
    return drawNumber(QStringLiteral("GetPosID.php"), QStringLiteral("sDeviceID"), deviceId,
                      QStringLiteral("Title"));
}

} // namespace myAPI
