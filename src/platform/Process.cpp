#include "platform/Process.h"

#include "platform/WinPath.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

int runAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString findProgram(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString existing = winpath::resolveExisting(trimmed);
    if (QFileInfo(existing).isFile())
        return existing;
    return QStandardPaths::findExecutable(trimmed);
}

} // namespace platform
