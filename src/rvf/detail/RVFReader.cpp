/*
 * Reads an RVF stream into a Document, inserting items at a caller-chosen index and reporting
 * where the first one went. A Reader walks the stream record by record: each header line is parsed
 * into TRVFHeader, then the record's announced lines are read as text, UTF-16 or binary, and each
 * line is handed to a handler chosen by the record's style number. Style records build the
 * session's style maps, which later headers pass their style numbers through. Text lines become
 * items at once; other items are built across their lines and inserted when the record ends. Notes
 * and table cells are read by nested ReadRVFItems calls sharing the session and its depth; past
 * MaxNesting, their streams are stacked and walked in line instead. The order of calls is run,
 * then walk, then finish on success.
 */
#include "rvf/Notes.h"
#include "rvf/Table.h"
#include "rvf/detail/RVFCore.h"
#include "rvf/detail/RecordIO.h"
#include "rvf/detail/StyleStreams.h"
#include "rvf/detail/TableStream.h"

#include "platform/CodePage.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace rvf::detail {

using namespace Qt::Literals::StringLiterals;

namespace {

// The parsed header line of a record.
struct TRVFHeader {
    // Nonnegative for a text item (the stream's text style, replaced by the sheet index once
    // mapped); negative for an item kind or a special record.
    int StyleNo = 0;
    // How many lines follow the header; a negative count fails the header.
    int LineCount = 0;
    // A paragraph style number, or -1 when the item may continue the paragraph before it.
    int ParaNo = 0;
    // Masked to its low four bits once read.
    int ItemOptions = 0;
    // Mode 2 makes the record's last line a length-prefixed binary block; mode 3 makes a Unicode
    // text record hex-encoded; mode 1 makes every picture or component line after its first an
    // extra property.
    int ReadMode = 0;
    QString Tag;
    // Chooses what a document record carries: 1, 2 and 4 text, paragraph and list styles, 3
    // layout, 5 a document property, 7 document parameters.
    int DocRecordKind = 0;
    // Optional trailing tokens of a checkpoint header; each stays 0 when absent.
    int CheckpointRaiseEvent = 0;
    int CheckpointPersistent = 0;
    // Set when the number came as a quoted name, so the session's style maps do not apply to it.
    bool styleByName = false;
    bool paraByName = false;
};

// The negative style numbers that make an item; any other negative number not handled as a special
// record is a record whose lines are skipped.
bool isKnownItemKind(int styleNo)
{
    switch (styleNo) {
    case rvsBreak:
    case rvsPicture:
    case rvsHotspot:
    case rvsComponent:
    case rvsBullet:
    case rvsHotPicture:
    case rvsListMarker:
    case rvsTab:
    case rvsTable:
    case rvsLabel:
    case rvsSequence:
    case rvsFootnote:
    case rvsEndnote:
    case rvsNoteReference: return true;
    default: return false;
    }
}

// Builds map from each fresh index to a target index, adding styles to target where needed. In
// insert-map mode each fresh style goes to the most similar target style, ties keeping the first,
// and to 0 when target is empty. Otherwise an equal style is looked for at the same index, then
// anywhere, else appended. Example: target [A, B], fresh [A, C, B] gives C appended at 2, then B
// (target[2] is now C) found at 1: map [0, 2, 1].
template <class Styles> void takeStyles(Styles& target, Styles fresh, StyleMap& map, TRVFReaderStyleMode mode)
{
    map.made = true;
    map.to.assign(fresh.size(), 0);
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (mode == rvf_sInsertMap) {
            int best = 0;
            int bestScore = -1;
            for (size_t j = 0; j < target.size(); ++j) {
                const int score = similarity(target[j], fresh[i]);
                if (score > bestScore) {
                    bestScore = score;
                    best = int(j);
                }
            }
            map.to[i] = best;
            continue;
        }
        if (i < target.size() && target[i] == fresh[i]) {
            map.to[i] = int(i);
            continue;
        }
        const auto found = std::find(target.begin(), target.end(), fresh[i]);
        if (found != target.end()) {
            map.to[i] = int(found - target.begin());
        } else {
            map.to[i] = int(target.size());
            target.push_back(fresh[i]);
        }
    }
}

// One reader per ReadRVFItems call. It borrows the document, request and session by reference; the
// request's index is written back, and nested reads made from here share the same session.
class Reader {
public:
    // The root context, style sheet and options are taken from the document once; warnings and
    // errors go to the root context.
    Reader(Document& doc, QByteArrayView data, ReadRequest& request, ReadSession& session)
        : m_doc(doc)
        , m_data(data)
        , m_request(request)
        , m_session(session)
        , m_root(doc.context())
        , m_sheet(doc.styleSheet())
        , m_options(doc.RVFOptions())
    {
    }

    bool run();

private:
    bool walk();
    // Lines: each fails at the end of the data, so a record that announces
    // more lines than the data holds fails the read.
    bool textLine(QByteArrayView& line, bool& crlf);
    // A line of little-endian UTF-16 units ended by U+2029 or a zero unit.
    bool unicodeLine(QByteArrayView& units);
    // A block of a 32-bit little-endian byte count followed by that many bytes.
    bool binaryBlock(QByteArrayView& block);

    bool writtenVersionRecord();
    bool readHeader(QByteArrayView line, bool crlf);
    bool readItemTail(TokenCursor& tail);
    bool mapTextStyle(int& styleNo, bool byName);
    bool mapParaNo();
    bool binaryLastLine() const;
    bool recordLine(int k, QByteArrayView line);
    bool documentRecordLine(int k, QByteArrayView line);
    bool itemLine(int k, QByteArrayView line);
    bool extraLine(QByteArrayView line);
    bool labelLine(int k, QByteArrayView line, TRVLabelItemInfo& label);
    bool lastLineBytes(QByteArrayView line, QByteArray& bytes) const;
    bool lastLineInPlace(QByteArrayView& line, QByteArray& decoded) const;
    bool textItemLine(QByteArrayView line, bool last);
    bool endOfRecord();
    bool insertItem(TCustomRVItemInfo&& item);
    bool flatten(QByteArrayView line, bool table);
    void resumeStream();
    // Only a read that may replace styles, into a root document, takes its parameters.
    bool takesDocParameters() const { return m_request.replaceStyles && m_options.has(rvfoLoadDocProperties) && m_doc.isRoot(); }
    bool readDocParameter(QByteArrayView line);
    bool readLayout(QByteArrayView block);
    bool finish();

    // A style number, or a quoted style name looked up with the function given.
    bool styleToken(TokenCursor& t, int& number, bool& byName, int (*lookup)(const StyleSheet&, QStringView))
    {
        // byName is set only when the token is quoted, so a numbered token leaves an earlier value
        // in place.
        if (!t.nextIsQuote())
            return t.ReadIntToken(number);
        return styleByName(t, number, byName, lookup);
    }
    bool styleByName(TokenCursor& t, int& number, bool& byName, int (*lookup)(const StyleSheet&, QStringView));
    // Undoes the name-encoding, then decodes as UTF-8 when the version record asked for it, else
    // in the system code page.
    QString decodeText(QByteArrayView encoded) const
    {
        const QByteArray bytes = DecodeLineText(encoded);
        return m_utf8 ? QString::fromUtf8(bytes) : platform::decode(bytes);
    }
    // Warnings only accumulate in the root context; they never stop the read by themselves.
    void warn(RVFWarning warning) { m_root.Warnings.include(warning); }

