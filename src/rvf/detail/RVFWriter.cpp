/*
 * Turns a Document's items into RVF records appended to a byte array. WriteRVFItems builds a
 * Writer whose run() writes a header line, then optional background, style, document and layout
 * records, then one record per non-text item and one per run of joinable text items, each
 * checkpoint going just before its item. Every record starts with a header line of space-separated
 * tokens, the second counting the lines that follow. The last of those lines may be a hex line in
 * text mode or a length-prefixed block when rvfoSaveBinary is set. Notes and tables recurse with a
 * depth counter, and a document at or past MaxNesting that still holds documents is written
 * flattened.
 */
#include "rvf/Notes.h"
#include "rvf/Table.h"
#include "rvf/detail/RVFCore.h"
#include "rvf/detail/RecordIO.h"
#include "rvf/detail/StyleStreams.h"
#include "rvf/detail/TableStream.h"

#include "platform/CodePage.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>

namespace rvf::detail {

// Encodes with platform::encode's default code page, then passes the bytes through EncodeLineText;
// the names, tags, hints and properties below all go out this way.
QByteArray encodeNarrowLineText(QStringView text)
{
    return EncodeLineText(platform::encode(text));
}

// Each entry names one document parameter and sets exactly one of its integer, real or flag member
// pointers; writeDocParameters walks them in this order.
const DocParameterDef docParameterDefs[13] = {
    {"Units", &TRVDocParameters::Units, nullptr, nullptr},
    {"Orientation", &TRVDocParameters::Orientation, nullptr, nullptr},
    {"PageHeight", nullptr, &TRVDocParameters::PageHeight, nullptr},
    {"PageWidth", nullptr, &TRVDocParameters::PageWidth, nullptr},
    {"LeftMargin", nullptr, &TRVDocParameters::LeftMargin, nullptr},
    {"RightMargin", nullptr, &TRVDocParameters::RightMargin, nullptr},
    {"TopMargin", nullptr, &TRVDocParameters::TopMargin, nullptr},
    {"BottomMargin", nullptr, &TRVDocParameters::BottomMargin, nullptr},
    {"HeaderY", nullptr, &TRVDocParameters::HeaderY, nullptr},
    {"FooterY", nullptr, &TRVDocParameters::FooterY, nullptr},
    {"ZoomPercent", &TRVDocParameters::ZoomPercent, nullptr, nullptr},
    {"ZoomMode", &TRVDocParameters::ZoomMode, nullptr, nullptr},
    {"MirrorMargins", nullptr, nullptr, &TRVDocParameters::MirrorMargins},
};

namespace {

QByteArray num(qint64 value)
{
    return QByteArray::number(value);
}

// Reals of the document parameters: general format, 15 significant digits,
// a "." whatever the locale, an exponent only for very large or small values.
QByteArray realText(double value)
{
    // Catches both 0 and -0, so negative zero is written as "0" rather than "-0".
    if (value == 0)
        return "0";
    // 'e' with 14 decimals gives 15 significant digits: 1234.5 gives "1.23450000000000e+03".
    const QByteArray sci = QByteArray::number(value, 'e', 14);
    const qsizetype e = sci.indexOf('e');
    // The exponent is parsed with its sign from after the 'e': 3 in the example.
    const int exponent = sci.mid(e + 1).toInt();
    QByteArray digits = sci.left(e);
    const bool negative = digits.startsWith('-');
    digits.remove(0, negative ? 1 : 0);
    // Drops the point after the leading digit, leaving "123450000000000"; the loop below trims it
    // to "12345", keeping at least one digit.
    digits.remove(1, 1);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QByteArray text;
    // Scientific form for exponents of 15 and up or below -5: 1e20 becomes "1E20", 1.5e-7 becomes
    // "1.5E-7".
    if (exponent >= 15 || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += '.' + digits.mid(1);
        text += 'E' + QByteArray::number(exponent);
    } else if (exponent < 0) {
        // Leading zeros for small values: exponent -3 with digits "1" gives "0." + "00" + "1" =
        // "0.001".
        text = "0." + QByteArray(-exponent - 1, '0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // Digits that end before the point are padded: 100 has digits "1" and exponent 2, giving
        // "100".
        text = digits + QByteArray(exponent + 1 - digits.size(), '0');
    } else {
        // Otherwise the point goes after exponent+1 digits: "12345" with exponent 3 gives
        // "1234.5".
        text = digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
    }
    return negative ? '-' + text : text;
}

// Writes one Document into one output array for one request; run() does all the work. It holds
// references only, so the document, output and request must outlive it.
class Writer {
public:
    Writer(const Document& doc, QByteArray& out, const WriteRequest& request)
        : m_doc(doc)
        , m_out(out)
        , m_request(request)
        , m_options(doc.RVFOptions())
        , m_sheet(doc.styleSheet())
        , m_binary(m_options.has(rvfoSaveBinary))
    {
    }

    bool run();

private:
    // Appends the text and CR LF, reserving room for both in one grow call.
    void line(QByteArrayView text)
    {
        char* at = putBytes(text, grow(m_out, text.size() + 2));
        at[0] = '\r';
        at[1] = '\n';
    }
    // A 32-bit little-endian byte count, then the bytes: a 5-byte block starts with 05 00 00 00.
    void binaryBlock(QByteArrayView bytes)
    {
        char count[4];
        qToLittleEndian<qint32>(qint32(bytes.size()), count);
        m_out.append(count, 4);
        m_out += bytes;
    }
    // The last line of a record: a binary block or a hex line.
    void dataLine(QByteArrayView bytes)
    {
        if (m_binary)
            binaryBlock(bytes);
        else
            line(HexOfBytes(bytes));
    }
    // The mode token of a record whose body follows: 2 when the body is a binary block, 0 when it
    // is a hex line.
    int readMode() const { return m_binary ? 2 : 0; }
    // An empty tag is the bare token 0; any other tag is quoted.
    static void tagToken(LineBuilder& line, const QString& tag)
    {
        if (tag.isEmpty())
            line.token("0");
        else
            line.token(quoted(encodeNarrowLineText(tag)));
    }
    // A style by name where names are written and the index is in the sheet, else by index.
    template <class Styles> void styleToken(LineBuilder& line, const Styles& styles, int index) const;
    QByteArray textStyleText(int styleNo) const;

    void writeDocumentRecords();
    void writeStyleRecord(int kind, const QByteArray& collection);
    void writeDocParameters();
    void writeLayout();
    void writeBackground();
    void writeCheckpoint(const TRVCheckpoint& checkpoint);
    void writeTextGroup(int first, int count);
    bool writeNonText(const TCustomRVItemInfo& item);
    void header(const TCustomRVItemInfo& item, int lineCount, int mode, QByteArrayView tail);
    void extraLines(const TCustomRVItemInfo& item, QList<QByteArray>& lines) const;

    const Document& m_doc;
    QByteArray& m_out;
    const WriteRequest& m_request;
    TRVFOptions m_options;
    StyleSheet& m_sheet;
    bool m_binary;
};

// Names need rvfoUseStyleNames and an index inside styles; anything else, including -1, goes as
// the number.
template <class Styles> void Writer::styleToken(LineBuilder& line, const Styles& styles, int index) const
{
    if (m_options.has(rvfoUseStyleNames) && index >= 0 && size_t(index) < styles.size())
        line.token(quoted(encodeNarrowLineText(styles[size_t(index)].StyleName)));
    else
        line.token(index);
}

// One styleToken as bytes, for records that name a text style in their tail or lines (tabs,
// labels, sequences, notes).
QByteArray Writer::textStyleText(int styleNo) const
{
    LineBuilder text;
    styleToken(text, m_sheet.TextStyles, styleNo);
    return text.bytes();
}

bool Writer::run()
{
    // An empty document writes nothing, not even the header line, and still succeeds.
    if (m_doc.isEmpty())
        return true;
    line("-8 1 3");
    // Background and layout need both their option and the request's data; style and document
    // records go only into the root document.
    if (m_options.has(rvfoSaveBack) && m_request.background)
        writeBackground();
    if (m_doc.isRoot())
        writeDocumentRecords();
    if (m_options.has(rvfoSaveLayout) && m_request.layout)
        writeLayout();

    // Index of the first text item of the pending group, or -1 when none is pending.
    int groupStart = -1;
    for (int i = 0; i < m_doc.ItemCount(); ++i) {
        const TCustomRVItemInfo& item = m_doc.item(i);
        if (item.isText()) {
            if (groupStart >= 0) {
                const TCustomRVItemInfo& first = m_doc.item(groupStart);
                // An item joins only if neither it nor the group's first item continues a
                // paragraph, style, paragraph, low four option bits, tag and hint match, and it
                // has no checkpoint; the group header carries these once, so three same-style
                // paragraphs become one record with count 3.
                const bool joins = !item.continuesParagraph() && !first.continuesParagraph() && item.StyleNo == first.StyleNo
                    && item.ParaNo == first.ParaNo && (item.ItemOptions & 15) == (first.ItemOptions & 15) && item.Tag == first.Tag
                    && item.Hint == first.Hint && !item.Checkpoint;
                if (joins)
                    continue;
                // A mismatch closes the group before i, and this item starts the next one.
                writeTextGroup(groupStart, i - groupStart);
            }
            groupStart = i;
            continue;
        }
        // A non-text item closes any pending group first, keeping records in item order.
        if (groupStart >= 0)
            writeTextGroup(groupStart, i - groupStart);
        groupStart = -1;
        if (item.Checkpoint)
            writeCheckpoint(*item.Checkpoint);
        // An item that cannot be written stops the run at once; what was appended so far stays in
        // the output.
        if (!writeNonText(item))
            return false;
    }
    // Flush the group still open after the last item; the trailing checkpoint comes after
    // everything.
    if (groupStart >= 0)
        writeTextGroup(groupStart, m_doc.ItemCount() - groupStart);
    if (m_doc.TrailingCheckpoint)
        writeCheckpoint(*m_doc.TrailingCheckpoint);
    return true;
}

void Writer::writeStyleRecord(int kind, const QByteArray& collection)
{
    // Line count 2 covers the sheet-name line and the data line; kind says which collection the
    // data holds.
    line("-9 2 0 0 " + num(readMode()) + " 0 " + num(kind));
    line(m_sheet.Name);
    dataLine(collection);
}

void Writer::writeDocumentRecords()
{
    // Kinds written: 1 text styles, 2 paragraph and 4 list styles (both under rvfoSaveParaStyles),
    // 5 document properties, 7 document parameters.
    if (m_options.has(rvfoSaveTextStyles))
        writeStyleRecord(1, writeTextStyles(m_sheet.TextStyles));
    if (m_options.has(rvfoSaveParaStyles)) {
        writeStyleRecord(2, writeParaStyles(m_sheet.ParaStyles));
        writeStyleRecord(4, writeListStyles(m_sheet.ListStyles));
    }
    if (!m_options.has(rvfoSaveDocProperties))
        return;
    const QStringList& properties = m_doc.context().DocProperties;
    // The properties record appears only when there are properties, one line each; the parameters
    // record is written regardless.
    if (!properties.isEmpty()) {
        line("-9 " + num(properties.size()) + " 0 0 0 0 5");
        for (const QString& property : properties)
            line(encodeNarrowLineText(property));
    }
    writeDocParameters();
}

void Writer::writeDocParameters()
{
    QList<QByteArray> lines;
    // Without parameters the record is still written, with a line count of 0.
    if (const TRVDocParameters* p = m_doc.context().DocParameters.get()) {
        const TRVDocParameters defaults;
        for (const DocParameterDef& def : docParameterDefs) {
            // Only the member pointer an entry sets can pass its test; integers must differ
            // exactly, reals by more than 1e-20, and flags are written only when set, as "=1".
            if (def.integer && p->*def.integer != defaults.*def.integer)
                lines.append(QByteArray(def.name) + '=' + num(p->*def.integer));
            else if (def.real && !(std::fabs(p->*def.real - defaults.*def.real) <= 1e-20))
                lines.append(QByteArray(def.name) + '=' + realText(p->*def.real));
            else if (def.flag && p->*def.flag)
                lines.append(QByteArray(def.name) + "=1");
        }
    }
    line("-9 " + num(lines.size()) + " 0 0 0 0 7");
    for (const QByteArray& l : lines)
        line(l);
}

void Writer::writeLayout()
{
    const TRVLayoutInfo& layout = *m_request.layout;
    // Kind 0 for the root, 1 for a nested document; only the root form carries margins, widths and
    // bidi mode.
    const int kind = m_doc.isRoot() ? 0 : 1;
    const bool continuation = layout.FirstParaAborted || layout.LastParaAborted;
    QByteArray block;
    auto int32 = [&](qint32 value) {
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        block.append(bytes, 4);
    };
    int32(kind);
    // 25 for a root, 0 otherwise, plus 16 when either end paragraph is aborted: a root with an
    // aborted last paragraph writes 41.
    int32((kind == 0 ? 25 : 0) + (continuation ? 16 : 0));
    // The root part is six 32-bit values and one BiDiMode byte, so a root block without
    // continuation is 33 bytes; a continuation adds 16 more.
    if (kind == 0) {
        for (int value : {layout.LeftMargin, layout.RightMargin, layout.TopMargin, layout.BottomMargin, layout.MinTextWidth,
                 layout.MaxTextWidth})
            int32(value);
        block.append(char(layout.BiDiMode));
    }
    if (continuation) {
        int32(layout.FirstParaAborted ? 1 : 0);
        int32(layout.LastParaAborted ? 1 : 0);
        int32(layout.FirstMarkerListNo);
        int32(layout.FirstMarkerLevel);
    }
    // Two lines follow: an empty line where style and background records put a name, then the
    // block.
    line("-9 2 0 0 " + num(readMode()) + " 0 3");
    line("");
    dataLine(block);
}

void Writer::writeBackground()
{
    const TRVBackground& background = *m_request.background;
    const QByteArray styleAndColor = num(background.Style) + ' ' + num(m_request.color);
    // No image or style 0 gives a header-only record that still carries style and color.
    if (background.Image.isEmpty() || background.Style == 0) {
        line("-7 0 -1 0 0 0 " + styleAndColor);
        return;
    }
    // Otherwise the image's class name line and its data line follow.
    line("-7 2 0 0 " + num(readMode()) + " 0 " + styleAndColor);
    line(background.Image.ClassName);
    dataLine(background.Image.Data);
}

void Writer::writeCheckpoint(const TRVCheckpoint& checkpoint)
{
    // A one-line record: tag, raise-event and persistent flags as 0 or 1 in the header, then the
    // name.
    LineBuilder header;
    header.token("-2 1 0 0 0");
    tagToken(header, checkpoint.Tag);
    header.token(checkpoint.RaiseEvent ? 1 : 0);
    header.token(checkpoint.Persistent ? 1 : 0);
    header.writeTo(m_out);
    line(encodeNarrowLineText(checkpoint.Name));
}

void Writer::writeTextGroup(int first, int count)
{
    const TCustomRVItemInfo& lead = m_doc.item(first);
    // Only the lead can hold a checkpoint, since run() never joins an item that has one.
    if (lead.Checkpoint)
        writeCheckpoint(*lead.Checkpoint);
    // A text that would end its line early (a line end in code-page text, a
    // paragraph separator or NUL in Unicode text) goes as hex Unicode lines,
    // which carry any text and read back to the same item.
    bool carriedAsHex = false;
    // NUL ends a line in both forms; Unicode items also end at U+2029, code-page items at CR or
    // LF.
    const auto endsLine = [&lead](char16_t u) { return u == 0 || (lead.isUnicode() ? u == 0x2029 : (u == u'\r' || u == u'\n')); };
    // One such text anywhere in the group switches the whole group, so the scan stops at the
    // first.
    for (int i = first; i < first + count && !carriedAsHex; ++i) {
        const QString& text = m_doc.item(i).Text;
        carriedAsHex = std::any_of(text.utf16(), text.utf16() + text.size(), endsLine);
    }
    const bool unicode = lead.isUnicode() || carriedAsHex;
    // In text mode every Unicode group is hex; in binary mode only forced groups are, and other
    // Unicode text goes raw.
    const bool hex = unicode && (!m_binary || carriedAsHex);
    LineBuilder header;
    styleToken(header, m_sheet.TextStyles, lead.StyleNo);
    header.token(count);
    styleToken(header, m_sheet.ParaStyles, lead.continuesParagraph() ? -1 : lead.ParaNo);
    // rvioUnicode is set whenever the lines carry Unicode, including code-page items forced to
    // hex.
    header.token((lead.ItemOptions & 15) | (unicode ? rvioUnicode : 0));
    // 3 marks hex Unicode lines, 0 plain lines or raw Unicode.
    header.token(hex ? 3 : 0);
    tagToken(header, lead.Tag);
    // The hint token is present only when the hint is non-empty.
    if (!lead.Hint.isEmpty())
        header.token(quoted(encodeNarrowLineText(lead.Hint)));
    header.writeTo(m_out);
    const TFontInfos& styles = m_sheet.TextStyles;
    // Members share the lead's style, so one code page serves all; a style past the sheet's end
    // falls back to the system code page.
    const int codePage = lead.StyleNo < int(styles.size()) ? styles[size_t(lead.StyleNo)].codePage() : platform::systemCodePage();
    for (int i = first; i < first + count; ++i) {
        const QString& text = m_doc.item(i).Text;
        if (!unicode) {
            line(platform::encode(text, codePage));
        } else if (hex) {
            // The hex digits of the UTF-16LE bytes, each unit low byte first.
            char* at = grow(m_out, text.size() * 4 + 2);
            for (const QChar c : text) {
                at = putHexByte(quint8(c.unicode()), at);
                at = putHexByte(quint8(c.unicode() >> 8), at);
            }
            at[0] = '\r';
            at[1] = '\n';
        } else {
            // UTF-16LE units ended by a paragraph separator.
            char* at = grow(m_out, text.size() * 2 + 2);
            for (const QChar c : text) {
                qToLittleEndian<quint16>(c.unicode(), at);
                at += 2;
            }
            // U+2029 little-endian, low byte first.
            at[0] = '\x29';
            at[1] = '\x20';
        }
    }
}

void Writer::header(const TCustomRVItemInfo& item, int lineCount, int mode, QByteArrayView tail)
{
    // Header of non-text records: StyleNo always as a number, then line count, paragraph style (-1
    // when continuing a paragraph), low four option bits, mode, tag, and the tail as given.
    LineBuilder tokens;
    tokens.token(item.StyleNo);
    tokens.token(lineCount);
    styleToken(tokens, m_sheet.ParaStyles, item.continuesParagraph() ? -1 : item.ParaNo);
    tokens.token(item.ItemOptions & 15);
    tokens.token(mode);
    tagToken(tokens, item.Tag);
    tokens.token(tail);
    tokens.writeTo(m_out);
}

// The extra-property lines of an item, in the order each class writes them.
void Writer::extraLines(const TCustomRVItemInfo& item, QList<QByteArray>& lines) const
{
    auto integer = [&](const char* name, int value) { lines.append(QByteArray(name) + '=' + num(value)); };
    auto text
        = [&](const char* name, const QString& value) { lines.append(QByteArray(name) + '=' + encodeNarrowLineText(value)); };
    // Hint and unremovable come first for every item kind.
    if (!item.Hint.isEmpty())
        text("hint", item.Hint);
    if (item.Data->DeleteProtect)
        integer("unremovable", 1);
    // Tables add only an optional background file name.
    if (const auto* table = item.as<TRVTableItemInfo>()) {
        if (!table->BackgroundImageFileName.isEmpty())
            text("filename", table->BackgroundImageFileName);
        return;
    }
    const auto* rect = item.as<TRVRectItemInfo>();
    // Tabs and items that are not TRVRectItemInfo add nothing more.
    if (!rect || item.StyleNo == rvsTab)
        return;
    if (rect->VShift != 0)
        integer("vshift", rect->VShift);
    if (rect->VShiftAbs)
        integer("vshiftabs", 1);
    if (rect->Spacing != 1)
        integer("spacing", rect->Spacing);
    if (const auto* graphic = item.as<TRVGraphicItemInfo>()) {
        if (graphic->NoResize)
            integer("resizable", 0);
        if (graphic->ImageWidth > 0)
            integer("width", graphic->ImageWidth);
        if (graphic->ImageHeight > 0)
            integer("height", graphic->ImageHeight);
        if (graphic->MinHeightOnPage > 0)
            integer("minheightonpage", graphic->MinHeightOnPage);
        if (graphic->NoHTMLImageSize)
            integer("nohtmlsize", 1);
        if (graphic->Interval > 0)
            integer("ainterval", graphic->Interval);
        // Transparency goes only with images of class "TBitmap"; tcolor follows only tmode 1.
        if (graphic->Image.ClassName == "TBitmap" && graphic->Transparent) {
            integer("transparent", 1);
            integer("tmode", graphic->TransparentMode);
            if (graphic->TransparentMode == 1)
                integer("tcolor", graphic->TransparentColor);
        }
        if (!graphic->FileName.isEmpty())
            text("filename", graphic->FileName);
        if (!graphic->Alt.isEmpty())
            text("alt", graphic->Alt);
    } else if (const auto* bullet = item.as<TRVBulletItemInfo>()) {
        if (bullet->NoHTMLImageSize)
            integer("nohtmlsize", 1);
        if (!bullet->Alt.isEmpty())
            text("alt", bullet->Alt);
    } else if (const auto* control = item.as<TRVControlItemInfo>()) {
        if (control->MinHeightOnPage > 0)
            integer("minheightonpage", control->MinHeightOnPage);
        if (control->Resizable != 0)
            integer("resizable", control->Resizable);
        if (!control->Visible)
            integer("visible", 0);
    } else if (const auto* marker = item.as<TRVMarkerItemInfo>()) {
        if (marker->NoHTMLImageSize)
            integer("nohtmlsize", 1);
    }
}

// The four label lines that labels, sequences and notes share.
QList<QByteArray> labelSettings(const TRVLabelItemInfo& label, const QByteArray& styleText)
{
    // Order: text style, the two settings, then the protect keyword.
    return {styleText, num(label.Setting1), num(label.Setting2), label.Protected ? "protect" : "no-protect"};
}

bool Writer::writeNonText(const TCustomRVItemInfo& item)
{
    // Extras are gathered before the switch; tabs drop them and tables append a "1" after them.
    QList<QByteArray> extras;
    extraLines(item, extras);
    const QByteArray name = encodeNarrowLineText(item.Text);
    QList<QByteArray> lines;
    // The last line of a record with a body: a binary block or a hex line.
    std::function<bool(QByteArray&)> last;
    // Stays 0 without a body, 1 marks a picture or control saved without its body, readMode() when
    // a body follows.
    int mode = 0;
    QByteArray tail;
    switch (item.StyleNo) {
    case rvsBreak: {
        const auto* brk = item.as<TRVBreakItemInfo>();
        tail = num(brk->Color) + ' ' + num(brk->Style) + ' ' + num(brk->Width);
        break;
    }
    // Tabs are header-only, their text style as the tail; extras are never written for them.
    case rvsTab: header(item, 0, 0, textStyleText(item.as<TRVTabItemInfo>()->TextStyle)); return true;
    case rvsPicture:
    case rvsHotPicture: {
        const auto* graphic = item.as<TRVGraphicItemInfo>();
        tail = num(graphic->VAlign);
        lines.append(name);
        // With rvfoSavePicturesBody: name, class name, then image data; without it only the name
        // line, with mode 1.
        if (m_options.has(rvfoSavePicturesBody)) {
            mode = readMode();
            lines.append(graphic->Image.ClassName);
            last = [graphic](QByteArray& out) {
                out += graphic->Image.Data;
                return true;
            };
        } else {
            mode = 1;
        }
        break;
    }
    case rvsComponent: {
        const auto* control = item.as<TRVControlItemInfo>();
        tail = num(control->VAlign);
        lines.append(name);
        if (m_options.has(rvfoSaveControlsBody)) {
            mode = readMode();
            lines.append(control->ClassName);
            last = [control](QByteArray& out) {
                out += control->ComponentData;
                return true;
            };
        } else {
            mode = 1;
        }
        break;
    }
    case rvsBullet:
    case rvsHotspot: {
        const auto* bullet = item.as<TRVBulletItemInfo>();
        tail = num(bullet->ImageListNo) + ' ' + num(bullet->ImageIndex);
        if (const auto* hotspot = item.as<TRVHotspotItemInfo>())
            tail += ' ' + num(hotspot->HotImageIndex);
        lines.append(name);
        break;
    }
    case rvsListMarker: {
        const auto* marker = item.as<TRVMarkerItemInfo>();
        // The list goes by name under the same conditions styleToken uses.
        const bool byName
            = m_options.has(rvfoUseStyleNames) && marker->ListNo >= 0 && size_t(marker->ListNo) < m_sheet.ListStyles.size();
        tail = (byName ? quoted(encodeNarrowLineText(m_sheet.ListStyles[size_t(marker->ListNo)].StyleName)) : num(marker->ListNo))
            + ' ' + num(marker->Level) + ' ' + num(marker->StartFrom) + ' ' + num(marker->Reset ? 1 : 0);
        break;
    }
    case rvsLabel:
    case rvsNoteReference: {
        const auto* label = item.as<TRVLabelItemInfo>();
        tail = num(label->VAlign);
        // Only labels carry a text line; note references start with the settings.
        if (item.StyleNo == rvsLabel)
            lines.append(encodeNarrowLineText(label->LabelText));
        lines += labelSettings(*label, textStyleText(label->TextStyle));
        lines.append(name);
        break;
    }
    case rvsSequence: {
        const auto* seq = item.as<TRVSeqItemInfo>();
        tail = num(seq->VAlign);
        // Sequence lines: name, number type, reset, start, four settings, item name, format
        // string.
        lines = {encodeNarrowLineText(seq->SeqName), num(seq->NumberType), num(seq->Reset ? 1 : 0), num(seq->StartFrom)};
        lines += labelSettings(*seq, textStyleText(seq->TextStyle));
        lines += {name, encodeNarrowLineText(seq->FormatString)};
        break;
    }
    case rvsFootnote:
    case rvsEndnote: {
        const auto* note = item.as<TCustomRVNoteItemInfo>();
        tail = num(note->VAlign);
        mode = readMode();
        lines = labelSettings(*note, textStyleText(note->TextStyle));
        lines += {num(note->Reset ? 1 : 0), num(note->StartFrom), name};
        // The note's text is written one level deeper into the body buffer, and its result becomes
        // the record's.
        last = [note, depth = m_request.depth + 1](
                   QByteArray& out) { return WriteRVFItems(note->NoteText(), out, {.depth = depth}); };
        break;
    }
    case rvsTable:
        mode = readMode();
        lines.append(name);
        extras.append("1");
        // The table body is written at this document's depth; item stays valid because last runs
        // before this call returns.
        last = [&item, depth = m_request.depth](QByteArray& out) {
            writeTableComponent(*item.as<TRVTableItemInfo>(), out, depth);
            return true;
        };
        break;
    // Unknown kinds write nothing and fail the whole run.
    default: return false;
    }
    // Lines plus extras plus one for a body: a footnote with no extras has 4 settings + 3 lines +
    // body = 8.
    header(item, int(lines.size() + extras.size()) + (last ? 1 : 0), mode, tail);
    for (const QByteArray& l : lines)
        line(l);
    for (const QByteArray& l : extras)
        line(l);
    if (!last)
        return true;
    // Text mode collects the body apart, then writes it as one hex line before returning its
    // result.
    if (!m_binary) {
        QByteArray bytes;
        const bool ok = last(bytes);
        line(HexOfBytes(bytes));
        return ok;
    }
    // The block goes straight into the stream, its count filled in afterwards.
    const qsizetype countAt = m_out.size();
    m_out.append("\0\0\0\0", 4);
    const bool ok = last(m_out);
    // The count excludes its own 4 bytes: a 300-byte body stores 300.
    qToLittleEndian<qint32>(qint32(m_out.size() - countAt - 4), m_out.data() + countAt);
    return ok;
}

} // namespace

bool WriteRVFItems(const Document& doc, QByteArray& out, const WriteRequest& request)
{
    // A document as deep as documents go is written with every table and
    // note in it, at any depth, flattened.
    if (request.depth >= MaxNesting && std::any_of(doc.begin(), doc.end(), holdsDocuments))
        return Writer(flattenedCopy(doc), out, request).run();
    // The flattened copy above, a temporary, lives until its run() returns; any other document is
    // written as it is.
    return Writer(doc, out, request).run();
}

void WritePrefixedRVF(const Document& cell, QByteArray& out, int depth)
{
    // The same 4-byte little-endian prefix as binary bodies, patched once the cell's items are
    // written.
    const qsizetype countAt = out.size();
    out.append("\0\0\0\0", 4);
    WriteRVFItems(cell, out, {.depth = depth});
    // The length counts the items' bytes only, not the prefix.
    qToLittleEndian<qint32>(qint32(out.size() - countAt - 4), out.data() + countAt);
}

} // namespace rvf::detail
