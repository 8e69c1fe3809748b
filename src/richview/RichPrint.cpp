#include "richview/RichPrint.h"

#include "richview/HeldSizes.h"
#include "richview/QtStyles.h"
#include "rvf/Table.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace richview {

using namespace rvf;

namespace {

constexpr double PixelsPerInch = 96;

int MillimetresToPixels(double mm)
{
    return int(std::lround(mm / 25.4 * PixelsPerInch));
}

// Text is laid out for a device of 96 pixels per inch, whatever the screen,
// so that the preview and the printer break lines alike.
QPaintDevice* LayoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = int(std::lround(PixelsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// The bottom of the last line of content that ends at or above limit, below
// from; -1 when none does.
int LineBreakAbove(QTextDocument& doc, int from, int limit)
{
    int best = -1;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        if (blockRect.top() > limit)
            break;
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const int bottom = int(std::ceil(blockRect.top() + lines->lineAt(i).rect().bottom()));
            if (bottom > from && bottom <= limit)
                best = std::max(best, bottom);
        }
    }
    return best;
}

void MakeBlackOnWhite(QTextDocument& doc)
{
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    black.setBackground(Qt::NoBrush);
    all.mergeCharFormat(black);
}

} // namespace

// Something laid out as one: a table cell, or a run of paragraphs.
struct RichPrint::Box {
    const Document* Content = nullptr;
    int InnerWidth = 0;
    QMargins Padding;
    TRVCellVAlign VAlign = rvcTop;
    QColor Background; // invalid for none
    int BorderWidth = 0;
    QColor BorderColor;
    int Row = -1; // -1 for a run of paragraphs
    int Col = -1;
    double Scale = 1; // the content is laid out at InnerWidth / Scale and drawn this much smaller
    bool Cut = false;
};

// The part of a box on one page: the box's rectangle there, and which
// stretch of its content (from, to) shows, moved down by shift.
struct RichPrint::Piece {
    size_t BoxIndex = 0;
    int Page = 1;
    QRect Rect;
    int From = 0;
    int To = 0;
    int Shift = 0;
    bool Continued = false;
};

struct RichPrint::Frame {
    int Page = 1;
    QRect Rect;
    int Width = 0;
    QColor Color;
};

// Places boxes down the pages, a page at a time.
class RichPrint::Layout {
public:
    Layout(RichPrint& print, QRect content)
        : m_print(print)
        , m_content(content)
        , m_y(content.top())
    {
    }

    void placeFlow(const Document& flow)
    {
        Box box;
        box.Content = &flow;
        box.InnerWidth = m_content.width();
        const size_t index = addBox(box);
        placeRow({{index, m_content.left(), m_content.width()}}, 0, true);
    }

    void placeTable(const TRVTableItemInfo& table)
    {
        const Held held(table, m_content, m_print.m_pageSize.toSize());
        const std::vector<int> widths = columnWidths(table, held);
        const int hSpacing = held.HSpacing;
        const int vSpacing = held.VSpacing;
        const int left = m_content.left() + held.BorderHSpacing;
        const bool white = table.PrintOptions.has(rvtoWhiteBackground);
        const bool black = m_print.ColorMode == PrintColorMode::BlackOnWhite;
        const QColor borderColor = black ? QColor(Qt::black) : qColorOf(table.CellBorderColor, Qt::black);
        const int firstPage = m_page;
        const size_t firstPiece = m_print.m_pieces.size();
        const int top = m_y;
        const int rowsPerPage = m_print.FixedRowsPerPage;
        m_y += held.BorderVSpacing;
        for (int r = 0; r < table.RowCount(); ++r) {
            if (rowsPerPage > 0 && r > 0 && r % rowsPerPage == 0)
                newPage();
            std::vector<Slot> cells;
            int x = left;
            for (int c = 0; c < table.ColCount(); x += widths[size_t(c)] + hSpacing, ++c) {
                const TRVTableCellData& cell = table.Cell(r, c);
                if (cell.isCovered())
                    continue;
                const int span = std::clamp(cell.ColSpan(), 1, table.ColCount() - c);
                int width = -hSpacing;
                for (int k = c; k < c + span; ++k)
                    width += widths[size_t(k)] + hSpacing;
                Box box;
                box.Content = &cell;
                box.Padding = QMargins(held.HPadding, held.VPadding, held.HPadding, held.VPadding);
                box.InnerWidth = std::max(width - 2 * held.HPadding, 1);
                box.VAlign = cell.VAlign;
                if (!white && !black && cell.Color != clNone)
                    box.Background = qColorOf(cell.Color);
                box.BorderWidth = held.CellBorderWidth;
                box.BorderColor = borderColor;
                box.Row = r;
                box.Col = c;
                cells.push_back({addBox(box), x, width, heldLength(cell.BestHeight, int(m_print.m_pageSize.height()))});
            }
            if (rowsPerPage > 0)
                placeFixedRow(cells, vSpacing);
            else
                placeRow(cells, vSpacing, table.PrintOptions.has(rvtoRowsSplit));
        }
        m_y += held.BorderVSpacing - vSpacing;
        if (held.BorderWidth > 0)
            outline(held, firstPage, firstPiece, top, black ? QColor(Qt::black) : qColorOf(table.BorderColor, Qt::black));
    }

