#include "StockDocument.h"

#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/FewAtATime.h"
#include "client/StoredValue.h"
#include "DocumentSteps.h"
#include "JournalRecords.h"
#include "ReceiptStates.h"
#include "StockTypes.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <memory>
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

const QString kCardScript = QStringLiteral("GetStockTransDetailWithProductItem.php");

// The rows a stock list answers, in its order; no value, with why, when
// they could not be read.
QCoro::Task<myAPI::ListResult<QJsonObject>> rowsOf(QString script, myAPI::Fields f)
{
    try {
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        const QJsonArray rows = myAPI::readingOf(script, [&reply] { return myAPI::readJsonListOrThrow(reply); });
        QList<QJsonObject> out;
        for (const QJsonValue &v : rows)
            out << v.toObject();
        co_return out;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "stock list not read:" << script << e.what();
        co_return myAPI::ListResult<QJsonObject>::failed(e);
    }
}

// An item's stock card over `days`, oldest first.
QCoro::Task<myAPI::ListResult<QJsonObject>> cardOf(QString productItem, myAPI::Fields days)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sItem"), productItem});
    f.append(days);
    co_return co_await rowsOf(kCardScript, f);
}

// A standing row of a document of one of `docTypes` that refers to `docRefer`.
bool refersTo(const QJsonObject &row, const QStringList &docTypes, const QString &docRefer)
{
    const QJsonValue type = row.value(QStringLiteral("DocType"));
    const bool typed = std::any_of(docTypes.cbegin(), docTypes.cend(), [&type](const QString &t) {
        return stored::same(type, t, stored::Kind::Text);
    });
    return typed && stored::same(row.value(QStringLiteral("DocRefer")), docRefer, stored::Kind::Text)
           && !stored::same(row.value(QStringLiteral("Status")), QStringLiteral("I"), stored::Kind::Text);
}

// The move of the line at `at` on its item's card (oldest first), as far as
// the card tells it: Unclear when the line is missing, a row follows it, or
// the row before it did not end at its BefQty. No value when only the
// on-hand now can tell; `before` then gets the line's BefQty.
std::optional<ReadBack> byCard(const QList<QJsonObject> &rows, qsizetype at, double *before)
{
    if (at < 0 || at + 1 < rows.size())
        return ReadBack::Unclear;
    const std::optional<double> bef = numberOf(rows.at(at).value(QStringLiteral("BefQty")));
    if (!bef)
        return ReadBack::Unclear;
    if (at > 0) {
        // The move before it must have landed before its BefQty was read.
        const QJsonObject &prev = rows.at(at - 1);
        const std::optional<double> prevBefore = numberOf(prev.value(QStringLiteral("BefQty")));
        const std::optional<double> prevQty = numberOf(prev.value(QStringLiteral("Qty")));
        if (!prevBefore || !prevQty)
            return ReadBack::Unclear;
        const double prevAfter =
            stocktypes::afterQty(*prevBefore, *prevQty, prev.value(QStringLiteral("DocType")).toString());
        if (!sameQty(prevAfter, *bef))
            return ReadBack::Unclear;
    }
    *before = *bef;
    return std::nullopt;
}

// The last move of an item by its on-hand now: still where the line found
// it (never landed), or where the move takes it.
ReadBack byOnHand(double onHand, double before, double after)
{
    if (sameQty(onHand, before))
        return ReadBack::NotStored;
    if (sameQty(onHand, after))
        return ReadBack::Stored;
    return ReadBack::Unclear;
}

// The lines asked for, card by card.
struct CardsRead {
    myAPI::Fields days;
    QStringList docTypes;
    QString docRefer;
    QList<Item> items;
    QList<myAPI::ListResult<CardLine>> cards;
};

