#pragma once
// A kitchen order as steps of the save journal: its number drawn into the
// journal, the header, each line, then the kitchen display's rows. Shared by
// the counter sale and the table order. The order's undo cancels it (an
// order already cancelled stays as it is, so the undo may be sent again).

#include "client/SaleReplyRecords.h"
#include "documents/SaveJournal.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace ordersteps {

// The order number kept in the journal ("" until drawn).
QString orderNo(const journal::SaveJournal &j);

// The name of tableNo among `tables`; `otherwise` when it is not there.
QString nameOfTable(const QList<myAPI::TableList> &tables, const QString &tableNo,
                    const QString &otherwise = QString());

// An order as the service holds it now (GetOrderHeader, read by its number
// whatever its state): open ("A"), closed by its table's reset ("C"),
// cancelled (any other state), or not there at all.
enum class Standing { Missing, Open, Closed, Cancelled };
struct StandingRead {
    std::optional<Standing> standing;   // nullopt: not read
    QString failure;                    // why not, for the user
};
QCoro::Task<StandingRead> standing(QString orderNo);

// header and lines carry no number: each step puts the drawn one in.
// `kitchenRows`, when given, receives the rows the kitchen display got.
// `rowsOnlyWhileOpen`: the order's header is read first, and an order
// already closed (a table reset ran meanwhile) gets no kitchen rows: the
// reset that would clear them has passed.
QList<journal::Step> storeSteps(journal::SaveJournal j, OrderHeaderModel header, QList<OrderDetailModel> lines,
                                QList<myAPI::TableList> tables,
                                std::shared_ptr<QList<OrderKdsModel>> kitchenRows = {},
                                bool rowsOnlyWhileOpen = false);
// Empty when nothing of the order can have been stored.
QList<journal::Step> undoSteps(journal::SaveJournal j);

// One note per kitchen department whose display row is in doubt (sent, no
// answer, never sent again): the cashier checks that display. Its kitchen
// ticket prints all the same.
QStringList kitchenNotes(const journal::SaveJournal &j);

} // namespace ordersteps
