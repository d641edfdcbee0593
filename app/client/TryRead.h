#pragma once
// A read whose failure the caller tells rather than hides: its value, or no
// value and the translated reason (which read failed and why). The caller
// keeps what it held before, says the reason and offers to read again; a
// failed read never stands in for an empty answer.

#include "ApiCore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace myAPI {

template <class T>
struct ReadOutcome {
    std::optional<T> value;
    QString failure;  // readFailureMessage; empty when read
    Told anew;
    // The failure, made again in the language of the moment when it can be.
    Told told() const { return anew ? anew : toldAsIs(failure); }
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
};

template <class T>
QCoro::Task<ReadOutcome<T>> tryRead(QCoro::Task<T> task)
{
    ReadOutcome<T> out;
    try {
        out.value.emplace(co_await std::move(task));
    } catch (const ApiError &e) {
        qWarning().noquote() << "read failed:" << e.script << e.what();
        out.failure = readFailureMessage(e);
        out.anew = toldFailure(e);
    }
    co_return out;
}

// The failed reads of one screen, each under its own key (the list it
// fills), so reading one again clears only its own failure.
class ReadFailures
{
public:
    // Notes the outcome of the read `key`: its failure, or none when read.
    // True when what the screen says of its failures changed.
    bool note(const QString &key, const QString &failure) { return note(key, toldAsIs(failure)); }
    // The same with a failure made when it is shown (it follows a language
    // switch); a null one, or one that says nothing, is none.
    bool note(const QString &key, const Told &failure)
    {
        const QString before = text();
        for (int i = 0; i < m_keys.size(); ++i)
            if (m_keys.at(i) == key) {
                m_keys.removeAt(i);
                m_texts.removeAt(i);
                break;
            }
        if (failure && !failure().isEmpty()) {
            m_keys.append(key);
            m_texts.append(failure);
        }
        return text() != before;
    }
    bool any() const { return !m_keys.isEmpty(); }
    bool has(const QString &key) const { return m_keys.contains(key); }
    // The failure noted under `key`; empty when it was read.
    QString failure(const QString &key) const
    {
        const qsizetype i = m_keys.indexOf(key);
        return i < 0 ? QString() : m_texts.at(i)();
    }
    const QStringList &keys() const { return m_keys; }
    // Every failure, one per line, oldest first; the same reason once.
    QString text() const
    {
        QStringList seen;
        for (const Told &t : m_texts)
            if (const QString said = t(); !seen.contains(said))
                seen.append(said);
        return seen.join(QLatin1Char('\n'));
    }

private:
    QStringList m_keys;
    QList<Told> m_texts;
};

} // namespace myAPI
