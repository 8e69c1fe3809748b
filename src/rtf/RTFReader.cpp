/*
 * Parses RTF bytes and appends what they describe to a Document. Reader::run scans braces, control
 * words and text in one pass. It keeps a stack of Group records: each copies the enclosing group's
 * character and paragraph format and names the destination its text feeds. Header tables (fonts,
 * colours, lists and list overrides) fill Reader members that later style lookups read. Body text
 * gathers into a run until its format changes, then becomes a text item whose style comes from
 * SheetIndex. Paragraphs go to a Target, either the body or the cell being read; table rows are
 * held until the table ends, laid onto a column grid and appended as one table item. Pictures are
 * decoded from hex or \bin data when their group closes. ReadRTF and LoadRTFFile are the entry
 * points.
 */
#include "rtf/RTF.h"

#include "platform/CodePage.h"
#include "rtf/SheetIndex.h"
#include "rtf/Units.h"
#include "rvf/Table.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace rtf {

using namespace rvf;

namespace {

// Bounds for untrusted input. Groups nested deeper are skipped whole; a
// picture past its limit is dropped; a table past its limit loses its rows.
constexpr int MaxDepth = 128;
// Counts decoded bytes, not hex digits. Both pictureData and the \bin branch of controlWord check
// it before appending.
constexpr qsizetype MaxPictureBytes = qsizetype(32) * 1024 * 1024;
// Checked against the header size before any pixels are decoded. For example, 4096 x 4096 is
// exactly at the limit and is still read.
constexpr qint64 MaxPicturePixels = qint64(16) * 1024 * 1024;
// A \cellx past this count in one row definition is dropped. A grid with more distinct boundaries
// than this stops finishTable from using widths and spans.
constexpr int MaxTableColumns = 256;
// Rows times columns. finishTable stops placing rows once the next row would pass this, and marks
// the input damaged.
constexpr qint64 MaxTableSlots = qint64(1) << 20;
// A longer letter sequence is still consumed by run, so its parameter does not become text, but it
// has no effect.
constexpr int MaxKeywordLength = 32;
// A companion file is read whole; anything larger is refused, not loaded.
constexpr qint64 MaxFileBytes = qint64(256) * 1024 * 1024;
// \fs is clamped to 2..2*MaxFontSize half points, so font sizes run from 1 to 1638 points.
constexpr int MaxFontSize = 1638; // points

// Keyword lists are laid out by hand, several to a line.
// clang-format off
enum class Kw {
    // destinations
    fonttbl, colortbl, stylesheet, info, pict, field, fldinst, fldrslt, listtable, listoverridetable, list,
    // The order is used: controlWord sends every keyword from fonttbl through panose, except
    // field, to destination(). A new destination keyword must be declared before panose and a
    // formatting keyword after it.
    listlevel, leveltext, levelnumbers, listoverride, listname, listtext, pntext, pn, header, headerl, headerr,
    headerf, footer, footerl, footerr, footerf, footnote, annotation, nonshppict, shppict, shpinst, shprslt, sp, sn,
    sv, nonesttables, xe, tc, revtbl, filetbl, template_, pnseclvl, do_, falt, panose,
    // character
    plain, b, i, ul, ulnone, uldb, ulth, uld, uldash, ulw, ulwave, ulother, strike, striked, sub, super,
    nosupersub, up, dn, caps, v, f, fs, cf, cb, chcbpat, highlight, charscalex, expndtw, rtlch, ltrch,
    // paragraph
    pard, ql, qr, qc, qj, qd, li, ri, fi, sb, sa, sl, slmult, rtlpar, ltrpar, keep, keepn, pagebb, intbl, ls,
    ilvl, tx, tqr, tqc, tqdec, tldot, tlhyph, tlul, tlth, tleq, cbpat,
    // breaks and special characters
    par, line, tab, page, sect, cell, row, nestcell, nestrow, trowd, cellx, clmgf, clmrg, clvmgf, clvmrg, emdash,
    endash, bullet, lquote, rquote, ldblquote, rdblquote, emspace, enspace, qmspace, zwj, zwnj, ltrmark, rtlmark,
    // encoding
    u, uc, bin, ansicpg, deff, cpg, fcharset, ansi, mac, pc, pca, red, green, blue,
    // pictures
    pngblip, jpegblip, dibitmap, wmetafile, emfblip, wbitmap, macpict, pmmetafile, picw, pich, picwgoal,
    pichgoal, picscalex, picscaley,
    // list table
    listid, levelnfc, levelnfcn, levelstartat,
};

// The map is built once, on first use, as a function-local static; its string_view keys point at
// string literals. Several spellings share one keyword: the rarer underline styles give ulother,
// scaps gives caps, lin and rin give li and ri.
const std::unordered_map<std::string_view, Kw>& keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = {
        {"fonttbl", Kw::fonttbl}, {"colortbl", Kw::colortbl}, {"stylesheet", Kw::stylesheet}, {"info", Kw::info},
        {"pict", Kw::pict}, {"field", Kw::field}, {"fldinst", Kw::fldinst}, {"fldrslt", Kw::fldrslt},
        {"listtable", Kw::listtable}, {"listoverridetable", Kw::listoverridetable}, {"list", Kw::list},
        {"listlevel", Kw::listlevel}, {"leveltext", Kw::leveltext}, {"levelnumbers", Kw::levelnumbers},
        {"listoverride", Kw::listoverride}, {"listname", Kw::listname}, {"listtext", Kw::listtext},
        {"pntext", Kw::pntext}, {"pn", Kw::pn}, {"header", Kw::header}, {"headerl", Kw::headerl},
        {"headerr", Kw::headerr}, {"headerf", Kw::headerf}, {"footer", Kw::footer}, {"footerl", Kw::footerl},
        {"footerr", Kw::footerr}, {"footerf", Kw::footerf}, {"footnote", Kw::footnote},
        {"annotation", Kw::annotation}, {"nonshppict", Kw::nonshppict}, {"shppict", Kw::shppict},
        {"shpinst", Kw::shpinst}, {"shprslt", Kw::shprslt}, {"sp", Kw::sp}, {"sn", Kw::sn}, {"sv", Kw::sv},
        {"nonesttables", Kw::nonesttables}, {"xe", Kw::xe}, {"tc", Kw::tc},
        {"revtbl", Kw::revtbl}, {"filetbl", Kw::filetbl}, {"template", Kw::template_}, {"pnseclvl", Kw::pnseclvl},
        {"do", Kw::do_}, {"falt", Kw::falt}, {"panose", Kw::panose},
        {"plain", Kw::plain}, {"b", Kw::b}, {"i", Kw::i}, {"ul", Kw::ul}, {"ulnone", Kw::ulnone},
        {"uldb", Kw::uldb}, {"ulth", Kw::ulth}, {"uld", Kw::uld}, {"uldash", Kw::uldash}, {"ulw", Kw::ulw},
        {"ulwave", Kw::ulwave}, {"ulhwave", Kw::ulother}, {"ululdbwave", Kw::ulother}, {"ulldash", Kw::ulother},
        {"ulthd", Kw::ulother}, {"ulthdash", Kw::ulother}, {"uldashd", Kw::ulother}, {"uldashdd", Kw::ulother},
        {"ulthdashd", Kw::ulother}, {"ulthdashdd", Kw::ulother}, {"ulthldash", Kw::ulother},
        {"strike", Kw::strike}, {"striked", Kw::striked}, {"sub", Kw::sub}, {"super", Kw::super},
        {"nosupersub", Kw::nosupersub}, {"up", Kw::up}, {"dn", Kw::dn}, {"caps", Kw::caps}, {"scaps", Kw::caps},
        {"v", Kw::v}, {"f", Kw::f}, {"fs", Kw::fs}, {"cf", Kw::cf}, {"cb", Kw::cb}, {"chcbpat", Kw::chcbpat},
        {"highlight", Kw::highlight}, {"charscalex", Kw::charscalex}, {"expndtw", Kw::expndtw},
        {"rtlch", Kw::rtlch}, {"ltrch", Kw::ltrch},
        {"pard", Kw::pard}, {"ql", Kw::ql}, {"qr", Kw::qr}, {"qc", Kw::qc}, {"qj", Kw::qj}, {"qd", Kw::qd},
        {"li", Kw::li}, {"ri", Kw::ri}, {"fi", Kw::fi}, {"lin", Kw::li}, {"rin", Kw::ri}, {"sb", Kw::sb},
        {"sa", Kw::sa}, {"sl", Kw::sl}, {"slmult", Kw::slmult}, {"rtlpar", Kw::rtlpar}, {"ltrpar", Kw::ltrpar},
        {"keep", Kw::keep}, {"keepn", Kw::keepn}, {"pagebb", Kw::pagebb}, {"intbl", Kw::intbl}, {"ls", Kw::ls},
        {"ilvl", Kw::ilvl}, {"tx", Kw::tx}, {"tqr", Kw::tqr}, {"tqc", Kw::tqc}, {"tqdec", Kw::tqdec},
        {"tldot", Kw::tldot}, {"tlhyph", Kw::tlhyph}, {"tlul", Kw::tlul}, {"tlth", Kw::tlth}, {"tleq", Kw::tleq},
        {"cbpat", Kw::cbpat},
        {"par", Kw::par}, {"line", Kw::line}, {"tab", Kw::tab}, {"page", Kw::page}, {"sect", Kw::sect},
        {"cell", Kw::cell}, {"row", Kw::row}, {"nestcell", Kw::nestcell}, {"nestrow", Kw::nestrow},
        {"trowd", Kw::trowd}, {"cellx", Kw::cellx}, {"clmgf", Kw::clmgf}, {"clmrg", Kw::clmrg},
        {"clvmgf", Kw::clvmgf}, {"clvmrg", Kw::clvmrg}, {"emdash", Kw::emdash}, {"endash", Kw::endash},
        {"bullet", Kw::bullet}, {"lquote", Kw::lquote}, {"rquote", Kw::rquote}, {"ldblquote", Kw::ldblquote},
        {"rdblquote", Kw::rdblquote}, {"emspace", Kw::emspace}, {"enspace", Kw::enspace},
        {"qmspace", Kw::qmspace}, {"zwj", Kw::zwj}, {"zwnj", Kw::zwnj}, {"ltrmark", Kw::ltrmark},
        {"rtlmark", Kw::rtlmark},
        {"u", Kw::u}, {"uc", Kw::uc}, {"bin", Kw::bin}, {"ansicpg", Kw::ansicpg}, {"deff", Kw::deff},
        {"cpg", Kw::cpg}, {"fcharset", Kw::fcharset}, {"ansi", Kw::ansi}, {"mac", Kw::mac}, {"pc", Kw::pc},
        {"pca", Kw::pca}, {"red", Kw::red}, {"green", Kw::green}, {"blue", Kw::blue},
        {"pngblip", Kw::pngblip}, {"jpegblip", Kw::jpegblip}, {"dibitmap", Kw::dibitmap},
        {"wmetafile", Kw::wmetafile}, {"emfblip", Kw::emfblip}, {"wbitmap", Kw::wbitmap},
        {"macpict", Kw::macpict}, {"pmmetafile", Kw::pmmetafile}, {"picw", Kw::picw}, {"pich", Kw::pich},
        {"picwgoal", Kw::picwgoal}, {"pichgoal", Kw::pichgoal}, {"picscalex", Kw::picscalex},
        {"picscaley", Kw::picscaley},
        {"listid", Kw::listid}, {"levelnfc", Kw::levelnfc}, {"levelnfcn", Kw::levelnfcn},
        {"levelstartat", Kw::levelstartat},
    };
    return table;
}
// clang-format on

