/*
 * Tests the layout functions behind card and table printing by calling them directly. CardGeometry
 * takes print options, the X and Y scale percents, the paper size in inches and the pair count,
 * and returns margins, usable size, cell sizes, padding and rows per page, all in pixels at 96 per
 * inch. CardContent says which pair and side stands in a cell of a pass, and FitCardPicture sizes
 * a picture for a cell or a whole card. The message builders give the texts of the prompts a card
 * print shows. The table helpers give headings, column percents, margins and the shuffled pair
 * order.
 */
#include "printing/CardLayout.h"
#include "printing/TableLayout.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

namespace {

// Card-stock options at one stock layout with a card margin of 0, so that the cell sizes expected
// below are the stock's own cards with no padding taken out.
TPrintOptions Stock(int layout)
{
    TPrintOptions options;
    options.CardStock = true;
    options.StockLayout = layout;
    options.CardMargin = 0;
    return options;
}

// Paper sizes in inches, width first, both portrait.
const TPaperInches Letter{8.5, 11};
const TPaperInches A4{8.27, 11.69};

} // namespace

TEST(CardLayout, EveryStockGivesItsMarginsAndCardSizes)
{
    // One stock layout and everything CardGeometry should give for it on Letter paper.
    struct Case {
        int layout; // -1 one card per page
        bool landscape;
        int left, top, width, height; // margins and usable size, pixels at 96 per inch
        int rowsPerPage, columns;
    };
    // Layout 5, for example: 672 by 960 usable over 5 rows and 2 columns gives cells of 336 by
    // 192. The landscape rows have a usable width greater than their height.
    const Case cases[] = {
        {0, false, 120, 144, 576, 768, 2, 1},
        {1, false, 168, 96, 480, 864, 3, 1},
        {2, true, 10, 10, 1037, 797, 2, 2},
        {3, true, 10, 10, 1037, 797, 3, 2},
        {4, false, 24, 112, 768, 832, 4, 2},
        {5, false, 72, 48, 672, 960, 5, 2},
        {-1, true, 10, 10, 1037, 797, 1, 1},
    };
    for (const Case& c : cases) {
        // Layout -1 is kept at stock 0 so that StockLayout stays in range, and CardStock false
        // then chooses one card per page.
        TPrintOptions options = Stock(std::max(c.layout, 0));
        options.CardStock = c.layout >= 0;
        // The last argument is the deck's pair count, 10 here.
        const TCardGeometry g = CardGeometry(options, 100, 100, Letter, 10);
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(g.Landscape, c.landscape);
        EXPECT_EQ(g.LeftMargin, c.left);
        EXPECT_EQ(g.TopMargin, c.top);
        EXPECT_EQ(g.UsableWidth, c.width);
        EXPECT_EQ(g.UsableHeight, c.height);
        EXPECT_EQ(g.CardColumns, c.columns);
        EXPECT_EQ(g.RowsPerPage, c.rowsPerPage);
        // Cell sizes are the usable size split evenly and rounded to the nearest pixel: layout 1
        // gives 864 / 3 = 288.
        EXPECT_EQ(g.CellHeight, int(std::lround(double(c.height) / c.rowsPerPage)));
        EXPECT_EQ(g.CellWidth, int(std::lround(double(c.width) / c.columns)));
        // The cards of a page fit between the top margin and the paper's edge.
        const double pageHeight = (c.landscape ? 8.5 : 11) * 96;
        EXPECT_LE(c.top + c.rowsPerPage * g.CellHeight, pageHeight);
    }
    // The stock's name for the dialog, found by its layout index.
    EXPECT_EQ(CardStockText(4), QStringLiteral("2 x 4 Card Stock - Avery 5385 or Equivalent"));
}

