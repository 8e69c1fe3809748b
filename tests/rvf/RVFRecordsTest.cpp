/*
 * Round-trips documents and table cells through the RVF text stream and checks both the exact
 * bytes written and what reading them back produces. Each test builds items on the deck style
 * sheet that the fixture shares, compares written() output with a stream assembled by hand, then
 * reads it with replaceWith(), append() or insertAt() and often writes it again to show the round
 * trip is byte-stable. Reads report through the owning document's context: Warnings flags and
 * ReadError text, which later assertions inspect. RVFOptions flags set on that same context switch
 * optional parts such as backgrounds, layout, hex text and lenient handling of styles or pictures.
 */
#include "RVFTestSupport.h"
#include "platform/CodePage.h"
#include "rvf/Notes.h"
#include "rvf/detail/StyleStreams.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace rvf;
using namespace rvftest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Version record that opens every stream written here. Some header-grammar cases drop it or lower
// its minor number, and the expected fields change with it.
const QByteArray version = "-8 1 3\r\n";

// Every test shares one style sheet between doc and the cells it creates, so changing
// sheet->TextStyles in a test changes how both doc and its cells read and write text.
struct Records : testing::Test {
    std::shared_ptr<StyleSheet> sheet = deckSheet();
    Document doc{sheet};

    // Reads the bytes into a fresh cell of a fresh document on the deck sheet.
    bool readCell(const QByteArray& bytes, Document*& cell)
    {
        // The pointer is set before reading so callers can still inspect the cell when replaceWith
        // fails, as the cut-stream test does.
        cell = &cellOf(doc);
        return replaceWith(*cell, bytes);
    }
};

// Wraps a non-text item for appending; every caller here uses the default paragraph style 0.
TCustomRVItemInfo item(std::unique_ptr<TRVNonTextItemInfo> data, int paraNo = 0)
{
    return TCustomRVItemInfo::makeNonText(std::move(data), paraNo);
}

} // namespace

// An empty cell writes no bytes at all, not even the version. Reading nothing, or only the
// version, succeeds and leaves the cell empty, and appending an empty stream to the document adds
// no items.
TEST_F(Records, EmptyDocumentsWriteAndReadNothing)
{
    Document& cell = cellOf(doc);
    EXPECT_EQ(written(cell), QByteArray());
    EXPECT_TRUE(replaceWith(cell, {}));
    EXPECT_TRUE(cell.isEmpty());
    EXPECT_TRUE(replaceWith(cell, version));
    EXPECT_TRUE(cell.isEmpty());
    const int before = doc.ItemCount();
    EXPECT_TRUE(append(doc, {}));
    EXPECT_EQ(doc.ItemCount(), before);
}

// A cell writes only the version and its item records, without the style sheet records a top-level
// document writes (compare the next test).
TEST_F(Records, CellFragmentHoldsTheVersionAndTheItemsOnly)
{
    Document& cell = cellOf(doc);
    cell.setParagraph(u"Hello", 1);
    // The header gives style 1, one line and paragraph style 0, then 8 in the options field, which
    // a narrow item writes as 0 later in this file, then ReadMode 0 and 0 for an empty tag.
    const QByteArray expected = version + "1 1 0 8 0 0\r\n" + unicodeLine(u"Hello");
    EXPECT_EQ(written(cell), expected);
    Document& other = cellOf(doc);
    ASSERT_TRUE(replaceWith(other, expected));
    ASSERT_EQ(other.ItemCount(), 1);
    EXPECT_EQ(other.item(0).Text, u"Hello");
    EXPECT_EQ(other.item(0).StyleNo, 1);
    EXPECT_TRUE(other.item(0).isUnicode());
    EXPECT_EQ(written(other), expected);
}

// A top-level document writes each style list as a binary block: a -9 header whose last number
// picks text (1), paragraph (2) or list (4) styles, a RVStyleQ line, then a 32-bit length and the
// bytes from the detail writers. A parameters record ending in 7 with no lines comes before the
// items.
TEST_F(Records, EditorStreamCarriesTheStyleSheetsAndEmptyParameters)
{
    doc.setParagraph(u"x", 0);
    const QByteArray text = detail::writeTextStyles(sheet->TextStyles);
    const QByteArray para = detail::writeParaStyles(sheet->ParaStyles);
    const QByteArray lists = detail::writeListStyles(sheet->ListStyles);
    const QByteArray expected = version + "-9 2 0 0 2 0 1\r\nRVStyleQ\r\n" + int32(text.size()) + text
        + "-9 2 0 0 2 0 2\r\nRVStyleQ\r\n" + int32(para.size()) + para + "-9 2 0 0 2 0 4\r\nRVStyleQ\r\n" + int32(lists.size())
        + lists + "-9 0 0 0 0 0 7\r\n" + "0 1 0 8 0 0\r\n" + unicodeLine(u"x");
    EXPECT_EQ(written(doc), expected);
}

// Consecutive text items that each start a paragraph with the same style share one header whose
// line count is the item count, so a, b and c become 0 3 0 8 0 0 with three lines. d continues c's
// paragraph, so it gets its own record with paragraph -1 and options 9; e has another style and
// starts a third record.
TEST_F(Records, TextItemsGroupIntoMultiLineRecords)
{
    Document& cell = cellOf(doc);
    for (const char16_t* text : {u"a", u"b", u"c"})
        cell.addParagraph(text, 0);
    auto d = TCustomRVItemInfo::makeText(u"d"_s, 0, 0, true);
    d.ItemOptions |= rvioSameAsPrev;
    cell.appendItem(d);
    cell.addParagraph(u"e", 2, 1);
    const QByteArray expected = version + "0 3 0 8 0 0\r\n" + unicodeLine(u"a") + unicodeLine(u"b") + unicodeLine(u"c")
        + "0 1 -1 9 0 0\r\n" + unicodeLine(u"d") + "2 1 1 8 0 0\r\n" + unicodeLine(u"e");
    ASSERT_EQ(written(cell), expected);
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, expected));
    ASSERT_EQ(back.ItemCount(), 5);
    // plainText joins paragraphs with CR LF, while the continuing item d is joined to c with
    // nothing between.
    EXPECT_EQ(back.plainText(), u"a\r\nb\r\ncd\r\ne");
    EXPECT_TRUE(back.item(3).continuesParagraph());
    EXPECT_EQ(back.item(4).ParaNo, 1);
    EXPECT_EQ(written(back), expected);
}