    int pageCount() const { return m_page; }

private:
    // The table's sizes as laid out: held to what the page can show. Gaps
    // leave a row room for content, so that a row always moves on down the
    // pages; widths are held to the paper.
    struct Held {
        Held(const TRVTableItemInfo& table, const QRect& content, QSize page)
            : Held(table, page.width(), std::min(content.width() / 4, MaxShownGap), std::min(content.height() / 4, MaxShownGap))
        {
        }
        // across, down: the most a gap may take across the page and down it.
        Held(const TRVTableItemInfo& table, int pageWidth, int across, int down)
            : Columns(std::max(table.ColCount(), 1))
            , PageWidth(pageWidth)
            , HSpacing(heldLength(table.CellHSpacing, across, Columns + 1))
            , VSpacing(heldLength(table.CellVSpacing, down))
            , BorderHSpacing(heldLength(table.BorderHSpacing, across))
            , BorderVSpacing(heldLength(table.BorderVSpacing, down))
            , HPadding(heldLength(table.CellHPadding, across, 2 * Columns))
            , VPadding(heldLength(table.CellVPadding, down))
            , BorderWidth(heldLength(table.BorderWidth, MaxShownBorder))
            , CellBorderWidth(heldLength(table.CellBorderWidth, MaxShownBorder))
        {
        }
        // A column's width as the document gives it, in pixels or (negative)
        // in percent of the table's inner width.
        int width(int given, int inner) const
        {
            if (given < 0)
                return int(std::lround(heldPercent(given) / 100.0 * inner));
            return heldLength(given, PageWidth, Columns);
        }
        int Columns;
        int PageWidth;
        int HSpacing;
        int VSpacing;
        int BorderHSpacing;
        int BorderVSpacing;
        int HPadding;
        int VPadding;
        int BorderWidth;
        int CellBorderWidth;
    };

    struct Slot {
        size_t BoxIndex;
        int X;
        int Width;
        int MinInnerHeight = 0;
    };

    size_t addBox(const Box& box)
    {
        m_print.m_boxes.push_back(box);
        return m_print.m_boxes.size() - 1;
    }

