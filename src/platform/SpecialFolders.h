#pragma once

#include <QString>

// The system folders the program keeps its files under. On Linux they map onto
// QStandardPaths; tests point all of them beneath one temporary root.
namespace platform {

enum class SpecialFolder {
    CommonAppData, // program settings
    CommonDocuments, // the shared-files folder
    PersonalDocuments, // the user's own files
};

QString specialFolder(SpecialFolder folder);

// Every special folder becomes root + "/" + its enumerator's name, and the
// installed data folder root + "/InstalledData"; an empty root restores the system's.
void setSpecialFolderRoot(const QString& root);

// Where the files the program ships (examples, help, skins, dictionaries) are installed.
QString installedDataFolder();

} // namespace platform
