/*
 * Converts documents of the rvf model to and from a QTextDocument. show and render walk the items
 * paragraph by paragraph and tables cell by cell. Each item they emit is copied into m_items, and
 * its Qt format is tagged with that copy's index as the key. read walks the root frame's blocks,
 * fragments and tables, rebuilds items from the kept copies the keys point to, and maps each Qt
 * format to a sheet style through one SheetMatcher per read. Keys are only valid until the next
 * reset, which show calls before it renders.
 */
#include "richview/TextDocumentBridge.h"

#include "platform/CodePage.h"
#include "platform/gui/PictureFiles.h"
#include "platform/gui/WmfReader.h"
#include "richview/HeldSizes.h"
#include "richview/QtStyles.h"
#include "rtf/SheetIndex.h"
#include "rvf/Table.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <optional>

namespace richview {

using namespace rvf;

namespace {

// Properties our formats carry in Qt's documents.
enum Property {
    // Numbered just above Qt's UserProperty so they cannot clash with Qt's own format properties;
    // all are read back through intProperty.
    StyleNoProperty = QTextFormat::UserProperty + 1, // character: the text style shown
    ItemKeyProperty, // the key of the kept item
    ParaNoProperty, // block: the paragraph style shown
    MarkerKeyProperty, // block: the key of its list marker
    ListNoProperty, // list: the list style and level
    ListLevelProperty,
};

// The fallback lets callers tell a format that is not tagged at all (usually -1) from one tagged
// with 0.
int intProperty(const QTextFormat& format, int property, int fallback)
{
    const QVariant value = format.property(property);
    return value.isValid() ? value.toInt() : fallback;
}

// Image-list counters number like decimal lists; any type not named here shows as a disc.
QTextListFormat::Style listStyleOf(TRVListType type)
{
    switch (type) {
    case rvlstDecimal:
    case rvlstImageListCounter: return QTextListFormat::ListDecimal;
    case rvlstLowerAlpha: return QTextListFormat::ListLowerAlpha;
    case rvlstUpperAlpha: return QTextListFormat::ListUpperAlpha;
    case rvlstLowerRoman: return QTextListFormat::ListLowerRoman;
    case rvlstUpperRoman: return QTextListFormat::ListUpperRoman;
    default: return QTextListFormat::ListDisc;
    }
}

// The list number and level are stored even when they are out of range, so readBlock gets back
// exactly what was shown. The indent is level + 1, so level 0 is already indented one step.
QTextListFormat listFormatOf(const StyleSheet& sheet, int listNo, int level)
{
    QTextListFormat format;
    format.setProperty(ListNoProperty, listNo);
    format.setProperty(ListLevelProperty, level);
    format.setIndent(level + 1);
    if (listNo < 0 || size_t(listNo) >= sheet.ListStyles.size())
        return format;
    const TRVListLevelCollection& levels = sheet.ListStyles[size_t(listNo)].Levels;
    if (levels.empty())
        return format;
    // A level past the last one uses the last: asking for level 12 of 9 levels uses level 8.
    const TRVListLevel& l = levels[size_t(std::clamp(level, 0, int(levels.size()) - 1))];
    format.setStyle(listStyleOf(l.ListType));
    if (format.style() != QTextListFormat::ListDisc) {
        // The marker's own number stands where its level is named.
        const QString text = l.FormatStringW.isEmpty() ? platform::decode(l.FormatString) : l.FormatStringW;
        // For level 1 this builds "%1:s"; with the format "%1:s." the prefix is empty and the
        // suffix is ".". When the placeholder is not found, Qt's own prefix and suffix stay.
        const QString own = QStringLiteral("%%1:s").arg(level);
        const qsizetype at = text.indexOf(own);
        if (at >= 0) {
            format.setNumberPrefix(text.left(at));
            format.setNumberSuffix(text.mid(at + own.size()));
        }
    }
    return format;
}

// Qt reads no metafiles: ours draws the Windows ones, and one it cannot draw
// (an enhanced metafile, or damaged bytes) shows as a card with its name.
QImage metafileImage(const TCustomRVItemInfo& item, const TRVGraphicItemInfo& picture)
{
    // A null image means the bytes were not a Windows metafile that could be drawn.
    const QImage drawn = platform::readWmf(picture.Image.Data);
    if (!drawn.isNull())
        return drawn;
    // The file it came from, else the item's own name.
    QString name = picture.FileName.isEmpty() ? item.Text : picture.FileName;
    if (name.isEmpty())
        name = QStringLiteral("Metafile");
    return platform::unreadablePicture(name).image;
}

} // namespace

// Finds the style of a Qt format in the sheet: the style it was shown in when
// it still looks the same, else an equal style, else a new one.
class SheetMatcher {
    // The base is the style number the format was shown in, or 0 when it is missing or out of
    // range. read turns the Qt format back into a model style, starting from that shown style and
    // its shown Qt format, so properties Qt does not carry survive. If the result equals the shown
    // style, its number is kept; otherwise add finds or appends a matching style. An empty style
    // list always gives 0.
    template <class Format, class Style, class Shown, class Read, class Same, class Add>
    static int matchStyle(
        const Format& format, const std::vector<Style>& styles, int property, Shown shownFormat, Read read, Same same, Add add)
    {
        if (styles.empty())
            return 0;
        int base = intProperty(format, property, 0);
        if (base < 0 || size_t(base) >= styles.size())
            base = 0;
        const Style shown = styles[size_t(base)];
        const Style found = read(format, shown, shownFormat(base));
        return same(found, shown) ? base : add(found);
    }

public:
    // One matcher serves one read: usedKeys and the index live exactly as long as it does.
    SheetMatcher(const TextDocumentBridge& bridge, StyleSheet& sheet)
        : m_bridge(bridge)
        , m_sheet(sheet)
        , m_index(sheet)
    {
    }

