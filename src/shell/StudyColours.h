#pragma once

#include <QApplication>
#include <QColor>
#include <QLabel>

#include <optional>

// The colours of the study windows' status bars. Stored colours are Windows
// colour values, 0x00BBGGRR.
inline constexpr int SkyBlue = 0xF0CAA6;
inline constexpr int MoneyGreen = 0xC0DCC0;
inline constexpr int LightRed = 0x8A8AFF;

inline QColor WindowsColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A status panel in a fixed colour, or in the button face colour of the style.
inline void PaintPanel(QLabel* panel, std::optional<int> color)
{
    QPalette colors = panel->palette();
    colors.setColor(QPalette::Window, color ? WindowsColor(*color) : QApplication::palette(panel).color(QPalette::Button));
    panel->setPalette(colors);
}
