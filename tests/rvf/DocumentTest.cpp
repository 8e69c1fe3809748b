/*
 * Checks the rules of the rvf document model: items take their Unicode flag from their text style,
 * and line ends in text become items with line breaks. It also covers how plain text is assembled,
 * the emptiness checks and style sheets shared through a shared_ptr. The copy, move and append
 * tests check that a table's cells always point back to the context of the root document that
 * holds them. The Styles tests pin default field values, list equality and lookup by style name.
 */
#include "rvf/Document.h"
#include "rvf/Table.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rvf;
using namespace Qt::Literals::StringLiterals;

namespace {

std::shared_ptr<StyleSheet> sheetWithUnicodeAndNarrowStyles()
{
    // Text style 0 is Unicode and text style 1 is not; the two paragraph styles let tests tell
    // paragraph 0 from paragraph 1.
    auto sheet = std::make_shared<StyleSheet>();
    TFontInfo unicode;
    unicode.Unicode = true;
    sheet->TextStyles = {unicode, TFontInfo()};
    sheet->ParaStyles = {TParaInfo(), TParaInfo()};
    return sheet;
}

} // namespace

TEST(Document, ParagraphTextTakesTheUnicodeFlagOfItsStyle)
{
    Document doc(sheetWithUnicodeAndNarrowStyles());
    doc.addParagraph(u"wide", 0);
    doc.addParagraph(u"narrow", 1, 1);
    ASSERT_EQ(doc.ItemCount(), 2);
    EXPECT_TRUE(doc.item(0).isUnicode());
    EXPECT_FALSE(doc.item(1).isUnicode());
    EXPECT_EQ(doc.item(1).ParaNo, 1);
    EXPECT_FALSE(doc.item(1).continuesParagraph());
}

TEST(Document, LineEndsInAParagraphBecomeLineBreaks)
{
    Document doc(sheetWithUnicodeAndNarrowStyles());
    // Each of \r\n, \n and a lone \r splits the text into one more item with rvioBR, all inside
    // the paragraph that starts at item 0; plain text writes every break back as \r\n.
    doc.setParagraph(u"one\r\ntwo\nthree\rfour", 0);
    ASSERT_EQ(doc.ItemCount(), 4);
    EXPECT_EQ(doc.item(0).ItemOptions & rvioBR, 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NE(doc.item(i).ItemOptions & rvioBR, 0) << i;
        EXPECT_EQ(doc.paragraphStart(i), 0);
    }
    EXPECT_EQ(doc.plainText(), u"one\r\ntwo\r\nthree\r\nfour");
}

TEST(Document, PlainTextJoinsParagraphsAndKeepsTabs)
{
    Document doc;
    doc.addParagraph(u"a", 0);
    // A tab item inside the paragraph comes out as \t, and paragraphs are joined by \r\n.
    auto tab = TCustomRVItemInfo::makeNonText(std::make_unique<TRVTabItemInfo>(), 0);
    tab.ItemOptions = rvioSameAsPrev;
    doc.appendItem(tab);
    auto b = TCustomRVItemInfo::makeText(u"b"_s, 0, 0, true);
    b.ItemOptions |= rvioSameAsPrev;
    doc.appendItem(b);
    doc.addParagraph(u"c", 0);
    EXPECT_EQ(doc.plainText(), u"a\tb\r\nc");
    EXPECT_TRUE(doc.hasText());
}

TEST(Document, EmptinessTests)
{
    struct Case {
        const char* name;
        std::function<void(Document&)> fill;
        bool emptyOrOneEmptyText;
        bool onlyDefaultItem;
    };
    // Columns: isEmptyOrOneEmptyText, then holdsOnlyDefaultItem; the second is true only when the
    // one empty item uses both style 0 and paragraph 0.
    const Case cases[] = {
        {"no items", [](Document&) {}, true, true},
        {"one empty item of style 0", [](Document& d) { d.addParagraph(u"", 0); }, true, true},
        {"one empty item of style 1", [](Document& d) { d.addParagraph(u"", 1); }, true, false},
        {"one empty item of paragraph 1", [](Document& d) { d.addParagraph(u"", 0, 1); }, true, false},
        {"one item with text", [](Document& d) { d.addParagraph(u"x", 0); }, false, false},
        {"two empty items", [](Document& d) { d.addParagraph(u"\r\n", 0); }, false, false},
        {"a break", [](Document& d) { d.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVBreakItemInfo>(), 0)); },
            false, false},
    };
    for (const Case& c : cases) {
        Document doc(sheetWithUnicodeAndNarrowStyles());
        c.fill(doc);
        EXPECT_EQ(doc.isEmptyOrOneEmptyText(), c.emptyOrOneEmptyText) << c.name;
        EXPECT_EQ(doc.holdsOnlyDefaultItem(), c.onlyDefaultItem) << c.name;
    }
}

