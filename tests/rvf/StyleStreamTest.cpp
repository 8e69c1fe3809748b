/*
 * Checks the style collection writers and readers at the byte level. Expected streams are built
 * from the small helpers below, compared with what the writers produce, then read back and
 * compared with the styles that were written. A reader notes an unknown property in a StreamState
 * flag and goes on reading, so the round-trip checks also require that flag to stay clear. Cut or
 * damaged streams must make the readers return false.
 */
#include "rvf/detail/StyleStreams.h"
#include "rvf/detail/RecordIO.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace rvf;
using namespace rvf::detail;
using namespace Qt::Literals::StringLiterals;

namespace {

// A property name as the stream writes it: a length byte and the name.
QByteArray name(QByteArrayView text)
{
    // The length takes one byte, so this matches the stream only for names shorter than 256 bytes.
    // The helpers below reuse the same form for ASCII values after their marker byte.
    return char(text.size()) + text.toByteArray();
}

QByteArray shortString(QByteArrayView text)
{
    return "\x06" + name(text);
}

QByteArray ident(QByteArrayView text)
{
    return "\x07" + name(text);
}

const QByteArray end(1, '\0');

// Uses EXPECT rather than ASSERT, so a failed read is recorded while the styles read so far still
// go back for the caller's comparison. A round trip must not need to skip any property.
TFontInfos readBackText(const QByteArray& stream)
{
    TFontInfos styles;
    StreamState state;
    EXPECT_TRUE(readTextStyles(stream, styles, state));
    EXPECT_FALSE(state.unknownPropertySkipped);
    return styles;
}

} // namespace

TEST(StyleStreams, DeckTextStyleWritesOnlyWhatDiffersFromTheDefaults)
{
    TFontInfo normal;
    normal.StyleName = u"Normal text"_s;
    normal.FontName = u"Arial"_s;
    normal.Unicode = true;
    normal.Size = 12;
    // Only the four fields set here appear, each as a name and a value. Size 12 shows as the byte
    // 0x0c after a value marker, and Unicode, being true, is one byte with no payload. The two
    // trailing ends close the item and then the collection.
    const QByteArray expected = "\x0e\x01" + name("StyleName") + shortString("Normal text") + name("FontName")
        + shortString("Arial") + name("Size") + "\x02\x0c" + name("Unicode") + "\x09" + end + end;
    const QByteArray stream = writeTextStyles({normal});
    EXPECT_EQ(stream, expected);
    EXPECT_EQ(readBackText(stream), TFontInfos{normal});
}

TEST(StyleStreams, CentredParagraphStyleWritesItsEmptyTabs)
{
    TParaInfo para;
    para.StyleName = u"Centered"_s;
    para.Alignment = rvaCenter;
    // Alignment is written as the enum identifier. Tabs is written although it is empty, as a
    // collection opened and closed at once; the three ends close the tabs, the item and the
    // collection.
    const QByteArray expected = "\x0e\x01" + name("StyleName") + shortString("Centered") + name("Alignment")
        + ident("rvaCenter") + name("Tabs") + "\x0e" + end + end + end;
    EXPECT_EQ(writeParaStyles({para}), expected);
}

TEST(StyleStreams, EveryTextPropertyRoundTrips)
{
    TFontInfo font;
    font.BaseStyleNo = 2;
    font.StyleName = u"Caf\u00e9"_s;
    font.Standard = false;
    font.StyleTemplateId = 7;
    font.Charset = 238;
    font.FontName = u"Tahoma"_s;
    font.Size = 300;
    font.Style = {fsBold, fsStrikeOut};
    font.VShift = -3;
    font.Color = 0x123456;
    font.BackColor = clWhite;
    font.HoverBackColor = clRed;
    font.HoverColor = clBlack;
    font.HoverEffects = {rvheUnderline};
    font.StyleEx = {rvfsAllCaps};
    font.Jump = true;
    font.JumpCursor = -21;
    font.CharScale = 90;
    font.CharSpacing = 2;
    font.BiDiMode = rvbdRightToLeft;
    font.SubSuperScriptType = rvsssSuperScript;
    font.Protection = {rvprDeleteProtect, rvprStickToBottom};
    font.Options = {rvteoRTFCode};
    font.UnderlineType = rvutThickDashDotDotted;
    font.UnderlineColor = clWindowText;
    font.HoverUnderlineColor = 5;
    font.NextStyleNo = 0;
    font.Unicode = true;
    font.ModifiedProperties = {rvfiFontName, rvfiCustom};
    const TFontInfos styles{TFontInfo(), font};
    const QByteArray stream = writeTextStyles(styles);
    EXPECT_EQ(readBackText(stream), styles);
    // Some values go out as identifiers: cursor -21 as crHandPoint and charset 238 as
    // EASTEUROPE_CHARSET. The non-ASCII name uses another form, in which the bytes after the
    // marker give a 32-bit little-endian length of 5, the UTF-8 size of "Café".
    EXPECT_TRUE(stream.contains(name("JumpCursor") + ident("crHandPoint")));
    EXPECT_TRUE(stream.contains(name("Charset") + ident("EASTEUROPE_CHARSET")));
    EXPECT_TRUE(stream.contains(name("StyleName") + QByteArray::fromHex("1405000000") + "Caf\xc3\xa9"));
}

