#pragma once

#include <QString>

class QImage;

// A picture pasted from the clipboard into a pair, kept as the side's JPEG
// companion file.

// Larger pictures are refused: their pixels alone would take hundreds of megabytes.
inline constexpr qint64 MaxPastedPicturePixels = 50'000'000;

enum class TPastedPicture { Written, TooLarge, WriteFailed };

// Writes the picture as a JPEG file at the quality (25-100), through a
// temporary file, so that a failed write leaves any earlier picture whole.
TPastedPicture WritePastedPicture(const QImage& picture, const QString& fileName, int quality);
