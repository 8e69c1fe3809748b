/*
 * Reads the keys of a .qzd by parsing only the bytes before the first statistics record, and
 * parses the whole file, once, only when a key is missing from that head.
 */
#include "deck/DataFileKeys.h"

#include "deck/Globals.h"
#include "deck/PairStatLine.h"
#include "platform/TextLines.h"

#include <QFile>

namespace {

// Where the first statistics record starts.
qsizetype firstRecord(const QByteArray& bytes)
{
    platform::TextLines lines(bytes);
    qsizetype start = 0;
    // start trails the reader by one line, so the offset returned is where the first line that
    // PairStatLineNumber accepts begins; with no such line the whole file is the head.
    for (platform::TextLine line; lines.next(line); start = lines.position())
        if (PairStatLineNumber(line.text))
            return start;
    return bytes.size();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so every key is absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TDataFileKeys::TDataFileKeys(const QString& path)
    : m_bytes(readAll(path))
    , m_head(m_bytes.first(firstRecord(m_bytes)))
{
}

std::optional<QString> TDataFileKeys::value(QStringView key) const
{
    const QString& section = Globals().IniSection;
    if (std::optional<QString> found = m_head.value(section, key))
        return found;
    // The whole file is parsed at the first miss and kept for later lookups.
    if (!m_whole)
        m_whole.emplace(m_bytes);
    return m_whole->value(section, key);
}

int TDataFileKeys::intValue(QStringView key, int fallback) const
{
    bool ok = false;
    // An absent key becomes an empty string, which fails toInt and gives the fallback; surrounding
    // blanks are trimmed, so " 12 " reads as 12.
    const int number = value(key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? number : fallback;
}