TEST(Document, DocumentsShareAStyleSheet)
{
    auto sheet = sheetWithUnicodeAndNarrowStyles();
    Document editor(sheet);
    Document deck(sheet);
    // The style sheet is held through the shared pointer, not copied, so a change made through one
    // document shows in the other.
    deck.styleSheet().TextStyles[1].Size = 14;
    EXPECT_EQ(editor.styleSheet().TextStyles[1].Size, 14);
    EXPECT_EQ(&editor.styleSheet(), sheet.get());
}

TEST(Document, CopyOfARootKeepsItsCellsOnTheCopy)
{
    Document doc(sheetWithUnicodeAndNarrowStyles());
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(2, 2, doc), 0));
    doc.firstTable()->Cell(1, 1).setParagraph(u"x", 0);

    Document copy(doc);
    TRVTableItemInfo* table = copy.firstTable();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table, doc.firstTable());
    // The copy's cells must refer to the copy's context, not to the original's, and only the
    // top-level document counts as a root.
    EXPECT_EQ(&table->Cell(1, 1).context(), &copy.context());
    EXPECT_EQ(table->Cell(1, 1).plainText(), u"x");
    EXPECT_FALSE(table->Cell(1, 1).isRoot());
    EXPECT_TRUE(copy.isRoot());
}

TEST(Document, MovedRootKeepsItsCellsValid)
{
    Document doc;
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(1, 1, doc), 0));
    Document moved(std::move(doc));
    // After a move, the cells must follow the new owner.
    EXPECT_EQ(&moved.firstTable()->Cell(0, 0).context(), &moved.context());
}

TEST(Document, ATableMovedIntoAnotherRootFollowsIt)
{
    Document first;
    Document second;
    first.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(1, 2, first), 0));
    // Appending an item from another document makes a copy whose cells refer to the receiving
    // document, while the original table stays with its own.
    second.appendItem(first.item(0));
    EXPECT_EQ(&second.firstTable()->Cell(0, 1).context(), &second.context());
    EXPECT_EQ(&first.firstTable()->Cell(0, 1).context(), &first.context());
}

TEST(Document, FirstTableIsTheFirstOfSeveral)
{
    Document doc;
    doc.addParagraph(u"before", 0);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(1, 3, doc), 0));
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(1, 2, doc), 0));
    ASSERT_NE(doc.firstTable(), nullptr);
    EXPECT_EQ(doc.firstTable()->ColCount(), 3);
    // A table item fills a whole line.
    EXPECT_TRUE(doc.item(1).isFullLine());
}

TEST(Styles, DefaultsAreTheValuesTheStreamLeavesOut)
{
    const TFontInfo font;
    EXPECT_EQ(font.Charset, DEFAULT_CHARSET);
    EXPECT_EQ(font.Size, 10);
    EXPECT_EQ(font.Color, clWindowText);
    EXPECT_EQ(font.JumpCursor, 101);
    EXPECT_EQ(font.NextStyleNo, -1);
    const TRVListLevel level;
    EXPECT_EQ(level.FormatString, QByteArray("\xB7"));
    EXPECT_TRUE(level.Options.has(rvloContinuous));
    EXPECT_TRUE(level.Options.has(rvloLevelReset));
    EXPECT_EQ(level.FirstIndent, 10);
    TRVMarkerFont markerFont;
    EXPECT_EQ(markerFont.Size(), 8);
    // Size is derived from Height, so after setSize the pair must agree.
    markerFont.setSize(12);
    EXPECT_EQ(markerFont.Height, -16);
    EXPECT_EQ(markerFont.Size(), 12);
}

TEST(Styles, ListIdentifierIsNotPartOfEquality)
{
    TRVListInfo a;
    a.Levels.resize(1);
    TRVListInfo b = a;
    // LstID is left out of the comparison, while a change in a level's marker font makes the lists
    // differ.
    b.LstID = 77;
    EXPECT_EQ(a, b);
    b.Levels[0].Font.Name = u"Symbol"_s;
    EXPECT_NE(a, b);
}

TEST(Styles, ByNameFindsTheFirstOrZero)
{
    StyleSheet sheet;
    sheet.TextStyles.resize(3);
    sheet.TextStyles[1].StyleName = u"Default Question Text"_s;
    sheet.TextStyles[2].StyleName = u"Default Question Text"_s;
    // With duplicate names the lowest index wins, and a name that is not found gives 0 rather than
    // an error.
    EXPECT_EQ(TextStyleByName(sheet, u"Default Question Text"), 1);
    EXPECT_EQ(TextStyleByName(sheet, u"Nothing"), 0);
}
