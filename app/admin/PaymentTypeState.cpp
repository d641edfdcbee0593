/*
 * Reads the payment types and the lists their editor needs, and writes changes back through the
 * service. Each of the four reads notes its outcome in m_reads under its own key, which lets
 * readWhatFailed() repeat just the failed ones and saveData() refuse choices from a list that was
 * not read. Saving and deleting share the m_busy flag, so one excludes the other, and both reload
 * the list after a success. The coroutines can outlive this object, so they hold a QPointer to it
 * and test that after a wait before touching members.
 */
#include "PaymentTypeState.h"
#include "PaymentTypeItemEditDialogState.h"

#include "client/AdminApi.h"
#include "client/PaymentApi.h"
#include "client/ListedRecord.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

#include <optional>

PaymentTypeState::PaymentTypeState(QObject *parent) : QObject(parent) {}

QString PaymentTypeState::language()
{
    // Anything but "en", an unset preference included, falls back to "th".
    const QString stored = prefs::get(prefs::languageCode);
    return stored == QLatin1String("en") ? stored : QStringLiteral("th");
}

namespace {
// The keys tie a read to its retry: note() and has() must use the same one, or a failed read would
// not be found again.
const QString kList = QStringLiteral("list");
const QString kKinds = QStringLiteral("kinds");
const QString kBanks = QStringLiteral("banks");
const QString kProviders = QStringLiteral("providers");
} // namespace

QCoro::Task<> PaymentTypeState::readKinds()
{
    // Taken before the first suspension; once the object is destroyed the pointer turns null and
    // the coroutine ends without using its members.
    QPointer<PaymentTypeState> self(this);
    QCoro::Task<QList<myAPI::ReferCodeList>> read = myAPI::getReferCodeSort();
    const auto loaded = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    // Noted for both outcomes and before the early return, so a failure is on record even though
    // the old kinds stay.
    m_reads.note(kKinds, loaded.failure);
    if (!loaded)
        co_return;
    QList<myAPI::ReferCodeList> kindsRead = *loaded.value;
    for (auto &k : kindsRead) {
        // A description "Cash" becomes the id "app.Cash"; qtTrId() gives back the id itself if no
        // translation is loaded. The byte array is a named variable because qtTrId() takes a bare
        // pointer into it.
        const QByteArray id = (QStringLiteral("app.") + k.referDesc).toUtf8();
        k.referDesc = qtTrId(id.constData());
        qDebug().noquote() << "Payment Type: " + k.referDesc;
    }
    // Assigned in one go after the loop, so kinds does not hold a mix of raw and translated names.
    kinds = kindsRead;
}

QCoro::Task<> PaymentTypeState::readBanks()
{
    QPointer<PaymentTypeState> self(this);
    QCoro::Task<QList<BankMasterModel>> read = myAPI::getBankList(language());
    const auto loaded = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    m_reads.note(kBanks, loaded.failure);
    if (loaded)
        banks = *loaded.value;
}

QCoro::Task<> PaymentTypeState::readProviders()
{
    QPointer<PaymentTypeState> self(this);
    QCoro::Task<QList<PaymentProviderModel>> read = myAPI::getPaymentProviderList(language());
    const auto loaded = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    m_reads.note(kProviders, loaded.failure);
    if (loaded)
        providers = *loaded.value;
}

QCoro::Task<> PaymentTypeState::doInitial()
{
    QPointer<PaymentTypeState> self(this);
    // The editor's lists: one that fails is told and keeps what it held.
    co_await readKinds();
    // The read returns normally even if this object went away meanwhile, so the pointer has to be
    // tested here again before the next member call.
    if (!self)
        co_return;
    co_await readBanks();
    if (!self)
        co_return;
    co_await readProviders();
    if (!self)
        co_return;
    // The payment types come last, so the editor's lists have been tried by the time listChanged
    // is emitted.
    co_await loadData();
}

QCoro::Task<> PaymentTypeState::readWhatFailed()
{
    QPointer<PaymentTypeState> self(this);
    // Each key is looked up just before its own read. If only the banks failed, the other three
    // reads are skipped.
    if (m_reads.has(kKinds)) {
        co_await readKinds();
        if (!self)
            co_return;
    }
    if (m_reads.has(kBanks)) {
        co_await readBanks();
        if (!self)
            co_return;
    }
    if (m_reads.has(kProviders)) {
        co_await readProviders();
        if (!self)
            co_return;
    }
    if (m_reads.has(kList)) {
        co_await loadData();
        if (!self)
            co_return;
    }
}

QCoro::Task<bool> PaymentTypeState::loadData()
{
    QPointer<PaymentTypeState> self(this);
    myAPI::Fields f;
    const auto list = co_await myAPI::readListChecked<PaymentTypeModel>(QStringLiteral("GetPaymentTypeList.php"), f);
    if (!self)
        co_return false;
    m_reads.note(kList, list.failure);
    if (!list)
        co_return false;  // the cards shown stay
    // Cards are built in the order of paymentTypes, so card 2 belongs to paymentTypes[2]. Both
    // lists are replaced before listChanged goes out, and a listener finds them matching.
    paymentTypes = *list;
    QList<PictureCard> cards;
    for (const auto &p : paymentTypes)
        cards.append({p.description, QString(), QUrl(), iconFor(p.type)});
    m_cards = cards;
    emit listChanged();
    co_return true;
}

