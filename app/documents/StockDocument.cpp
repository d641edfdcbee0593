#include "StockDocument.h"

#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/StoredValue.h"
#include "DocumentSteps.h"
#include "JournalRecords.h"
#include "StockTypes.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace stockdoc {

namespace {

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

QString lineStep(int item) { return QStringLiteral("line-%1").arg(item); }
QString moveStep(int item) { return QStringLiteral("move-%1").arg(item); }

// The count kept before an unnumbered write: the header's (item 0) or a line's.
constexpr int kHeader = 0;

QVariant countKept(const SaveJournal &j, int item)
{
    if (item == kHeader)
        return j.record<journal::StockCountRecord>().headersBefore;
    return j.record<journal::StockLineCountRecord>(QString::number(item)).linesBefore;
}

void keepCount(SaveJournal &j, int item, const QVariant &n)
{
    if (item == kHeader)
        j.put(journal::StockCountRecord{n});
    else
        j.put(journal::StockLineCountRecord{n}, QString::number(item));
}

// An unnumbered header in the stock document list: the same type, reference and user.
QList<docsteps::Match> headerLike(const SaveJournal &j, const QString &userName)
{
    const auto text = stored::Kind::Text;
    return {{QStringLiteral("DocNo"), QString(), text},
            {QStringLiteral("DocType"), j.record<journal::DocumentHeadRecord>().docType, text},
            {QStringLiteral("DocRefer"), j.record<journal::StockDocumentRecord>().docRefer, text},
            {QStringLiteral("UserName"), userName, text}};
}

// An unnumbered line among the lines listed without a number: the same item, text and quantity.
QList<docsteps::Match> lineLike(const Document &doc, int item)
{
    const Line &line = doc.lines.at(item - 1);
    return {{QStringLiteral("Item"), QString::number(item), stored::Kind::Number},
            {QStringLiteral("Description"), line.description, stored::Kind::Text},
            {QStringLiteral("Qty"), line.qty, stored::Kind::Number}};
}

myAPI::Fields unnumberedLines()
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), QString()});
    return f;
}

// Counts the rows like an unnumbered write and keeps the count as `item`'s
// before the write goes; nothing is sent when the list cannot be read. An
// earlier try's count goes first: that try stored nothing (else its
// read-back would have settled it), and a stale count could later read
// another till's row as this one.
QCoro::Task<bool> countBefore(SaveJournal j, int item, QString script, myAPI::Fields f,
                              QList<docsteps::Match> like)
{
    keepCount(j, item, QVariant());
    const std::optional<int> n = co_await docsteps::countRows(script, f, like);
    if (!n)
        co_return false;
    keepCount(j, item, *n);
    co_return true;
}

// The read-back of an unnumbered write by the count kept before it: no count
// kept means it was never sent.
QCoro::Task<ReadBack> countedAfter(SaveJournal j, int item, QString script, myAPI::Fields f,
                                   QList<docsteps::Match> like)
{
    const QVariant before = countKept(j, item);
    if (!before.isValid())
        co_return ReadBack::NotStored;
    const std::optional<int> now = co_await docsteps::countRows(script, f, like);
    if (!now)
        co_return ReadBack::Unknown;
    co_return docsteps::countedOneMore(before.toInt(), *now);
}

QCoro::Task<WriteResult> writeHeader(SaveJournal j, QString userName, QString deviceId)
{
    if (docNo(j).isEmpty()) {
        const bool counted = co_await countBefore(j, kHeader, QStringLiteral("GetStockTrans.php"),
                                                  docsteps::dateRange(j), headerLike(j, userName));
        if (!counted)
            co_return WriteResult::unreached(QStringLiteral("stock documents not read"), false);
    }
    StockHeaderModel h;
    h.status = QStringLiteral("A");
    h.docType = j.record<journal::DocumentHeadRecord>().docType;
    h.docNo = docNo(j);
    h.docRefer = j.record<journal::StockDocumentRecord>().docRefer;
    h.userName = userName;
    h.deviceID = deviceId;
    co_return co_await myAPI::addStockHeader(h);
}

// The header is in the stock document list of the days since the document began.
QCoro::Task<ReadBack> headerStored(SaveJournal j, QString userName)
{
    const myAPI::Fields f = docsteps::dateRange(j);
    const QString script = QStringLiteral("GetStockTrans.php");
    const QString no = docNo(j);
    if (no.isEmpty())
        co_return co_await countedAfter(j, kHeader, script, f, headerLike(j, userName));
    const QString key = QStringLiteral("DocNo");
    co_return co_await docsteps::listHas(script, f, key, no, stored::Kind::Text);
}