enum class Dest {
    // Text becomes document content. Formatting keywords change the group's state only in this
    // destination.
    Body,
    // Everything until the group closes is dropped. Inner groups copy Skip from this one, so the
    // whole subtree is ignored, while its braces still balance.
    Skip,
    // Entries are read from \f, \fcharset and \cpg. Name text ends at ';' or when the table's
    // outermost group closes.
    FontTable,
    // Each ';' closes one colour entry made from the preceding \red, \green and \blue.
    ColorTable,
    // Hex digits are read by pictureData and \bin bytes by controlWord; endPicture builds the item
    // when the outermost picture group closes.
    Picture,
    // Instruction text of the innermost open field, appended to m_fields.back().
    FieldInst,
    ListTable,
    List,
    // Reached only from List, and only while the list has fewer than nine levels.
    ListLevel,
    // The level's format text; closeGroup stores it in the last level of the last list.
    LevelText,
    OverrideTable,
    // Maps one \ls number to a \listid when its group closes.
    Override,
    Shape, // a shape's properties: only its picture is read
    ShapeProperty,
    // Its text becomes the property name in m_shapeProperty.
    ShapeName,
    // Entered only when the property name is "pib", so only a picture value is read; the \pict
    // inside it is allowed.
    ShapeValue
};

// None also stands for the formats that are marked bad; endPicture makes no item for it.
enum class PictureKind { None, Png, Jpeg, Dib, Wmf, Emf };

// The character format in force. bodyText compares it whole to decide where a run ends, and it is
// part of the style cache key. font -1 means no font number was given; color and back are
// colour-table indexes, and 0 means automatic.
struct CharState {
    int font = -1;
    // Half points, as \fs gives them; 24 is 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool caps = false;
    bool hidden = false;
    bool rtl = false;
    bool underline = false;
    TRVUnderlineType underlineType = rvutNormal;
    TRVSubSuperScriptType script = rvsssNormal;
    int color = 0;
    int back = 0;
    int charScale = 100;
    int spacing = 0;
    // Every member is compared, so any change, even to hidden or charScale, ends the current run.
    bool operator==(const CharState&) const = default;
};

// Paragraph format, with lengths in twips as read. paraStyleOf converts it when the paragraph
// closes, so the values in force at \par decide the style.
struct ParaState {
    TRVAlignment align = rvaLeft;
    int li = 0;
    int ri = 0;
    int fi = 0;
    int sb = 0;
    int sa = 0;
    int sl = 0;
    bool slmult = false;
    TRVBiDiMode bidi = rvbdUnspecified;
    bool keep = false;
    bool keepn = false;
    bool pagebb = false;
    // enterContent starts a table when this is set and ends the current table when it is cleared
    // after a row.
    bool intbl = false;
    // A list override number; 0 means no list. It is resolved through m_overrides by listStyleOf.
    int ls = 0;
    int ilvl = 0;
    int back = 0;
    QList<TRVTabInfo> tabs;
    // Alignment and leader set by \tqr, \tldot and the like, gathered until a \tx gives the
    // position and appends the tab.
    TRVTabInfo nextTab;
};

// One per open brace. openGroup copies the enclosing group, so closing a group restores the outer
// format simply by popping.
struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Body;
    int uc = 1;
    // A hyperlink target set by fldrslt. Inner groups copy it, and a change ends the run, so
    // linked text forms its own items.
    QString link;
    // Marks the group that pushed an m_fields entry. openGroup clears it in copies, so only this
    // group pops the entry when it closes.
    bool fieldGroup = false;
};

struct FontDef {
    QString name;
    // Charsets that name no code page of their own fall back to the document's in codePageOf.
    int charset = ANSI_CHARSET;
    // 0 means not given by \cpg; the charset decides then.
    int codePage = 0;
};

struct CellDef {
    // Right boundary of the cell in twips from the row's left edge, from \cellx.
    int right = 0;
    bool hMergeFirst = false;
    // Set by \clmrg: finishTable adds this cell's columns to the cell before it.
    bool hMergeNext = false;
    bool vMergeFirst = false;
    // Set by \clvmrg: finishTable joins this cell to the cell above it in the same column.
    bool vMergeNext = false;
};

struct ListLevelDef {
    // Number format code; listTypeOf maps it, and unknown codes read as decimal.
    int nfc = 0;
    int startAt = 1;
    // Raw \leveltext. The first character is a length, and characters below 9 are level
    // placeholders.
    QString text;
    int li = 0;
    int fi = 0;
    int font = -1;
};

struct ListDef {
    // Matched against \listid in the override table.
    int id = 0;
    std::vector<ListLevelDef> levels;
};

// Where paragraphs go: the body, or the cell of a table being read.
struct Target {
    // The caller's document for the body; for a cell, a Document owned by m_row.cells.
    Document* doc = nullptr;
    // Items from paraFirst on belong to one paragraph whose ParaNo is set when closeParagraph
    // runs.
    bool paraOpen = false;
    int paraFirst = 0;
    // A \line was met: the next item starts a new line of the same paragraph.
    bool pendingBR = false;
    // Set by \page; the next paragraph's first item, or the next table, breaks the page before it.
    bool pageBreak = false;
};

struct PendingRow {
    // Each cell's content gathered in a Document of its own until finishTable moves its items into
    // the table.
    std::vector<std::unique_ptr<Document>> cells;
    // A copy of m_rowDefs taken when the row ends, since a later \trowd replaces them.
    std::vector<CellDef> defs;
};

struct PictureState {
    PictureKind kind = PictureKind::None;
    // Source size from \picw and \pich. isEmptyMetafile falls back to it when no goal size is
    // given.
    int picw = 0;
    int pich = 0;
    // Wanted display size in twips. endPicture scales it by scalex and scaley as percentages.
    int goalw = 0;
    int goalh = 0;
    int scalex = 100;
    int scaley = 100;
    QByteArray data;
    // The first hex digit of a byte whose second digit has not yet come, or -1. It survives
    // between pictureData calls.
    int highNibble = -1;
    // The picture is dropped at its end, and the document is marked damaged.
    bool bad = false;
    // The picture came from a shape's "pib" value; endPicture then sets m_shapePicture.
    bool ofShape = false;
};

// Returns -1 for anything but an ASCII hex digit; callers use that to reject a byte.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ASCII only, which is what RTF control words are made of; no locale is consulted.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Index 0, an index past the table and an entry of -1 (a ';' with no components) all give the
// automatic colour. The entries are packed with red in the low byte, so \red255\green0\blue0 is
// 0x0000FF.
TColor colorOf(const QList<int>& table, int index, TColor automatic)
{
    if (index <= 0 || index >= table.size() || table[index] < 0)
        return automatic;
    return TColor(table[index]);
}

// A bitmap file from a device-independent bitmap: the file header in front.
QByteArray bitmapFileOf(const QByteArray& dib)
{
    // Too short to hold the 40-byte information header.
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    // The header size must be at least the information header and fit inside the data.
    if (headerSize < 40 || headerSize > quint32(dib.size()))
        return {};
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
    quint32 colorsUsed = qFromLittleEndian<quint32>(dib.constData() + 32);
    // A palette count of 0 means a full palette for 8 bits or fewer, so 8 bits gives 256 entries.
    if (bitCount <= 8 && colorsUsed == 0)
        colorsUsed = 1u << bitCount;
    // A palette larger than 256 entries is refused; the empty result makes endPicture mark the
    // document damaged.
    if (colorsUsed > 256)
        return {};
    // The pixel offset is the file header, the information header and 4 bytes per palette entry.
    // For example, 8 bits with a 40-byte header gives 14 + 40 + 1024 = 1078.
    quint32 offset = 14 + headerSize + colorsUsed * 4;
    // With bit-field compression and the short header, three 4-byte colour masks sit before the
    // pixels.
    if (compression == 3 && headerSize == 40)
        offset += 12;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // Size of the whole file, header included.
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(offset, file.data() + 10);
    return file + dib;
}