// Tags, hints and checkpoint names are encoded so they fit on one line: CR LF becomes the bytes 01
// 02, and a quote inside a quoted field is doubled. A checkpoint on an item is its own -2 record
// ahead of that item's text record, and the trailing checkpoint is a -2 record after the last
// item.
TEST_F(Records, TagsHintsAndCheckpointsAreNameEncoded)
{
    Document& cell = cellOf(doc);
    cell.setParagraph(u"t", 0);
    // A tag of 0 must be written quoted, because an unquoted 0 in the tag field reads as an empty
    // tag.
    cell.item(0).Tag = u"0"_s;
    cell.item(0).Hint = u"line\r\nnext \"q\""_s;
    // The fields are name, tag, raise-event flag and persistent flag, in the order the assertions
    // below read them back.
    cell.item(0).Checkpoint.ensure() = {u"cp\r\n"_s, u""_s, true, false};
    cell.addParagraph(u"u", 0);
    cell.TrailingCheckpoint.ensure() = {u"end"_s, u"tg"_s, false, true};
    const QByteArray expected = version + "-2 1 0 0 0 0 1 0\r\ncp\x01\x02\r\n"
        + "0 1 0 8 0 \"0\" \"line\x01\x02next \"\"q\"\"\"\r\n" + unicodeLine(u"t") + "0 1 0 8 0 0\r\n" + unicodeLine(u"u")
        + "-2 1 0 0 0 \"tg\" 0 1\r\nend\r\n";
    ASSERT_EQ(written(cell), expected);
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, expected));
    ASSERT_EQ(back.ItemCount(), 2);
    EXPECT_EQ(back.item(0).Tag, u"0");
    EXPECT_EQ(back.item(0).Hint, u"line\r\nnext \"q\"");
    ASSERT_TRUE(back.item(0).Checkpoint);
    EXPECT_EQ(back.item(0).Checkpoint->Name, u"cp\r\n");
    EXPECT_TRUE(back.item(0).Checkpoint->RaiseEvent);
    ASSERT_TRUE(back.TrailingCheckpoint);
    EXPECT_EQ(back.TrailingCheckpoint->Tag, u"tg");
    EXPECT_TRUE(back.TrailingCheckpoint->Persistent);
    EXPECT_EQ(written(back), expected);
}

// Narrow strings such as tags are written in the system code page, one byte per letter here, and
// read back through the same code page to the same text.
TEST_F(Records, CodePageTextIsInTheSystemCodePage)
{
    TestEnvironment env;
    platform::setSystemCodePage(1251);
    Document& cell = cellOf(doc);
    cell.setParagraph(u"t", 0);
    cell.item(0).Tag = u"\u0423\u0440\u043e\u043a"_s;
    const QByteArray expected = version + "0 1 0 8 0 \"\xd3\xf0\xee\xea\"\r\n" + unicodeLine(u"t");
    ASSERT_EQ(written(cell), expected);
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, expected));
    EXPECT_EQ(back.item(0).Tag, cell.item(0).Tag);
}

// Each case reads a one-record stream and checks whether the read succeeds. With the 1.3 version
// the header has an options field before ReadMode and may quote its tag. Without a version, or
// with 1.2, there is one field fewer, and a quoted tag is rejected.
TEST_F(Records, HeaderGrammarFollowsTheVersion)
{
    struct Case {
        const char* name;
        QByteArray stream;
        bool ok;
        QString tag;
    };
    const Case cases[] = {
        {"unquoted 0 is an empty tag", version + "0 1 0 0 0 0\r\nx\r\n", true, {}},
        {"a word tag", version + "0 1 0 0 0 abc\r\nx\r\n", true, u"abc"_s},
        {"quoted tag in 1.3", version + "0 1 0 0 0 \"a b\"\r\nx\r\n", true, u"a b"_s},
        {"no version: no options field", "0 1 0 0 abc\r\nx\r\n", true, u"abc"_s},
        {"no version: quoted tag invalid", "0 1 0 0 \"abc\"\r\nx\r\n", false, {}},
        {"version 1.2: quoted tag invalid", "-8 1 2\r\n0 1 0 0 0 \"abc\"\r\nx\r\n", false, {}},
        {"header ends after ReadMode", version + "0 1 0 0 0\r\nx\r\n", false, {}},
        {"letter in a number", version + "0 1 0x 0 0 0\r\nx\r\n", false, {}},
        {"version lacks its minor number", "-8 1\r\n", false, {}},
        {"text hint must be quoted", version + "0 1 0 0 0 0 hint\r\nx\r\n", false, {}},
        {"negative line count", version + "0 -1 0 0 0 0\r\n", false, {}},
    };
    for (const Case& c : cases) {
        Document* cell = nullptr;
        EXPECT_EQ(readCell(c.stream, cell), c.ok) << c.name;
        // Only successful reads that produced exactly one item have their tag checked; the failing
        // cases carry an empty tag that is never compared.
        if (c.ok && cell->ItemCount() == 1) {
            EXPECT_EQ(cell->item(0).Tag, c.tag) << c.name;
        }
    }
}

