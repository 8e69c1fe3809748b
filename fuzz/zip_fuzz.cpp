// Opens untrusted bytes as a zip archive in memory and reads every item with
// the archive password, as the unpacking of a compiled deck does. No item may
// give more bytes than the archive states for it.
#include "platform/ZipArchive.h"

#include <QIODevice>

#include <cstdlib>

namespace {

// Counts what an item gives and keeps nothing of it.
class CountingSink final : public QIODevice {
public:
    CountingSink() { open(QIODevice::WriteOnly); }
    quint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        written += quint64(size);
        return size;
    }
};

constexpr size_t MaxItemsRead = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto archive = platform::ZipReader::openBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!archive)
        return 0;
    const std::vector<platform::ZipItem>& items = archive->items();
    for (size_t index = 0; index < std::min(items.size(), MaxItemsRead); ++index) {
        if (archive->find(items[index].name) < 0)
            std::abort();
        CountingSink sink;
        archive->extract(int(index), QStringLiteral("#tkW38R%"), sink);
        if (sink.written > items[index].size)
            std::abort();
    }
    return 0;
}