    int textStyle(const QTextCharFormat& format)
    {
        return matchStyle(
            format, m_sheet.TextStyles, StyleNoProperty, [this](int no) { return m_bridge.charFormat(no); }, fontInfoFromFormat,
            rtf::sameTextFormat, [this](const TFontInfo& style) { return m_index.textStyle(style); });
    }

    int paraStyle(const QTextBlockFormat& format)
    {
        // A block Qt made without our format (as in a copied part of a
        // paragraph) is in the first paragraph style.
        if (!format.hasProperty(ParaNoProperty))
            return 0;
        return matchStyle(
            format, m_sheet.ParaStyles, ParaNoProperty, [this](int no) { return m_bridge.blockFormat(no); }, paraInfoFromFormat,
            rtf::sameParaFormat, [this](const TParaInfo& style) { return m_index.paraStyle(style); });
    }

    // Indexed by item key. An entry is true once that kept item has been copied during this read,
    // so later copies of it go without its checkpoint.
    std::vector<bool> usedKeys;

private:
    const TextDocumentBridge& m_bridge;
    StyleSheet& m_sheet;
    rtf::SheetIndex m_index;
};

// m_sheet is declared before m_keeper, so the keeper is built on the already resolved sheet; a
// null sheet becomes the default sheet.
TextDocumentBridge::TextDocumentBridge(std::shared_ptr<StyleSheet> sheet)
    : m_sheet(sheet ? std::move(sheet) : StyleSheet::makeDefault())
    , m_keeper(m_sheet)
{
}

// Keys of documents shown earlier stop resolving, so reading them back finds no kept items.
// Picture names start again from rvitem:1.
void TextDocumentBridge::reset()
{
    m_items.clear();
    m_charFormats.clear();
    m_blockFormats.clear();
    m_pictureCount = 0;
}

namespace {

// The Qt format of style no (style 0 for a number out of range), made once
// and tagged with the number it shows.
template <class Format, class Style, class Make>
Format cachedFormat(std::vector<Format>& cache, const std::vector<Style>& styles, int no, int property, Make make)
{
    // The cache grows to the style count. An entry without the tag has not been built yet; once
    // built it is reused on every later call. With 3 styles, no = 7 gives style 0's format.
    if (styles.empty())
        return {};
    if (no < 0 || size_t(no) >= styles.size())
        no = 0;
    if (cache.size() < styles.size())
        cache.resize(styles.size());
    Format& format = cache[size_t(no)];
    if (!format.hasProperty(property)) {
        format = make(styles[size_t(no)]);
        format.setProperty(property, no);
    }
    return format;
}

} // namespace

// Static, because it reads only the tag and needs no sheet.
int TextDocumentBridge::textStyleOf(const QTextCharFormat& format)
{
    return intProperty(format, StyleNoProperty, -1);
}

QTextCharFormat TextDocumentBridge::charFormat(int styleNo) const
{
    return cachedFormat(m_charFormats, m_sheet->TextStyles, styleNo, StyleNoProperty, charFormatOf);
}

QTextBlockFormat TextDocumentBridge::blockFormat(int paraNo) const
{
    return cachedFormat(m_blockFormats, m_sheet->ParaStyles, paraNo, ParaNoProperty, blockFormatOf);
}

// The copy's text is dropped because read takes text from Qt. Its data is attached to the keeper,
// so tables and notes have a root while shown. Each call appends, so keys rise until reset, and
// keeping one item twice gives two keys.
int TextDocumentBridge::keep(const TCustomRVItemInfo& item)
{
    TCustomRVItemInfo copy = item;
    if (copy.isText())
        copy.Text.clear();
    if (copy.Data)
        copy.Data->attach(&m_keeper.context());
    m_items.push_back(std::move(copy));
    return int(m_items.size()) - 1;
}

const TCustomRVItemInfo* TextDocumentBridge::keptAt(int key) const
{
    return key >= 0 && size_t(key) < m_items.size() ? &m_items[size_t(key)] : nullptr;
}

const TCustomRVItemInfo* TextDocumentBridge::kept(const QTextFormat& format) const
{
    return keptAt(intProperty(format, ItemKeyProperty, -1));
}

// Every call keeps a new copy, so each run of text carries its own key. A link needs both a
// non-empty tag and a style marked Jump; a negative styleNo is checked against style 0.
QTextCharFormat TextDocumentBridge::itemFormat(const TCustomRVItemInfo& item, int styleNo)
{
    QTextCharFormat format = charFormat(styleNo);
    format.setProperty(ItemKeyProperty, keep(item));
    const size_t no = size_t(std::max(0, styleNo));
    if (!item.Tag.isEmpty() && no < m_sheet->TextStyles.size() && m_sheet->TextStyles[no].Jump) {
        format.setAnchor(true);
        format.setAnchorHref(item.Tag);
    }
    if (!item.Hint.isEmpty())
        format.setToolTip(item.Hint);
    return format;
}

// Size precedence: the size read from the picture's data, else the decoded image's size, then
// ImageWidth and ImageHeight when both are positive. Labels are drawn to an image of their text's
// measured size.
QTextImageFormat TextDocumentBridge::objectFormat(const TCustomRVItemInfo& item, QTextDocument& target)
{
    QImage image;
    int width = 0;
    int height = 0;
    if (const auto* picture = item.as<TRVGraphicItemInfo>()) {
        // Only the class name picks the metafile path; all other pictures go to QImage::fromData.
        image = picture->Image.ClassName == "TMetafile" ? metafileImage(item, *picture) : QImage::fromData(picture->Image.Data);
        if (!pictureSize(picture->Image, width, height) && !image.isNull()) {
            width = image.width();
            height = image.height();
        }
        if (picture->ImageWidth > 0 && picture->ImageHeight > 0) {
            width = picture->ImageWidth;
            height = picture->ImageHeight;
        }
    } else if (const auto* label = item.as<TRVLabelItemInfo>()) {
        // Labels and numbers are drawn as a unit, in their text style.
        const QFont font = charFormat(label->TextStyle).font();
        const QFontMetrics metrics(font);
        image = QImage(std::clamp(metrics.horizontalAdvance(label->LabelText), 1, MaxShownLength),
            std::clamp(metrics.height(), 1, MaxShownLength), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, label->LabelText);
    }
    // With no size from anywhere and no image, the object shows 16 by 16.
    if (width <= 0 || height <= 0) {
        width = image.isNull() ? 16 : image.width();
        height = image.isNull() ? 16 : image.height();
    }
    // Shown at most a few screens large, in its proportions, whatever size the document gives.
    if (const double over = std::max(width, height) / double(MaxShownLength); over > 1) {
        width = std::max(int(width / over), 1);
        height = std::max(int(height / over), 1);
    }
    // A picture that cannot be drawn is a grey area; one pixel stretched is enough.
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_RGB32);
        image.fill(QColor(0xE0, 0xE0, 0xE0));
    }
    // The counter makes each name unique within the target document since the last reset.
    const QString name = QStringLiteral("rvitem:%1").arg(++m_pictureCount);
    target.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    // The key goes on the image format itself; readBlock finds it again on the object replacement
    // character.
    format.setProperty(ItemKeyProperty, keep(item));
    return format;
}

