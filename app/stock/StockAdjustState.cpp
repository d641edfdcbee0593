/*
 * Keeps a terminal's adjustment lines on the service and posts them as one stock document. A scan,
 * a pick or a quantity edit writes one product, then doShowData() reads the lines back, so m_lines
 * is replaced by the service's answer and not edited in place. Posting copies type, reference and
 * lines into the journal and builds its steps from there, which lets a document left part-way be
 * finished later. While a posting runs or a started document exists, refuseChange() turns changes
 * away. A QPointer taken before an await tells a coroutine whether the state still exists
 * afterwards.
 */
#include "StockAdjustState.h"

#include "StockFormat.h"

#include "client/BillApi.h"
#include "documents/DocumentSteps.h"
#include "documents/StockDocument.h"
#include "shell/AppSetting.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <qcorotimer.h>

using myAPI::WriteResult;

namespace {
// Shares its index with kTypeCodes and with the selected type: 2 is app.SDM here and SDM there.
// The macro only marks the ids for translation; qtTrId() looks them up at run time.
const char *const kTypeKeys[] = {QT_TRID_NOOP("app.SIP"), QT_TRID_NOOP("app.SIM"), QT_TRID_NOOP("app.SDM")};
const char *const kTypeCodes[] = {"SIP", "SIM", "SDM"};

const QString kJournalKind = QStringLiteral("stock-adjust");

// Takes the device id by value and touches no member, so the posting's last step does not depend
// on the state still existing.
QCoro::Task<WriteResult> clearLines(QString deviceId)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), deviceId});
    const QString script = QStringLiteral("DeleteStockFileTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

// SIM gives 1. An unknown or empty code falls back to 0, as an index out of range does in
// setSelectedType().
int typeIndex(const QString &code)
{
    for (int i = 0; i < 3; ++i)
        if (code == QLatin1String(kTypeCodes[i]))
            return i;
    return 0;
}

QCoro::Task<> adjustPause(int ms)
{
    // The event loop keeps running during the wait; zero or less returns without one.
    if (ms > 0) {
        QTimer t;
        t.setSingleShot(true);
        t.start(ms);
        co_await t;
    }
}
} // namespace

StockAdjustState::StockAdjustState(QObject *parent)
    : QObject(parent), m_deviceId(appSetting.deviceID), m_userName(appSetting.userName)
{
}

journal::SaveJournal StockAdjustState::journal() const
{
    return journal::SaveJournal(kJournalKind, m_deviceId);
}

bool StockAdjustState::hasUnfinishedDocument() const
{
    return stockdoc::started(journal());
}

QCoro::Task<> StockAdjustState::doInitial()
{
    QPointer<StockAdjustState> self(this);
    // Read again first, because the device id selects both the lines and the journal record.
    m_deviceId = appSetting.deviceID;
    m_userName = appSetting.userName;
    doGetUpdateType();
    // A started document is resumed here only once the lines were read; after a failed read it
    // waits for the next Save or start.
    const bool shown = co_await doShowData();
    if (!self || !shown || !hasUnfinishedDocument())
        co_return;
    // A document left part-way (a failure, the screen or the app closed) is finished first.
    const PostOutcome out = co_await doSaveTrans();
    if (self && out == PostOutcome::Posted)
        emit told(journal::toldFinished(m_lastDocNo));
}

void StockAdjustState::doGetUpdateType()
{
    m_updateTypes.clear();
    for (const char *key : kTypeKeys)
        m_updateTypes.append(qtTrId(key));
    emit updateTypesChanged();
}

void StockAdjustState::setSelectedType(int index)
{
    // Outside 0..2 becomes 0. Choosing the type already in force passes even while locked, since
    // it changes nothing.
    const int wanted = (index < 0 || index >= 3) ? 0 : index;
    if (wanted != selectedType() && refuseChange()) {
        emit updateTypesChanged();  // the box shows the document's type again
        return;
    }
    m_selectedType = wanted;
}

int StockAdjustState::selectedType() const
{
    // A document left part-way keeps the type it was started with.
    if (hasUnfinishedDocument())
        return typeIndex(stockdoc::recorded(journal()).docType);
    return m_selectedType;
}

