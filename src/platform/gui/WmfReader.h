#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The largest metafile read, and how long drawing one may take.
inline constexpr qsizetype WmfMaxBytes = 16 * 1024 * 1024;
inline constexpr int WmfMaxMilliseconds = 3000;

// A Windows metafile drawn into an image whose longer side is at most maxSide
// pixels, on a transparent ground. Null when it cannot be read or takes too long.
QImage readWmf(const QByteArray& bytes, int maxSide = 2048);

} // namespace platform