// A placeable metafile from a bare one; the box is the picture's size in twips.
QByteArray placeableMetafileOf(const QByteArray& wmf, int widthTwips, int heightTwips)
{
    // A bare metafile needs at least its 18-byte header, and without a positive size no box can be
    // written; the empty result makes endPicture mark the document damaged.
    if (wmf.size() < 18 || widthTwips <= 0 || heightTwips <= 0)
        return {};
    QByteArray header(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, header.data());
    // The box fields are signed 16-bit, so a larger size is cut to 32767.
    qToLittleEndian<qint16>(qint16(std::min(widthTwips, 32767)), header.data() + 10);
    qToLittleEndian<qint16>(qint16(std::min(heightTwips, 32767)), header.data() + 12);
    // Box units per inch; 1440 makes the box read as twips.
    qToLittleEndian<quint16>(1440, header.data() + 14);
    quint16 check = 0;
    // The checksum is the XOR of the ten 16-bit words that come before it, offsets 0 to 18.
    for (int i = 0; i < 10; ++i)
        check ^= qFromLittleEndian<quint16>(header.constData() + 2 * i);
    qToLittleEndian<quint16>(check, header.data() + 20);
    return header + wmf;
}

// Word processors put a metafile of no size where a picture is kept
// elsewhere; it shows nothing, and it is no damage.
bool isEmptyMetafile(const PictureState& pic)
{
    // Only metafiles are treated this way; an image of another kind without a size still goes on
    // to decoding.
    if (pic.kind != PictureKind::Wmf && pic.kind != PictureKind::Emf)
        return false;
    // A side counts as missing when neither its goal size nor its source size is positive.
    return (pic.goalw <= 0 && pic.picw <= 0) || (pic.goalh <= 0 && pic.pich <= 0);
}

// PNG is not a picture class of our documents: it becomes a bitmap, over
// white where it was transparent.
QByteArray bitmapOfPng(const QByteArray& png)
{
    // Only the header is read first, so an image past MaxPicturePixels is refused before its
    // pixels are decoded.
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxPicturePixels)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Painting onto an opaque white canvas removes the alpha channel before the image is saved as
    // BMP.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    if (!flat.save(&out, "BMP"))
        return {};
    return bmp;
}

// "HYPERLINK "target" \l "anchor"" gives the target with its anchor.
QString hyperlinkTarget(QStringView instruction)
{
    // Splits on whitespace outside quotes and drops the quotes. `any` records that a word began,
    // so a pair of empty quotes still yields an empty word.
    QStringList words;
    QString word;
    bool quoted = false;
    bool any = false;
    for (QChar c : instruction) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any)
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words << word;
    // Only HYPERLINK fields give a target; any other field gives an empty one, and its result text
    // gets no link.
    if (words.isEmpty() || words.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    // The first word that is not a switch is the target; \l adds "#" and the next word as the
    // anchor; any other two-character switch skips one word as its argument. For example,
    // HYPERLINK "doc" \l "part" gives "doc#part".
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i] == u"\\l" && i + 1 < words.size())
            target += u'#' + words[++i];
        else if (!words[i].startsWith(u'\\') && target.isEmpty())
            target = words[i];
        else if (words[i].size() == 2 && words[i].startsWith(u'\\'))
            ++i; // another switch and its argument
    }
    return target;
}

// Link targets are kept in tags, which the rich format stores as code-page
// text: characters the code page cannot hold are percent-encoded, as a browser
// sends them, so that the link still leads where it did.
QString codePageSafeTarget(const QString& target)
{
    // Text the code page can hold is returned unchanged, so most links keep their exact form.
    if (platform::canEncode(target))
        return target;
    QString safe;
    safe.reserve(target.size() * 3);
    // Walks by code point: a surrogate pair is always percent-encoded as one unit, as its UTF-8
    // bytes. For example, an é the code page lacks becomes %C3%A9, while the encodable characters
    // around it stay as they are.
    for (qsizetype i = 0; i < target.size();) {
        const bool pair = target[i].isHighSurrogate() && i + 1 < target.size() && target[i + 1].isLowSurrogate();
        const QStringView ch = QStringView(target).sliced(i, pair ? 2 : 1);
        if (!pair && platform::canEncode(ch))
            safe += ch;
        else
            safe += QLatin1String(QUrl::toPercentEncoding(ch.toString()));
        i += ch.size();
    }
    return safe;
}

TRVListType listTypeOf(int nfc)
{
    // Codes 1 to 4 are the Roman and alphabetic styles and 23 is a bullet; 0 and every other code
    // become decimal.
    switch (nfc) {
    case 1: return rvlstUpperRoman;
    case 2: return rvlstLowerRoman;
    case 3: return rvlstUpperAlpha;
    case 4: return rvlstLowerAlpha;
    case 23: return rvlstUnicodeBullet;
    default: return rvlstDecimal;
    }
}

// Holds all the state of one read. run() is called once per instance, and the instance is
// discarded after it.
class Reader {
public:
    // The style sheet is shared with the document, so cell Documents made later use the same
    // sheet, and SheetIndex finds or adds styles in it.
    Reader(QByteArrayView data, Document& doc, const ReadOptions& options)
        : m_data(data)
        , m_doc(doc)
        , m_sheet(doc.context().Sheet)
        , m_index(*m_sheet)
        , m_options(options)
    {
        // The body target appends straight to the caller's document.
        m_body.doc = &doc;
        m_body.paraOpen = false;
    }

    ReadStatus run();

private:
    // Callers run only while a group is open: run checks that the stack is not empty before it
    // dispatches text or control words.
    Group& top() { return m_groups.back(); }
    // While a table is open, every paragraph goes to the current cell.
    Target& target() { return m_inTable ? m_cell : m_body; }

    void openGroup();
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char c);
    void destination(Kw kw);
    // Inner groups copy Skip from this one, so everything nested is dropped too.
    void skipGroup() { top().dest = Dest::Skip; }
    // A destination that belongs inside another: entered from there, and
    // when allowed; the group is skipped otherwise.
    bool enter(Dest from, Dest to, bool allowed = true)
    {
        if (top().dest != from || !allowed) {
            skipGroup();
            return false;
        }
        top().dest = to;
        return true;
    }

    void textByte(char c);
    void textUnit(char16_t unit);
    void bodyText();
    void flushRun();
    void flushFieldBytes();
    int codePageOf(int font) const;
    TFontInfo fontInfoOf(const CharState& c, bool jump) const;
    // The style of text in that format; a link's style and target pass
    // through the caller's hyperlink hook.
    int textStyleOf(const CharState& c, QString* link = nullptr);
    int paraStyleOf(const ParaState& p);
    int listStyleOf(int ls);

    // Adds to the current target, starting or ending a table first as the
    // paragraph's formatting says.
    void addItem(TCustomRVItemInfo item);
    void addItemTo(Target& t, TCustomRVItemInfo item);
    void addEmptyText(Target& t);
    void endParagraph();
    void closeParagraph(Target& t);
    void lineBreak();
    void tab();
    void pageBreak();

    void enterContent();
    void startTable();
    void startCell();
    void endCell();
    void endRow();
    void finishTable();

    void pictureData();
    void endPicture();
    void endFontEntry();
    void endLevel();

    // Not owned: the bytes the caller passed must stay alive until run returns.
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    Document& m_doc;
    std::shared_ptr<StyleSheet> m_sheet;
    SheetIndex m_index;
    const ReadOptions& m_options;
    // Set when input was recovered from rather than read as written; run then returns Damaged.
    bool m_damaged = false;

    std::vector<Group> m_groups;
    // Braces opened while skipping, or past MaxDepth. They are counted rather than pushed, and all
    // content is ignored until the count drops to zero.
    int m_skippedDepth = 0;
    int m_pendingSkip = 0;
    // Set by \*: if the next control word is unknown, its whole group is skipped.
    bool m_ignorableNext = false;

    // Replaced by \ansicpg, \mac, \pc or \pca. It decodes text in fonts without a code page of
    // their own.
    int m_defaultCodePage = platform::systemCodePage();
    // From \deff. \plain falls back to it, and so do empty table cells.
    int m_defaultFont = -1;
    QHash<int, FontDef> m_fonts;
    // The number of the font-table entry being read, or -1. It is kept after a ';', so a \fcharset
    // that follows still applies to that font.
    int m_fontEntry = -1;
    QString m_fontName;
    QString m_levelText;
    // One entry per ';' in the colour table, in the packed form colorOf reads.
    QList<int> m_colors;
    // Components of the colour entry being read; m_colorSet tells a real black apart from an
    // automatic entry.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // The run of body text being gathered and the format it was met in.
    bool m_runOpen = false;
    // Copied from the group when the run starts, so a run that ends in a later group keeps its own
    // format.
    CharState m_runChar;
    QString m_runLink;
    QString m_runText;
    QByteArray m_runBytes;

    struct StyleKey {
        CharState chr;
        bool jump;
        bool operator==(const StyleKey&) const = default;
    };
    // Only some members are hashed. Equality still compares the whole CharState, so keys that
    // differ elsewhere still get separate entries.
    struct StyleKeyHash {
        size_t operator()(const StyleKey& k) const
        {
            return qHashMulti(
                0, k.chr.font, k.chr.halfPoints, k.chr.bold, k.chr.italic, k.chr.color, k.chr.back, k.jump, int(k.chr.script));
        }
    };
    // Holds only styles made without a hyperlink hook, since the hook may give each link a
    // different style.
    std::unordered_map<StyleKey, int, StyleKeyHash> m_styleCache;
    // Results for each \ls number, including -1 when no list matches, so each number is resolved
    // once.
    QHash<int, int> m_listCache;

    Target m_body;
    Target m_cell;
    bool m_inTable = false;
    // Finished rows of the table being read.
    std::vector<PendingRow> m_rows;
    PendingRow m_row;
    // Set by \trowd and \cellx. They persist across rows until the next \trowd, so rows that
    // repeat no definitions keep the last ones.
    std::vector<CellDef> m_rowDefs;
    // Merge flags gathered until the \cellx that closes this cell's definition.
    CellDef m_nextCell;

    // Instruction text of each open field, innermost last. fldrslt reads the last one.
    std::vector<QString> m_fields;
    QByteArray m_fieldBytes; // of the field instruction being read, in the font's code page
    PictureState m_picture;
    QByteArray m_shapeProperty; // the name of the shape property being read
    // A \shprslt that follows a shape whose picture was read is skipped, so the picture is not
    // shown twice.
    bool m_shapePicture = false; // the last shape gave a picture

    std::vector<ListDef> m_lists;
    QHash<int, int> m_overrides; // \ls number -> list id
    // Collected inside one \listoverride group and stored when the group closes.
    int m_overrideLs = 0;
    int m_overrideId = 0;
};

