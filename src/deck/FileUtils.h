#pragma once

#include "platform/SpecialFolders.h"

#include <QString>
#include <QStringList>

QString GetSpecialFolder(platform::SpecialFolder folder);

// Creates the folder and its missing parents; "" on success, else the first
// folder that could not be created.
QString ForceDirs(const QString& folder);

// Deletes everything under the folder and the folder itself. Symbolic links are
// removed as links, never followed. False when anything could not be deleted.
bool DeleteTree(const QString& folder);

// True when a scratch file can be created (and is deleted again) in the folder.
bool IsDirWritable(const QString& folder);

// Copies a file, a folder or a wildcard selection ("...\Tutorial\*.*") to a
// destination file or folder, creating the folder without asking and renaming
// a copy whose name is taken. False when anything could not be copied.
bool ShellCopyFiles(const QString& source, const QString& destination);

// The newest file under the folder tree whose path contains the file-name part
// of name (without case); kept in NewestFileFound. "" for a missing folder.
QString FindNewestFile(const QString& folder, const QString& name);

// The per-student data files of a multi-user deck, joined by ",".
QString ListMultiUserFiles(const QString& deckPath);

void ShowCantOpenFile(const QString& file);

// True when the file can be opened for reading by this program.
bool CanReadFile(const QString& file);
// Tells that a deck file exists but may not be read.
void ShowCantReadFile(const QString& file);

bool IsInternetConnected();

// Runs a program with an argument list and waits for it; its exit code, or -1.
int RunAndWait(const QString& program, const QStringList& arguments);