// With rvfoSaveBinary removed, Unicode text goes out in hex: ReadMode becomes 3 and each character
// becomes its two UTF-16 bytes, low byte first, as four hex digits, so H gives 4800.
TEST_F(Records, HexModeWritesUnicodeAsHexLines)
{
    Document hexDoc(sheet, rvfStyleSavingOptions);
    hexDoc.context().RVFOptions.exclude(rvfoSaveBinary);
    Document& cell = cellOf(hexDoc);
    cell.setParagraph(u"H\u00e9", 0);
    const QByteArray expected = version + "0 1 0 8 3 0\r\n" + "4800E900\r\n";
    ASSERT_EQ(written(cell), expected);
    Document& back = cellOf(hexDoc);
    ASSERT_TRUE(replaceWith(back, expected));
    EXPECT_EQ(back.plainText(), u"H\u00e9");
    EXPECT_EQ(written(back), expected);
    // Lower-case hex digits are read too; an odd digit count is not.
    ASSERT_TRUE(replaceWith(back, version + "0 1 0 8 3 0\r\n4800e900\r\n"));
    EXPECT_EQ(back.plainText(), u"H\u00e9");
    EXPECT_FALSE(replaceWith(back, version + "0 1 0 8 3 0\r\n4800E90\r\n"));
    EXPECT_FALSE(replaceWith(back, version + "0 1 0 8 3 0\r\n4800EX00\r\n"));

    // The same option turns the binary style blocks into hex as well: the text styles record's
    // ReadMode is 0 instead of 2, and a document read with the same option writes the stream back
    // unchanged.
    Document root(sheet, rvfStyleSavingOptions);
    root.context().RVFOptions.exclude(rvfoSaveBinary);
    root.setParagraph(u"x", 1);
    const QByteArray stream = written(root);
    EXPECT_TRUE(stream.contains("-9 2 0 0 0 0 1\r\nRVStyleQ\r\n0E01"));
    Document reread(deckSheet());
    reread.context().RVFOptions.exclude(rvfoSaveBinary);
    ASSERT_TRUE(replaceWith(reread, stream));
    EXPECT_EQ(written(reread), stream);
}

// Narrow text read into a Unicode style is converted and sets ConvertedToUnicode. Unicode lines
// read into a narrow style are converted to that style's charset, characters it lacks become ?,
// and ConvertedFromUnicode is set.
TEST_F(Records, NarrowTextIsReadInItsStylesCodePageAndConverted)
{
    Document* cell = nullptr;
    // Style 0 is Unicode: code-page text is converted and the fact noted.
    ASSERT_TRUE(readCell(version + "0 1 0 0 0 0\r\ncaf\xe9\r\n", cell));
    EXPECT_EQ(cell->plainText(), u"caf\u00e9");
    EXPECT_TRUE(cell->item(0).isUnicode());
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::ConvertedToUnicode));

    // These two lines make style 1 narrow for the rest of this test, which also changes how doc
    // itself would read style 1.
    sheet->TextStyles[1].Unicode = false;
    sheet->TextStyles[1].Charset = 204;
    ASSERT_TRUE(readCell(version + "1 1 0 8 0 0\r\n" + unicodeLine(u"\u0416\u4e2d"), cell));
    EXPECT_EQ(cell->plainText(), u"\u0416?");
    EXPECT_FALSE(cell->item(0).isUnicode());
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::ConvertedFromUnicode));
    // Written again, the item is narrow, so options drop to 0 and the line holds the converted
    // bytes.
    EXPECT_EQ(written(*cell), version + "1 1 0 0 0 0\r\n\xc6?\r\n");
}

TEST_F(Records, UnicodeLinesAndTheirEnds)
{
    Document* cell = nullptr;
    // The last line of the data needs no U+2029.
    ASSERT_TRUE(readCell(version + "0 2 0 8 0 0\r\n" + unicodeLine(u"ab") + QByteArray("c\0", 2), cell));
    EXPECT_EQ(cell->plainText(), u"ab\r\nc");
    // Unicode lines must follow a header ended by exactly CR LF.
    EXPECT_FALSE(readCell(version + "0 1 0 8 0 0\n" + unicodeLine(u"ab"), cell));
    // A record cut off inside its lines fails.
    EXPECT_FALSE(readCell(version + "0 3 0 8 0 0\r\n" + unicodeLine(u"ab"), cell));
    // Narrow text with fewer lines than the header's count of 2 also fails.
    EXPECT_FALSE(readCell(version + "0 2 0 0 0 0\r\nab\r\n", cell));
    // Any line end is accepted for text lines, also none at the end.
    ASSERT_TRUE(readCell(version.left(6) + "\n0 2 0 0 0 0\rab\ncd", cell));
    EXPECT_EQ(cell->plainText(), u"ab\r\ncd");
    // Lines of every length around the four units a scan step takes, ended
    // by U+2029 or by a zero unit, which also ends the data.
    for (int length = 0; length < 10; ++length) {
        const QString text(length, u'x');
        ASSERT_TRUE(readCell(version + "0 2 0 8 0 0\r\n" + unicodeLine(text) + unicodeLine(u"y"), cell)) << length;
        EXPECT_EQ(cell->plainText(), text + u"\r\ny"_s) << length;
        // cut ends the line with a zero unit in place of its terminator, so the z line after it is
        // never read and the one-line record holds only text.
        const QByteArray cut = unicodeLine(text).chopped(2) + QByteArray(2, '\0') + unicodeLine(u"z");
        // A line cannot start with a zero unit.
        EXPECT_EQ(readCell(version + "0 1 0 8 0 0\r\n" + cut, cell), length > 0) << length;
        if (length > 0) {
            EXPECT_EQ(cell->plainText(), text) << length;
        }
    }
}