ReadStatus Reader::run()
{
    // Bytes before the header may only be whitespace; otherwise the input is not RTF, and the
    // document is left unchanged.
    const qsizetype start = m_data.indexOf(QByteArrayView("{\\rtf"));
    if (start < 0 || m_data.first(start).trimmed().size() != 0)
        return ReadStatus::NotRTF;
    m_pos = start;
    // The stack never holds more than MaxDepth groups, so reserving that space keeps it from
    // reallocating.
    m_groups.reserve(MaxDepth + 1);
    m_colors.reserve(16);
    bool ended = false;
    const qsizetype end = m_data.size();
    while (m_pos < end && !ended) {
        const char c = m_data[m_pos];
        if (c == '{') {
            ++m_pos;
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            closeGroup();
            // Reading ends when the outermost group closes; bytes after it are ignored.
            ended = m_groups.empty() && m_skippedDepth == 0;
        } else if (m_groups.empty()) {
            ++m_pos; // nothing outside the outermost group
        } else if (c == '\\') {
            ++m_pos;
            if (m_pos >= end)
                break;
            const char next = m_data[m_pos];
            if (isLetter(next)) {
                const qsizetype wordStart = m_pos;
                while (m_pos < end && isLetter(m_data[m_pos]))
                    ++m_pos;
                std::string_view word(m_data.data() + wordStart, size_t(m_pos - wordStart));
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                // A minus sign counts only when a digit follows it, so in "\li-x" the '-' is read
                // as text.
                if (m_pos < end && m_data[m_pos] == '-' && m_pos + 1 < end && m_data[m_pos + 1] >= '0'
                    && m_data[m_pos + 1] <= '9') {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < end && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
                    hasParam = true;
                    // Digits past about ten are still consumed but no longer change the value, so
                    // the qint64 cannot overflow. The clamp then limits it to int: \fs99999999999
                    // gives INT_MAX, which \fs clamps again.
                    if (value < (qint64(1) << 32))
                        value = value * 10 + (m_data[m_pos] - '0');
                    ++m_pos;
                }
                // A single space after a control word is its delimiter, not text.
                if (m_pos < end && m_data[m_pos] == ' ')
                    ++m_pos;
                value = std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX);
                // Control words are still parsed inside a skipped brace depth, so their digits and
                // delimiter space are consumed, but they have no effect.
                if (word.size() <= size_t(MaxKeywordLength) && m_skippedDepth == 0)
                    controlWord(word, hasParam, int(value));
            } else {
                ++m_pos;
                if (m_skippedDepth == 0)
                    controlSymbol(next);
            }
        } else if (c == '\r' || c == '\n') {
            ++m_pos;
        } else if (m_skippedDepth > 0) {
            ++m_pos;
        } else if (top().dest == Dest::Picture) {
            // Hex digits are read in bulk until the next control word or brace.
            pictureData();
        } else {
            ++m_pos;
            // A literal tab character acts like \tab.
            if (c == '\t')
                controlWord("tab", false, 0);
            else
                textByte(c);
        }
    }
    // Input that ends before the outermost group closes counts as damaged, but its content is
    // kept.
    if (!ended)
        m_damaged = true;
    // Clearing the skip count lets the loop pop every real group. Each close runs the normal end
    // steps, and the last one finishes tables and paragraphs.
    m_skippedDepth = 0;
    while (!m_groups.empty())
        closeGroup();
    return m_damaged ? ReadStatus::Damaged : ReadStatus::Ok;
}

void Reader::openGroup()
{
    m_pendingSkip = 0;
    // Past MaxDepth only the depth is counted. The document is marked damaged once, at the first
    // brace that is skipped.
    if (m_skippedDepth > 0 || int(m_groups.size()) >= MaxDepth) {
        if (m_skippedDepth == 0)
            m_damaged = true;
        ++m_skippedDepth;
        return;
    }
    if (m_groups.empty()) {
        m_groups.emplace_back();
    } else {
        // The new group starts with a copy of the enclosing group's format, destination and link.
        Group g = top();
        g.fieldGroup = false;
        m_groups.push_back(std::move(g));
    }
    m_ignorableNext = false;
}

void Reader::closeGroup()
{
    m_pendingSkip = 0;
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    if (m_groups.empty())
        return;
    const Group& g = top();
    const Dest dest = g.dest;
    const bool fieldGroup = g.fieldGroup;
    // Nested groups copy their parent's destination, so each end step below runs only when the
    // outermost group of that destination closes.
    const Dest parent = m_groups.size() > 1 ? m_groups[m_groups.size() - 2].dest : Dest::Skip;
    // Pending instruction bytes are decoded with the font in force in the group that is closing,
    // before that font is lost.
    if (dest == Dest::FieldInst)
        flushFieldBytes();
    if (dest == Dest::Picture && parent != Dest::Picture)
        endPicture();
    else if (dest == Dest::FontTable && parent != Dest::FontTable)
        endFontEntry();
    else if (dest == Dest::LevelText && parent != Dest::LevelText)
        m_lists.back().levels.back().text = m_levelText;
    else if (dest == Dest::Override && parent != Dest::Override && m_overrideLs > 0)
        m_overrides.insert(m_overrideLs, m_overrideId);
    if (fieldGroup && !m_fields.empty())
        m_fields.pop_back();
    // Closing the outermost group ends the document. Pending text, an open table and an open
    // paragraph are written with the format still in force.
    if (m_groups.size() == 1) {
        // The end of the document ends its last table and paragraph in the
        // formatting in force there.
        flushRun();
        if (m_inTable)
            finishTable();
        if (m_body.paraOpen)
            closeParagraph(m_body);
    }
    m_groups.pop_back();
}

// A name that is empty after trimming leaves the entry's earlier name, so a font named in several
// pieces keeps its first name.
void Reader::endFontEntry()
{
    if (m_fontEntry < 0)
        return;
    QString name = m_fontName.trimmed();
    if (name.endsWith(u';'))
        name.chop(1);
    FontDef& def = m_fonts[m_fontEntry];
    if (!name.isEmpty())
        def.name = name.trimmed();
    m_fontName.clear();
}

// Escaped braces and backslashes are text bytes, so they are decoded like any other text. \~, \-
// and \_ give a no-break space, a soft hyphen and a non-breaking hyphen.
void Reader::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': textByte(c); break;
    case '~': textUnit(0x00A0); break;
    case '-': textUnit(0x00AD); break;
    case '_': textUnit(0x2011); break;
    case '*': m_ignorableNext = true; break;
    case '\'': {
        // A \' needs two hex digits. Otherwise the input is marked damaged, and the characters
        // that follow are read as ordinary input.
        if (m_pos + 1 < m_data.size()) {
            const int hi = hexValue(m_data[m_pos]);
            const int lo = hexValue(m_data[m_pos + 1]);
            if (hi >= 0 && lo >= 0) {
                m_pos += 2;
                textByte(char(hi * 16 + lo));
                return;
            }
        }
        m_damaged = true;
        break;
    }
    case '\r':
    // A backslash before a line end is a paragraph mark.
    case '\n': controlWord("par", false, 0); break;
    default: break;
    }
}

void Reader::destination(Kw kw)
{
    Group& g = top();
    // The tables of the header belong in the body's group, never inside
    // another destination, whose state they would change under it.
    const bool inBody = g.dest == Dest::Body;
    // fonttbl, colortbl, listtable and listoverridetable are read only where the body is the
    // destination. In any other destination their groups are skipped.
    switch (kw) {
    case Kw::fonttbl:
    case Kw::colortbl:
    case Kw::listtable:
    case Kw::listoverridetable:
        if (!inBody)
            skipGroup();
        else
            g.dest = kw == Kw::fonttbl ? Dest::FontTable
                : kw == Kw::colortbl   ? Dest::ColorTable
                : kw == Kw::listtable  ? Dest::ListTable
                                       : Dest::OverrideTable;
        break;
    case Kw::pict:
        // A picture is read in the body or as a shape's "pib" value; elsewhere it is skipped. The
        // pending run is written first so that the text keeps its place before the image.
        if (inBody || g.dest == Dest::ShapeValue) {
            flushRun();
            m_picture = PictureState();
            m_picture.ofShape = g.dest == Dest::ShapeValue;
            g.dest = Dest::Picture;
        } else {
            skipGroup();
        }
        break;
    case Kw::fldinst:
        // An instruction group outside a field, or in a non-body destination, is skipped.
        if (g.dest == Dest::Body && !m_fields.empty())
            g.dest = Dest::FieldInst;
        else
            skipGroup();
        break;
    case Kw::fldrslt:
        // The result group keeps the Body destination and gets the link. Groups inside it copy the
        // link, so all of the field's visible text links to the target.
        if (g.dest == Dest::Body && !m_fields.empty())
            g.link = codePageSafeTarget(hyperlinkTarget(m_fields.back()).left(2048));
        break;
    case Kw::list:
        if (enter(Dest::ListTable, Dest::List))
            m_lists.emplace_back();
        break;
    case Kw::listlevel:
        // The && keeps m_lists.back() from being read unless the group is a List, and a list
        // exists by then.
        if (enter(Dest::List, Dest::ListLevel, g.dest == Dest::List && m_lists.back().levels.size() < 9))
            m_lists.back().levels.emplace_back();
        break;
    case Kw::leveltext:
        if (enter(Dest::ListLevel, Dest::LevelText))
            m_levelText.clear();
        break;
    case Kw::listoverride:
        if (enter(Dest::OverrideTable, Dest::Override)) {
            m_overrideLs = 0;
            m_overrideId = 0;
        }
        break;
    case Kw::shppict:
        // The group keeps its destination, so the \pict inside it is read as usual.
        break; // the picture inside is read
    // A floating shape's picture is read as an inline picture where the
    // shape is anchored; what a reader without shapes would show instead is
    // then left out.
    case Kw::shpinst:
        // A shape in the body starts with no picture, so a \shprslt after it is read unless the
        // shape supplies one.
        if (inBody)
            m_shapePicture = false;
        // The shapes of a group stand inside the group's own.
        enter(inBody ? Dest::Body : Dest::Shape, Dest::Shape);
        break;
    case Kw::sp:
        if (enter(Dest::Shape, Dest::ShapeProperty))
            m_shapeProperty.clear();
        break;
    case Kw::sn: enter(Dest::ShapeProperty, Dest::ShapeName); break;
    case Kw::sv: enter(Dest::ShapeProperty, Dest::ShapeValue, m_shapeProperty == "pib"); break;
    case Kw::shprslt:
        // A result group is skipped outside the body, or when a picture was just read from a
        // shape. The exchange clears the flag for the next shape either way.
        if (!inBody || std::exchange(m_shapePicture, false))
            skipGroup();
        break;
    // Every other destination, such as headers, footnotes and document info, is skipped whole.
    default: skipGroup(); break;
    }
}

