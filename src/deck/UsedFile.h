#pragma once

#include <QString>

// The nine decks most recently opened, most recent first, kept in
// Globals().UsedFiles and in the keys "UsedFilePath1".."UsedFilePath9" of the
// program settings file. Every copy of the program shares them.

inline constexpr int UsedFileCount = 9;

// Reads the nine keys; an absent key gives an empty slot.
void LoadUsedFiles();
// Puts the path at the top, taking over what another copy wrote meanwhile.
void AddUsedFile(const QString& path);
// Takes the path out of the list.
void RemoveUsedFile(const QString& path);
// Empties every slot and its key.
void ClearUsedFiles();

// "&", the slot number + 1, two blanks and the stored path; empty for an empty slot.
QString UsedFileCaption(int slot);

// How the File menu shows the recent files (setting "FullUsedFilePaths").
enum TUsedFilePathStyle : int { ufFileNameOnly = 0, ufShortPath = 1, ufFullPath = 2 };
QString UsedFileMenuCaption(int slot, int style);

// The short form of a path (or of a caption) for the short style: folders under
// the program's two folders from those on, others cut after four components.
// A path under the user's home folder reads from "~".
QString ShortenUsedFilePath(const QString& text);
QString ShortenUsedFilePath(const QString& text, const QString& home);