TEST_F(Records, UnknownKindsAreSkippedWithAllTheirLines)
{
    Document* cell = nullptr;
    // Kind -300 is unknown, so its line count of 3 is consumed whole: two text lines and, because
    // ReadMode is 2, a block whose 32-bit length 5 covers bytes that look like line ends and a
    // zero, so none of them start a record.
    const QByteArray stream = version + "-300 3 0 0 2 0\r\nfirst\r\nsecond\r\n" + int32(5) + QByteArray("\r\n\r\n\0", 5)
        + "0 1 0 8 0 0\r\n" + unicodeLine(u"after");
    ASSERT_TRUE(readCell(stream, cell));
    EXPECT_EQ(cell->plainText(), u"after");
    // The line before a binary block must end with exactly CR LF.
    EXPECT_FALSE(readCell(version + "-300 2 0 0 2 0\r\nfirst\n" + int32(0), cell));
    // A block that runs past the data fails.
    EXPECT_FALSE(readCell(version + "-300 2 0 0 2 0\r\nfirst\r\n" + int32(50) + "short", cell));
    // A negative block length also fails.
    EXPECT_FALSE(readCell(version + "-300 2 0 0 2 0\r\nfirst\r\n" + int32(-1), cell));
}

// A break writes color, style and width after the six header fields, with clRed as 255; a tab
// writes its text style.
TEST_F(Records, BreaksTabsAndMarkers)
{
    Document& cell = cellOf(doc);
    cell.setParagraph(u"a", 0);
    auto brk = std::make_unique<TRVBreakItemInfo>();
    brk->Color = clRed;
    brk->Width = 2;
    cell.appendItem(item(std::move(brk)));
    cell.appendItem(item(std::make_unique<TRVTabItemInfo>()));
    cell.item(2).Data->DeleteProtect = true;
    cell.item(2).as<TRVTabItemInfo>()->TextStyle = 2;
    const QByteArray expected
        = version + "0 1 0 8 0 0\r\n" + unicodeLine(u"a") + "-1 0 0 0 0 0 255 0 2\r\n" + "-12 0 0 0 0 0 2\r\n";
    ASSERT_EQ(written(cell), expected);

    Document* back = nullptr;
    // The first break has no extra numbers and takes color clNone, style 0 and width 1. The second
    // has one line, an unremovable=1 property that sets DeleteProtect, and width 3.
    ASSERT_TRUE(readCell(version + "-1 0 0 0 0 0\r\n-1 1 0 0 0 0 5 1 3\r\nunremovable=1\r\n", back));
    ASSERT_EQ(back->ItemCount(), 2);
    const auto* defaults = back->item(0).as<TRVBreakItemInfo>();
    EXPECT_EQ(defaults->Color, clNone);
    EXPECT_EQ(defaults->Style, 0);
    EXPECT_EQ(defaults->Width, 1);
    EXPECT_TRUE(back->item(1).Data->DeleteProtect);
    EXPECT_EQ(back->item(1).as<TRVBreakItemInfo>()->Width, 3);
    // Two of the three break numbers fails the read.
    EXPECT_FALSE(readCell(version + "-1 0 0 0 0 0 5 1\r\n", back));
    // A marker needs all four numbers.
    EXPECT_FALSE(readCell(version + "-11 0 0 0 0 0 0 0 1\r\n", back));
}

// A list marker with nothing after it in its paragraph gets an added empty text item that
// continues the paragraph, so the marker never ends its paragraph.
TEST_F(Records, ListMarkerEndingItsParagraphGetsAnEmptyText)
{
    // One list style with one level makes list 0 valid for the marker.
    sheet->ListStyles.resize(1);
    sheet->ListStyles[0].Levels.resize(1);
    Document* cell = nullptr;
    ASSERT_TRUE(readCell(version + "-11 0 0 0 0 0 0 0 1 1\r\n", cell));
    ASSERT_EQ(cell->ItemCount(), 2);
    EXPECT_EQ(cell->item(0).StyleNo, rvsListMarker);
    EXPECT_TRUE(cell->item(0).as<TRVMarkerItemInfo>()->Reset);
    EXPECT_TRUE(cell->item(1).isText());
    EXPECT_TRUE(cell->item(1).continuesParagraph());
    // A list number beyond the list styles becomes 0.
    ASSERT_TRUE(readCell(version + "-11 0 0 0 0 0 7 0 1 0\r\n0 1 -1 9 0 0\r\n" + unicodeLine(u"x"), cell));
    EXPECT_EQ(cell->item(0).as<TRVMarkerItemInfo>()->ListNo, 0);
    EXPECT_EQ(cell->ItemCount(), 2);
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::StyleNumberOutOfRange));
}

// A picture record holds the item text, the image class, width and height property lines, then a
// 32-bit length and the image bytes, which are kept as given. The header's last number, 1, goes
// with the middle vertical alignment.
TEST_F(Records, PicturesKeepTheirClassAndBytes)
{
    RgbImage pixels{8, 6, QByteArray(8 * 6 * 3, '\x40')};
    const QByteArray jpeg = TJPEGImage::Encode(pixels, 80);
    Document& cell = cellOf(doc);
    auto graphic = std::make_unique<TRVGraphicItemInfo>();
    graphic->Image = {"TJPEGImage", jpeg};
    graphic->ImageWidth = 80;
    graphic->ImageHeight = 60;
    graphic->VAlign = rvvaMiddle;
    cell.appendItem(item(std::move(graphic)));
    cell.item(0).Text = u"pic"_s;
    const QByteArray expected
        = version + "-3 5 0 0 2 0 1\r\npic\r\nTJPEGImage\r\nwidth=80\r\nheight=60\r\n" + int32(jpeg.size()) + jpeg;
    ASSERT_EQ(written(cell), expected);
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, expected));
    ASSERT_EQ(back.ItemCount(), 1);
    const auto* read = back.item(0).as<TRVGraphicItemInfo>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Image.ClassName, "TJPEGImage");
    EXPECT_EQ(read->Image.Data, jpeg);
    EXPECT_FALSE(read->Undecodable);
    EXPECT_EQ(read->VAlign, rvvaMiddle);
    EXPECT_EQ(written(back), expected);
}