TEST(CardLayout, OffsetsScalesPaddingAndGraphicsShapeTheCells)
{
    // Offsets and the card margin are in hundredths of an inch: 20 gives 0.20 x 96 = 19.2, rounded
    // to a padding of 19.
    TPrintOptions options = Stock(4);
    options.XOffset = -10;
    options.YOffset = 5;
    options.CardMargin = 20;
    TCardGeometry g = CardGeometry(options, 100, 50, Letter, 5);
    // Offset -10 moves every card 0.10 inch left of the stock's 0.25 inch margin.
    EXPECT_EQ(g.LeftMargin, 14);
    // The top margin moves down 0.05 inch: 112 + 4.8 = 116.8, rounded to 117.
    EXPECT_EQ(g.TopMargin, 117);
    EXPECT_EQ(g.Padding, 19);
    // YScale 50: half the stock's card height, padding inside, and twice the rows on a page.
    EXPECT_EQ(g.CellHeight, 104 - 38);
    EXPECT_EQ(g.RowsPerPage, 8);
    // XScale 100 keeps the stock's card width, 768 / 2 = 384, less padding on both sides.
    EXPECT_EQ(g.CellWidth, 384 - 38);

    // With graphics each card takes two table columns, text and picture, so Columns doubles while
    // CardColumns still counts cards.
    options.CardStyle = csWithGraphics;
    g = CardGeometry(options, 80, 100, Letter, 5);
    EXPECT_EQ(g.Columns, 4);
    EXPECT_EQ(g.CardColumns, 2);
    // At XScale 80 a card is 0.8 x 384 = 307.2 wide; its half, 153.6, rounds to 154, less 38 for
    // the padding gives 116.
    EXPECT_EQ(g.CellWidth, int(std::lround(0.8 / 2 * 768 / 2)) - 38);

    // A printer left in landscape by an earlier print gives the same cards.
    const TCardGeometry turned = CardGeometry(options, 80, 100, {11, 8.5}, 5);
    EXPECT_EQ(turned.UsableWidth, g.UsableWidth);
    EXPECT_EQ(turned.UsableHeight, g.UsableHeight);
}

// A card with graphics is exactly as wide as a text-only card, also where
// each half of it would round up or down on its own.
TEST(CardLayout, CardsWithGraphicsAreAsWideAsTextOnlyCards)
{
    // Letter and A4, every layout with two columns and scales that give odd halves, so each
    // rounding case of the card's two halves is met.
    for (const TPaperInches paper : {Letter, A4}) {
        for (const int layout : {0, 2, 3, 4, 5}) {
            for (const int xScale : {100, 75, 60, 55, 50}) {
                SCOPED_TRACE(std::to_string(paper.Width) + " in paper, layout " + std::to_string(layout) + " at "
                    + std::to_string(xScale) + " %");
                TPrintOptions options = Stock(layout);
                options.CardMargin = 20;
                const TCardGeometry text = CardGeometry(options, xScale, 100, paper, 5);
                options.CardStyle = csWithGraphics;
                const TCardGeometry g = CardGeometry(options, xScale, 100, paper, 5);
                // The graphics card's width is the text-only cell with its padding put back on
                // both sides.
                EXPECT_EQ(g.CardWidth, text.CellWidth + 2 * text.Padding);
                EXPECT_EQ(text.CardWidth, g.CardWidth);
                // The text cell and the picture cell each keep padding on both sides, and together
                // they fill the card to the pixel.
                EXPECT_EQ(g.CellWidth + 2 * g.Padding + g.PictureCellWidth + 2 * g.Padding, g.CardWidth);
                // The two cells differ by at most the one pixel that rounding gives to either
                // half.
                EXPECT_LE(std::abs(g.PictureCellWidth - g.CellWidth), 1);
            }
        }
    }
}

