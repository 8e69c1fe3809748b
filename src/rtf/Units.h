#pragma once

#include <QtGlobal>

#include <algorithm>

namespace rtf {

// RTF measures in twips, our documents in pixels at 96 per inch: 15 twips
// to the pixel. Values from a file are clamped to what a page can hold.
inline int twipsToPixels(qint64 twips)
{
    const qint64 rounded = (2 * twips + (twips >= 0 ? 15 : -15)) / 30;
    return int(std::clamp<qint64>(rounded, -32767, 32767));
}

inline int pixelsToTwips(int pixels)
{
    return int(std::clamp<qint64>(qint64(pixels) * 15, -491505, 491505));
}

} // namespace rtf
