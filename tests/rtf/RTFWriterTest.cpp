/*
 * Checks that documents written to RTF read back unchanged, and pins down the exact RTF the writer
 * emits. Helpers build styles, text items and fonts; roundTrip passes a document through WriteRTF
 * and then ReadRTF. The tests compare the result against the original with describe(). Other tests
 * search the raw RTF for code-page fallbacks, list level text and table cell edges. One test sets
 * the system code page before each write, so the expected fallback bytes depend on that page.
 */
#include "platform/CodePage.h"
#include "rtf/RTF.h"
#include "rvf/Table.h"
#include "support/QtPrinters.h"
#include "support/RichDocuments.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace rvf;
using namespace rtf;
using testsupport::describe;

namespace {

// Appends the style to the sheet and returns its index, which is the new size minus one, so items
// can refer to it by number.
int addTextStyle(Document& doc, const TFontInfo& style)
{
    doc.styleSheet().TextStyles.push_back(style);
    return int(doc.styleSheet().TextStyles.size()) - 1;
}

// Returns the index of the new paragraph style in the same way as addTextStyle.
int addParaStyle(Document& doc, const TParaInfo& style)
{
    doc.styleSheet().ParaStyles.push_back(style);
    return int(doc.styleSheet().ParaStyles.size()) - 1;
}

TCustomRVItemInfo text(const QString& s, int style, quint8 options = 0, int para = 0)
{
    // Extra option flags such as rvioSameAsPrev or rvioBR are ORed in after construction, so the
    // flags makeText sets itself are kept.
    TCustomRVItemInfo item = TCustomRVItemInfo::makeText(s, style, para, true);
    item.ItemOptions |= options;
    return item;
}

// What the writer wrote, read back into a document on a fresh sheet.
Document roundTrip(const Document& doc)
{
    const QByteArray rtf = WriteRTF(doc);
    Document back;
    // EXPECT rather than ASSERT, so a failed read still returns whatever was read and the
    // comparison that follows still runs; the failure message prints the RTF text.
    EXPECT_EQ(ReadRTF(rtf, back), ReadStatus::Ok) << rtf.constData();
    return back;
}

TFontInfo font(const char* name, int size)
{
    TFontInfo style;
    style.FontName = QString::fromLatin1(name);
    style.Size = size;
    // Every style built here is Unicode, so its text can hold characters outside any code page.
    style.Unicode = true;
    return style;
}

} // namespace

TEST(RTFWriter, FormattedTextReadsBackTheSame)
{
    Document doc;
    doc.styleSheet().TextStyles[0] = font("Arial", 10);
    TFontInfo bold = font("Times New Roman", 14);
    // The bold style also differs from style 0 in font, size, italics and colour, so each of these
    // properties must survive the round trip.
    bold.Style = {fsBold, fsItalic};
    bold.Color = 0x00FF00;
    TFontInfo marked = font("Arial", 9);
    // The marked style uses a double underline, strike-out, a background colour and superscript
    // together, so each of these must come back with the style.
    marked.Style = {fsUnderline, fsStrikeOut};
    marked.UnderlineType = rvutDouble;
    marked.BackColor = 0x00FFFF;
    marked.SubSuperScriptType = rvsssSuperScript;
    const int b = addTextStyle(doc, bold);
    const int m = addTextStyle(doc, marked);
    TParaInfo centred;
    centred.Alignment = rvaCenter;
    centred.LeftIndent = 20;
    centred.FirstIndent = -10;
    centred.SpaceAfter = 6;
    TParaInfo rtl;
    rtl.BiDiMode = rvbdRightToLeft;
    rtl.Alignment = rvaRight;
    // A right-aligned tab at 200 with a dot leader, in a right-to-left paragraph.
    rtl.Tabs = {TRVTabInfo{rvtaRight, 200, QStringLiteral(".")}};
    const int c = addParaStyle(doc, centred);
    const int r = addParaStyle(doc, rtl);

    // Braces and a backslash are RTF control characters, so this text only reads back if the
    // writer escapes them.
    doc.appendItem(text(QStringLiteral("Plain {braces} \\ and back"), 0));
    doc.appendItem(text(QStringLiteral("bold"), b, rvioSameAsPrev));
    doc.appendItem(text(QStringLiteral("next line"), m, rvioBR));
    // Unicode text in the centred paragraph: Greek, Japanese and the euro sign cannot all be held
    // in one code page.
    doc.appendItem(text(QString::fromUtf16(u"Unicode αβγ 日本 €"), 0, 0, c));
    auto tab = std::make_unique<TRVTabItemInfo>();
    tab->TextStyle = b;
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(tab), c));
    // The tab joins the previous paragraph; the flag is set on the stored item, because
    // makeNonText has no options argument.
    doc.item(doc.ItemCount() - 1).ItemOptions |= rvioSameAsPrev;
    doc.appendItem(text(QString::fromUtf16(u"שלום"), 0, 0, r));
    // An empty text item makes an empty paragraph, which must stay a paragraph of its own rather
    // than merge with the next one.
    doc.appendItem(text(QString(), 0, 0, 0));
    doc.appendItem(text(QStringLiteral("after an empty paragraph"), 0, 0, 0));

    const Document back = roundTrip(doc);
    EXPECT_EQ(describe(back), describe(doc));
}

