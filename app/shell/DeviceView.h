#pragma once
#include "CheckRotation.h"

// CheckRotation under the names of the wide/narrow screens: `wide` when the
// screen is strictly wider than high, else `narrow`.
class DeviceView : public CheckRotation
{
public:
    DeviceView(QWidget *narrow, QWidget *wide, QWidget *parent = nullptr) : CheckRotation(narrow, wide, parent) {}
    static bool isWide(const QSize &screen) { return !isPortrait(screen); }
    QWidget *narrow() const { return portrait(); }
    QWidget *wide() const { return landscape(); }
};
