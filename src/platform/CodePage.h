#pragma once

#include <QByteArray>
#include <QString>

// 8-bit text of the deck files. The Windows program wrote them in the
// system code page, which followed the user's locale; other Windows code pages
// are taken by number where a file names one.
namespace platform {

// Western European; also the code page of locales that have none of their own.
inline constexpr int WesternCodePage = 1252;
inline constexpr int Utf8CodePage = 65001;

// The system code page of deck files: the one set from the program settings,
// else the one the user's locale has on Windows.
int systemCodePage();
// 0 goes back to the locale's.
void setSystemCodePage(int codePage);

// The Windows code page of a locale given by name ("ru_RU", "zh-TW", "sr-Latn").
int codePageForLocale(const QString& localeName);
// The code page of the user's locale (LocaleInfo).
int localeCodePage();
// True for the code pages Windows uses as a system code page.
bool isSystemCodePage(int codePage);

// Decoding never fails: bytes the code page leaves undefined map to the code
// point of the same value, as Windows does, so a round trip keeps them.
QString decode(QByteArrayView bytes, int codePage = systemCodePage());

// Characters the code page cannot hold become '?', as Windows writes them.
QByteArray encode(QStringView text, int codePage = systemCodePage());

// True when every character of the text survives encoding in the code page.
bool canEncode(QStringView text, int codePage = systemCodePage());

} // namespace platform
