/*
 * Turns print options into card-page geometry, decides which list item and side each card cell
 * shows, sizes pictures to fit a cell, and builds the confirmation and warning texts for card
 * printing. The stock comes from the options through CardStockOf, and CardGeometry and
 * CardPrintConfirmation both work from that entry. Geometry is in pixels at 96 per inch, with
 * offsets and card margins given in hundredths of an inch.
 */
#include "printing/CardLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by the StockLayout option; every reader clamps the index, so any value reaches some
// entry.
const TCardStock Stocks[StockLayoutCount] = {
    {QStringLiteral("1 x 2 Card Stock - Avery 5389 or Equivalent"), 2, 1, 1.5, 1.25, false},
    {QStringLiteral("1 x 3 Card Stock - Avery 5388 or Equivalent"), 3, 1, 1.0, 1.75, false},
    {QStringLiteral("2 x 2 Card Stock - Avery 3263 or Equivalent"), 2, 2, 0.1, 0.1, true},
    {QStringLiteral("2 x 3 Card Stock - No Avery Equivalent"), 3, 2, 0.1, 0.1, true},
    {QStringLiteral("2 x 4 Card Stock - Avery 5385 or Equivalent"), 4, 2, 1.167, 0.25, false},
    {QStringLiteral("2 x 5 Card Stock - Avery 5372 or Equivalent"), 5, 2, 0.5, 0.75, false},
};
// The stock used whenever the options turn card stock off; it has no list text.
const TCardStock OnePerPage{QString(), 1, 1, 0.1, 0.1, true};

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(double value)
{
    return int(std::lround(value));
}

// Puts a blank line between paragraphs of the message texts.
const QString BreakTwice = QStringLiteral("\n\n");

// Shared by the two-pass confirmation and the answer-pass message.
QString PrinterHarmWarning()
{
    return QStringLiteral("!!!! PLEASE BE SURE THAT YOUR PRINTER WILL NOT BE HARMED BY THIS TWO-PASS OPERATION !!!! ")
        + BreakTwice + QStringLiteral("Palvarine cannot be responsible for problems caused by this two-pass ")
        + QStringLiteral("operation.  Consult your printer's owner's manual if you have any doubt!") + BreakTwice;
}

// Ends the two-pass confirmation; PressOKOrCancel ends the answer-pass, answer-file and
// single-copy messages.
const QString PressOKToContinue
    = QStringLiteral("Press OK to continue with printing your cards or cancel to abort the operation");
const QString PressOKOrCancel = QStringLiteral("Press OK to continue with printing your cards or Cancel to abort the operation");

} // namespace

// An out-of-range StockLayout is clamped, so -1 gives the first stock and 99 the last.
const TCardStock& CardStockOf(const TPrintOptions& options)
{
    if (!options.CardStock)
        return OnePerPage;
    return Stocks[std::clamp(options.StockLayout, 0, StockLayoutCount - 1)];
}

// Clamps like CardStockOf but ignores whether card stock is on, so every layout from 0 to
// StockLayoutCount - 1 has a text.
QString CardStockText(int layout)
{
    return Stocks[std::clamp(layout, 0, StockLayoutCount - 1)].ListText;
}

// The page is turned to the stock's orientation by taking the shorter and longer paper sides, so
// 11 by 8.5 and 8.5 by 11 give the same result; scales are in percent.
TCardGeometry CardGeometry(const TPrintOptions& options, int xScale, int yScale, TPaperInches paper, int listCount)
{
    const TCardStock& stock = CardStockOf(options);
    const double shortSide = std::min(paper.Width, paper.Height);
    const double longSide = std::max(paper.Width, paper.Height);
    const double pageWidth = stock.Landscape ? longSide : shortSide;
    const double pageHeight = stock.Landscape ? shortSide : longSide;

    TCardGeometry g;
    g.Landscape = stock.Landscape;
    // The offset in hundredths of an inch is added to the stock margin: an XOffset of 25 with a
    // 0.1 inch margin gives (0.25 + 0.1) * 96 = 33.6, rounded to 34.
    g.LeftMargin = Round((options.XOffset / 100.0 + stock.LeftMargin) * 96);
    g.TopMargin = Round((options.YOffset / 100.0 + stock.TopMargin) * 96);
    // The stock margin comes off both edges: a page height of 8.5 with a 0.1 inch margin gives 8.3
    // * 96 = 796.8, so 797.
    g.UsableHeight = Round((pageHeight - 2 * stock.TopMargin) * 96);
    g.UsableWidth = Round((pageWidth - 2 * stock.LeftMargin) * 96);
    g.CardColumns = stock.Columns;
    // With graphics each card takes two grid columns, one for text and one for the picture.
    g.Columns = options.CardStyle == csWithGraphics ? 2 * stock.Columns : stock.Columns;
    // Two passes on two-column stock put a pair of items on each row, so 7 items need (7 + 1) / 2
    // = 4 rows; otherwise each item gets a row of its own.
    g.Rows = options.TwoPasses && stock.Columns == 2 ? (listCount + 1) / 2 : listCount;
    g.Padding = Round(options.CardMargin * 96 / 100.0);
    // yScale shares the usable height among the stock's rows: 4 rows at 100 % of 797 pixels gives
    // 199.25, rounded to 199, less the padding above and below.
    g.CellHeight = Round(yScale / (stock.RowsPerPage * 100.0) * g.UsableHeight) - 2 * g.Padding;
    // Counted from the scale, not the rounded cell height, so that the stock's
    // own cards at 100 % are never one short.
    g.RowsPerPage = std::max(stock.RowsPerPage * 100 / std::max(yScale, 1), 1);
    // xScale shares the usable width among the stock's columns the same way; the unrounded width
    // is kept so a graphics card's two halves are split from it.
    const double cardWidth = xScale / (stock.Columns * 100.0) * g.UsableWidth;
    g.CardWidth = Round(cardWidth);
    const bool graphics = options.CardStyle == csWithGraphics;
    // A graphics card gives half its width, rounded, to text and the rest to the picture: 201
    // pixels split 101 and 100.
    const int textColumn = graphics ? Round(cardWidth / 2) : g.CardWidth;
    const int narrowest = graphics ? std::min(textColumn, g.CardWidth - textColumn) : g.CardWidth;
    // The horizontal padding is capped so the narrower column keeps at least one pixel: a 5 pixel
    // column with a padding of 10 gets 2 on each side, leaving 1.
    g.HPadding = std::min(g.Padding, std::max((narrowest - 1) / 2, 0));
    g.CellWidth = textColumn - 2 * g.HPadding;
    if (graphics)
        g.PictureCellWidth = g.CardWidth - textColumn - 2 * g.HPadding;
    return g;
}

