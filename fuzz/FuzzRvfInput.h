#pragma once

#include "FuzzSheet.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QBuffer>
#include <QByteArray>

// The RVF targets' inputs: a mode byte, then the stream. The mode chooses the
// reading options and whether the stream is read into a document or into the
// one cell of a table, as rich content moves between the deck and the views.
namespace fuzzrvf {

inline rvf::TRVFOptions optionsOf(quint8 mode)
{
    rvf::TRVFOptions options = rvf::rvfStyleSavingOptions;
    options.set(rvf::rvfoSaveBinary, !(mode & 0x01));
    options.set(rvf::rvfoConvUnknownStylesToZero, mode & 0x02);
    options.set(rvf::rvfoIgnoreUnknownPicFmt, mode & 0x04);
    options.set(rvf::rvfoLoadLayout, mode & 0x08);
    options.set(rvf::rvfoLoadBack, mode & 0x10);
    options.set(rvf::rvfoUseStyleNames, mode & 0x20);
    return options;
}

inline bool read(rvf::Document& doc, QByteArray bytes, quint8 mode)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (mode & 0x40)
        return AppendRVFStream(doc, buffer, (mode & 0x80) ? 1 : -1);
    rvf::TRVLayoutInfo layout;
    rvf::TRVBackground background;
    rvf::TColor color = rvf::clNone;
    return ReplaceWithRVFStream(doc, buffer, &color, &layout, &background);
}

// Reads the input, which is not empty, into the document made with the
// options of its mode; false when the reader refused it.
inline bool readInput(rvf::Document& doc, const uint8_t* data, size_t size)
{
    const quint8 mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!(mode & 0x40))
        return read(doc, bytes, mode);
    doc.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::make_unique<rvf::TRVTableItemInfo>(1, 1, doc), 0));
    return read(doc.firstTable()->Cell(0, 0), bytes, mode);
}

} // namespace fuzzrvf
