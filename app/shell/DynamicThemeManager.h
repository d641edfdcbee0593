#pragma once
#include "ThemeColors.h"

#include <QObject>
#include <QString>
#include <QCoro/QCoroTask>

// The one holder of the current theme. The app frame re-applies its style
// when `changed` fires; title bars and screens read colors() when they build.
class DynamicThemeManager : public QObject
{
    Q_OBJECT
public:
    static DynamicThemeManager &instance();

    QString themeId() const { return m_themeId; }
    ThemeColors colors() const { return m_colors; }

    // Reads "selected_theme" ("option0" when absent). False when the store
    // cannot be read; then nothing changes and nobody is notified.
    bool loadTheme();
    // Stores the id first; the theme changes only once it is on disk
    // (false, and nothing changes, when the store could not be written).
    QCoro::Task<bool> changeTheme(QString id);

    // "option0" Classic, "option1" Coral Red, "option2" Terracotta, anything else Wine Red.
    static ThemeColors colorsFor(const QString &themeId);

signals:
    void changed();

private:
    DynamicThemeManager(); // _internal
    void updateColors();

    QString m_themeId = QStringLiteral("option0");
    ThemeColors m_colors = ThemeColors::classic();
};
