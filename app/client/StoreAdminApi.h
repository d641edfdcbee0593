#pragma once
// Store administration writes that need more than one step or a check of the
// reply: the shop record with its fax number, and profile pictures.

#include "client/AdminApi.h"
#include "client/ApiCore.h"

#include <QByteArray>
#include <QString>

namespace myAPI {

// The shop record: SaveOwner.php (stored when answered 200 with JSON), then
// the fax number beside it with our own script, which a service may lack.
struct OwnerSaveResult {
    WriteResult record;
    bool faxStored = false;
};
QCoro::Task<OwnerSaveResult> saveOwnerRecord(OwnerSaveFields owner, QString fax);

// Where profile pictures are read and uploaded, from ServerName and CloudID now.
QString profilePictureFolder();
QUrl profileUploadUrl();
// Uploads a profile picture under `fileName`, once; stored only when the
// service answers StatusID "1". A lost reply is not reached with `unanswered`
// (it may be stored). Never throws.
QCoro::Task<WriteResult> uploadProfilePicture(QString fileName, QByteArray content);

} // namespace myAPI
