#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The Info-ZIP command-line tools, which archives are checked against: what
// they make must open here, and what is made here must open with them.
namespace infozip {

struct Run {
    int exitCode = -1;
    QByteArray output;
};

inline Run run(const QString& tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStandardPaths::findExecutable(tool), arguments);
    // Closing the input makes a tool that would ask for a password give up.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAll()};
}

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

// "zip -P password -j archive files..." run in the folder: every file stored
// under its bare name, encrypted.
inline int zip(const QString& folder, const QString& archive, const QString& password, const QStringList& files)
{
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-j")};
    if (!password.isEmpty())
        arguments << QStringLiteral("-P") << password;
    return run(QStringLiteral("zip"), arguments << archive << files, folder).exitCode;
}

// "unzip -P password -o archive -d target".
inline Run unzip(const QString& folder, const QString& archive, const QString& password, const QString& target)
{
    return run(QStringLiteral("unzip"),
        {QStringLiteral("-o"), QStringLiteral("-P"), password, archive, QStringLiteral("-d"), target}, folder);
}

// "unzip -Z1 archive": the item names, one a line.
inline QStringList names(const QString& folder, const QString& archive)
{
    const Run listing = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, folder);
    return QString::fromUtf8(listing.output).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace infozip
