#pragma once

#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <optional>

// The files of one operation on a deck (an open, a close, a command): its
// .qzd files, each read and parsed once and passed along, and its source,
// read and written whole. A key looked up, a record read or a change made
// takes the parsed document, never the file again. A write keeps the document
// as written. The next operation reads the files anew, as the profile
// functions would, since the learner or another copy of the program may have
// changed them meanwhile.
class TDataFiles {
public:
    TDataFiles() = default;
    // The files in memory only, for a caller that hands over the bytes and
    // takes back what was written (a check of the formats): a file given no
    // bytes is missing, and a write keeps the bytes without touching the disk.
    static TDataFiles inMemory();
    // The file holds these bytes from now on, as if read from it.
    void hold(const QString& path, const QByteArray& bytes);

    // The file as it stands; a missing or unreadable one is empty.
    const platform::IniDocument& document(const QString& path);
    // For a change that is written back: nothing when the file exists but
    // cannot be read, since writing over it would lose what it holds.
    platform::IniDocument* forUpdate(const QString& path);
    // For a change whatever the file holds: one that cannot be read is
    // written over, as the settings always were.
    platform::IniDocument& forOverwrite(const QString& path) { return parsed(file(path)); }
    // Writes the file's document back, through a temporary file, unless this
    // operation wrote those very bytes to it already. False when it could not
    // be written; the file is then read anew at the next request.
    bool save(const QString& path);
    // Reads the files anew at the next request (after they were replaced by
    // other means).
    void forgetAll() { m_files.clear(); }
    // The files this operation wrote, in the order of their first write.
    const QStringList& writtenFiles() const { return m_written; }
    // The files first written after the first count were put back as they were.
    void forgetWritesAfter(qsizetype count) { m_written.resize(std::min(count, m_written.size())); }

    // The bytes of a file read whole, not as settings (a deck source); nothing
    // when it is missing or cannot be read.
    std::optional<QByteArray> content(const QString& path);
    // Writes a whole file (a deck source, a student's statistics) through a
    // temporary file; false when it could not be written.
    bool write(const QString& path, const QByteArray& bytes);

    // A key of the deck's section (IniSection) as the profile functions read it.
    std::optional<QString> value(const QString& path, QStringView key);
    // The number the key holds, or the fallback when it is absent or not a number.
    int intValue(const QString& path, QStringView key, int fallback);

private:
    struct File {
        QString path;
        bool readable = true; // read, or missing
        bool stale = false; // a write failed: what the file holds is read again
        bool written = false; // onDisk was written by this operation
        QByteArray onDisk; // the bytes the file holds, as read or written
        std::optional<platform::IniDocument> document; // parsed at the first request
    };
    File* known(const QString& path);
    File& file(const QString& path);
    static platform::IniDocument& parsed(File& file);
    void read(File& file) const;
    static void take(File& file, const QByteArray& bytes, bool written);
    void noteWritten(const QString& path);

    std::deque<File> m_files; // references stay valid as files are added
    QStringList m_written;
    bool m_inMemory = false;
};
