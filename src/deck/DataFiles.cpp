#include "deck/DataFiles.h"

#include "deck/Globals.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"

TDataFiles::File& TDataFiles::file(const QString& path)
{
    // The data file, the deck's own data file and the statistics file are
    // often one file.
    for (File& known : m_files) {
        if (!platform::winpath::sameName(known.path, path))
            continue;
        if (known.stale)
            read(known);
        return known;
    }
    File& added = m_files.emplace_back();
    added.path = path;
    read(added);
    return added;
}

void TDataFiles::read(File& file)
{
    const std::optional<QByteArray> bytes = platform::readForUpdate(file.path);
    file.stale = false;
    file.written = false;
    file.readable = bytes.has_value();
    file.onDisk = bytes.value_or(QByteArray());
    file.document = platform::IniDocument(file.onDisk);
}

const platform::IniDocument& TDataFiles::document(const QString& path)
{
    return file(path).document;
}

platform::IniDocument* TDataFiles::forUpdate(const QString& path)
{
    File& found = file(path);
    return found.readable ? &found.document : nullptr;
}

bool TDataFiles::save(const QString& path)
{
    File& found = file(path);
    const QByteArray bytes = found.document.toBytes();
    if (found.written && bytes == found.onDisk)
        return true;
    if (!platform::saveFileAtomically(path, bytes)) {
        found.stale = true;
        return false;
    }
    found.readable = true;
    found.written = true;
    found.onDisk = bytes;
    return true;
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