QCoro::Task<WriteResult> writeLine(SaveJournal j, int item)
{
    const Document doc = recorded(j);
    const Line &line = doc.lines.at(item - 1);
    if (docNo(j).isEmpty()) {
        const bool counted = co_await countBefore(j, item, QStringLiteral("GetStockTransDetail.php"),
                                                  unnumberedLines(), lineLike(doc, item));
        if (!counted)
            co_return WriteResult::unreached(QStringLiteral("stock lines not read"), false);
    }
    // The quantity before this line; a failed read stops rather than record a made-up "0".
    WriteResult refused;
    const std::optional<QString> before =
        co_await myAPI::getQuantityForwardChecked(line.productID, line.productItem, &refused);
    if (!before)
        co_return refused;
    StockDetailModel d;
    d.status = QStringLiteral("A");
    d.docType = doc.docType;
    d.docNo = docNo(j);
    d.item = QString::number(item);
    d.productID = line.productID;
    d.productItem = line.productItem;
    d.description = line.description;
    d.befQty = *before;
    d.qty = line.qty;
    d.cost = line.cost;
    d.price = line.price;
    co_return co_await myAPI::addStockDetail(d);
}

QCoro::Task<ReadBack> lineStored(SaveJournal j, int item)
{
    if (docNo(j).isEmpty())
        co_return co_await countedAfter(j, item, QStringLiteral("GetStockTransDetail.php"),
                                        unnumberedLines(), lineLike(recorded(j), item));
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), docNo(j)});
    const QString script = QStringLiteral("GetStockTransDetail.php");
    const QString key = QStringLiteral("Item");
    const QString want = QString::number(item);
    co_return co_await docsteps::listHas(script, f, key, want, stored::Kind::Number);
}

QCoro::Task<WriteResult> moveLine(SaveJournal j, int item)
{
    const Document doc = recorded(j);
    const Line &line = doc.lines.at(item - 1);
    co_return co_await myAPI::updateOnHand(doc.direction, line.productID, line.productItem, line.qty);
}

QCoro::Task<ReadBack> lineMoved(SaveJournal j, int item)
{
    // Without a number its line cannot be told on the stock card from
    // another document's: left for the user to check, never moved again.
    if (docNo(j).isEmpty())
        co_return ReadBack::Unclear;
    const Document doc = recorded(j);
    Move m;
    m.docNo = docNo(j);
    m.occurrence = 0;
    for (int i = 0; i < item; ++i)
        if (doc.lines.at(i).productItem == doc.lines.at(item - 1).productItem)
            ++m.occurrence;
    const Line &line = doc.lines.at(item - 1);
    m.productID = line.productID;
    m.productItem = line.productItem;
    m.qty = line.qty;
    m.direction = doc.direction;
    m.days = docsteps::dateRange(j);
    co_return co_await moveSettled(m);
}

std::optional<double> numberOf(const QJsonValue &v)
{
    bool ok = false;
    const double n = v.toVariant().toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

// Quantities are kept to the thousandth.
bool sameQty(double a, double b)
{
    return std::abs(a - b) < 0.0005;
}

} // namespace

void record(journal::SaveJournal &j, const Document &doc)
{
    docsteps::begin(j, doc.docType);
    journal::StockDocumentRecord r;
    r.numberOptional = doc.numberOptional;
    r.direction = doc.direction;
    r.docRefer = doc.docRefer;
    for (const Line &l : doc.lines)
        r.lines.append({l.productID, l.productItem, l.description, l.qty, l.cost, l.price});
    j.put(r);
}