// reset comes first so this document's keys start at 0, and fresh is true because a cleared
// document holds one empty block.
void TextDocumentBridge::show(const Document& doc, QTextDocument& target)
{
    reset();
    target.clear();
    QTextCursor cursor(&target);
    // One edit: the document is laid out once, not again after every paragraph and cell.
    cursor.beginEditBlock();
    bool fresh = true;
    renderItems(doc, cursor, fresh, 0);
    cursor.endEditBlock();
}

void TextDocumentBridge::render(const Document& doc, QTextCursor& cursor)
{
    // The cursor's block is taken over only when it is empty and is not already one of our
    // paragraphs; otherwise the first paragraph joins the cursor's block.
    bool fresh = cursor.block().length() <= 1 && !cursor.blockFormat().hasProperty(ParaNoProperty);
    // Inserted into a table's cell, the document stands as deep as that cell.
    int depth = 0;
    for (const QTextFrame* frame = cursor.currentFrame(); frame; frame = frame->parentFrame())
        depth += qobject_cast<const QTextTable*>(frame) != nullptr;
    renderItems(doc, cursor, fresh, depth);
}

// A paragraph runs from item i through the items that continue it or start a line break, ending
// before any full-line item. Tables are rendered on their own and end any list run.
void TextDocumentBridge::renderItems(const Document& given, QTextCursor& cursor, bool& freshBlock, int depth)
{
    std::optional<Document> flat;
    if (depth >= MaxNesting && std::any_of(given.begin(), given.end(), holdsDocuments))
        flat = flattenedCopy(given);
    const Document& doc = flat ? *flat : given;
    const int count = doc.ItemCount();
    bool firstParagraph = true;
    // The list of each level while consecutive paragraphs stay in one list style.
    std::map<int, QTextList*> lists;
    int listNo = -1;
    int i = 0;
    while (i < count) {
        const TCustomRVItemInfo& first = doc.item(i);
        if (first.StyleNo == rvsTable) {
            renderTable(first, cursor, freshBlock, depth);
            lists.clear();
            firstParagraph = false;
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && (doc.item(end).continuesParagraph() || (doc.item(end).ItemOptions & rvioBR))
            && !doc.item(end).isFullLine())
            ++end;
        QTextBlockFormat block = blockFormat(first.ParaNo);
        if (first.ItemOptions & rvioPageBreakBefore)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // A break replaces the whole block format with a full-width rule. Its key lets readBlock
        // return the kept break item instead of a paragraph.
        if (first.StyleNo == rvsBreak) {
            block = QTextBlockFormat();
            block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
            block.setProperty(ItemKeyProperty, keep(first));
        }
        const TRVMarkerItemInfo* marker = first.as<TRVMarkerItemInfo>();
        if (marker)
            block.setProperty(MarkerKeyProperty, keep(first));
        // An empty paragraph shows nothing; its block keeps the format of its text.
        int emptyText = -1;
        for (int k = i; k < end; ++k) {
            if (doc.item(k).isText() && doc.item(k).Text.isEmpty() && emptyText == -1)
                emptyText = k;
            else if (!(doc.item(k).StyleNo == rvsListMarker && k == i))
                emptyText = -2;
        }
        // The empty text's key rides on the block's character format, which is where readBlock
        // looks for it.
        const QTextCharFormat blockChar = emptyText >= 0 ? itemFormat(doc.item(emptyText), doc.item(emptyText).StyleNo)
                                                         : charFormat(first.isText() ? first.StyleNo : 0);
        if (freshBlock) {
            // Merged, not set: the first block of a table cell carries the
            // cell's own format (its spans and colour) in its character format.
            cursor.setBlockFormat(block);
            cursor.mergeBlockCharFormat(blockChar);
        } else if (!firstParagraph) {
            cursor.insertBlock(block, blockChar);
        }
        freshBlock = false;
        firstParagraph = false;
        // Consecutive paragraphs with the same list number and level join one QTextList, so Qt
        // numbers them on. A new list number, or a paragraph without a marker, starts the lists
        // over.
        if (marker) {
            if (marker->ListNo != listNo)
                lists.clear();
            listNo = marker->ListNo;
            QTextList*& list = lists[marker->Level];
            if (list)
                list->add(cursor.block());
            else
                list = cursor.createList(listFormatOf(*m_sheet, marker->ListNo, marker->Level));
        } else {
            lists.clear();
            listNo = -1;
        }
        for (int k = i; k < end; ++k) {
            const TCustomRVItemInfo& item = doc.item(k);
            if (k == emptyText)
                continue;
            // A break inside the paragraph becomes a line separator carrying the breaking item's
            // style (a text's own, else its data's, at least 0) and its own key.
            if (k > i && (item.ItemOptions & rvioBR))
                cursor.insertText(QString(QChar::LineSeparator),
                    itemFormat(item, item.isText() ? item.StyleNo : std::max(0, item.Data->TextStyleNo())));
            if (item.isText()) {
                if (!item.Text.isEmpty())
                    cursor.insertText(item.Text, itemFormat(item, item.StyleNo));
            } else if (item.StyleNo == rvsTab) {
                cursor.insertText(QStringLiteral("\t"), itemFormat(item, item.Data->TextStyleNo()));
            } else if (item.StyleNo != rvsListMarker && item.StyleNo != rvsBreak) {
                // Every other non-text item, such as a picture or a label, shows as an image.
                cursor.insertImage(objectFormat(item, *cursor.document()));
            }
        }
        i = end;
    }
}

