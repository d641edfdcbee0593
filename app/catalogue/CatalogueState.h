#pragma once
// What every catalogue screen and editor state tells its widget: a long step
// under "app.Processing", a text for the red snack bar, a list that could not
// be read.

#include <QObject>
#include <QPointer>
#include <QString>

class CatalogueState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a save of this state runs now (see SaveOnce).
    bool saving() const { return m_saving; }

signals:
    // A long step starts (true) or ends (false).
    void processing(bool on);
    void message(const QString &text);
    void loadFailed(const QString &message);

private:
    friend class SaveOnce;
    bool m_saving = false;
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