bool StockAdjustState::refuseChange()
{
    // Tested first: a running document may already count as started, and the user has to wait for
    // it, not finish it.
    if (m_posting) {
        emit writeFailed(qtTrId("stock.WaitForPosting"));
        return true;
    }
    if (hasUnfinishedDocument()) {
        emit writeFailed(qtTrId("stock.FinishDocumentFirst").arg(stockdoc::docNo(journal())));
        return true;
    }
    return false;
}

void StockAdjustState::setPosting(bool on)
{
    // Set before the signals, because editable() reads it. After a failed posting a started
    // document can keep editable false.
    m_posting = on;
    emit postingChanged(on);
    emit editableChanged(editable());
}

QString StockAdjustState::getUpdateTypeCode() const
{
    return QString::fromLatin1(kTypeCodes[selectedType()]);
}

QCoro::Task<bool> StockAdjustState::doShowData()
{
    QPointer<StockAdjustState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), m_deviceId});
    const auto rows = co_await myAPI::readListChecked<StockTempLine>(QStringLiteral("BuildStockTemp.php"), f);
    if (!self)
        co_return false;
    m_reads.note(QStringLiteral("lines"), rows.failure);
    if (!rows) {
        m_lastFailure = rows.failure;
        emit readFailed();
        co_return false;
    }
    m_lines = *rows;
    m_lineCount = int(m_lines.size());
    emit linesChanged();
    co_return true;
}

QString StockAdjustState::doChoiceMix(const QString &c1, const QString &c2, const QString &c3)
{
    // Joins the choice values that say something; an empty text and the literal word null are both
    // left out. Red, null and XL give "Red XL"; three empty values give an empty text.
    QStringList parts;
    for (const QString &c : {c1, c2, c3})
        if (!c.isEmpty() && c != QLatin1String("null"))
            parts.append(c);
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<> StockAdjustState::readWhatFailed()
{
    co_await doShowData();
}

// Takes the first row when the service returns several, and changes m_current only for Found. A
// failure is just stored in m_lastFailure; enterBarcode() emits the signal. It is not noted in
// m_reads, because reading again repeats the lines and not a look-up.
QCoro::Task<StockAdjustState::Lookup> StockAdjustState::doValidBarCodeAsync(QString barCode)
{
    QPointer<StockAdjustState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sBarCode"), barCode});
    const auto rows = co_await myAPI::readListChecked<ChoiceBarCodeRow>(QStringLiteral("GetChoiceBarCode.php"), f);
    if (!self)
        co_return Lookup::Failed;
    if (!rows) {
        m_lastFailure = rows.failure;
        co_return Lookup::Failed;
    }
    if (rows->isEmpty())
        co_return Lookup::NotFound;
    const ChoiceBarCodeRow &r = rows->first();
    m_current = Product{r.recordID, r.item,
                        r.productName + QLatin1Char(' ') + doChoiceMix(r.choiceValue1, r.choiceValue2, r.choiceValue3),
                        r.cost, r.price};
    co_return Lookup::Found;
}

QCoro::Task<WriteResult> StockAdjustState::doUpdateStockItem(QString mode, Product product, QString qty)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sUpdate"), mode});
    f.append({QStringLiteral("sDeviceID"), m_deviceId});
    f.append({QStringLiteral("sProductID"), product.id});
    f.append({QStringLiteral("sProductItem"), product.item});
    f.append({QStringLiteral("sProductName"), product.name});
    f.append({QStringLiteral("sCost"), product.cost});
    f.append({QStringLiteral("sPrice"), product.price});
    f.append({QStringLiteral("sQty"), qty});
    const WriteResult r = co_await myAPI::postWrite(QStringLiteral("UpdateStockTemp.php"), f);
    if (!r.ok())
        qDebug() << "Error updating stock:" << r.status << r.detail;
    co_return r;
}

QCoro::Task<WriteResult> StockAdjustState::doDeleteData()
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), m_deviceId});
    const WriteResult r = co_await myAPI::postWrite(QStringLiteral("DeleteStockFileTemp.php"), f);
    if (!r.ok())
        qDebug() << "Error deleting data:" << r.status << r.detail;
    co_return r;
}

