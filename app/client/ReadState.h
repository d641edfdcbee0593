#pragma once
// A screen state's reads, for the read-again bar: which failed (each under
// its own key, so reading one again clears only its own failure), the text
// the bar shows, and the hook that reads again what failed. The state notes
// each read's outcome and sets the hook; bindReadAgain (shell) ties the bar
// to this object.

#include "TryRead.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

class ReadState : public QObject
{
    Q_OBJECT
public:
    using Hook = std::function<QCoro::Task<>()>;

    explicit ReadState(QObject *parent = nullptr);
    // A state declares its reads with its hook:
    //     ReadState m_reads{[this] { return readWhatFailed(); }};
    explicit ReadState(Hook hook, QObject *parent = nullptr);

    // What reads again only what failed; each read in it notes its outcome.
    void setReadAgain(Hook hook) { m_hook = std::move(hook); }
    // Notes the outcome of the read `key`: its failure, or none when read.
    // changed() when the text changed (once at the end while reading again).
    void note(const QString &key, const QString &failure);
    // The same with a failure made when it is shown: the bar's text then
    // follows a language switch (myAPI::toldFailure for a caught ApiError).
    void noteTold(const QString &key, const myAPI::Told &failure);

    bool any() const { return m_failures.any(); }
    bool has(const QString &key) const { return m_failures.has(key); }
    QString failure(const QString &key) const { return m_failures.failure(key); }
    const QStringList &keys() const { return m_failures.keys(); }
    // Every failure, one per line, oldest first; "" when all were read.
    QString text() const { return m_failures.text(); }

    // Runs the hook, one at a time however quick the taps; changed() follows
    // once at its end in any case (the same failure again included), so the
    // bar's button, off meanwhile, comes back on.
    QCoro::Task<> readAgain();
    bool reading() const { return m_reading; }

signals:
    void changed();

private:
    myAPI::ReadFailures m_failures;
    Hook m_hook;
    bool m_reading = false;
};
