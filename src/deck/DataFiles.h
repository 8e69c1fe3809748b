#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <deque>
#include <optional>

// The .qzd files of one operation on a deck (an open, a close, a command),
// each read and parsed once and passed along: a key looked up, a record read
// or a change made takes the parsed document, never the file again. A write
// keeps the document as written. The next operation reads the files anew, as
// the profile functions would, since the learner or another copy of the
// program may have changed them meanwhile.
class TDataFiles {
public:
    // The file as it stands; a missing or unreadable one is empty.
    const platform::IniDocument& document(const QString& path);
    // For a change that is written back: nothing when the file exists but
    // cannot be read, since writing over it would lose what it holds.
    platform::IniDocument* forUpdate(const QString& path);
    // For a change whatever the file holds: one that cannot be read is
    // written over, as the settings always were.
    platform::IniDocument& forOverwrite(const QString& path) { return file(path).document; }
    // Writes the file's document back, through a temporary file, unless this
    // operation wrote those very bytes to it already. False when it could not
    // be written; the file is then read anew at the next request.
    bool save(const QString& path);
    // Reads the files anew at the next request (after they were replaced by
    // other means).
    void forgetAll() { m_files.clear(); }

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
        platform::IniDocument document;
    };
    File& file(const QString& path);
    static void read(File& file);

    std::deque<File> m_files; // references stay valid as files are added
};
