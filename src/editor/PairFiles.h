#pragma once

#include <QString>
#include <QStringList>

// What the editor decides about the files a pair names: where a browse
// starts, what name it stores, and what a hint or comment names.

// The browse dialog's filters: 1 sound and video, 2 pictures, 3 all files.
QStringList PairFileFilters();

// A picture or media folder setting ("1" is its word for none) as a folder, or "".
QString FolderOfSetting(const QString& setting);

// The folder a browse starts in: the media (or picture) folder when the deck
// uses it and names one, else the deck's folder.
QString BrowseStartFolder(bool useFolder, const QString& folderSetting, const QString& deckFolder);

// The name stored for a chosen file: its bare name when it lies in the deck's
// folder or in the other folder given (compared without regard to case), else
// its full path.
QString StoredFileName(const QString& chosen, const QString& deckFolder, const QString& otherFolder);

// What the text of a hint or comment names.
enum class THintTarget {
    Nothing, // empty
    Program, // an existing ".EXE" file, to run
    WebAddress, // begins with "HTTP://" in any case
    File, // a file found as written, in the deck's folder or in the sound folder
    Words, // none of these: the text itself
};
struct THintTargetFound {
    THintTarget Kind = THintTarget::Nothing;
    QString Path; // the program or file found, or the web address
};
THintTargetFound FindHintTarget(const QString& text, const QString& deckFolder, const QString& soundFolder);
