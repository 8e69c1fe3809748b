#pragma once

#include <QByteArray>
#include <QString>

// 8-bit text of the deck files, settings files and messages. The Windows
// program wrote them in the system code page; we default to Windows-1252 and
// take other Windows code pages by number where a file names one.
namespace platform {

inline constexpr int DefaultCodePage = 1252;

// Decoding never fails: bytes the code page leaves undefined map to the code
// point of the same value, as Windows does, so a round trip keeps them.
QString decode(QByteArrayView bytes, int codePage = DefaultCodePage);

// Characters the code page cannot hold become '?', as Windows writes them.
QByteArray encode(QStringView text, int codePage = DefaultCodePage);

// True when every character of the text survives encoding in the code page.
bool canEncode(QStringView text, int codePage = DefaultCodePage);

} // namespace platform
