/*
 * Converts a document and its style sheet into RTF bytes with a one-shot Writer. The body is
 * written first. Fonts and colours are numbered on first use while it is written, and their table
 * entries pile up in side buffers. After that, header() builds the list tables, and the header and
 * tables are placed in front of the body. Several helpers write into a side buffer by swapping
 * m_out out and back in. This lets them reuse the text() and number() escaping.
 */
#include "rtf/RTF.h"

#include "platform/CodePage.h"
#include "rtf/Units.h"
#include "rvf/Table.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QtEndian>

namespace rtf {

using namespace rvf;

namespace {

// True when all bits of the top byte are set. Such values are mapped to plain colours, not written
// as RGB.
bool isSystemColor(TColor c)
{
    return (quint32(c) & 0xFF000000u) == 0xFF000000u;
}

// Holds the output and the font, colour and character-format caches for one document. run() must
// be called only once, because the caches and m_out are not reset.
class Writer {
public:
    explicit Writer(const Document& doc)
        : m_doc(doc)
        , m_sheet(doc.styleSheet())
        , m_codePage(platform::systemCodePage())
    {
    }

    QByteArray run();

private:
    int fontIndex(const QString& name, int charset);
    int colorIndex(TColor color);
    void header();
    void listTable();
    // inCell: paragraphs of a table cell; endsCell: the last one ends the cell.
    void document(const Document& doc, bool inCell, bool endsCell);
    void paragraphProperties(const TCustomRVItemInfo& first, bool inCell);
    void characterProperties(int styleNo);
    void writeCharacterProperties(const rvf::TFontInfo& style);
    void textItem(const TCustomRVItemInfo& item);
    void text(QStringView text, int codePage);
    void picture(const TRVGraphicItemInfo& picture);
    void table(const TRVTableItemInfo& table);
    void number(const char* word, qint64 value);
    void hexByte(uchar byte);

