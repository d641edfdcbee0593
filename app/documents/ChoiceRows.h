#pragma once
// A product's choice rows saved as one journaled clear-then-add sequence
// (SaveSequence.h): DeleteAllChoice, then one AddChoiceItem per row.

#include "client/SaleReplyRecords.h"
#include "documents/SaveSequence.h"

#include <QList>
#include <QString>

namespace myAPI {

// The journal kind of a product's choice rows (keyed by the product's record id).
inline const QString kChoiceRowsKind = QStringLiteral("ChoiceRows");

// The product items of recordId as the service stores them: DeleteAllChoice,
// then one AddChoiceItem per row, the row at position i under
// choiceRowId(recordId, i); the rows' own record id, item, product name and
// option id are not sent.
QList<journal::Post> choiceRowPosts(const QString &recordId, const QList<ProductChoice> &rows);

// Stores them as one journaled sequence: a run that stops leaves it to be
// sent again from its DeleteAllChoice (rerunChoiceRows, or the next save).
QCoro::Task<journal::RunResult> saveChoiceRows(QString recordId, QString label, QList<ProductChoice> rows);
// Sends again what an earlier save of recordId's rows left unfinished; ok
// when none. Newer rows stored since are left, the record dropped and
// `superseded` set (journal::rerunSequence).
QCoro::Task<journal::RunResult> rerunChoiceRows(QString recordId, bool *superseded = nullptr);
bool choiceRowsUnfinished(const QString &recordId);

} // namespace myAPI
