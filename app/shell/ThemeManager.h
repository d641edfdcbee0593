#pragma once
#include <QColor>
#include <QList>
#include <QString>

// One selectable theme as the picker shows it.
struct ThemeOption
{
    QString id;
    QString nameTh;
    QString nameEn;
    QString description; // Thai
    QString icon;        // name under :/assets/icons
    QColor color;        // the theme's primary colour
};

class ThemeManager
{
public:
    static const QList<ThemeOption> &themes();
    // The colour of the "option0" entry: the picker's own accent, whatever
    // theme is current.
    static QColor currentPrimaryColor();
};
