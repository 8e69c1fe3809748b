/*
 * Tests feed RTF byte strings to ReadRTF or LoadRTFFile and check the resulting rvf::Document: its
 * text and paragraph styles, items, tables, pictures and list markers, plus the ReadStatus
 * returned. The helper read wraps a body in a fixed header and closes the outer group itself, so
 * each case supplies only the body. The header declares code page 1252, an Arial font and a
 * Cyrillic-charset Times New Roman, and a colour table. Most tests are table-driven and stream the
 * RTF text into failure messages to name the failing case. As the numeric cases show, twips come
 * back as pixels at 15 twips per pixel, and half-point font sizes as points.
 */
#include "platform/CodePage.h"
#include "rtf/RTF.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"
#include "support/QtPrinters.h"
#include "support/RichDocuments.h"
#include "support/SourceTree.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace rvf;
using namespace rtf;
using testsupport::describe;
using namespace Qt::Literals::StringLiterals;

namespace {

// Holds the document read together with the status ReadRTF reported, so callers can check both.
struct Read {
    Document doc;
    ReadStatus status = ReadStatus::Ok;
};

// In the default colour table, index 0 is the automatic colour, 1 is pure red and 2 is pure blue.
// The '}' added below closes the group the header opens.
Read read(QByteArrayView body,
    QByteArrayView header = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}"
                            "{\\f1\\fcharset204 Times New Roman;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")
{
    Read r;
    const QByteArray rtf = header.toByteArray() + body.toByteArray() + '}';
    // ReadRTF fills r.doc in place. The status is returned even when not Ok, so tests can assert
    // on damaged input.
    r.status = ReadRTF(rtf, r.doc);
    return r;
}

const TFontInfo& styleOf(const Document& doc, int item)
{
    // Looks up an item's text style through its StyleNo. at() throws on an index past the sheet
    // instead of reading beyond it.
    return doc.styleSheet().TextStyles.at(size_t(doc.item(item).StyleNo));
}

const TParaInfo& paraOf(const Document& doc, int item)
{
    return doc.styleSheet().ParaStyles.at(size_t(doc.item(item).ParaNo));
}

QString dataFile(const char* name)
{
    return SourceTreePath(QStringLiteral("tests/rtf/data/") + QString::fromLatin1(name));
}

// A 20 x 10 red picture in PNG.
QByteArray redPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000140000000a08020000003b37e9b10000001549444154789c"
                               "63f8cfc04036225fe7a8e611a319003144c73974da8b110000000049454e44ae426082");
}

// The picture items of the document; each must be the 20 x 10 picture, inline.
int inlinePictures(const Document& doc)
{
    // Counts every picture item and checks, through non-fatal EXPECTs, that each is 20 by 10 and
    // continues its paragraph.
    int pictures = 0;
    for (const TCustomRVItemInfo& item : doc) {
        if (const auto* picture = item.as<TRVGraphicItemInfo>()) {
            ++pictures;
            int width = 0;
            int height = 0;
            EXPECT_TRUE(pictureSize(picture->Image, width, height));
            EXPECT_EQ(width, 20);
            EXPECT_EQ(height, 10);
            EXPECT_TRUE(item.continuesParagraph());
        }
    }
    return pictures;
}

} // namespace

