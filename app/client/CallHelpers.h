#pragma once
// The small shapes every client call is made of (not part of the myAPI
// surface): one field, a list read, a reply body as text, a plain write,
// one key of one object, and the preferences a call sends. A read that
// fails throws ApiError (a refusal with its status): never an empty value.

#include "ApiCore.h"
#include "shell/PreferenceStore.h"

#include <QString>
#include <QStringList>

namespace myAPI::detail {

// One form field; the name is the service's own ASCII name.
inline QPair<QString, QString> field(const char *name, const QString &value)
{
    return {QString::fromLatin1(name), value};
}

inline Fields recordIdOnly(const QString &recordId)
{
    return {field("sRecordID", recordId)};
}

inline Fields idAndDescription(const QString &recordId, const QString &description)
{
    return {field("sRecordID", recordId), field("sDescription", description)};
}

inline Fields idAndSort(const QString &recordId, const QString &position)
{
    return {field("sRecordID", recordId), field("sSort", position)};
}

// The six options of a row (members optionName1..6, optionValue1..6), in
// one of the two orders the service's scripts expect.
enum class OptionOrder {
    NamesThenValues,  // sOptionName1..6, then sOptionValue1..6 (order and bill lines)
    Paired            // sOptionName1, sOptionValue1, sOptionName2, ... (cart rows)
};

template <class Row>
void appendOptions(Fields &f, const Row &r, OptionOrder order)
{
    const QString names[6] = {r.optionName1, r.optionName2, r.optionName3,
                              r.optionName4, r.optionName5, r.optionName6};
    const QString values[6] = {r.optionValue1, r.optionValue2, r.optionValue3,
                               r.optionValue4, r.optionValue5, r.optionValue6};
    if (order == OptionOrder::Paired) {
        for (int i = 0; i < 6; ++i) {
            f.append({QStringLiteral("sOptionName%1").arg(i + 1), names[i]});
            f.append({QStringLiteral("sOptionValue%1").arg(i + 1), values[i]});
        }
        return;
    }
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionName%1").arg(i + 1), names[i]});
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionValue%1").arg(i + 1), values[i]});
}

// Preferences read on the call; "" when unset.
inline QString deviceId() { return prefs::get(prefs::DeviceID); }
inline QString userName() { return prefs::get(prefs::UserName); }

// A list read: `read` turns a 200 reply into the list. Any other status, no
// answer, or a reply `read` cannot read throws ApiError naming the script:
// a failed read is never an empty list.
template <class R>
QCoro::Task<QList<R>> readListWith(QString script, Fields fields, QList<R> (*read)(const Reply &),
                                   PostOptions options = {})
{
    const Reply reply = co_await postRead(script, fields, options);
    co_return readingOf(script, [&reply, read] { return read(reply); });
}

// The common list read: through records::readList.
template <class R>
QCoro::Task<QList<R>> readList(QString script, Fields fields = {}, PostOptions options = {})
{
    return readListWith<R>(std::move(script), std::move(fields), &readListOrThrow<R>, std::move(options));
}

// The reply body as text, whatever the status (the few writes that answer
// with a text their caller reads).
inline QCoro::Task<QString> bodyOf(QString script, Fields fields)
{
    const Reply reply = co_await post(script, fields);
    co_return QString::fromUtf8(reply.body);
}

// The body of a read answered 200; otherwise throws ApiError as readList does.
inline QCoro::Task<QString> readBody(QString script, Fields fields)
{
    const Reply reply = co_await postRead(script, fields);
    co_return QString::fromUtf8(reply.body);
}

// Posts and reports what became of it (never throws).
inline QCoro::Task<WriteResult> write(QString script, Fields fields)
{
    return postWrite(std::move(script), std::move(fields));
}

// One key of one object, by readObjectKeyOrThrow's rules; throws ApiError
// naming the script unless the service answered 200 with that key.
inline QCoro::Task<QString> readKey(QString script, Fields fields, QString key,
                                    KeyRule rule = KeyRule::Strict, QStringList alsoRequired = {})
{
    const Reply reply = co_await postRead(script, fields);
    co_return readingOf(script, [&] { return readObjectKeyOrThrow(reply, key, rule, alsoRequired); });
}

// Requires each key of every element to be a text (or missing/null when
// lenient) without keeping it; throws ApiError otherwise.
inline void requireKeys(const Reply &reply, const QStringList &keys, KeyRule rule)
{
    const QJsonArray list = readJsonListOrThrow(reply);
    for (const auto &v : list) {
        const QJsonObject o = v.toObject();
        for (const QString &k : keys)
            readKeyOrThrow(o, k, rule);
    }
}

} // namespace myAPI::detail
