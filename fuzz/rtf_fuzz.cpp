#include "rtf/RTF.h"

#include <cstddef>
#include <cstdint>

// Arbitrary bytes as RTF: read, write what was read, read that back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rvf::Document doc;
    rtf::ReadRTF(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    rvf::Document again;
    rtf::ReadRTF(rtf::WriteRTF(doc), again);
    return 0;
}
