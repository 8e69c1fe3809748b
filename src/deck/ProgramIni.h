#pragma once

#include "platform/CodePage.h"

#include <QString>

// One key of the program settings file (Globals().IniFile, section IniSection).
// The file is read on every call and rewritten on every write.

inline constexpr int IniAbsent = 30000;

// The file is ours on this system, not the decks': UTF-8, so that paths in
// any script survive (see platform::IniDocument for files older copies wrote).
inline constexpr int ProgramIniCodePage = platform::Utf8CodePage;

// The integer, or 30000 when the key is absent or not a number.
int ReadIniInt(const QString& key);
// The integer; an absent key takes the default, which is written back at once.
int ReadIniIntWithDefault(const QString& key, int fallback);
// At most 256 characters; empty when the key is absent.
QString ReadIniString(const QString& key);
// Whether the write succeeded is kept in Globals().IniWriteOk as well.
bool WriteIniInt(const QString& key, qint64 value);
bool WriteIniString(const QString& key, const QString& text);