    Document& m_doc;
    // The stream being walked; replaced whenever resumeStream switches to a waiting stream.
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    ReadRequest& m_request;
    ReadSession& m_session;
    RootContext& m_root;
    StyleSheet& m_sheet;
    TRVFOptions m_options;

    // The stream's version, 1.0 until a version record sets it; header parsing depends on it.
    int m_major = 1;
    int m_minor = 0;
    // Set by a version record whose third token is positive; no header sets it back to false.
    bool m_utf8 = false;
    TRVFHeader m_h;
    // Whether the current header made an item in m_item; records without one skip their lines.
    bool m_hasItem = false;
    // An item flagged here is dropped at insertion while the read goes on.
    bool m_itemInvalid = false;
    TCustomRVItemInfo m_item;
    // A checkpoint waiting for the next item inserted; whatever is left at the end becomes the
    // document's trailing checkpoint.
    std::unique_ptr<TRVCheckpoint> m_pending;
    // Whether the pending checkpoint was taken from the document, so a failed read can give it
    // back.
    bool m_pendingWasTrailing = false;
    // The class name from a background record's first line, kept for its data line.
    QByteArray m_backClass;
    // The index of the line being read in the current record; text lines after the first start
    // paragraphs of their own.
    int m_textLine = 0;
    // Where the next item goes; it advances by one per insertion.
    int m_index = 0;
    // The clamped starting index; finish restyles the paragraph around it.
    int m_callerIndex = 0;
    // True until the first item is inserted; it decides request.index, the append rules, and
    // whether style records still count.
    bool m_first = true;

    // A stream read in the place of a table or note too deep to keep (the
    // content of one of its documents), or the rest of the stream it
    // interrupted. They are read in turn rather than each by a reader of its
    // own, so that however deep they nest, nothing recurses.
    struct Stream {
        // A stream pushed from a flattened item starts at position 0 with version 1.0 and without
        // UTF-8, so it relies on its own version record.
        QByteArrayView data;
        qsizetype pos = 0;
        int major = 1;
        int minor = 0;
        bool utf8 = false;
    };
    std::vector<Stream> m_streams; // waiting, the next last
    // Hex lines of such items, decoded, which streams may lie in: a byte
    // array keeps its bytes where they are when the vector moves it, and a
    // vector costs nothing until it is used, as a deque would for every cell.
    std::vector<QByteArray> m_decoded;
    // Set by resumeStream; the next item inserted starts a paragraph and clears it.
    bool m_startsParagraph = false;
};

// The looked-up number is not checked here; mapTextStyle and mapParaNo range-check it later,
// bypassing the session's maps.
bool Reader::styleByName(TokenCursor& t, int& number, bool& byName, int (*lookup)(const StyleSheet&, QStringView))
{
    QByteArray name;
    if (!t.ReadQuotedToken(name))
        return false;
    number = lookup(m_sheet, decodeText(name));
    byName = true;
    return true;
}

// The line excludes its terminator: at most one CR and then one LF are consumed, so a lone LF or
// CR also ends a line. A NUL ends the line but is not consumed, so walk sees it next and ends the
// stream. Example: "ab\r\r\n" gives "ab" with crlf false, then an empty line with crlf true.
bool Reader::textLine(QByteArrayView& line, bool& crlf)
{
    const char* const data = m_data.data();
    const qsizetype size = m_data.size();
    if (m_pos >= size || data[m_pos] == '\0')
        return false;
    qsizetype end = m_pos;
    // Nearly every byte is above CR, so one comparison passes it.
    for (; end < size; ++end) {
        const uchar c = uchar(data[end]);
        // CR, LF and NUL are all at or below CR, so most bytes fail the first test.
        if (c <= '\r' && (c == '\r' || c == '\n' || c == '\0'))
            break;
    }
    line = m_data.sliced(m_pos, end - m_pos);
    const bool cr = end < size && data[end] == '\r';
    if (cr)
        ++end;
    const bool lf = end < size && data[end] == '\n';
    if (lf)
        ++end;
    crlf = cr && lf;
    m_pos = end;
    return true;
}

// Fails when fewer than two bytes remain or the first unit is zero, so a zero unit ends the data
// rather than making an empty line. A trailing odd byte is never part of a unit.
bool Reader::unicodeLine(QByteArrayView& units)
{
    const char* const data = m_data.data();
    // A unit starts before the last byte.
    const qsizetype last = m_data.size() - 1;
    auto unitAt = [data](qsizetype pos) { return qFromLittleEndian<quint16>(data + pos); };
    if (m_pos >= last || unitAt(m_pos) == 0)
        return false;
    qsizetype end = m_pos;
    // Four units at a time while none of them is a paragraph separator or
    // zero; a word holds a zero unit exactly when this test is nonzero.
    constexpr quint64 Ones = 0x0001000100010001;
    constexpr quint64 Tops = 0x8000800080008000;
    const auto hasZeroUnit = [](quint64 units) { return ((units - Ones) & ~units & Tops) != 0; };
    // The word loop only skips units known to be ordinary; the unit loop after it finds the exact
    // stopping place. Steps of 8 bytes keep end on the same unit boundary as m_pos.
    while (end + 8 <= m_data.size()) {
        const quint64 units = qFromLittleEndian<quint64>(data + end);
        // XOR with 0x2029 in every lane turns each separator into a zero lane, so one test finds
        // zeros and separators alike.
        if (hasZeroUnit(units) || hasZeroUnit(units ^ (0x2029 * Ones)))
            break;
        end += 8;
    }
    for (; end < last; end += 2) {
        const quint16 unit = unitAt(end);
        if (unit == 0x2029 || unit == 0)
            break;
    }
    units = m_data.sliced(m_pos, end - m_pos);
    // The separator is consumed but a zero unit is not, so the zero stays in place to end the
    // stream.
    if (end < last && unitAt(end) == 0x2029)
        end += 2;
    m_pos = end;
    return true;
}

