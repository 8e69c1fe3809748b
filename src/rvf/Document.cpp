/*
 * Holds a document as a flat item list tied to a RootContext. A root owns its context, with the
 * style sheet, options and read state, and points m_context at it; a nested document only points
 * at its root's context. attach passes the context down through each item's Data, so copies and
 * assignments re-attach their items after taking them. The text helpers split text into items that
 * carry line-break flags, and the queries read those items back.
 */
#include "rvf/Document.h"

#include "rvf/Table.h"

namespace rvf {

Document::Document(std::shared_ptr<StyleSheet> sheet, TRVFOptions options)
    : m_ownContext(std::make_unique<RootContext>())
    , m_context(m_ownContext.get())
{
    // A null sheet is replaced by a default one, so a root always has a style sheet.
    m_ownContext->Sheet = sheet ? std::move(sheet) : StyleSheet::makeDefault();
    m_ownContext->RVFOptions = options;
}

Document::Document(RootContext* context)
    : m_context(context)
{
}

// A copy of a root gets its own copy of the context, and attach re-points the nested documents at
// it. A copy of a nested document shares the other's context.
Document::Document(const Document& other)
    : TrailingCheckpoint(other.TrailingCheckpoint)
    , m_items(other.m_items)
    , m_context(other.m_context)
{
    if (other.m_ownContext) {
        m_ownContext = std::make_unique<RootContext>(*other.m_ownContext);
        attach(m_ownContext.get());
    }
}

// Assignment takes the other's content and keeps this document's place: a
// cell stays a cell of its table, a root keeps its style sheet holder.
Document& Document::operator=(const Document& other)
{
    if (this == &other)
        return *this;
    m_items = other.m_items;
    TrailingCheckpoint = other.TrailingCheckpoint;
    // The context is copied only between two roots. A nested document keeps its table's context,
    // and a root assigned from a nested document keeps its own.
    if (m_ownContext && other.m_ownContext)
        *m_ownContext = *other.m_ownContext;
    // The copied items' nested documents still point at the other's context until this re-points
    // them.
    attach(m_context);
    return *this;
}

// Moving the unique_ptr keeps the RootContext at the same address, so m_context and the nested
// documents' pointers stay valid.
Document::Document(Document&& other) noexcept = default;

Document& Document::operator=(Document&& other) noexcept
{
    if (this == &other)
        return *this;
    m_items = std::move(other.m_items);
    TrailingCheckpoint = std::move(other.TrailingCheckpoint);
    if (m_ownContext && other.m_ownContext)
        *m_ownContext = std::move(*other.m_ownContext);
    attach(m_context);
    return *this;
}

Document::~Document() = default;

void Document::attach(RootContext* context)
{
    // A root always keeps its own context; only nested documents take the one passed in.
    if (!m_ownContext)
        m_context = context;
    for (TCustomRVItemInfo& item : m_items) {
        if (item.Data)
            item.Data->attach(m_context);
    }
}

void Document::renumberStyles(TStyleNumbering& numbering)
{
    for (TCustomRVItemInfo& item : m_items) {
        // Only text items have their StyleNo mapped, since other items use StyleNo for item kinds
        // such as rvsTable. A negative ParaNo is left as it is.
        if (item.isText())
            item.StyleNo = numbering.Text(item.StyleNo);
        if (item.ParaNo >= 0)
            item.ParaNo = numbering.Para(item.ParaNo);
        if (item.Data)
            item.Data->renumberStyles(numbering);
    }
}

void Document::insertItem(int index, TCustomRVItemInfo item)
{
    // The item's documents are attached before it joins this document, so they use this document's
    // root context.
    if (item.Data)
        item.Data->attach(m_context);
    // Reads append, and appending spares the general insertion's moves.
    if (index == m_items.size())
        m_items.emplace_back(std::move(item));
    else
        m_items.insert(m_items.cbegin() + index, std::move(item));
}

void Document::appendText(QString text, int styleNo, int paraNo, bool unicode)
{
    TCustomRVItemInfo& item = m_items.emplace_back();
    item.StyleNo = styleNo;
    item.ParaNo = paraNo;
    item.ItemOptions = unicode ? rvioUnicode : 0;
    item.Text = std::move(text);
}

void Document::removeItems(int first, int count)
{
    m_items.erase(m_items.cbegin() + first, m_items.cbegin() + first + count);
}

void Document::clear()
{
    // Clearing an array that is already empty still reallocates it, and
    // every cell a read fills is cleared first.
    if (!m_items.isEmpty())
        m_items.clear();
    TrailingCheckpoint = nullptr;
}

void Document::addParagraph(QStringView text, int styleNo, int paraNo)
{
    const TFontInfos& styles = styleSheet().TextStyles;
    // A negative or out-of-range style number gives a narrow item.
    const bool unicode = styleNo >= 0 && size_t(styleNo) < styles.size() && styles[size_t(styleNo)].Unicode;
    quint8 options = 0;
    qsizetype start = 0;
    // For "a\r\nb\nc", CR LF is skipped as one break, giving "a", then "b" and "c" with rvioBR.
    // Empty text gives one empty item, and "a\n" gives "a" plus an empty rvioBR item.
    for (;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        appendText(text.sliced(start, end - start).toString(), styleNo, paraNo, unicode);
        // Only items after the first line break carry rvioBR; the first keeps the options
        // appendText set.
        m_items.back().ItemOptions |= options;
        if (end == text.size())
            break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        options = rvioBR;
    }
}

void Document::setParagraph(QStringView text, int styleNo, int paraNo)
{
    clear();
    addParagraph(text, styleNo, paraNo);
}

QString Document::plainText() const
{
    // A single text item is returned as it is, with no concatenation.
    if (m_items.size() == 1 && m_items[0].isText())
        return m_items[0].Text;
    QString text;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const TCustomRVItemInfo& item = m_items[i];
        // Items other than text and tabs add only the separator.
        if (i > 0 && !item.continuesParagraph())
            text += QLatin1String("\r\n");
        if (item.isText())
            text += item.Text;
        else if (item.StyleNo == rvsTab)
            text += u'\t';
    }
    return text;
}

bool Document::hasText() const
{
    for (const TCustomRVItemInfo& item : m_items) {
        if (item.isText() && !item.Text.isEmpty())
            return true;
    }
    return false;
}

bool Document::isEmptyOrOneEmptyText() const
{
    return m_items.isEmpty() || (m_items.size() == 1 && m_items[0].isText() && m_items[0].Text.isEmpty());
}

bool Document::holdsOnlyDefaultItem() const
{
    return m_items.isEmpty()
        || (m_items.size() == 1 && m_items[0].StyleNo == 0 && m_items[0].ParaNo == 0 && m_items[0].Text.isEmpty());
}

TRVTableItemInfo* Document::firstTable() const
{
    for (const TCustomRVItemInfo& item : m_items) {
        // This relies on every rvsTable item carrying a TRVTableItemInfo in Data.
        if (item.StyleNo == rvsTable)
            return static_cast<TRVTableItemInfo*>(item.Data.get());
    }
    return nullptr;
}

int Document::paragraphStart(int index) const
{
    // Walks back over items that continue the paragraph or are line breaks: for [A, B(BR), C(BR)],
    // index 2 goes back to 1, then to 0, and stops.
    while (index > 0 && (m_items[index].continuesParagraph() || (m_items[index].ItemOptions & rvioBR)))
        --index;
    return index;
}

} // namespace rvf
