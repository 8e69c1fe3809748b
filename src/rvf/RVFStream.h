#pragma once

#include "rvf/Document.h"

#include <QBuffer>
#include <QIODevice>
#include <QString>

// Reading and writing rich documents as RVF streams. Every operation returns
// false on any failure and shows nothing; the caller decides what the user sees.
// Colour, background and layout belong to an editor; callers without them pass none.
namespace rvf {

// Rich content on its way between documents: an RVF stream in memory.
using TRVFFragment = QBuffer;

// Reads the stream from its position and appends its items after the last
// item; the stream's styles are merged into the document's style sheet. With
// paraNo -1 the first item continues the document's last paragraph (a new
// paragraph of style 0 when the document is empty or ends with a full-line
// item); with paraNo 0 or above it starts a new paragraph of that style.
bool AppendRVFStream(
    Document& doc, QIODevice& stream, int paraNo = -1, TColor* color = nullptr, TRVBackground* background = nullptr);

// Reads the stream and inserts its items at index, which then holds the place
// of the first inserted item. With replaceStyles the stream's styles take the
// place of the style sheet's; otherwise they are merged.
bool InsertRVFStream(Document& doc, QIODevice& stream, int& index, TColor* color = nullptr, TRVBackground* background = nullptr,
    TRVLayoutInfo* layout = nullptr, bool replaceStyles = false);

// Clears the document and reads the stream into it; the stream's styles take
// the place of the style sheet's.
bool ReplaceWithRVFStream(Document& doc, QIODevice& stream, TColor* color = nullptr, TRVLayoutInfo* layout = nullptr,
    TRVBackground* background = nullptr);

// ReplaceWithRVFStream from a file.
bool ReadRVFFile(Document& doc, const QString& fileName, TColor* color = nullptr, TRVLayoutInfo* layout = nullptr,
    TRVBackground* background = nullptr);

// Writes the whole document at the stream's position. A document without
// items writes nothing.
bool WriteRVFStream(const Document& doc, QIODevice& stream, const TRVLayoutInfo* layout = nullptr,
    const TRVBackground* background = nullptr, TColor color = clNone);

// Writes the whole document to a temporary file beside the target and renames
// it over the target, so that a failed write leaves the old file as it was.
bool WriteRVFFile(const Document& doc, const QString& fileName, const TRVLayoutInfo* layout = nullptr,
    const TRVBackground* background = nullptr, TColor color = clNone);

// Appends the whole content of one document (a table cell) at the end of
// another, through an RVF stream in memory.
bool CopyRichContent(const Document& source, Document& destination);

// Appends the whole content of one document after the last item of another,
// through an RVF stream in memory, its first paragraph starting a paragraph of
// its own in its own style; the source's styles are merged into the
// destination's style sheet.
bool AppendRichParagraphs(const Document& source, Document& destination);

// Puts the whole content of one document in place of another's, as
// AppendRichParagraphs does: unlike CopyRichContent's, the first paragraph
// keeps its own style.
bool ReplaceRichContent(const Document& source, Document& destination);

} // namespace rvf