// Example: 05 00 00 00 followed by "hello" gives the block "hello" and advances 9 bytes. A
// negative count or one beyond the data fails, and nothing after the block is consumed.
bool Reader::binaryBlock(QByteArrayView& block)
{
    if (m_data.size() - m_pos < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(m_data.data() + m_pos);
    if (count < 0 || count > m_data.size() - m_pos - 4)
        return false;
    block = m_data.sliced(m_pos + 4, count);
    m_pos += 4 + qsizetype(count);
    return true;
}

// Example: an index of 99 into a three-item document is clamped to 3, an append.
bool Reader::run()
{
    m_index = m_callerIndex = std::clamp(m_request.index, 0, m_doc.ItemCount());
    // Items appended at the end take over the document's trailing checkpoint.
    if (m_index == m_doc.ItemCount() && m_doc.TrailingCheckpoint) {
        m_pending.reset(new TRVCheckpoint(*m_doc.TrailingCheckpoint));
        m_doc.TrailingCheckpoint = nullptr;
        m_pendingWasTrailing = true;
    }
    // Document properties are cleared before reading, so a read that replaces styles leaves only
    // the stream's properties. On failure, items already inserted stay in the document.
    if (m_request.replaceStyles && m_doc.isRoot())
        m_root.DocProperties.clear();
    if (walk())
        return finish();
    if (m_pending && m_pendingWasTrailing && !m_doc.TrailingCheckpoint)
        m_doc.TrailingCheckpoint = ValuePtr<TRVCheckpoint>(std::move(m_pending));
    return false;
}

// Each pass reads one record: its header, its LineCount lines, then endOfRecord. After flatten,
// m_data points at a nested stream, so the next header comes from there.
bool Reader::walk()
{
    for (;;) {
        // A NUL byte where a header would start ends the data.
        if (m_pos >= m_data.size() || m_data[m_pos] == '\0') {
            if (m_streams.empty())
                return true;
            resumeStream();
            continue;
        }
        if (writtenVersionRecord())
            continue;
        QByteArrayView line;
        bool crlf = false;
        if (!textLine(line, crlf) || !readHeader(line, crlf))
            return false;
        // Hex mode 3 reads a Unicode text record as text lines rather than UTF-16 lines.
        const bool unicode = m_h.StyleNo >= 0 && (m_h.ItemOptions & rvioUnicode) && m_h.ReadMode != 3;
        const bool binaryLast = binaryLastLine();
        // Unicode lines and a binary block must follow a line ended by exactly CR LF.
        if ((unicode || (binaryLast && m_h.LineCount == 1)) && !crlf)
            return false;
        for (int k = 0; k < m_h.LineCount; ++k) {
            m_textLine = k;
            QByteArrayView data;
            if (unicode) {
                if (!unicodeLine(data))
                    return false;
            } else if (binaryLast && k == m_h.LineCount - 1) {
                if (!binaryBlock(data))
                    return false;
            } else if (!textLine(data, crlf) || (binaryLast && k == m_h.LineCount - 2 && !crlf)) {
                return false;
            }
            if (!recordLine(k, data))
                return false;
        }
        if (!endOfRecord())
            return false;
    }
}

// A table or note in a document as deep as documents go: the streams of its
// documents are read in its place, and the item itself is dropped.
bool Reader::flatten(QByteArrayView line, bool table)
{
    std::vector<QByteArrayView> streams;
    if (!lastLineInPlace(line, m_decoded.emplace_back()))
        return false;
    if (!table)
        streams.push_back(line);
    else if (!readTableComponent(*m_item.as<TRVTableItemInfo>(), line, m_session, &streams))
        return false;
    // The item is dropped at endOfRecord, but its content survives as the streams read in its
    // place.
    m_itemInvalid = true;
    warn(RVFWarning::NestingFlattened);
    // The record has been read whole: the stream goes on after it.
    m_streams.push_back({m_data, m_pos, m_major, m_minor, m_utf8});
    for (auto stream = streams.rbegin(); stream != streams.rend(); ++stream)
        m_streams.push_back({*stream});
    resumeStream();
    return true;
}

// Each stream of a flattened item, and what follows the item, starts a paragraph.
void Reader::resumeStream()
{
    // Taken by value before pop_back, which destroys the stack's copy.
    const Stream next = m_streams.back();
    m_streams.pop_back();
    m_data = next.data;
    m_pos = next.pos;
    m_major = next.major;
    m_minor = next.minor;
    m_utf8 = next.utf8;
    // So the first item of the switched-to stream does not join the paragraph of the item before
    // it.
    m_startsParagraph = true;
}

// The version record as this program writes it, taken whole: every stream
// starts with it, and a table holds one stream per cell. The record ends as
// its header line read token by token would.
bool Reader::writtenVersionRecord()
{
    // A comparison of known length, which compiles to a single one.
    static constexpr char Written[] = "-8 1 3\r\n";
    // Matches only these exact bytes, CR LF included; any other version header goes through
    // readHeader. m_utf8 is left unchanged.
    constexpr qsizetype Length = sizeof Written - 1;
    if (m_data.size() - m_pos < Length || std::memcmp(m_data.data() + m_pos, Written, Length) != 0)
        return false;
    // Reset the same state as readHeader does, so the following endOfRecord-less continue leaves
    // no item behind.
    m_h = TRVFHeader();
    m_h.StyleNo = rvsVersionInfo;
    m_hasItem = false;
    m_itemInvalid = false;
    m_major = 1;
    m_minor = 3;
    m_pos += Length;
    return true;
}

// Token order: style, line count, paragraph, item options, read mode, tag, then fields that depend
// on the record kind. The crlf argument is unused here; walk checks it.
bool Reader::readHeader(QByteArrayView line, bool)
{
    m_h = TRVFHeader();
    m_hasItem = false;
    m_itemInvalid = false;
    TokenCursor t(line);
    QByteArray word;
    if (!styleToken(t, m_h.StyleNo, m_h.styleByName, TextStyleByName))
        return false;
    // A version record needs major and minor; a third token that is positive turns on UTF-8 for
    // the rest of this stream.
    if (m_h.StyleNo == rvsVersionInfo) {
        int major = 0;
        int minor = 0;
        if (!t.ReadIntToken(major) || !t.ReadIntToken(minor))
            return false;
        int third = 0;
        if (!t.atEnd() && t.ReadIntToken(third) && third > 0)
            m_utf8 = true;
        m_major = major;
        m_minor = minor;
        return true;
    }
    if (!t.ReadIntToken(m_h.LineCount) || m_h.LineCount < 0)
        return false;
    if (!styleToken(t, m_h.ParaNo, m_h.paraByName, ParaStyleByName))
        return false;
    // The options token is read only when major > 0 and minor > 1; otherwise options stay 0.
    if (m_major > 0 && m_minor > 1 && !t.ReadIntToken(m_h.ItemOptions))
        return false;
    m_h.ItemOptions &= 15;
    if (!t.ReadIntToken(m_h.ReadMode))
        return false;
    // A quoted tag is accepted only above version 1.2; an unquoted "0" means no tag.
    if (t.nextIsQuote()) {
        if (!(m_major > 1 || m_minor > 2) || !t.ReadQuotedToken(word))
            return false;
        m_h.Tag = decodeText(word);
    } else {
        QByteArrayView tag;
        if (!t.ReadWordToken(tag))
            return false;
        if (!sameBytes(tag, "0"))
            m_h.Tag = decodeText(tag);
    }

    switch (m_h.StyleNo) {
    case rvsDocProperty:
        if (!t.ReadIntToken(m_h.DocRecordKind))
            return false;
        // A record without lines still stands for a document whose parameters are all defaults.
        if (m_h.DocRecordKind == 7 && takesDocParameters())
            m_root.DocParameters.ensure() = TRVDocParameters();
        return true;
    case rvsBack: {
        int style = 0;
        int color = 0;
        if (!t.ReadIntToken(style) || !t.ReadIntToken(color))
            return false;
        // Background style and color reach the caller only when backgrounds load and styles are
        // replaced; the tokens are still required.
        if (m_options.has(rvfoLoadBack) && m_request.replaceStyles) {
            if (m_request.background)
                m_request.background->Style = style;
            if (m_request.color)
                *m_request.color = color;
        }
        return true;
    }
    case rvsCheckpoint:
        // Both checkpoint tokens are optional; a failed read leaves the field at 0 without failing
        // the header.
        if (!t.atEnd() && t.ReadIntToken(m_h.CheckpointRaiseEvent) && !t.atEnd())
            t.ReadIntToken(m_h.CheckpointPersistent);
        return true;
    default: break;
    }
    if (m_h.StyleNo < 0 && !isKnownItemKind(m_h.StyleNo))
        return true;

    m_hasItem = true;
    m_item = TCustomRVItemInfo();
    m_item.StyleNo = m_h.StyleNo;
    m_item.ItemOptions = quint8(m_h.ItemOptions);
    m_item.Tag = std::move(m_h.Tag);
    // Text style mapping happens here; tab and label items carry their text style in their own
    // data and are mapped in insertItem.
    if (m_h.StyleNo >= 0) {
        if (!mapTextStyle(m_item.StyleNo, m_h.styleByName))
            return false;
        m_h.StyleNo = m_item.StyleNo;
    }
    if (!mapParaNo())
        return false;
    return readItemTail(t);
}

// A numbered style goes through the session's text map when one was made, then is checked against
// the sheet. Example: with a map of 3 entries, style 5 is out of range; with
// rvfoConvUnknownStylesToZero it becomes 0, which holds only if the sheet has a text style.
bool Reader::mapTextStyle(int& styleNo, bool byName)
{
    bool inRange = true;
    if (!byName && m_session.textMap.made) {
        inRange = styleNo >= 0 && size_t(styleNo) < m_session.textMap.to.size();
        if (inRange)
            styleNo = m_session.textMap.to[size_t(styleNo)];
    }
    if (inRange && styleNo >= 0 && size_t(styleNo) < m_sheet.TextStyles.size())
        return true;
    warn(RVFWarning::StyleNumberOutOfRange);
    if (!m_options.has(rvfoConvUnknownStylesToZero))
        return false;
    styleNo = 0;
    return !m_sheet.TextStyles.empty();
}

// Header -1 unnamed means "may continue", kept as is. A number outside a made map fails even with
// rvfoConvUnknownStylesToZero; a mapped or named number outside the sheet may fall back to 0.
bool Reader::mapParaNo()
{
    if (m_h.ParaNo == -1 && !m_h.paraByName)
        return true;
    if (!m_h.paraByName && m_session.paraMap.made) {
        if (m_h.ParaNo < 0 || size_t(m_h.ParaNo) >= m_session.paraMap.to.size()) {
            warn(RVFWarning::StyleNumberOutOfRange);
            return false;
        }
        m_h.ParaNo = m_session.paraMap.to[size_t(m_h.ParaNo)];
    }
    if (m_h.ParaNo >= 0 && size_t(m_h.ParaNo) < m_sheet.ParaStyles.size())
        return true;
    warn(RVFWarning::StyleNumberOutOfRange);
    if (!m_options.has(rvfoConvUnknownStylesToZero) || m_sheet.ParaStyles.empty())
        return false;
    m_h.ParaNo = 0;
    return true;
}

TRVVAlign vAlignOf(int value)
{
    // Any value outside the known range falls back to baseline.
    return value >= rvvaBaseline && value <= rvvaAbsMiddle ? TRVVAlign(value) : rvvaBaseline;
}

bool Reader::readItemTail(TokenCursor& t)
{
    // A missing alignment token means baseline; a token that is not a number fails.
    auto vAlign = [&](TRVRectItemInfo& rect) {
        int value = 0;
        if (!t.atEnd() && !t.ReadIntToken(value))
            return false;
        rect.VAlign = vAlignOf(value);
        return true;
    };
    QByteArray word;
    switch (m_h.StyleNo) {
    case rvsBreak: {
        auto brk = std::make_unique<TRVBreakItemInfo>();
        // Color, style and width are optional only all together; a partial set fails.
        if (!t.atEnd() && !(t.ReadIntToken(brk->Color) && t.ReadIntToken(brk->Style) && t.ReadIntToken(brk->Width)))
            return false;
        m_item.Data = std::move(brk);
        return true;
    }
    case rvsTab: {
        auto tab = std::make_unique<TRVTabItemInfo>();
        // The tab's style token may set m_h.styleByName, which insertItem later uses to map it.
        if (!t.atEnd() && !styleToken(t, tab->TextStyle, m_h.styleByName, TextStyleByName))
            return false;
        m_item.Data = std::move(tab);
        return true;
    }
    case rvsPicture:
    case rvsHotPicture: {
        std::unique_ptr<TRVGraphicItemInfo> graphic;
        if (m_h.StyleNo == rvsPicture)
            graphic = std::make_unique<TRVGraphicItemInfo>();
        else
            graphic = std::make_unique<TRVHotGraphicItemInfo>();
        if (!vAlign(*graphic))
            return false;
        // The item is valid once its body has been read. Without a body the
        // picture would come from the application, which supplies none.
        m_itemInvalid = true;
        m_item.Data = std::move(graphic);
        return true;
    }
    case rvsComponent: {
        auto control = std::make_unique<TRVControlItemInfo>();
        if (!vAlign(*control))
            return false;
        m_itemInvalid = true;
        m_item.Data = std::move(control);
        return true;
    }
    case rvsBullet:
    case rvsHotspot: {
        std::unique_ptr<TRVBulletItemInfo> bullet;
        TRVHotspotItemInfo* hotspot = nullptr;
        if (m_h.StyleNo == rvsHotspot) {
            auto made = std::make_unique<TRVHotspotItemInfo>();
            hotspot = made.get();
            bullet = std::move(made);
        } else {
            bullet = std::make_unique<TRVBulletItemInfo>();
        }
        if (!t.ReadIntToken(bullet->ImageListNo) || !t.ReadIntToken(bullet->ImageIndex))
            return false;
        // A missing or unreadable hot image index falls back to the plain one.
        if (hotspot && !(!t.atEnd() && t.ReadIntToken(hotspot->HotImageIndex)))
            hotspot->HotImageIndex = hotspot->ImageIndex;
        m_item.Data = std::move(bullet);
        return true;
    }
    case rvsListMarker: {
        auto marker = std::make_unique<TRVMarkerItemInfo>();
        // byName is not used afterwards: the marker's list number goes through the session's list
        // map in insertItem whichever form it came in.
        int reset = 0;
        bool byName = false;
        if (!styleToken(t, marker->ListNo, byName, ListStyleByName) || !t.ReadIntToken(marker->Level)
            || !t.ReadIntToken(marker->StartFrom) || !t.ReadIntToken(reset))
            return false;
        marker->Reset = reset != 0;
        m_item.Data = std::move(marker);
        return true;
    }
    case rvsLabel:
    case rvsNoteReference:
    case rvsSequence:
    case rvsFootnote:
    case rvsEndnote: {
        std::unique_ptr<TRVLabelItemInfo> label;
        switch (m_h.StyleNo) {
        case rvsLabel: label = std::make_unique<TRVLabelItemInfo>(); break;
        case rvsNoteReference: label = std::make_unique<TRVNoteReferenceItemInfo>(); break;
        case rvsSequence: label = std::make_unique<TRVSeqItemInfo>(); break;
        // Note items are built around the document so that their note text can be read into them.
        case rvsFootnote: label = std::make_unique<TRVFootnoteItemInfo>(m_doc); break;
        default: label = std::make_unique<TRVEndnoteItemInfo>(m_doc); break;
        }
        if (!vAlign(*label))
            return false;
        m_item.Data = std::move(label);
        return true;
    }
    case rvsTable: m_item.Data = std::make_unique<TRVTableItemInfo>(0, 0, m_doc); return true;
    default: break;
    }
    // A text item: a quoted hint when anything follows the tag.
    if (!t.atEnd()) {
        if (!t.ReadQuotedToken(word))
            return false;
        m_item.Hint = decodeText(word);
    }
    return true;
}

bool Reader::binaryLastLine() const
{
    // Only mode 2 records have a binary last line; for special records the kind decides, and
    // unknown negative kinds count as binary so their block can be skipped.
    if (m_h.ReadMode != 2)
        return false;
    switch (m_h.StyleNo) {
    case rvsDocProperty:
        return m_h.DocRecordKind == 1 || m_h.DocRecordKind == 2 || m_h.DocRecordKind == 3 || m_h.DocRecordKind == 4
            || m_h.DocRecordKind == 6;
    case rvsBack:
    case rvsPicture:
    case rvsHotPicture:
    case rvsComponent:
    case rvsFootnote:
    case rvsEndnote:
    case rvsTable: return true;
    case rvsCheckpoint:
    case rvsBreak:
    case rvsHotspot:
    case rvsBullet:
    case rvsListMarker:
    case rvsTab:
    case rvsLabel:
    case rvsSequence:
    case rvsNoteReference: return false;
    default: return m_h.StyleNo < 0;
    }
}

// Dispatches one line by record kind; lines of records that made no item are consumed and ignored.
bool Reader::recordLine(int k, QByteArrayView line)
{
    switch (m_h.StyleNo) {
    case rvsDocProperty: return documentRecordLine(k, line);
    case rvsBack: {
        if (!m_options.has(rvfoLoadBack))
            return true;
        if (k == 0) {
            m_backClass = line.toByteArray();
            return true;
        }
        // The picture must be valid even when the caller keeps no background.
        Picture picture{m_backClass, {}};
        // The picture must be valid even when the caller keeps no background: an unknown class or
        // bad data fails the read.
        if (!isKnownPictureClass(m_backClass) || !lastLineBytes(line, picture.Data))
            return false;
        if (m_request.background)
            m_request.background->Image = std::move(picture);
        return true;
    }
    case rvsCheckpoint:
        // A second checkpoint before any item replaces the waiting one, including one taken over
        // from the document.
        if (k == 0)
            m_pending.reset(
                new TRVCheckpoint{decodeText(line), m_h.Tag, m_h.CheckpointRaiseEvent != 0, m_h.CheckpointPersistent != 0});
        return true;
    default: break;
    }
    if (!m_hasItem)
        return true;
    if (m_h.StyleNo >= 0)
        return textItemLine(line, k == m_h.LineCount - 1);
    return itemLine(k, line);
}

// The data of a record's last line: a binary block as it is, a hex line decoded.
bool Reader::lastLineBytes(QByteArrayView line, QByteArray& bytes) const
{
    // In mode 2 the bytes are copied out of the block; otherwise the line is hex and must decode.
    if (m_h.ReadMode == 2) {
        bytes = line.toByteArray();
        return true;
    }
    return BytesOfHex(line, bytes);
}

// The same data read where it lies when the line is a binary block, which the
// nested streams of tables and notes are in a deck of any size; a hex line
// is decoded into the holder given.
bool Reader::lastLineInPlace(QByteArrayView& line, QByteArray& decoded) const
{
    // In mode 2 the line already is the data and is left in place.
    if (m_h.ReadMode == 2)
        return true;
    if (!BytesOfHex(line, decoded))
        return false;
    line = decoded;
    return true;
}

bool Reader::documentRecordLine(int k, QByteArrayView line)
{
    // Replacing styles makes incoming styles overwrite the sheet; otherwise they are merged and a
    // map is built.
    const bool takes = m_request.replaceStyles;
    switch (m_h.DocRecordKind) {
    case 1:
    case 2:
    case 4: {
        // These records carry their data on the second line only; other lines are skipped.
        if (k != 1)
            return true;
        const bool text = m_h.DocRecordKind == 1;
        const TRVFReaderStyleMode mode = text ? m_root.RVFTextStylesReadMode : m_root.RVFParaStylesReadMode;
        QByteArray decoded;
        if (!lastLineInPlace(line, decoded))
            return false;
        const QByteArrayView stream = line;
        // Styles that come after items could take away the styles those items
        // use: only the records before the first item count.
        if (mode == rvf_sIgnore || !m_first)
            return true;
        if (stream.isEmpty() || quint8(stream[0]) != vaCollection)
            return false;
        StreamState state;
        bool ok = false;
        if (text) {
            TFontInfos fresh;
            ok = readTextStyles(stream, fresh, state);
            // A map already made in this session keeps the first record's styles; an empty style
            // collection changes nothing.
            if (ok && !fresh.empty() && !m_session.textMap.made) {
                if (takes)
                    m_sheet.TextStyles = std::move(fresh);
                else
                    takeStyles(m_sheet.TextStyles, std::move(fresh), m_session.textMap, mode);
            }
        } else if (m_h.DocRecordKind == 2) {
            TParaInfos fresh;
            ok = readParaStyles(stream, fresh, state);
            if (ok && !fresh.empty() && !m_session.paraMap.made) {
                if (takes)
                    m_sheet.ParaStyles = std::move(fresh);
                else
                    takeStyles(m_sheet.ParaStyles, std::move(fresh), m_session.paraMap, mode);
            }
        } else {
            TRVListInfos fresh;
            ok = readListStyles(stream, fresh, state);
            if (ok && !fresh.empty() && !m_session.listMap.made) {
                if (takes)
                    m_sheet.ListStyles = std::move(fresh);
                else
                    takeStyles(m_sheet.ListStyles, std::move(fresh), m_session.listMap, mode);
            }
        }
        if (state.unknownPropertySkipped)
            warn(RVFWarning::UnknownStyleProperty);
        return ok;
    }
    case 3: {
        // Layout is read only into a caller-given layout, when styles are replaced and
        // rvfoLoadLayout is set.
        if (k != 1 || !m_request.layout || !takes || !m_options.has(rvfoLoadLayout))
            return true;
        QByteArray decoded;
        return lastLineInPlace(line, decoded) && readLayout(line);
    }
    case 5:
        // Each line of such a record adds one property, only for a root document read that
        // replaces styles.
        if (takes && m_options.has(rvfoLoadDocProperties) && m_doc.isRoot())
            m_root.DocProperties.append(decodeText(line));
        return true;
    case 7: return !takesDocParameters() || readDocParameter(line);
    default: return true;
    }
}

// The block is a 32-bit kind, a 32-bit size and then size bytes. Kind 0 carries six 32-bit margins
// and widths plus one bi-di byte, 25 bytes in all. Sixteen further bytes, when present, give the
// paragraph and marker fields.
bool Reader::readLayout(QByteArrayView block)
{
    auto int32At = [&](qsizetype offset) { return qFromLittleEndian<qint32>(block.data() + offset); };
    if (block.size() < 8)
        return false;
    const qint32 kind = int32At(0);
    const qint32 size = int32At(4);
    if (size < 0 || size > block.size() - 8)
        return false;
    TRVLayoutInfo& layout = *m_request.layout;
    qsizetype at = 8;
    if (kind == 0) {
        if (size < 25) {
            m_root.ReadError = u"Invalid RVF format"_s;
            return false;
        }
        layout.LeftMargin = int32At(8);
        layout.RightMargin = int32At(12);
        layout.TopMargin = int32At(16);
        layout.BottomMargin = int32At(20);
        layout.MinTextWidth = int32At(24);
        layout.MaxTextWidth = int32At(28);
        const int biDi = quint8(block[32]);
        // A bi-di value beyond the known modes becomes unspecified.
        layout.BiDiMode = biDi <= rvbdRightToLeft ? TRVBiDiMode(biDi) : rvbdUnspecified;
        at += 25;
    }
    layout.Kind = kind;
    // Example: kind 0 with size 41 leaves 8 + 41 - 33 = 16 bytes, enough for the four trailing
    // fields.
    if (8 + size - at >= 16) {
        layout.FirstParaAborted = int32At(at) != 0;
        layout.LastParaAborted = int32At(at + 4) != 0;
        layout.FirstMarkerListNo = int32At(at + 8);
        layout.FirstMarkerLevel = int32At(at + 12);
    }
    layout.Loaded = true;
    return true;
}

// Lines without '=' and unknown names are ignored. A bad integer fails silently; a bad or infinite
// real also sets the read error.
bool Reader::readDocParameter(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return true;
    const QByteArrayView name = line.first(eq);
    const QByteArray value = line.sliced(eq + 1).toByteArray();
    TRVDocParameters& p = *m_root.DocParameters;
    for (const DocParameterDef& def : docParameterDefs) {
        if (name != def.name)
            continue;
        bool ok = true;
        if (def.integer) {
            const int v = value.trimmed().toInt(&ok);
            if (ok)
                p.*def.integer = v;
        } else if (def.real) {
            const double v = value.trimmed().toDouble(&ok);
            ok = ok && std::isfinite(v);
            if (ok)
                p.*def.real = v;
            else
                m_root.ReadError = u"'%1' is not a valid floating point value"_s.arg(QString::fromLatin1(value));
        } else {
            // A flag is false only for exactly "0", with no trimming.
            p.*def.flag = value != "0";
        }
        return ok;
    }
    return true;
}

// Each line of a text record makes its own item; the lines before the last copy the header's item
// and the last takes it.
bool Reader::textItemLine(QByteArrayView line, bool last)
{
    // The last line of the record takes its item; the lines before it copy it.
    TCustomRVItemInfo item = last ? std::move(m_item) : m_item;
    QByteArray hexBytes;
    if (item.isUnicode()) {
        if (m_h.ReadMode == 3) {
            if (!BytesOfHex(line, hexBytes))
                return false;
            line = hexBytes;
        }
        // A new string: resizing the copied item's text would copy it first.
        item.Text = QString(line.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(line.data(), item.Text.size(), item.Text.data());
    } else {
        // The style number was range-checked by mapTextStyle, so the index is inside the sheet.
        item.Text = platform::decode(line, m_sheet.TextStyles[size_t(item.StyleNo)].codePage());
    }
    return insertItem(std::move(item));
}

// One name=value property of a non-text item; a line without '=' is ignored, and a value that is
// not an integer counts as 0. Every kind that reaches here has Data set by readItemTail.
bool Reader::extraLine(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return true;
    const QByteArrayView name = line.first(eq);
    const QByteArrayView value = line.sliced(eq + 1);
    bool isNumber = false;
    int number = value.toByteArray().toInt(&isNumber);
    if (!isNumber)
        number = 0;
    TRVNonTextItemInfo& data = *m_item.Data;
    if (name == "hint") {
        m_item.Hint = decodeText(value);
        return true;
    }
    if (name == "unremovable") {
        data.DeleteProtect = number != 0;
        return true;
    }
    // A table takes only filename beyond hint and unremovable.
    if (auto* table = m_item.as<TRVTableItemInfo>()) {
        if (name == "filename")
            table->BackgroundImageFileName = decodeText(value);
        return true;
    }
    auto* rect = m_item.as<TRVRectItemInfo>();
    if (!rect)
        return true;
    if (name == "vshift")
        rect->VShift = number;
    else if (name == "vshiftabs")
        rect->VShiftAbs = number != 0;
    else if (name == "spacing")
        rect->Spacing = number;
    else if (auto* graphic = m_item.as<TRVGraphicItemInfo>()) {
        if (name == "resizable")
            graphic->NoResize = number == 0;
        else if (name == "width")
            graphic->ImageWidth = number;
        else if (name == "height")
            graphic->ImageHeight = number;
        else if (name == "minheightonpage")
            graphic->MinHeightOnPage = number;
        else if (name == "nohtmlsize")
            graphic->NoHTMLImageSize = number != 0;
        else if (name == "ainterval")
            graphic->Interval = number;
        else if (name == "transparent")
            graphic->Transparent = number != 0;
        else if (name == "tmode")
            graphic->TransparentMode = number;
        else if (name == "tcolor")
            graphic->TransparentColor = number;
        else if (name == "filename")
            graphic->FileName = decodeText(value);
        else if (name == "alt")
            graphic->Alt = decodeText(value);
    } else if (auto* bullet = m_item.as<TRVBulletItemInfo>()) {
        if (name == "nohtmlsize")
            bullet->NoHTMLImageSize = number != 0;
        else if (name == "alt")
            bullet->Alt = decodeText(value);
    } else if (auto* control = m_item.as<TRVControlItemInfo>()) {
        if (name == "minheightonpage")
            control->MinHeightOnPage = number;
        else if (name == "resizable")
            control->Resizable = number;
        else if (name == "visible")
            control->Visible = number != 0;
    } else if (auto* marker = m_item.as<TRVMarkerItemInfo>()) {
        if (name == "nohtmlsize")
            marker->NoHTMLImageSize = number != 0;
    }
    return true;
}

// The four label lines (text style, two settings, protection) at k = 0..3.
bool Reader::labelLine(int k, QByteArrayView line, TRVLabelItemInfo& label)
{
    bool ok = true;
    switch (k) {
    case 0: {
        TokenCursor t(line);
        return styleToken(t, label.TextStyle, m_h.styleByName, TextStyleByName);
    }
    case 1: label.Setting1 = line.toByteArray().toInt(&ok); return ok;
    case 2: label.Setting2 = quint8(line.toByteArray().toInt(&ok)); return ok;
    default: label.Protected = line == "protect"; return true;
    }
}

// Line layouts by kind. A picture or component has text at 0, class at 1, extras in between and
// data last. A picture's data is read only when there are at least three lines; otherwise it stays
// invalid. Example with 4 lines: 0 text, 1 class, 2 extra, 3 data.
bool Reader::itemLine(int k, QByteArrayView line)
{
    const int n = m_h.LineCount;
    const bool last = k == n - 1;
    bool ok = true;
    switch (m_h.StyleNo) {
    case rvsPicture:
    case rvsHotPicture: {
        auto* graphic = m_item.as<TRVGraphicItemInfo>();
        if (k == 0) {
            m_item.Text = decodeText(line);
        } else if (m_h.ReadMode == 1 || (k > 1 && !last)) {
            return extraLine(line);
        } else if (k == 1) {
            graphic->Image.ClassName = line.toByteArray();
            if (!isKnownPictureClass(line)) {
                warn(RVFWarning::UnknownPictureClass);
                // With rvfoIgnoreUnknownPicFmt the read goes on, but the picture is dropped once
                // its data line marks it invalid.
                return m_options.has(rvfoIgnoreUnknownPicFmt);
            }
        } else {
            if (!lastLineBytes(line, graphic->Image.Data))
                return false;
            m_itemInvalid = !isKnownPictureClass(graphic->Image.ClassName);
            int width = 0;
            int height = 0;
            // Bytes that do not decode are kept as they are, so that saving
            // the document again does not lose them.
            graphic->Undecodable = !pictureSize(graphic->Image, width, height);
            if (graphic->Undecodable)
                warn(RVFWarning::InvalidPicture);
        }
        return true;
    }
    case rvsComponent: {
        auto* control = m_item.as<TRVControlItemInfo>();
        if (k == 0)
            m_item.Text = decodeText(line);
        else if (m_h.ReadMode == 1 || (k > 1 && !last))
            return extraLine(line);
        else if (k == 1) {
            // Nothing is ever created from a class name in a file: the
            // component is kept as read.
            control->ClassName = line.toByteArray();
            warn(RVFWarning::UnknownControlClass);
        } else {
            // A component without a class name is dropped; the data is still read and checked.
            m_itemInvalid = control->ClassName.isEmpty();
            return lastLineBytes(line, control->ComponentData);
        }
        return true;
    }
    case rvsBullet:
    case rvsHotspot:
        if (k == 0)
            m_item.Text = decodeText(line);
        else
            return extraLine(line);
        return true;
    case rvsLabel: {
        auto* label = m_item.as<TRVLabelItemInfo>();
        // Label: 0 label text, 1 to 4 label lines, 5 item text, the rest extras.
        if (k == 0)
            label->LabelText = decodeText(line);
        else if (k <= 4)
            return labelLine(k - 1, line, *label);
        else if (k == 5)
            m_item.Text = decodeText(line);
        else
            return extraLine(line);
        return true;
    }
    case rvsNoteReference: {
        auto* label = m_item.as<TRVLabelItemInfo>();
        if (k <= 3)
            return labelLine(k, line, *label);
        if (k == 4)
            m_item.Text = decodeText(line);
        else
            return extraLine(line);
        return true;
    }
    case rvsSequence: {
        auto* seq = m_item.as<TRVSeqItemInfo>();
        // Sequence: 0 name, 1 number type, 2 reset, 3 start, 4 to 7 label lines, 8 text, 9 format,
        // the rest extras.
        switch (k) {
        case 0: seq->SeqName = decodeText(line); return true;
        case 1: {
            const int type = line.toByteArray().toInt(&ok);
            // An unknown number type becomes decimal, but a non-numeric token still fails.
            seq->NumberType = type >= rvseqDecimal && type <= rvseqUpperRoman ? TRVSeqType(type) : rvseqDecimal;
            return ok;
        }
        case 2: seq->Reset = line != "0"; return true;
        case 3: seq->StartFrom = line.toByteArray().toInt(&ok); return ok;
        case 8: m_item.Text = decodeText(line); return true;
        case 9: seq->FormatString = decodeText(line); return true;
        default: return k < 8 ? labelLine(k - 4, line, *seq) : extraLine(line);
        }
    }
    case rvsFootnote:
    case rvsEndnote: {
        auto* note = m_item.as<TCustomRVNoteItemInfo>();
        // Only a note record of eight or more lines carries the note's document on its last line;
        // shorter records treat every line by its index.
        if (last && n >= 8) {
            if (m_session.depth >= MaxNesting)
                return flatten(line, false);
            QByteArray decoded;
            if (!lastLineInPlace(line, decoded))
                return false;
            // A fresh request: the note's text is read from index 0 without replacing styles,
            // sharing the session's maps and depth.
            ReadRequest request;
            request.subDocument = true;
            ++m_session.depth;
            const bool read = ReadRVFItems(note->NoteText(), line, request, m_session);
            --m_session.depth;
            return read;
        }
        switch (k) {
        case 4: note->Reset = line != "0"; return true;
        case 5: note->StartFrom = line.toByteArray().toInt(&ok); return ok;
        case 6: m_item.Text = decodeText(line); return true;
        default: return k < 4 ? labelLine(k, line, *note) : extraLine(line);
        }
    }
    case rvsTable: {
        if (k == 0) {
            m_item.Text = decodeText(line);
            return true;
        }
        // The line before the table's component line is skipped.
        if (n >= 3 && k == n - 2)
            return true;
        if (n >= 3 && last) {
            if (m_session.depth >= MaxNesting)
                return flatten(line, true);
            QByteArray decoded;
            if (!lastLineInPlace(line, decoded))
                return false;
            ++m_session.depth;
            const bool read = readTableComponent(*m_item.as<TRVTableItemInfo>(), line, m_session);
            --m_session.depth;
            return read;
        }
        return extraLine(line);
    }
    default: return extraLine(line);
    }
}

bool Reader::endOfRecord()
{
    // Text items were inserted line by line as they were read; only a non-text item waits for the
    // end of its record.
    if (!m_hasItem || m_h.StyleNo >= 0) {
        m_hasItem = false;
        return true;
    }
    m_hasItem = false;
    return insertItem(std::move(m_item));
}

// Puts one item at m_index after settling its paragraph, checkpoint, Unicode form and list number.
// A dropped item leaves the pending checkpoint and m_startsParagraph for the next item.
bool Reader::insertItem(TCustomRVItemInfo&& item)
{
    if (item.Data) {
        if (item.StyleNo == rvsTab || item.as<TRVLabelItemInfo>()) {
            int style = item.Data->TextStyleNo();
            // An item whose text style cannot be taken is dropped; the read goes on.
            if (!mapTextStyle(style, m_h.styleByName))
                return true;
            item.Data->setTextStyleNo(style);
        }
        if (m_itemInvalid)
            return true;
    }
    // The paragraph: the item continues the one before it when the header says
    // so and there is an item before it that does not take a whole line. The
    // lines of a text record after its first start paragraphs (or lines) of
    // their own, as do the first items of the streams of a flattened item and
    // the first item after them.
    const bool canContinue = !m_startsParagraph && m_index > 0 && !m_doc.item(m_index - 1).isFullLine() && !item.isFullLine();
    bool continues = m_h.ParaNo == -1 && canContinue && !(item.isText() && m_textLine > 0);
    // Example: header -1 after a text item in paragraph 2 gives 2; a header -1 whose item cannot
    // continue starts a paragraph of style 0.
    int paraNo = continues ? m_doc.item(m_index - 1).ParaNo : std::max(m_h.ParaNo, 0);
    // The first appended item follows the request instead: it continues only when request.paraNo
    // is negative and the document's last item does not take a whole line.
    if (m_first && m_request.append) {
        const bool lastTakesLine = m_doc.isEmpty() || m_doc.item(m_doc.ItemCount() - 1).isFullLine();
        continues = m_request.paraNo < 0 && !lastTakesLine && !item.isFullLine();
        paraNo = continues ? m_doc.item(m_index - 1).ParaNo : std::max(m_request.paraNo, 0);
    }
    item.ParaNo = paraNo;
    item.setOption(rvioSameAsPrev, continues);
    // A paragraph opened at the document's start or at a stream boundary does not also keep a line
    // break.
    if (!continues && (m_index == 0 || m_startsParagraph))
        item.setOption(rvioBR, false);
    m_startsParagraph = false;
    if (m_pending)
        item.Checkpoint = std::move(m_pending);

    if (item.isText()) {
        const bool styleUnicode = m_sheet.TextStyles[size_t(item.StyleNo)].Unicode;
        // The text style decides the form: non-Unicode text in a Unicode style is marked Unicode,
        // while Unicode text in a non-Unicode style is round-tripped through that style's code
        // page.
        if (styleUnicode && !item.isUnicode()) {
            item.setOption(rvioUnicode, true);
            warn(RVFWarning::ConvertedToUnicode);
        } else if (!styleUnicode && item.isUnicode()) {
            const int codePage = m_sheet.TextStyles[size_t(item.StyleNo)].codePage();
            item.Text = platform::decode(platform::encode(item.Text, codePage), codePage);
            item.setOption(rvioUnicode, false);
            warn(RVFWarning::ConvertedFromUnicode);
        }
    } else if (auto* marker = item.as<TRVMarkerItemInfo>()) {
        // A list number the map cannot take becomes 0 before the sheet check; with no list styles
        // it ends as -1.
        if (m_session.listMap.made) {
            if (marker->ListNo < 0 || size_t(marker->ListNo) >= m_session.listMap.to.size()) {
                warn(RVFWarning::StyleNumberOutOfRange);
                marker->ListNo = 0;
            } else {
                marker->ListNo = m_session.listMap.to[size_t(marker->ListNo)];
            }
        }
        if (marker->ListNo < 0 || size_t(marker->ListNo) >= m_sheet.ListStyles.size()) {
            warn(RVFWarning::StyleNumberOutOfRange);
            marker->ListNo = m_sheet.ListStyles.empty() ? -1 : 0;
        }
    }
    // The caller learns where the first item went, which may differ from the index asked for once
    // items are dropped.
    if (m_first)
        m_request.index = m_index;
    m_first = false;
    m_doc.insertItem(m_index, std::move(item));
    ++m_index;
    return true;
}

// Runs only after a successful walk.
bool Reader::finish()
{
    // A list marker that ends its paragraph gets an empty text item after it.
    if (m_index > 0 && m_doc.item(m_index - 1).StyleNo == rvsListMarker
        && (m_index == m_doc.ItemCount() || !m_doc.item(m_index).continuesParagraph()) && !m_sheet.TextStyles.empty()) {
        TCustomRVItemInfo empty
            = TCustomRVItemInfo::makeText(QString(), 0, m_doc.item(m_index - 1).ParaNo, m_sheet.TextStyles[0].Unicode);
        empty.setOption(rvioSameAsPrev, true);
        m_doc.insertItem(m_index, std::move(empty));
        ++m_index;
    }
    // The paragraph around the caller's index takes the style of its first item.
    if (m_doc.ItemCount() > 0) {
        // Example: with the caller's index 3 and a paragraph starting at 2 with style 4, every
        // following item that continues it or carries a line break takes style 4.
        int i = m_doc.paragraphStart(std::min(m_callerIndex, m_doc.ItemCount() - 1));
        const int paraNo = m_doc.item(i).ParaNo;
        for (++i; i < m_doc.ItemCount() && (m_doc.item(i).continuesParagraph() || (m_doc.item(i).ItemOptions & rvioBR)); ++i)
            m_doc.item(i).ParaNo = paraNo;
    }
    // A checkpoint after the last item becomes the document's trailing one unless the document
    // already has one.
    if (m_pending && !m_doc.TrailingCheckpoint)
        m_doc.TrailingCheckpoint = ValuePtr<TRVCheckpoint>(std::move(m_pending));
    return true;
}

} // namespace

bool ReadRVFItems(Document& doc, QByteArrayView data, ReadRequest& request, ReadSession& session)
{
    // Nested reads of notes and cells call this too, each with a reader of its own and the shared
    // session.
    return Reader(doc, data, request, session).run();
}

bool PrefixedStream(QByteArrayView bytes, QByteArrayView& stream)
{
    // The same shape as a binary block; bytes past the counted stream are ignored. Example: 03 00
    // 00 00 "abcx" gives "abc".
    if (bytes.size() < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(bytes.data());
    if (count < 0 || count > bytes.size() - 4)
        return false;
    stream = bytes.sliced(4, count);
    return true;
}

bool ReadPrefixedRVF(Document& cell, QByteArrayView bytes, ReadSession& session)
{
    QByteArrayView stream;
    // The cell is cleared only after the prefix checks out, so a bad prefix leaves it as it was.
    if (!PrefixedStream(bytes, stream))
        return false;
    cell.clear();
    // A default request: the cell is read from index 0 without replacing styles, through the
    // shared session.
    ReadRequest request;
    return ReadRVFItems(cell, stream, request, session);
}

} // namespace rvf::detail
