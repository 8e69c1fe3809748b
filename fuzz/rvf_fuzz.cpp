// Reads untrusted bytes as an RVF stream. The first byte chooses the options and
// the entry point. Whatever a read accepts must write out, read back, and
// write again to the same bytes.
#include "FuzzRvfInput.h"

#include <cstdlib>

using namespace rvf;

namespace {

QByteArray writeOut(const Document& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteRVFStream(doc, buffer))
        std::abort();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    TRVFOptions options = fuzzrvf::optionsOf(data[0]);
    Document doc(fuzzSheet(), options);
    if (!fuzzrvf::readInput(doc, data, size))
        return 0;

    // Style names may repeat, so the check writes numbers.
    options.exclude(rvfoUseStyleNames);
    doc.context().RVFOptions = options;
    const QByteArray first = writeOut(doc);
    Document again(std::make_shared<StyleSheet>(doc.styleSheet()), options);
    if (!fuzzrvf::read(again, first, 0))
        std::abort();
    if (writeOut(again) != first)
        std::abort();
    return 0;
}
