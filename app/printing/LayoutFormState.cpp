/*
 * Keeps a layout's values as strings in one hash and moves them between the editor and the
 * service. A load fills a copy of the hash and swaps it in only when every field could be read and
 * nothing newer happened meanwhile; two counters, one raised per load and one per edit, decide
 * that. A save refuses while a failed read is noted, then posts the fields in their defined order.
 * The coroutines that talk to the service hold a QPointer to the object and leave without touching
 * members if it was destroyed during the wait.
 */
#include "LayoutFormState.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QFile>

#include <memory>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

LayoutFormState::LayoutFormState(FormDef formDef, QObject *parent)
    : QObject(parent)
    , m_form(std::move(formDef))
{
    // Every field has a value from the start, so a save without a stored layout still posts them
    // all: switches off, sizes M, texts empty.
    for (const Field &f : std::as_const(m_form.fields))
        m_values.insert(f.key, f.kind == Kind::Flag ? QStringLiteral("0")
                               : f.kind == Kind::Size ? QStringLiteral("M")
                                                      : QString());
}

const QStringList &LayoutFormState::sizeList()
{
    static const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"),
                                   QStringLiteral("XL"), QStringLiteral("XXL")};
    return sizes;
}

const QStringList &LayoutFormState::paperList()
{
    static const QStringList papers{QStringLiteral("58"), QStringLiteral("80")};
    return papers;
}

bool LayoutFormState::flag(const QString &key) const
{
    return m_values.value(key) == QLatin1String("1");
}

QString LayoutFormState::size(const QString &key) const
{
    return m_values.value(key);
}

QString LayoutFormState::text(const QString &key) const
{
    return m_values.value(key);
}

void LayoutFormState::markEdited()
{
    // Raising the counter makes a load already under way stale, so its reply cannot replace what
    // the user just entered.
    ++m_editSerial;
}

void LayoutFormState::setFlag(const QString &key, bool on)
{
    m_values.insert(key, on ? QStringLiteral("1") : QStringLiteral("0"));
    markEdited();
    emit valuesChanged();
}

void LayoutFormState::setSize(const QString &key, const QString &size)
{
    m_values.insert(key, size);
    markEdited();
    emit valuesChanged();
}

void LayoutFormState::setText(const QString &key, const QString &text)
{
    // Texts are typed character by character: no redraw for each.
    m_values.insert(key, text);
    markEdited();
}

QCoro::Task<void> LayoutFormState::doInitial()
{
    co_await loadFormat();
}

QCoro::Task<void> LayoutFormState::setPaperSize(QString paper)
{
    // Choosing the current width again must not reload, which would throw away unsaved edits.
    if (!paperList().contains(paper) || paper == m_paper)
        co_return;
    // Set before the load, because docType() is built from it: "RECEIPT" and "80" give
    // "RECEIPT80".
    m_paper = paper;
    co_await loadFormat();
}