TEST(RTFWriter, LinksPicturesListsAndTablesReadBack)
{
    Document doc;
    TFontInfo link = font("Arial", 10);
    link.Jump = true;
    // A jump style with a colour and an underline, as hyperlinks have; the link target is carried
    // in the item's Tag.
    link.Color = 0xFF0000;
    link.Style = {fsUnderline};
    const int l = addTextStyle(doc, link);
    // Style 0 is replaced after the link style is added, which leaves the link at index 1.
    doc.styleSheet().TextStyles[0] = font("Arial", 10);
    doc.appendItem(text(QStringLiteral("go "), 0));
    TCustomRVItemInfo jump = text(QStringLiteral("there"), l, rvioSameAsPrev);
    jump.Tag = QStringLiteral("http://example.com/x?y=1");
    doc.appendItem(jump);

    // Three bytes per pixel: 3 x 2 pixels of one grey value make 18 bytes.
    RgbImage pixels{3, 2, QByteArray(3 * 2 * 3, '\x40')};
    auto picture = std::make_unique<TRVGraphicItemInfo>();
    picture->Image = {"TJPEGImage", TJPEGImage::Encode(pixels, 80)};
    picture->ImageWidth = 30;
    picture->ImageHeight = 20;
    TCustomRVItemInfo pictureItem = TCustomRVItemInfo::makeNonText(std::move(picture), 0);
    pictureItem.ItemOptions |= rvioSameAsPrev;
    // Items so far are "go ", "there" and this picture, so the picture is item 2; the checks below
    // rely on that.
    doc.appendItem(std::move(pictureItem));

    TRVListInfo list;
    TRVListLevel level;
    level.ListType = rvlstDecimal;
    // Both the wide and the narrow format strings are set, so the levels read back can be compared
    // whole.
    level.FormatStringW = QStringLiteral("%0:s)");
    level.FormatString = "%0:s)";
    level.LeftIndent = 48;
    level.MarkerIndent = 24;
    level.FirstIndent = 0;
    list.Levels.push_back(level);
    doc.styleSheet().ListStyles.push_back(list);
    // Each list entry is a marker item that starts a paragraph, followed by its text in the same
    // paragraph.
    for (const char* entry : {"first", "second"}) {
        auto marker = std::make_unique<TRVMarkerItemInfo>();
        marker->ListNo = 0;
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(marker), 0));
        doc.appendItem(text(QString::fromLatin1(entry), 0, rvioSameAsPrev));
    }

    auto table = std::make_unique<TRVTableItemInfo>(3, 3, doc);
    testsupport::fillCells(*table, 0);
    // Two merges and an added second paragraph in cell (0,0) exercise spanned cells and cells
    // holding several paragraphs.
    table->MergeCells(0, 0, 2, 1);
    table->MergeCells(1, 2, 1, 2);
    table->Cell(0, 0).addParagraph(u"second paragraph", 0);
    // BestWidth is checked on its own below, as well as through describe.
    table->Cell(0, 2).BestWidth = 80;
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    doc.appendItem(text(QStringLiteral("end"), 0));

    const Document back = roundTrip(doc);
    EXPECT_EQ(describe(back), describe(doc));
    ASSERT_EQ(back.styleSheet().ListStyles.size(), 1u);
    // The list levels are compared directly, because describe is not relied on to print every
    // level field.
    EXPECT_EQ(back.styleSheet().ListStyles[0].Levels, list.Levels);
    const auto* readPicture = back.item(2).as<TRVGraphicItemInfo>();
    ASSERT_NE(readPicture, nullptr);
    // The JPEG bytes must come back unchanged, not re-encoded.
    EXPECT_EQ(readPicture->Image, doc.item(2).as<TRVGraphicItemInfo>()->Image);
    EXPECT_EQ(back.firstTable()->Cell(0, 2).BestWidth, 80);
}

