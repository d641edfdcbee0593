#pragma once
// The app itself, started on a home folder of its own: offscreen, its info
// lines on standard error, no secret service to ask, and ended with the test.
#include "DieWithParent.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<QProcess> startAppProcess(const QString &program, const QTemporaryDir &home,
                                                 const QStringList &arguments = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.info=true;qt.*=false"));
    // No secret service to ask (nor to prompt on a display).
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    env.remove(QStringLiteral("DISPLAY"));
    p->setProcessEnvironment(env);
    p->setStandardOutputFile(QProcess::nullDevice());
    dieWithParent(*p);
    p->start(program, arguments);
    return p;
}
