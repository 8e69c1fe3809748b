/*
 * Keeps one entry per file for an operation, matched by sameName, holding the bytes last read or
 * written and a document parsed from them only on request. file() finds or reads an entry,
 * parsed() builds its document, and save() and write() put bytes on disk through
 * saveFileAtomically and add the path to the written list. An entry whose save failed is marked
 * stale and read again at its next lookup. In memory mode nothing touches the disk.
 */
#include "deck/DataFiles.h"

#include "deck/Globals.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"

#include <QFile>

#include <algorithm>

TDataFiles TDataFiles::inMemory()
{
    TDataFiles files;
    files.m_inMemory = true;
    return files;
}

void TDataFiles::hold(const QString& path, const QByteArray& bytes)
{
    File* found = known(path);
    if (!found) {
        found = &m_files.emplace_back();
        found->path = path;
    }
    take(*found, bytes, false);
}

TDataFiles::File* TDataFiles::known(const QString& path)
{
    // The data file, the deck's own data file and the statistics file are
    // often one file.
    for (File& file : m_files) {
        if (!platform::winpath::sameName(file.path, path))
            continue;
        if (file.stale)
            read(file);
        return &file;
    }
    return nullptr;
}

TDataFiles::File& TDataFiles::file(const QString& path)
{
    if (File* found = known(path))
        return *found;
    File& added = m_files.emplace_back();
    added.path = path;
    read(added);
    return added;
}

void TDataFiles::read(File& file) const
{
    // In memory a file not held reads as empty and readable; on disk a failed readForUpdate leaves
    // empty bytes marked unreadable, so document() is empty while forUpdate() gives null.
    const std::optional<QByteArray> bytes = m_inMemory ? QByteArray() : platform::readForUpdate(file.path);
    take(file, bytes.value_or(QByteArray()), false);
    // Set after take, which always resets readable to true.
    file.readable = bytes.has_value();
}

void TDataFiles::take(File& file, const QByteArray& bytes, bool written)
{
    file.readable = true;
    file.stale = false;
    file.written = written;
    file.onDisk = bytes;
    // Dropping the document makes the next parsed() parse the new bytes.
    file.document.reset();
}

platform::IniDocument& TDataFiles::parsed(File& file)
{
    if (!file.document)
        file.document.emplace(file.onDisk);
    return *file.document;
}

const platform::IniDocument& TDataFiles::document(const QString& path)
{
    return parsed(file(path));
}

platform::IniDocument* TDataFiles::forUpdate(const QString& path)
{
    File& found = file(path);
    return found.readable ? &parsed(found) : nullptr;
}

bool TDataFiles::save(const QString& path)
{
    File& found = file(path);
    const QByteArray bytes = parsed(found).toBytes();
    // A save is skipped only when this operation itself wrote those bytes; bytes equal to what was
    // merely read are still written.
    if (found.written && bytes == found.onDisk)
        return true;
    if (!m_inMemory && !platform::saveFileAtomically(path, bytes)) {
        // The next lookup rereads the file, dropping the unsaved changes to its document.
        found.stale = true;
        return false;
    }
    found.readable = true;
    found.written = true;
    found.onDisk = bytes;
    noteWritten(path);
    return true;
}

std::optional<QByteArray> TDataFiles::content(const QString& path)
{
    if (const File* found = known(path))
        return found->readable ? std::optional(found->onDisk) : std::nullopt;
    if (m_inMemory)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool TDataFiles::write(const QString& path, const QByteArray& bytes)
{
    if (!m_inMemory && !platform::saveFileAtomically(path, bytes))
        return false;
    // A file this operation holds takes the new bytes.
    if (m_inMemory || known(path))
        take(file(path), bytes, true);
    noteWritten(path);
    return true;
}

void TDataFiles::noteWritten(const QString& path)
{
    // Names are compared with sameName, so one file under two spellings is listed once, at its
    // first write.
    const bool noted = std::any_of(
        m_written.cbegin(), m_written.cend(), [&path](const QString& file) { return platform::winpath::sameName(file, path); });
    if (!noted)
        m_written.append(path);
}

std::optional<QString> TDataFiles::value(const QString& path, QStringView key)
{
    return document(path).value(Globals().IniSection, key);
}

int TDataFiles::intValue(const QString& path, QStringView key, int fallback)
{
    bool ok = false;
    const int number = value(path, key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? number : fallback;
}
