#include "rvf/RVFStream.h"

#include "platform/SaveFile.h"
#include "rvf/detail/RVFCore.h"

#include <QBuffer>
#include <QFile>

namespace rvf {

namespace {

// A top-level read: the warnings and maps of earlier reads do not carry over.
bool readInto(Document& doc, QIODevice& stream, detail::ReadRequest& request)
{
    const QByteArray data = stream.readAll();
    RootContext& root = doc.context();
    root.Warnings = {};
    root.ReadError.clear();
    detail::ReadSession session;
    return detail::ReadRVFItems(doc, data, request, session);
}

// The source written as a stream in memory, for read to take.
template <class Read> bool readThroughMemory(const Document& source, Read read)
{
    QByteArray bytes;
    if (!detail::WriteRVFItems(source, bytes, {}))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

} // namespace

bool AppendRVFStream(Document& doc, QIODevice& stream, int paraNo, TColor* color, TRVBackground* background)
{
    detail::ReadRequest request;
    request.index = doc.ItemCount();
    request.paraNo = paraNo;
    request.append = true;
    request.color = color;
    request.background = background;
    return readInto(doc, stream, request);
}

bool InsertRVFStream(Document& doc, QIODevice& stream, int& index, TColor* color, TRVBackground* background,
    TRVLayoutInfo* layout, bool replaceStyles)
{
    detail::ReadRequest request;
    request.index = index;
    request.replaceStyles = replaceStyles;
    request.color = color;
    request.background = background;
    request.layout = layout;
    const bool ok = readInto(doc, stream, request);
    index = request.index;
    return ok;
}

bool ReplaceWithRVFStream(Document& doc, QIODevice& stream, TColor* color, TRVLayoutInfo* layout, TRVBackground* background)
{
    doc.clear();
    int index = 0;
    return InsertRVFStream(doc, stream, index, color, background, layout, true);
}

bool ReadRVFFile(Document& doc, const QString& fileName, TColor* color, TRVLayoutInfo* layout, TRVBackground* background)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReplaceWithRVFStream(doc, file, color, layout, background);
}

bool WriteRVFStream(
    const Document& doc, QIODevice& stream, const TRVLayoutInfo* layout, const TRVBackground* background, TColor color)
{
    // Written at the end of a memory buffer, the stream goes straight into its
    // array rather than being built apart and copied over (the buffer then
    // sends no bytesWritten signal; nothing here listens for one).
    auto* buffer = qobject_cast<QBuffer*>(&stream);
    if (buffer && buffer->isWritable() && !buffer->isTextModeEnabled() && buffer->pos() == buffer->size()) {
        QByteArray& target = buffer->buffer();
        const qsizetype start = target.size();
        if (!detail::WriteRVFItems(doc, target, {layout, background, color})) {
            target.truncate(start);
            return false;
        }
        return buffer->seek(target.size());
    }
    QByteArray bytes;
    if (!detail::WriteRVFItems(doc, bytes, {layout, background, color}))
        return false;
    return bytes.isEmpty() || stream.write(bytes) == bytes.size();
}

bool WriteRVFFile(
    const Document& doc, const QString& fileName, const TRVLayoutInfo* layout, const TRVBackground* background, TColor color)
{
    QByteArray bytes;
    if (!detail::WriteRVFItems(doc, bytes, {layout, background, color}))
        return false;
    return platform::saveFileAtomically(fileName, bytes);
}

bool CopyRichContent(const Document& source, Document& destination)
{
    return readThroughMemory(source, [&](QIODevice& stream) { return AppendRVFStream(destination, stream, -1); });
}

bool AppendRichParagraphs(const Document& source, Document& destination)
{
    return readThroughMemory(source, [&](QIODevice& stream) {
        // Inserted rather than appended, the first item keeps the paragraph
        // style the stream gives it.
        int index = destination.ItemCount();
        return InsertRVFStream(destination, stream, index);
    });
}

bool ReplaceRichContent(const Document& source, Document& destination)
{
    destination.clear();
    return AppendRichParagraphs(source, destination);
}

} // namespace rvf
