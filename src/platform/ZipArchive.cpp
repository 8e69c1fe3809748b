#include "platform/ZipArchive.h"

#include "platform/CodePage.h"
#include "platform/WinPath.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <array>

namespace platform {
namespace {

constexpr qint64 ReadChunk = 64 * 1024;
// Reading into memory reserves no more than this up front, whatever an
// archive states.
constexpr qint64 MaxReserve = 16 * 1024 * 1024;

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
    zip_t* archive = nullptr;
    QByteArray bytes; // the archive in memory, which libzip reads in place
    ~Handle()
    {
        if (archive)
            zip_discard(archive);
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
    int flags = ZIP_RDONLY;
    if (ArchiveKindFromName(path, ArchiveKind::Unknown) == ArchiveKind::Zip)
        flags |= ZIP_CHECKCONS;
    int error = 0;
    auto handle = std::make_unique<Handle>();
    handle->archive = zip_open(QFile::encodeName(path).constData(), flags, &error);
    if (!handle->archive)
        return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

std::unique_ptr<ZipReader> ZipReader::openBytes(QByteArray bytes)
{
    auto handle = std::make_unique<Handle>();
    handle->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(handle->bytes.constData(), zip_uint64_t(handle->bytes.size()), 0, &error);
    if (source) {
        handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!handle->archive)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (!handle->archive)
        return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(handle)));
}

void ZipReader::listItems()
{
    const zip_int64_t count = zip_get_num_entries(m_handle->archive, 0);
    m_items.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        ZipItem item;
        if (zip_stat_index(m_handle->archive, zip_uint64_t(index), 0, &stat) == 0) {
            if (stat.valid & ZIP_STAT_NAME)
                item.name = QString::fromUtf8(stat.name);
            if (stat.valid & ZIP_STAT_SIZE)
                item.size = stat.size;
            item.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
            item.folder = item.name.endsWith(u'/');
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

ZipResult ZipReader::extract(int index, const QString& password, QIODevice& out)
{
    if (index < 0 || size_t(index) >= m_items.size())
        return ZipResult::Damaged;
    const ZipItem& item = m_items[size_t(index)];
    const QByteArray secret = encode(password);
    zip_file_t* file
        = zip_fopen_index_encrypted(m_handle->archive, zip_uint64_t(index), 0, secret.isEmpty() ? nullptr : secret.constData());
    if (!file)
        return failureOf(zip_error_code_zip(zip_get_error(m_handle->archive)), item.encrypted);
    std::array<char, ReadChunk> chunk;
    quint64 total = 0;
    ZipResult result = ZipResult::Ok;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got < 0) {
            result = failureOf(zip_error_code_zip(zip_file_get_error(file)), item.encrypted);
            break;
        }
        if (got == 0)
            break;
        total += quint64(got);
        // More than the archive states is a damaged or hostile archive: stop
        // before it fills the disk or the memory.
        if (total > item.size) {
            result = ZipResult::TooLarge;
            break;
        }
        if (out.write(chunk.data(), got) != got) {
            result = ZipResult::WriteFailed;
            break;
        }
    }
    const int closed = zip_fclose(file);
    if (result == ZipResult::Ok && closed != 0)
        result = failureOf(closed, item.encrypted);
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
    // Removing first means a link planted under the name is never written through.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ZipResult::WriteFailed;
    ZipResult result = extract(index, password, file);
    if (result == ZipResult::Ok && !file.flush())
        result = ZipResult::WriteFailed;
    if (result != ZipResult::Ok) {
        file.cancelWriting();
        return result;
    }
    return file.commit() ? ZipResult::Ok : ZipResult::WriteFailed;
}

std::optional<QByteArray> makeZip(const std::vector<std::pair<QString, QByteArray>>& items, const QString& password)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        return std::nullopt;
    }
    // The buffer outlives the archive, which writes into it as it closes.
    zip_source_keep(buffer);
    const QByteArray secret = encode(password);
    bool ok = true;
    for (const auto& [name, bytes] : items) {
        zip_source_t* item = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = item ? zip_file_add(archive, name.toUtf8().constData(), item, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            if (item)
                zip_source_free(item);
            ok = false;
            break;
        }
        if (!secret.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(buffer) == 0) {
        if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            QByteArray out(qsizetype(stat.size), Qt::Uninitialized);
            if (zip_source_read(buffer, out.data(), stat.size) == zip_int64_t(stat.size))
                bytes = std::move(out);
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

} // namespace platform