// At every stock, margin, scale and offset the card dialog allows, each cell
// of a card with graphics is given a width in pixels: at least one, as 0
// would be taken for "automatic" and less for a percentage of the table. Its
// column spans exactly its half of the card, so the card stands where the
// text-only card stands; only where the card margin leaves a cell no room
// does the padding beside it give way. A picture is never shown at 0 pixels
// either, which would print it at its own size.
TEST(CardLayout, EveryCellOfEveryCardTheDialogAllowsHasAWidthOfItsOwn)
{
    // Failures are collected instead of being expected one by one, because the loops below run
    // tens of thousands of cases; one expectation at the end reports how many failed and the first
    // of them.
    std::vector<std::string> wrong;
    const auto check = [&wrong](bool right, const std::string& what, const std::string& where) {
        if (!right)
            wrong.push_back(what + " at " + where);
    };
    for (const TPaperInches paper : {Letter, A4}) {
        // From -1, one card per page, through every stock layout.
        for (int layout = -1; layout < StockLayoutCount; ++layout) {
            for (int margin = 0; margin <= MaxCardMargin; ++margin) {
                for (int xScale = 50; xScale <= 100; ++xScale) {
                    // Only the extreme offsets and none, as the offset moves the cards without
                    // changing their size.
                    for (const int offset : {-MaxCardOffset, 0, MaxCardOffset}) {
                        const std::string where = std::to_string(paper.Width) + " in paper, layout " + std::to_string(layout)
                            + ", margin " + std::to_string(margin) + ", " + std::to_string(xScale) + " %, offset "
                            + std::to_string(offset);
                        TPrintOptions options = Stock(std::max(layout, 0));
                        options.CardStock = layout >= 0;
                        options.CardMargin = margin;
                        options.XOffset = options.YOffset = offset;
                        // YScale 50 throughout: card height takes no part in the widths checked
                        // here.
                        const TCardGeometry text = CardGeometry(options, xScale, 50, paper, 5);
                        options.CardStyle = csWithGraphics;
                        const TCardGeometry g = CardGeometry(options, xScale, 50, paper, 5);
                        // Text-only cards are as they always were.
                        check(text.HPadding == text.Padding && text.CellWidth == text.CardWidth - 2 * text.Padding,
                            "text-only card changed", where);
                        check(text.CellWidth >= 1, "text-only cell of no width", where);
                        check(g.CardWidth == text.CardWidth, "card with graphics off its stock card", where);
                        check(g.CellWidth >= 1 && g.PictureCellWidth >= 1 && g.CellHeight >= 0, "cell of no width", where);
                        // The text cell's column: half the card, rounded; the picture's: the rest.
                        const int textColumn
                            = int(std::lround(xScale / (CardStockOf(options).Columns * 100.0) * g.UsableWidth / 2));
                        // The picture column takes whatever the rounded text column leaves, so the
                        // two always add up to the card's width.
                        const int pictureColumn = g.CardWidth - textColumn;
                        check(g.CellWidth + 2 * g.HPadding == textColumn && g.PictureCellWidth + 2 * g.HPadding == pictureColumn,
                            "columns are not the card's halves", where);
                        // The padding gives way only where the card margin leaves a cell no room.
                        const bool room = std::min(textColumn, pictureColumn) - 2 * g.Padding >= 1;
                        check(room ? g.HPadding == g.Padding
                                   : g.HPadding < g.Padding && std::min(g.CellWidth, g.PictureCellWidth) <= 2,
                            "padding not held to the narrowest cell", where);
                        for (const bool alone : {false, true}) {
                            // A picture alone spans the whole card less its horizontal padding;
                            // beside text it gets only the picture cell.
                            const int cell = alone ? g.CardWidth - 2 * g.HPadding : g.PictureCellWidth;
                            // A wide and a tall picture, and one so flat that its scaled height
                            // would round to 0.
                            for (const auto& [w, h] : {std::pair{400, 100}, std::pair{100, 400}, std::pair{2000, 3}}) {
                                const TPictureSize shown = FitCardPicture(w, h, g, alone);
                                check(shown.Width >= 1 && shown.Height >= 1 && shown.Width <= cell,
                                    "picture of " + std::to_string(w) + " x " + std::to_string(h) + " shown "
                                        + std::to_string(shown.Width) + " x " + std::to_string(shown.Height),
                                    where);
                            }
                        }
                    }
                }
            }
        }
    }
    // The streamed message is built only when the expectation fails, so front() is never reached
    // on an empty list.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
}