    // A column takes its width from its first cell of one column that asks
    // for one; a column that no such cell sets takes its part of what a
    // cell spanning it asks for, beyond the columns set already; the rest
    // share what is left of the table.
    std::vector<int> columnWidths(const TRVTableItemInfo& table, const Held& held) const
    {
        const int cols = table.ColCount();
        int tableWidth = table.BestWidth < 0 ? int(std::lround(heldPercent(table.BestWidth) / 100.0 * m_content.width()))
                                             : heldLength(table.BestWidth, held.PageWidth);
        const int hSpacing = held.HSpacing;
        const int overhead = 2 * held.BorderHSpacing + (cols - 1) * hSpacing;
        const int inner = std::max((tableWidth > 0 ? tableWidth : m_content.width()) - overhead, 0);
        // A width in pixels leaves out the padding; one in percent takes it in.
        const auto asked = [&](const TRVTableCellData& cell) {
            return held.width(cell.BestWidth, inner) + (cell.BestWidth < 0 ? 0 : 2 * held.HPadding);
        };
        std::vector<int> widths(size_t(cols), -1);
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < table.RowCount(); ++r) {
                const TRVTableCellData& cell = table.Cell(r, c);
                if (cell.isCovered() || cell.ColSpan() != 1 || cell.BestWidth == 0)
                    continue;
                widths[size_t(c)] = asked(cell);
                break;
            }
        }
        for (int r = 0; r < table.RowCount(); ++r) {
            for (int c = 0; c < cols; ++c) {
                const TRVTableCellData& cell = table.Cell(r, c);
                if (cell.isCovered() || cell.ColSpan() < 2 || cell.BestWidth == 0)
                    continue;
                const auto first = widths.begin() + c;
                const auto last = first + std::min(cell.ColSpan(), cols - c);
                const int unset = int(std::count(first, last, -1));
                if (unset == 0)
                    continue;
                int rest = asked(cell) - int(last - first - 1) * hSpacing;
                for (auto w = first; w != last; ++w)
                    rest -= std::max(*w, 0);
                rest = std::max(rest, 0);
                // An even share each; the last unset column takes what is over.
                const int share = rest / unset;
                int shared = 0;
                for (auto w = first; w != last; ++w) {
                    if (*w < 0)
                        *w = ++shared == unset ? rest - share * (unset - 1) : share;
                }
            }
        }
        int fixed = 0;
        for (const int width : widths)
            fixed += std::max(width, 0);
        const auto unset = std::count(widths.begin(), widths.end(), -1);
        if (tableWidth <= 0)
            tableWidth = unset == 0 ? fixed + overhead : m_content.width();
        const int share = unset == 0 ? 0 : std::max(tableWidth - overhead - fixed, 0) / int(unset);
        for (int& width : widths)
            width = width < 0 ? share : width;
        return widths;
    }

    // One row of boxes side by side, broken across pages where it does not fit.
    void placeRow(const std::vector<Slot>& cells, int spacing, bool maySplit)
    {
        std::vector<int> heights;
        std::vector<int> from(cells.size(), 0);
        // Kept while the row is placed, for finding where it breaks.
        std::vector<std::unique_ptr<QTextDocument>> rendered;
        int rowHeight = 0;
        for (const Slot& slot : cells) {
            const Box& box = m_print.m_boxes[slot.BoxIndex];
            rendered.push_back(m_print.renderBox(box));
            const int height = int(std::ceil(rendered.back()->size().height()));
            heights.push_back(height);
            rowHeight = std::max(rowHeight, std::max(height, slot.MinInnerHeight) + box.Padding.top() + box.Padding.bottom());
        }
        bool continued = false;
        for (;;) {
            const int room = m_content.bottom() + 1 - m_y;
            if (rowHeight <= room) {
                for (size_t i = 0; i < cells.size(); ++i) {
                    place(cells[i], from[i], heights[i], rowHeight, continued);
                    m_print.keepShown(cells[i].BoxIndex, std::move(rendered[i]));
                }
                m_y += rowHeight + spacing;
                return;
            }
            const bool atTop = m_y == m_content.top();
            std::vector<int> breaks = maySplit || atTop ? splitPoints(cells, rendered, from, heights, room) : std::vector<int>{};
            const bool anyFits = std::any_of(breaks.begin(), breaks.end(), [](int b) { return b >= 0; });
            if (!anyFits && !atTop) {
                newPage();
                continue;
            }
            // Nothing breaks cleanly on a whole page: cut where the page ends.
            for (size_t i = 0; i < cells.size(); ++i) {
                const Box& box = m_print.m_boxes[cells[i].BoxIndex];
                const int end = anyFits ? std::max(breaks[i], from[i])
                                        : from[i] + std::max(room - box.Padding.top() - box.Padding.bottom(), 1);
                place(cells[i], from[i], std::max(end - from[i], 0), room, continued, true);
                from[i] = std::min(std::max(end, from[i]), heights[i]);
            }
            rowHeight = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                const Box& box = m_print.m_boxes[cells[i].BoxIndex];
                rowHeight = std::max(rowHeight, heights[i] - from[i] + box.Padding.top() + box.Padding.bottom());
            }
            continued = true;
            newPage();
        }
    }

    // One row as high as its cells ask, whatever their content: what does not
    // fit is shrunk, and cut between lines when shrinking is not enough.
    void placeFixedRow(const std::vector<Slot>& cells, int spacing)
    {
        int rowHeight = 0;
        for (const Slot& slot : cells) {
            const Box& box = m_print.m_boxes[slot.BoxIndex];
            rowHeight = std::max(rowHeight, slot.MinInnerHeight + box.Padding.top() + box.Padding.bottom());
        }
        for (const Slot& slot : cells) {
            const QMargins& padding = m_print.m_boxes[slot.BoxIndex].Padding;
            place(slot, 0, fitToRoom(slot.BoxIndex, rowHeight - padding.top() - padding.bottom()), rowHeight, false);
        }
        m_y += rowHeight + spacing;
    }

    // Sets the largest scale at which the box's content fits the room, in
    // height and in width (1 when it fits as it is, never below the minimum)
    // and returns the height of the content shown at that scale, cut after the
    // last line that fits. A box whose content does not fit at the minimum is
    // marked cut.
    int fitToRoom(size_t index, int room) const
    {
        Box& box = m_print.m_boxes[index];
        std::unique_ptr<QTextDocument> doc = m_print.renderBox(box);
        const auto layOutAt = [&](double scale) {
            // Every new width lays the whole content out again.
            if (doc->textWidth() != box.InnerWidth / scale)
                doc->setTextWidth(box.InnerWidth / scale);
        };
        const auto fitsAt = [&](double scale) {
            layOutAt(scale);
            return std::ceil(doc->size().height()) * scale <= room && doc->idealWidth() <= doc->textWidth() + 0.5;
        };
        double fits = 1;
        if (!fitsAt(1)) {
            fits = MinimumCellScale;
            box.Cut = !fitsAt(MinimumCellScale);
            // A few halvings find the scale to within a fraction of a percent.
            double tooLarge = 1;
            for (int step = 0; step < 8 && !box.Cut; ++step) {
                const double scale = (fits + tooLarge) / 2;
                (fitsAt(scale) ? fits : tooLarge) = scale;
            }
        }
        box.Scale = fits;
        layOutAt(fits);
        int height = int(std::ceil(doc->size().height()));
        const int limit = int(room / fits);
        if (height > limit) {
            box.Cut = true;
            const int lastLine = LineBreakAbove(*doc, 0, limit);
            height = lastLine > 0 ? lastLine : limit;
        }
        m_print.keepShown(index, std::move(doc));
        return height;
    }

    // Where each box's content breaks to fit the room; -1 where no line fits.
    std::vector<int> splitPoints(const std::vector<Slot>& cells, const std::vector<std::unique_ptr<QTextDocument>>& rendered,
        const std::vector<int>& from, const std::vector<int>& heights, int room) const
    {
        std::vector<int> breaks;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Box& box = m_print.m_boxes[cells[i].BoxIndex];
            const int limit = from[i] + room - box.Padding.top() - box.Padding.bottom();
            if (heights[i] <= limit) {
                breaks.push_back(heights[i] > from[i] ? heights[i] : -1);
                continue;
            }
            breaks.push_back(LineBreakAbove(*rendered[i], from[i], limit));
        }
        return breaks;
    }

    void place(const Slot& slot, int from, int shown, int rowHeight, bool continued, bool split = false)
    {
        const Box& box = m_print.m_boxes[slot.BoxIndex];
        Piece piece;
        piece.BoxIndex = slot.BoxIndex;
        piece.Page = m_page;
        piece.Rect = QRect(slot.X, m_y, slot.Width, rowHeight);
        piece.From = from;
        piece.To = from + shown;
        piece.Continued = continued;
        const int free = rowHeight - box.Padding.top() - box.Padding.bottom() - int(std::ceil(shown * box.Scale));
        if (!split && !continued && free > 0)
            piece.Shift = box.VAlign == rvcMiddle ? free / 2 : box.VAlign == rvcBottom ? free : 0;
        m_print.m_pieces.push_back(piece);
    }

    // The table's frame on each page it is on, around the rows placed there:
    // a page the rows do not fill is not framed below them.
    void outline(const Held& held, int firstPage, size_t firstPiece, int top, const QColor& color)
    {
        const int left = m_content.left();
        const int spacing = held.BorderHSpacing;
        std::map<int, QRect> pages;
        for (size_t i = firstPiece; i < m_print.m_pieces.size(); ++i) {
            const Piece& piece = m_print.m_pieces[i];
            pages[piece.Page] |= piece.Rect;
        }
        int width = 0;
        for (const auto& [page, rows] : pages)
            width = std::max(width, rows.right() + 1 - left + spacing);
        for (const auto& [page, rows] : pages) {
            const int from = page == firstPage ? top : m_content.top();
            const int to = rows.bottom() + 1 + held.BorderVSpacing;
            m_print.m_frames.push_back({page, QRect(left, from, width, to - from), held.BorderWidth, color});
        }
    }

    void newPage()
    {
        ++m_page;
        m_y = m_content.top();
    }

    RichPrint& m_print;
    QRect m_content;
    int m_y;
    int m_page = 1;
};