// Bytes that fail to decode are kept with Undecodable set and an InvalidPicture warning, so the
// same stream is written back.
TEST_F(Records, PictureBytesThatDoNotDecodeAreKept)
{
    const QByteArray broken = "\xff\xd8not really a jpeg";
    const QByteArray stream = version + "-3 3 0 0 2 0 0\r\n\r\nTJPEGImage\r\n" + int32(broken.size()) + broken;
    Document* cell = nullptr;
    ASSERT_TRUE(readCell(stream, cell));
    ASSERT_EQ(cell->ItemCount(), 1);
    const auto* graphic = cell->item(0).as<TRVGraphicItemInfo>();
    EXPECT_TRUE(graphic->Undecodable);
    EXPECT_EQ(graphic->Image.Data, broken);
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::InvalidPicture));
    EXPECT_EQ(written(*cell), stream);
}

// An unknown picture class fails the read with an UnknownPictureClass warning. With
// rvfoIgnoreUnknownPicFmt the picture is dropped, its lines and block are skipped, and reading
// goes on with the next record.
TEST_F(Records, UnknownPictureClassFailsUnlessIgnored)
{
    const QByteArray stream
        = version + "-3 3 0 0 2 0\r\nn\r\nTPNGObject\r\n" + int32(3) + "png" + "0 1 0 8 0 0\r\n" + unicodeLine(u"after");
    Document* cell = nullptr;
    EXPECT_FALSE(readCell(stream, cell));
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::UnknownPictureClass));
    doc.context().RVFOptions.include(rvfoIgnoreUnknownPicFmt);
    ASSERT_TRUE(readCell(stream, cell));
    EXPECT_EQ(cell->ItemCount(), 1);
    EXPECT_EQ(cell->plainText(), u"after");
    // A picture without its body is dropped: nothing supplies it.
    ASSERT_TRUE(readCell(version + "-3 1 0 0 1 0\r\nname\r\n0 1 0 8 0 0\r\n" + unicodeLine(u"x"), cell));
    EXPECT_EQ(cell->ItemCount(), 1);
}

// Property lines after the class are matched by key in any order. alt turns 01 02 back into CR LF,
// an unparsable height leaves 0, and unknown keys or lines without = are skipped. The count 8
// covers seven text lines and the block.
TEST_F(Records, ExtraPropertiesInAnyOrder)
{
    const QByteArray stream = version
        + "-3 8 0 0 2 0\r\nn\r\nTBitmap\r\nalt=A\x01\x02"
          "B\r\nheight=x\r\nmystery=1\r\n"
        + "noequals\r\nwidth=12\r\n" + int32(2) + "BM";
    Document* cell = nullptr;
    ASSERT_TRUE(readCell(stream, cell));
    const auto* graphic = cell->item(0).as<TRVGraphicItemInfo>();
    EXPECT_EQ(graphic->Alt, u"A\r\nB");
    EXPECT_EQ(graphic->ImageHeight, 0);
    EXPECT_EQ(graphic->ImageWidth, 12);
}

