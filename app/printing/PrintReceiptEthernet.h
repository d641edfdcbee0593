#pragma once
#include "shell/NoticeText.h"
#include "PrintJobs.h"
#include "PrinterConnection.h"

#include "records/BillDetailModel.h"
#include "records/BillFormatModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/PaymentTypeModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <QStringList>

#include <optional>
#include <qcoro/qcorotask.h>

// Prints one stored bill (table bill "RECEIPT" or counter sale "POS") on a
// network printer: header from the layout, the lines, totals, payment block,
// queue number, footer, optional link QR, print time, cut, drawer and beep.
// The check list is its twin (PrintCheckListEthernet) and differs only where
// `isCheckList()` says so.
class PrintReceiptEthernet
{
public:
    PrintReceiptEthernet(QList<BillDetailModel> details, QList<BillFormatModel> formats,
                         QList<BillHeaderModel> headers, QList<BillPaymentModel> payments, QString customerName,
                         QString docNo, QString paperSize, QList<PaymentTypeModel> paymentTypes,
                         QString printAddress, QString mode);
    virtual ~PrintReceiptEthernet() = default;

    // True only when the printer confirmed the whole document. Never throws.
    QCoro::Task<bool> print();
    // After a false print(): the whole document was sent but the printer
    // never confirmed it; it may or may not be on the paper.
    bool unconfirmed() const { return m_unconfirmed; }
    // Unconfirmed, to a printer known not to answer (no wait was paid).
    bool sent() const { return m_sent; }
    // Told while the job waits for a busy printer (optional).
    void setNotice(std::function<void(const QString &)> notice) { m_notice = std::move(notice); }
    // Where the job is: waiting for a busy printer, leaving (optional).
    void setStep(std::function<void(PrintJobs::Step, const NoticeText &)> step) { m_step = std::move(step); }
    // A translated text of what went wrong when print() gave false.
    QString errorMessage() const { return m_errorMessage; }
    // How the last print went, naming the document and the printer.
    QString told() const { return m_told.text(); }
    NoticeText toldText() const { return m_told; }
    // The printer's name in the printer list, for the messages.
    void setPrinterName(const QString &name) { m_printerName = name; }
    // The texts of the last print's lines as sent, a two-column line as
    // "left | right": what the paper says, without reading the bitmaps.
    QStringList printedLines() const { return m_printed; }

    void buildFormat(const QList<QJsonObject> &formats);

    static QString maskAccountID(const QString &accountID);
    static QString _getItemFullName(const BillDetailModel &line);
    static QString _formatOptionValue(const QString &value);
    // Where the payment block and the PromptPay QR look up their type.
    int paymentTypeIndex() const;

protected:
    virtual bool isCheckList() const { return false; }

    QCoro::Task<void> doPrintHeader(PrinterConnection *printer);
    QCoro::Task<void> doPrintDetail(PrinterConnection *printer);
    QCoro::Task<void> doPrintFooter(PrinterConnection *printer);
    QCoro::Task<void> doCoPayment(PrinterConnection *printer);
    QCoro::Task<void> printHorizonLine(PrinterConnection *printer);

    QCoro::Task<void> text(PrinterConnection *printer, QString line, QString size, bool bold = false,
                           bool center = false);
    QCoro::Task<void> columns(PrinterConnection *printer, QString left, QString right);

    QString setting(const char *key) const { return m_format.value(QLatin1String(key)).toString(); }
    bool on(const char *key) const { return setting(key) == QLatin1String("1"); }

    // An amount of the document in "#,##0.00". A text that is no number is
    // printed as stored and noted, so the receipt still reaches its end.
    QString amountText(const QString &field, const QString &value);
    // The quantity of a line as a whole number; noted and nullopt otherwise.
    std::optional<long long> lineQty(const BillDetailModel &line);
    void noteUnreadable(const QString &field, const QString &value);
    // A split payment: the sale's own payment rows make the payment block.
    bool isSplitPayment() const;

    QList<BillDetailModel> m_details;
    QList<BillFormatModel> m_formats;
    QList<BillHeaderModel> m_headers;
    QList<BillPaymentModel> m_payments;
    QString m_customerName;
    QString m_docNo;
    QString m_paperSize;
    QList<PaymentTypeModel> m_paymentTypes;
    QString m_printAddress;
    QString m_mode;

    QJsonObject m_format; // the first layout row; missing keys read as ""
    BillHeaderModel m_header;
    QString m_logoUrl;
    int m_paymentIndex = 0;
    QString m_errorMessage;
    bool m_unconfirmed = false;
    std::function<void(const QString &)> m_notice;
    std::function<void(PrintJobs::Step, const NoticeText &)> m_step;
    bool m_sent = false;
    NoticeText m_told;
    QString m_printerName;
    QStringList m_unreadable; // "field: text" of each number that could not be read
    QStringList m_printed;
};