PaymentTypeModel PaymentTypeState::newRecord() const
{
    PaymentTypeModel p;
    p.status = QStringLiteral("A");
    p.recordID = QStringLiteral("-1");
    // The fallback "CS" is a kind for which the editor asks for no bank, account or provider, so
    // it works without the lists.
    p.type = kinds.isEmpty() ? QStringLiteral("CS") : kinds.first().referCode;
    p.sortID = QStringLiteral("0");
    return p;
}

QString PaymentTypeState::bankToPreselect(const PaymentTypeModel &record) const
{
    // The sender field is where the editor stores the chosen bank's id. It is returned even when
    // banks does not contain it.
    if (!record.sender.isEmpty())
        return record.sender;
    return banks.isEmpty() ? QString() : banks.first().id;
}

void PaymentTypeState::setBusy(bool on)
{
    // The flag changes before the signal, so a slot that calls busy() sees the new value.
    m_busy = on;
    emit busyChanged(on);
}

QCoro::Task<bool> PaymentTypeState::saveData(PaymentTypeModel record)
{
    if (m_busy)
        co_return false;  // one save at a time: a second tap saves nothing more
    // A kind or provider picked from a list not read is not stored; a kind
    // without a provider does not wait for theirs. The bank is optional and
    // a record keeps its own when the bank list was not read.
    const bool unread = m_reads.has(kKinds)
        || (m_reads.has(kProviders) && PaymentTypeItemEditDialogState::showsProviders(record.type));
    // This stops before setBusy(true), so there is no busy state to undo.
    if (unread) {
        emit message(m_reads.text());
        co_return false;
    }
    QPointer<PaymentTypeState> self(this);
    // Set before the first suspension, so a second call made during the wait meets the flag. From
    // here on, the exits that leave this object alive must clear it.
    setBusy(true);
    // A new payment type is numbered by the service: only a row not listed
    // before the write can be it, never an older one of the same name.
    const auto sameAsSent = [](const PaymentTypeModel &row, const PaymentTypeModel &sent) {
        // Both texts must match: a "Shop" of type "QR" is not taken for a "Shop" of type "QM".
        return stored::same(row.description, sent.description, stored::Kind::Text)
               && stored::same(row.type, sent.type, stored::Kind::Text);
    };
    // The record is a by-value parameter and lives in the coroutine's frame, so it is still there
    // for the message after the wait.
    const listed::Saved saved = co_await listed::save(record, &myAPI::getPaymentTypeListAllChecked,
                                                      &myAPI::updatePaymentType, sameAsSent);
    if (!self)
        co_return false;
    if (!saved.sent) {
        setBusy(false);
        emit message(qtTrId("client.ServiceNotReached"));   // nothing was sent
        co_return false;
    }
    const myAPI::WriteResult &r = saved.write;
    // Three outcomes: true means the record was found stored, false that it was not, and empty
    // that this could not be determined.
    const std::optional<bool> found = saved.found;
    // Cleared before the reload, so a slow list read does not hold up the next save or delete.
    setBusy(false);
    if (!found) {
        emit message(qtTrId("client.MaybeStored").arg(record.description.trimmed()));
        // With the outcome unknown, a fresh list lets the user look for the record before trying
        // again.
        co_await loadData();
        co_return false;
    }
    if (!*found) {
        // A write can be reported as fine and the record still not be found; that case has its own
        // text, while a refused write shows the service's reason.
        emit message(r.ok() ? qtTrId("admin.PaymentTypeNotSaved") : r.userMessage());
        co_return false;
    }
    // Reached on the strength of found alone: a record that is there counts as saved even if the
    // write's reply was an error.
    emit message(qtTrId("app.Save"));
    // The reload's result is not passed on: the save stands, and a failed read is noted in
    // m_reads.
    co_await loadData();
    co_return true;
}

QCoro::Task<bool> PaymentTypeState::deleteData(QString recordId)
{
    // The flag is shared with saveData(), so a delete during a running save is refused without a
    // message.
    if (m_busy)
        co_return false;
    QPointer<PaymentTypeState> self(this);
    qDebug() << "Delete Data";
    setBusy(true);
    const myAPI::WriteResult r = co_await myAPI::inActivePaymentType(recordId);
    if (!self)
        co_return false;
    setBusy(false);
    // The write's own reply decides here; on a refusal the list is not reloaded and the cards stay
    // as they are.
    if (!r.ok()) {
        emit message(r.userMessage());
        co_return false;
    }
    co_await loadData();
    co_return true;
}

QString PaymentTypeState::iconFor(const QString &type)
{
    if (type == QLatin1String("CS"))
        return QStringLiteral("money");
    if (type == QLatin1String("CR"))
        return QStringLiteral("credit_card");
    if (type == QLatin1String("AP"))
        return QStringLiteral("sparkle");
    if (type == QLatin1String("QR"))
        return QStringLiteral("qr_code");
    // Codes without an icon of their own end here, "QM" and an empty type among them.
    return QStringLiteral("services");
}
