#pragma once
// A paid bill (counter sale "POS" or table bill "RECEIPT") as steps of the
// journal: its header (stored standing: from then on it counts as a sale),
// the customer display's payment line, each payment line, the gateway
// reference, each bill line and the stock-out document (number, header, each
// line and its on-hand move). A stored header with the rest missing is a sale
// half written, so whoever finds one settles it at once (next Pay, reopening,
// start).
//
// Everything the steps send is kept in the journal first (PaidBill), so a
// new screen or a new start sends exactly what the first try would have.

#include "documents/SaveJournal.h"
#include "shell/NoticeText.h"
#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace paidbill {

struct PaidBill {
    BillHeaderModel header;
    QString payWith;          // the customer display's payment line
    QList<BillPaymentModel> payments;
    // An online payment's reference against the receipt; empty provider: none.
    QString gatewayProvider;
    QString gatewayReference;
    QString gatewayStatus;
    QString cloudId;
    QList<BillDetailModel> lines;
    QString stockDocType;     // "SDP" or "SDS"
};

// An online payment's reference goes against the receipt for the two
// gateways that hand one over; nothing for any other payment.
void setGateway(PaidBill &bill, const QString &provider, const QString &reference, const QString &cloudId);

void keep(journal::SaveJournal j, const PaidBill &bill);
// A digest of everything the bill writes (to tell the same bill again).
QByteArray fingerprintOf(const PaidBill &bill);
std::optional<PaidBill> keptIn(const journal::SaveJournal &j);

// The steps that store the bill kept in the journal.
QList<journal::Step> storeSteps(journal::SaveJournal j, PaidBill bill);
// The steps that take a bill back, only what is known done: the receipt
// cancelled when it stands, each on-hand move known stored returned once. A
// move in doubt (sent, no reply, and its stock line could not tell) is never
// moved either way.
QList<journal::Step> undoSteps(journal::SaveJournal j, PaidBill bill);
// The stock lines whose on-hand move is in doubt, and the notes that name
// each item to check on the stock card.
QList<BillDetailModel> movesInDoubt(const journal::SaveJournal &j, const PaidBill &bill);
QStringList stockCardNotes(const journal::SaveJournal &j, const PaidBill &bill);
// The same, as text ids (told again in the language chosen later).
QList<NoticeText> stockCardTold(const journal::SaveJournal &j, const PaidBill &bill);

// The receipt number, drawn once into the journal by the step "receipt.number"
// (a number drawn twice only leaves a gap).
journal::Step receiptNumberStep(journal::SaveJournal j, QString deviceId);
QString receiptNo(const journal::SaveJournal &j);
// The stock document's number kept in the journal ("" until drawn).
QString stockNo(const journal::SaveJournal &j);
// Anything of the receipt may be on the service.
bool anythingSent(const journal::SaveJournal &j);
// The receipt's header is known stored.
bool headerStored(const journal::SaveJournal &j);
// The step that stores the header (the first of storeSteps).
journal::Step headerStep(journal::SaveJournal j, const PaidBill &bill);

// Orders whose bill is paid and stored but whose table could not be closed
// yet (another order came onto it): kept per table until the table's next
// close, which closes them with the bill of that other order.
extern const QString kTableCloseKind;
void keepForClose(const QString &tableNo, const QStringList &orders, const QString &receiptNo);
QStringList waitingForClose(const QString &tableNo);
QStringList receiptsWaitingForClose(const QString &tableNo);

// The translation key naming a paid bill's step in a failure message.
const char *stepLabel(const QString &step);

} // namespace paidbill