Document recorded(const journal::SaveJournal &j)
{
    Document doc;
    doc.docType = j.record<journal::DocumentHeadRecord>().docType;
    const journal::StockDocumentRecord r = j.record<journal::StockDocumentRecord>();
    doc.numberOptional = r.numberOptional;
    doc.direction = r.direction;
    doc.docRefer = r.docRefer;
    for (const journal::StockLineRecord &l : r.lines)
        doc.lines.append(Line{l.id, l.item, l.name, l.qty, l.cost, l.price});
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

QList<journal::Step> steps(const journal::SaveJournal &j, const QString &userName, const QString &deviceId)
{
    QList<journal::Step> out;
    const docsteps::NoNumber noNumber =
        recorded(j).numberOptional ? docsteps::NoNumber::PostsWithout : docsteps::NoNumber::Stops;
    out.append(docsteps::number(j, noNumber));

    out.append(docsteps::step(QStringLiteral("header"), [j, userName, deviceId] { return writeHeader(j, userName, deviceId); },
                              [j, userName] { return headerStored(j, userName); }));
    const int count = int(recorded(j).lines.size());
    for (int item = 1; item <= count; ++item) {
        out.append(docsteps::step(lineStep(item), [j, item] { return writeLine(j, item); },
                                  [j, item] { return lineStored(j, item); }));
        out.append(docsteps::step(moveStep(item), [j, item] { return moveLine(j, item); },
                                  [j, item] { return lineMoved(j, item); }));
    }
    return out;
}

QStringList unconfirmedMoves(const journal::SaveJournal &j)
{
    const QStringList maybe = j.maybeDone();
    const Document doc = recorded(j);
    QStringList out;
    for (int item = 1; item <= doc.lines.size(); ++item)
        if (maybe.contains(moveStep(item)))
            out.append(doc.lines.at(item - 1).description);
    return out;
}

QCoro::Task<ReadBack> moveSettled(Move m)
{
    // The item's stock card over the document's days, oldest first.
    myAPI::Fields card;
    card.append({QStringLiteral("sItem"), m.productItem});
    card.append(m.days);
    const QString cardScript = QStringLiteral("GetStockTransDetailWithProductItem.php");
    const myAPI::Reply listed = co_await myAPI::post(cardScript, card);
    if (!listed.ok())
        co_return ReadBack::Unknown;
    QJsonArray rows;
    try {
        rows = myAPI::readJsonListOrThrow(listed);
    } catch (const myAPI::ApiError &) {
        co_return ReadBack::Unknown;
    }
    qsizetype at = -1;
    int seen = 0;
    for (qsizetype i = 0; i < rows.size() && at < 0; ++i)
        if (rows.at(i).toObject().value(QStringLiteral("DocNo")).toString() == m.docNo && ++seen == m.occurrence)
            at = i;
    // Its own line missing, or another move of the item listed after it.
    if (at < 0 || at + 1 < rows.size())
        co_return ReadBack::Unclear;
    const QJsonObject ours = rows.at(at).toObject();
    const std::optional<double> before = numberOf(ours.value(QStringLiteral("BefQty")));
    const std::optional<double> qty = numberOf(QJsonValue(m.qty));
    if (!before || !qty)
        co_return ReadBack::Unclear;
    if (at > 0) {
        // The move before it must have landed before its BefQty was read.
        const QJsonObject prev = rows.at(at - 1).toObject();
        const std::optional<double> prevBefore = numberOf(prev.value(QStringLiteral("BefQty")));
        const std::optional<double> prevQty = numberOf(prev.value(QStringLiteral("Qty")));
        if (!prevBefore || !prevQty)
            co_return ReadBack::Unclear;
        const double prevAfter =
            stocktypes::afterQty(*prevBefore, *prevQty, prev.value(QStringLiteral("DocType")).toString());
        if (!sameQty(prevAfter, *before))
            co_return ReadBack::Unclear;
    }
    const std::optional<QString> now = co_await myAPI::getQuantityForwardChecked(m.productID, m.productItem);
    if (!now)
        co_return ReadBack::Unknown;
    const std::optional<double> onHand = numberOf(QJsonValue(*now));
    if (!onHand)
        co_return ReadBack::Unknown;
    const double moved = m.direction == QLatin1String("I") ? *qty : -*qty;
    if (sameQty(*onHand, *before))
        co_return ReadBack::NotStored;
    if (sameQty(*onHand, *before + moved))
        co_return ReadBack::Stored;
    co_return ReadBack::Unclear;
}

QCoro::Task<std::optional<QStringList>> referring(myAPI::Fields days, QString docType, QString docRefer)
{
    std::optional<QStringList> out;
    try {
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetStockTrans.php"), days);
        if (!reply.ok())
            co_return out;
        const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
        out.emplace();
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            if (stored::same(row.value(QStringLiteral("DocType")), docType, stored::Kind::Text)
                && stored::same(row.value(QStringLiteral("DocRefer")), docRefer, stored::Kind::Text)
                && !stored::same(row.value(QStringLiteral("Status")), QStringLiteral("I"), stored::Kind::Text))
                out->append(row.value(QStringLiteral("DocNo")).toString().trimmed());
        }
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "stock documents of" << docRefer << e.what();
        out.reset();
    }
    co_return out;
}

} // namespace stockdoc
