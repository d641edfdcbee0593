#pragma once
// Document numbers and the terminal's point-of-sale number. Numbering and
// uniqueness belong to the service; the client never makes a number itself.

#include <QString>

#include <qcoro/qcorotask.h>

namespace myAPI {

// Next number of a document type ("ODR", "SDP", "SDS", "SIR", "CKL", "LGN", "CST").
// "" when the status is not 200; ApiError when the reply lacks DocNo.
QCoro::Task<QString> getDocNo(QString docType);

// Next receipt number of the terminal (key doc_no).
QCoro::Task<QString> getPosNo(QString deviceId);

// The terminal's point-of-sale number, created by the service when it has none.
QCoro::Task<QString> buildPosID(QString deviceId);

// The terminal's point-of-sale title, "" when it has none yet.
QCoro::Task<QString> getPosID(QString deviceId);

// New product codes ("PDR") are drawn by getProductRunning in CatalogueApi.h.

} // namespace myAPI
