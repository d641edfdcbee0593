#pragma once
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

// Points the preference store at a fresh temporary folder, as main sets it up.
struct TestSettings
{
    QTemporaryDir dir;
    TestSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
        QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    static void clear()
    {
        QSettings s;
        s.clear();
        s.sync();
    }
};