RichPrint::RichPrint() = default;
RichPrint::~RichPrint() = default;

void RichPrint::AssignSource(const Document* document)
{
    m_document = document;
    m_shown.clear();
    m_boxes.clear();
    m_pieces.clear();
    m_frames.clear();
    m_flows.clear();
    m_pageCount = 1;
}

int RichPrint::FormatPages(QSizeF pageInches)
{
    m_shown.clear();
    m_boxes.clear();
    m_pieces.clear();
    m_frames.clear();
    m_flows.clear();
    m_pageSize = pageInches * PixelsPerInch;
    m_pageCount = 1;
    if (!m_document)
        return m_pageCount;
    m_bridge = std::make_unique<TextDocumentBridge>(m_document->context().Sheet);
    const QRect content(MillimetresToPixels(LeftMarginMM) + DocumentMargins.left(),
        MillimetresToPixels(TopMarginMM) + DocumentMargins.top(),
        std::max(int(m_pageSize.width()) - MillimetresToPixels(LeftMarginMM) - MillimetresToPixels(RightMarginMM)
                - DocumentMargins.left() - DocumentMargins.right(),
            1),
        std::max(int(m_pageSize.height()) - MillimetresToPixels(TopMarginMM) - MillimetresToPixels(BottomMarginMM)
                - DocumentMargins.top() - DocumentMargins.bottom(),
            1));
    Layout layout(*this, content);
    std::unique_ptr<Document> flow;
    for (const TCustomRVItemInfo& item : *m_document) {
        if (const auto* table = item.as<TRVTableItemInfo>()) {
            if (flow) {
                m_flows.push_back(std::move(flow));
                layout.placeFlow(*m_flows.back());
            }
            layout.placeTable(*table);
            continue;
        }
        if (!flow)
            flow = std::make_unique<Document>(m_document->context().Sheet);
        flow->appendItem(item);
    }
    if (flow) {
        m_flows.push_back(std::move(flow));
        layout.placeFlow(*m_flows.back());
    }
    m_pageCount = layout.pageCount();
    return m_pageCount;
}

