// Reads untrusted bytes as an RVF stream. The first byte chooses the options and
// the entry point. Whatever a read accepts must write out, read back, and
// write again to the same bytes.
#include "FuzzSheet.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QBuffer>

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

bool read(Document& doc, QByteArray bytes, quint8 mode)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (mode & 0x40)
        return AppendRVFStream(doc, buffer, (mode & 0x80) ? 1 : -1);
    TRVLayoutInfo layout;
    TRVBackground background;
    TColor color = clNone;
    return ReplaceWithRVFStream(doc, buffer, &color, &layout, &background);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TRVFOptions options = rvfStyleSavingOptions;
    options.set(rvfoSaveBinary, !(mode & 0x01));
    options.set(rvfoConvUnknownStylesToZero, mode & 0x02);
    options.set(rvfoIgnoreUnknownPicFmt, mode & 0x04);
    options.set(rvfoLoadLayout, mode & 0x08);
    options.set(rvfoLoadBack, mode & 0x10);
    options.set(rvfoUseStyleNames, mode & 0x20);

    Document doc(fuzzSheet(), options);
    if (mode & 0x40) {
        // Into a cell, as rich content moves between the deck and the views.
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(1, 1, doc), 0));
        if (!read(doc.firstTable()->Cell(0, 0), bytes, mode))
            return 0;
    } else if (!read(doc, bytes, mode)) {
        return 0;
    }

    // Style names may repeat, so the check writes numbers.
    options.exclude(rvfoUseStyleNames);
    doc.context().RVFOptions = options;
    const QByteArray first = writeOut(doc);
    Document again(std::make_shared<StyleSheet>(doc.styleSheet()), options);
    if (!read(again, first, 0))
        std::abort();
    if (writeOut(again) != first)
        std::abort();
    return 0;
}
