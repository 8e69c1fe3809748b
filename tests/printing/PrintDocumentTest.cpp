/*
 * Builds the print documents for tables and for cards and checks the result in the print state. A
 * renderer writes each side as one paragraph, such as Q5 or A5, into RichViewEdit3.
 * BuildTableDocument and BuildCardDocument copy these paragraphs into a table in RichViewEdit4 and
 * style it with RVStylePrint. The tests read back cell text, paragraph and text styles, and card
 * margins.
 */
#include "settings/SettingsFixture.h"

#include "deck/DeckDocuments.h"
#include "printing/PrintCommand.h"
#include "printing/PrintState.h"
#include "rvf/Table.h"

namespace {

using namespace rvf;

class PrintDocument : public SettingsFixture {
protected:
    PrintDocument() { ResetPrintState(); }
    ~PrintDocument() override { ResetPrintState(); }

    // Each side rendered as one line naming the side and the pair.
    static TSideRenderer SideNames()
    {
        // Each side's renderer clears the shared editor before writing, so it holds only the
        // latest side.
        const auto line = [](QChar side) {
            return [side](int pairNo) {
                Document& doc = DeckDocuments().RichViewEdit3;
                doc.clear();
                doc.addParagraph(QString(side) + QString::number(pairNo), 0);
            };
        };
        return {line(u'Q'), line(u'A')};
    }
    static const TRVTableItemInfo& Table() { return *PrintState().RichViewEdit4.firstTable(); }
    static const TParaInfo& ParagraphOf(const Document& cell)
    {
        // A cell's first item names its paragraph style by index into the print style sheet.
        return PrintState().RVStylePrint->ParaStyles[size_t(cell.item(0).ParaNo)];
    }
};

TEST_F(PrintDocument, ATableTakesTheDeckStylesAndTurnsItsAnswersRightToLeft)
{
    TDeckSetUp& s = ::SetUp();
    s.OriginalFontSize = 1;
    s.QPTFontSize = 14;
    s.DefaultBiDirA = 1;
    // Two pairs give three rows, one of them a header, and three columns: number, question and
    // answer. DefaultBiDirA makes the answer column right to left.
    BuildTableDocument(ReadPrintOptions(DefaultPrintResult), {2, 5}, SideNames());

    const TRVTableItemInfo& table = Table();
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColCount(), 3);
    EXPECT_EQ(table.cellText(0, 2), QStringLiteral("Answer"));
    EXPECT_EQ(table.cellText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(table.cellText(2, 1), QStringLiteral("Q5"));
    EXPECT_EQ(table.cellText(2, 2), QStringLiteral("A5"));
    EXPECT_EQ(ParagraphOf(table.Cell(1, 2)).BiDiMode, rvbdRightToLeft);
    EXPECT_NE(ParagraphOf(table.Cell(1, 1)).BiDiMode, rvbdRightToLeft);
    // With a forced size, every text style in the print sheet takes that size.
    for (const TFontInfo& style : PrintState().RVStylePrint->TextStyles)
        EXPECT_EQ(style.Size, 14);

    // Original sizes are the deck's own.
    s.OriginalFontSize = 0;
    // With OriginalFontSize 0, the print sheet's text styles take their sizes from the deck's
    // question styles, one by one.
    BuildTableDocument(ReadPrintOptions(DefaultPrintResult), {1}, SideNames());
    const StyleSheet& deck = *DeckDocuments().RVStyleQ;
    ASSERT_EQ(PrintState().RVStylePrint->TextStyles.size(), deck.TextStyles.size());
    for (size_t k = 0; k < deck.TextStyles.size(); ++k)
        EXPECT_EQ(PrintState().RVStylePrint->TextStyles[k].Size, deck.TextStyles[k].Size);
}

TEST_F(PrintDocument, CardsStartAtTheStockMarginsMovedByTheOffsets)
{
    TDeckSetUp& s = ::SetUp();
    s.OriginalFontSize = 1;
    s.QPTFontSize = 18;
    s.Center = 1;
    s.CenterV = 1;
    // YScale 50 halves the card height checked further down.
    s.YScale = 50;
    TPrintOptions options;
    options.CardStock = true;
    options.StockLayout = 0; // 1 x 2: 1.25 inch in, 1.5 inch down
    options.XOffset = -10;
    options.CardOutlines = true;
    BuildCardDocument(options, 1, {1, 2, 3}, SideNames());

    // The left margin is 1.25 × 96 = 120 dots, moved 10 dots left by XOffset, giving 110. The top
    // margin is 1.5 × 96 = 144 dots.
    EXPECT_EQ(PrintState().RVPrint1->DocumentMargins, QMargins(110, 144, 0, 0));
    const TRVTableItemInfo& table = Table();
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColCount(), 1) << "a one-column stock on one pass prints the questions";
    EXPECT_EQ(table.cellText(2, 0), QStringLiteral("Q3"));
    EXPECT_EQ(ParagraphOf(table.Cell(0, 0)).Alignment, rvaCenter) << "the card's text is centred";
    // Asking for card outlines gives the table a border one dot wide.
    EXPECT_EQ(table.BorderWidth, 1);
    // Half the stock's height: (11 - 2 x 1.5) x 96 / 2 / 2, less the 0.20 inch padding both ways.
    EXPECT_EQ(table.Cell(0, 0).BestHeight, 192 - 2 * 19);
    EXPECT_EQ(table.Cell(0, 0).VAlign, rvcMiddle);

    const std::vector<TParaInfo>& paras = PrintState().RVStylePrint->ParaStyles;
    EXPECT_EQ(paras.front().Alignment, rvaCenter);
    // A left-aligned, non-standard paragraph style is appended last. The document's first item,
    // which holds the table, uses that style.
    EXPECT_EQ(paras.back().Alignment, rvaLeft);
    EXPECT_FALSE(paras.back().Standard);
    EXPECT_EQ(PrintState().RichViewEdit4.item(0).ParaNo, int(paras.size()) - 1);
    // The forced size reaches the cards' text.
    const int textStyle = table.Cell(0, 0).item(0).StyleNo;
    ASSERT_GE(textStyle, 0);
    // The style of the card's first item gets the forced size of 18.
    EXPECT_EQ(PrintState().RVStylePrint->TextStyles[size_t(textStyle)].Size, 18);
}

} // namespace