TEST(RTFReader, CharacterFormattingBecomesTextStyles)
{
    struct Case {
        const char* rtf;
        std::function<bool(const TFontInfo&)> holds;
    };
    // Each case ends in the text "x", and the predicate checks that run's style. \fs counts
    // half-points: 36 gives 18, and 21 gives 10.5, which comes out as 11. Colours come back with
    // red in the lowest byte, so \cf1 (red) is 0x0000FF and \highlight2 (blue) is 0xFF0000, while
    // \cf0 is clWindowText. \plain resets to the \deff0 font at size 12, and formatting set inside
    // {\b y} ends with that group.
    const Case cases[] = {
        {"\\b x", [](const TFontInfo& s) { return s.Style == TFontStyles{fsBold}; }},
        {"\\i x", [](const TFontInfo& s) { return s.Style == TFontStyles{fsItalic}; }},
        {"\\ul x", [](const TFontInfo& s) { return s.Style.has(fsUnderline) && s.UnderlineType == rvutNormal; }},
        {"\\uldb x", [](const TFontInfo& s) { return s.Style.has(fsUnderline) && s.UnderlineType == rvutDouble; }},
        {"\\strike x", [](const TFontInfo& s) { return s.Style == TFontStyles{fsStrikeOut}; }},
        {"\\b\\b0 x", [](const TFontInfo& s) { return s.Style.isEmpty(); }},
        {"\\fs36 x", [](const TFontInfo& s) { return s.Size == 18; }},
        {"\\fs21 x", [](const TFontInfo& s) { return s.Size == 11; }},
        {"\\f1 x", [](const TFontInfo& s) { return s.FontName == u"Times New Roman" && s.Charset == 204; }},
        {"\\cf1 x", [](const TFontInfo& s) { return s.Color == 0x0000FF; }},
        {"\\cf0 x", [](const TFontInfo& s) { return s.Color == clWindowText; }},
        {"\\highlight2 x", [](const TFontInfo& s) { return s.BackColor == 0xFF0000; }},
        {"\\chcbpat1 x", [](const TFontInfo& s) { return s.BackColor == 0x0000FF; }},
        {"\\sub x", [](const TFontInfo& s) { return s.SubSuperScriptType == rvsssSubscript; }},
        {"\\super x", [](const TFontInfo& s) { return s.SubSuperScriptType == rvsssSuperScript; }},
        {"\\up6 x", [](const TFontInfo& s) { return s.SubSuperScriptType == rvsssSuperScript; }},
        {"\\caps x", [](const TFontInfo& s) { return s.StyleEx.has(rvfsAllCaps); }},
        {"\\rtlch x", [](const TFontInfo& s) { return s.BiDiMode == rvbdRightToLeft; }},
        {"\\rtlch\\ltrch x", [](const TFontInfo& s) { return s.BiDiMode == rvbdUnspecified; }},
        {"\\b\\plain x", [](const TFontInfo& s) { return s.Style.isEmpty() && s.Size == 12 && s.FontName == u"Arial"; }},
        {"{\\b y}x", [](const TFontInfo& s) { return s.Style.isEmpty(); }},
    };
    for (const Case& c : cases) {
        const Read r = read(c.rtf);
        ASSERT_EQ(r.status, ReadStatus::Ok) << c.rtf;
        // Some cases give more than one item, so the last item is the one holding "x".
        const int last = r.doc.ItemCount() - 1;
        ASSERT_GE(last, 0) << c.rtf;
        EXPECT_EQ(r.doc.item(last).Text, u"x") << c.rtf;
        EXPECT_TRUE(c.holds(styleOf(r.doc, last))) << c.rtf;
        // Every style the reader makes is a Unicode style.
        EXPECT_TRUE(styleOf(r.doc, last).Unicode) << c.rtf;
    }
}

TEST(RTFReader, ParagraphFormattingBecomesParagraphStyles)
{
    struct Case {
        const char* rtf;
        std::function<bool(const TParaInfo&)> holds;
    };
    // Twips become pixels at 15 per pixel: \li1440 gives 96, \ri720 gives 48, \fi-360 gives -24,
    // \sb240 gives 16 and \sa120 gives 8. With \slmult1, \sl360 is a multiple of the 240-twip
    // single line, so 360 / 240 gives 150 percent. The tab at 1440 twips sits at 96, and \pard
    // resets an earlier \qc to left.
    const Case cases[] = {
        {"\\qc x", [](const TParaInfo& p) { return p.Alignment == rvaCenter; }},
        {"\\qr x", [](const TParaInfo& p) { return p.Alignment == rvaRight; }},
        {"\\qj x", [](const TParaInfo& p) { return p.Alignment == rvaJustify; }},
        {"\\li1440\\ri720\\fi-360 x",
            [](const TParaInfo& p) { return p.LeftIndent == 96 && p.RightIndent == 48 && p.FirstIndent == -24; }},
        {"\\sb240\\sa120 x", [](const TParaInfo& p) { return p.SpaceBefore == 16 && p.SpaceAfter == 8; }},
        {"\\rtlpar x", [](const TParaInfo& p) { return p.BiDiMode == rvbdRightToLeft; }},
        {"\\ltrpar x", [](const TParaInfo& p) { return p.BiDiMode == rvbdLeftToRight; }},
        {"\\sl360\\slmult1 x", [](const TParaInfo& p) { return p.LineSpacingType == rvlsPercent && p.LineSpacing == 150; }},
        {"\\tqr\\tldot\\tx1440 x",
            [](const TParaInfo& p) {
                return p.Tabs.size() == 1 && p.Tabs[0].Position == 96 && p.Tabs[0].Align == rvtaRight && p.Tabs[0].Leader == u".";
            }},
        {"\\qc\\pard x", [](const TParaInfo& p) { return p.Alignment == rvaLeft; }},
    };
    for (const Case& c : cases) {
        const Read r = read(c.rtf);
        // Each case must give exactly one item, so that the predicate reads the style of that
        // paragraph.
        ASSERT_EQ(r.doc.ItemCount(), 1) << c.rtf;
        EXPECT_TRUE(c.holds(paraOf(r.doc, 0))) << c.rtf;
    }
}

