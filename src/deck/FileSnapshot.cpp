/*
 * Keeps each file's bytes so they can be put back. Take or Keep fills the list, Release drops a
 * file whose change should stay, and Restore rewrites or removes every listed file whose contents
 * now differ.
 */
#include "deck/FileSnapshot.h"

#include "platform/SaveFile.h"
#include "platform/WinPath.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Nothing both for a path that is not a regular file and for one that cannot be opened, so Restore
// treats such a file as missing.
std::optional<QByteArray> BytesOf(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

void TFileSnapshot::Take(const QStringList& paths)
{
    m_files.clear();
    for (const QString& path : paths)
        m_files.emplace_back(path, BytesOf(path));
}

void TFileSnapshot::Keep(const QString& path, std::optional<QByteArray> bytes)
{
    m_files.emplace_back(path, std::move(bytes));
}

void TFileSnapshot::Release(const QString& path)
{
    std::erase_if(m_files, [&path](const auto& file) { return platform::winpath::sameName(file.first, path); });
}

bool TFileSnapshot::Restore() const
{
    bool restored = true;
    for (const auto& [path, bytes] : m_files) {
        const std::optional<QByteArray> now = BytesOf(path);
        if (now == bytes)
            continue;
        // A failed file does not stop the loop; the trailing && keeps the rest going and the
        // result false.
        restored = (bytes ? platform::saveFileAtomically(path, *bytes) : QFile::remove(path)) && restored;
    }
    return restored;
}