QCoro::Task<> readCard(std::shared_ptr<CardsRead> read, int i)
{
    const Item item = read->items.at(i);
    const myAPI::ListResult<QJsonObject> rows = co_await cardOf(item.productItem, read->days);
    if (!rows) {
        read->cards[i] = myAPI::ListResult<CardLine>::failing(rows.failure);
        co_return;
    }
    QList<CardLine> lines;
    std::optional<double> onHand;
    for (qsizetype at = 0; at < rows->size(); ++at) {
        const QJsonObject &row = rows->at(at);
        if (!refersTo(row, read->docTypes, read->docRefer))
            continue;
        CardLine l;
        l.docNo = row.value(QStringLiteral("DocNo")).toString().trimmed();
        l.productItem = item.productItem;
        const QJsonValue qty = row.value(QStringLiteral("Qty"));
        l.qty = qty.isString() ? qty.toString() : QString::number(qty.toDouble());
        double before = 0;
        const std::optional<ReadBack> told = byCard(*rows, at, &before);
        const std::optional<double> n = numberOf(qty);
        if (told || !n) {
            l.moved = told.value_or(ReadBack::Unclear);
            lines << l;
            continue;
        }
        if (!onHand) {
            myAPI::WriteResult refused;
            std::optional<QString> now;
            try {
                now = co_await myAPI::getQuantityForwardChecked(item.productID, item.productItem, &refused);
            } catch (const myAPI::ApiError &e) {
                refused = myAPI::WriteResult::readFailed(e);
            }
            const std::optional<double> number = now ? numberOf(QJsonValue(*now)) : std::nullopt;
            if (!number) {
                read->cards[i] = myAPI::ListResult<CardLine>::failing(refused.userMessage());
                co_return;
            }
            onHand = number;
        }
        const double after = stocktypes::afterQty(before, *n, row.value(QStringLiteral("DocType")).toString());
        l.moved = byOnHand(*onHand, before, after);
        lines << l;
    }
    read->cards[i] = lines;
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
    const myAPI::ListResult<QJsonObject> rows = co_await cardOf(m.productItem, m.days);
    if (!rows)
        co_return ReadBack::Unknown;
    qsizetype at = -1;
    int seen = 0;
    for (qsizetype i = 0; i < rows->size() && at < 0; ++i)
        if (rows->at(i).value(QStringLiteral("DocNo")).toString() == m.docNo && ++seen == m.occurrence)
            at = i;
    const std::optional<double> qty = numberOf(QJsonValue(m.qty));
    if (!qty)
        co_return ReadBack::Unclear;
    double before = 0;
    const std::optional<ReadBack> told = byCard(*rows, at, &before);
    if (told)
        co_return *told;
    const std::optional<QString> now = co_await myAPI::getQuantityForwardChecked(m.productID, m.productItem);
    if (!now)
        co_return ReadBack::Unknown;
    const std::optional<double> onHand = numberOf(QJsonValue(*now));
    if (!onHand)
        co_return ReadBack::Unknown;
    const double moved = m.direction == QLatin1String("I") ? *qty : -*qty;
    co_return byOnHand(*onHand, before, before + moved);
}

QCoro::Task<std::optional<QStringList>> referring(myAPI::Fields days, QString docType, QString docRefer)
{
    const myAPI::ListResult<QJsonObject> rows = co_await rowsOf(QStringLiteral("GetStockTrans.php"), days);
    if (!rows)
        co_return std::nullopt;
    QStringList out;
    for (const QJsonObject &row : *rows)
        if (refersTo(row, {docType}, docRefer))
            out.append(row.value(QStringLiteral("DocNo")).toString().trimmed());
    co_return out;
}

QCoro::Task<myAPI::ListResult<CardLine>> linesReferring(myAPI::Fields days, QStringList docTypes, QString docRefer,
                                                        QList<Item> items)
{
    auto read = std::make_shared<CardsRead>();
    read->days = days;
    read->docTypes = docTypes;
    read->docRefer = docRefer;
    read->items = items;
    read->cards.resize(items.size());
    std::function<QCoro::Task<>(int)> one = [read](int i) { return readCard(read, i); };
    co_await myAPI::fewAtATime(int(items.size()), one, receiptstates::kReadsAtOnce);
    QList<CardLine> out;
    for (const myAPI::ListResult<CardLine> &card : std::as_const(read->cards)) {
        if (!card)
            co_return myAPI::ListResult<CardLine>::failing(card.failure);
        out << *card;
    }
    co_return out;
}

} // namespace stockdoc