TEST(RTFReader, TextIsDecodedByUnicodeEscapesAndTheFontsCodePage)
{
    struct Case {
        const char* rtf;
        const char16_t* text;
    };
    const Case cases[] = {
        {"caf\\'e9", u"café"},
        {"\\f1 \\'cf\\'f0\\'e8", u"При"},
        {"\\u945?\\u946?", u"αβ"},
        {"\\uc2\\u945\\'3f\\'3fz", u"αz"},
        {"\\uc0\\u945 z", u"αz"},
        {"\\u-10179?\\u-8704?", u"\U0001F600"},
        {"a\\~b\\-c\\_d", u"a\u00A0b\u00ADc\u2011d"},
        {"\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet", u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
        {"a\\{b\\}c\\\\d", u"a{b}c\\d"},
        {"{\\*\\unknown hidden}shown", u"shown"},
        {"{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}shown", u"shown"},
        {"{\\header head}{\\footnote note}shown", u"shown"},
        {"\\v hidden\\v0 shown", u"shown"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.rtf);
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.rtf;
        EXPECT_EQ(r.doc.plainText(), QString::fromUtf16(c.text)) << c.rtf;
    }
}

TEST(RTFReader, ParagraphsLineBreaksAndTabsKeepTheirPlaces)
{
    // \line breaks inside the paragraph ("|" in describe), and \tab gives a tab item. \par\par
    // makes an empty paragraph. After \b0 the first space only ends the control word, so the run
    // is " five".
    const Read r = read("one\\line two\\tab three\\par\\par \\b four\\b0  five\\par");
    EXPECT_EQ(describe(r.doc),
        "P[al0 li0 ri0 fi0 bidi0] \"one\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "| \"two\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "  tab {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "  \"three\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] \"\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] \"four\" {Arial 12 B--- cff000008 b1fffffff ss0}\n"
        "  \" five\" {Arial 12 ---- cff000008 b1fffffff ss0}");
    // plainText writes CR LF both between paragraphs and for the line break.
    EXPECT_EQ(r.doc.plainText(), "one\r\ntwo\tthree\r\n\r\nfour five");
}

TEST(RTFReader, SectionAndNestedTableMarksEndTheParagraph)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    // \sect ends a paragraph like \par does, but neither a \par just before it, a trailing \sect
    // after \sectd, nor a closed group adds an empty paragraph. \nestcell and \nestrow also end a
    // paragraph, while \nesttableprops and the \nonesttables group add nothing.
    const Case cases[] = {
        {"x\\sect y", "x\r\ny"},
        {"x\\par\\sect y", "x\r\ny"},
        {"x\\sect\\sectd y\\sect", "x\r\ny"},
        {"{\\b x}\\sect y", "x\r\ny"},
        {"a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}{\\nonesttables\\par}c", "a\r\nb\r\nc"},
        {"a\\nestrow b", "a\r\nb"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.rtf);
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.rtf;
        EXPECT_EQ(r.doc.plainText(), QString::fromLatin1(c.text)) << c.rtf;
    }
}

TEST(RTFReader, HyperlinkFieldsGiveJumpTextWithTheTargetAsTag)
{
    // The field instruction supplies the target, quoted and with its space kept. The \fldrslt text
    // becomes the one jump item between two plain items.
    const Read r = read("see {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a b\"}}{\\fldrslt{\\ul here}}} now");
    ASSERT_EQ(r.doc.ItemCount(), 3);
    EXPECT_EQ(r.doc.item(1).Text, u"here");
    EXPECT_EQ(r.doc.item(1).Tag, u"http://example.com/a b");
    EXPECT_TRUE(styleOf(r.doc, 1).Jump);
    EXPECT_FALSE(styleOf(r.doc, 2).Jump);
    // The text after the field is not a jump and carries no tag.
    EXPECT_TRUE(r.doc.item(2).Tag.isEmpty());

    ReadOptions options;
    // The hyperlink callback may rewrite both the style and the target of each link before the
    // link is stored.
    options.hyperlink = [](TFontInfo& style, QString& target) {
        style.Color = clRed;
        target = QStringLiteral("go:") + target;
    };
    Document doc;
    ReadRTF("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\" \\\\l \"y\"}{\\fldrslt link}}}", doc, options);
    ASSERT_EQ(doc.ItemCount(), 1);
    // The \l argument is appended after '#', and the callback then adds its prefix, so "x" and "y"
    // give "go:x#y".
    EXPECT_EQ(doc.item(0).Tag, u"go:x#y");
    EXPECT_EQ(styleOf(doc, 0).Color, clRed);
}

TEST(RTFReader, LinkTargetsOutsideTheCodePageArePercentEncoded)
{
    struct Case {
        int codePage;
        QByteArray rtf; // a document whose only link has this target
        QString tag;
    };
    const QByteArray russian = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0";
    const QByteArray unicode = "{\\rtf1\\ansi\\ansicpg1252";
    const QByteArray path = "HYPERLINK \"http://example.com/";
    // Under code page 1252, "café" fits and stays literal, while the Cyrillic word does not and is
    // percent-encoded as UTF-8; under 1251 the same word stays literal. In the fourth case the \'
    // bytes are decoded through charset 204 first, the \l part follows '#', and U+65E5 becomes
    // %E6%97%A5. In the last case é, the space and the bare "100%" stay; only the emoji is
    // encoded.
    const Case cases[] = {
        {1252, unicode + "{\\field{\\*\\fldinst " + path + "caf\\'e9\"}{\\fldrslt x}}}", u"http://example.com/caf\u00e9"_s},
        {1252, unicode + "{\\field{\\*\\fldinst " + path + "\\u1059?\\u1088?\\u1086?\\u1082?\"}{\\fldrslt x}}}",
            u"http://example.com/%D0%A3%D1%80%D0%BE%D0%BA"_s},
        {1251, unicode + "{\\field{\\*\\fldinst " + path + "\\u1059?\\u1088?\\u1086?\\u1082?\"}{\\fldrslt x}}}",
            u"http://example.com/\u0423\u0440\u043e\u043a"_s},
        {1252, russian + "{\\field{\\*\\fldinst " + path + "\\'d3\\'f0\\'ee\\'ea?q=1\" \\\\l \"\\u26085?\"}{\\fldrslt x}}}",
            u"http://example.com/%D0%A3%D1%80%D0%BE%D0%BA?q=1#%E6%97%A5"_s},
        {1252, unicode + "{\\field{\\*\\fldinst " + path + "caf\\'e9/\\u-10179?\\u-8704? 100%\"}{\\fldrslt x}}}",
            u"http://example.com/caf\u00e9/%F0%9F%98%80 100%"_s},
    };
    TestEnvironment env;
    for (const Case& c : cases) {
        // Each case sets the system code page before reading, because whether a character stays
        // literal depends on it.
        platform::setSystemCodePage(c.codePage);
        Document doc;
        ASSERT_EQ(ReadRTF(c.rtf + "}", doc), ReadStatus::Ok) << c.rtf.constData();
        ASSERT_EQ(doc.ItemCount(), 1) << c.rtf.constData();
        EXPECT_EQ(doc.item(0).Tag, c.tag) << c.rtf.constData();
        // Tags are code-page text in the rich format: the target survives it.
        Document copy;
        ASSERT_TRUE(CopyRichContent(doc, copy));
        EXPECT_EQ(copy.item(0).Tag, c.tag) << c.rtf.constData();
    }
}

TEST(RTFReader, EqualStylesAreTakenFromTheSheetAndNotAddedTwice)
{
    Document doc;
    TFontInfo bold;
    bold.FontName = QStringLiteral("Arial");
    bold.Size = 12;
    bold.Style = {fsBold};
    bold.Unicode = true;
    bold.StyleName = QStringLiteral("Default Question Text");
    // The pushed style lands at index 1. The bold run reuses it even though its StyleName differs,
    // so the name is not compared, and one plain style is added, for three in all.
    doc.styleSheet().TextStyles.push_back(bold);
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b bold\\b0 plain}";
    ASSERT_EQ(ReadRTF(rtf, doc), ReadStatus::Ok);
    EXPECT_EQ(doc.item(0).StyleNo, 1);
    const size_t styles = doc.styleSheet().TextStyles.size();
    EXPECT_EQ(styles, 3u);
    // Reading the same RTF again appends two items without adding any style, and the first
    // appended item starts a new paragraph.
    ASSERT_EQ(ReadRTF(rtf, doc), ReadStatus::Ok);
    EXPECT_EQ(doc.styleSheet().TextStyles.size(), styles);
    EXPECT_EQ(doc.ItemCount(), 4);
    EXPECT_FALSE(doc.item(2).continuesParagraph());
}

