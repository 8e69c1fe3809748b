#pragma once

#include <algorithm>

// The sizes a document gives its tables (widths, padding, spacing, borders)
// come from decks that teachers pass around. The document keeps them as they
// are; what is laid out is held to what a page or a window can show, so that a
// damaged or crafted deck can neither overflow the layout's arithmetic nor
// keep the program busy for ever.
namespace richview {

inline constexpr int MaxShownLength = 8192; // a column or a table: a few screens wide
inline constexpr int MaxShownGap = 512; // padding and spacing
inline constexpr int MaxShownBorder = 64;
// A table's columns together, with their padding, spacing and borders, stay
// well inside what text layout computes with (Qt's is 26.6 fixed point).
inline constexpr int MaxShownTable = 1 << 24;

// The length held to 0..most, and to its share of MaxShownTable when each of
// a table's columns has one.
inline int heldLength(int pixels, int most, int columns = 1)
{
    return std::clamp(pixels, 0, std::min(most, MaxShownTable / (4 * std::max(columns, 1))));
}

// A width given in percent, as a document gives it (a negative number), as
// 1 to 100 percent.
inline int heldPercent(int negative)
{
    return negative < -100 ? 100 : std::max(-negative, 1);
}

} // namespace richview
