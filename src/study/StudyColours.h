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
// A panel already in that colour is left as it is: setting a palette again
// resolves it anew for the panel and repaints it.
inline void PaintPanel(QLabel* panel, std::optional<int> color)
{
    const QColor wanted = color ? WindowsColor(*color) : QApplication::palette(panel).color(QPalette::Button);
    if (panel->testAttribute(Qt::WA_SetPalette) && panel->palette().color(QPalette::Window) == wanted)
        return;
    QPalette colors = panel->palette();
    colors.setColor(QPalette::Window, wanted);
    panel->setPalette(colors);
}

// The count and score panels of a status bar: with colour coding the pool,
// box and total counts sky blue, the right answers and the percentage money
// green, the wrong answers light red; without it the button face.
inline void PaintScorePanels(
    QLabel* left, QLabel* box, QLabel* total, QLabel* correct, QLabel* incorrect, QLabel* percent, bool coding)
{
    const struct {
        QLabel* panel;
        int color;
    } coded[] = {
        {left, SkyBlue}, {box, SkyBlue}, {total, SkyBlue}, {correct, MoneyGreen}, {percent, MoneyGreen}, {incorrect, LightRed}};
    for (const auto& c : coded)
        PaintPanel(c.panel, coding ? std::optional<int>(c.color) : std::nullopt);
}

// The colour the pair number takes with colour coding outside a preview: a
// pair on the priority list in list mode money green; in history mode a
// short-term pair sky blue, a long-term one money green. None otherwise.
std::optional<int> PairNumberColour();