TEST(RTFReader, TablesTakeTheirCellsRowsAndSpans)
{
    // \cellx values are right cell edges in twips. A \par inside a cell gives that cell a second
    // paragraph, and an empty cell still holds one empty paragraph.
    const Read simple = read("\\trowd\\cellx1500\\cellx3000 \\pard\\intbl a\\cell b\\cell\\row"
                             "\\trowd\\cellx1500\\cellx3000 \\pard\\intbl c\\par c2\\cell\\cell\\row\\pard after\\par");
    EXPECT_EQ(describe(simple.doc),
        "P[al0 li0 ri0 fi0 bidi0] table 2x2\n"
        "  cell 0,0 span 1x1\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"a\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "  cell 0,1 span 1x1\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"b\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "  cell 1,0 span 1x1\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"c\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"c2\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "  cell 1,1 span 1x1\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"\" {Arial 12 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] \"after\" {Arial 12 ---- cff000008 b1fffffff ss0}");
    // The first cell is 1500 twips wide, which is 1500 / 15 = 100 pixels.
    EXPECT_EQ(simple.doc.firstTable()->Cell(0, 0).BestWidth, 100);

    // A cell as wide as two of the row above spans them; a continued
    // vertical merge joins the cell above.
    const Read merged = read("\\trowd\\clvmgf\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
                             "\\trowd\\clvmrg\\cellx1000\\cellx3000\\intbl \\cell d\\cell\\row");
    const TRVTableItemInfo* table = merged.doc.firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->ColCount(), 3);
    // \clvmgf starts a vertical merge that row 1's \clvmrg cell continues, so cell (0,0) spans two
    // rows and cell (1,0) is gone.
    EXPECT_EQ(table->Cell(0, 0).RowSpan(), 2);
    // Row 1's second cell ends at 3000, the edge of column 2 above, so it covers columns 1 and 2.
    EXPECT_EQ(table->Cell(1, 1).ColSpan(), 2);
    EXPECT_EQ(table->cellText(1, 1), u"d");
    EXPECT_FALSE(table->hasCell(1, 0));
}

