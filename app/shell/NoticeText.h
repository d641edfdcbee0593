#pragma once
// A text told to the user, kept as its translation ids and arguments rather
// than as the words of one language: shown again after a language change, or
// read back from disk, it is translated anew. An argument is itself a text
// (a translated document name inside a failure) or plain words (an order
// number, a printer's name).

#include <QString>

#include <vector>

class NoticeText
{
public:
    NoticeText() = default;
    // Plain words, shown as they are.
    NoticeText(const QString &plain);   // NOLINT: implicit on purpose
    // qtTrId(id) with %1, %2... taken by `args` in order.
    static NoticeText tr(const char *id, std::vector<NoticeText> args = {});
    static NoticeText tr(const QString &id, std::vector<NoticeText> args = {});
    // `parts` one after another with `separator` between them.
    static NoticeText join(const std::vector<NoticeText> &parts, const QString &separator);

    // This text followed by `next`.
    NoticeText operator+(const NoticeText &next) const;
    bool isEmpty() const { return m_parts.empty(); }
    bool operator==(const NoticeText &other) const;

    // In the language chosen now.
    QString text() const;

    // Compact JSON, for a record on disk; fromJson of something else (an old
    // record's words) is those words, plain.
    QString toJson() const;
    static NoticeText fromJson(const QString &json);

private:
    struct Part {
        QString id;        // "" for plain words
        QString plain;
        std::vector<NoticeText> args;
        bool operator==(const Part &o) const { return id == o.id && plain == o.plain && args == o.args; }
    };
    std::vector<Part> m_parts;
    friend struct NoticeTextJson;
};