TEST(CardLayout, TwoPassesMirrorTheAnswersBehindTheirQuestions)
{
    // Five pairs on 2 x 4 with two passes: three rows; pass 2 starts with the
    // answers of pairs 2 and 1, and the last row's column 0 is empty.
    TPrintOptions options = Stock(4);
    options.TwoPasses = true;
    // Five pairs in two columns on two passes need ceil(5 / 2) = 3 rows.
    EXPECT_EQ(CardGeometry(options, 100, 100, Letter, 5).Rows, 3);
    using C = TCardContent;
    // On pass 1, row 0 holds pairs 1 and 2 from left to right. On pass 2 the columns are mirrored,
    // so each answer lands on the back of its question.
    EXPECT_EQ(CardContent(options, 2, 1, 0, 0, 5), (C{1, u'Q'}));
    EXPECT_EQ(CardContent(options, 2, 1, 0, 1, 5), (C{2, u'Q'}));
    EXPECT_EQ(CardContent(options, 2, 2, 0, 0, 5), (C{2, u'A'}));
    EXPECT_EQ(CardContent(options, 2, 2, 0, 1, 5), (C{1, u'A'}));
    // ListIndex 0 marks an empty cell: the odd fifth pair leaves column 1 of the last row empty on
    // pass 1, and column 0 on pass 2.
    EXPECT_EQ(CardContent(options, 2, 1, 2, 1, 5).ListIndex, 0);
    EXPECT_EQ(CardContent(options, 2, 2, 2, 0, 5).ListIndex, 0);
    EXPECT_EQ(CardContent(options, 2, 2, 2, 1, 5), (C{5, u'A'}));

    // One column on two passes: every row holds its pair on both passes.
    options.StockLayout = 0;
    // With one column no cell can be mirrored, so every pair takes its own row on both passes.
    EXPECT_EQ(CardGeometry(options, 100, 100, Letter, 5).Rows, 5);
    EXPECT_EQ(CardContent(options, 1, 2, 4, 0, 5), (C{5, u'A'}));

    // One pass on 2 x 5: the question left, its answer right.
    options.TwoPasses = false;
    options.StockLayout = 5;
    // On one pass each row holds a single pair, question and answer side by side: row 3 is pair 4.
    EXPECT_EQ(CardGeometry(options, 100, 100, Letter, 5).Rows, 5);
    EXPECT_EQ(CardContent(options, 2, 1, 3, 0, 5), (C{4, u'Q'}));
    EXPECT_EQ(CardContent(options, 2, 1, 3, 1, 5), (C{4, u'A'}));
}

TEST(CardLayout, PicturesFitNinetyPercentOfTheirCellOrTheWholeCard)
{
    // A geometry set by hand: a cell of 300 by 200 with 10 pixels of padding.
    TCardGeometry g;
    g.CellHeight = 200;
    g.CellWidth = 300;
    g.Padding = 10; // inner width 280
    // The width limit is 0.9 x 280 = 252, which scales 1000 x 100 down to 252 x 25.2, rounded to
    // 25.
    EXPECT_EQ(FitCardPicture(1000, 100, g, false), (TPictureSize{252, 25})) << "wide picture: the width limits";
    // The height limit is the inner height, 200 - 2 x 10 = 180, with no 90 % taken off.
    EXPECT_EQ(FitCardPicture(400, 400, g, false), (TPictureSize{180, 180}));
    EXPECT_EQ(FitCardPicture(100, 400, g, false), (TPictureSize{45, 180})) << "tall picture: the height limits";
    // Alone, the width limit doubles to 0.9 x 2 x 280 = 504, while the height limit stays 180.
    EXPECT_EQ(FitCardPicture(1000, 100, g, true), (TPictureSize{504, 50})) << "a picture alone may span the card";
    EXPECT_EQ(FitCardPicture(400, 400, g, true), (TPictureSize{180, 180}));
    // 2000 x 3 scales to 252 x 0.378; the height is raised to 1 pixel, not rounded down to 0.
    EXPECT_EQ(FitCardPicture(2000, 3, g, false), (TPictureSize{252, 1})) << "0 would print the picture at its own size";
    // A picture of no width gives the default size.
    EXPECT_EQ(FitCardPicture(0, 10, g, true), TPictureSize{});
}