TEST(RTFReader, PicturesBecomePictureItemsAtTheirShownSize)
{
    // A 4 by 2 RGB buffer of one grey value, three bytes per pixel, encoded as a quality-90 JPEG.
    RgbImage pixels{4, 2, QByteArray(4 * 2 * 3, '\x80')};
    const QByteArray jpeg = TJPEGImage::Encode(pixels, 90);
    ASSERT_FALSE(jpeg.isEmpty());
    // A 2 x 1 bitmap of 24 bits: header, then one padded row.
    QByteArray dib = QByteArray::fromHex("28000000020000000100000001001800000000000800000000000000000000000000000000000000");
    dib += QByteArray::fromHex("0000ffffffff0000");

    // 60 by 30 twips is 4 by 2 pixels, the JPEG's own size, and 300 by 150 is 20 by 10, the PNG's,
    // so neither picture stores a shown size. Only the \shppict picture is read, not the
    // \nonshppict one, giving three items. The line break before the PNG hex is skipped.
    const Read r = read("{\\pict\\picwgoal60\\pichgoal30\\jpegblip " + jpeg.toHex()
        + "}"
          "{\\pict\\picwgoal300\\pichgoal150\\pngblip\r\n"
        + redPng().toHex()
        + "}"
          "{\\*\\shppict{\\pict\\dibitmap0 "
        + dib.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}");
    ASSERT_EQ(r.status, ReadStatus::Ok);
    ASSERT_EQ(r.doc.ItemCount(), 3);
    const auto* first = r.doc.item(0).as<TRVGraphicItemInfo>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Image.ClassName, "TJPEGImage");
    EXPECT_EQ(first->Image.Data, jpeg);
    EXPECT_EQ(first->ImageWidth, 0);
    const auto* second = r.doc.item(1).as<TRVGraphicItemInfo>();
    ASSERT_NE(second, nullptr);
    // The PNG is stored under the class name "TBitmap" and still reports its 20 by 10 size.
    EXPECT_EQ(second->Image.ClassName, "TBitmap");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(pictureSize(second->Image, width, height));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 10);
    EXPECT_EQ(second->ImageWidth, 0);
    const auto* third = r.doc.item(2).as<TRVGraphicItemInfo>();
    ASSERT_NE(third, nullptr);
    // The stored data is the DIB with 14 bytes in front, the size of a bitmap file header.
    EXPECT_EQ(third->Image.Data.mid(14), dib);
    ASSERT_TRUE(pictureSize(third->Image, width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(third->ImageWidth, 0);
    EXPECT_TRUE(r.doc.item(2).continuesParagraph());

    // Scaling applies to the goal size: 600 twips at 50 percent is 300 twips, or 20 pixels, and
    // 300 at 50 percent is 10 pixels. That differs from the JPEG's 4 by 2, so the shown size is
    // stored.
    const Read scaled = read("{\\pict\\picwgoal600\\pichgoal300\\picscalex50\\picscaley50\\jpegblip " + jpeg.toHex() + "}");
    const auto* shown = scaled.doc.item(0).as<TRVGraphicItemInfo>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ImageWidth, 20);
    EXPECT_EQ(shown->ImageHeight, 10);
}

TEST(RTFReader, AnchoredPicturesBecomeInlinePicturesWhereTheirAnchorStands)
{
    const QByteArray png = redPng().toHex();
    // The shape's own picture, given as a \pict inside the "pib" shape property, with its own
    // picprop group.
    const QByteArray pib = "{\\sp{\\sn pib}{\\sv {\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Picture 1}}}"
                           "\\picwgoal300\\pichgoal150\\pngblip "
        + png + "}}}";
    // Shape geometry and properties, which must produce neither items nor text.
    const QByteArray shapeProperties = "\\shpleft0\\shptop0\\shpright600\\shpbottom300\\shpwr3"
                                       "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fillColor}{\\sv 16777215}}";
    struct Case {
        QByteArray shape;
        int pictures;
    };
    // A shape with its own picture gives one picture, and its \shprslt is not added a second time.
    // A shape without one falls back to its result, while a shape with neither gives none. In a
    // group, the inner shape's picture is used and the group's result is skipped.
    const Case cases[] = {
        {"{\\shp{\\*\\shpinst" + shapeProperties + pib + "}}", 1},
        // The result a reader without shapes would show is not shown a second time.
        {"{\\shp{\\*\\shpinst" + shapeProperties + pib
                + "}{\\shprslt{\\*\\do\\dobxcolumn\\dpx0}"
                  "{\\pict\\picwgoal300\\pichgoal150\\pngblip "
                + png + "}}}",
            1},
        // A shape without a picture of its own shows its result.
        {"{\\shp{\\*\\shpinst" + shapeProperties + "{\\shptxt inside}}{\\shprslt{\\pict\\picwgoal300\\pichgoal150\\pngblip " + png
                + "}}}",
            1},
        {"{\\shp{\\*\\shpinst" + shapeProperties + "}}", 0},
        {"{\\shpgrp{\\*\\shpinst" + shapeProperties + "{\\shp{\\*\\shpinst" + shapeProperties + pib
                + "}}}"
                  "{\\shprslt{\\pict\\picwgoal300\\pichgoal150\\pngblip "
                + png + "}}}",
            1},
    };
    for (const Case& c : cases) {
        const Read r = read("Before " + c.shape + " after\\par");
        EXPECT_EQ(r.status, ReadStatus::Ok) << c.shape.constData();
        // The two spaces come from "Before " and " after"; picture items add no plain text.
        EXPECT_EQ(r.doc.plainText(), u"Before  after") << c.shape.constData();
        EXPECT_EQ(inlinePictures(r.doc), c.pictures) << c.shape.constData();
    }
}

