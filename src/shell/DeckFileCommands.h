#pragma once

#include <QString>

// What the main window's new-deck and save-as commands decide from names
// alone, apart from their windows.

// The name a save dialog gave, with ".qzu" added when it has no extension
// and "qzu" when it ends in a dot.
QString WithSourceExtension(const QString& name);

// Whether the name ends in ".qzs" or ".qzu", without regard to case.
bool HasSourceExtension(const QString& name);

// The name without its last four characters, as the deck's file names are
// built from it.
QString SourceRoot(const QString& name);

// Save As of the open deck under a new name, by the table of the command:
// go on, ask for another name, ask whether to save as a plain deck or as a
// rich one, ask whether to replace the plain source, or ask again for a name
// with another extension.
enum class TSaveAsStep {
    GoOn,
    AnotherExtension, // the name is not a source's: the dialog opens again
    SameRootRefused, // a plain source beside the rich one of the same root
    AskPlainOrRich, // a rich deck to ".qzs" under another root
    AskReplacePlain, // a plain deck to ".qzu" under the same root
};
TSaveAsStep SaveAsStep(bool openRich, const QString& sourceFile, const QString& newName);