// Each non-text kind writes its own header numbers and lines. A bullet writes its image list and
// index, then its hint and alt as key lines. A label writes text, text style, a setting and a
// protection word; a sequence writes name, numbering fields, protection and format string; a
// control writes its class, a visible flag and its component bytes as a block.
TEST_F(Records, BulletsHotspotsLabelsSequencesAndControls)
{
    Document& cell = cellOf(doc);
    auto bullet = std::make_unique<TRVBulletItemInfo>();
    bullet->ImageListNo = 3;
    bullet->ImageIndex = 1;
    bullet->Alt = u"alt"_s;
    cell.appendItem(item(std::move(bullet)));
    cell.item(0).Hint = u"hint"_s;
    auto hotspot = std::make_unique<TRVHotspotItemInfo>();
    hotspot->HotImageIndex = 4;
    cell.appendItem(item(std::move(hotspot)));
    auto label = std::make_unique<TRVLabelItemInfo>();
    label->LabelText = u"L"_s;
    label->TextStyle = 2;
    label->Setting1 = 7;
    label->Protected = true;
    cell.appendItem(item(std::move(label)));
    auto seq = std::make_unique<TRVSeqItemInfo>();
    seq->SeqName = u"fig"_s;
    seq->NumberType = rvseqUpperRoman;
    seq->Reset = true;
    seq->StartFrom = 4;
    seq->FormatString = u"%s."_s;
    cell.appendItem(item(std::move(seq)));
    auto control = std::make_unique<TRVControlItemInfo>();
    control->ClassName = "TButton";
    control->ComponentData = QByteArray("TPF0\x07TButton\x02"
                                        "B1\0\0",
        14);
    control->Visible = false;
    cell.appendItem(item(std::move(control)));
    const QByteArray stream = written(cell);
    // The bullet's header ends with image list 3 and index 1, and its first line is the empty item
    // text.
    EXPECT_TRUE(stream.startsWith(version + "-6 3 0 0 0 0 3 1\r\n\r\nhint=hint\r\nalt=alt\r\n"));
    EXPECT_TRUE(stream.contains("-4 1 0 0 0 0 0 0 4\r\n\r\n"));
    EXPECT_TRUE(stream.contains("-200 6 0 0 0 0 0\r\nL\r\n2\r\n7\r\n0\r\nprotect\r\n\r\n"));
    EXPECT_TRUE(stream.contains("-202 10 0 0 0 0 0\r\nfig\r\n4\r\n1\r\n4\r\n0\r\n0\r\n0\r\nno-protect\r\n\r\n%s.\r\n"));
    EXPECT_TRUE(stream.contains("-5 4 0 0 2 0 0\r\n\r\nTButton\r\nvisible=0\r\n"));

    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, stream));
    ASSERT_EQ(back.ItemCount(), 5);
    EXPECT_EQ(back.item(0).Hint, u"hint");
    EXPECT_EQ(back.item(1).as<TRVHotspotItemInfo>()->HotImageIndex, 4);
    EXPECT_TRUE(back.item(2).as<TRVLabelItemInfo>()->Protected);
    EXPECT_EQ(back.item(3).as<TRVSeqItemInfo>()->NumberType, rvseqUpperRoman);
    EXPECT_EQ(back.item(4).as<TRVControlItemInfo>()->ComponentData,
        QByteArray("TPF0\x07TButton\x02"
                   "B1\0\0",
            14));
    // TButton is not a known control class, so the read warns with UnknownControlClass but keeps
    // the component bytes, and the stream is written back unchanged.
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::UnknownControlClass));
    EXPECT_EQ(written(back), stream);

    // Any protection text other than "protect" leaves a label unprotected.
    Document* cell2 = nullptr;
    ASSERT_TRUE(readCell(version + "-200 6 0 0 0 0 0\r\nL\r\n0\r\n0\r\n0\r\nProtect\r\nn\r\n", cell2));
    EXPECT_FALSE(cell2->item(0).as<TRVLabelItemInfo>()->Protected);
    // A hotspot without its hot index takes the normal one.
    ASSERT_TRUE(readCell(version + "-4 1 0 0 0 0 2 5\r\nn\r\n", cell2));
    EXPECT_EQ(cell2->item(0).as<TRVHotspotItemInfo>()->HotImageIndex, 5);
}

// A footnote writes its numbering fields and protection word as lines, then its note text as a
// nested cell stream inside a length-prefixed block.
TEST_F(Records, NotesCarryTheirOwnDocument)
{
    Document& cell = cellOf(doc);
    auto note = std::make_unique<TRVFootnoteItemInfo>(doc);
    note->NoteText().setParagraph(u"note text", 2);
    note->StartFrom = 2;
    cell.appendItem(item(std::move(note)));
    const QByteArray stream = written(cell);
    const QByteArray inner = version + "2 1 0 8 0 0\r\n" + unicodeLine(u"note text");
    EXPECT_EQ(stream, version + "-203 8 0 0 2 0 0\r\n0\r\n0\r\n0\r\nno-protect\r\n0\r\n2\r\n\r\n" + int32(inner.size()) + inner);
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, stream));
    const auto* read = back.item(0).as<TRVFootnoteItemInfo>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NoteText().plainText(), u"note text");
    // The note read back uses the outer document's context, so its warnings and options are those
    // of doc.
    EXPECT_EQ(&read->NoteText().context(), &doc.context());
}

// A text record whose style 9 or paragraph style 5 lies past the sheet fails the read, whereas a
// label pointing at text style 9 is dropped and the following text kept. With
// rvfoConvUnknownStylesToZero, both numbers become 0 and the read succeeds.
TEST_F(Records, StyleNumbersOutOfRange)
{
    Document* cell = nullptr;
    // A text record fails; a label in the same situation is dropped.
    EXPECT_FALSE(readCell(version + "9 1 0 8 0 0\r\n" + unicodeLine(u"x"), cell));
    EXPECT_TRUE(doc.context().Warnings.has(RVFWarning::StyleNumberOutOfRange));
    ASSERT_TRUE(readCell(
        version + "-200 6 0 0 0 0 0\r\nL\r\n9\r\n0\r\n0\r\nno-protect\r\nn\r\n0 1 0 8 0 0\r\n" + unicodeLine(u"after"), cell));
    EXPECT_EQ(cell->plainText(), u"after");
    EXPECT_FALSE(readCell(version + "0 1 5 8 0 0\r\n" + unicodeLine(u"x"), cell));
    doc.context().RVFOptions.include(rvfoConvUnknownStylesToZero);
    ASSERT_TRUE(readCell(version + "9 1 5 8 0 0\r\n" + unicodeLine(u"x"), cell));
    EXPECT_EQ(cell->item(0).StyleNo, 0);
    EXPECT_EQ(cell->item(0).ParaNo, 0);
}

