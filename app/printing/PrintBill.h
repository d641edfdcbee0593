#pragma once
#include "shell/NoticeText.h"
#include "PrintJobs.h"

#include "records/BillDetailModel.h"
#include "records/BillFormatModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/PaymentTypeModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

// The print job of a stored bill, read from one of two sources: a receipt
// (the bill tables) or a table's check list (this terminal's preview rows).
// Loads the bill, its layout and the payment types, asks `question` first
// when the layout says so (no question: not printed), and prints. Reports
// true (the printer confirmed it) or false and never throws; errorMessage()
// says why it gave false, unconfirmed() whether it went out whole unconfirmed.
class PrintBill
{
public:
    enum class Source { Receipt, CheckList };

    // mode "NEW" (right after saving) or "REPRINT" (receipts only);
    // printerKind "Ethernet" or "Bluetooth".
    PrintBill(Source source, QString docNo, QString paperSize, QString printAddress, QString mode,
              QString printerKind);

    using Question = std::function<QCoro::Task<bool>()>;

    QCoro::Task<bool> print(Question question);
    QCoro::Task<bool> doCheckPrinterType();
    QString errorMessage() const { return m_error.text(); }
    NoticeText errorText() const { return m_error; }
    // After a false print(): sent whole, never confirmed by the printer.
    bool unconfirmed() const { return m_unconfirmed; }
    // Unconfirmed, to a printer known not to answer.
    bool sent() const { return m_sent; }
    // How the printing went, naming the document and the printer ("" when
    // it never reached a printer: errorMessage() says why).
    QString told() const { return m_told.text(); }
    NoticeText toldText() const { return m_told; }

    QString printerName;   // the printer's name in the printer list, for the messages
    // Told while the job waits for a busy printer (optional).
    std::function<void(const QString &)> notice;
    // Where the job is on its way to the printer (optional).
    std::function<void(PrintJobs::Step, const NoticeText &)> step;

    QString docNo;
    QString paperSize;
    QString printAddress;
    QString mode;
    QString printerKind;
    QList<BillHeaderModel> billHeaders;
    QList<BillDetailModel> billDetails;
    QList<BillFormatModel> billFormats;
    QList<BillPaymentModel> billPayments;
    QString customerName;
    QList<PaymentTypeModel> paymentTypes;
    QStringList printedLines;  // the renderer's, after print

private:
    // Reads the bill from its source; throws what the client throws.
    QCoro::Task<void> load();
    QString layoutType() const;

    Source m_source;
    NoticeText m_error;
    bool m_unconfirmed = false;
    bool m_sent = false;
    NoticeText m_told;
};
