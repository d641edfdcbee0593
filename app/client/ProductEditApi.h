#pragma once
// Writes of the product editor that the catalogue calls do not cover: all
// product items of a product in one step, and the product picture's upload,
// removal and download.

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace myAPI {

// ServerName + "/Restaurant/Data/" + CloudID + "/Images", read at the call.
QString imagesFolderUrl();
// imagesFolderUrl() + "/Product/": where product pictures are served.
QString productImageBaseUrl();

struct ImageUploadResult {
    int status = 0;          // HTTP status
    QString statusId;        // the reply's StatusID ("1" = stored)
    QString error;           // the reply's Error text, or ""
    bool stored() const { return status == 200 && statusId == QLatin1String("1"); }
};
// Multipart upload of a product's JPEG as productId + ".jpg", sent once.
// Throws ApiError when the service is not reached (mayHaveArrived: its reply
// was lost, the picture may be stored) or the reply is not a JSON object.
QCoro::Task<ImageUploadResult> uploadProductImage(QString productId, QString productCode, QByteArray jpeg);

// Asks the service to remove a product picture, once; true when it did (false
// also when its reply was lost). Never throws, and sends nothing for a name
// that is empty or not a bare file name.
QCoro::Task<bool> removeProductImage(QString imageFileName);
// A file name with no folder part and no "..": the only kind ever removed.
bool isBareFileName(const QString &name);

// GET of a picture address; nullopt on any status but 200 or no answer. A
// redirect is never followed.
QCoro::Task<std::optional<QByteArray>> downloadImage(QString url);

} // namespace myAPI
