#pragma once
// Field tables and the one generic reader/writer behind every service record.
//
// A record is a plain struct of QString fields (std::optional<QString> where a
// field may be absent) that names its fields once, in a static table of
// (member, JSON key, reading rule). The reader and the writers below walk that
// table; nothing else knows the keys. Any library can declare a record:
//
//     // SaleItem.h
//     #include "records/JsonRecord.h"
//     struct SaleItem {
//         QString recordID;
//         QString productName;
//         QString remark;
//         std::optional<QString> price;
//         static const records::FieldTable<SaleItem> &jsonFields();
//         bool operator==(const SaleItem &) const = default;
//     };
//
//     // SaleItem.cpp
//     const records::FieldTable<SaleItem> &SaleItem::jsonFields()
//     {
//         using namespace records;
//         static const FieldTable<SaleItem> table{
//             strict(&SaleItem::recordID, "RecordID"),
//             lenient(&SaleItem::productName, "ProductName"),
//             lenient(&SaleItem::remark, "Remark", "-"),      // default "-" when missing or null
//             convertedOrAbsent(&SaleItem::price, "Price"),   // 12.50 -> "12.5"
//         };
//         return table;
//     }
//
//     auto items = records::readList<SaleItem>(reply.body);   // std::nullopt on any failure
//
// The table order is the order toJson/toMap/toJsonBytes write the keys in, so a
// record whose map lists keys in another order than its fields simply lists its
// table in the map's order. Per-field exceptions are modifiers on the entry:
//     .writtenAs("paymentGateway")   read from one key, written under another
//     .orKey("apiKey")               read from a second key when the first is missing or null
//     .writesConstant("A")           the map carries a constant instead of the field
//     .notWritten()                  read but left out of the map
//     .notRead()                     written but never read (stays at its start value)
//     .trimmed()                     white space removed from both ends after reading
//
// Reading rules (a missing key and a JSON null are read alike):
//     strict             JSON string -> the text; anything else fails the read
//     lenient            string -> text; missing/null -> default ("" unless given); other types fail
//     optional           string -> text; missing/null -> absent; other types fail
//     converted          any value -> its text form; missing/null -> ""
//     convertedOrAbsent  any value -> its text form; missing/null -> absent
//     isoDateTime        a JSON string holding an ISO 8601 date[ time][zone]; anything else fails
// Text forms: 12 -> "12", 12.50 -> "12.5", 12.0 -> "12.0", 1e2 -> "100.0",
// true -> "true"; a list or object gives its compact JSON text.
//
// readList/readObject read the reply bytes with our own parser, which keeps
// the source text of every number (QJsonValue cannot tell 12 from 12.0).
// fromJson takes an already decoded QJsonObject, where an integral number
// written with a point reads as the bare integer ("12"). A failed read is
// std::nullopt; nothing throws.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace records {

enum class Rule : quint8 { Strict, Lenient, Optional, Converted, ConvertedOrAbsent, DateTime, NotRead };

// One entry of a record's field table.
template<class R>
struct Field {
    using Text = QString R::*;
    using MaybeText = std::optional<QString> R::*;
    using MaybeDateTime = std::optional<QDateTime> R::*;

    std::variant<Text, MaybeText, MaybeDateTime> member;
    QLatin1StringView key;        // read from, and written under unless writeKey is set
    Rule rule = Rule::Strict;
    QLatin1StringView defaultText; // lenient default
    QLatin1StringView secondKey;  // read when key is missing or null
    QLatin1StringView writeKey;   // written under this key instead of key
    QLatin1StringView constant;   // written in place of the field when writeConstant
    bool writeConstant = false;
    bool written = true;
    bool trim = false;

    Field writtenAs(const char *k) const { Field f = *this; f.writeKey = QLatin1StringView(k); return f; }
    Field orKey(const char *k) const { Field f = *this; f.secondKey = QLatin1StringView(k); return f; }
    Field writesConstant(const char *c) const { Field f = *this; f.constant = QLatin1StringView(c); f.writeConstant = true; return f; }
    Field notWritten() const { Field f = *this; f.written = false; return f; }
    Field notRead() const { Field f = *this; f.rule = Rule::NotRead; return f; }
    Field trimmed() const { Field f = *this; f.trim = true; return f; }
    QLatin1StringView outputKey() const { return writeKey.isEmpty() ? key : writeKey; }
};

// The table order is the write order of the map forms.
template<class R>
using FieldTable = std::vector<Field<R>>;

template<class R>
Field<R> strict(QString R::*m, const char *key)
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::Strict; return f; }

template<class R>
Field<R> lenient(QString R::*m, const char *key, const char *defaultText = "")
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::Lenient; f.defaultText = QLatin1StringView(defaultText); return f; }

template<class R>
Field<R> optional(std::optional<QString> R::*m, const char *key)
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::Optional; return f; }

template<class R>
Field<R> converted(QString R::*m, const char *key)
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::Converted; return f; }

template<class R>
Field<R> convertedOrAbsent(std::optional<QString> R::*m, const char *key)
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::ConvertedOrAbsent; return f; }

template<class R>
Field<R> isoDateTime(std::optional<QDateTime> R::*m, const char *key)
{ Field<R> f; f.member = m; f.key = QLatin1StringView(key); f.rule = Rule::DateTime; return f; }

