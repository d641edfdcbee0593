#pragma once
// Store administration writes that need more than one step or a check of the
// reply: the shop record with its fax number, and profile pictures.

#include "client/AdminApi.h"
#include "client/ApiCore.h"

#include <QByteArray>
#include <QString>

namespace myAPI {

// The shop record: SaveOwner.php must answer its success code, then the fax
// number is saved beside it. Stops at the first step that fails.
QCoro::Task<WriteResult> saveOwnerRecord(OwnerSaveFields owner, QString fax);

// Where profile pictures are read and uploaded, from ServerName and CloudID now.
QString profilePictureFolder();
QUrl profileUploadUrl();
// Uploads a profile picture under `fileName`; stored only when the service
// answers StatusID "1". Never throws.
QCoro::Task<WriteResult> uploadProfilePicture(QString fileName, QByteArray content);

} // namespace myAPI