QCoro::Task<StockAdjustState::ScanOutcome> StockAdjustState::enterBarcode(QString text)
{
    QPointer<StockAdjustState> self(this);
    if (text.isEmpty())
        co_return ScanOutcome::Ignored;
    if (refuseChange())
        co_return ScanOutcome::Locked;
    const Lookup found = co_await doValidBarCodeAsync(text);
    if (!self)
        co_return ScanOutcome::Ignored;
    if (found != Lookup::Found) {
        // A look-up that failed says so; it is no unknown barcode.
        if (found == Lookup::Failed)
            emit readFailed();
        else
            emit barcodeNotFound();
        emit errorSound();
        co_return ScanOutcome::NotFound;
    }
    // Confirms the look-up alone; a write that fails afterwards is told by writeFailed().
    emit scanSound();
    co_return co_await addOne(m_current);
}

QCoro::Task<StockAdjustState::ScanOutcome> StockAdjustState::addOne(Product product)
{
    QPointer<StockAdjustState> self(this);
    const WriteResult r = co_await doUpdateStockItem(QStringLiteral("Scan"), product, QStringLiteral("1"));
    if (!self)
        co_return ScanOutcome::Ignored;
    if (!r.ok())
        emit writeFailed(r.userMessage());
    // The pause and the reload follow a failed write too, so the lines shown are the service's
    // either way. The outcome returned tells of the write, not of the reload.
    co_await adjustPause(m_reloadPauseMs);
    if (!self)
        co_return ScanOutcome::Ignored;
    co_await doShowData();
    co_return r.ok() ? ScanOutcome::Added : ScanOutcome::WriteFailed;
}

QCoro::Task<StockAdjustState::ScanOutcome> StockAdjustState::addPicked(QVariantMap picked)
{
    if (picked.isEmpty())
        co_return ScanOutcome::Ignored;
    if (refuseChange())
        co_return ScanOutcome::Locked;
    // Only these five keys of the map are used. Their names have to match what selectProduct()
    // writes, as a missing key gives an empty text without an error.
    m_current = Product{picked.value(QStringLiteral("sjProductID")).toString(),
                        picked.value(QStringLiteral("sjProductItem")).toString(),
                        picked.value(QStringLiteral("sjProductName")).toString(),
                        picked.value(QStringLiteral("sjCost")).toString(),
                        picked.value(QStringLiteral("sjPrice")).toString()};
    co_return co_await addOne(m_current);
}

int StockAdjustState::dialogQuantity(const QString &qty)
{
    // Spaces around the number are ignored and the result is held to 0..99999: " 12 " gives 12,
    // "-3" gives 0 and "250000" gives 99999. "1.5" or an empty text is no whole number and gives
    // 0.
    bool ok = false;
    const int v = qty.trimmed().toInt(&ok);
    return ok ? qBound(0, v, 99999) : 0;
}

QCoro::Task<WriteResult> StockAdjustState::editQuantity(int line, int value)
{
    QPointer<StockAdjustState> self(this);
    if (line < 0 || line >= m_lines.size())
        co_return WriteResult::unreached(QStringLiteral("no such line"), false);
    if (refuseChange())
        co_return WriteResult::unreached(QStringLiteral("lines locked by a posting"), false);
    const StockTempLine &l = m_lines.at(line);
    // Copied before the first await, since a reload may replace m_lines and leave the reference l
    // dangling.
    const Product product{l.productID, l.productItem, l.productName, l.cost, l.price};
    const QString qty = QString::number(qBound(0, value, 99999));
    const WriteResult r = co_await doUpdateStockItem(QStringLiteral("Edit"), product, qty);
    if (!self)
        co_return r;
    if (!r.ok())
        emit writeFailed(r.userMessage());
    co_await doShowData();
    co_return r;
}

QCoro::Task<WriteResult> StockAdjustState::deleteAll()
{
    QPointer<StockAdjustState> self(this);
    if (refuseChange())
        co_return WriteResult::unreached(QStringLiteral("lines locked by a posting"), false);
    const WriteResult r = co_await doDeleteData();
    if (!self)
        co_return r;
    if (!r.ok())
        emit writeFailed(r.userMessage());
    co_await doShowData();
    co_return r;
}

void StockAdjustState::fail(const WriteResult &r)
{
    qDebug() << "Error posting stock document" << m_lastDocNo << r.status << r.detail;
    emit writeFailed(r.userMessage());
}

