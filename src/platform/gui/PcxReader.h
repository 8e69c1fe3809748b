#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The largest PCX picture read, in pixels each way and in all.
inline constexpr int PcxMaxSide = 16384;
inline constexpr qint64 PcxMaxPixels = qint64(64) * 1024 * 1024;

// A PCX picture (1, 2, 4 or 8 bits per pixel in one plane, 1 bit in four
// planes, 8 bits in three or four planes, run-length encoded or not). Null for
// anything else or a damaged header; missing picture data reads as colour 0.
QImage readPcx(const QByteArray& bytes);

} // namespace platform