void Reader::controlWord(std::string_view word, bool hasParam, int param)
{
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    const auto& table = keywords();
    const auto found = table.find(word);
    // An unknown word after \* skips its group. Any other unknown word counts as one dropped
    // fallback unit.
    if (found == table.end()) {
        if (ignorable)
            skipGroup();
        else if (m_pendingSkip > 0)
            --m_pendingSkip;
        return;
    }
    const Kw kw = found->second;
    if (kw <= Kw::panose && kw != Kw::field) {
        destination(kw);
        return;
    }
    Group& g = top();
    const Dest dest = g.dest;
    const int on = hasParam ? param : 1;
    if (kw == Kw::u) {
        textUnit(char16_t(param));
        m_pendingSkip = g.uc;
        return;
    }
    if (m_pendingSkip > 0)
        --m_pendingSkip;
    if (dest == Dest::Skip)
        return;
    if (kw == Kw::bin) {
        // \bin data is binary and is skipped in every destination so it is never parsed as RTF. A
        // count past the end of input stops at the end.
        const qsizetype n = std::clamp<qsizetype>(hasParam ? param : 0, 0, m_data.size() - m_pos);
        // Binary data that would push the picture past MaxPictureBytes marks the picture bad
        // instead.
        if (dest == Dest::Picture && !m_picture.bad && m_picture.data.size() + n <= MaxPictureBytes)
            m_picture.data.append(m_data.sliced(m_pos, n));
        else if (dest == Dest::Picture)
            m_picture.bad = true;
        m_pos += n;
        return;
    }
    switch (dest) {
    case Dest::FontTable:
        // \f starts a new entry, ending the one before. A repeated number replaces that font's
        // earlier definition.
        if (kw == Kw::f) {
            endFontEntry();
            m_fontEntry = param;
            m_fonts.insert(param, FontDef());
        } else if (kw == Kw::fcharset && m_fontEntry >= 0) {
            m_fonts[m_fontEntry].charset = std::clamp(param, 0, 255);
        } else if (kw == Kw::cpg && m_fontEntry >= 0) {
            m_fonts[m_fontEntry].codePage = param;
        }
        return;
    case Dest::ColorTable:
        if (kw == Kw::red || kw == Kw::green || kw == Kw::blue) {
            // Component values are clamped to 0..255, so an overlarge value cannot spill into
            // another channel.
            const int v = std::clamp(param, 0, 255);
            (kw == Kw::red ? m_red : kw == Kw::green ? m_green : m_blue) = v;
            m_colorSet = true;
        }
        return;
    case Dest::Picture:
        switch (kw) {
        case Kw::pngblip: m_picture.kind = PictureKind::Png; break;
        case Kw::jpegblip: m_picture.kind = PictureKind::Jpeg; break;
        case Kw::dibitmap: m_picture.kind = PictureKind::Dib; break;
        case Kw::wmetafile: m_picture.kind = PictureKind::Wmf; break;
        case Kw::emfblip: m_picture.kind = PictureKind::Emf; break;
        case Kw::wbitmap:
        case Kw::macpict:
        case Kw::pmmetafile:
            // Formats with no conversion here mark the picture bad, so it is dropped and the
            // document reported damaged.
            m_picture.kind = PictureKind::None;
            m_picture.bad = true;
            break;
        case Kw::picw: m_picture.picw = param; break;
        case Kw::pich: m_picture.pich = param; break;
        case Kw::picwgoal: m_picture.goalw = param; break;
        case Kw::pichgoal: m_picture.goalh = param; break;
        // Scale percentages are kept to 1..1000 so a scaled size stays positive and bounded.
        case Kw::picscalex: m_picture.scalex = std::clamp(param, 1, 1000); break;
        case Kw::picscaley: m_picture.scaley = std::clamp(param, 1, 1000); break;
        default: break;
        }
        return;
    case Dest::List:
        if (kw == Kw::listid)
            m_lists.back().id = param;
        return;
    case Dest::ListLevel: {
        ListLevelDef& level = m_lists.back().levels.back();
        switch (kw) {
        case Kw::levelnfc:
        case Kw::levelnfcn: level.nfc = param; break;
        case Kw::levelstartat: level.startAt = std::clamp(param, 0, 32767); break;
        case Kw::li: level.li = param; break;
        case Kw::fi: level.fi = param; break;
        case Kw::f: level.font = param; break;
        default: break;
        }
        return;
    }
    case Dest::Override:
        if (kw == Kw::listid)
            m_overrideId = param;
        else if (kw == Kw::ls)
            m_overrideLs = param;
        return;
    case Dest::ListTable:
    case Dest::OverrideTable:
    case Dest::Shape:
    case Dest::ShapeProperty:
    case Dest::ShapeName:
    case Dest::ShapeValue:
    case Dest::Skip: return;
    // Inside field instructions and level text, only these three symbol words add a character;
    // other formatting is ignored there.
    case Dest::FieldInst:
    case Dest::LevelText:
        switch (kw) {
        case Kw::emdash: textUnit(0x2014); break;
        case Kw::endash: textUnit(0x2013); break;
        case Kw::bullet: textUnit(0x2022); break;
        default: break;
        }
        return;
    case Dest::Body: break;
    }

    CharState& c = g.chr;
    ParaState& p = g.para;
    switch (kw) {
    case Kw::field:
        // A second \field in the same group does not push another entry, so closing the group pops
        // exactly one.
        if (!g.fieldGroup) {
            g.fieldGroup = true;
            m_fields.emplace_back();
        }
        break;
    case Kw::plain:
        // \plain restores every default except the font, which becomes the \deff font.
        c = CharState();
        c.font = m_defaultFont;
        break;
    case Kw::b: c.bold = on != 0; break;
    case Kw::i: c.italic = on != 0; break;
    case Kw::ul:
        c.underline = on != 0;
        c.underlineType = rvutNormal;
        break;
    case Kw::ulnone: c.underline = false; break;
    case Kw::uldb:
        c.underline = on != 0;
        c.underlineType = rvutDouble;
        break;
    case Kw::ulth:
        c.underline = on != 0;
        c.underlineType = rvutThick;
        break;
    case Kw::uld:
        c.underline = on != 0;
        c.underlineType = rvutDotted;
        break;
    case Kw::uldash:
        c.underline = on != 0;
        c.underlineType = rvutDashed;
        break;
    case Kw::ulw:
    case Kw::ulwave:
    case Kw::ulother:
        c.underline = on != 0;
        c.underlineType = rvutNormal;
        break;
    case Kw::strike:
    case Kw::striked: c.strike = on != 0; break;
    // \sub0 and \super0 clear the script, since `on` is the parameter when one is given.
    case Kw::sub: c.script = on ? rvsssSubscript : rvsssNormal; break;
    case Kw::super: c.script = on ? rvsssSuperScript : rvsssNormal; break;
    case Kw::nosupersub: c.script = rvsssNormal; break;
    case Kw::up: c.script = on > 0 ? rvsssSuperScript : rvsssNormal; break;
    case Kw::dn: c.script = on > 0 ? rvsssSubscript : rvsssNormal; break;
    case Kw::caps: c.caps = on != 0; break;
    case Kw::v: c.hidden = on != 0; break;
    case Kw::f: c.font = param; break;
    // Without a parameter the size returns to 24 half points.
    case Kw::fs: c.halfPoints = std::clamp(hasParam ? param : 24, 2, 2 * MaxFontSize); break;
    case Kw::cf: c.color = param; break;
    case Kw::cb:
    case Kw::chcbpat:
    case Kw::highlight: c.back = param; break;
    // Writers mark every run's direction; only right-to-left text gets a
    // direction of its own, so left-to-right runs keep the sheet's styles.
    case Kw::rtlch: c.rtl = true; break;
    case Kw::ltrch: c.rtl = false; break;
    case Kw::charscalex: c.charScale = std::clamp(on, 1, 600); break;
    case Kw::expndtw: c.spacing = twipsToPixels(param); break;
    // \pard also clears the tab stops and the in-table flag, so a paragraph after a table ends
    // that table.
    case Kw::pard: p = ParaState(); break;
    case Kw::ql: p.align = rvaLeft; break;
    case Kw::qr: p.align = rvaRight; break;
    case Kw::qc: p.align = rvaCenter; break;
    case Kw::qj:
    case Kw::qd: p.align = rvaJustify; break;
    case Kw::li: p.li = param; break;
    case Kw::ri: p.ri = param; break;
    case Kw::fi: p.fi = param; break;
    case Kw::sb: p.sb = param; break;
    case Kw::sa: p.sa = param; break;
    case Kw::sl: p.sl = param; break;
    case Kw::slmult: p.slmult = on != 0; break;
    case Kw::rtlpar: p.bidi = rvbdRightToLeft; break;
    case Kw::ltrpar: p.bidi = rvbdLeftToRight; break;
    case Kw::keep: p.keep = on != 0; break;
    case Kw::keepn: p.keepn = on != 0; break;
    case Kw::pagebb: p.pagebb = on != 0; break;
    case Kw::intbl: p.intbl = on != 0; break;
    case Kw::ls: p.ls = param; break;
    // Levels are clamped to 0..8; addItemTo clamps them again to the levels the list has.
    case Kw::ilvl: p.ilvl = std::clamp(param, 0, 8); break;
    case Kw::tqr: p.nextTab.Align = rvtaRight; break;
    case Kw::tqc:
    case Kw::tqdec: p.nextTab.Align = rvtaCenter; break;
    case Kw::tldot: p.nextTab.Leader = QStringLiteral("."); break;
    case Kw::tlhyph: p.nextTab.Leader = QStringLiteral("-"); break;
    case Kw::tlul:
    case Kw::tlth: p.nextTab.Leader = QStringLiteral("_"); break;
    case Kw::tleq: p.nextTab.Leader = QStringLiteral("="); break;
    case Kw::tx:
        // At most 64 tab stops are kept. nextTab is reset even when a stop is dropped, so its
        // settings never carry over to a later stop.
        if (p.tabs.size() < 64) {
            p.nextTab.Position = twipsToPixels(param);
            p.tabs.append(p.nextTab);
        }
        p.nextTab = TRVTabInfo();
        break;
    case Kw::cbpat: p.back = param; break;
    case Kw::par:
    case Kw::nestcell:
        // enterContent comes first, so a \par in a table paragraph opens the table before the
        // paragraph ends.
        enterContent();
        endParagraph();
        break;
    // These end the paragraph before them; some writers put a \par there
    // first, which leaves nothing more to end.
    case Kw::sect:
    case Kw::nestrow:
        flushRun();
        if (target().paraOpen)
            endParagraph();
        break;
    case Kw::line: lineBreak(); break;
    case Kw::tab: tab(); break;
    case Kw::page: pageBreak(); break;
    case Kw::cell: endCell(); break;
    case Kw::row: endRow(); break;
    case Kw::trowd:
        // A new row definition drops the previous one; merge flags before the first \cellx start
        // clean.
        m_rowDefs.clear();
        m_nextCell = CellDef();
        break;
    case Kw::cellx:
        // The cell's boundary is recorded only under the column limit, but the merge flags reset
        // either way.
        if (m_rowDefs.size() < size_t(MaxTableColumns)) {
            m_nextCell.right = param;
            m_rowDefs.push_back(m_nextCell);
        }
        m_nextCell = CellDef();
        break;
    case Kw::clmgf: m_nextCell.hMergeFirst = true; break;
    case Kw::clmrg: m_nextCell.hMergeNext = true; break;
    case Kw::clvmgf: m_nextCell.vMergeFirst = true; break;
    case Kw::clvmrg: m_nextCell.vMergeNext = true; break;
    case Kw::emdash: textUnit(0x2014); break;
    case Kw::endash: textUnit(0x2013); break;
    case Kw::bullet: textUnit(0x2022); break;
    case Kw::lquote: textUnit(0x2018); break;
    case Kw::rquote: textUnit(0x2019); break;
    case Kw::ldblquote: textUnit(0x201C); break;
    case Kw::rdblquote: textUnit(0x201D); break;
    case Kw::emspace: textUnit(0x2003); break;
    case Kw::enspace: textUnit(0x2002); break;
    case Kw::qmspace: textUnit(0x2005); break;
    case Kw::zwj: textUnit(0x200D); break;
    case Kw::zwnj: textUnit(0x200C); break;
    case Kw::ltrmark: textUnit(0x200E); break;
    case Kw::rtlmark: textUnit(0x200F); break;
    case Kw::uc: g.uc = std::clamp(param, 0, 10); break;
    // \ansicpg0 keeps the system code page rather than a code page of 0.
    case Kw::ansicpg: m_defaultCodePage = param > 0 ? param : platform::systemCodePage(); break;
    case Kw::mac: m_defaultCodePage = 10000; break;
    case Kw::pc: m_defaultCodePage = 437; break;
    case Kw::pca: m_defaultCodePage = 850; break;
    case Kw::deff:
        m_defaultFont = param;
        // \deff sets the current font as well, so text before any \f uses it.
        c.font = param;
        break;
    default: break;
    }
}