    const Document& m_doc;
    const StyleSheet& m_sheet;
    const int m_codePage; // of the document and of text in fonts without their own
    QByteArray m_out;
    QByteArray m_fontTable;
    QHash<QString, int> m_fonts;
    QByteArray m_colorTable;
    QHash<TColor, int> m_colors;
    // By text style number + 1; slot 0 for a number out of range.
    std::vector<QByteArray> m_charProperties;
};

// Writes a control word with its number and no delimiter, so the next token must not start with a
// letter or digit; callers append a space or another backslash word.
void Writer::number(const char* word, qint64 value)
{
    m_out += '\\';
    m_out += word;
    m_out += QByteArray::number(value);
}

// Writes "\'hh" with lowercase hex digits, for example 0xA9 becomes \'a9.
void Writer::hexByte(uchar byte)
{
    static const char digits[] = "0123456789abcdef";
    m_out += "\\'";
    m_out += digits[byte >> 4];
    m_out += digits[byte & 15];
}

// Keys on name and charset together, so one face in two charsets gets two entries. The first font
// registered gets index 0, which \deff0 in the header refers to. DEFAULT_CHARSET is written as
// ANSI_CHARSET, but the key keeps the value it was given.
int Writer::fontIndex(const QString& name, int charset)
{
    const QString key = name + u'|' + QString::number(charset);
    const auto found = m_fonts.constFind(key);
    if (found != m_fonts.cend())
        return *found;
    const int index = int(m_fonts.size());
    m_fonts.insert(key, index);
    m_fontTable += "{\\f" + QByteArray::number(index) + "\\fnil\\fcharset"
        + QByteArray::number(charset == DEFAULT_CHARSET ? ANSI_CHARSET : charset) + ' ';
    // The name goes through text() so braces, backslashes and non-ASCII characters are escaped. It
    // is written into an empty m_out, and then the caller's output is restored.
    const QByteArray saved = std::exchange(m_out, QByteArray());
    text(name, m_codePage);
    m_fontTable += m_out + ";}";
    m_out = saved;
    return index;
}

// Colour 0 of the table is "automatic": window text, or no background.
int Writer::colorIndex(TColor color)
{
    // These map to entry 0, the empty slot the header writes before the first semicolon of
    // \colortbl.
    if (color == clNone || color == clDefault || color == clWindowText)
        return 0;
    // Any other value with the top byte set is written as white if it is clWindow, and as black
    // otherwise.
    if (isSystemColor(color))
        color = color == clWindow ? clWhite : clBlack;
    const auto found = m_colors.constFind(color);
    if (found != m_colors.cend())
        return *found;
    // Entries start at 1 because of slot 0. For example, 0x00336699 is written as
    // \red153\green102\blue51. The low byte is red.
    const int index = int(m_colors.size()) + 1;
    m_colors.insert(color, index);
    m_colorTable += "\\red" + QByteArray::number(color & 0xFF) + "\\green" + QByteArray::number((color >> 8) & 0xFF) + "\\blue"
        + QByteArray::number((color >> 16) & 0xFF) + ';';
    return index;
}

QByteArray Writer::run()
{
    // Registering this font first makes the first text style's font \f0, the document default.
    if (!m_sheet.TextStyles.empty())
        fontIndex(m_sheet.TextStyles.front().FontName, m_sheet.TextStyles.front().Charset);
    m_out.reserve(4096);
    // The body must come before the header, because writing it fills m_fontTable and m_colorTable.
    document(m_doc, false, false);
    const QByteArray body = std::exchange(m_out, QByteArray());
    header();
    m_out += body;
    m_out += "}\r\n";
    return m_out;
}

// Lists are built first because listTable() can call fontIndex() and so add to m_fontTable. The
// font table text must be complete before it is copied in.
void Writer::header()
{
    const QByteArray lists = [this] {
        listTable();
        return std::exchange(m_out, QByteArray());
    }();
    m_out.reserve(lists.size() + m_fontTable.size() + m_colorTable.size() + 128);
    m_out += "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(m_codePage) + "\\deff0\\uc1\r\n";
    m_out += "{\\fonttbl" + m_fontTable + "}\r\n";
    m_out += "{\\colortbl;" + m_colorTable + "}\r\n";
    m_out += lists;
}

// A Unicode bullet uses its own text if it has any. Other bullet-like types become U+2022. Any
// other type uses the wide format string, or the decoded narrow one when the wide one is empty.
QString levelText(const TRVListLevel& level)
{
    if (level.ListType == rvlstUnicodeBullet && !level.FormatStringW.isEmpty())
        return level.FormatStringW;
    if (level.ListType == rvlstBullet || level.ListType == rvlstPicture || level.ListType == rvlstImageList
        || level.ListType == rvlstUnicodeBullet) {
        return QString(QChar(0x2022));
    }
    return level.FormatStringW.isEmpty() ? platform::decode(level.FormatString) : level.FormatStringW;
}

// Roman and alphabetic types get their own codes. Decimal and image-list counters share 0, and
// every other type falls to the default.
int levelNumberFormat(TRVListType type)
{
    switch (type) {
    case rvlstDecimal:
    case rvlstImageListCounter: return 0;
    case rvlstUpperRoman: return 1;
    case rvlstLowerRoman: return 2;
    case rvlstUpperAlpha: return 3;
    case rvlstLowerAlpha: return 4;
    default: return 23;
    }
}

// Writes nothing when there are no list styles. Otherwise list i gets \listid and \ls i+1, the
// same number paragraphProperties() writes as ListNo+1.
void Writer::listTable()
{
    if (m_sheet.ListStyles.empty())
        return;
    m_out += "{\\*\\listtable\r\n";
    for (size_t i = 0; i < m_sheet.ListStyles.size(); ++i) {
        m_out += "{\\list\\listtemplateid" + QByteArray::number(qulonglong(i + 1));
        for (const TRVListLevel& level : m_sheet.ListStyles[i].Levels) {
            const int nfc = levelNumberFormat(level.ListType);
            m_out += "{\\listlevel";
            number("levelnfc", nfc);
            number("levelnfcn", nfc);
            number("levelstartat", level.StartFrom);
            // The level text: its length, then the text with a byte 0-8 where
            // the number of that level stands.
            const QString format = levelText(level);
            QString placed;
            for (qsizetype k = 0; k < format.size(); ++k) {
                // Only "%d:s" with a single digit is replaced, and only for levels that are not of
                // the default format. For example, "%0:s." becomes the character 0 followed by
                // ".".
                if (nfc != 23 && format[k] == u'%' && k + 3 < format.size() && format[k + 1].isDigit() && format[k + 2] == u':'
                    && format[k + 3] == u's') {
                    placed += QChar(format[k + 1].unicode() - u'0');
                    k += 3;
                } else {
                    placed += format[k];
                }
            }
            m_out += "{\\leveltext";
            // The length comes first as one hex byte, capped at 255. "%0:s." gives \'02, then \'00
            // and the dot.
            hexByte(uchar(qMin<qsizetype>(placed.size(), 255)));
            // Readers find the numbers through \\levelnumbers: the position of
            // each placeholder in the level text, counted from 1.
            QByteArray numbers;
            for (qsizetype k = 0; k < placed.size(); ++k) {
                const QChar ch = placed[k];
                // Characters below 9 are the level placeholders. Each one's 1-based position goes
                // into \levelnumbers, so "%0:s." there gives \'01.
                if (ch.unicode() < 9) {
                    hexByte(uchar(ch.unicode()));
                    numbers += char(qMin<qsizetype>(k + 1, 255));
                } else {
                    text(QStringView(&ch, 1), m_codePage);
                }
            }
            m_out += ";}{\\levelnumbers";
            for (const char position : numbers)
                hexByte(uchar(position));
            m_out += ";}";
            if (!level.Font.Name.isEmpty())
                number("f", fontIndex(level.Font.Name, level.Font.Charset));
            // The first-line indent is the marker's offset from the text. It is negative when the
            // marker sits left of the text.
            number("fi", pixelsToTwips(level.MarkerIndent - level.LeftIndent));
            number("li", pixelsToTwips(level.LeftIndent));
            m_out += "}";
        }
        number("listid", qint64(i) + 1);
        m_out += "}\r\n";
    }
    m_out += "}\r\n{\\*\\listoverridetable";
    for (size_t i = 0; i < m_sheet.ListStyles.size(); ++i) {
        m_out += "{\\listoverride";
        number("listid", qint64(i) + 1);
        m_out += "\\listoverridecount0";
        number("ls", qint64(i) + 1);
        m_out += '}';
    }
    m_out += "}\r\n";
}

// Items that continue a paragraph, and line breaks, stay in the paragraph being built. Any other
// item begins a new one.
bool startsParagraph(const TCustomRVItemInfo& item)
{
    return !item.continuesParagraph() && !(item.ItemOptions & rvioBR);
}

// Groups items into paragraphs, one per pass of the outer loop. When endsCell is set, the final
// paragraph is closed with \cell instead of \par.
void Writer::document(const Document& doc, bool inCell, bool endsCell)
{
    const int count = doc.ItemCount();
    int i = 0;
    while (i < count) {
        const TCustomRVItemInfo& first = doc.item(i);
        if (first.StyleNo == rvsTable) {
            const auto& inner = *first.as<TRVTableItemInfo>();
            // RTF cells here are not nested. The inner table's cells are written row by row as
            // plain paragraphs of the outer cell.
            if (inCell) {
                // Tables inside cells are written as their cells' paragraphs.
                for (int r = 0; r < inner.RowCount(); ++r) {
                    for (int c = 0; c < inner.ColCount(); ++c) {
                        if (inner.hasCell(r, c))
                            document(inner.Cell(r, c), true, false);
                    }
                }
            } else {
                table(inner);
            }
            ++i;
            continue;
        }
        int end = i + 1;
        // A full-line item also ends the run, so it starts a paragraph of its own.
        while (end < count && !startsParagraph(doc.item(end)) && !doc.item(end).isFullLine())
            ++end;
        paragraphProperties(first, inCell);
        for (int k = i; k < end; ++k) {
            const TCustomRVItemInfo& item = doc.item(k);
            // A break item inside a paragraph becomes \line. The first item needs none, because
            // \pard has just opened the paragraph.
            if (k > i && (item.ItemOptions & rvioBR))
                m_out += "\\line";
            if (item.isText()) {
                textItem(item);
                continue;
            }
            switch (item.StyleNo) {
            case rvsTab: {
                m_out += '{';
                characterProperties(item.Data->TextStyleNo());
                m_out += "\\tab}";
                break;
            }
            case rvsPicture:
            case rvsHotPicture: picture(*item.as<TRVGraphicItemInfo>()); break;
            case rvsLabel:
            case rvsSequence:
            case rvsNoteReference: {
                const auto& label = *item.as<TRVLabelItemInfo>();
                m_out += '{';
                characterProperties(label.TextStyle);
                m_out += ' ';
                text(label.LabelText, m_codePage);
                m_out += '}';
                break;
            }
            case rvsBreak: m_out += "\\brdrb\\brdrs\\brdrw10\\brsp20 "; break;
            default: break;
            }
        }
        // Only the paragraph that ends the item list can close the cell. Earlier ones in a cell
        // still end with \par.
        const bool last = end >= count;
        m_out += endsCell && last ? "\\cell\r\n" : "\\par\r\n";
        i = end;
    }
}

void Writer::paragraphProperties(const TCustomRVItemInfo& first, bool inCell)
{
    // \pard\plain resets paragraph and character formatting, so each paragraph states its
    // properties in full.
    m_out += "\\pard\\plain";
    if (inCell)
        m_out += "\\intbl";
    if (first.ItemOptions & rvioPageBreakBefore)
        m_out += "\\pagebb";
    // A negative ParaNo is read as 0. A number past the end uses a default-constructed TParaInfo.
    const size_t paraNo = size_t(std::max(0, first.ParaNo));
    const TParaInfo para = paraNo < m_sheet.ParaStyles.size() ? m_sheet.ParaStyles[paraNo] : TParaInfo();
    switch (para.Alignment) {
    case rvaLeft: break;
    case rvaRight: m_out += "\\qr"; break;
    case rvaCenter: m_out += "\\qc"; break;
    case rvaJustify: m_out += "\\qj"; break;
    }
    if (para.BiDiMode == rvbdRightToLeft)
        m_out += "\\rtlpar";
    else if (para.BiDiMode == rvbdLeftToRight)
        m_out += "\\ltrpar";
    // A list marker at the start of the paragraph takes its indents from the list level. The level
    // is clamped into range, so a level of 7 in a 3-level list uses level 2.
    const TRVMarkerItemInfo* marker = first.StyleNo == rvsListMarker ? first.as<TRVMarkerItemInfo>() : nullptr;
    const TRVListLevel* level = nullptr;
    if (marker && marker->ListNo >= 0 && size_t(marker->ListNo) < m_sheet.ListStyles.size()) {
        const TRVListInfo& list = m_sheet.ListStyles[size_t(marker->ListNo)];
        if (!list.Levels.empty())
            level = &list.Levels[size_t(std::clamp(marker->Level, 0, int(list.Levels.size()) - 1))];
    }
    if (level) {
        number("li", pixelsToTwips(level->LeftIndent));
        number("fi", pixelsToTwips(level->MarkerIndent - level->LeftIndent));
        number("ls", qint64(marker->ListNo) + 1);
        number("ilvl", marker->Level);
    } else {
        if (para.LeftIndent)
            number("li", pixelsToTwips(para.LeftIndent));
        if (para.FirstIndent)
            number("fi", pixelsToTwips(para.FirstIndent));
    }
    if (para.RightIndent)
        number("ri", pixelsToTwips(para.RightIndent));
    if (para.SpaceBefore)
        number("sb", pixelsToTwips(para.SpaceBefore));
    if (para.SpaceAfter)
        number("sa", pixelsToTwips(para.SpaceAfter));
    switch (para.LineSpacingType) {
    case rvlsPercent:
        // Written in 240ths of a line, so 150% gives \sl360\slmult1. 100% writes nothing, leaving
        // single spacing.
        if (para.LineSpacing != 100) {
            number("sl", qint64(para.LineSpacing) * 240 / 100);
            m_out += "\\slmult1";
        }
        break;
    case rvlsSpaceBetween:
    case rvlsLineHeightAtLeast: number("sl", pixelsToTwips(para.LineSpacing)); break;
    // A negative \sl makes the height exact instead of a minimum.
    case rvlsLineHeightExact: number("sl", -pixelsToTwips(para.LineSpacing)); break;
    }
    if (para.Options.has(rvpaoKeepLinesTogether))
        m_out += "\\keep";
    if (para.Options.has(rvpaoKeepWithNext))
        m_out += "\\keepn";
    if (para.Background.Color != clNone)
        number("cbpat", colorIndex(para.Background.Color));
    for (const TRVTabInfo& tab : para.Tabs) {
        if (tab.Align == rvtaRight)
            m_out += "\\tqr";
        else if (tab.Align == rvtaCenter)
            m_out += "\\tqc";
        if (tab.Leader == u".")
            m_out += "\\tldot";
        else if (tab.Leader == u"-")
            m_out += "\\tlhyph";
        else if (tab.Leader == u"_")
            m_out += "\\tlul";
        else if (tab.Leader == u"=")
            m_out += "\\tleq";
        number("tx", pixelsToTwips(tab.Position));
    }
    // The space ends the last control word so paragraph text cannot run into it.
    m_out += ' ';
}

// Each style's control words are made once and then copied.
void Writer::characterProperties(int styleNo)
{
    // Style n uses slot n+1, and any out-of-range number, including a negative one, uses slot 0
    // with a default TFontInfo. Style 2 goes to slot 3, and -1 goes to slot 0.
    const size_t slot = styleNo >= 0 && size_t(styleNo) < m_sheet.TextStyles.size() ? size_t(styleNo) + 1 : 0;
    if (m_charProperties.size() <= slot)
        m_charProperties.resize(slot + 1);
    // The cache stays valid because fontIndex() and colorIndex() never renumber an entry once it
    // has been assigned.
    if (m_charProperties[slot].isEmpty()) {
        QByteArray saved = std::exchange(m_out, QByteArray());
        writeCharacterProperties(slot == 0 ? TFontInfo() : m_sheet.TextStyles[slot - 1]);
        m_charProperties[slot] = std::exchange(m_out, std::move(saved));
    }
    m_out += m_charProperties[slot];
}

void Writer::writeCharacterProperties(const TFontInfo& style)
{
    m_out += "\\plain";
    if (style.BiDiMode == rvbdRightToLeft)
        m_out += "\\rtlch";
    number("f", fontIndex(style.FontName, style.Charset));
    // \fs is in half-points, so Size 12 becomes \fs24.
    number("fs", qint64(style.Size) * 2);
    if (style.Style.has(fsBold))
        m_out += "\\b";
    if (style.Style.has(fsItalic))
        m_out += "\\i";
    if (style.Style.has(fsUnderline)) {
        switch (style.UnderlineType) {
        case rvutDouble: m_out += "\\uldb"; break;
        case rvutThick: m_out += "\\ulth"; break;
        case rvutDotted: m_out += "\\uld"; break;
        case rvutDashed: m_out += "\\uldash"; break;
        default: m_out += "\\ul"; break;
        }
    }
    if (style.Style.has(fsStrikeOut))
        m_out += "\\strike";
    if (style.SubSuperScriptType == rvsssSubscript)
        m_out += "\\sub";
    else if (style.SubSuperScriptType == rvsssSuperScript)
        m_out += "\\super";
    if (style.StyleEx.has(rvfsAllCaps))
        m_out += "\\caps";
    // Index 0 is automatic colour, so no \cf is written for it.
    if (const int color = colorIndex(style.Color))
        number("cf", color);
    if (style.BackColor != clNone) {
        const int back = colorIndex(style.BackColor);
        // The background is written with both \chcbpat and \cb.
        number("chcbpat", back);
        number("cb", back);
    }
    if (style.CharScale != 100)
        number("charscalex", style.CharScale);
    if (style.CharSpacing)
        number("expndtw", pixelsToTwips(style.CharSpacing));
}

void Writer::textItem(const TCustomRVItemInfo& item)
{
    const size_t styleNo = size_t(item.StyleNo);
    const TFontInfo* style = styleNo < m_sheet.TextStyles.size() ? &m_sheet.TextStyles[styleNo] : nullptr;
    // A link needs a tag and some text. Because of that, the empty-text return below never leaves
    // the field group open.
    const bool link = style && style->Jump && !item.Tag.isEmpty() && !item.Text.isEmpty();
    if (link) {
        m_out += "{\\field{\\*\\fldinst HYPERLINK \"";
        QString target = item.Tag;
        // Double quotes would end the quoted HYPERLINK target early, so they are replaced with
        // apostrophes.
        target.replace(u'"', u'\'');
        text(target, m_codePage);
        m_out += "\"}{\\fldrslt";
    }
    // No group is opened here, so these properties stay in force up to the paragraph mark.
    if (item.Text.isEmpty()) {
        // An empty paragraph takes its format from what is in force at its end.
        characterProperties(item.StyleNo);
        m_out += ' ';
        return;
    }
    m_out += '{';
    characterProperties(item.StyleNo);
    m_out += ' ';
    // The fallback bytes use the code page of the style's charset, or the document's when the
    // style is out of range.
    text(item.Text, style ? style->codePage() : m_codePage);
    m_out += '}';
    if (link)
        m_out += "}}";
}

// Printable ASCII as it is; everything else as a Unicode escape followed by
// the character in the code page for readers without Unicode, or "?".
void Writer::text(QStringView text, int codePage)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // Braces and backslash are RTF syntax, so they are escaped with a backslash.
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            m_out += '\\';
            m_out += char(ch);
        } else if (ch >= 0x20 && ch < 0x7F) {
            m_out += char(ch);
        } else if (ch == u'\t') {
            m_out += "\\tab ";
        } else if (ch < 0x20) {
            continue;
        } else if (ch == 0xA0) {
            m_out += "\\~";
        } else {
            number("u", qint16(ch));
            const QChar c(ch);
            // One byte, as \\uc1 tells readers to skip.
            QByteArray fallback = text[i].isSurrogate() ? QByteArray() : platform::encode(QStringView(&c, 1), codePage);
            if (fallback.size() != 1 || !platform::canEncode(QStringView(&c, 1), codePage))
                fallback = "?";
            for (char b : fallback) {
                // Bytes that are high, or that are RTF syntax, are written as hex so readers take
                // them literally.
                if (uchar(b) >= 0x80 || b == '\\' || b == '{' || b == '}') {
                    hexByte(uchar(b));
                } else {
                    m_out += b;
                }
            }
        }
    }
}

