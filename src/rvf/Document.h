#pragma once

#include "rvf/Items.h"
#include "rvf/Styles.h"

#include <QStringList>
#include <QVarLengthArray>

#include <memory>

namespace rvf {

class TRVTableItemInfo;

// Page set-up stored with a document.
struct TRVDocParameters {
    enum TRVUnits { rvuInches, rvuCentimeters, rvuMillimeters, rvuPicas, rvuPixels, rvuPoints };
    enum TRVOrientation { rvoPortrait, rvoLandscape };
    enum TRVZoomMode { rvzmFullPage, rvzmPageWidth, rvzmCustom };

    int Units = rvuInches;
    int Orientation = rvoPortrait;
    double PageWidth = 8.2677165354;
    double PageHeight = 11.692913386;
    double LeftMargin = 1.25;
    double RightMargin = 1.25;
    double TopMargin = 1;
    double BottomMargin = 1;
    double HeaderY = 0.5;
    double FooterY = 0.5;
    int ZoomPercent = 100;
    int ZoomMode = rvzmCustom;
    bool MirrorMargins = false;

    bool operator==(const TRVDocParameters&) const = default;
};

// The layout block: an editor's margins and text widths, and for a fragment
// whether its first and last paragraphs join the paragraphs around it.
struct TRVLayoutInfo {
    int Kind = 0; // 0 full layout, 1 only the paragraph-continuation part
    int LeftMargin = 0;
    int RightMargin = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int MinTextWidth = 0;
    int MaxTextWidth = 0;
    TRVBiDiMode BiDiMode = rvbdUnspecified;
    bool FirstParaAborted = false;
    bool LastParaAborted = false;
    int FirstMarkerListNo = -1;
    int FirstMarkerLevel = -1;
    // Set by a read that took a layout block.
    bool Loaded = false;
};

// A document's background as a caller supplies it to a read or write.
struct TRVBackground {
    int Style = 0;
    Picture Image;
};

// How deep documents nest inside items. A root document stands at depth 0;
// the documents inside an item of a document at depth d (the cells of a
// table, the text of a note) stand at depth d + 1. A stream holds documents
// at most MaxNesting deep: a table or note in a document at that depth is
// written, and read, flattened, the content of its documents (cells in
// reading order) in its place as paragraphs of their own.
inline constexpr int MaxNesting = 16;

// What all documents under one root share: the style sheet, the options, and
// the state a read leaves for the caller.
struct RootContext {
    std::shared_ptr<StyleSheet> Sheet;
    TRVFOptions RVFOptions = rvfStyleSavingOptions;
    TRVFReaderStyleMode RVFTextStylesReadMode = rvf_sInsertMerge;
    TRVFReaderStyleMode RVFParaStylesReadMode = rvf_sInsertMerge;
    RVFWarnings Warnings;
    // The error text of the last failed read where the format names one.
    QString ReadError;
    QStringList DocProperties;
    // Absent until a read or the owner sets parameters.
    ValuePtr<TRVDocParameters> DocParameters;
};

// A rich document: a flat list of items on a style sheet. A root document (an
// editor's or viewer's own) holds the style sheet and options; the documents
// inside it (table cells, notes) use its root's. Cells are cheap: a document
// of at most one item lives without a heap block of its own.
class Document {
public:
    explicit Document(std::shared_ptr<StyleSheet> sheet = StyleSheet::makeDefault(), TRVFOptions options = rvfStyleSavingOptions);
    Document(const Document& other);
    Document& operator=(const Document& other);
    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    ~Document();

    bool isRoot() const { return m_ownContext != nullptr; }
    RootContext& context() const { return *m_context; }
    StyleSheet& styleSheet() const { return *m_context->Sheet; }
    TRVFOptions RVFOptions() const { return m_context->RVFOptions; }

    int ItemCount() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const TCustomRVItemInfo& item(int index) const { return m_items[index]; }
    TCustomRVItemInfo& item(int index) { return m_items[index]; }
    const TCustomRVItemInfo* begin() const { return m_items.cbegin(); }
    const TCustomRVItemInfo* end() const { return m_items.cend(); }

    void insertItem(int index, TCustomRVItemInfo item);
    void appendItem(TCustomRVItemInfo item) { insertItem(ItemCount(), std::move(item)); }
    // Appends TCustomRVItemInfo::makeText of the arguments, made in place.
    void appendText(QString text, int styleNo, int paraNo, bool unicode);
    void removeItems(int first, int count);
    // Removes every item and the trailing checkpoint.
    void clear();

    // Appends the text as one new paragraph in the styles given; line ends in
    // the text become line breaks inside that paragraph.
    void addParagraph(QStringView text, int styleNo, int paraNo = 0);
    // The document then holds exactly that one paragraph.
    void setParagraph(QStringView text, int styleNo, int paraNo = 0);
    // Text items and tabs; a CR LF before every paragraph and line break but the first.
    QString plainText() const;
    // True when some text item holds text.
    bool hasText() const;
    // No items, or exactly one text item with empty text.
    bool isEmptyOrOneEmptyText() const;
    // No items, or only the one empty text item of style 0 in paragraph
    // style 0 that a new table cell holds.
    bool holdsOnlyDefaultItem() const;
    // The first table item, or none.
    TRVTableItemInfo* firstTable() const;
    // Index of the first item of the paragraph that holds the item.
    int paragraphStart(int index) const;

    // The checkpoint after the last item, if any.
    ValuePtr<TRVCheckpoint> TrailingCheckpoint;

    // Makes the document and everything inside it use the root's context.
    void attach(RootContext* context);
    // Passes every style number of the items, and of the documents inside
    // them, through the numbering.
    void renumberStyles(TStyleNumbering& numbering);

protected:
    // A document inside another: a table cell or a note's text.
    explicit Document(RootContext* context);

private:
    friend class TCustomRVNoteItemInfo;
    QVarLengthArray<TCustomRVItemInfo, 1> m_items;
    std::unique_ptr<RootContext> m_ownContext;
    RootContext* m_context = nullptr;
};

// Whether the item holds documents of its own (a table, a note).
bool holdsDocuments(const TCustomRVItemInfo& item);
// The document with every table and note in it, at any depth, flattened: a
// copy on the same root, as a stream holds a document at MaxNesting.
Document flattenedCopy(const Document& doc);

} // namespace rvf
