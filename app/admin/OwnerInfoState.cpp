/*
 * Holds the shop record as plain editable values, loads it together with two code lists and saves
 * it back whole. doInitial reads the record, the date formats and the tax kinds in turn, each in
 * its own try block, so one failed read does not stop the next; the outcomes are noted in m_reads.
 * save consults that note, runs firstMissing and firstNotRate and only then sends. The object may
 * be destroyed while a request is under way, so a guarded pointer is tested before members are
 * touched again.
 */
#include "OwnerInfoState.h"

#include "AdminText.h"

#include "client/AdminApi.h"
#include "client/StoreAdminApi.h"
#include "records/OwnerModel.h"
#include "shell/Money.h"

#include <QDebug>
#include <QPointer>

namespace {
// Spaces alone count as blank, though the value itself is kept and sent untrimmed.
bool blank(const QString &v) { return v.trimmed().isEmpty(); }
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
} // namespace

OwnerInfoState::OwnerInfoState(QObject *parent) : QObject(parent) {}

// Copies the service's record into the editable members. openDrawer and showTable keep their text
// as sent, so a value other than "0" or "1" survives loading.
void OwnerInfoState::fill(const OwnerModel &o)
{
    ownerName = o.name;
    address1 = o.address1;
    address2 = o.address2;
    zipCode = o.zipCode;
    phone = o.phone;
    fax = o.fax;
    email = o.email;
    taxID = o.taxID;
    taxRate = o.taxRate;
    serviceCharge = o.serviceCharge;
    taxType = o.taxType;
    dateFormat = o.dateFormat;
    // Only an exact "Y" turns a switch on.
    selfOrder = o.selfOrder == QLatin1String("Y");
    receiptMixItem = o.receiptMixItem == QLatin1String("Y");
    printOrder = o.posPrintOrder == QLatin1String("Y");
    showKDS = o.posCheckoutShowKds == QLatin1String("Y");
    crossPrintOrder = o.crossPrintOrder == QLatin1String("Y");
    crossPrintReceipt = o.crossPrintReceipt == QLatin1String("Y");
    openDrawer = o.openDrawer;
    showTable = o.orderShowTable;
}

QCoro::Task<> OwnerInfoState::doInitial()
{
    // The page can close during a request and take this object with it; self then reads as null.
    QPointer<OwnerInfoState> self(this);
    m_loading = true;
    emit loadingChanged(true);
    try {
        const QList<OwnerModel> owners = co_await myAPI::getOwnerInfo();
        if (!self)
            co_return;
        // An empty answer leaves the members as they were and emits no recordLoaded.
        if (!owners.isEmpty()) {
            fill(owners.first());
            emit recordLoaded();
        }
        // The empty text marks this read as successful under its key; a failure stores its message
        // there instead. save asks for the key "owner" later.
        m_reads.note(QStringLiteral("owner"), QString());
    } catch (const myAPI::ApiError &e) {
        if (!self)
            co_return;
        m_reads.note(QStringLiteral("owner"), myAPI::readFailureMessage(e));
        emit message(myAPI::readFailureMessage(e));
    }
    try {
        myAPI::Fields f{{QStringLiteral("sReferType"), QStringLiteral("DateFormat")}};
        myAPI::PostOptions options;
        options.timeoutMs = 30000;
        const myAPI::Reply reply = co_await myAPI::postRead(QStringLiteral("GetReferCode.php"), f, options);
        if (!self)
            co_return;
        // Rows are gathered in a local list and assigned at the end, so a row that throws halfway
        // leaves the earlier dateFormats whole.
        QList<Entry> list;
        for (const auto &row : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject o = row.toObject();
            list.append({myAPI::readKeyOrThrow(o, QStringLiteral("ReferCode"), myAPI::KeyRule::Lenient),
                         myAPI::readKeyOrThrow(o, QStringLiteral("ReferDescThai"), myAPI::KeyRule::Lenient)});
        }
        dateFormats = list;
        m_reads.note(QStringLiteral("dateFormats"), QString());
    } catch (const myAPI::ApiError &e) {
        // A missing list is only noted, with no message to the user as for the record, and the
        // load goes on to the tax kinds.
        qDebug() << "date formats not loaded:" << e.what();
        if (self)
            m_reads.note(QStringLiteral("dateFormats"), myAPI::readFailureMessage(e));
    }
    // The catch block above falls through to here even when the object is gone, so the test is
    // needed again.
    if (!self)
        co_return;
    try {
        const auto taxes = co_await myAPI::getTaxList();
        if (!self)
            co_return;
        // Cleared only after the answer has arrived; a failed request keeps the former entries.
        taxTypes.clear();
        for (const auto &t : taxes)
            taxTypes.append({t.value(QStringLiteral("code")), t.value(QStringLiteral("desc"))});
        m_reads.note(QStringLiteral("taxes"), QString());
    } catch (const myAPI::ApiError &e) {
        qDebug() << "tax types not loaded:" << e.what();
        if (self)
            m_reads.note(QStringLiteral("taxes"), myAPI::readFailureMessage(e));
    }
    if (!self)
        co_return;
    // Emitted even if a list failed, so the combos show whatever is there. m_loading is reset
    // before its signal so that a slot calling loading() sees the new value.
    emit listsLoaded();
    m_loading = false;
    emit loadingChanged(false);
}

