#pragma once
#include "shell/PreferenceStore.h"
#include <QCoreApplication>
#include <QTemporaryDir>

// Points the preference store at a fresh temporary folder, as main sets it up.
struct TestSettings
{
    QTemporaryDir dir;
    TestSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
        QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
        PreferenceStore::useFolder(dir.path());
    }
    // The store's writes on their way end before the folder goes.
    ~TestSettings() { PreferenceStore::flushNow(); }
    static void clear()
    {
        PreferenceStore s;
        s.clear();
        PreferenceStore::flushNow();
    }
};
