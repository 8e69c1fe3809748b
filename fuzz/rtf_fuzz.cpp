#include "rtf/RTF.h"

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as RTF, then writes what was read and reads that back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rvf::Document doc;
    rtf::ReadRTF(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    rvf::Document again;
    rtf::ReadRTF(rtf::WriteRTF(doc), again);
    return 0;
}
