#include "platform/ZipArchive.h"

#include "platform/CodePage.h"
#include "platform/WinPath.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <thread>

namespace platform {
namespace {

constexpr qint64 ReadChunk = 64 * 1024;
// Reading into memory reserves no more than this up front, whatever an
// archive states.
constexpr qint64 MaxReserve = 16 * 1024 * 1024;
// Unpacking spreads over at most this many threads.
constexpr size_t MaxWorkers = 8;

// The system's libzip, loaded on the first archive opened or made rather than
// at every start: with the crypto library it brings, it costs a start a few
// milliseconds that most runs never use. Only its header is compiled against.
// dlopen rather than QLibrary: dlerror() says why the library did not load,
// where QLibrary reports its last guess at the file name.
class Libzip {
public:
    // The library with every function below, or nothing (and why, on
    // standard error, the first time).
    static const Libzip* get()
    {
        // Once loaded, kept to the end of the process.
        static const Libzip* const loaded = []() -> const Libzip* {
            std::unique_ptr<Libzip> library(new Libzip);
            if (library->m_failure.isEmpty())
                return library.release();
            qWarning().noquote() << QStringLiteral("Zip archives cannot be opened or written: the zip library did not load: %1")
                                        .arg(library->m_failure);
            return nullptr;
        }();
        return loaded;
    }
    // Only a library that lacks a function is let go again.
    ~Libzip()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    Libzip(const Libzip&) = delete;
    Libzip& operator=(const Libzip&) = delete;

private:
    Libzip() = default;

    template <typename Function> Function resolve(const char* name)
    {
        // The first failure is the one reported.
        if (!m_failure.isEmpty())
            return nullptr;
        const auto function = reinterpret_cast<Function>(dlsym(m_handle, name));
        if (!function)
            m_failure = QString::fromLocal8Bit(dlerror());
        return function;
    }

    // The version the header belongs to (Debian's libzip4). Bound lazily, as
    // it was when the programs linked it.
    void* m_handle = dlopen("libzip.so.4", RTLD_LAZY | RTLD_LOCAL);
    QString m_failure = m_handle ? QString() : QString::fromLocal8Bit(dlerror());

public:
#define QV_LIBZIP(name) const decltype(&::name) name = resolve<decltype(&::name)>(#name)
    QV_LIBZIP(zip_close);
    QV_LIBZIP(zip_compression_method_supported);
    QV_LIBZIP(zip_discard);
    QV_LIBZIP(zip_encryption_method_supported);
    QV_LIBZIP(zip_error_code_zip);
    QV_LIBZIP(zip_error_fini);
    QV_LIBZIP(zip_error_init);
    QV_LIBZIP(zip_fclose);
    QV_LIBZIP(zip_file_add);
    QV_LIBZIP(zip_file_get_error);
    QV_LIBZIP(zip_file_set_encryption);
    QV_LIBZIP(zip_fopen_index_encrypted);
    QV_LIBZIP(zip_fread);
    QV_LIBZIP(zip_get_error);
    QV_LIBZIP(zip_get_num_entries);
    QV_LIBZIP(zip_open);
    QV_LIBZIP(zip_open_from_source);
    QV_LIBZIP(zip_source_buffer);
    QV_LIBZIP(zip_source_buffer_create);
    QV_LIBZIP(zip_source_close);
    QV_LIBZIP(zip_source_free);
    QV_LIBZIP(zip_source_keep);
    QV_LIBZIP(zip_source_open);
    QV_LIBZIP(zip_source_read);
    QV_LIBZIP(zip_source_stat);
    QV_LIBZIP(zip_stat_index);
    QV_LIBZIP(zip_stat_init);
#undef QV_LIBZIP
};

// An encrypted item's data fails its checks when the password was wrong but
// passed the one-byte header check, as one wrong password in 256 does.
ZipResult failureOf(int zipError, bool encrypted)
{
    switch (zipError) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD: return ZipResult::WrongPassword;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_INCONS: return encrypted ? ZipResult::WrongPassword : ZipResult::Damaged;
    default: return ZipResult::Damaged;
    }
}

// Where an item's bytes go: never more than the archive states.
class ItemSink {
public:
    ItemSink(QIODevice& out, quint64 limit)
        : m_out(out)
        , m_limit(limit)
    {
    }

