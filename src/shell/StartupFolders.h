#pragma once

#include <QString>

// The program's folders on this system:
//   AppDataFolder  common application data + "/Palvarine Software/QVVINDALE_120"
//   SharedFolder   common documents + "/Shared Quorvane Files"
//   MyFilesFolder  personal documents + "/My Quorvane Files"
//   HelpFolder     SharedFolder + "/Help Files"

QString ProgramDataFolderPath();
// The program settings file in that folder, found without regard to case.
QString SettingsFilePath(const QString& appDataFolder);

// Sets the folders in Globals() and creates what is missing: the program data
// folder, the shared folder with the files the program ships, and on the
// first run the user's folder with its copies of "Tutorial" and "Cheers".
void SetupDataFolders();

// Copies every file under installed that is missing under shared, keeping
// the folder layout; files already there are left as they are.
bool SeedSharedFolder(const QString& installed, const QString& shared);