// Parameters go out as a -9 record of key=value lines in the writer's own key order, not the order
// they were set, and only the fields set here appear. 1e20 and 0.000001 are written as 1E20 and
// 1E-6, while 0.00001 stays decimal.
TEST_F(Records, DocumentParameters)
{
    doc.setParagraph(u"x", 0);
    auto& params = doc.context().DocParameters.ensure();
    params.Units = TRVDocParameters::rvuMillimeters;
    params.LeftMargin = 1.5;
    params.PageWidth = 210;
    params.FooterY = 0.000001;
    params.TopMargin = 0.00001;
    params.HeaderY = 1e20;
    params.MirrorMargins = true;
    const QByteArray stream = written(doc);
    EXPECT_TRUE(stream.contains("-9 7 0 0 0 0 7\r\nUnits=2\r\nPageWidth=210\r\nLeftMargin=1.5\r\nTopMargin=0.00001\r\n"
                                "HeaderY=1E20\r\nFooterY=1E-6\r\nMirrorMargins=1\r\n"))
        << stream.constData();

    const QByteArray prefix = version + "-9 5 0 0 0 0 7\r\n";
    Document reread(deckSheet());
    const QLocale saved;
    // The German default locale uses a decimal comma, yet LeftMargin=1.5 still reads as 1.5.
    // Unknown keys and lines without = are skipped, and TopMargin, absent from the stream, keeps
    // 1.
    QLocale::setDefault(QLocale(QLocale::German));
    ASSERT_TRUE(replaceWith(reread, prefix + "MirrorMargins=0\r\nUnits=2\r\nFoo=1\r\nLeftMargin=1.5\r\nnothing\r\n"));
    QLocale::setDefault(saved);
    const TRVDocParameters& read = *reread.context().DocParameters;
    EXPECT_FALSE(read.MirrorMargins);
    EXPECT_EQ(read.Units, TRVDocParameters::rvuMillimeters);
    EXPECT_EQ(read.LeftMargin, 1.5);
    EXPECT_EQ(read.TopMargin, 1);
    EXPECT_FALSE(replaceWith(reread, version + "-9 1 0 0 0 0 7\r\nLeftMargin=wide\r\n"));
    // An unparsable number fails the read and leaves this exact message in ReadError.
    EXPECT_EQ(reread.context().ReadError, u"'wide' is not a valid floating point value");
    EXPECT_FALSE(replaceWith(reread, version + "-9 1 0 0 0 0 7\r\nUnits=x\r\n"));
    // Parameters and properties are taken only by reads that may replace styles.
    int index = 0;
    Document other(deckSheet());
    // The -9 record ending in 5 carries a property line; without the final true argument, neither
    // it nor the parameters record is taken. With true, both are taken and 01 02 in the property
    // becomes CR LF.
    ASSERT_TRUE(insertAt(other, version + "-9 1 0 0 0 0 5\r\nprop\x01\x02\r\n-9 1 0 0 0 0 7\r\nUnits=1\r\n", index));
    EXPECT_FALSE(other.context().DocParameters);
    EXPECT_TRUE(other.context().DocProperties.isEmpty());
    ASSERT_TRUE(insertAt(other, version + "-9 1 0 0 0 0 5\r\nprop\x01\x02\r\n-9 1 0 0 0 0 7\r\nUnits=1\r\n", index, true));
    EXPECT_EQ(other.context().DocProperties, QStringList{u"prop\r\n"_s});
    EXPECT_EQ(other.context().DocParameters->Units, 1);
}

// A parameters record with no lines still sets DocParameters, to default values, and does not keep
// the landscape orientation or margin from the earlier read into the same document.
TEST_F(Records, ParametersRecordWithoutLinesResetsThePreviousFilesPageSetUp)
{
    Document reused(deckSheet());
    ASSERT_TRUE(replaceWith(reused, version + "-9 2 0 0 0 0 7\r\nOrientation=1\r\nLeftMargin=3\r\n"));
    ASSERT_EQ(reused.context().DocParameters->Orientation, TRVDocParameters::rvoLandscape);
    ASSERT_TRUE(replaceWith(reused, version + "-9 0 0 0 0 0 7\r\n"));
    ASSERT_TRUE(reused.context().DocParameters);
    EXPECT_EQ(*reused.context().DocParameters, TRVDocParameters());
}

// A layout block is a 32-bit zero, a 32-bit size, then that many bytes, and it is read from a -9
// record ending in 3 only under rvfoLoadLayout. Size 24 holds just six values and fails. Size 41
// also carries the four values at payload offset 25 that give the aborted flag and first marker
// numbers; size 50 loads as well.
TEST_F(Records, LayoutBlocks)
{
    // The loop sets the six 32-bit values after the two-value prefix to 10 through 15, so
    // LeftMargin reads 10 and MaxTextWidth 15.
    auto block = [](qint32 size, qsizetype bytes) {
        QByteArray b = int32(0) + int32(size) + QByteArray(bytes, '\0');
        for (int i = 0; i < 6; ++i)
            b.replace(8 + 4 * i, 4, int32(10 + i));
        return b;
    };
    // Wraps a block in a -9 record with ReadMode 2, an empty line and a length prefix.
    auto stream = [&](const QByteArray& b) { return version + "-9 2 0 0 2 0 3\r\n\r\n" + int32(b.size()) + b; };
    doc.context().RVFOptions.include(rvfoLoadLayout);
    TRVLayoutInfo layout;
    EXPECT_FALSE(replaceWith(doc, stream(block(24, 24)), &layout));

    QByteArray full = block(41, 41);
    full.replace(8 + 25, 16, int32(1) + int32(0) + int32(2) + int32(3));
    ASSERT_TRUE(replaceWith(doc, stream(full), &layout));
    EXPECT_TRUE(layout.Loaded);
    EXPECT_EQ(layout.LeftMargin, 10);
    EXPECT_EQ(layout.MaxTextWidth, 15);
    EXPECT_TRUE(layout.FirstParaAborted);
    EXPECT_EQ(layout.FirstMarkerListNo, 2);
    EXPECT_EQ(layout.FirstMarkerLevel, 3);

    TRVLayoutInfo longer;
    ASSERT_TRUE(replaceWith(doc, stream(block(50, 50)), &longer));
    EXPECT_TRUE(longer.Loaded);
    // Without the option the block is not looked at.
    doc.context().RVFOptions.exclude(rvfoLoadLayout);
    TRVLayoutInfo untouched;
    ASSERT_TRUE(replaceWith(doc, stream(block(24, 24)), &untouched));
    EXPECT_FALSE(untouched.Loaded);
}