    ZipResult put(const char* data, qint64 size)
    {
        m_total += quint64(size);
        // More than the archive states is a damaged or hostile archive: stop
        // before it fills the disk or the memory.
        if (m_total > m_limit)
            return ZipResult::TooLarge;
        return m_out.write(data, size) == size ? ZipResult::Ok : ZipResult::WriteFailed;
    }

private:
    QIODevice& m_out;
    quint64 m_limit;
    quint64 m_total = 0;
};

} // namespace

ArchiveKind ArchiveKindFromName(QStringView fileName, ArchiveKind hint)
{
    const QString extension = winpath::extension(fileName).toUpper();
    for (const char16_t* zipExtension : {u".ZIP", u".QZZ", u".QZT", u".QZR"})
        if (extension == QStringView(zipExtension))
            return ArchiveKind::Zip;
    return hint;
}

struct ZipReader::Handle {
    explicit Handle(const Libzip& lib)
        : lib(lib)
    {
    }
    const Libzip& lib;
    zip_t* archive = nullptr;
    QByteArray bytes; // the archive in memory, which libzip reads in place
    QString path; // the archive's file, when it was opened from one
    ~Handle()
    {
        if (archive)
            lib.zip_discard(archive);
    }
};

ZipReader::ZipReader(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle))
{
    listItems();
}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::openFile(const QString& path)
{
    return openFile(path, ArchiveKindFromName(path, ArchiveKind::Unknown) == ArchiveKind::Zip ? ZIP_CHECKCONS : 0);
}

std::unique_ptr<ZipReader> ZipReader::openBytes(QByteArray bytes)
{
    return openBytes(std::move(bytes), ZIP_CHECKCONS);
}

