#include "StockAdjustState.h"

#include "StockFormat.h"

#include "client/BillApi.h"
#include "shell/AppSetting.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <qcorotimer.h>

using myAPI::WriteResult;

namespace {
const char *const kTypeKeys[] = {QT_TRID_NOOP("app.SIP"), QT_TRID_NOOP("app.SIM"), QT_TRID_NOOP("app.SDM")};
const char *const kTypeCodes[] = {"SIP", "SIM", "SDM"};

QString lineKey(const QString &productId, const QString &item)
{
    return productId + QChar(0x1f) + item;
}

QCoro::Task<> pause(int ms)
{
    if (ms > 0) {
        QTimer t;
        t.setSingleShot(true);
        t.start(ms);
        co_await t;
    }
}
} // namespace

StockAdjustState::StockAdjustState(QObject *parent) : QObject(parent) {}

QCoro::Task<> StockAdjustState::doInitial()
{
    m_deviceId = appSetting.deviceID;
    m_userName = appSetting.userName;
    doGetUpdateType();
    co_await doShowData();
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
    m_selectedType = (index < 0 || index >= 3) ? 0 : index;
}

QString StockAdjustState::getUpdateTypeCode() const
{
    return QString::fromLatin1(kTypeCodes[m_selectedType]);
}

QCoro::Task<bool> StockAdjustState::doShowData()
{
    QPointer<StockAdjustState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), m_deviceId});
    const auto rows = co_await myAPI::readListChecked<StockTempLine>(QStringLiteral("BuildStockTemp.php"), f);
    if (!self)
        co_return false;
    if (!rows) {
        qDebug() << "Error loading stock data: read failed";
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
    QStringList parts;
    for (const QString &c : {c1, c2, c3})
        if (!c.isEmpty() && c != QLatin1String("null"))
            parts.append(c);
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<StockAdjustState::Lookup> StockAdjustState::doValidBarCodeAsync(QString barCode)
{
    QPointer<StockAdjustState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sBarCode"), barCode});
    const auto rows = co_await myAPI::readListChecked<ChoiceBarCodeRow>(QStringLiteral("GetChoiceBarCode.php"), f);
    if (!self)
        co_return Lookup::Failed;
    if (!rows) {
        qDebug() << "Error validating barcode: read failed";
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
    const Lookup found = co_await doValidBarCodeAsync(text);
    if (!self)
        co_return ScanOutcome::Ignored;
    if (found != Lookup::Found) {
        if (found == Lookup::Failed)
            emit readFailed();
        emit barcodeNotFound();
        emit errorSound();
        co_return ScanOutcome::NotFound;
    }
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
    co_await pause(m_reloadPauseMs);
    if (!self)
        co_return ScanOutcome::Ignored;
    co_await doShowData();
    co_return r.ok() ? ScanOutcome::Added : ScanOutcome::WriteFailed;
}

QCoro::Task<StockAdjustState::ScanOutcome> StockAdjustState::addPicked(QVariantMap picked)
{
    if (picked.isEmpty())
        co_return ScanOutcome::Ignored;
    m_current = Product{picked.value(QStringLiteral("sjProductID")).toString(),
                        picked.value(QStringLiteral("sjProductItem")).toString(),
                        picked.value(QStringLiteral("sjProductName")).toString(),
                        picked.value(QStringLiteral("sjCost")).toString(),
                        picked.value(QStringLiteral("sjPrice")).toString()};
    co_return co_await addOne(m_current);
}

int StockAdjustState::dialogQuantity(const QString &qty)
{
    bool ok = false;
    const int v = qty.trimmed().toInt(&ok);
    return ok ? qBound(0, v, 99999) : 0;
}

QCoro::Task<WriteResult> StockAdjustState::editQuantity(int line, int value)
{
    QPointer<StockAdjustState> self(this);
    if (line < 0 || line >= m_lines.size())
        co_return WriteResult::unreached(QStringLiteral("no such line"));
    const StockTempLine &l = m_lines.at(line);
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
    const WriteResult r = co_await doDeleteData();
    if (!self)
        co_return r;
    if (r.ok())
        m_resume = Resume{};
    else
        emit writeFailed(r.userMessage());
    co_await doShowData();
    co_return r;
}

void StockAdjustState::fail(const WriteResult &r)
{
    qDebug() << "Error posting stock document" << m_resume.docNo << r.status << r.detail;
    emit writeFailed(r.userMessage());
}

QCoro::Task<StockAdjustState::PostOutcome> StockAdjustState::doSaveTrans()
{
    // A second tap while a posting runs posts nothing.
    if (m_posting)
        co_return PostOutcome::Busy;
    QPointer<StockAdjustState> self(this);
    m_posting = true;
    emit postingChanged(true);
    const PostOutcome out = co_await postDocument();
    if (self) {
        m_posting = false;
        emit postingChanged(false);
    }
    co_return out;
}

QCoro::Task<StockAdjustState::PostOutcome> StockAdjustState::postDocument()
{
    QPointer<StockAdjustState> self(this);
    const QList<StockTempLine> lines = m_lines;
    if (lines.isEmpty() && m_resume.docNo.isEmpty()) {
        emit nothingToPost();
        co_return PostOutcome::NothingToPost;
    }

    if (m_resume.docNo.isEmpty()) {
        const QString docType = getUpdateTypeCode();
        // The document's own number, drawn by its type.
        QString docNo;
        WriteResult drawn;
        try {
            myAPI::Fields f;
            f.append({QStringLiteral("sDocType"), docType});
            const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetDocNo.php"), f);
            drawn = WriteResult::of(reply);
            if (reply.ok())
                docNo = myAPI::readObjectKeyOrThrow(reply, QStringLiteral("DocNo"));
        } catch (const myAPI::ApiError &e) {
            drawn = WriteResult::unreached(QString::fromUtf8(e.what()));
        }
        if (!self)
            co_return PostOutcome::Failed;
        if (drawn.ok() && docNo.isEmpty())
            drawn = WriteResult::unreached(QStringLiteral("no document number"));
        if (!drawn.ok()) {
            fail(drawn);
            co_return PostOutcome::Failed;
        }
        m_resume = Resume{};
        m_resume.docNo = docNo;
        m_resume.docType = docType;
        m_resume.docRefer = m_reference;
    }
    m_lastDocNo = m_resume.docNo;
    qDebug().noquote() << "Stock no. = " + m_resume.docNo;
    const QString docNo = m_resume.docNo;
    const QString docType = m_resume.docType;
    const QString direction = StockFormat::directionOf(docType);

    if (!m_resume.headerDone) {
        StockHeaderModel h;
        h.docType = docType;
        h.docNo = docNo;
        h.docRefer = m_resume.docRefer;
        h.deviceID = m_deviceId;
        h.userName = m_userName;
        const WriteResult r = co_await myAPI::addStockHeader(h);
        if (!self)
            co_return PostOutcome::Failed;
        if (!r.ok()) {
            fail(r);
            co_return PostOutcome::Failed;
        }
        m_resume.headerDone = true;
    }

    for (const StockTempLine &line : lines) {
        const QString key = lineKey(line.productID, line.productItem);
        if (m_resume.moved.contains(key))
            continue;
        if (!m_resume.itemNo.contains(key))
            m_resume.itemNo.insert(key, int(m_resume.itemNo.size()) + 1);
        const QString itemNo = QString::number(m_resume.itemNo.value(key));

        if (!m_resume.detailDone.contains(key)) {
            // The quantity before this line; a failed read stops the posting
            // rather than record a made-up "0".
            QString before;
            myAPI::Fields f;
            f.append({QStringLiteral("sProductID"), line.productID});
            f.append({QStringLiteral("sProductItem"), line.productItem});
            WriteResult read;
            try {
                const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetQtyForward.php"), f);
                read = WriteResult::of(reply);
                before = QString::fromUtf8(reply.body).trimmed();
            } catch (const myAPI::ApiError &e) {
                read = WriteResult::unreached(QString::fromUtf8(e.what()));
            }
            if (!self)
                co_return PostOutcome::Failed;
            if (!read.ok()) {
                fail(read);
                co_return PostOutcome::Failed;
            }
            StockDetailModel d;
            d.docType = docType;
            d.docNo = docNo;
            d.item = itemNo;
            d.productID = line.productID;
            d.productItem = line.productItem;
            d.description = line.productName;
            d.befQty = before;
            d.qty = line.qty;
            d.cost = line.cost;
            d.price = line.price;
            const WriteResult r = co_await myAPI::addStockDetail(d);
            if (!self)
                co_return PostOutcome::Failed;
            if (!r.ok()) {
                fail(r);
                co_return PostOutcome::Failed;
            }
            m_resume.detailDone.insert(key);
        }

        const WriteResult moved = co_await myAPI::updateOnHand(direction, line.productID, line.productItem, line.qty);
        if (!self)
            co_return PostOutcome::Failed;
        if (!moved.ok()) {
            fail(moved);
            co_return PostOutcome::Failed;
        }
        m_resume.moved.insert(key);
    }

    const WriteResult cleared = co_await doDeleteData();
    if (!self)
        co_return PostOutcome::Failed;
    if (!cleared.ok()) {
        fail(cleared);
        co_return PostOutcome::Failed;
    }
    m_resume = Resume{};
    emit posted(docNo);
    co_return PostOutcome::Posted;
}