void TextDocumentBridge::renderTable(const TCustomRVItemInfo& item, QTextCursor& cursor, bool& freshBlock, int depth)
{
    const auto& table = *item.as<TRVTableItemInfo>();
    const int rows = table.RowCount();
    const int cols = table.ColCount();
    // A table with no rows or columns shows nothing and is not kept.
    if (rows == 0 || cols == 0) {
        return;
    }
    QTextTableFormat format;
    format.setBorder(heldLength(std::max(table.BorderWidth, table.CellBorderWidth), MaxShownBorder, cols));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(heldLength(table.CellHPadding, MaxShownGap, 2 * cols));
    format.setCellSpacing(heldLength(table.CellHSpacing, MaxShownGap, cols + 1));
    format.setProperty(ItemKeyProperty, keep(item));
    QList<QTextLength> widths;
    bool anyWidth = false;
    // A column takes the best width of its first uncovered single-span cell that has one. The
    // constraints are set only if some column has a width; the others stay variable.
    for (int c = 0; c < cols; ++c) {
        int width = 0;
        for (int r = 0; r < rows && width == 0; ++r) {
            const TRVTableCellData& cell = table.Cell(r, c);
            if (!cell.isCovered() && cell.ColSpan() == 1)
                width = cell.BestWidth;
        }
        anyWidth = anyWidth || width > 0;
        widths << (width > 0 ? QTextLength(QTextLength::FixedLength, heldLength(width, MaxShownLength, cols)) : QTextLength());
    }
    if (anyWidth)
        format.setColumnWidthConstraints(widths);
    QTextTable* shown = cursor.insertTable(rows, cols, format);
    // Merged first: a merge makes the table find its cells anew at the next look-up.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            // Only a span's top-left cell merges; covered cells are skipped.
            if (!cell.isCovered() && (cell.ColSpan() > 1 || cell.RowSpan() > 1))
                shown->mergeCells(r, c, cell.RowSpan(), cell.ColSpan());
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            if (cell.isCovered())
                continue;
            QTextTableCell target = shown->cellAt(r, c);
            // clNone leaves Qt's default cell background.
            if (cell.Color != clNone) {
                QTextTableCellFormat cellFormat = target.format().toTableCellFormat();
                cellFormat.setBackground(qColorOf(cell.Color, Qt::white));
                target.setFormat(cellFormat);
            }
            QTextCursor inCell = target.firstCursorPosition();
            bool fresh = true;
            // Each cell starts fresh in its own first block, one table deeper.
            renderItems(cell, inCell, fresh, depth + 1);
        }
    }
    // lastCursorPosition lies inside the last cell; NextBlock moves to the block Qt keeps after
    // the table.
    cursor = shown->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    freshBlock = cursor.block().length() <= 1;
    // An empty block there gets plain formats, and freshBlock tells the caller to take it over
    // rather than insert another block.
    if (freshBlock) {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
    }
}