std::unique_ptr<ZipReader> ZipReader::openFile(const QString& path, int checks)
{
    const Libzip* lib = Libzip::get();
    if (!lib)
        return nullptr;
    const int flags = ZIP_RDONLY | checks;
    int error = 0;
    auto handle = std::make_unique<Handle>(*lib);
    handle->path = path;
    handle->archive = lib->zip_open(QFile::encodeName(path).constData(), flags, &error);
    if (!handle->archive)
        return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

std::unique_ptr<ZipReader> ZipReader::openBytes(QByteArray bytes, int checks)
{
    const Libzip* lib = Libzip::get();
    if (!lib)
        return nullptr;
    auto handle = std::make_unique<Handle>(*lib);
    handle->bytes = std::move(bytes);
    zip_error_t error;
    lib->zip_error_init(&error);
    zip_source_t* source
        = lib->zip_source_buffer_create(handle->bytes.constData(), zip_uint64_t(handle->bytes.size()), 0, &error);
    if (source) {
        handle->archive = lib->zip_open_from_source(source, ZIP_RDONLY | checks, &error);
        if (!handle->archive)
            lib->zip_source_free(source);
    }
    lib->zip_error_fini(&error);
    if (!handle->archive)
        return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

void ZipReader::listItems()
{
    const Libzip& lib = m_handle->lib;
    const zip_int64_t count = lib.zip_get_num_entries(m_handle->archive, 0);
    m_items.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        lib.zip_stat_init(&stat);
        ZipItem item;
        if (lib.zip_stat_index(m_handle->archive, zip_uint64_t(index), 0, &stat) == 0) {
            if (stat.valid & ZIP_STAT_NAME)
                item.name = QString::fromUtf8(stat.name);
            if (stat.valid & ZIP_STAT_SIZE)
                item.size = stat.size;
            item.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
            item.folder = item.name.endsWith(u'/');
            item.readable = (!(stat.valid & ZIP_STAT_COMP_METHOD) || lib.zip_compression_method_supported(stat.comp_method, 0))
                && (!item.encrypted || lib.zip_encryption_method_supported(stat.encryption_method, 0));
        }
        m_items.push_back(std::move(item));
    }
}

int ZipReader::find(QStringView name) const
{
    for (size_t index = 0; index < m_items.size(); ++index)
        if (QStringView(m_items[index].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(index);
    return -1;
}

bool ZipReader::passwordPassesCheck(int index, const QString& password)
{
    if (index < 0 || size_t(index) >= m_items.size() || !m_items[size_t(index)].readable)
        return false;
    const Libzip& lib = m_handle->lib;
    const QByteArray secret = encode(password);
    // Opening the item reads its encryption header and checks the password against it.
    zip_file_t* file = lib.zip_fopen_index_encrypted(
        m_handle->archive, zip_uint64_t(index), 0, secret.isEmpty() ? nullptr : secret.constData());
    if (!file)
        return false;
    lib.zip_fclose(file);
    return true;
}

ZipResult ZipReader::extract(int index, const QString& password, QIODevice& out)
{
    if (index < 0 || size_t(index) >= m_items.size())
        return ZipResult::Damaged;
    const ZipItem& item = m_items[size_t(index)];
    // Opening an item of an unknown method costs libzip memory it never frees.
    if (!item.readable)
        return ZipResult::Damaged;
    const Libzip& lib = m_handle->lib;
    const QByteArray secret = encode(password);
    ItemSink sink(out, item.size);
    zip_file_t* file = lib.zip_fopen_index_encrypted(
        m_handle->archive, zip_uint64_t(index), 0, secret.isEmpty() ? nullptr : secret.constData());
    if (!file)
        return failureOf(lib.zip_error_code_zip(lib.zip_get_error(m_handle->archive)), item.encrypted);
    std::array<char, ReadChunk> chunk;
    ZipResult result = ZipResult::Ok;
    for (;;) {
        const zip_int64_t got = lib.zip_fread(file, chunk.data(), chunk.size());
        if (got < 0)
            result = failureOf(lib.zip_error_code_zip(lib.zip_file_get_error(file)), item.encrypted);
        if (got <= 0 || (result = sink.put(chunk.data(), got)) != ZipResult::Ok)
            break;
    }
    const int closed = lib.zip_fclose(file);
    if (result == ZipResult::Ok && closed != 0)
        result = failureOf(closed, item.encrypted);
    // Data decrypted with a wrong password can also inflate past the size.
    if (result == ZipResult::TooLarge && item.encrypted)
        result = ZipResult::WrongPassword;
    return result;
}

ZipResult ZipReader::read(int index, const QString& password, QByteArray& out)
{
    out.clear();
    if (index >= 0 && size_t(index) < m_items.size())
        out.reserve(qsizetype(std::min<quint64>(m_items[size_t(index)].size, MaxReserve)));
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    const ZipResult result = extract(index, password, buffer);
    if (result != ZipResult::Ok)
        out.clear();
    return result;
}

ZipResult ZipReader::extractToFile(int index, const QString& password, const QString& path)
{
    // Removing first means a link planted under the name is never written
    // through. The file is new and the archive keeps the original, so it is
    // written in place, without waiting for the disk, and removed again
    // should anything fail.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return ZipResult::WriteFailed;
    ZipResult result = extract(index, password, file);
    if (result == ZipResult::Ok && !file.flush())
        result = ZipResult::WriteFailed;
    file.close();
    if (result == ZipResult::Ok && file.error() != QFileDevice::NoError)
        result = ZipResult::WriteFailed;
    if (result != ZipResult::Ok)
        file.remove();
    return result;
}

std::function<std::unique_ptr<ZipReader>()> ZipReader::reopener() const
{
    // The check of every item's header, done when this reader opened the
    // archive, is not done again: with many items it takes a while, and all
    // the longer with several workers at it at once.
    return [path = m_handle->path, bytes = m_handle->bytes] { return path.isEmpty() ? openBytes(bytes, 0) : openFile(path, 0); };
}

std::unique_ptr<ZipExtraction> ZipReader::startExtracting(
    std::vector<std::pair<int, QString>> targets, const QString& password) const
{
    return std::unique_ptr<ZipExtraction>(new ZipExtraction(*this, std::move(targets), password));
}

ZipExtraction::ZipExtraction(const ZipReader& archive, std::vector<std::pair<int, QString>> targets, const QString& password)
    : m_targets(std::move(targets))
    , m_password(password)
{
    // The largest items first, each to the worker with the least to do, so
    // that one large video does not leave the others waiting.
    const std::vector<ZipItem>& items = archive.items();
    const auto sizeOf = [&](size_t target) {
        const int index = m_targets[target].first;
        return index >= 0 && size_t(index) < items.size() ? items[size_t(index)].size : 0;
    };
    std::vector<size_t> order(m_targets.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizeOf(a) > sizeOf(b); });
    // One worker at least, so that even an empty list finishes as any other.
    const size_t most = std::max<size_t>(1, std::min(MaxWorkers, m_targets.size()));
    const size_t workers = std::clamp<size_t>(size_t(QThread::idealThreadCount()), 1, most);
    m_shares.resize(workers);
    std::vector<quint64> load(workers, 0);
    for (const size_t target : order) {
        const size_t least = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        m_shares[least].push_back(target);
        load[least] += sizeOf(target) + 1;
    }
    m_results.assign(workers, ZipResult::Ok);
    m_running = workers;
    // Each worker opens the archive itself: an archive of many items takes a
    // while to open, which would hold up the caller as many times over.
    for (size_t worker = 0; worker < workers; ++worker)
        m_threads.emplace_back([this, worker, reopen = archive.reopener()] { work(worker, reopen().get()); });
}

void ZipExtraction::work(size_t worker, ZipReader* reader)
{
    ZipResult& result = m_results[worker];
    if (!reader)
        result = ZipResult::Damaged;
    for (size_t next = 0; reader && result == ZipResult::Ok && next < m_shares[worker].size(); ++next) {
        const auto& [index, path] = m_targets[m_shares[worker][next]];
        result = m_cancelled ? ZipResult::Cancelled : reader->extractToFile(index, m_password, path);
        if (result == ZipResult::Ok)
            ++m_done;
    }
    const std::lock_guard lock(m_mutex);
    --m_running;
    m_workerEnded.notify_all();
}

ZipExtraction::~ZipExtraction()
{
    wait();
}

bool ZipExtraction::waitFor(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    return m_workerEnded.wait_for(lock, time, [this] { return m_running == 0; });
}

ZipResult ZipExtraction::wait()
{
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
    // A failure tells more than the cancellation that may have followed it.
    const auto failed = std::find_if(
        m_results.begin(), m_results.end(), [](ZipResult r) { return r != ZipResult::Ok && r != ZipResult::Cancelled; });
    if (failed != m_results.end())
        return *failed;
    return std::find(m_results.begin(), m_results.end(), ZipResult::Cancelled) == m_results.end() ? ZipResult::Ok
                                                                                                  : ZipResult::Cancelled;
}

std::optional<QByteArray> makeZip(const std::vector<std::pair<QString, QByteArray>>& items, const QString& password)
{
    const Libzip* lib = Libzip::get();
    if (!lib)
        return std::nullopt;
    zip_error_t error;
    lib->zip_error_init(&error);
    zip_source_t* buffer = lib->zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? lib->zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    lib->zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            lib->zip_source_free(buffer);
        return std::nullopt;
    }
    // The buffer outlives the archive, which writes into it as it closes.
    lib->zip_source_keep(buffer);
    const QByteArray secret = encode(password);
    bool ok = true;
    for (const auto& [name, bytes] : items) {
        zip_source_t* item = lib->zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = item ? lib->zip_file_add(archive, name.toUtf8().constData(), item, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            if (item)
                lib->zip_source_free(item);
            ok = false;
            break;
        }
        if (!secret.isEmpty()
            && lib->zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok || lib->zip_close(archive) != 0) {
        lib->zip_discard(archive);
        lib->zip_source_free(buffer);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    zip_stat_t stat;
    lib->zip_stat_init(&stat);
    if (lib->zip_source_open(buffer) == 0) {
        if (lib->zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            QByteArray out(qsizetype(stat.size), Qt::Uninitialized);
            if (lib->zip_source_read(buffer, out.data(), stat.size) == zip_int64_t(stat.size))
                bytes = std::move(out);
        }
        lib->zip_source_close(buffer);
    }
    lib->zip_source_free(buffer);
    return bytes;
}

} // namespace platform
