#pragma once
// The stock adjustment's logic: this terminal's adjustment lines kept on the
// service, barcode look-ups, picks and quantity edits, and the posting of
// the lines as one stock document.

#include "StockReplyRecords.h"

#include "client/ApiCore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <qcorotask.h>

class StockAdjustState : public QObject
{
    Q_OBJECT
public:
    enum class Lookup { Found, NotFound, Failed };
    enum class ScanOutcome { Ignored, Added, NotFound, WriteFailed };
    enum class PostOutcome { Posted, NothingToPost, Busy, Failed };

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
    QCoro::Task<PostOutcome> doSaveTrans();
    QString getUpdateTypeCode() const;
    // The quantity dialog's start: a whole number, else 0.
    static int dialogQuantity(const QString &qty);

    const QStringList &updateTypes() const { return m_updateTypes; }
    int selectedType() const { return m_selectedType; }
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
    bool hasUnfinishedDocument() const { return !m_resume.docNo.isEmpty(); }
    // Pause between a scan's write and the reload (ms).
    void setReloadPause(int ms) { m_reloadPauseMs = ms; }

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
    void posted(const QString &docNo);
    void nothingToPost();

private:
    QCoro::Task<PostOutcome> postDocument();
    // One more unit of the product on this terminal's lines, then the lines again.
    QCoro::Task<ScanOutcome> addOne(Product product);
    void fail(const myAPI::WriteResult &r);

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

    // What a posting that stopped has already written, so that a retry
    // finishes the same document and moves no line twice.
    struct Resume {
        QString docNo;
        QString docType;
        QString docRefer;
        bool headerDone = false;
        QHash<QString, int> itemNo;     // line key -> its item number
        QSet<QString> detailDone;       // line written
        QSet<QString> moved;            // on-hand moved
    } m_resume;
};