void TextDocumentBridge::read(const QTextDocument& source, Document& doc)
{
    // The matcher is built fresh for each read, so the first copy of any kept item regains its
    // checkpoint.
    SheetMatcher match(*this, *m_sheet);
    readFrame(source.rootFrame()->begin(), doc, match);
}

// Tables become table items; any other frame is read into the same document, as if its blocks
// stood in the parent frame.
void TextDocumentBridge::readFrame(QTextFrame::iterator it, Document& doc, SheetMatcher& match)
{
    for (; !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                readTable(*table, doc, match);
            else
                readFrame(child->begin(), doc, match);
        } else {
            readBlock(it.currentBlock(), doc, match);
        }
    }
}

// Builds the items of one paragraph as Qt holds them.
struct TextDocumentBridge::Paragraph {
    Paragraph(Document& target, SheetMatcher& matcher, const TextDocumentBridge& owner)
        : doc(target)
        , match(matcher)
        , bridge(owner)
    {
    }

    Document& doc;
    SheetMatcher& match;
    const TextDocumentBridge& bridge;
    // The document index where this paragraph's items begin; earlier items belong to other
    // paragraphs.
    int first = 0;
    bool pendingBR = false;
    QTextCharFormat brFormat;
    bool hasContent = false;
    QTextCharFormat lastFormat;
    bool lastIsText = false;