QCoro::Task<void> LayoutFormState::loadFormat()
{
    QPointer<LayoutFormState> self(this);
    const quint64 serial = ++m_loadSerial;
    const quint64 editsAtStart = m_editSerial;
    // Loads can overlap, so they are counted: with two running the count goes 1, 2, 1, 0, and
    // loadingChanged is emitted only at the first step and the last.
    if (m_loading++ == 0)
        emit loadingChanged(true);
    auto finish = [self] {
        if (self && --self->m_loading == 0)
            emit self->loadingChanged(false);
    };
    const QString docType = this->docType();
    const QString script = m_form.loadScript;
    myAPI::Fields f{{QStringLiteral("sDocType"), docType}};
    QString failure;
    std::optional<QJsonObject> row;
    try {
        // A refused read throws: it is never taken for a width with no layout.
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        const QJsonArray rows = myAPI::readingOf(script, [&reply] { return myAPI::readJsonListOrThrow(reply); });
        // Only the first row counts. With an empty list row stays unset and the values are left
        // alone.
        if (!rows.isEmpty())
            row = rows.first().toObject();
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << QStringLiteral("Error loading %1: ").arg(m_form.logName) << e.what();
        failure = myAPI::readFailureMessage(e);
    }
    if (!self)
        co_return;
    // A later load, or the user's own edits, win over this reply.
    const bool stale = serial != m_loadSerial || editsAtStart != m_editSerial;
    // Say 58 starts as load 1 and the user picks 80, which is load 2: when load 1 answers, 1
    // differs from 2 and its row is ignored.
    if (!stale && row) {
        // Filled in a copy, so a bad field halfway leaves the shown values untouched.
        QHash<QString, QString> loaded = m_values;
        for (const Field &fd : std::as_const(m_form.fields)) {
            const QJsonValue v = row->value(fd.key);
            if (fd.kind == Kind::Flag) {
                // Only the text "1" switches a flag on; a missing key, a null or a JSON number 1
                // gives "0".
                loaded.insert(fd.key, v.isString() && v.toString() == QLatin1String("1") ? QStringLiteral("1")
                                                                                        : QStringLiteral("0"));
                continue;
            }
            // Missing or null counts as unset and takes the same default as in the constructor.
            if (v.isUndefined() || v.isNull()) {
                loaded.insert(fd.key, fd.kind == Kind::Size ? QStringLiteral("M") : QString());
            } else if (v.isString()) {
                loaded.insert(fd.key, v.toString());
            } else {
                // A number, boolean, object or list where a text belongs fails the whole layout,
                // not just this field; the failure goes to m_reads, which saveFormat() checks.
                failure = myAPI::readFailureMessage(
                    myAPI::unreadableReply(QStringLiteral("%1 is not a text").arg(fd.key).toStdString(), script));
                break;
            }
        }
        if (failure.isEmpty()) {
            m_values = loaded;
            emit valuesChanged();
        }
    }
    // Only the width now chosen tells its read; what the form showed stays.
    if (serial == m_loadSerial)
        m_reads.note(QStringLiteral("layout"), failure);
    // Comes last, so the form is unlocked only after the new values have been shown.
    finish();
}

myAPI::Fields LayoutFormState::saveFields() const
{
    myAPI::Fields f{{QStringLiteral("sDocType"), docType()}};
    for (const Field &fd : std::as_const(m_form.fields))
        f.append({fd.formField, m_values.value(fd.key)});
    return f;
}

QCoro::Task<> LayoutFormState::readWhatFailed()
{
    if (m_reads.any())
        co_await loadFormat();
}

QCoro::Task<bool> LayoutFormState::saveFormat()
{
    if (m_saving)
        co_return false;
    if (m_reads.any()) {
        // The form holds another width's values or none read: they would overwrite this one's.
        emit message(m_reads.text(), false);
        co_return false;
    }
    if (m_form.needsServer) {
        if (defaults::storedCloudId().isEmpty() || defaults::storedServerName().isEmpty()) {
            emit message(qtTrId("printsetup.ServerIncomplete"), false);
            co_return false;
        }
    }
    QPointer<LayoutFormState> self(this);
    // Raised only after the checks above, so none of their early returns can leave it set.
    m_saving = true;
    // A snapshot: edits made while the request is out stay in the form but are not part of this
    // save.
    const myAPI::Fields f = saveFields();
    const myAPI::WriteResult r = co_await myAPI::postWrite(m_form.saveScript, f);
    if (!self)
        co_return false;
    m_saving = false;
    const QString body = QString::fromUtf8(r.body).trimmed();
    // An OK status is not enough: the body, with surrounding whitespace removed, must be exactly
    // "1".
    if (r.ok() && body == QLatin1String("1")) {
        emit message(qtTrId("printsetup.Saved"), true);
        emit saved();
        co_return true;
    }
    if (r.ok() && body == QLatin1String("-1")) {
        emit message(qtTrId("printsetup.NotSaved"), false);
    } else if (r.notReached()) {
        qDebug().noquote() << QStringLiteral("Error saving %1: ").arg(m_form.logName) + r.detail;
        emit message(qtTrId("printsetup.SaveError").arg(r.userMessage()), false);
    } else {
        // Any other answer did not store the layout either.
        emit message(r.ok() ? qtTrId("printsetup.NotSaved") : r.userMessage(), false);
    }
    co_return false;
}

