#include "platform/gui/PcxReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Arbitrary bytes as a PCX picture: whatever is read stays within the size limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QImage image = platform::readPcx(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!image.isNull()
        && (image.width() > platform::PcxMaxSide || image.height() > platform::PcxMaxSide
            || qint64(image.width()) * image.height() > platform::PcxMaxPixels))
        std::abort();
    return 0;
}