QCoro::Task<StockAdjustState::PostOutcome> StockAdjustState::doSaveTrans()
{
    // A second tap while a posting runs posts nothing.
    if (m_posting)
        co_return PostOutcome::Busy;
    QPointer<StockAdjustState> self(this);
    // Set and released around the whole of postDocument(), so none of its many returns has to
    // clear the flag.
    setPosting(true);
    const PostOutcome out = co_await postDocument();
    if (self)
        setPosting(false);
    co_return out;
}

QCoro::Task<StockAdjustState::PostOutcome> StockAdjustState::postDocument()
{
    QPointer<StockAdjustState> self(this);
    journal::SaveJournal j = journal();
    // Nothing of an earlier try is stored (at most a number was drawn): the
    // document is made again from the lines, type and reference shown now.
    if (j.exists() && !stockdoc::started(j))
        j.forget();
    // With a record present the lines shown are not looked at: a resumed document posts what was
    // recorded, even when m_lines is empty by now.
    if (!j.exists()) {
        if (m_lines.isEmpty()) {
            emit nothingToPost();
            co_return PostOutcome::NothingToPost;
        }
        stockdoc::Document doc;
        doc.docType = getUpdateTypeCode();
        doc.direction = StockFormat::directionOf(doc.docType);
        // Never without a number: two unnumbered documents would share the
        // key "" and the document view and stock card would merge them.
        doc.numberOptional = false;
        doc.docRefer = m_reference;
        for (const StockTempLine &l : m_lines)
            doc.lines.append({l.productID, l.productItem, l.productName, l.qty, l.cost, l.price});
        // Recorded before a step is run: the steps below are built from the journal, not from
        // m_lines.
        stockdoc::record(j, doc);
    }
    QList<journal::Step> steps = stockdoc::steps(j, m_userName, m_deviceId);
    journal::Step clear;
    clear.name = QStringLiteral("clear");
    const QString deviceId = m_deviceId;
    clear.write = [deviceId] { return clearLines(deviceId); };
    clear.repeatable = true;  // the lines are this document's: emptying twice loses nothing
    // Goes last, so the lines are emptied after the document's own steps and not before them.
    steps.append(clear);

    const journal::RunResult run = co_await docsteps::run(j, steps);
    if (!self)
        co_return PostOutcome::Failed;
    const std::function<void(QString)> tell = [self](QString text) {
        if (self)
            emit self->told(text);
    };
    // A named local, because the coroutine reads self out of the lambda held here, which therefore
    // has to outlive the await on settledElsewhere().
    const std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        co_await self->doShowData();
        if (self)
            emit self->editableChanged(self->editable());
    };
    const bool elsewhere = co_await docsteps::settledElsewhere(run, tell, reload);
    if (elsewhere)
        co_return PostOutcome::SettledElsewhere;
    const QString docNo = stockdoc::docNo(j);
    // Set before the failure checks, so that fail() can log the number and lastDocNo() can name a
    // document left part-way.
    m_lastDocNo = docNo;
    qDebug().noquote() << "Stock no. = " + docNo;
    if (docsteps::noNumberGiven(run)) {
        // Nothing was sent and the lines stay on the service for the next try.
        const int type = typeIndex(stockdoc::recorded(j).docType);
        // The type was taken from the record first, as forget() drops it. Without a record the
        // next Save builds a new document from the lines.
        j.forget();
        emit writeFailed(qtTrId("stock.NoNumberForType").arg(qtTrId(kTypeKeys[type])));
        emit editableChanged(editable());
        co_return PostOutcome::Failed;
    }
    if (!run.ok) {
        // The journal is kept on this path, because the next Save resumes from it.
        fail(run.result);
        emit editableChanged(editable());
        co_return PostOutcome::Failed;
    }
    // Read before forget() drops the record. Unconfirmed moves are told to the user, but the
    // document still counts as posted.
    const QStringList unconfirmed = stockdoc::unconfirmedMoves(j);
    j.forget();
    if (!unconfirmed.isEmpty())
        emit writeFailed(qtTrId("stock.MovesUnconfirmed").arg(docNo, unconfirmed.join(QStringLiteral(", "))));
    emit posted(docNo);
    co_return PostOutcome::Posted;
}
