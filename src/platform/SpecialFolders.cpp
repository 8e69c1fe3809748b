/*
 * Maps each special folder to a QStandardPaths location, and the shipped files to a folder beside
 * the executable. Once a test root is set, every folder and the installed data folder become
 * subfolders of that root instead. The root lives in one function-local string that all three
 * public functions read or write.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString& testRoot()
{
    static QString root;
    return root;
}

// Reached only under a test root; each returned name matches its enumerator, so a test can build
// the same path from the enumerator's name.
QString testName(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::CommonAppData: return QStringLiteral("CommonAppData");
    case SpecialFolder::CommonDocuments: return QStringLiteral("CommonDocuments");
    case SpecialFolder::PersonalDocuments: return QStringLiteral("PersonalDocuments");
    }
    return {};
}

} // namespace

QString specialFolder(SpecialFolder folder)
{
    if (!testRoot().isEmpty())
        return QDir(testRoot()).filePath(testName(folder));
    switch (folder) {
    case SpecialFolder::CommonAppData:
    case SpecialFolder::CommonDocuments: return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case SpecialFolder::PersonalDocuments: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return {};
}

void setSpecialFolderRoot(const QString& root)
{
    testRoot() = root;
}

QString installedDataFolder()
{
    if (!testRoot().isEmpty())
        return QDir(testRoot()).filePath(QStringLiteral("InstalledData"));
    // <prefix>/bin/quorvane ships its files in <prefix>/share/quorvane; a build
    // tree carries them in its own share/quorvane.
    const QDir binDir(QCoreApplication::applicationDirPath());
    // A binary in /opt/q/bin gives /opt/q/share/quorvane; cleanPath folds the ".." away so the
    // result holds no parent step.
    return QDir::cleanPath(binDir.filePath(QStringLiteral("../share/quorvane")));
}

} // namespace platform