QTextDocument& RichPrint::shownBox(size_t index) const
{
    const auto kept = std::find_if(m_shown.begin(), m_shown.end(), [index](const auto& shown) { return shown.first == index; });
    if (kept != m_shown.end()) {
        std::rotate(kept, kept + 1, m_shown.end());
        return *m_shown.back().second;
    }
    keepShown(index, renderBox(m_boxes[index]));
    return *m_shown.back().second;
}

void RichPrint::keepShown(size_t index, std::unique_ptr<QTextDocument> doc) const
{
    if (m_shown.size() >= MaxShownBoxes)
        m_shown.erase(m_shown.begin());
    m_shown.emplace_back(index, std::move(doc));
}

std::unique_ptr<QTextDocument> RichPrint::renderBox(const Box& box) const
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(LayoutDevice());
    doc->setDocumentMargin(0);
    // Set before the content comes, so that it is laid out at its width only.
    doc->setTextWidth(box.InnerWidth / box.Scale);
    m_bridge->show(*box.Content, *doc);
    if (ColorMode == PrintColorMode::BlackOnWhite)
        MakeBlackOnWhite(*doc);
    return doc;
}

void RichPrint::DrawPage(QPainter& painter, int page) const
{
    const auto first
        = std::lower_bound(m_pieces.begin(), m_pieces.end(), page, [](const Piece& piece, int p) { return piece.Page < p; });
    for (auto it = first; it != m_pieces.end() && it->Page == page; ++it)
        drawPiece(painter, *it);
    for (const Frame& frame : m_frames) {
        if (frame.Page != page)
            continue;
        painter.save();
        painter.setPen(QPen(frame.Color, frame.Width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.Rect);
        painter.restore();
    }
}

void RichPrint::drawPiece(QPainter& painter, const Piece& piece) const
{
    const Box& box = m_boxes[piece.BoxIndex];
    painter.save();
    if (box.Background.isValid())
        painter.fillRect(piece.Rect, box.Background);
    if (piece.To > piece.From) {
        QTextDocument& doc = shownBox(piece.BoxIndex);
        const QRect inner = piece.Rect.marginsRemoved(box.Padding);
        painter.setClipRect(inner.adjusted(0, 0, 0, 1));
        painter.translate(inner.left(), inner.top() + piece.Shift);
        painter.scale(box.Scale, box.Scale);
        painter.translate(0, -piece.From);
        // Only the stretch of the content this piece shows, not a sliver of the next line.
        const QRectF shown(0, piece.From, box.InnerWidth / box.Scale, piece.To - piece.From + 1);
        painter.setClipRect(shown, Qt::IntersectClip);
        doc.drawContents(&painter, shown);
        painter.setClipping(false);
    }
    painter.restore();
    if (box.BorderWidth > 0) {
        painter.save();
        painter.setPen(QPen(box.BorderColor, box.BorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(piece.Rect);
        painter.restore();
    }
}

bool RichPrint::Print(QPrinter& printer, const QString& title, int copies, int firstPage, int lastPage) const
{
    firstPage = std::clamp(firstPage, 1, m_pageCount);
    lastPage = std::clamp(lastPage, firstPage, m_pageCount);
    copies = std::max(copies, 1);
    printer.setDocName(title);
    printer.setFullPage(true);
    // Where the printer cannot make copies itself, each is sent in turn.
    const bool printerCopies = printer.supportsMultipleCopies();
    printer.setCopyCount(printerCopies ? copies : 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / PixelsPerInch;
    bool firstSheet = true;
    for (int copy = 0; copy < (printerCopies ? 1 : copies); ++copy) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (!firstSheet && !printer.newPage()) {
                painter.end();
                return false;
            }
            firstSheet = false;
            painter.save();
            painter.scale(scale, scale);
            DrawPage(painter, page);
            painter.restore();
        }
    }
    return painter.end();
}

std::vector<RichPrint::PlacedCell> RichPrint::PageCells(int page) const
{
    std::vector<PlacedCell> cells;
    for (const Piece& piece : m_pieces) {
        const Box& box = m_boxes[piece.BoxIndex];
        if (piece.Page == page && box.Row >= 0)
            cells.push_back({piece.Rect, box.Row, box.Col, piece.Continued, box.Scale, box.Cut});
    }
    return cells;
}

} // namespace richview