    // A copy of the kept item of a text (kind 0) or other kind; its
    // checkpoint goes with the first copy only.
    TCustomRVItemInfo fromKept(const QTextFormat& format, int kind)
    {
        return fromKey(intProperty(format, ItemKeyProperty, -1), kind);
    }

    // kind 0 asks for a text item, and a negative kind asks for a non-text item of exactly that
    // StyleNo. A missing key or a kind that does not match gives an empty item, so callers test
    // Data or make a new one.
    TCustomRVItemInfo fromKey(int keyNo, int kind)
    {
        const TCustomRVItemInfo* item = bridge.keptAt(keyNo);
        if (!item || (kind >= 0) != item->isText() || (kind < 0 && item->StyleNo != kind))
            return {};
        TCustomRVItemInfo copy = *item;
        const size_t key = size_t(keyNo);
        if (match.usedKeys.size() <= key)
            match.usedKeys.resize(key + 1, false);
        if (match.usedKeys[key])
            copy.Checkpoint = nullptr;
        match.usedKeys[key] = true;
        return copy;
    }

    // Each item's own layout options are cleared. Every item after the paragraph's first gets
    // rvioBR after a pending break and rvioSameAsPrev otherwise. The first item's page break is
    // set in readBlock.
    void add(TCustomRVItemInfo item)
    {
        item.setOption(rvioSameAsPrev, false);
        item.setOption(rvioBR, false);
        item.setOption(rvioPageBreakBefore, false);
        if (doc.ItemCount() > first)
            item.setOption(pendingBR ? rvioBR : rvioSameAsPrev, true);
        pendingBR = false;
        doc.appendItem(std::move(item));
    }