// ListIndex counts from 1, and 0 marks an empty cell past the end of the list; pass 1 is the
// question pass and any other pass the answer pass.
TCardContent CardContent(const TPrintOptions& options, int cardColumns, int pass, int row, int cardColumn, int listCount)
{
    TCardContent content;
    if (options.TwoPasses && cardColumns == 2) {
        // The answers are mirrored so that each lands behind its question.
        const bool left = cardColumn == 0;
        content.Side = pass == 1 ? u'Q' : u'A';
        // On row 3 the first pass puts item 7 left and 8 right, and the second pass puts item 8
        // left and 7 right.
        content.ListIndex = pass == 1 ? 2 * row + (left ? 1 : 2) : 2 * row + (left ? 2 : 1);
    } else if (options.TwoPasses) {
        content.Side = pass == 1 ? u'Q' : u'A';
        content.ListIndex = row + 1;
    } else {
        content.Side = cardColumn == 0 ? u'Q' : u'A';
        content.ListIndex = row + 1;
    }
    // With 7 items, row 3's second cell would be item 8, so it is left empty.
    if (content.ListIndex > listCount)
        content.ListIndex = 0;
    return content;
}

// Scales the picture to 90 % of whichever of cell height or inner width limits it, keeping its
// proportions; wholeCard doubles the width allowed. A zero or negative side gives an empty size.
TPictureSize FitCardPicture(int w, int h, const TCardGeometry& geometry, bool wholeCard)
{
    if (w <= 0 || h <= 0)
        return {};
    const double cellHeight = std::max(geometry.CellHeight, 1);
    const double innerWidth = std::max(geometry.CellWidth - 2 * geometry.Padding, 1);
    const double room = wholeCard ? 2 * innerWidth : innerWidth;
    // A 400 by 200 picture in a cell 100 high with 300 of room is limited by height (2 against
    // 1.33), so the factor is 0.45 and the size 180 by 90.
    const double factor = h / cellHeight > w / room ? 0.9 * cellHeight / h : 0.9 * room / w;
    // A shown size of 0 would print the picture at its own size.
    return {std::max(Round(w * factor), 1), std::max(Round(h * factor), 1)};
}

// Returns the text to confirm before printing, or nothing when no question is needed; two passes
// always ask.
std::optional<TCardMessage> CardPrintConfirmation(const TPrintOptions& options)
{
    if (options.TwoPasses) {
        return TCardMessage{QStringLiteral("Print Entire File"),
            QStringLiteral("The first pass will print the selected questions in the mode you have chosen. ")
                + QStringLiteral("After this operation is complete, you will be prompted to re-insert the pages ")
                + QStringLiteral("such that the answers print on the back of the questions already printed.  ")
                + QStringLiteral("If the Q's and A's are being printed as graphics, this can take QUITE a long time - ")
                + QStringLiteral("especially for large decks/slow printers") + BreakTwice + PrinterHarmWarning()
                + PressOKToContinue};
    }
    const TCardStock& stock = CardStockOf(options);
    // A single pass on two-column stock prints questions and answers side by side, so nothing
    // needs confirming.
    if (stock.Columns == 2)
        return std::nullopt;
    // The first text covers card stock turned off and the second layout 0; every other layout gets
    // the third.
    QString choice;
    if (!options.CardStock)
        choice = QStringLiteral("You have selected Print One Side on Individual Cards. ");
    else if (options.StockLayout == 0)
        choice = QStringLiteral("You have selected Print One Side on Avery 5389 style (1 x 2) card stock.");
    else
        choice = QStringLiteral("You have selected Print One Side on Avery 5388 style (1 x 3) card stock.");
    return TCardMessage{QStringLiteral("One Side Only?"),
        choice + QStringLiteral("This combination will print only the Questions on the front of the cards. ")
            + QStringLiteral("If this is what you wish, press OK to continue. If you want to have Questions ")
            + QStringLiteral("on the front of the cards and Answers on the back, press Cancel and restart the ")
            + QStringLiteral("operation selecting Print Both Sides")};
}