void Writer::picture(const TRVGraphicItemInfo& item)
{
    int width = 0;
    int height = 0;
    // A picture whose size cannot be found is left out entirely.
    if (!pictureSize(item.Image, width, height))
        return;
    QByteArray kind;
    QByteArrayView data = item.Image.Data;
    QByteArray converted;
    // JPEG and EMF data are written as stored. Bitmap data loses its first 14 bytes. A metafile
    // starting with the tested value loses its first 22 bytes and is written as \wmetafile8.
    if (item.Image.ClassName == "TJPEGImage") {
        kind = "\\jpegblip";
    } else if (item.Image.ClassName == "TBitmap") {
        kind = "\\dibitmap0";
        data = data.sliced(14);
    } else if (item.Image.ClassName == "TMetafile") {
        if (quint32(qFromLittleEndian<quint32>(data.data())) == 0x9AC6CDD7u) {
            kind = "\\wmetafile8";
            data = data.sliced(22);
        } else {
            kind = "\\emfblip";
        }
    } else {
        // Any other format is converted to PNG through QImage. If it cannot be loaded or saved,
        // the picture is skipped.
        const QImage image = QImage::fromData(data);
        QBuffer buffer(&converted);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return;
        kind = "\\pngblip";
        data = converted;
    }
    // \picw and \pich give the picture's natural size. The goal sizes give the displayed size, or
    // the natural size when none is set.
    const int shownWidth = item.ImageWidth > 0 ? item.ImageWidth : width;
    const int shownHeight = item.ImageHeight > 0 ? item.ImageHeight : height;
    m_out += "{\\pict";
    number("picw", width);
    number("pich", height);
    number("picwgoal", pixelsToTwips(shownWidth));
    number("pichgoal", pixelsToTwips(shownHeight));
    m_out += kind;
    m_out += "\r\n";
    // The picture data is written as hex text.
    m_out += data.toByteArray().toHex();
    m_out += '}';
}

