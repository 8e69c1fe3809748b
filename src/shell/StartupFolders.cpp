#include "shell/StartupFolders.h"

#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "platform/SaveFile.h"
#include "platform/SpecialFolders.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace winpath = platform::winpath;

QString ProgramDataFolderPath()
{
    return winpath::join(
        GetSpecialFolder(platform::SpecialFolder::CommonAppData), QStringLiteral("Palvarine Software/QVVINDALE_120"));
}

QString SettingsFilePath(const QString& appDataFolder)
{
    const QString path = winpath::join(appDataFolder, Globals().IniSection + QStringLiteral(".INI"));
    const QString existing = winpath::resolveExisting(path);
    return existing.isEmpty() ? path : existing;
}

bool SeedSharedFolder(const QString& installed, const QString& shared)
{
    bool ok = true;
    const QDir from(installed);
    QDirIterator it(installed, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(shared).filePath(from.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        ok = QDir().mkpath(QFileInfo(target).path()) && QFile::copy(source, target) && ok;
    }
    return ok;
}

void SetupDataFolders()
{
    TGlobals& g = Globals();
    // The old program fell back to a fixed path when this folder was missing
    // and never created it, so a first start could not write its settings.
    g.AppDataFolder = ProgramDataFolderPath();
    ForceDirs(g.AppDataFolder);
    // The old bytes of a file rewritten in place wait here until the new ones are checked.
    platform::setRecoveryFolder(winpath::join(g.AppDataFolder, QStringLiteral("Recovery")));

    g.SharedFolder
        = winpath::join(GetSpecialFolder(platform::SpecialFolder::CommonDocuments), QStringLiteral("Shared Quorvane Files"));
    ForceDirs(g.SharedFolder);
    // What an installer puts into the shared folder elsewhere comes from the
    // installed data folder here.
    SeedSharedFolder(platform::installedDataFolder(), g.SharedFolder);

    g.MyFilesFolder
        = winpath::join(GetSpecialFolder(platform::SpecialFolder::PersonalDocuments), QStringLiteral("My Quorvane Files"));
    if (!QFileInfo(g.MyFilesFolder).isDir()) {
        ForceDirs(g.MyFilesFolder);
        for (const QString& folder : {QStringLiteral("Tutorial"), QStringLiteral("Cheers")}) {
            const QString copy = winpath::join(g.MyFilesFolder, folder);
            ForceDirs(copy);
            ShellCopyFiles(winpath::join(g.SharedFolder, folder + QStringLiteral("/*.*")), copy);
        }
    }
    g.HelpFolder = winpath::join(g.SharedFolder, QStringLiteral("Help Files"));
}
