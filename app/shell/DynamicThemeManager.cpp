/*
 * Holds the theme id and the colours derived from it for the whole program. Loading and changing
 * both set the id, recompute the colours and then emit changed, in that order, so that a listener
 * calling colors() gets the new ones.
 */
#include "DynamicThemeManager.h"
#include "PreferenceStore.h"

#include <QDebug>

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
    PreferenceStore store;
    if (const QString problem = store.problem(); !problem.isEmpty()) {
        // Returns before m_themeId is touched, so the current theme stays.
        qWarning().noquote() << "Error loading theme: " + problem;
        return false;
    }
    m_themeId = store.get(prefs::selected_theme);
    updateColors();
    emit changed();
    return true;
}

// The id is taken by value because it is used after the co_await, when a caller's reference might
// no longer be valid.
QCoro::Task<bool> DynamicThemeManager::changeTheme(QString id)
{
    PreferenceStore store;
    // Taken before the wait, during which another change may replace m_themeId.
    const QString shown = m_themeId;
    store.set(prefs::selected_theme, id);
    const bool stored = co_await store.onDisk();
    if (!stored) {
        qWarning().noquote() << "Error saving theme: " + store.problem();
        // The store goes back to the theme on the screen, unless another
        // change came meanwhile.
        if (store.get(prefs::selected_theme) == id)
            store.set(prefs::selected_theme, shown);
        co_return false;
    }
    m_themeId = id;
    updateColors();
    emit changed();
    co_return true;
}
