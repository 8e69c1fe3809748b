#pragma once

#include <QStringList>

#include <optional>

// Sets the switch flags in Globals() for every argument that equals "/D", "/H",
// "/N", "/P" or "/G" without regard to case; the other flags are cleared.
void ReadSwitches(const QStringList& arguments);

// The arguments after the program's name that the start-up check takes for
// decks: not exactly "/D", "/H", "/N" or "/P", and naming an existing file.
QStringList DeckArguments(const QStringList& arguments);

// The long form of a deck named on the command line: the existing file's full
// path with its folders and name as they are on disk; empty for a name with
// wildcards, a network name ("\\server\...") or no such file.
QString ExpandLongPathName(const QString& path);

// A deck opened straight from a web browser's cache (its path holds "]." and
// "nternet") carries a copy number in brackets before its extension,
// "French[1].qzz": the name without it, or the name itself when it has none.
QString BrowserCacheShortName(const QString& path);

// Gives such a deck its short name on disk. The name to open; nothing when a
// compiled deck cannot be renamed, which the learner is told.
std::optional<QString> TakeBrowserCacheDeck(const QString& path);
