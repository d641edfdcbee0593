/*
 * Holds the palettes of the four themes as fixed colours, which each factory returns as a new
 * value.
 */
#pragma once
#include <QColor>

// A theme palette: primary (app bars, buttons, icons), dark, light (dialog title bars).
struct ThemeColors
{
    QColor primary;
    QColor dark;
    QColor light;

    // Values read as alpha, red, green, blue: 0xFF83142C is opaque with red 0x83, green 0x14 and
    // blue 0x2C.
    static ThemeColors classic() { return {QColor::fromRgba(0xFF83142C), QColor::fromRgba(0xFF3A0A14), QColor::fromRgba(0xFFA73449)}; }
    static ThemeColors coralRed() { return {QColor::fromRgba(0xFFD84654), QColor::fromRgba(0xFF9B3347), QColor::fromRgba(0xFFFF8A95)}; }
    static ThemeColors terracotta() { return {QColor::fromRgba(0xFFE87461), QColor::fromRgba(0xFFB4402F), QColor::fromRgba(0xFFFFAB9F)}; }
    static ThemeColors wineRed() { return {QColor::fromRgba(0xFF9B4F5C), QColor::fromRgba(0xFF5A2D36), QColor::fromRgba(0xFFC97B8A)}; }

    bool operator==(const ThemeColors &) const = default;
};
