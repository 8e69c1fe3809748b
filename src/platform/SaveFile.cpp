#include "platform/SaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

QString& recoveryFolder()
{
    static QString folder;
    return folder;
}

WriteFault& writeFault()
{
    static WriteFault fault;
    return fault;
}

// A rename reaches the disk only with its folder: without this a power loss
// after "saved" can bring back the old file, or leave none.
bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading cannot be synced either; the
    // rename has happened all the same.
    if (fd < 0)
        return true;
    // Some file systems have nothing to sync for a folder and say so.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool replaceAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() can report success after its final write failed, leaving a cut
    // file; flushing first shows the failure while the old file is in place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && syncFolder(QFileInfo(path).absolutePath());
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the open file with the bytes, down to the disk, and reads them back.
bool overwrite(QFile& file, const QByteArray& bytes)
{
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) && file.flush()
        && ::fsync(file.handle()) == 0 && contentOf(file.fileName()) == bytes;
}

QString recoveryCopyName(const QString& path)
{
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(recoveryFolder()).filePath(QFileInfo(path).fileName() + u'-' + QString::fromLatin1(hash));
}

bool rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    if (recoveryFolder().isEmpty() || !QDir().mkpath(recoveryFolder()))
        return false;
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite))
        return false;
    const QByteArray old = target.readAll();
    const QString copy = recoveryCopyName(path);
    if (target.error() != QFileDevice::NoError || !replaceAtomically(copy, old))
        return false;
    if (overwrite(target, bytes)) {
        QFile::remove(copy);
        return true;
    }
    // The old bytes go back; should even that fail, the copy stays where the
    // user can find it.
    if (overwrite(target, old))
        QFile::remove(copy);
    return false;
}

bool folderRefusesFiles(const QString& path)
{
    // Tried rather than read from the permission bits, which tell about the
    // real user and not always about this process.
    const QFileInfo target(path);
    QTemporaryFile probe(QDir(target.absolutePath()).filePath(QStringLiteral(".probe-XXXXXX")));
    return target.isFile() && !probe.open();
}

} // namespace

bool saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (writeFault() && writeFault()(path))
        return false;
    if (replaceAtomically(path, bytes))
        return true;
    return folderRefusesFiles(path) && rewriteInPlace(path, bytes);
}

void setRecoveryFolder(const QString& folder)
{
    recoveryFolder() = folder;
}

void setWriteFault(WriteFault fault)
{
    writeFault() = std::move(fault);
}

} // namespace platform