TEST(RTFReader, AnEmptyMetafilePlaceholderIsSkippedWithoutDamage)
{
    // A Windows metafile header with no records, and an enhanced metafile
    // header whose frame is empty.
    const QByteArray wmf = QByteArray::fromHex("010009000003120000000000030000000000");
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf[4] = 88;
    emf.replace(40, 4, " EMF");
    // Whether or not sizes are given, an empty metafile yields no item at all, only the
    // surrounding text.
    const QByteArray placeholders[] = {
        "{\\pict\\wmetafile8\\picw0\\pich0\\picwgoal0\\pichgoal0 " + wmf.toHex() + "}",
        "{\\pict\\wmetafile8 " + wmf.toHex() + "}",
        "{\\pict\\emfblip\\picw0\\pich0\\picwgoal0\\pichgoal0 " + emf.toHex() + "}",
    };
    for (const QByteArray& placeholder : placeholders) {
        const Read r = read("Before " + placeholder + " after");
        EXPECT_EQ(r.status, ReadStatus::Ok) << placeholder.constData();
        EXPECT_EQ(r.doc.plainText(), u"Before  after");
        for (const TCustomRVItemInfo& item : r.doc)
            EXPECT_TRUE(item.isText()) << placeholder.constData();
    }
    // A metafile that has a size but is not one still marks the document.
    EXPECT_EQ(read("{\\pict\\emfblip\\picwgoal300\\pichgoal150 0102}").status, ReadStatus::Damaged);
}

TEST(RTFReader, ListParagraphsStartWithAMarkerOfTheirListStyle)
{
    // \levelnfc0 is decimal and \levelstartat3 the start number. In \leveltext, \'02 is the
    // length, \'00 stands for level 0 and "." follows, giving the format "%0:s.". \li720 gives
    // LeftIndent 48, and 720 - 360 = 360 twips gives MarkerIndent 24. The \listtext group is
    // dropped because markers are made from the list style.
    const Read r = read("{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'00.;}"
                        "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid7}}"
                        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                        "\\pard\\ls1\\ilvl0{\\listtext 3.\\tab}first\\par second\\par\\pard plain\\par");
    ASSERT_EQ(r.status, ReadStatus::Ok);
    ASSERT_EQ(r.doc.styleSheet().ListStyles.size(), 1u);
    const TRVListLevel& level = r.doc.styleSheet().ListStyles[0].Levels.at(0);
    EXPECT_EQ(level.ListType, rvlstDecimal);
    EXPECT_EQ(level.StartFrom, 3);
    EXPECT_EQ(level.FormatStringW, u"%0:s.");
    EXPECT_EQ(level.LeftIndent, 48);
    EXPECT_EQ(level.MarkerIndent, 24);
    // Items run marker, "first", marker, "second", "plain". "second" stays in the list because
    // \ls1 still holds after \par; \pard ends the list.
    ASSERT_EQ(r.doc.ItemCount(), 5);
    for (int i : {0, 2}) {
        const auto* marker = r.doc.item(i).as<TRVMarkerItemInfo>();
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->ListNo, 0);
        EXPECT_TRUE(r.doc.item(i + 1).continuesParagraph());
    }
    EXPECT_EQ(r.doc.item(1).Text, u"first");
    // The indent belongs to the list level; the paragraph style keeps 0.
    EXPECT_EQ(paraOf(r.doc, 1).LeftIndent, 0);
    EXPECT_EQ(r.doc.item(4).Text, u"plain");
}

