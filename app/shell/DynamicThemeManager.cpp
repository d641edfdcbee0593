#include "DynamicThemeManager.h"

#include <QDebug>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("selected_theme");

QString statusText(QSettings::Status s)
{
    return s == QSettings::AccessError ? QStringLiteral("preference store not accessible")
                                       : QStringLiteral("preference store unreadable");
}
} // namespace

DynamicThemeManager::DynamicThemeManager() = default;

DynamicThemeManager &DynamicThemeManager::instance()
{
    static DynamicThemeManager manager;
    return manager;
}

ThemeColors DynamicThemeManager::colorsFor(const QString &themeId)
{
    if (themeId == QLatin1String("option0"))
        return ThemeColors::classic();
    if (themeId == QLatin1String("option1"))
        return ThemeColors::coralRed();
    if (themeId == QLatin1String("option2"))
        return ThemeColors::terracotta();
    return ThemeColors::wineRed();
}

void DynamicThemeManager::updateColors() { m_colors = colorsFor(m_themeId); }

bool DynamicThemeManager::loadTheme()
{
    QSettings store;
    if (store.status() != QSettings::NoError) {
        qWarning().noquote() << "Error loading theme: " + statusText(store.status());
        return false;
    }
    m_themeId = store.value(kKey, QStringLiteral("option0")).toString();
    updateColors();
    emit changed();
    return true;
}

bool DynamicThemeManager::changeTheme(const QString &id)
{
    QSettings store;
    store.setValue(kKey, id);
    store.sync();
    if (store.status() != QSettings::NoError) {
        qWarning().noquote() << "Error saving theme: " + statusText(store.status());
        return false;
    }
    m_themeId = id;
    updateColors();
    emit changed();
    return true;
}