void Writer::table(const TRVTableItemInfo& table)
{
    const int rows = table.RowCount();
    const int cols = table.ColCount();
    // A table with no rows or no columns writes nothing.
    if (rows == 0 || cols == 0)
        return;
    // Right edges of the columns, from the widest cell of a column alone.
    std::vector<int> widths(static_cast<size_t>(cols), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            if (!cell.isCovered() && cell.ColSpan() == 1)
                widths[size_t(c)] = std::max(widths[size_t(c)], cell.BestWidth);
        }
    }
    // Summed wide, for a damaged table's columns can each ask for the most.
    std::vector<qint64> rights(static_cast<size_t>(cols));
    qint64 edge = 0;
    for (int c = 0; c < cols; ++c) {
        // A column without a width gets max(600, 9000/cols) twips. Three columns get 3000 each,
        // and twenty get 600 each, because 450 is below the minimum.
        edge += widths[size_t(c)] > 0 ? pixelsToTwips(widths[size_t(c)]) : std::max(600, 9000 / cols);
        rights[size_t(c)] = edge;
    }
    // Which cell covers each position.
    std::vector<std::pair<int, int>> owner(size_t(rows) * size_t(cols), {-1, -1});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            if (cell.isCovered())
                continue;
            // Spans are clipped to the grid, so a span running past the last row or column marks
            // only what exists.
            for (int rr = r; rr < std::min(rows, r + cell.RowSpan()); ++rr) {
                for (int cc = c; cc < std::min(cols, c + cell.ColSpan()); ++cc)
                    owner[size_t(rr) * size_t(cols) + size_t(cc)] = {r, c};
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        m_out += "\\trowd\\trgaph108";
        std::vector<std::pair<int, int>> written;
        for (int c = 0; c < cols; ++c) {
            const auto [orow, ocol] = owner[size_t(r) * size_t(cols) + size_t(c)];
            if (ocol >= 0 && ocol != c)
                continue; // inside a cell that spans from the left
            int span = 1;
            if (orow >= 0) {
                const TRVTableCellData& cell = table.Cell(orow, ocol);
                span = std::min(cols - c, cell.ColSpan());
                // A cell continuing from a row above is marked \clvmrg, and the top of a vertical
                // span is marked \clvmgf.
                if (orow < r)
                    m_out += "\\clvmrg";
                else if (cell.RowSpan() > 1)
                    m_out += "\\clvmgf";
            }
            // The cell's right edge is that of the last column it spans. Columns covered from the
            // left are skipped above, so each cell is written once.
            number("cellx", rights[size_t(c + span - 1)]);
            // Row -1 marks a position with no content here: a vertical-merge continuation or an
            // unowned position.
            written.emplace_back(orow == r ? r : -1, c);
        }
        m_out += "\r\n";
        for (const auto& [cellRow, c] : written) {
            if (cellRow < 0) {
                // Every \cellx defined above needs a matching \cell, even when the cell is empty.
                m_out += "\\pard\\plain\\intbl\\cell\r\n";
                continue;
            }
            const TRVTableCellData& cell = table.Cell(cellRow, c);
            if (cell.isEmpty())
                m_out += "\\pard\\plain\\intbl\\cell\r\n";
            else
                document(cell, true, true);
        }
        m_out += "\\row\r\n";
    }
    // Resets the formatting so the paragraph after the table is not read as part of it.
    m_out += "\\pard\\plain ";
}

} // namespace

// Each call uses a new Writer, so no font, colour or format numbering carries over between
// documents.
QByteArray WriteRTF(const Document& doc)
{
    return Writer(doc).run();
}

} // namespace rtf
