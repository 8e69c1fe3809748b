#pragma once

#include "rvf/Document.h"

#include <vector>

// The reader and writer cores that walk whole streams; the entry points, the
// table record and the notes' documents call them.
namespace rvf::detail {

// A style map: stream style index to style sheet index, when one was made.
struct StyleMap {
    bool made = false;
    std::vector<int> to;
};

// What one top-level read shares with the reads of the documents inside it
// (table cells, notes): the style maps and the nesting depth. Every top-level
// read starts with fresh maps, so that a map left by an earlier read can never
// apply to a style sheet that has changed since.
struct ReadSession {
    StyleMap textMap;
    StyleMap paraMap;
    StyleMap listMap;
    int depth = 0; // of the document being read
};

struct ReadRequest {
    int index = 0; // in: where to insert; out: where the first item went
    int paraNo = -1; // for the first appended item
    bool replaceStyles = false;
    bool append = false;
    bool subDocument = false;
    TColor* color = nullptr;
    TRVBackground* background = nullptr;
    TRVLayoutInfo* layout = nullptr;
};

bool ReadRVFItems(Document& doc, QByteArrayView data, ReadRequest& request, ReadSession& session);

struct WriteRequest {
    const TRVLayoutInfo* layout = nullptr;
    const TRVBackground* background = nullptr;
    TColor color = clNone;
    int depth = 0; // of the document being written
};

// Appends the document's stream to out; false when an item cannot be written.
bool WriteRVFItems(const Document& doc, QByteArray& out, const WriteRequest& request);

// The length-prefixed form in which a table cell's document travels; depth
// is the cell's.
void WritePrefixedRVF(const Document& cell, QByteArray& out, int depth);
bool ReadPrefixedRVF(Document& cell, QByteArrayView bytes, ReadSession& session);
// The stream inside the prefix; false when the prefix does not fit the bytes.
bool PrefixedStream(QByteArrayView bytes, QByteArrayView& stream);

// The document parameters in the order they are written; each is written
// when it differs from its default.
struct DocParameterDef {
    const char* name;
    int TRVDocParameters::*integer;
    double TRVDocParameters::*real;
    bool TRVDocParameters::*flag;
};
extern const DocParameterDef docParameterDefs[13];

// Narrow texts of header lines and extra properties (names, tags, hints) in
// the system code page, name-encoded.
QByteArray encodeNarrowLineText(QStringView text);

} // namespace rvf::detail
