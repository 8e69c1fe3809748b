#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class QIODevice;

// Zip archives as the compiled decks and the result archives use them: every
// item may carry traditional PKWARE encryption, readable and writable by other
// zip tools with the same password. Passwords are taken in the system code page.
namespace platform {

// How the compression pack treats a file: archives by these names are
// examined as zip archives (with the consistency check); others as the hint says.
enum class ArchiveKind { Unknown, Zip };
ArchiveKind ArchiveKindFromName(QStringView fileName, ArchiveKind hint);

struct ZipItem {
    QString name; // as stored, "/" between folder parts
    quint64 size = 0; // the uncompressed size the archive states
    bool encrypted = false;
    bool folder = false; // an entry that only names a folder
    bool readable = true; // its compression and encryption are ones this reader knows
};

enum class ZipResult {
    Ok,
    WrongPassword, // also an encrypted item whose data does not check out or runs past its size
    Damaged,
    TooLarge, // more bytes came out than the archive states
    WriteFailed,
    Cancelled, // the extraction was cancelled; the items it had not reached were not written
};

class ZipExtraction;

class ZipReader {
public:
    // Nothing when the file or the bytes are not a readable zip archive, or
    // when libzip, loaded on the first call, cannot be.
    static std::unique_ptr<ZipReader> openFile(const QString& path);
    static std::unique_ptr<ZipReader> openBytes(QByteArray bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipItem>& items() const { return m_items; }
    // The item of that name, compared without case; -1 when there is none.
    int find(QStringView name) const;

    // Whether the item's one-byte password check accepts the password. A
    // wrong password passes it one time in 256: only the item's data proves a
    // password right.
    bool passwordPassesCheck(int index, const QString& password);

    // Streams the item's bytes into the device, at most its stated size.
    ZipResult extract(int index, const QString& password, QIODevice& out);
    ZipResult read(int index, const QString& password, QByteArray& out);
    // Writes the item as a new file at the path (an entry already there, a
    // link included, is replaced, never followed); nothing is left of a
    // failed extraction. Meant for scratch folders: the file is not synced to disk.
    ZipResult extractToFile(int index, const QString& password, const QString& path);
    // Each item (by index) to its file as extractToFile writes it, spread over
    // a few threads that each read the archive on their own, going on while
    // the caller does other work, until the extraction's wait().
    std::unique_ptr<ZipExtraction> startExtracting(std::vector<std::pair<int, QString>> targets, const QString& password) const;

private:
    friend class ZipExtraction;
    struct Handle;
    explicit ZipReader(std::unique_ptr<Handle> handle);
    // With libzip's consistency checks (its open flags) or without (0).
    static std::unique_ptr<ZipReader> openFile(const QString& path, int checks);
    static std::unique_ptr<ZipReader> openBytes(QByteArray bytes, int checks);
    void listItems();
    // How to make another reader of the same archive, for another thread;
    // it may outlive this reader.
    std::function<std::unique_ptr<ZipReader>()> reopener() const;

    std::unique_ptr<Handle> m_handle;
    std::vector<ZipItem> m_items;
};

// Items being written to their files by worker threads, each with its own
// reader of the archive. Destroying it waits for them.
class ZipExtraction {
public:
    ~ZipExtraction();
    ZipExtraction(const ZipExtraction&) = delete;
    ZipExtraction& operator=(const ZipExtraction&) = delete;

    // Waits until every item is written; the first failure met, Cancelled
    // after cancel(), or Ok.
    ZipResult wait();
    // Waits at most the time; true when every worker has ended.
    bool waitFor(std::chrono::milliseconds time);
    // How many items are written so far.
    size_t done() const { return m_done; }
    // The workers write no further item.
    void cancel() { m_cancelled = true; }
    // The files being written, for clearing away after a failure.
    const std::vector<std::pair<int, QString>>& targets() const { return m_targets; }

private:
    friend class ZipReader;
    ZipExtraction(const ZipReader& archive, std::vector<std::pair<int, QString>> targets, const QString& password);
    void work(size_t worker, ZipReader* reader); // with its own reader of the archive

    std::vector<std::pair<int, QString>> m_targets;
    QString m_password;
    std::vector<std::vector<size_t>> m_shares; // per worker, indexes into m_targets
    std::vector<ZipResult> m_results;
    std::atomic<size_t> m_done = 0;
    std::atomic<bool> m_cancelled = false;
    std::mutex m_mutex;
    std::condition_variable m_workerEnded;
    size_t m_running = 0; // workers not yet ended, under m_mutex
    std::vector<std::thread> m_threads;
};

// An archive holding the named items (bare names), each encrypted with the
// password when it is not empty; nothing when it cannot be made.
std::optional<QByteArray> makeZip(const std::vector<std::pair<QString, QByteArray>>& items, const QString& password);

} // namespace platform
