#pragma once
// The stock adjustment's logic: this terminal's adjustment lines kept on the
// service, barcode look-ups, picks and quantity edits, and the posting of
// the lines as one stock document.

#include "StockReplyRecords.h"

#include "client/ApiCore.h"
#include "client/ReadState.h"
#include "documents/SaveJournal.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <qcorotask.h>

class StockAdjustState : public QObject
{
    Q_OBJECT
public:
    enum class Lookup { Found, NotFound, Failed };
    enum class ScanOutcome { Ignored, Added, NotFound, WriteFailed, Locked };
    // SettledElsewhere: another run of the same document finished it meanwhile.
    enum class PostOutcome { Posted, NothingToPost, Busy, Failed, SettledElsewhere };

    // The product last found by barcode or picked.
    struct Product {
        QString id;
        QString item;
        QString name;
        QString cost;
        QString price;
    };

    explicit StockAdjustState(QObject *parent = nullptr);

    // Settings, update types, the lines.
    QCoro::Task<> doInitial();
    void doGetUpdateType();
    // false when the read failed (the lines shown stay).
    QCoro::Task<bool> doShowData();
    QCoro::Task<Lookup> doValidBarCodeAsync(QString barCode);
    static QString doChoiceMix(const QString &c1, const QString &c2, const QString &c3);
    QCoro::Task<myAPI::WriteResult> doUpdateStockItem(QString mode, Product product, QString qty);
    QCoro::Task<myAPI::WriteResult> doDeleteData();

    // The barcode field's submit.
    QCoro::Task<ScanOutcome> enterBarcode(QString text);
    // A product handed back by the product search (nothing posted for an empty map).
    QCoro::Task<ScanOutcome> addPicked(QVariantMap picked);
    // The quantity dialog's Save: the line's quantity becomes `value` (0..99999).
    QCoro::Task<myAPI::WriteResult> editQuantity(int line, int value);
    // Delete after its question.
    QCoro::Task<myAPI::WriteResult> deleteAll();

    // Save after its question: the lines as one document of the chosen type.
    // The document is recorded on this terminal before its first write; once
    // anything of it may be stored, a retry, a reopened screen or the next
    // start finishes that recorded document (its lines, type and reference),
    // and until then the lines cannot be changed.
    QCoro::Task<PostOutcome> doSaveTrans();
    QString getUpdateTypeCode() const;
    // Lines, type and quantities can change: nothing posts and no document is
    // left part-way.
    bool editable() const { return !m_posting && !hasUnfinishedDocument(); }
    // Refuses a change while the lines belong to a posting, saying why; true when refused.
    bool refuseChange();
    // The quantity dialog's start: a whole number, else 0.
    static int dialogQuantity(const QString &qty);

    const QStringList &updateTypes() const { return m_updateTypes; }
    int selectedType() const;
    void setSelectedType(int index);
    QString reference() const { return m_reference; }
    void setReference(const QString &text) { m_reference = text; emit referenceChanged(text); }
    const QList<StockTempLine> &lines() const { return m_lines; }
    int lineCount() const { return m_lineCount; }
    const Product &currentProduct() const { return m_current; }
    bool isPosting() const { return m_posting; }
    // The number of the document posted last, or of the one a failure left part-way.
    QString lastDocNo() const { return m_lastDocNo; }
    // A failed posting left a document part-way; Save finishes it.
    bool hasUnfinishedDocument() const;
    // This terminal's record of the document being posted.
    journal::SaveJournal journal() const;
    // Pause between a scan's write and the reload (ms).
    void setReloadPause(int ms) { m_reloadPauseMs = ms; }

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    // The last read that failed (the lines or a barcode look-up), told.
    QString lastReadFailure() const { return m_lastFailure; }

signals:
    void linesChanged();
    void referenceChanged(const QString &text);
    void updateTypesChanged();
    void readFailed();
    // A write was refused or did not reach the service; the message says which.
    void writeFailed(const QString &message);
    void scanSound();
    void errorSound();
    void barcodeNotFound();
    void postingChanged(bool posting);
    void editableChanged(bool editable);
    // A document left part-way was finished, or settled elsewhere (the text says so).
    void told(const QString &text);
    void posted(const QString &docNo);
    void nothingToPost();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_lastFailure;
    QCoro::Task<PostOutcome> postDocument();
    // One more unit of the product on this terminal's lines, then the lines again.
    QCoro::Task<ScanOutcome> addOne(Product product);
    void fail(const myAPI::WriteResult &r);
    void setPosting(bool on);

    QString m_deviceId;
    QString m_userName;
    QStringList m_updateTypes;
    int m_selectedType = 0;
    QString m_reference;
    QList<StockTempLine> m_lines;
    int m_lineCount = 0;
    Product m_current;
    bool m_posting = false;
    QString m_lastDocNo;
    int m_reloadPauseMs = 500;
};
