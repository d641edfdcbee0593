#include "ViewReceiptDialogState.h"

#include "client/BillApi.h"
#include "client/DocNumbers.h"
#include "client/PrinterApi.h"
#include "printing/PrintReceipt.h"
#include "shell/AppSetting.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QPointer>

ViewReceiptDialogState::ViewReceiptDialogState(OnCancel onCancel, Header h, QObject *parent)
    : QObject(parent), header(std::move(h)), m_onCancel(std::move(onCancel))
{
    cancelReceiptRight = appSetting.cancelReceipt;
}

bool ViewReceiptDialogState::returnsToStock(const ReceiptListModel &line)
{
    if (line.buffet != u"N" || line.stock != u"Y")
        return false;
    bool ok = false;
    const int qty = line.qty.trimmed().toInt(&ok);
    return ok && qty > 0;
}

QCoro::Task<> ViewReceiptDialogState::doInitial()
{
    QPointer<ViewReceiptDialogState> self(this);
    co_await getReceiptList();
    if (self)
        getCustomerInfo();
}

QCoro::Task<bool> ViewReceiptDialogState::getReceiptList()
{
    QPointer<ViewReceiptDialogState> self(this);
    receiptItemData.clear();
    stockLineCount = 0;
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), header.docNo});
    const myAPI::ListResult<ReceiptListModel> lines =
        co_await myAPI::readListChecked<ReceiptListModel>(QStringLiteral("GetBillDetail.php"), f);
    if (!self)
        co_return false;
    if (!lines) {
        emit message(qtTrId("client.ServiceNotReached"));
        emit linesChanged();
        co_return false;
    }
    for (const ReceiptListModel &line : *lines)
        if (returnsToStock(line))
            ++stockLineCount;
    receiptItemData = *lines;
    emit linesChanged();
    co_return true;
}

QCoro::Task<> ViewReceiptDialogState::getCustomerInfo()
{
    QPointer<ViewReceiptDialogState> self(this);
    customerName.clear();
    try {
        myAPI::Fields f;
        f.append({QStringLiteral("sCustomerCode"), header.customerCode});
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetCustomerName.php"), f);
        if (!self || !reply.ok())
            co_return;
        customerName = myAPI::readObjectKeyOrThrow(reply, QStringLiteral("CustomerName"));
        emit customerChanged();
    } catch (const myAPI::ApiError &e) {
        qWarning() << "receipt view: customer name:" << e.what();
    }
}

QCoro::Task<bool> ViewReceiptDialogState::doPrintReceipt(QWidget *context)
{
    QPointer<ViewReceiptDialogState> self(this);
    const QString device =
        appSetting.printReceiptPath == u"NETWORK" ? QStringLiteral("NETWORK") : appSetting.deviceID;
    QList<ReceiptPrinterModel> printers;
    try {
        printers = co_await myAPI::getReceiptPrinter(device);
    } catch (const myAPI::ApiError &e) {
        qWarning() << "receipt view: printers:" << e.what();
    }
    if (!self)
        co_return false;
    if (printers.isEmpty()) {
        emit message(qtTrId("app.NotPrint"));
        co_return false;
    }
    const ReceiptPrinterModel &p = printers.first();
    const QString kind = p.printerType == u"1" ? QStringLiteral("Bluetooth") : QStringLiteral("Ethernet");
    PrintReceipt job(header.docNo, p.paperSize, p.printAddress, QStringLiteral("REPRINT"), kind);
    const bool printed = co_await job.checkPrinterType(context);
    if (!self)
        co_return printed;
    if (printed)
        emit message(qtTrId("app.PrintedSuccessfully"));
    else
        emit message(job.errorMessage().isEmpty() ? qtTrId("app.NotPrint") : job.errorMessage());
    co_return printed;
}

QCoro::Task<ViewReceiptDialogState::CancelResult> ViewReceiptDialogState::doCancel()
{
    if (cancelReceiptRight != u"Y") {
        emit message(qtTrId("app.NotAllowReceiptCancel"));
        co_return CancelResult::NotAllowed;
    }
    if (m_cancelling || !m_onCancel)
        co_return CancelResult::Refused;  // a second tap while cancelling
    m_cancelling = true;
    QPointer<ViewReceiptDialogState> self(this);
    const myAPI::WriteResult r = co_await m_onCancel(header.docNo);
    if (!self)
        co_return CancelResult::Refused;
    m_cancelling = false;
    if (!r) {
        // Already cancelled elsewhere (refused) or not reached: no stock moves.
        emit message(r.refused() ? qtTrId("checkout.AlreadyCancelled") : r.userMessage());
        co_return CancelResult::Refused;
    }
    header.status = QStringLiteral("I");
    if (stockLineCount > 0 && !co_await doReturnStock())
        co_return CancelResult::StockNotReturned;
    co_return CancelResult::Cancelled;
}

QCoro::Task<bool> ViewReceiptDialogState::doReturnStock()
{
    QPointer<ViewReceiptDialogState> self(this);
    const QList<ReceiptListModel> lines = receiptItemData;
    const QString docNo = header.docNo;
    auto fail = [&](const QString &why) {
        if (self)
            emit message(qtTrId("checkout.StockNotReturned").arg(docNo, why));
        return false;
    };
    try {
        const QString sir = co_await myAPI::getDocNo(QStringLiteral("SIR"));
        if (sir.isEmpty())
            co_return fail(qtTrId("checkout.NoDocumentNumber"));
        StockHeaderModel h;
        h.status = QStringLiteral("A");
        h.docType = QStringLiteral("SIR");
        h.docNo = sir;
        h.docRefer = docNo;
        h.userName = appSetting.userName;
        h.deviceID = appSetting.deviceID;
        myAPI::WriteResult r = co_await myAPI::addStockHeader(h);
        if (!r)
            co_return fail(r.userMessage());
        if (self)
            stockHeader = h;
        int item = 0;
        for (const ReceiptListModel &line : lines) {
            if (!returnsToStock(line))
                continue;
            ++item;
            const QString before = co_await myAPI::getQuantityForward(line.productCode, line.item);
            StockDetailModel d;
            d.status = QStringLiteral("A");
            d.docType = QStringLiteral("SIR");
            d.docNo = sir;
            d.item = QString::number(item);
            d.productID = line.productCode;
            d.productItem = line.item;
            d.description = mixChoice(line.productName, line.choiceValue1, line.choiceValue2, line.choiceValue3,
                                      line.optionName1, QString(), line.optionName2, QString(), line.optionName3,
                                      QString(), line.optionName4, QString(), line.optionName5, QString(),
                                      line.optionName6, QString(), line.remark);
            d.befQty = before;
            d.qty = line.qty;
            d.cost = line.unitCost;
            d.price = line.unitPrice;
            r = co_await myAPI::addStockDetail(d);
            if (r)
                r = co_await myAPI::updateOnHand(QStringLiteral("I"), line.productCode, line.item, line.qty);
            if (!r)
                co_return fail(r.userMessage());
        }
        co_return true;
    } catch (const myAPI::ApiError &e) {
        qWarning() << "receipt view: stock return:" << e.what();
        co_return fail(qtTrId("client.ServiceNotReached"));
    }
}