// An unknown font number gives the document code page. A \cpg wins over the charset. The ANSI,
// default and symbol charsets use the document code page; other charsets take the code page
// TFontInfo gives for them.
int Reader::codePageOf(int font) const
{
    const auto it = m_fonts.constFind(font);
    if (it == m_fonts.cend())
        return m_defaultCodePage;
    if (it->codePage > 0)
        return it->codePage;
    if (it->charset == ANSI_CHARSET || it->charset == DEFAULT_CHARSET || it->charset == SYMBOL_CHARSET)
        return m_defaultCodePage;
    TFontInfo probe;
    probe.Charset = it->charset;
    return probe.codePage();
}

void Reader::textByte(char c)
{
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (top().dest) {
    case Dest::Body:
        // bodyText may end the current run and start a new one, so the byte must be appended after
        // it.
        bodyText();
        m_runBytes.append(c);
        break;
    case Dest::FontTable:
        if (c == ';') {
            endFontEntry();
        } else if (m_fontName.size() < 256) {
            m_fontName += QChar(uchar(c));
        }
        break;
    case Dest::ColorTable:
        if (c == ';') {
            // An entry with no components is stored as -1, which colorOf treats as automatic; the
            // components then reset for the next entry.
            m_colors.append(m_colorSet ? (m_blue << 16 | m_green << 8 | m_red) : -1);
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        break;
    case Dest::FieldInst:
        // The instruction is limited to 4096 characters, counting both decoded text and pending
        // bytes.
        if (m_fields.back().size() + m_fieldBytes.size() < 4096)
            m_fieldBytes += c;
        break;
    case Dest::LevelText:
        // Bytes become characters by their value, so the length prefix and placeholder numbers
        // survive as they are; listStyleOf reads them by value.
        if (m_levelText.size() < 64)
            m_levelText += QChar(uchar(c));
        break;
    case Dest::ShapeName:
        // The property name is compared byte for byte with "pib" in destination().
        if (m_shapeProperty.size() < 64)
            m_shapeProperty += c;
        break;
    default: break;
    }
}

void Reader::textUnit(char16_t unit)
{
    switch (top().dest) {
    case Dest::Body:
        bodyText();
        // Bytes already gathered are decoded before the unit is appended, so the text stays in
        // order.
        if (!m_runBytes.isEmpty()) {
            m_runText += platform::decode(m_runBytes, codePageOf(m_runChar.font));
            m_runBytes.clear();
        }
        m_runText += QChar(unit);
        break;
    case Dest::FontTable:
        if (m_fontName.size() < 256)
            m_fontName += QChar(unit);
        break;
    case Dest::FieldInst:
        // Pending instruction bytes are decoded first so they stay ahead of this unit.
        flushFieldBytes();
        if (m_fields.back().size() < 4096)
            m_fields.back() += QChar(unit);
        break;
    case Dest::LevelText:
        if (m_levelText.size() < 64)
            m_levelText += QChar(unit);
        break;
    default: break;
    }
}

// Body text arrives: a table may start or end here, and a new run starts
// when the format changed since the run began.
void Reader::bodyText()
{
    const Group& g = top();
    // The same format and link continue the current run; anything else writes it out and starts a
    // new one.
    if (m_runOpen && g.chr == m_runChar && g.link == m_runLink)
        return;
    flushRun();
    enterContent();
    m_runOpen = true;
    m_runChar = g.chr;
    m_runLink = g.link;
}

void Reader::flushFieldBytes()
{
    if (m_fieldBytes.isEmpty())
        return;
    // Decoded with the font of the group in force when the bytes end, not the font they began in.
    m_fields.back() += platform::decode(m_fieldBytes, codePageOf(top().chr.font));
    m_fieldBytes.clear();
}

void Reader::flushRun()
{
    if (!m_runOpen)
        return;
    m_runOpen = false;
    if (!m_runBytes.isEmpty()) {
        m_runText += platform::decode(m_runBytes, codePageOf(m_runChar.font));
        m_runBytes.clear();
    }
    // Hidden text and runs that decode to nothing add no item.
    if (m_runText.isEmpty() || m_runChar.hidden) {
        m_runText.clear();
        return;
    }
    // The tag starts as the link; a hyperlink hook may rewrite it together with the style.
    QString tag = m_runLink;
    const int styleNo = textStyleOf(m_runChar, &tag);
    TCustomRVItemInfo item = TCustomRVItemInfo::makeText(std::move(m_runText), styleNo, 0, true);
    item.Tag = std::move(tag);
    // Reset after the move so the next run starts empty.
    m_runText = QString();
    addItem(std::move(item));
}

TFontInfo Reader::fontInfoOf(const CharState& c, bool jump) const
{
    TFontInfo style;
    style.Unicode = true;
    const auto font = m_fonts.constFind(c.font);
    // Without a known, named font, TFontInfo keeps its own default name and charset.
    if (font != m_fonts.cend() && !font->name.isEmpty()) {
        style.FontName = font->name;
        style.Charset = font->charset;
    }
    // Half points round up to whole points: 21 half points give 11 points, and the smallest result
    // is 1.
    style.Size = std::max(1, (c.halfPoints + 1) / 2);
    style.Style.set(fsBold, c.bold);
    style.Style.set(fsItalic, c.italic);
    style.Style.set(fsUnderline, c.underline);
    style.Style.set(fsStrikeOut, c.strike);
    // The underline type is set only when underlined, so text without underline keeps TFontInfo's
    // default type.
    if (c.underline)
        style.UnderlineType = c.underlineType;
    style.StyleEx.set(rvfsAllCaps, c.caps);
    style.SubSuperScriptType = c.script;
    style.Color = colorOf(m_colors, c.color, clWindowText);
    style.BackColor = colorOf(m_colors, c.back, clNone);
    style.CharScale = c.charScale;
    style.CharSpacing = c.spacing;
    // Only right-to-left runs get a direction; all other runs share the sheet's unspecified one.
    style.BiDiMode = c.rtl ? rvbdRightToLeft : rvbdUnspecified;
    style.Jump = jump;
    return style;
}

int Reader::textStyleOf(const CharState& c, QString* link)
{
    const bool jump = link && !link->isEmpty();
    // Plain text, and links when no hook is set, are looked up in the cache first; a miss finds or
    // adds the style in the sheet and caches its number.
    if (!jump || !m_options.hyperlink) {
        const StyleKey key{c, jump};
        const auto cached = m_styleCache.find(key);
        if (cached != m_styleCache.end())
            return cached->second;
        const int no = m_index.textStyle(fontInfoOf(c, jump));
        m_styleCache.emplace(key, no);
        return no;
    }
    TFontInfo style = fontInfoOf(c, true);
    // The hook may change both the style and the link text, so its result is not cached.
    m_options.hyperlink(style, *link);
    return m_index.textStyle(style);
}

int Reader::paraStyleOf(const ParaState& p)
{
    TParaInfo style;
    style.Alignment = p.align;
    // A paragraph whose \ls resolves to a list takes its indents from the list level instead.
    const bool listed = p.ls > 0 && listStyleOf(p.ls) >= 0;
    if (!listed) {
        style.LeftIndent = twipsToPixels(p.li);
        style.FirstIndent = twipsToPixels(p.fi);
    }
    style.RightIndent = twipsToPixels(p.ri);
    style.SpaceBefore = std::max(0, twipsToPixels(p.sb));
    style.SpaceAfter = std::max(0, twipsToPixels(p.sa));
    // With \slmult, 240 twips is single spacing: \sl360 gives 150%, kept within 10..1000. A
    // positive \sl alone is a minimum line height, a negative one an exact height, and 0 keeps the
    // default.
    if (p.sl != 0 && p.slmult) {
        style.LineSpacingType = rvlsPercent;
        style.LineSpacing = int(std::clamp<qint64>(qint64(p.sl) * 100 / 240, 10, 1000));
    } else if (p.sl > 0) {
        style.LineSpacingType = rvlsLineHeightAtLeast;
        style.LineSpacing = twipsToPixels(p.sl);
    } else if (p.sl < 0) {
        style.LineSpacingType = rvlsLineHeightExact;
        style.LineSpacing = twipsToPixels(-qint64(p.sl));
    }
    style.BiDiMode = p.bidi;
    style.Options.set(rvpaoKeepLinesTogether, p.keep);
    style.Options.set(rvpaoKeepWithNext, p.keepn);
    style.Background.Color = colorOf(m_colors, p.back, clNone);
    style.Tabs.assign(p.tabs.cbegin(), p.tabs.cend());
    return m_index.paraStyle(style);
}

// An \ls number gives a list id through the override table, and the list with that id gives the
// levels. Numbers without an override, or lists without levels, give -1.
int Reader::listStyleOf(int ls)
{
    const auto cached = m_listCache.constFind(ls);
    if (cached != m_listCache.cend())
        return *cached;
    int no = -1;
    const auto id = m_overrides.constFind(ls);
    const int listId = id != m_overrides.cend() ? *id : 0;
    for (const ListDef& def : m_lists) {
        if (def.id != listId || def.levels.empty() || id == m_overrides.cend())
            continue;
        TRVListInfo list;
        for (const ListLevelDef& l : def.levels) {
            TRVListLevel level;
            level.ListType = listTypeOf(l.nfc);
            level.StartFrom = l.startAt;
            QString format;
            // Index 0 is the length prefix and is skipped. Codes below 9 become placeholders and
            // ';' is dropped: "\'02\'00.;" gives "%0:s.".
            for (qsizetype k = 1; k < l.text.size(); ++k) {
                const char16_t ch = l.text[k].unicode();
                if (ch < 9)
                    format += QStringLiteral("%%1:s").arg(int(ch));
                else if (ch != u';')
                    format += QChar(ch);
            }
            level.FormatStringW = format;
            level.FormatString = platform::encode(format);
            // The marker stands at li + fi: li 720 with fi -360 puts it at 360 twips; negative
            // results become 0.
            level.LeftIndent = std::max(0, twipsToPixels(l.li));
            level.MarkerIndent = std::max(0, twipsToPixels(l.li + l.fi));
            level.FirstIndent = 0;
            const auto font = m_fonts.constFind(l.font);
            if (font != m_fonts.cend() && !font->name.isEmpty())
                level.Font.Name = font->name;
            list.Levels.push_back(std::move(level));
        }
        // Only the first list with a matching id is used.
        no = m_index.listStyle(list);
        break;
    }
    m_listCache.insert(ls, no);
    return no;
}

void Reader::addItem(TCustomRVItemInfo item)
{
    enterContent();
    addItemTo(target(), std::move(item));
}

// The first item of a paragraph opens it. For a listed paragraph, a marker item goes first, takes
// the page break and starts the paragraph, and the content joins it. A pending line break starts a
// new line; otherwise the item continues the paragraph.
void Reader::addItemTo(Target& t, TCustomRVItemInfo item)
{
    Document& doc = *t.doc;
    if (!t.paraOpen) {
        t.paraOpen = true;
        t.paraFirst = doc.ItemCount();
        t.pendingBR = false;
        // The format in force at the first item decides the list and page break. The rest of the
        // paragraph's style waits for closeParagraph.
        const ParaState& p = top().para;
        const bool pageBreak = t.pageBreak || p.pagebb;
        t.pageBreak = false;
        const int list = p.ls > 0 ? listStyleOf(p.ls) : -1;
        if (list >= 0) {
            auto marker = std::make_unique<TRVMarkerItemInfo>();
            marker->ListNo = list;
            // The level is clamped to the last level the list has.
            marker->Level = std::min(p.ilvl, int(m_sheet->ListStyles[size_t(list)].Levels.size()) - 1);
            TCustomRVItemInfo markerItem = TCustomRVItemInfo::makeNonText(std::move(marker), 0);
            markerItem.setOption(rvioPageBreakBefore, pageBreak);
            doc.appendItem(std::move(markerItem));
            item.setOption(rvioSameAsPrev, true);
        } else {
            item.setOption(rvioPageBreakBefore, pageBreak);
        }
    } else if (t.pendingBR) {
        item.setOption(rvioBR, true);
        t.pendingBR = false;
    } else {
        item.setOption(rvioSameAsPrev, true);
    }
    doc.appendItem(std::move(item));
}

void Reader::addEmptyText(Target& t)
{
    // An empty text item in the current format gives an empty paragraph or line something to hold
    // its style.
    addItemTo(t, TCustomRVItemInfo::makeText(QString(), textStyleOf(top().chr), 0, true));
}

void Reader::endParagraph()
{
    flushRun();
    enterContent();
    closeParagraph(target());
}

// Every item from paraFirst on gets the paragraph style in force now, as RTF applies paragraph
// properties at the paragraph mark.
void Reader::closeParagraph(Target& t)
{
    // An empty paragraph, or one that ends just after a \line, gets an empty text item so the last
    // line exists.
    if (!t.paraOpen || t.pendingBR)
        addEmptyText(t);
    const int paraNo = paraStyleOf(top().para);
    Document& doc = *t.doc;
    for (int i = t.paraFirst; i < doc.ItemCount(); ++i)
        doc.item(i).ParaNo = paraNo;
    t.paraOpen = false;
    t.pendingBR = false;
}

void Reader::lineBreak()
{
    flushRun();
    enterContent();
    Target& t = target();
    // A \line right after another, or at a paragraph's start, adds an empty text item first, so
    // each line break has a line before it.
    if (!t.paraOpen || t.pendingBR)
        addEmptyText(t);
    t.pendingBR = true;
}

void Reader::tab()
{
    // The pending run is written first so the tab follows its text.
    flushRun();
    auto tabItem = std::make_unique<TRVTabItemInfo>();
    tabItem->TextStyle = textStyleOf(top().chr);
    addItem(TCustomRVItemInfo::makeNonText(std::move(tabItem), 0));
}

void Reader::pageBreak()
{
    flushRun();
    enterContent();
    Target& t = target();
    // The open paragraph ends here, and the page break goes on whatever comes next.
    if (t.paraOpen)
        closeParagraph(t);
    t.pageBreak = true;
}

// Content is about to be added: start a table for a paragraph in one, and
// end the table when a paragraph outside it begins after its last row.
void Reader::enterContent()
{
    const bool intbl = top().para.intbl;
    if (intbl && !m_inTable) {
        flushRun();
        startTable();
    } else if (!intbl && m_inTable && m_row.cells.size() == 1 && m_row.cells.front()->isEmpty() && !m_cell.paraOpen) {
        finishTable();
    }
}

void Reader::startTable()
{
    // The body paragraph before the table is closed so that it does not take in items after the
    // table.
    if (m_body.paraOpen)
        closeParagraph(m_body);
    m_inTable = true;
    m_rows.clear();
    // Rows left from an earlier table were already moved out or cleared by finishTable; this
    // starts clean.
    m_row = PendingRow();
    startCell();
}

void Reader::startCell()
{
    // Each cell gets its own Document on the shared sheet; the items move into the table cell
    // later.
    m_row.cells.push_back(std::make_unique<Document>(m_sheet));
    m_cell = Target();
    m_cell.doc = m_row.cells.back().get();
}

void Reader::endCell()
{
    flushRun();
    // A cell mark makes its paragraph a table paragraph, whatever came before.
    top().para.intbl = true;
    if (!m_inTable)
        startTable();
    // A \cell always closes a paragraph, adding empty text if needed, so an empty cell still holds
    // one paragraph.
    closeParagraph(m_cell);
    startCell();
}

void Reader::endRow()
{
    flushRun();
    // A \row outside a table only writes the pending run.
    if (!m_inTable)
        return;
    if (m_cell.paraOpen)
        closeParagraph(m_cell);
    // The cell that the last \cell opened is dropped when nothing went into it.
    if (m_row.cells.back()->isEmpty())
        m_row.cells.pop_back();
    // A row left with no cells is not kept.
    if (!m_row.cells.empty()) {
        m_row.defs = m_rowDefs;
        m_rows.push_back(std::move(m_row));
    }
    m_row = PendingRow();
    startCell();
}

void Reader::finishTable()
{
    flushRun();
    if (m_cell.paraOpen)
        closeParagraph(m_cell);
    m_inTable = false;
    // The same trailing-cell rule as endRow, for a table whose last row has no \row.
    if (!m_row.cells.empty() && m_row.cells.back()->isEmpty())
        m_row.cells.pop_back();
    if (!m_row.cells.empty()) {
        m_row.defs = m_rowDefs;
        m_rows.push_back(std::move(m_row));
    }
    m_row = PendingRow();
    if (m_rows.empty())
        return;

    // The column grid: every distinct right boundary of every row.
    std::vector<int> grid;
    bool gridUsable = true;
    for (const PendingRow& row : m_rows) {
        // A row with fewer definitions than cells cannot be placed by boundaries. The whole table
        // then uses one column per cell, with no widths and no merges.
        if (row.defs.size() < row.cells.size())
            gridUsable = false;
        for (const CellDef& def : row.defs)
            grid.push_back(def.right);
    }
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    if (grid.size() > size_t(MaxTableColumns))
        gridUsable = false;

    struct Placed {
        int row, col, colSpan, rowSpan, width;
        Document* content;
    };
    std::vector<Placed> placed;
    int cols = 0;
    int rows = 0;
    // The number of grid boundaries at or left of `right`. For rows with \cellx2000\cellx4000 and
    // \cellx3000\cellx4000 the grid is 2000, 3000, 4000; the first row's second cell starts at
    // column 1 and spans 2.
    const auto columnOf = [&grid](int right) { return int(std::upper_bound(grid.begin(), grid.end(), right) - grid.begin()); };
    for (PendingRow& row : m_rows) {
        // Rows past the slot limit are left out; the table keeps the rows placed before them.
        if (qint64(rows + 1) * std::max<qint64>(cols, qint64(row.cells.size())) > MaxTableSlots) {
            m_damaged = true;
            break;
        }
        int col = 0;
        int previousRight = INT_MIN;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            int span = 1;
            int width = 0;
            if (gridUsable) {
                const int right = row.defs[i].right;
                const int start = previousRight == INT_MIN ? 0 : columnOf(previousRight);
                span = columnOf(right) - start;
                // Boundaries that do not increase cannot give a span. The grid is given up for the
                // rest of the table, and placed cells keep what they got.
                if (span < 1) {
                    gridUsable = false;
                    span = 1;
                } else {
                    col = start;
                    width = twipsToPixels(right - (previousRight == INT_MIN ? 0 : previousRight));
                }
                previousRight = right;
                // A horizontally continued cell widens the cell before it in the same row; its own
                // content is not placed.
                if (row.defs[i].hMergeNext && !placed.empty() && placed.back().row == rows) {
                    placed.back().colSpan += span;
                    col += span;
                    continue;
                }
            }
            placed.push_back({rows, col, span, 1, width, row.cells[i].get()});
            col += span;
        }
        cols = std::max(cols, col);
        ++rows;
    }
    if (rows == 0 || cols == 0)
        return;
    // Vertical merges: a continued cell joins the cell above it in its column.
    std::vector<int> owner(size_t(cols), -1);
    std::vector<bool> dropped(placed.size(), false);
    size_t p = 0;
    for (int r = 0; r < rows; ++r) {
        const PendingRow& row = m_rows[size_t(r)];
        size_t cellIndex = 0;
        for (; p < placed.size() && placed[p].row == r; ++p, ++cellIndex) {
            Placed& cell = placed[p];
            const CellDef* def = gridUsable && cellIndex < row.defs.size() ? &row.defs[cellIndex] : nullptr;
            const int above = owner[size_t(cell.col)];
            // A continued cell joins the owner only when their column spans match. For example,
            // \clvmgf in row 0 and \clvmrg in rows 1 and 2 give a row span of 3, and the continued
            // cells are dropped.
            if (def && def->vMergeNext && above >= 0 && placed[size_t(above)].colSpan == cell.colSpan) {
                placed[size_t(above)].rowSpan = r - placed[size_t(above)].row + 1;
                dropped[p] = true;
            } else {
                // Any other cell sets or clears the column's owner, so a merge never joins across
                // it.
                owner[size_t(cell.col)] = def && def->vMergeFirst ? int(p) : -1;
            }
        }
    }

    auto table = std::make_unique<TRVTableItemInfo>(rows, cols, m_doc);
    for (size_t i = 0; i < placed.size(); ++i) {
        if (dropped[i])
            continue;
        const Placed& cell = placed[i];
        // The cell is emptied before the items move in, so it holds only what the RTF gave.
        table->clearCell(cell.row, cell.col);
        TRVTableCellData& data = table->Cell(cell.row, cell.col);
        for (int k = 0; k < cell.content->ItemCount(); ++k)
            data.appendItem(std::move(cell.content->item(k)));
        // A cell with no items gets an empty paragraph in the default font.
        if (data.isEmpty())
            data.setParagraph(u"", textStyleOf(CharState{.font = m_defaultFont}));
        data.BestWidth = std::max(0, cell.width);
    }
    // Merges are applied after every cell has its content, so no content is moved into a cell that
    // a merge covers.
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& cell = placed[i];
        if (!dropped[i] && (cell.colSpan > 1 || cell.rowSpan > 1))
            table->MergeCells(cell.row, cell.col, cell.colSpan, cell.rowSpan);
    }
    m_rows.clear();
    Target& body = m_body;
    // The body paragraph is closed so that the table stands as its own item after it.
    if (body.paraOpen)
        closeParagraph(body);
    TCustomRVItemInfo item = TCustomRVItemInfo::makeNonText(std::move(table), 0);
    // A \page before the table breaks the page before the table.
    item.setOption(rvioPageBreakBefore, body.pageBreak);
    body.pageBreak = false;
    m_doc.appendItem(std::move(item));
}