    void text(QStringView text, const QTextCharFormat& format, bool force = false)
    {
        if (text.isEmpty() && !force)
            return;
        hasContent = true;
        // Runs of one format, split by Qt into several fragments, join into one item.
        if (lastIsText && !pendingBR && format == lastFormat) {
            doc.item(doc.ItemCount() - 1).Text += text;
            return;
        }
        TCustomRVItemInfo item = fromKept(format, 0);
        const int styleNo = match.textStyle(format);
        // Without a kept text item, the Unicode option follows the matched style; a kept text
        // keeps its own option.
        if (!bridge.kept(format) || !bridge.kept(format)->isText()) {
            const auto& styles = bridge.sheet()->TextStyles;
            item.setOption(rvioUnicode, size_t(styleNo) < styles.size() && styles[size_t(styleNo)].Unicode);
        }
        item.StyleNo = styleNo;
        item.Text = text.toString();
        add(std::move(item));
        lastIsText = true;
        lastFormat = format;
    }

    void lineBreak(const QTextCharFormat& format)
    {
        // A break needs an item to follow. At the start of a paragraph, or after a second break in
        // a row, an empty text takes it. "a", break, break, "b" reads as "a", "" with rvioBR, and
        // "b" with rvioBR.
        if (doc.ItemCount() == first || pendingBR)
            text(QString(), pendingBR ? brFormat : format, true);
        pendingBR = true;
        brFormat = format;
        lastIsText = false;
    }

    void tab(const QTextCharFormat& format)
    {
        TCustomRVItemInfo item = fromKept(format, rvsTab);
        if (!item.Data)
            item = TCustomRVItemInfo::makeNonText(std::make_unique<TRVTabItemInfo>(), 0);
        item.Data->setTextStyleNo(match.textStyle(format));
        hasContent = true;
        lastIsText = false;
        add(std::move(item));
    }

    void object(const QTextCharFormat& format)
    {
        // An object without a kept non-text item behind it, such as an image pasted from
        // elsewhere, is left out.
        const TCustomRVItemInfo* kept = bridge.kept(format);
        if (!kept || kept->isText())
            return;
        hasContent = true;
        lastIsText = false;
        add(fromKept(format, kept->StyleNo));
    }
};