// Returns the label id of the first blank value, in the order the fields stand on the page, so the
// user is led from top to bottom. The table holds pointers to the members, which avoids copying
// the texts.
QString OwnerInfoState::firstMissing() const
{
    const std::pair<const QString *, const char *> checks[] = {
        {&ownerName, "app.OwnerName"}, {&address1, "app.Address1"}, {&address2, "app.Address2"},
        {&zipCode, "app.ZipCode"},     {&phone, "app.Phone"},       {&fax, "app.Fax"},
        {&email, "app.Email"},         {&taxID, "app.TaxID"},       {&taxType, "app.TaxType"},
        {&taxRate, "app.TaxRate"},     {&dateFormat, "app.DateFormat"}, {&serviceCharge, "app.ServiceCharge"},
    };
    for (const auto &[value, label] : checks) {
        if (blank(*value))
            return QString::fromLatin1(label);
    }
    return QString();
}

QString OwnerInfoState::firstNotRate() const
{
    // Every sale reads these as numbers; "7%" would refuse Pay from then on.
    const std::pair<const QString *, const char *> checks[] = {
        {&taxRate, "app.TaxRate"}, {&serviceCharge, "app.ServiceCharge"}};
    for (const auto &[value, label] : checks) {
        // No number and a negative number are both refused, while 0 passes: "-1" returns the
        // label, "0" does not.
        const std::optional<double> rate = readRate(*value);
        if (!rate || *rate < 0)
            return QString::fromLatin1(label);
    }
    return QString();
}

QCoro::Task<> OwnerInfoState::readWhatFailed()
{
    co_await doInitial();
}

// The result is true only when the service stored the record and this object still exists. The
// refusals before sending emit a message, except for the first one, which returns silently.
QCoro::Task<bool> OwnerInfoState::save()
{
    if (m_saving || m_loading)
        co_return false;  // a second tap while one save runs
    if (m_reads.has(QStringLiteral("owner"))) {
        // The form holds no record read: saving it would overwrite the shop's.
        emit message(m_reads.text());
        co_return false;
    }
    const QString missing = firstMissing();
    if (!missing.isEmpty()) {
        // The byte array must be a named variable: qtTrId takes a char pointer, which has to stay
        // valid during the call.
        const QByteArray id = missing.toLatin1();
        emit message(qtTrId(id.constData()) + QLatin1Char(' ') + qtTrId("app.MustBeEnter"));
        co_return false;
    }
    const QString notRate = firstNotRate();
    if (!notRate.isEmpty()) {
        const QByteArray id = notRate.toLatin1();
        emit message(qtTrId(id.constData()) + QLatin1Char(' ') + qtTrId("admin.MustBeRate"));
        co_return false;
    }
    QPointer<OwnerInfoState> self(this);
    // Set before the first wait, so a second tap already meets the test at the top.
    m_saving = true;
    emit savingChanged(true);
    myAPI::OwnerSaveFields f;
    f.ownerName = ownerName;
    f.address1 = address1;
    f.address2 = address2;
    f.zipCode = zipCode;
    f.phone = phone;
    f.email = email;
    f.taxID = taxID;
    f.taxType = taxType;
    f.taxRate = taxRate;
    f.dateFormat = dateFormat;
    f.serviceCharge = serviceCharge;
    f.selfOrder = yn(selfOrder);
    f.crossPrintOrder = yn(crossPrintOrder);
    f.crossPrintReceipt = yn(crossPrintReceipt);
    f.receiptMixItem = yn(receiptMixItem);
    f.printOrder = yn(printOrder);
    f.showKDS = yn(showKDS);
    f.openDrawer = openDrawer;
    f.showTable = showTable;
    // The fax travels apart from the other fields and has its own outcome, faxStored, next to that
    // of the record.
    const myAPI::OwnerSaveResult saveResult = co_await myAPI::saveOwnerRecord(f, fax);
    const myAPI::WriteResult r = saveResult.record;
    if (!self)
        co_return false;
    // Reset before the result is looked at, so the save button comes back after a failure too.
    m_saving = false;
    emit savingChanged(false);
    if (!r.ok()) {
        // If the service was not reached, the user sees that reason; otherwise the general failure
        // text follows the prefix.
        emit message(qtTrId("admin.ErrorPrefix") + (r.notReached() ? r.userMessage()
                                                                    : qtTrId("admin.FailedToSaveOwnerInfo")));
        co_return false;
    }
    // A fax that was not stored changes only the message. The record itself is saved by then, so
    // saved() is still emitted and the page closes.
    emit message(saveResult.faxStored ? qtTrId("app.Save") : qtTrId("admin.FaxNotStored"));
    emit saved();
    co_return true;
}

// The tax kinds the shop's service lists, named by their Thai text: their
// labels in the screen's language. Another kind shows its text as sent.
[[maybe_unused]] const char *const kTaxTypeLabels[] = {QT_TRID_NOOP("app.ไม่มีภาษี"), QT_TRID_NOOP("app.รวมภาษี"),
                                                       QT_TRID_NOOP("app.แยกภาษี")};

// The label id is built from the text the service sent: "รวมภาษี" becomes "app.รวมภาษี". Without a
// translation the text itself is shown.
QString OwnerInfoState::taxTypeLabel(const Entry &e)
{
    return admin::translatedOr(QStringLiteral("app.") + e.desc, e.desc);
}

// Built from the code in lower case, so a code "DMY" would look for "app.ic_dmy" and otherwise
// show the description.
QString OwnerInfoState::dateFormatLabel(const Entry &e)
{
    return admin::translatedOr(QStringLiteral("app.ic_") + e.code.toLower(), e.desc);
}