TEST(RTFReader, BadInputGivesACleanFailureOrWhatCouldBeRead)
{
    struct Case {
        QByteArray rtf;
        ReadStatus status;
        QString text;
    };
    // An empty expected text means only the status and the kept first item are checked. Bad hex, a
    // bad picture or unterminated input give Damaged but keep what was read, and invalid \' digits
    // stay as text. Huge numbers, a long control word, unknown indexes, stray cell marks, nested
    // list tables and extra braces still give Ok. Of 100000 nested groups only " after" survives.
    const Case cases[] = {
        {"", ReadStatus::NotRTF, ""},
        {"plain text {\\rtf1 x}", ReadStatus::NotRTF, ""},
        {"{\\rtf1 truncated \\b in the mid", ReadStatus::Damaged, "truncated in the mid"},
        {"{\\rtf1 a{\\b b{\\i c", ReadStatus::Damaged, "abc"},
        {"{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " after}", ReadStatus::Damaged, " after"},
        {"{\\rtf1\\fs99999999999999999999 big\\li-99999999999999  x}", ReadStatus::Ok, "big x"},
        {"{\\rtf1 bad\\'zz hex}", ReadStatus::Damaged, "badzz hex"},
        {"{\\rtf1{\\pict\\pngblip 89zz}after}", ReadStatus::Damaged, "after"},
        {"{\\rtf1{\\pict\\jpegblip 0102}after}", ReadStatus::Damaged, "after"},
        {"{\\rtf1{\\pict\\pngblip\\bin999999999 }after", ReadStatus::Damaged, ""},
        {"{\\rtf1\\u", ReadStatus::Damaged, ""},
        {"{\\rtf1\\" + QByteArray(1000, 'a') + " x}", ReadStatus::Ok, "x"},
        {"{\\rtf1\\cf99\\f77\\ls5 x\\cell\\row\\cell}", ReadStatus::Ok, ""},
        {"{\\rtf1 x}}}} trailing", ReadStatus::Ok, "x"},
        {"{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\pard\\cell b\\row}", ReadStatus::Ok, ""},
        {"{\\rtf1 text\\intbl\\cell}", ReadStatus::Ok, ""},
        {"{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\listtable{\\list}}\\levelnfc3}}} x}", ReadStatus::Ok, " x"},
        {"{\\rtf1\\sl2147483647\\slmult1 x\\par\\sl-2147483648 y}", ReadStatus::Ok, "x\r\ny"},
        {"{\\rtf1\\tsowd\\clvmgf\\cellx100\\cellx200\\intbll\\row\\trowvll\\row\\trowvmc\\rdlg\\cell", ReadStatus::Damaged, ""},
    };
    for (const Case& c : cases) {
        Document doc;
        // The document starts with one "kept" paragraph. Reading appends to it, and that first
        // item must stay in place.
        doc.setParagraph(u"kept", 0);
        const ReadStatus status = ReadRTF(c.rtf, doc);
        EXPECT_EQ(status, c.status) << c.rtf.left(60).constData();
        EXPECT_EQ(doc.item(0).Text, u"kept");
        if (!c.text.isEmpty()) {
            ASSERT_GE(doc.ItemCount(), 2) << c.rtf.left(60).constData();
            // mid(6) skips "kept" and its CR LF, 4 + 2 characters, leaving only what was read.
            QString text = doc.plainText().mid(6);
            EXPECT_EQ(text, c.text) << c.rtf.left(60).constData();
        }
    }
}

TEST(RTFReader, AnEnormousPictureIsDroppedWithoutHoldingItAll)
{
    QByteArray rtf = "{\\rtf1 a{\\pict\\jpegblip ";
    // 70 MiB of JPEG hex. The picture is dropped and Damaged reported, while the text on both
    // sides is kept.
    rtf += QByteArray(70 * 1024 * 1024, 'a');
    rtf += "}b}";
    Document doc;
    EXPECT_EQ(ReadRTF(rtf, doc), ReadStatus::Damaged);
    EXPECT_EQ(doc.plainText(), u"ab");
}

TEST(RTFReader, ATableWithTooManyCellsIsCut)
{
    QByteArray rtf = "{\\rtf1\\trowd";
    // 256 edges 100 twips apart make a 256-column first row, followed by 10000 one-cell rows.
    for (int c = 1; c <= 256; ++c)
        rtf += "\\cellx" + QByteArray::number(c * 100);
    rtf += "\\intbl ";
    for (int c = 1; c <= 256; ++c)
        rtf += "x\\cell ";
    rtf += "\\row";
    for (int r = 0; r < 10000; ++r)
        rtf += "\\intbl y\\cell\\row";
    rtf += "}";
    Document doc;
    EXPECT_EQ(ReadRTF(rtf, doc), ReadStatus::Damaged);
    const TRVTableItemInfo* table = doc.firstTable();
    ASSERT_NE(table, nullptr);
    // Uncut, 256 columns by 10001 rows would be 2,560,256 cells. The reader must keep the total at
    // or under 2^20 = 1,048,576.
    EXPECT_LE(qint64(table->RowCount()) * table->ColCount(), qint64(1) << 20) << table->RowCount() << " " << table->ColCount();
}

TEST(RTFReader, LoadRTFFileReplacesTheDocumentOrReportsTheFile)
{
    Document doc;
    doc.setParagraph(u"old", 0);
    // A missing file gives FileError and leaves the document as it was. A good file replaces the
    // old content, so the text then starts with the sample's words.
    EXPECT_EQ(LoadRTFFile(dataFile("missing.rtf"), doc), ReadStatus::FileError);
    EXPECT_EQ(doc.plainText(), u"old");
    EXPECT_EQ(LoadRTFFile(dataFile("formatting.rtf"), doc), ReadStatus::Ok);
    EXPECT_TRUE(doc.plainText().startsWith(u"Plain bold"));
}