void TextDocumentBridge::readBlock(const QTextBlock& block, Document& doc, SheetMatcher& match)
{
    const QTextBlockFormat format = block.blockFormat();
    // A rule block is read back as its kept break item alone.
    if (const TCustomRVItemInfo* rule = format.hasProperty(ItemKeyProperty) ? kept(format) : nullptr) {
        if (rule->StyleNo == rvsBreak) {
            doc.appendItem(*rule);
            return;
        }
    }
    if (!format.hasProperty(ParaNoProperty) && block.length() <= 1 && !block.textList())
        return; // the empty block Qt keeps before or after a table
    const int paraNo = match.paraStyle(format);
    Paragraph para(doc, match, *this);
    para.first = doc.ItemCount();
    // The marker is rebuilt only when the list carries a list number inside the sheet, reusing the
    // kept marker when the block's key finds one.
    if (const QTextList* list = block.textList()) {
        const QTextListFormat listFormat = list->format();
        const int listNo = intProperty(listFormat, ListNoProperty, -1);
        if (listNo >= 0 && size_t(listNo) < m_sheet->ListStyles.size()) {
            TCustomRVItemInfo marker = para.fromKey(intProperty(format, MarkerKeyProperty, -1), rvsListMarker);
            if (!marker.Data)
                marker = TCustomRVItemInfo::makeNonText(std::make_unique<TRVMarkerItemInfo>(), 0);
            auto* data = marker.as<TRVMarkerItemInfo>();
            data->ListNo = listNo;
            data->Level = intProperty(listFormat, ListLevelProperty, 0);
            para.add(std::move(marker));
        }
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        const QTextCharFormat charFormat = fragment.charFormat();
        qsizetype start = 0;
        // The text is split at line separators, tabs and object characters; the text before each
        // one is added first, so the order is kept.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            if (ch != QChar::LineSeparator && ch != u'\t' && ch != QChar::ObjectReplacementCharacter)
                continue;
            para.text(QStringView(text).sliced(start, i - start), charFormat);
            if (ch == QChar::LineSeparator)
                para.lineBreak(charFormat);
            else if (ch == u'\t')
                para.tab(charFormat);
            else
                para.object(charFormat);
            start = i + 1;
        }
        para.text(QStringView(text).sliced(start), charFormat);
    }
    // An empty paragraph gets an empty text item when nothing was added or when the block's format
    // keeps one. A marker-only paragraph with no kept empty text stays a marker alone.
    if (!para.hasContent) {
        const QTextCharFormat blockChar = block.charFormat();
        const TCustomRVItemInfo* empty = kept(blockChar);
        if (doc.ItemCount() == para.first || (empty && empty->isText()))
            para.text(QString(), blockChar, true);
    } else if (para.pendingBR) {
        para.text(QString(), para.brFormat, true);
    }
    for (int i = para.first; i < doc.ItemCount(); ++i)
        doc.item(i).ParaNo = paraNo;
    // The page break comes from the block but is stored only on the paragraph's first item.
    if (para.first < doc.ItemCount())
        doc.item(para.first).setOption(rvioPageBreakBefore, format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

void TextDocumentBridge::readTable(const QTextTable& shown, Document& doc, SheetMatcher& match)
{
    const int rows = shown.rows();
    const int cols = shown.columns();
    const TCustomRVItemInfo* keptItem = kept(shown.format());
    // A kept table is reused with its properties; any other table becomes a new rows by cols
    // table.
    TCustomRVItemInfo item = keptItem && keptItem->StyleNo == rvsTable
        ? *keptItem
        : TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, cols, m_keeper), 0);
    auto* table = item.as<TRVTableItemInfo>();
    table->attach(&m_keeper.context());
    // Cells keep their properties while the table keeps its shape.
    bool sameShape = table->RowCount() == rows && table->ColCount() == cols;
    for (int r = 0; r < rows && sameShape; ++r) {
        for (int c = 0; c < cols && sameShape; ++c) {
            const QTextTableCell cell = shown.cellAt(r, c);
            const bool origin = cell.row() == r && cell.column() == c;
            const TRVTableCellData& ours = std::as_const(*table).Cell(r, c);
            // Each position must be a span origin in Qt exactly when our cell is uncovered, and
            // origins must have equal spans; any difference rebuilds the layout.
            sameShape = origin != ours.isCovered()
                && (!origin || (cell.rowSpan() == ours.RowSpan() && cell.columnSpan() == ours.ColSpan()));
        }
    }
    if (!sameShape) {
        table->reset(rows, cols);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = shown.cellAt(r, c);
                if (cell.row() == r && cell.column() == c && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                    table->MergeCells(r, c, cell.columnSpan(), cell.rowSpan());
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = shown.cellAt(r, c);
            if (cell.row() != r || cell.column() != c || std::as_const(*table).Cell(r, c).isCovered())
                continue;
            // The cell is emptied before Qt's content is read into it, since reading only appends.
            table->clearCell(r, c);
            readFrame(cell.begin(), table->Cell(r, c), match);
        }
    }
    // The table stands as its own paragraph, with no layout options carried over from what was
    // kept.
    item.ParaNo = 0;
    item.ItemOptions = 0;
    doc.appendItem(std::move(item));
}

} // namespace richview