void Reader::pictureData()
{
    const qsizetype end = m_data.size();
    PictureState& pic = m_picture;
    // Called repeatedly, since control words may interrupt the hex. highNibble carries a half byte
    // from one call to the next.
    while (m_pos < end) {
        const char c = m_data[m_pos];
        if (c == '\\' || c == '{' || c == '}')
            return;
        ++m_pos;
        const int v = hexValue(c);
        if (v < 0) {
            // Whitespace between hex digits is allowed; any other byte marks the picture bad.
            if (c != ' ' && c != '\r' && c != '\n' && c != '\t')
                pic.bad = true;
            continue;
        }
        // A bad picture keeps consuming its digits so that they are not read as text, but it
        // stores nothing.
        if (pic.bad)
            continue;
        if (pic.highNibble < 0) {
            pic.highNibble = v;
        } else {
            // Past the size limit the data is cleared at once to free it, and the picture is
            // marked bad.
            if (pic.data.size() >= MaxPictureBytes) {
                pic.bad = true;
                pic.data.clear();
                continue;
            }
            pic.data.append(char(pic.highNibble << 4 | v));
            pic.highNibble = -1;
        }
    }
}

void Reader::endPicture()
{
    // The state is moved out and reset first, so every return leaves the reader ready for the next
    // picture.
    PictureState pic = std::move(m_picture);
    m_picture = PictureState();
    if (pic.bad || pic.data.isEmpty()) {
        // A picture with no data is dropped without marking the document damaged; a bad one marks
        // it.
        m_damaged = m_damaged || pic.bad;
        return;
    }
    // Zero-size metafiles are dropped silently.
    if (isEmptyMetafile(pic))
        return;
    Picture image;
    switch (pic.kind) {
    case PictureKind::Jpeg: image = {"TJPEGImage", std::move(pic.data)}; break;
    case PictureKind::Png: image = {"TBitmap", bitmapOfPng(pic.data)}; break;
    case PictureKind::Dib: image = {"TBitmap", bitmapFileOf(pic.data)}; break;
    case PictureKind::Emf: image = {"TMetafile", std::move(pic.data)}; break;
    // A bare Windows metafile gets a placeable header sized from the goal size in twips. Without a
    // goal size the result is empty, and the document is marked damaged.
    case PictureKind::Wmf: image = {"TMetafile", placeableMetafileOf(pic.data, pic.goalw, pic.goalh)}; break;
    case PictureKind::None: return;
    }
    int width = 0;
    int height = 0;
    // Conversion failures and data whose size cannot be read mark the document damaged, and no
    // item is added.
    if (image.Data.isEmpty() || !pictureSize(image, width, height)) {
        m_damaged = true;
        return;
    }
    auto item = std::make_unique<TRVGraphicItemInfo>();
    if (pic.goalw > 0 && pic.goalh > 0) {
        // The goal size in twips is scaled by the percentages: goalw 1440 at scalex 50 gives 720
        // twips before conversion to pixels.
        const int shownWidth = twipsToPixels(int(std::min<qint64>(qint64(pic.goalw) * pic.scalex / 100, INT_MAX)));
        const int shownHeight = twipsToPixels(int(std::min<qint64>(qint64(pic.goalh) * pic.scaley / 100, INT_MAX)));
        // An explicit size is stored only when it differs from the image's own size by more than a
        // pixel; otherwise the image keeps its natural size.
        if (std::abs(shownWidth - width) > 1 || std::abs(shownHeight - height) > 1) {
            item->ImageWidth = std::max(1, shownWidth);
            item->ImageHeight = std::max(1, shownHeight);
        }
    }
    item->Image = std::move(image);
    addItem(TCustomRVItemInfo::makeNonText(std::move(item), 0));
    // Tells the shape's \shprslt, if one follows, to skip its substitute content.
    m_shapePicture = m_shapePicture || pic.ofShape;
}

} // namespace

ReadStatus ReadRTF(QByteArrayView rtf, Document& doc, const ReadOptions& options)
{
    // Items are appended to doc as it stands; only NotRTF leaves it untouched.
    return Reader(rtf, doc, options).run();
}

ReadStatus LoadRTFFile(const QString& fileName, Document& doc, const ReadOptions& options)
{
    QFile file(fileName);
    // The size is checked before reading, so a file that is too large is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return ReadStatus::FileError;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadStatus::FileError;
    // The document is cleared only after the whole file was read, so a failed open or read leaves
    // it unchanged.
    doc.clear();
    return ReadRTF(data, doc, options);
}

} // namespace rtf
