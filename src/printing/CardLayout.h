#pragma once

#include "printing/PrintOptions.h"

#include <QString>

#include <optional>
#include <vector>

// Where cards go on a sheet: the card stocks, the size of each card's cells
// in pixels at 96 per inch, which side of which listed pair each cell holds
// on each pass, how a picture is fitted, and the messages of a card print.

struct TCardStock {
    QString ListText; // empty for one card per page
    int RowsPerPage = 1;
    int Columns = 1;
    double TopMargin = 0; // inches
    double LeftMargin = 0;
    bool Landscape = false;
};

// The stock layout of the options: one of the six stocks, or one card per page.
const TCardStock& CardStockOf(const TPrintOptions& options);
// The list text of stock layout 0-5.
QString CardStockText(int layout);

// The paper as the printer reports it, in inches, either way round.
struct TPaperInches {
    double Width = 8.5;
    double Height = 11;
};

struct TCardGeometry {
    bool Landscape = false;
    int LeftMargin = 0; // the document's, offsets included
    int TopMargin = 0;
    int UsableWidth = 0; // W and H: the page less the stock's margins on both sides
    int UsableHeight = 0;
    int Rows = 0; // table rows
    int RowsPerPage = 1; // rows of cards at their scale that the stock's page holds
    int Columns = 0; // table columns: two per card with graphics
    int CardColumns = 0;
    int Padding = 0; // the card margin: the cells' padding above and below
    // The cells' padding left and right: the card margin, held to what the
    // narrowest cell leaves room for. A cell's width of 0 would be taken for
    // "automatic" and one below 0 for a percentage of the table, so a cell
    // that the margins leave no room keeps a pixel, and its column still
    // spans exactly its part of the card.
    int HPadding = 0;
    int CellWidth = 0; // each cell's own, padding not included; a card with graphics: its text cell's
    int CellHeight = 0;
    // A whole card, padding included; with graphics the picture cell takes
    // what the text cell leaves of it, so that rounding each half never
    // makes the card narrower or wider than a text-only card.
    int CardWidth = 0;
    int PictureCellWidth = 0; // padding not included
};

// The card table of a pass for listCount listed pairs. The page is the paper
// turned the stock's way, so a printer left in either orientation gives the
// same cards.
TCardGeometry CardGeometry(const TPrintOptions& options, int xScale, int yScale, TPaperInches paper, int listCount);

// What one card of the table holds: the side of the listed pair (from 1), or
// nothing (ListIndex 0).
struct TCardContent {
    int ListIndex = 0;
    QChar Side = u'Q';
    bool operator==(const TCardContent&) const = default;
};
TCardContent CardContent(const TPrintOptions& options, int cardColumns, int pass, int row, int cardColumn, int listCount);

// The shown size of a picture of w x h pixels in a picture cell: 90 % of the
// cell, or up to the whole card (both cells) for a side with nothing else.
struct TPictureSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TPictureSize&) const = default;
};
TPictureSize FitCardPicture(int w, int h, const TCardGeometry& geometry, bool wholeCard);

// The question asked before a pass is built; none for one pass on a stock of two columns.
struct TCardMessage {
    QString Caption;
    QString Text;
};
std::optional<TCardMessage> CardPrintConfirmation(const TPrintOptions& options);
// Asked between the two passes.
TCardMessage AnswerPassMessage();
// Printed to a file, the answer pass goes to a file of its own beside the
// question pass's ("cards.pdf": "cards-answers.pdf"), which it would
// otherwise write over.
QString AnswerPassFile(const QString& questionFile);
// Asked between the two passes of a print to a file, in place of the
// message about turning the pages over; replaces: the answer file exists.
TCardMessage AnswerFileMessage(const QString& questionFile, const QString& answerFile, bool replaces);
// Asked when more than one copy of a two-pass print is wanted.
TCardMessage SingleCopyMessage();
// Told after a print whose cards could not hold all the text of these pairs.
TCardMessage CutCardsMessage(const std::vector<int>& pairs);