TEST(RTFWriter, BitmapsAndMetafilesKeepTheirBytes)
{
    // A 1 x 1 bitmap file of 24 bits.
    const QByteArray bmp = QByteArray::fromHex("424d3a000000000000003600000028000000010000000100000001001800000000000400"
                                               "000000000000000000000000000000000000ff000000");
    // A placeable metafile: its header and a bare metafile of one record.
    const QByteArray header = QByteArray::fromHex("d7cdc69a00000000000096004b00a005000000006c52");
    const QByteArray wmf = QByteArray::fromHex("010009000003160000000000000000000000030000000000");
    // Each picture class goes through a fresh one-item document, and its bytes must come back
    // unchanged.
    for (const Picture& image : {Picture{"TBitmap", bmp}, Picture{"TMetafile", header + wmf}}) {
        Document doc;
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->Image = image;
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(picture), 0));
        const Document back = roundTrip(doc);
        ASSERT_EQ(back.ItemCount(), 1) << image.ClassName.constData();
        const auto* read = back.item(0).as<TRVGraphicItemInfo>();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Image.ClassName, image.ClassName);
        // Compared as hex, so a mismatch prints readable bytes.
        EXPECT_EQ(read->Image.Data.toHex(), image.Data.toHex());
    }
}

TEST(RTFWriter, UnicodeTextCarriesACodePageFallback)
{
    Document doc;
    doc.setParagraph(QString::fromUtf16(u"é€α"), 0);
    const QByteArray rtf = WriteRTF(doc);
    EXPECT_TRUE(rtf.contains("\\u233\\'e9\\u8364\\'80\\u945?")) << rtf.constData();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
}

TEST(RTFWriter, TheFallbackIsInTheSystemCodePageAndOneByteLong)
{
    struct Case {
        int codePage;
        const char* expected;
    };
    const Case cases[] = {
        {1251, "{\\rtf1\\ansi\\ansicpg1251"},
        {1251, "\\u1059\\'d3\\u1088\\'f0 \\u233?"},
        {1253, "\\u945\\'e1"},
        {932, "\\u26085?\\u26412?"},
        {65001, "\\u233?"},
    };
    TestEnvironment env;
    for (const Case& c : cases) {
        platform::setSystemCodePage(c.codePage);
        Document doc;
        doc.setParagraph(QString::fromUtf16(u"Ур é α 日本"), 0);
        const QByteArray rtf = WriteRTF(doc);
        // The 65001 case shows that a character whose only form in the code page is several bytes
        // long gets a question mark instead.
        EXPECT_TRUE(rtf.contains(c.expected)) << c.expected << "\n" << rtf.constData();
        Document back;
        ASSERT_EQ(ReadRTF(rtf, back), ReadStatus::Ok);
        EXPECT_EQ(back.plainText(), doc.plainText()) << c.codePage;
    }
}

