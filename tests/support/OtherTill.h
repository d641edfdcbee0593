#pragma once
// A second till on the same shop: its own preference store, so its own
// journal, device and point-of-sale number. enter() makes it the one the
// app code sees, leave() goes back to the test's till.
#include "ScreenTest.h"
#include "ServiceFixture.h"

#include "shell/PreferenceStore.h"

#include <QTemporaryDir>

namespace brontel::test {

class OtherTill
{
public:
    OtherTill(ScreenTest &env, const QString &device, const QString &posId) : m_home(env.preferenceFolder())
    {
        const ServiceFixture &svc = env.service();
        enter();
        PreferenceStore s;
        s.set(prefs::ServerName, svc.baseUrl());
        s.set(prefs::CloudID, svc.cloudId());
        s.set(prefs::DeviceID, device);
        s.set(prefs::PosID, posId);
        PreferenceStore::flushNow();
        leave();
    }
    ~OtherTill() { leave(); }
    void enter() { PreferenceStore::useFolder(m_dir.path()); }
    void leave() { PreferenceStore::useFolder(m_home); }

private:
    QTemporaryDir m_dir;
    QString m_home;
};

} // namespace brontel::test