TEST(CardLayout, TheQuestionsBeforeACardPrint)
{
    TPrintOptions options = Stock(0);
    // The 1 x 2 stock printed one side only is asked about first.
    auto asked = CardPrintConfirmation(options);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Caption, QStringLiteral("One Side Only?"));
    EXPECT_TRUE(asked->Text.startsWith(
        QStringLiteral("You have selected Print One Side on Avery 5389 style (1 x 2) card stock.This combination will")));
    options.StockLayout = 1;
    // The stock's name in the text follows StockLayout.
    EXPECT_TRUE(CardPrintConfirmation(options)->Text.contains(QStringLiteral("Avery 5388 style (1 x 3)")));
    // Individual cards are asked about as well, under another name in the text.
    options.CardStock = false;
    EXPECT_TRUE(CardPrintConfirmation(options)->Text.startsWith(
        QStringLiteral("You have selected Print One Side on Individual Cards. This combination")));
    EXPECT_TRUE(CardPrintConfirmation(options)->Text.endsWith(
        QStringLiteral("press Cancel and restart the operation selecting Print Both Sides")));
    // Stocks of two columns print both sides on one pass, so nothing is asked.
    for (int layout = 2; layout < StockLayoutCount; ++layout)
        EXPECT_FALSE(CardPrintConfirmation(Stock(layout))) << layout;
    // Two passes ask a different question.
    options.TwoPasses = true;
    asked = CardPrintConfirmation(options);
    EXPECT_EQ(asked->Caption, QStringLiteral("Print Entire File"));
    EXPECT_TRUE(asked->Text.contains(QStringLiteral("especially for large decks/slow printers\n\n!!!! PLEASE BE SURE")));
    EXPECT_TRUE(asked->Text.endsWith(QStringLiteral("doubt!\n\nPress OK to continue with printing your cards or cancel to "
                                                    "abort the operation")));
    // The message shown before the answer pass, and the one shown when more than one copy is asked
    // for on two passes.
    EXPECT_TRUE(AnswerPassMessage().Text.startsWith(
        QStringLiteral("!!! STOP !!! READ ALL OF THE FOLLOWING BEFORE OK'ING THIS MESSAGE!!!\n\nDon't do anything")));
    EXPECT_TRUE(AnswerPassMessage().Text.endsWith(QStringLiteral("or Cancel to abort the operation")));
    EXPECT_EQ(SingleCopyMessage().Caption, QStringLiteral("Continue With Two-Pass Printing Operation"));
}

TEST(CardLayout, TheCutCardsAreNamedAfterThePrint)
{
    // Pairs 1 to 25, more than the message names.
    std::vector<int> many(25);
    std::iota(many.begin(), many.end(), 1);
    const struct {
        std::vector<int> pairs;
        QString named;
    } cases[] = {
        {{7}, QStringLiteral("The text of pair 7 did not fit on its card, even in smaller print, and was cut short. ")},
        {{2, 9, 14}, QStringLiteral("The text of pairs 2, 9 and 14 did not fit on their cards, even")},
        {many,
            QStringLiteral("The text of pairs 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 5 more "
                           "did not fit")},
    };
    for (const auto& c : cases) {
        const TCardMessage told = CutCardsMessage(c.pairs);
        EXPECT_EQ(told.Caption, QStringLiteral("Cards Cut"));
        EXPECT_TRUE(told.Text.startsWith(c.named)) << told.Text.toStdString();
        EXPECT_TRUE(told.Text.endsWith(QStringLiteral("cut short. A smaller font size or larger cards will print it whole.")));
    }
}

TEST(TableLayout, HeadingsColumnsAndMargin)
{
    // Each table style has its own headings, with the pair number column first.
    EXPECT_EQ(TableHeadings(tsQuestionsAndAnswers), (QStringList{"Pair", "Question", "Answer"}));
    EXPECT_EQ(TableHeadings(tsQuestionsOnly), (QStringList{"Pair", "Question"}));
    EXPECT_EQ(TableHeadings(tsAnswersOnly), (QStringList{"Pair", "Answer"}));
    // The pair column takes 6 % and the sides share the rest.
    EXPECT_EQ(TableColumnPercents(tsQuestionsAndAnswers), (std::vector<int>{6, 47, 47}));
    EXPECT_EQ(TableColumnPercents(tsAnswersOnly), (std::vector<int>{6, 94}));
    // The margin is given in tenths of an inch and rounded to millimetres: 5 gives 12.7 mm, shown
    // as 13, and 15 gives 38.1 mm, shown as 38.
    EXPECT_EQ(TableMarginMillimetres(5), 13);
    EXPECT_EQ(TableMarginMillimetres(0), 0);
    EXPECT_EQ(TableMarginMillimetres(15), 38);
}

TEST(TableLayout, ARandomizedOrderMovesEveryPair)
{
    TestEnvironment env;
    std::vector<int> two{1, 2};
    // Two pairs can only trade places.
    ShufflePairList(two);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    // Fifty shuffles of nine pairs: no pair keeps its own place, none is lost or repeated, and the
    // highest is still 9.
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 1);
        ShufflePairList(list);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_NE(list[i], int(i + 1));
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.back(), 9);
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
    std::vector<int> one{7};
    // A single pair cannot move and stays as it is.
    ShufflePairList(one);
    EXPECT_EQ(one, std::vector<int>{7});
}