TEST(StyleStreams, EveryParagraphPropertyRoundTrips)
{
    TParaInfo para;
    para.FirstIndent = -10;
    para.LeftIndent = 20;
    para.RightIndent = 5;
    para.SpaceBefore = 1;
    para.SpaceAfter = 2;
    para.Alignment = rvaJustify;
    para.Border.Width = 3;
    para.Border.InternalWidth = 0;
    para.Border.Color = clRed;
    para.Border.Style = rvbThickOutside;
    para.Border.VisibleBorders.Top = false;
    para.Border.BorderOffsets = {1, 2, 3, 4};
    para.Background.Color = clWhite;
    para.Background.BorderOffsets.Bottom = 9;
    para.LineSpacing = 150;
    para.LineSpacingType = rvlsLineHeightExact;
    para.Options = {rvpaoKeepWithNext, rvpaoWidowOrphanControl};
    para.BiDiMode = rvbdRightToLeft;
    para.Tabs = {{rvtaRight, 100, u"."_s}, {rvtaLeft, 0, {}}};
    para.NextParaNo = 1;
    para.DefStyleNo = 2;
    para.ModifiedProperties1 = {rvpiFirstIndent, rvpiBorder_Vis_Bottom};
    para.ModifiedProperties2 = {rvpiNoWrap, rvpiBiDiMode};
    const QByteArray stream = writeParaStyles({para});
    // The hidden top border writes false as a lone byte, and the second tab still writes its
    // position 0 as an integer.
    EXPECT_TRUE(stream.contains(name("Border.VisibleBorders.Top") + "\x08"));
    EXPECT_TRUE(stream.contains(name("Position") + "\x02\x00"));
    TParaInfos back;
    StreamState state;
    ASSERT_TRUE(readParaStyles(stream, back, state));
    EXPECT_EQ(back, TParaInfos{para});
}

TEST(StyleStreams, ListStylesRoundTripAndKeepTheirIdentifier)
{
    TRVListInfo list;
    list.StyleName = u"Numbered"_s;
    list.OneLevelPreview = true;
    TRVListLevel decimal;
    decimal.ListType = rvlstDecimal;
    decimal.StartFrom = 3;
    decimal.FormatString = "%0:s.";
    decimal.FormatStringW = u"\u2022%0:s"_s;
    decimal.Font.Name = u"Symbol"_s;
    decimal.Font.setSize(12);
    decimal.Options = {rvloLegalStyleNumbering};
    TRVListLevel bullet;
    bullet.LevelPicture.ensure() = {"TBitmap", "BM-picture-bytes"};
    list.Levels = {decimal, bullet};
    TRVListInfos lists{list};

    const QByteArray first = writeListStyles(lists);
    // Writing takes the lists by reference and gives this list a nonzero LstID. Writing again
    // keeps that id, so the bytes come out identical.
    const int id = lists[0].LstID;
    EXPECT_NE(id, 0);
    EXPECT_EQ(writeListStyles(lists), first);
    EXPECT_TRUE(first.contains(name("FormatStringCode") + shortString(HexOfBytes("%0:s."))));
    EXPECT_TRUE(first.contains(name("FormatStringWCode") + shortString("2022" "0025" "0030" "003A" "0073")));
    EXPECT_TRUE(first.contains(name("Picture.Data")));
    EXPECT_TRUE(first.contains(name("Font.Height") + "\x02\xf0"));
    EXPECT_TRUE(first.contains(name("Font.Name") + shortString("Symbol")));
    // The second level's font is at its defaults: nothing of it is written.
    EXPECT_EQ(first.count("Font."), 2);

    TRVListInfos back;
    StreamState state;
    ASSERT_TRUE(readListStyles(first, back, state));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], lists[0]);
    EXPECT_EQ(back[0].LstID, id);
}

TEST(StyleStreams, DefaultFormatTextsAreNotWritten)
{
    TRVListInfo list;
    list.LstID = 5;
    list.Levels.resize(1);
    TRVListInfos lists{list};
    const QByteArray stream = writeListStyles(lists);
    EXPECT_FALSE(stream.contains("FormatString"));
    // The preset LstID 5 is kept. The default level is still written as an empty item, so the
    // level count survives.
    EXPECT_EQ(stream, "\x0e\x01" + name("Levels") + "\x0e\x01" + end + end + name("LstID") + "\x02\x05" + end + end);
}

TEST(StyleStreams, UnknownPropertiesAreSkippedAndNoted)
{
    // The value of Mystery is skipped whole. SingleSymbols true comes out as the two protection
    // flags checked below, and Size given as the identifier huge is not taken, so it keeps its
    // default of 10. Reading carries on after each of these, as FontName shows.
    const QByteArray stream = "\x0e\x01" + name("Mystery") + "\x01\x02\x05" + end + name("SingleSymbols") + "\x09"
        + name("Size") + ident("huge") + name("FontName") + shortString("Tahoma") + end + end;
    TFontInfos styles;
    StreamState state;
    ASSERT_TRUE(readTextStyles(stream, styles, state));
    EXPECT_TRUE(state.unknownPropertySkipped);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].FontName, u"Tahoma");
    EXPECT_EQ(styles[0].Size, 10);
    EXPECT_TRUE(styles[0].Protection.has(rvprStyleProtect));
    EXPECT_TRUE(styles[0].Protection.has(rvprDoNotAutoSwitch));
}

TEST(StyleStreams, DamagedCollectionsFail)
{
    const QByteArray good = writeTextStyles({TFontInfo()});
    StreamState state;
    TFontInfos styles;
    // Every strict prefix of a valid stream must fail, the empty one included. The same state and
    // vector are reused across all the reads.
    for (qsizetype cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(readTextStyles(good.left(cut), styles, state)) << cut;
    EXPECT_FALSE(readTextStyles("\x01\x00", styles, state));
    // An integer before an item is allowed and ignored.
    ASSERT_TRUE(readTextStyles("\x0e\x02\x07\x01" + name("Size") + "\x02\x09" + end + end, styles, state));
    EXPECT_EQ(styles[0].Size, 9);
}
