/*
 * Turns a stock document into journal steps: draw a number, write the header, then for each line
 * write its detail and move the on-hand quantity. record() stores the document in the journal
 * first, and each step reads what it needs back from there, so a retry sends the same lines under
 * the same number. Header and lines have a read-back that settles a lost reply; moves have none,
 * and unconfirmedMoves() names those whose outcome stayed unknown.
 */
#include "StockDocument.h"

#include "ApiCore.h"
#include "BillApi.h"
#include "DocumentSteps.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace stockdoc {

namespace {

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

QString lineStep(int item) { return QStringLiteral("line-%1").arg(item); }
QString moveStep(int item) { return QStringLiteral("move-%1").arg(item); }

QCoro::Task<WriteResult> writeHeader(SaveJournal j, QString userName, QString deviceId)
{
    // Document type, number and reference come from the journal; user and device are those given
    // to steps() for this run.
    StockHeaderModel h;
    h.status = QStringLiteral("A");
    h.docType = j.value(QStringLiteral("docType")).toString();
    h.docNo = docNo(j);
    h.docRefer = j.value(QStringLiteral("docRefer")).toString();
    h.userName = userName;
    h.deviceID = deviceId;
    co_return co_await myAPI::addStockHeader(h);
}

// The header is in the stock document list of the days since the document began.
QCoro::Task<ReadBack> headerStored(SaveJournal j)
{
    const myAPI::Fields f = docsteps::dateRange(j);
    const QString script = QStringLiteral("GetStockTrans.php");
    const QString key = QStringLiteral("DocNo");
    const QString no = docNo(j);
    co_return co_await docsteps::listHas(script, f, key, no);
}

QCoro::Task<WriteResult> writeLine(SaveJournal j, int item)
{
    const Document doc = recorded(j);
    // Items count from 1 and the list from 0, so item 1 is lines.at(0). The reference stays valid
    // across the waits because doc lives in the coroutine's frame.
    const Line &line = doc.lines.at(item - 1);
    // The quantity before this line; a failed read stops rather than record a made-up "0".
    myAPI::Fields f;
    f.append({QStringLiteral("sProductID"), line.productID});
    f.append({QStringLiteral("sProductItem"), line.productItem});
    const QString script = QStringLiteral("GetQtyForward.php");
    const myAPI::Reply before = co_await myAPI::post(script, f);
    // The failed read becomes the result of the line step, so the run stops before the detail is
    // sent.
    if (!before.ok())
        co_return WriteResult::of(before);
    StockDetailModel d;
    d.status = QStringLiteral("A");
    d.docType = doc.docType;
    d.docNo = docNo(j);
    d.item = QString::number(item);
    d.productID = line.productID;
    d.productItem = line.productItem;
    d.description = line.description;
    d.befQty = QString::fromUtf8(before.body).trimmed();
    d.qty = line.qty;
    d.cost = line.cost;
    d.price = line.price;
    co_return co_await myAPI::addStockDetail(d);
}

// The list is limited to this document's number, so the item number alone identifies the line.
QCoro::Task<ReadBack> lineStored(SaveJournal j, int item)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), docNo(j)});
    const QString script = QStringLiteral("GetStockTransDetail.php");
    const QString key = QStringLiteral("Item");
    const QString want = QString::number(item);
    co_return co_await docsteps::listHas(script, f, key, want);
}

QCoro::Task<WriteResult> moveLine(SaveJournal j, int item)
{
    const Document doc = recorded(j);
    const Line &line = doc.lines.at(item - 1);
    co_return co_await myAPI::updateOnHand(doc.direction, line.productID, line.productItem, line.qty);
}

} // namespace

void record(journal::SaveJournal &j, const Document &doc)
{
    docsteps::begin(j, doc.docType);
    // Stored only when given, and recorded() does not restore it.
    if (!doc.numberType.isEmpty())
        j.put(QStringLiteral("numberType"), doc.numberType);
    QJsonArray lines;
    // Values stay text, so quantities and prices are sent again exactly as entered. recorded()
    // reads the same six keys; a key changed on one side only would come back as an empty string.
    for (const Line &l : doc.lines)
        lines.append(QJsonObject{{QStringLiteral("id"), l.productID},
                                 {QStringLiteral("item"), l.productItem},
                                 {QStringLiteral("name"), l.description},
                                 {QStringLiteral("qty"), l.qty},
                                 {QStringLiteral("cost"), l.cost},
                                 {QStringLiteral("price"), l.price}});
    j.put(QStringLiteral("direction"), doc.direction);
    j.put(QStringLiteral("docRefer"), doc.docRefer);
    docsteps::putList(j, QStringLiteral("lines"), lines);
}

Document recorded(const journal::SaveJournal &j)
{
    Document doc;
    doc.docType = j.value(QStringLiteral("docType")).toString();
    doc.direction = j.value(QStringLiteral("direction")).toString();
    doc.docRefer = j.value(QStringLiteral("docRefer")).toString();
    const QJsonArray lines = docsteps::list(j, QStringLiteral("lines"));
    for (const auto &v : lines) {
        const QJsonObject o = v.toObject();
        // Line is filled by position, so this order must follow the order of its fields.
        doc.lines.append(Line{o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("item")).toString(),
                              o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("qty")).toString(),
                              o.value(QStringLiteral("cost")).toString(), o.value(QStringLiteral("price")).toString()});
    }
    return doc;
}

QString docNo(const journal::SaveJournal &j)
{
    return docsteps::docNo(j);
}

bool started(const journal::SaveJournal &j)
{
    return docsteps::started(j);
}

// Call record() first: the number of line steps is fixed here from the recorded lines. The
// closures hold copies of the journal handle, and the coroutines take it by value, so neither
// depends on the caller's j staying alive.
QList<journal::Step> steps(const journal::SaveJournal &j, const QString &userName, const QString &deviceId)
{
    QList<journal::Step> out;
    // First, because the header and each line carry the number this step leaves in the journal.
    out.append(docsteps::number(j));

    out.append(docsteps::step(QStringLiteral("header"), [j, userName, deviceId] { return writeHeader(j, userName, deviceId); },
                              [j] { return headerStored(j); }));
    const int count = int(recorded(j).lines.size());
    // Two lines give line-1, move-1, line-2, move-2. Each detail comes before its own move because
    // it records the quantity from before that move.
    for (int item = 1; item <= count; ++item) {
        out.append(docsteps::step(lineStep(item), [j, item] { return writeLine(j, item); },
                                  [j, item] { return lineStored(j, item); }));
        // No read-back: a move without a reply is never sent again.
        out.append(docsteps::step(moveStep(item), [j, item] { return moveLine(j, item); }));
    }
    return out;
}

QStringList unconfirmedMoves(const journal::SaveJournal &j)
{
    // Holds step names of all kinds; only the move names are matched, so move-2 yields the
    // description of the second line.
    const QStringList maybe = j.maybeDone();
    const Document doc = recorded(j);
    QStringList out;
    for (int item = 1; item <= doc.lines.size(); ++item)
        if (maybe.contains(moveStep(item)))
            out.append(doc.lines.at(item - 1).description);
    return out;
}

} // namespace stockdoc
