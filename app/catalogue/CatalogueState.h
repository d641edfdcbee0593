#pragma once
// What every catalogue screen and editor state tells its widget: a long step
// under "app.Processing", a text for the red snack bar, the lists that could
// not be read (a bar that stays, with Read again).

#include "client/ReadState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class CatalogueState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a save of this state runs now (see SaveOnce).
    bool saving() const { return m_saving; }

    // The lists that could not be read, which and why, for the read-again
    // bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    bool readFailed(const QString &key) const { return m_reads.has(key); }

signals:
    // A long step starts (true) or ends (false).
    void processing(bool on);
    void message(const QString &text);

protected:
    // The outcome of the read `key`: its failure (told), or "" when read.
    void noteRead(const QString &key, const QString &failure) { m_reads.note(key, failure); }
    // Reads again only what failed (the read-again bar's hook); nothing here.
    virtual QCoro::Task<> readWhatFailed();

private:
    friend class SaveOnce;
    bool m_saving = false;
    ReadState m_reads{[this] { return readWhatFailed(); }};
};

// One save at a time: a second tap on Save while the first runs does nothing.
//     const SaveOnce once(this);
//     if (!once.taken()) co_return;
class SaveOnce
{
public:
    explicit SaveOnce(CatalogueState *state) : m_state(state), m_taken(state && !state->m_saving)
    {
        if (m_taken)
            state->m_saving = true;
    }
    ~SaveOnce()
    {
        if (m_taken && m_state)
            m_state->m_saving = false;
    }
    SaveOnce(const SaveOnce &) = delete;
    SaveOnce &operator=(const SaveOnce &) = delete;
    bool taken() const { return m_taken; }

private:
    QPointer<CatalogueState> m_state;
    bool m_taken;
};
