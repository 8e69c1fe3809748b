#pragma once

#include "richview/TextDocumentBridge.h"
#include "rvf/Document.h"

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSizeF>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

// The print component: lays a rich document of our model (paragraphs and
// tables) out on pages and draws each page for the preview or the printer.
// Lengths are pixels at 96 per inch; margins are given in millimetres, as
// the print dialogs think of them, and the document's own margins in pixels.
namespace richview {

enum class PrintColorMode { PrinterColors, BlackOnWhite };

class RichPrint {
public:
    RichPrint();
    ~RichPrint();
    RichPrint(const RichPrint&) = delete;
    RichPrint& operator=(const RichPrint&) = delete;

    // The document to print; not owned, and it must stay unchanged while
    // pages are formatted and drawn.
    void AssignSource(const rvf::Document* document);

    // The print margins start at 20 mm each.
    double LeftMarginMM = 20;
    double TopMarginMM = 20;
    double RightMarginMM = 20;
    double BottomMarginMM = 20;
    // The margins of the document itself.
    QMargins DocumentMargins;
    PrintColorMode ColorMode = PrintColorMode::PrinterColors;
    // Card stock: every table row is exactly as high as its cells ask
    // (their preferred height and padding), a page takes this many rows, and
    // content that does not fit its cell is shrunk to fit, down to
    // MinimumCellScale, and cut beyond that; so every card keeps its place on
    // the sheet. 0: rows grow with their content and flow down the pages.
    int FixedRowsPerPage = 0;
    static constexpr double MinimumCellScale = 0.5;

    // Lays the document out on pages of the size (inches, as the paper lies)
    // and returns the page count; a document with nothing in it has one page.
    int FormatPages(QSizeF pageInches);
    int PagesCount() const { return m_pageCount; }
    // The page in pixels.
    QSizeF PageSize() const { return m_pageSize; }

    // Draws page 1..PagesCount with the painter in pixel units at the paper's corner.
    void DrawPage(QPainter& painter, int page) const;

    // Prints pages first..last, copies times over, with the title as the
    // document's name; false when the printer could not be started.
    bool Print(QPrinter& printer, const QString& title, int copies, int firstPage, int lastPage) const;

    // A table cell, or the part of one, as placed on a page.
    struct PlacedCell {
        QRect Rect; // padding included
        int Row = 0;
        int Col = 0;
        bool Continued = false; // the rest of a row that began on an earlier page
        double Scale = 1; // below 1 where the content was shrunk to fit a fixed row
        bool Cut = false; // shrinking was not enough: the content ends below what shows
    };
    std::vector<PlacedCell> PageCells(int page) const;

private:
    struct Box;
    struct Piece;
    struct Frame;
    class Layout;

    // The content laid out at the width, as drawn and measured.
    std::unique_ptr<QTextDocument> renderBox(const Box& box) const;
    // The box's content as laid out, kept for the pages that show it: a tall
    // box is laid out once, not again for each page it is on.
    QTextDocument& shownBox(size_t index) const;
    void keepShown(size_t index, std::unique_ptr<QTextDocument> doc) const;
    void drawPiece(QPainter& painter, const Piece& piece) const;

    const rvf::Document* m_document = nullptr;
    // Runs of paragraphs between tables, copied out to be laid out alone.
    std::vector<std::unique_ptr<rvf::Document>> m_flows;
    std::vector<Box> m_boxes;
    std::vector<Piece> m_pieces; // by page
    std::vector<Frame> m_frames; // table outlines, by page
    int m_pageCount = 1;
    QSizeF m_pageSize;
    mutable std::unique_ptr<TextDocumentBridge> m_bridge;
    // The boxes laid out last, the latest at the back; enough for the boxes
    // of a page of cards or a row of a wide table.
    static constexpr size_t MaxShownBoxes = 64;
    mutable std::vector<std::pair<size_t, std::unique_ptr<QTextDocument>>> m_shown;
};

} // namespace richview