// A record: a type with a static field table.
template<class R>
concept Record = requires {
    { R::jsonFields() } -> std::convertible_to<const FieldTable<R> &>;
};

// The map form with its key order kept. Values are QString, a null QVariant
// for an absent field, or QDateTime for a date-and-time field.
using OrderedMap = QList<QPair<QString, QVariant>>;

namespace detail {

enum class Kind : quint8 { Missing, Null, String, Number, Bool, Array, Object };

// One looked-up value: its kind and its text (the string itself, or the text
// form of any other value).
struct Cell {
    Kind kind = Kind::Missing;
    QString text;
};

// One JSON object to read fields from.
class Source {
public:
    virtual ~Source() = default;
    virtual Cell cell(QLatin1StringView key) const = 0;
};

// What one rule makes of one cell.
struct Outcome {
    bool ok = false;
    bool present = false;
    QString text;
    QDateTime dateTime;
};

Outcome apply(Rule rule, const Cell &cell, QLatin1StringView defaultText);
std::unique_ptr<Source> sourceOf(const QJsonObject &o);

// Parses bytes with our own parser; calls `each` with every element of a top
// list (all must be objects) or with the top object. False on any failure.
bool forEachListObject(const QByteArray &json, const std::function<bool(const Source &)> &each);
bool withTopObject(const QByteArray &json, const std::function<bool(const Source &)> &each);

QJsonObject toJsonObject(const OrderedMap &map);
QByteArray toJsonBytes(const OrderedMap &map);

template<class R>
bool readInto(const Source &src, const FieldTable<R> &table, R &r)
{
    for (const Field<R> &f : table) {
        if (f.rule == Rule::NotRead)
            continue;
        Cell c = src.cell(f.key);
        if (!f.secondKey.isEmpty() && (c.kind == Kind::Missing || c.kind == Kind::Null))
            c = src.cell(f.secondKey);
        Outcome out = apply(f.rule, c, f.defaultText);
        if (!out.ok)
            return false;
        if (f.trim && out.present)
            out.text = out.text.trimmed();
        if (auto m = std::get_if<typename Field<R>::Text>(&f.member)) {
            r.**m = out.text;
        } else if (auto m = std::get_if<typename Field<R>::MaybeText>(&f.member)) {
            if (out.present)
                r.**m = out.text;
            else
                (r.**m).reset();
        } else if (auto m = std::get_if<typename Field<R>::MaybeDateTime>(&f.member)) {
            if (out.present)
                r.**m = out.dateTime;
            else
                (r.**m).reset();
        }
    }
    return true;
}

} // namespace detail

// One record from an already decoded object.
template<Record R>
std::optional<R> fromJson(const QJsonObject &o, const FieldTable<R> &table = R::jsonFields(), R start = R{})
{
    auto src = detail::sourceOf(o);
    if (!detail::readInto(*src, table, start))
        return std::nullopt;
    return start;
}

// A JSON list of objects; any failing element fails the whole read.
// `table`/`start` read a partial record (fields outside the table keep `start`).
template<Record R>
std::optional<QList<R>> readList(const QByteArray &json, const FieldTable<R> &table = R::jsonFields(), const R &start = R{})
{
    QList<R> out;
    const bool ok = detail::forEachListObject(json, [&](const detail::Source &src) {
        R r = start;
        if (!detail::readInto(src, table, r))
            return false;
        out.append(std::move(r));
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

// One JSON object.
template<Record R>
std::optional<R> readObject(const QByteArray &json, const FieldTable<R> &table = R::jsonFields(), const R &start = R{})
{
    std::optional<R> out;
    const bool ok = detail::withTopObject(json, [&](const detail::Source &src) {
        R r = start;
        if (!detail::readInto(src, table, r))
            return false;
        out = std::move(r);
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

// The map form in table order.
template<Record R>
OrderedMap toMap(const R &r)
{
    OrderedMap map;
    const FieldTable<R> &table = R::jsonFields();
    map.reserve(qsizetype(table.size()));
    for (const Field<R> &f : table) {
        if (!f.written)
            continue;
        QVariant v;
        if (f.writeConstant) {
            v = QString(f.constant);
        } else if (auto m = std::get_if<typename Field<R>::Text>(&f.member)) {
            v = r.**m;
        } else if (auto m = std::get_if<typename Field<R>::MaybeText>(&f.member)) {
            if (const auto &t = r.**m)
                v = *t;
        } else if (auto m = std::get_if<typename Field<R>::MaybeDateTime>(&f.member)) {
            if (const auto &t = r.**m)
                v = *t;
        }
        map.append({QString(f.outputKey()), v});
    }
    return map;
}

// The map form as a QJsonObject (which sorts its keys; use toMap or
// toJsonBytes where the order matters). Absent fields are null, a date and
// time is its ISO 8601 text.
template<Record R>
QJsonObject toJson(const R &r) { return detail::toJsonObject(toMap(r)); }

// The map form as compact JSON text, keys in table order.
template<Record R>
QByteArray toJsonBytes(const R &r) { return detail::toJsonBytes(toMap(r)); }

// The text form of a JSON number written as `numberText` (as the converted rule gives it).
QString numberText(QByteArrayView numberText);

// Reads an ISO 8601 date, optionally followed by a space or T and a time of
// day with optional fractions and zone; an invalid QDateTime when it does not read.
QDateTime parseDateTime(const QString &text);

} // namespace records