// Every prefix of a three-item stream is read. Each read may fail or succeed, but the cell read
// into must exist afterwards and hold at most four items, whatever header, line or block the cut
// falls in.
TEST_F(Records, EveryCutOfAStreamFailsOrReadsCleanly)
{
    Document& cell = cellOf(doc);
    cell.setParagraph(u"one\r\ntwo", 1);
    auto graphic = std::make_unique<TRVGraphicItemInfo>();
    graphic->Image = {"TBitmap", "BMxxxx"};
    cell.appendItem(item(std::move(graphic)));
    cell.addParagraph(u"three", 2);
    const QByteArray stream = written(cell);
    for (qsizetype cut = 0; cut < stream.size(); ++cut) {
        Document* back = nullptr;
        readCell(stream.left(cut), back);
        EXPECT_LE(back->ItemCount(), 4) << cut;
    }
    Document* back = nullptr;
    // Losing the last three bytes cuts into the final text record, and that read must fail.
    EXPECT_FALSE(readCell(stream.left(stream.size() - 3), back));
}

// Text holding U+2029 or a bare CR would split across lines, so such items are written in hex with
// ReadMode 3, both for Unicode style 0 and for narrow style 1. The narrow item reads back narrow.
TEST_F(Records, TextThatWouldBreakItsLineIsWrittenAsHex)
{
    sheet->TextStyles[1].Unicode = false;
    Document& cell = cellOf(doc);
    cell.setParagraph(u"a", 0);
    cell.item(0).Text = u"para\u2029graph"_s;
    cell.addParagraph(u"b", 1);
    cell.item(1).Text = u"line\rend"_s;
    const QByteArray stream = written(cell);
    EXPECT_EQ(stream,
        version + "0 1 0 8 3 0\r\n7000610072006100292067007200610070006800\r\n" + "1 1 0 8 3 0\r\n"
            + "6C0069006E0065000D0065006E006400\r\n");
    Document& back = cellOf(doc);
    ASSERT_TRUE(replaceWith(back, stream));
    ASSERT_EQ(back.ItemCount(), 2);
    EXPECT_EQ(back.item(0).Text, u"para\u2029graph");
    EXPECT_EQ(back.item(1).Text, u"line\rend");
    EXPECT_FALSE(back.item(1).isUnicode());
    EXPECT_EQ(written(back), stream);
}

TEST_F(Records, StyleRecordsAfterTheFirstItemAreIgnored)
{
    // A replacement sheet of one text style after an item of style 2 would
    // leave that item pointing past the sheet.
    StyleSheet one;
    one.TextStyles.resize(1);
    const QByteArray text = detail::writeTextStyles(one.TextStyles);
    const QByteArray stream
        = version + "2 1 0 8 0 0\r\n" + unicodeLine(u"x") + "-9 2 0 0 2 0 1\r\nRVStyleQ\r\n" + int32(text.size()) + text;
    // target shares the fixture's sheet, so any replacement of its styles would show in
    // sheet->TextStyles.
    Document target(sheet);
    ASSERT_TRUE(replaceWith(target, stream));
    EXPECT_EQ(sheet->TextStyles.size(), 3u);
    EXPECT_EQ(target.item(0).StyleNo, 2);
}

// An empty font name survives the write and read and is not replaced with another name.
TEST_F(Records, AnEmptyFontNameStaysEmpty)
{
    sheet->TextStyles[1].FontName.clear();
    doc.setParagraph(u"x", 1);
    const QByteArray stream = written(doc);
    Document back(deckSheet());
    ASSERT_TRUE(replaceWith(back, stream));
    EXPECT_TRUE(back.styleSheet().TextStyles[1].FontName.isEmpty());
    EXPECT_EQ(written(back), stream);
}

// Background records are read only under rvfoLoadBack; without it, the color and background passed
// in stay untouched. The header is followed by style and color, and a picture background adds a
// class line and a block. The class TPicture and a missing color both fail.
TEST_F(Records, BackgroundRecordsNeedTheLoadOption)
{
    const QByteArray withPicture = version + "-7 2 0 0 2 0 2 255\r\nTBitmap\r\n" + int32(2) + "BM";
    const QByteArray plain = version + "-7 0 -1 0 0 0 1 65280\r\n";
    TRVBackground background;
    TColor color = clNone;
    // QBuffer needs a non-const QByteArray, hence the copy; color and background receive what the
    // read finds.
    auto read = [&](const QByteArray& bytes) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ReplaceWithRVFStream(doc, buffer, &color, nullptr, &background);
    };
    ASSERT_TRUE(read(withPicture));
    EXPECT_EQ(color, clNone);
    EXPECT_TRUE(background.Image.isEmpty());

    doc.context().RVFOptions.include(rvfoLoadBack);
    ASSERT_TRUE(read(withPicture));
    EXPECT_EQ(color, 255);
    EXPECT_EQ(background.Style, 2);
    EXPECT_EQ(background.Image, (Picture{"TBitmap", "BM"}));
    ASSERT_TRUE(read(plain));
    EXPECT_EQ(color, 65280);
    EXPECT_FALSE(read(version + "-7 2 0 0 2 0 2 255\r\nTPicture\r\n" + int32(2) + "BM"));
    EXPECT_FALSE(read(version + "-7 0 -1 0 0 0 1\r\n"));

    // The writer writes a background only with its option.
    doc.context().RVFOptions.include(rvfoSaveBack);
    doc.setParagraph(u"x", 0);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The last argument, 255, is the color written into the background record.
    ASSERT_TRUE(WriteRVFStream(doc, out, nullptr, &background, 255));
    EXPECT_TRUE(out.data().startsWith(version + "-7 2 0 0 2 0 2 255\r\nTBitmap\r\n" + int32(2) + "BM"));
}