TEST(RTFWriter, AnEmptyDocumentIsAValidEmptyRTF)
{
    const Document doc;
    // A document with no items must still give RTF that the reader accepts and that reads back as
    // empty.
    const QByteArray rtf = WriteRTF(doc);
    Document back;
    EXPECT_EQ(ReadRTF(rtf, back), ReadStatus::Ok);
    EXPECT_TRUE(back.isEmpty());
}

TEST(RTFWriter, NumberedLevelsSayWhereTheirNumbersStand)
{
    struct Case {
        TRVListType type;
        const char16_t* format;
        // In RTF the level text starts with its length, each placeholder is written as the level's
        // index byte, and the level numbers list the 1-based positions of the placeholders:
        // "(%0:s)" becomes "(", placeholder, ")", of length 3, with its placeholder at position 2.
        const char* expected; // the level text and level numbers as written
    };
    const Case cases[] = {
        {rvlstDecimal, u"%0:s.", "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"},
        {rvlstLowerAlpha, u"(%0:s)", "{\\leveltext\\'03(\\'00);}{\\levelnumbers\\'02;}"},
        {rvlstUpperRoman, u"%0:s.%1:s.%2:s", "{\\leveltext\\'05\\'00.\\'01.\\'02;}{\\levelnumbers\\'01\\'03\\'05;}"},
        {rvlstDecimal, u"Step", "{\\leveltext\\'04Step;}{\\levelnumbers;}"},
        {rvlstBullet, u"%0:s", "{\\leveltext\\'01\\u8226\\'95;}{\\levelnumbers;}"},
    };
    for (const Case& c : cases) {
        Document doc;
        TRVListInfo list;
        TRVListLevel level;
        level.ListType = c.type;
        level.FormatStringW = QString::fromUtf16(c.format);
        list.Levels.push_back(level);
        doc.styleSheet().ListStyles.push_back(list);
        auto marker = std::make_unique<TRVMarkerItemInfo>();
        marker->ListNo = 0;
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(marker), 0));
        doc.appendItem(text(QStringLiteral("entry"), 0, rvioSameAsPrev));
        const QByteArray rtf = WriteRTF(doc);
        EXPECT_TRUE(rtf.contains(c.expected)) << c.expected << "\n" << rtf.constData();
    }
}

TEST(RTFWriter, TheColumnsOfAWideTableEndEachRightOfTheLast)
{
    // A damaged deck's table: thousands of columns, each asking for a million pixels.
    Document doc;
    auto table = std::make_unique<TRVTableItemInfo>(1, 5000, doc);
    for (int c = 0; c < table->ColCount(); ++c)
        table->Cell(0, c).BestWidth = 1000000;
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    const QString rtf = QString::fromLatin1(WriteRTF(doc));
    qint64 last = 0;
    int edges = 0;
    // Each \cellx is followed by the right edge of one cell; the digits after it, six characters
    // on, are parsed to a number.
    for (qsizetype at = rtf.indexOf(QStringLiteral("\\cellx")); at >= 0; at = rtf.indexOf(QStringLiteral("\\cellx"), at + 1)) {
        qsizetype end = at + 6;
        while (end < rtf.size() && rtf[end].isDigit())
            ++end;
        const qint64 edge = rtf.mid(at + 6, end - at - 6).toLongLong();
        // The edges must rise strictly: 5000 columns of a million pixels each add up to very large
        // values, and edges that wrapped around or stuck at a ceiling would fail here.
        EXPECT_GT(edge, last) << "column " << edges;
        last = edge;
        ++edges;
    }
    // One edge for each column, so no column is dropped.
    EXPECT_EQ(edges, 5000);
}
