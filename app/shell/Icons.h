#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Our line icons live as black SVGs under :/assets/icons; they are tinted
// on the fly so one file serves every colour.
namespace Icons {
QPixmap pixmap(const QString &name, const QColor &color, int size, qreal dpr = 2.0);
QIcon icon(const QString &name, const QColor &color, int size = 24);
// The app's logo in its own colours (Logo.cpp), drawn in code: the first
// window shows it without loading Qt Svg or QIcon's SVG plugin.
// A dpr of 0 draws for the screens' own ratio.
QPixmap logo(int size, qreal dpr = 0);
QIcon logoIcon();
} // namespace Icons