TCardMessage AnswerPassMessage()
{
    return {QStringLiteral("Continue With Answer Pass"),
        QStringLiteral("!!! STOP !!! READ ALL OF THE FOLLOWING BEFORE OK'ING THIS MESSAGE!!!") + BreakTwice
            + QStringLiteral("Don't do anything more until your printer finishes printing ")
            + QStringLiteral("ALL of the Question pages.  THEN take the Question pages and ")
            + QStringLiteral("reinsert them in your printer so that the remaining blank side ")
            + QStringLiteral("will be printed and so that the top of the page (the edge ")
            + QStringLiteral("bordered by the TOP of the lowest-numbered card on the first side) ")
            + QStringLiteral("will be the same as it was ")
            + QStringLiteral("on the first pass - AND the first sheet fed on the second pass is ")
            + QStringLiteral("the first sheet that was fed on the first pass, etc. ") + BreakTwice
            + QStringLiteral("ONLY after this has been done should you then press the OK button below.") + BreakTwice
            + PrinterHarmWarning() + PressOKOrCancel};
}

// Inserts "-answers" before the last suffix in the same folder: "cards.v2.pdf" gives
// "cards.v2-answers.pdf", and "cards" gives "cards-answers".
QString AnswerPassFile(const QString& questionFile)
{
    const QFileInfo question(questionFile);
    QString name = question.completeBaseName() + QStringLiteral("-answers");
    // The dot is put back only for a non-empty suffix, so a name without one gains no trailing
    // dot.
    if (!question.suffix().isEmpty())
        name += u'.' + question.suffix();
    return question.dir().filePath(name);
}

// File names are quoted and shown with the platform's separators; replaces adds a sentence that
// the answer file takes the place of an existing one.
TCardMessage AnswerFileMessage(const QString& questionFile, const QString& answerFile, bool replaces)
{
    const auto quoted = [](const QString& file) { return u'"' + QDir::toNativeSeparators(file) + u'"'; };
    return {QStringLiteral("Continue With Answer Pass"),
        QStringLiteral("The question pages have been printed to the file ") + quoted(questionFile)
            + QStringLiteral(". So that they are kept, the answer pages will be printed to a file of their own: ")
            + quoted(answerFile) + u'.' + (replaces ? QStringLiteral(" It takes the place of the file of that name.") : QString())
            + BreakTwice + PressOKOrCancel};
}

TCardMessage SingleCopyMessage()
{
    return {QStringLiteral("Continue With Two-Pass Printing Operation"),
        QStringLiteral("Because of the inherent complexity of multiple-pass printing and the ")
            + QStringLiteral("need to reorder and reorient the pages before running the second pass, ")
            + QStringLiteral("only a single copy of the cards can be printed in one operation.") + BreakTwice + PressOKOrCancel};
}

TCardMessage CutCardsMessage(const std::vector<int>& pairs)
{
    // A long list would fill the screen: the first pairs say enough.
    constexpr qsizetype Named = 20;
    QStringList numbers;
    for (const int pairNo : pairs)
        numbers.append(QString::number(pairNo));
    const QString comma = QStringLiteral(", ");
    // A single number stands alone; an empty list leaves the text blank and plural.
    QString list = numbers.value(0);
    // 25 numbers give the first 20 followed by " and 5 more", and 3 numbers give "1, 2 and 3".
    if (numbers.size() > Named)
        list = numbers.first(Named).join(comma) + QStringLiteral(" and %1 more").arg(numbers.size() - Named);
    else if (numbers.size() > 1)
        list = numbers.first(numbers.size() - 1).join(comma) + QStringLiteral(" and ") + numbers.last();
    // The words follow the count: one pair gives "pair" and "its card", and any other count gives
    // "pairs" and "their cards".
    const bool one = numbers.size() == 1;
    return {QStringLiteral("Cards Cut"),
        QStringLiteral("The text of %1 %2 did not fit on %3, even in smaller print, and was cut short. ")
                .arg(one ? QStringLiteral("pair") : QStringLiteral("pairs"), list,
                    one ? QStringLiteral("its card") : QStringLiteral("their cards"))
            + QStringLiteral("A smaller font size or larger cards will print it whole.")};
}
