#pragma once
// One fault a save meets at one of its steps, for the tests of how a save
// stopped part-way is told and finished: the till's own disk full from the
// moment the named step's write leaves (once), or the reply to the first
// post of a script lost. While it lives the till posts through a FaultProxy
// in front of the service. It includes FullDisk.h: one source file of a
// test program only.
#include "ChangedPreference.h"
#include "FaultProxy.h"
#include "FullDisk.h"

#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"

#include <QFileInfo>
#include <QString>

#include <optional>

namespace brontel::test {

class StepFault
{
public:
    // `fullAt`: the step as whose write leaves the disk fills ("" for none);
    // `replyLost`: the script whose first reply is lost ("" for none).
    StepFault(const ServiceFixture &service, const QString &fullAt, const QString &replyLost)
        : m_proxy(service), m_through(changedPreference(prefs::ServerName, m_proxy.base())), m_fullAt(fullAt)
    {
        if (!replyLost.isEmpty())
            m_proxy.arm(replyLost, 1, FaultProxy::Fault::ReplyLost);
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        journal::setLeaving([this, folder](const journal::SaveJournal &, const QString &step) {
            if (!m_fullAt.isEmpty() && step == m_fullAt && !m_filled) {
                m_full.emplace(folder);
                m_filled = true;
            }
        });
    }
    ~StepFault() { journal::setLeaving({}); }
    StepFault(const StepFault &) = delete;
    StepFault &operator=(const StepFault &) = delete;

    // The fault happened.
    bool met() const { return m_fullAt.isEmpty() ? m_proxy.fired() : m_filled; }
    // Space on the disk again, and every reply comes.
    void clear()
    {
        m_full.reset();
        m_proxy.disarm();
    }

private:
    FaultProxy m_proxy;
    UndoOnExit m_through;
    QString m_fullAt;
    std::optional<FullDisk> m_full;
    bool m_filled = false;
};

} // namespace brontel::test
