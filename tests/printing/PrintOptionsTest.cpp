/*
 * Checks how the stored digit string of print options is read into TPrintOptions and written back
 * by the card and table dialogs. CheckedPrintResult falls back to DefaultPrintResult, and
 * ReadPrintOptions decodes fixed one- and two-digit positions. CardPrintResult and
 * TablePrintResult each start from the stored string and overwrite only the positions their own
 * dialog owns. Card offsets use a signed encoding of their own, and hand-edited strings are read
 * with clamping.
 */
#include "printing/PrintOptions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PrintOptions, ADeckWithoutTheKeyGetsTheDefaultOptions)
{
    // An empty string, a three-character string and a seventeen-character string all fall back to
    // the default string; the strings the other tests store are sixteen characters long.
    for (const QString& stored : {QString(), QStringLiteral("123"), QStringLiteral("02010005000020001")})
        EXPECT_EQ(CheckedPrintResult(stored), DefaultPrintResult) << stored.toStdString();
    // An empty string reads as the defaults checked below: text-only cards, a table margin of 5
    // and a card margin of 20.
    const TPrintOptions options = ReadPrintOptions(QString());
    EXPECT_EQ(options.CardStyle, csTextOnly);
    EXPECT_EQ(options.TableStyle, tsQuestionsAndAnswers);
    EXPECT_FALSE(options.TwoPasses);
    EXPECT_TRUE(options.CardStock);
    EXPECT_EQ(options.StockLayout, 0);
    EXPECT_EQ(options.TableMargin, 5);
    EXPECT_EQ(options.XOffset, 0);
    EXPECT_EQ(options.YOffset, 0);
    EXPECT_EQ(options.CardMargin, 20);
    EXPECT_FALSE(options.CardOutlines);
    EXPECT_FALSE(options.RandomizeTable);
}

TEST(PrintOptions, CardOffsetsStoreNegativeValuesAboveFifty)
{
    struct Case {
        int offset;
        int stored;
    };
    // Offsets 0 to 49 are stored as themselves, and a negative offset -n is stored as 50 + n, so
    // -3 becomes 53 and -49 becomes 99.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{49, 49}, Case{-1, 51}, Case{-3, 53}, Case{-49, 99}}) {
        EXPECT_EQ(EncodeCardOffset(c.offset), c.stored) << c.offset;
        EXPECT_EQ(DecodeCardOffset(c.stored), c.offset) << c.stored;
    }
    // 50 would stand for minus zero, so it decodes to 0.
    EXPECT_EQ(DecodeCardOffset(50), 0);
    EXPECT_EQ(EncodeCardOffset(-80), 99) << "kept in the dialog's range";

    TPrintOptions options = ReadPrintOptions(DefaultPrintResult);
    options.XOffset = -3;
    options.YOffset = 12;
    const QString written = CardPrintResult(DefaultPrintResult, options);
    // Characters 8 to 11 hold the two offsets at two digits each: -3 stored as 53, then 12 as it
    // is.
    EXPECT_EQ(written.mid(8, 4), QStringLiteral("5312"));
    EXPECT_EQ(ReadPrintOptions(written).XOffset, -3);
    EXPECT_EQ(ReadPrintOptions(written).YOffset, 12);
}

TEST(PrintOptions, EachDialogRewritesItsPositionsAndKeepsTheOthers)
{
    // The card dialog keeps the table style; the table dialog keeps the card style.
    TPrintOptions cards = ReadPrintOptions(QStringLiteral("5107031299020001"));
    EXPECT_EQ(cards.TableStyle, tsAnswersOnly);
    EXPECT_EQ(cards.CardStyle, csWithGraphics);
    cards.CardStyle = csTextOnly;
    cards.TwoPasses = true;
    cards.CardStock = false;
    cards.StockLayout = 4;
    cards.XOffset = 7;
    cards.YOffset = -10;
    cards.CardMargin = 35;
    cards.CardOutlines = true;
    cards.TableMargin = 9; // not the card dialog's
    cards.RandomizeTable = false; // nor this
    // In the result, 04 is the layout and 12 is the table margin kept from the stored string
    // despite the 9. Then come 07 and 60 for the offsets, since -10 is stored as 60, and 35 for
    // the card margin. Last are the outline flag 1 and the stored randomize digit 1, kept although
    // the options say false.
    EXPECT_EQ(CardPrintResult(QStringLiteral("5107031299020001"), cards), QStringLiteral("4010041207603511"));

    TPrintOptions table = ReadPrintOptions(QStringLiteral("1110031299020001"));
    table.TableStyle = tsQuestionsOnly;
    table.TableMargin = 12;
    table.RandomizeTable = false;
    table.CardStock = true; // not the table dialog's
    // Only the first two digits and the last one change; the table margin written back is 12 as
    // stored, and the card positions stay as they were.
    EXPECT_EQ(TablePrintResult(QStringLiteral("1110031299020001"), table), QStringLiteral("3010031299020000"));

    // Both in turn: graphics chosen in the card dialog survive the table dialog, and the reverse.
    TPrintOptions graphics;
    graphics.CardStyle = csWithGraphics;
    const QString afterCards = CardPrintResult(DefaultPrintResult, graphics);
    TPrintOptions answersOnly = ReadPrintOptions(afterCards);
    answersOnly.TableStyle = tsAnswersOnly;
    const QString afterTable = TablePrintResult(afterCards, answersOnly);
    EXPECT_EQ(ReadPrintOptions(afterTable).CardStyle, csWithGraphics);
    const QString afterCardsAgain = CardPrintResult(afterTable, ReadPrintOptions(afterTable));
    EXPECT_EQ(ReadPrintOptions(afterCardsAgain).TableStyle, tsAnswersOnly);
    // Three rewrites in turn leave the string at its fixed length.
    EXPECT_EQ(afterCardsAgain.size(), PrintResultLength);
}

TEST(PrintOptions, AHandEditedStringIsReadAsFarAsItHoldsDigits)
{
    struct Case {
        const char* stored;
        TPrintOptions expected;
    };
    // Expected values start from a default-constructed TPrintOptions, not from ReadPrintOptions of
    // an empty string, and set only what the string's digits supply.
    TPrintOptions stopAtY; // layout, table margin and x offset read, then a letter
    stopAtY.CardStock = true;
    stopAtY.StockLayout = 3;
    stopAtY.TableMargin = 12;
    stopAtY.XOffset = 4;
    stopAtY.CardOutlines = true;
    stopAtY.RandomizeTable = true;
    TPrintOptions badFlags; // positions 1, 3 and 4 read as "0"
    badFlags.StockLayout = 2;
    badFlags.CardMargin = 20;
    // Digits beyond the allowed ranges are clamped: layout 99 reads as 5, table margin 20 as 15
    // and card margin 99 as 50.
    TPrintOptions clamped;
    clamped.TableStyle = tsAnswersOnly;
    clamped.CardStyle = csWithGraphics;
    clamped.CardStock = true;
    clamped.StockLayout = 5;
    clamped.TableMargin = 15;
    clamped.CardMargin = 50;
    for (const Case& c :
        {Case{"0101031204x20011", stopAtY}, Case{"x0yz020500002000", badFlags}, Case{"7101992000009900", clamped}})
        EXPECT_EQ(ReadPrintOptions(QString::fromLatin1(c.stored)), c.expected) << c.stored;
}