// Samples made by LibreOffice Writer from the .html files beside them.
TEST(RTFReaderSamples, FormattingFromAWordProcessor)
{
    Document doc;
    ASSERT_EQ(LoadRTFFile(dataFile("formatting.rtf"), doc), ReadStatus::Ok);
    const QStringList paragraphs = doc.plainText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(paragraphs,
        QStringList({"Plain bold italic underlined struck red big H2O x2", "Centred paragraph", "Right aligned",
            "Indented one inch", "First line", "second line",
            QString::fromUtf16(u"Greek αβγ, Czech Žluťoučký kůň, Japanese 日本語, euro €."), "A link here and more."}));
    // Returns the index of the first item whose text equals the given text exactly, or -1.
    const auto itemWithText = [&doc](QStringView text) {
        for (int i = 0; i < doc.ItemCount(); ++i) {
            if (doc.item(i).Text == text)
                return i;
        }
        return -1;
    };
    const auto style = [&](const char16_t* text) -> const TFontInfo& {
        const int i = itemWithText(text);
        EXPECT_GE(i, 0) << QString::fromUtf16(text).toStdString();
        // A missing text has already failed the EXPECT above; clamping to 0 stops styleOf from
        // reading index -1.
        return styleOf(doc, std::max(i, 0));
    };
    EXPECT_EQ(style(u"bold").Style, TFontStyles{fsBold});
    EXPECT_EQ(style(u"italic").Style, TFontStyles{fsItalic});
    EXPECT_EQ(style(u"underlined").Style, TFontStyles{fsUnderline});
    EXPECT_EQ(style(u"struck").Style, TFontStyles{fsStrikeOut});
    EXPECT_EQ(style(u"red").Color, 0x0000FF);
    // "big" must come out at size 20, while the plain runs are 12.
    EXPECT_EQ(style(u"big").Size, 20);
    EXPECT_EQ(style(u"bold").FontName, u"Liberation Serif");
    EXPECT_EQ(style(u"bold").Size, 12);
    EXPECT_EQ(style(u"2").SubSuperScriptType, rvsssSubscript);
    EXPECT_EQ(paraOf(doc, itemWithText(u"Centred paragraph")).Alignment, rvaCenter);
    EXPECT_EQ(paraOf(doc, itemWithText(u"Right aligned")).Alignment, rvaRight);
    EXPECT_EQ(paraOf(doc, itemWithText(u"Indented one inch")).LeftIndent, 96);
    const int second = itemWithText(u"second line");
    ASSERT_GE(second, 0);
    // The break inside the paragraph shows up as the rvioBR option on the item that follows it.
    EXPECT_TRUE(doc.item(second).ItemOptions & rvioBR);
    const int link = itemWithText(u"link here");
    ASSERT_GE(link, 0);
    EXPECT_EQ(doc.item(link).Tag, u"http://example.com/page");
    EXPECT_TRUE(styleOf(doc, link).Jump);
}

TEST(RTFReaderSamples, ListsTablesAndRightToLeftFromAWordProcessor)
{
    Document doc;
    ASSERT_EQ(LoadRTFFile(dataFile("lists_table.rtf"), doc), ReadStatus::Ok);
    const StyleSheet& sheet = doc.styleSheet();
    QStringList markers;
    // Collects each marker's list type number and format string, looked up through its list and
    // level.
    for (const TCustomRVItemInfo& item : doc) {
        if (const auto* marker = item.as<TRVMarkerItemInfo>()) {
            const TRVListLevel& level = sheet.ListStyles.at(size_t(marker->ListNo)).Levels.at(size_t(marker->Level));
            markers << QStringLiteral("%1 %2").arg(int(level.ListType)).arg(level.FormatStringW);
        }
    }
    // Two markers use a bullet character and three use the "%0:s." number format.
    EXPECT_EQ(markers, QStringList({"9 \u2022", "9 \u2022", "3 %0:s.", "3 %0:s.", "3 %0:s."}));
    const TRVTableItemInfo* table = doc.firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->ColCount(), 3);
    EXPECT_EQ(table->cellText(0, 2), u"c1");
    EXPECT_EQ(table->cellText(1, 0), u"a2 wide");
    // "a2 wide" spans two columns, so row 1 has cells only at columns 0 and 2.
    EXPECT_EQ(table->Cell(1, 0).ColSpan(), 2);
    EXPECT_EQ(table->cellText(1, 2), u"c2");
    int hebrew = -1;
    for (int i = 0; i < doc.ItemCount(); ++i) {
        // Finds the last item starting with the Hebrew word; its paragraph must be right-to-left.
        if (doc.item(i).Text.startsWith(QString::fromUtf16(u"שלום")))
            hebrew = i;
    }
    ASSERT_GE(hebrew, 0);
    EXPECT_EQ(paraOf(doc, hebrew).BiDiMode, rvbdRightToLeft);
    // The reader keeps going past the table and lists to the final "After" item.
    EXPECT_EQ(doc.item(doc.ItemCount() - 1).Text, u"After");
}

TEST(RTFReaderSamples, APictureFromAWordProcessor)
{
    Document doc;
    ASSERT_EQ(LoadRTFFile(dataFile("picture.rtf"), doc), ReadStatus::Ok);
    // The sample's one picture must be 20 by 10 and inline, as inlinePictures checks.
    EXPECT_EQ(inlinePictures(doc), 1);
    EXPECT_EQ(doc.plainText(), u"Before  after");
}