namespace {

constexpr qint64 kMaxLogoBytes = 1024000;

QString serverName()
{
    return defaults::storedServerName();
}

QString layoutCloudId()
{
    return defaults::storedCloudId();
}

} // namespace

QString LayoutFormState::logoUrl()
{
    return serverName() + QStringLiteral("/Restaurant/Data/") + layoutCloudId()
        + QStringLiteral("/Images/Logo/logo_header.bmp");
}

QCoro::Task<bool> LayoutFormState::uploadImage(QString file)
{
    const QString cloud = layoutCloudId();
    const QString server = serverName();
    if (cloud.isEmpty() || server.isEmpty()) {
        emit message(qtTrId("printsetup.ServerIncomplete"), false);
        co_return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Error uploading image: " + in.errorString();
        emit message(qtTrId("printsetup.UploadError"), false);
        co_return false;
    }
    // Checked before reading, so an oversized file is not loaded into memory. Exactly 1,024,000
    // bytes passes; one more is refused.
    if (in.size() > kMaxLogoBytes) {
        emit message(qtTrId("printsetup.LogoTooLarge"), false);
        co_return false;
    }
    const QByteArray bytes = in.readAll();
    QPointer<LayoutFormState> self(this);
    // Through the client: posted once (a lost reply is never sent again
    // behind the user's back) and never redirected.
    myAPI::FilePart logo;
    logo.field = QStringLiteral("filUpload");
    // The name is fixed, whatever file was picked: it is the one logoUrl() ends with.
    logo.fileName = QStringLiteral("logo_header.bmp");
    logo.content = bytes;
    myAPI::PostOptions options;
    options.sendDbf = false;
    const QUrl url(server + QStringLiteral("/Restaurant/v01-01/Data/") + cloud + QStringLiteral("/Images/UploadLogo.php"));
    const myAPI::Fields noFields;
    myAPI::Reply reply;
    try {
        reply = co_await myAPI::postMultipart(url, noFields, logo, options);
    } catch (const myAPI::ApiError &e) {
        // The exception can arrive after the wait too, so the object is checked here and again
        // below on the normal path.
        if (!self)
            co_return false;
        qDebug().noquote() << "Error uploading image: " + QString::fromUtf8(e.what());
        const myAPI::WriteResult lost = myAPI::WriteResult::unreached(e);
        // When no answer came or the request was redirected, the client's own wording tells the
        // user so; other failures get the general upload error.
        emit message(lost.unanswered || !lost.redirectedFrom.isEmpty() ? lost.userMessage()
                                                                        : qtTrId("printsetup.UploadError"),
                     false);
        co_return false;
    }
    if (!self)
        co_return false;
    if (!reply.ok()) {
        emit message(myAPI::WriteResult::of(reply).userMessage(), false);
        co_return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
    if (!doc.isObject()) {
        qDebug().noquote() << "Error uploading image: the reply is not JSON";
        emit message(qtTrId("printsetup.UploadError"), false);
        co_return false;
    }
    const QJsonObject o = doc.object();
    // Success is StatusID as the text "1"; toString() gives an empty string for a JSON number,
    // which ends in the failure below.
    if (o.value(QStringLiteral("StatusID")).toString() == QLatin1String("1")) {
        emit message(qtTrId("printsetup.UploadDone"), true);
        co_return true;
    }
    emit message(qtTrId("printsetup.UploadFailed").arg(o.value(QStringLiteral("Error")).toString()), false);
    co_return false;
}
