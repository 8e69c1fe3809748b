/*
 * Starts other programs and finds them. runAndWait and startProgram pass an argument list straight
 * to the program, and findProgram tries a setting as an existing file before the search path.
 * graphicalTextEditor splits $VISUAL, then $EDITOR, into a command and accepts the first one whose
 * program some desktop entry starts without a terminal. openWithDesktop hands a file to xdg-open
 * and waits for its exit code.
 */
#include "platform/Process.h"

#include "platform/WinPath.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

int runAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The child's output goes straight to this process's own stdout and stderr rather than into
    // buffers nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    // The exit status decides, so a crash gives -1 even when some exit code is set.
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

namespace {

// What a desktop entry says about the program it starts.
struct DesktopProgram {
    QString program;
    bool terminal = false;
};

// Only the [Desktop Entry] group counts, and a later Exec or Terminal line there overrides an
// earlier one. Exec keeps just its first word, and Terminal is true only for exactly "true". An
// unreadable file gives an empty program, which the caller skips.
DesktopProgram readDesktopEntry(const QString& path)
{
    DesktopProgram entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.startsWith(u"Exec="))
            entry.program = QProcess::splitCommand(line.sliced(5)).value(0);
        else if (inEntry && line.startsWith(u"Terminal="))
            entry.terminal = line.sliced(9).trimmed() == u"true";
    }
    return entry;
}

// A program that some desktop entry starts without a terminal.
bool isGraphicalProgram(const QString& program)
{
    const QString name = QFileInfo(program).fileName();
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const DesktopProgram entry = readDesktopEntry(it.next());
            // Compared by file name alone, so "/usr/bin/gedit" in $EDITOR matches an entry that
            // runs "gedit".
            if (!entry.terminal && !entry.program.isEmpty() && QFileInfo(entry.program).fileName() == name)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<QStringList> graphicalTextEditor()
{
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
        // An unset or blank variable splits to an empty list and is passed over.
        if (!command.isEmpty() && isGraphicalProgram(command.first()))
            return command;
    }
    return std::nullopt;
}

bool openWithDesktop(const QString& file)
{
    return runAndWait(QStringLiteral("xdg-open"), {file}) == 0;
}

} // namespace platform
