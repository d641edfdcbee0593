/*
 * Holds a message as a list of parts, each either plain words or a translation id with arguments
 * that are themselves such messages. Building and joining only collect parts; text() looks the ids
 * up when called, so the same object reads differently after a language change. The JSON form
 * mirrors this nesting, and writing, reading and rendering all recurse through the arguments.
 */
#include "NoticeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// Kept on disk as an array of parts: a string is plain words, an object
// {"id": ..., "args": [texts]} a translated one.
struct NoticeTextJson {
    // An argument is written as an array of its own: id "x" with the plain argument "42" gives
    // [{"args":[["42"]],"id":"x"}].
    static QJsonArray write(const NoticeText &t)
    {
        QJsonArray parts;
        for (const NoticeText::Part &p : t.m_parts) {
            if (p.id.isEmpty()) {
                parts.append(p.plain);
                continue;
            }
            QJsonArray args;
            for (const NoticeText &a : p.args)
                args.append(write(a));
            parts.append(QJsonObject{{QStringLiteral("id"), p.id}, {QStringLiteral("args"), args}});
        }
        return parts;
    }
    static NoticeText read(const QJsonArray &parts)
    {
        NoticeText t;
        for (const QJsonValue &v : parts) {
            NoticeText::Part p;
            if (v.isObject()) {
                p.id = v.toObject().value(QStringLiteral("id")).toString();
                for (const QJsonValue &a : v.toObject().value(QStringLiteral("args")).toArray())
                    p.args.push_back(read(a.toArray()));
            } else {
                // A value that is neither an object nor a string becomes an empty plain part.
                p.plain = v.toString();
            }
            t.m_parts.push_back(std::move(p));
        }
        return t;
    }
};

NoticeText::NoticeText(const QString &plain)
{
    // Empty words add no part, so isEmpty() holds for them and join() passes them over.
    if (!plain.isEmpty())
        m_parts.push_back(Part{QString(), plain, {}});
}

NoticeText NoticeText::tr(const char *id, std::vector<NoticeText> args)
{
    return tr(QString::fromLatin1(id), std::move(args));
}

NoticeText NoticeText::tr(const QString &id, std::vector<NoticeText> args)
{
    NoticeText t;
    t.m_parts.push_back(Part{id, QString(), std::move(args)});
    return t;
}

NoticeText NoticeText::join(const std::vector<NoticeText> &parts, const QString &separator)
{
    NoticeText t;
    for (const NoticeText &p : parts) {
        // Skipping empty texts avoids doubled separators: "a", "" and "b" joined with ", " give
        // "a, b".
        if (p.isEmpty())
            continue;
        if (!t.isEmpty())
            t = t + NoticeText(separator);
        t = t + p;
    }
    return t;
}

NoticeText NoticeText::operator+(const NoticeText &next) const
{
    NoticeText t = *this;
    t.m_parts.insert(t.m_parts.end(), next.m_parts.begin(), next.m_parts.end());
    return t;
}

bool NoticeText::operator==(const NoticeText &other) const
{
    // Compares the parts, not the words shown: "ab" as one part differs from "a" + "b".
    return m_parts == other.m_parts;
}

QString NoticeText::text() const
{
    QString out;
    for (const Part &p : m_parts) {
        if (p.id.isEmpty()) {
            out += p.plain;
            continue;
        }
        // One pass, as QString::arg(a, b, ...) does: an argument that itself
        // holds "%2" is not taken for a marker.
        const QString pattern = qtTrId(p.id.toLatin1().constData());
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
                qsizetype end = i + 1;
                // Takes two digits at most, so "%123" is read as marker 12 followed by a plain
                // "3".
                while (end < pattern.size() && pattern.at(end).isDigit() && end - i <= 2)
                    ++end;
                const int n = pattern.mid(i + 1, end - i - 1).toInt();
                // A number with no argument is not a marker: with one argument "%2" stays in the
                // text as it stands.
                if (n >= 1 && std::size_t(n) <= p.args.size()) {
                    out += p.args.at(n - 1).text();
                    // The loop's own ++i then moves on to the first character after the marker.
                    i = end - 1;
                    continue;
                }
            }
            out += pattern.at(i);
        }
    }
    return out;
}

QString NoticeText::toJson() const
{
    return QString::fromUtf8(QJsonDocument(NoticeTextJson::write(*this)).toJson(QJsonDocument::Compact));
}

NoticeText NoticeText::fromJson(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Words such as "Printer offline" do not parse as JSON and are kept as plain text; so is valid
    // JSON that is not an array.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return NoticeText(json);
    return NoticeTextJson::read(doc.array());
}
