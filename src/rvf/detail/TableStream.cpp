/*
 * Writes and reads the component stream of a table. The stream is a "TPF0" signature, then a
 * "TRVTableSW" component holding the table's "T."-prefixed properties, an optional background
 * image, a "C" value with the row and column counts and one "TD" component per uncovered cell, and
 * the per-row lists. Writing runs from writeTableComponent through writeCell to
 * writeCellProperties, which share a memo so that a repeated cell property set is copied as bytes
 * rather than written again. Reading mirrors this in TableReader: run takes the top-level names in
 * any order, and readCells rebuilds the grid and merges spans before readCell fills each cell.
 * Cell content is either read in place or, when a vector is given, only located and collected
 * there.
 */
#include "rvf/detail/TableStream.h"

#include "rvf/detail/Properties.h"
#include "rvf/detail/StyleStreams.h"

namespace rvf::detail {

namespace {

// Identifier lists handed to the set and enum properties below; the defaults given there are built
// from these same enumerators.
constexpr const char* tableOptionIdents[] = {"rvtoEditing", "rvtoRowSizing", "rvtoColSizing", "rvtoRowSelect", "rvtoColSelect",
    "rvtoNoCellSelect", "rvtoRTFSaveCellPixelBestWidth", "rvtoRTFAllowAutofit", "rvtoHideGridLines", "rvtoOverlappingCorners",
    "rvtoCellBelowBorders", "rvtoIgnoreContentWidth", "rvtoIgnoreContentHeight"};
constexpr const char* tablePrintOptionIdents[] = {"rvtoHalftoneBorders", "rvtoRowsSplit", "rvtoWhiteBackground"};
constexpr const char* tableBorderStyleIdents[]
    = {"rvtbRaised", "rvtbLowered", "rvtbColor", "rvtbRaisedColor", "rvtbLoweredColor"};
constexpr const char* backgroundStyleIdents[] = {"rvbsColor", "rvbsStretched", "rvbsTiled", "rvbsCentered"};
constexpr const char* cellVAlignIdents[] = {"rvcTop", "rvcMiddle", "rvcBottom", "rvcVDefault"};

// Tables larger than this, or larger than the data could describe, are refused
// before anything is allocated for them.
constexpr qint64 MaxTablePositions = 4 * 1024 * 1024;
// A table of rows*cols positions needs at least one remaining byte per 16 positions (plus one).
// For example, with 100 bytes left at most 16*101 = 1616 positions pass, so a 100 x 100 header is
// refused before reset allocates anything.
constexpr qint64 PositionsPerByte = 16;

using T = TRVTableItemInfo;
// Property list of the table itself. It is written under the prefix "T." and, on reading, matched
// by the name that follows that prefix.
const PropDef tableProps[] = {
    setProp<T, &T::Options>("Options", tableOptionIdents,
        TRVTableOptions{rvtoEditing, rvtoRowSizing, rvtoColSizing, rvtoRowSelect, rvtoColSelect}.bits()),
    setProp<T, &T::PrintOptions>(
        "PrintOptions", tablePrintOptionIdents, TRVTablePrintOptions{rvtoHalftoneBorders, rvtoRowsSplit}.bits()),
    intProp<T, &T::BestWidth>("BestWidth", 0),
    colorProp<T, &T::Color>("Color", clWindow),
    enumProp<T, &T::BackgroundStyle>("BackgroundStyle", backgroundStyleIdents, rvbsColor),
    intProp<T, &T::HeadingRowCount>("HeadingRowCount", 0),
    stringProp<T, &T::TextRowSeparator>("TextRowSeparator"),
    stringProp<T, &T::TextColSeparator>("TextColSeparator"),
    intProp<T, &T::BorderWidth>("BorderWidth", 0),
    colorProp<T, &T::BorderColor>("BorderColor", clWindowText),
    colorProp<T, &T::BorderLightColor>("BorderLightColor", clBtnHighlight),
    enumProp<T, &T::BorderStyle>("BorderStyle", tableBorderStyleIdents, rvtbRaised),
    intProp<T, &T::BorderVSpacing>("BorderVSpacing", 2),
    intProp<T, &T::BorderHSpacing>("BorderHSpacing", 2),
    nestedProp<T, &T::VisibleBorders>("VisibleBorders", booleanRectProperties()),
    intProp<T, &T::CellBorderWidth>("CellBorderWidth", 0),
    colorProp<T, &T::CellBorderColor>("CellBorderColor", clWindowText),
    colorProp<T, &T::CellBorderLightColor>("CellBorderLightColor", clBtnHighlight),
    [] {
        // CellHPadding is stored only when it differs both from CellVPadding and from 1. For
        // example, H=3 and V=1 writes CellHPadding=3 alone, while H=3 and V=3 writes neither and
        // goes through CellPadding below.
        PropDef p = intProp<T, &T::CellHPadding>("CellHPadding", 1);
        p.stored = [](const void* o) {
            const auto* t = static_cast<const T*>(o);
            return t->CellHPadding != t->CellVPadding && t->CellHPadding != 1;
        };
        return p;
    }(),
    [] {
        // This is the mirror of CellHPadding: it is stored only when it differs from the
        // horizontal padding and from 1.
        PropDef p = intProp<T, &T::CellVPadding>("CellVPadding", 1);
        p.stored = [](const void* o) {
            const auto* t = static_cast<const T*>(o);
            return t->CellVPadding != t->CellHPadding && t->CellVPadding != 1;
        };
        return p;
    }(),
    [] {
        // CellPadding has no field of its own. Its getter reports CellHPadding and its setter
        // assigns both paddings, so reading it restores an equal pair. It is stored only when the
        // paddings are equal and not 1, which means exactly one of the three padding entries, or
        // none, reaches the stream.
        PropDef p;
        p.name = "CellPadding";
        p.get = [](const void* o) { return qint64(static_cast<const T*>(o)->CellHPadding); };
        p.set = [](void* o, qint64 v) { static_cast<T*>(o)->CellHPadding = static_cast<T*>(o)->CellVPadding = int(v); };
        p.stored = [](const void* o) {
            const auto* t = static_cast<const T*>(o);
            return t->CellHPadding == t->CellVPadding && t->CellHPadding != 1;
        };
        return p;
    }(),
    enumProp<T, &T::CellBorderStyle>("CellBorderStyle", tableBorderStyleIdents, rvtbLowered),
    intProp<T, &T::VRuleWidth>("VRuleWidth", 0),
    colorProp<T, &T::VRuleColor>("VRuleColor", clWindowText),
    intProp<T, &T::HRuleWidth>("HRuleWidth", 0),
    colorProp<T, &T::HRuleColor>("HRuleColor", clWindowText),
    intProp<T, &T::CellVSpacing>("CellVSpacing", 2),
    intProp<T, &T::CellHSpacing>("CellHSpacing", 2),
    boolProp<T, &T::VOutermostRule>("VOutermostRule", false),
    boolProp<T, &T::HOutermostRule>("HOutermostRule", false),
};
const PropTable tableTable{tableProps};

using C = TRVTableCellData;
// Cell property list, written under "C." by writeCellProperties and read back by readCell after
// that prefix is stripped.
const PropDef cellProps[] = {
    colorProp<C, &C::Color>("Color", clNone),
    colorProp<C, &C::BorderColor>("BorderColor", clNone),
    colorProp<C, &C::BorderLightColor>("BorderLightColor", clNone),
    intProp<C, &C::BestWidth>("BestWidth", 0),
    intProp<C, &C::BestHeight>("BestHeight", 0),
    nestedProp<C, &C::VisibleBorders>("VisibleBorders", booleanRectProperties()),
    enumProp<C, &C::VAlign>("VAlign", cellVAlignIdents, rvcVDefault),
    enumProp<C, &C::BackgroundStyle>("BackgroundStyle", backgroundStyleIdents, rvbsColor),
    stringProp<C, &C::BackgroundImageFileName>("BackgroundImageFileName"),
    stringProp<C, &C::Hint>("Hint"),
};
const PropTable cellTable{cellProps};

// Nothing is written for a missing or empty picture, so a reader meets the name only when binary
// data follows it. The bytes come from backgroundImageForm, and readBackground turns them back
// into a picture with backgroundImageFromForm.
void writeBackgroundImage(ValueWriter& out, const char* name, const ValuePtr<Picture>& image)
{
    if (!image || image->isEmpty())
        return;
    out.writeName(name);
    out.writeBinary(backgroundImageForm(*image));
}

// Cells mostly share their properties. The bytes of the last distinct set
// written stay in the stream and are copied for the next cells whose
// properties equal that cell's, instead of writing them property by property.
struct CellPropertiesMemo {
    // The last cell whose properties were written or matched. at and size locate its property
    // bytes in the output.
    const TRVTableCellData* cell = nullptr;
    qsizetype at = 0;
    qsizetype size = 0;
};

void writeCellProperties(ValueWriter& out, const TRVTableCellData& cell, CellPropertiesMemo& memo)
{
    // A hit moves the memo on to the cell, so that a run of one shared
    // placeholder cell is recognised by its address alone.
    const bool same = memo.cell && (memo.cell == &cell || cell.samePropertiesAs(*memo.cell));
    memo.cell = &cell;
    if (same) {
        out.writeCopy(memo.at, memo.size);
        return;
    }
    // The start and length of the property run are recorded so that a later equal cell copies
    // exactly this run. For example, if at=120 and writeProperties adds 14 bytes, size becomes 14,
    // and the next equal cell appends the bytes at 120 through 133 again.
    memo.at = out.size();
    writeProperties(out, cellTable, &cell, "C.");
    memo.size = out.size() - memo.at;
}

// The spans of a cell, then its component: the class name "TD", an empty
// component name, properties, content and two end marks.
void writeCell(ValueWriter& out, const TRVTableCellData& cell, CellPropertiesMemo& memo, int depth)
{
    // The buffer holds two integers of at most 5 bytes each plus the 4-byte class header, 14 bytes
    // in all. ColSpan is placed before RowSpan, the same order in which readCells reads colSpan
    // and then rowSpan.
    char head[16];
    char* at = putInteger(cell.RowSpan(), putInteger(cell.ColSpan(), head));
    // These four bytes are what writeName("TD") followed by writeName("") produces: a length byte
    // of 2, the two letters, then a zero length for the empty component name.
    at = putBytes(QByteArrayView("\x02TD\x00", 4), at);
    out.writeRaw(QByteArrayView(head, at - head));
    writeCellProperties(out, cell, memo);
    // A cell holding only the default item writes no content, so the reader leaves it as a new
    // cell.
    if (!cell.holdsOnlyDefaultItem()) {
        out.writeName("C.Data");
        out.writeByte(vaBinary);
        // The content length is not known until the content is written. A zero is reserved first,
        // WritePrefixedRVF appends to the same buffer, and then the field is patched with the
        // number of bytes written after its own 4 bytes.
        const qsizetype countAt = out.size();
        out.writeRawInt32(0);
        WritePrefixedRVF(cell, out.buffer(), depth);
        out.patchInt32(countAt, qint32(out.size() - countAt - 4));
    }
    writeBackgroundImage(out, "C.BackgroundImg", cell.BackgroundImage);
    out.writeRaw(QByteArrayView("\0\0", 2));
}

// Parses one table stream into m_table. m_in is the cursor over the stream, m_state is passed to
// every readProperty call, and m_root is the table's context, where fail stores the error text.
class TableReader {
public:
    TableReader(TRVTableItemInfo& table, QByteArrayView stream, ReadSession& session, std::vector<QByteArrayView>* cellStreams)
        : m_table(table)
        , m_in(stream)
        , m_session(session)
        , m_cellStreams(cellStreams)
        , m_root(table.context())
    {
    }
    bool run();

private:
    bool componentHeader(QByteArrayView className);
    bool readCells();
    bool readCell(int row, int col);
    bool readCellContent(TRVTableCellData& cell, QByteArrayView data);
    bool readBackground(ValuePtr<Picture>& image);
    // Storing the message and returning false lets callers write "return fail(...)" or use it on
    // the right of "||".
    bool fail(const char* message)
    {
        m_root.ReadError = QString::fromLatin1(message);
        return false;
    }

    TRVTableItemInfo& m_table;
    ValueReader m_in;
    ReadSession& m_session;
    // When this is null, cell content is parsed into the cells; otherwise only the content streams
    // are gathered here.
    std::vector<QByteArrayView>* m_cellStreams;
    RootContext& m_root;
    StreamState m_state;
};

// The prefix byte (flags, with a child position), the class name and the component name.
bool TableReader::componentHeader(QByteArrayView className)
{
    // A first byte whose top four bits are all set is a flag prefix. When its bit of value 2 is
    // set, an integer child position follows, which is read and discarded. Any other first byte is
    // left unread, because it is the length of the class name. For example, 0xF2 is a prefix with
    // a position, while 0x02 starts a two-letter name. The class name must equal className; the
    // component name is read and ignored.
    quint8 first = 0;
    if (!m_in.peekByte(first))
        return false;
    if ((first & 0xF0) == 0xF0) {
        m_in.readByte(first);
        qint64 position = 0;
        if ((first & 2) && !m_in.readInteger(position))
            return false;
    }
    QByteArrayView name;
    return m_in.readName(name) && sameBytes(name, className) && m_in.readName(name);
}

bool TableReader::readBackground(ValuePtr<Picture>& image)
{
    // The picture is decoded into a local first, so image is created through ensure only on
    // success, and bad data leaves it untouched.
    QByteArray bytes;
    Picture picture;
    if (!m_in.readBinary(bytes) || !backgroundImageFromForm(bytes, picture))
        return false;
    image.ensure() = std::move(picture);
    return true;
}

bool TableReader::readCell(int row, int col)
{
    if (!componentHeader("TD"))
        return false;
    // A cell without properties stays a new cell and costs nothing.
    if (m_in.endOfList())
        return m_in.endOfList();
    // Content read replaces all a cell holds, so a cell whose content comes
    // before any property is made empty, not as a copy of a new cell.
    TRVTableCellData* made = nullptr;
    // The lambda fetches the cell once, and its first use decides how. If content comes first, the
    // cell is emptied; if a property comes first, the existing cell is used. Every later use
    // returns the same cell.
    const auto cell = [&](bool forContent) -> TRVTableCellData& {
        if (!made)
            made = forContent ? &m_table.emptiedCell(row, col) : &m_table.Cell(row, col);
        return *made;
    };
    do {
        QByteArrayView name;
        if (!m_in.readName(name))
            return false;
        if (sameBytes(name, "C.Data")) {
            QByteArrayView data;
            if (!m_in.readBinary(data) || !readCellContent(cell(true), data))
                return false;
        } else if (name == "C.BackgroundImg") {
            if (!readBackground(cell(false).BackgroundImage))
                return false;
        } else if (!name.startsWith("C.")
            || readProperty(m_in, cellTable, &cell(false), name.sliced(2), m_state) != ReadResult::Ok) {
            return false;
        }
    } while (!m_in.endOfList());
    // No child components: nothing is ever created from a stream.
    return m_in.endOfList();
}

bool TableReader::readCellContent(TRVTableCellData& cell, QByteArrayView data)
{
    // Without a vector, the content is parsed into the cell now. With one, PrefixedStream only
    // locates the inner stream, which is appended in reading order while the cell keeps what it
    // had.
    if (!m_cellStreams)
        return ReadPrefixedRVF(cell, data, m_session);
    QByteArrayView stream;
    if (!PrefixedStream(data, stream))
        return false;
    m_cellStreams->push_back(stream);
    return true;
}

bool TableReader::readCells()
{
    // A row count of zero empties the table, and no column count or cell list follows it. This
    // matches writeTableComponent, which writes only RowCount when it is zero.
    qint64 rows = 0;
    qint64 cols = 0;
    if (!m_in.readInteger(rows) || rows < 0)
        return false;
    if (rows == 0) {
        m_table.reset(0, 0);
        return true;
    }
    if (!m_in.readInteger(cols) || cols < 0)
        return false;
    // Both limits must hold. For example, 1000 x 1000 = 1,000,000 positions is under
    // MaxTablePositions, but with 200 bytes left only 16*201 = 3216 positions are allowed, so the
    // table is refused.
    if (rows * cols > MaxTablePositions || rows * cols > PositionsPerByte * (m_in.left() + 1))
        return false;
    m_table.reset(int(rows), int(cols));
    quint8 tag = 0;
    if (!m_in.readByte(tag) || tag != vaList)
        return false;
    for (int r = 0; r < m_table.RowCount(); ++r) {
        for (int c = 0; c < m_table.ColCount(); ++c) {
            // Positions covered by an earlier merge have no entry in the stream and are skipped.
            // hasCell is queried through the const overload.
            if (!std::as_const(m_table).hasCell(r, c))
                continue;
            if (m_in.endOfList())
                return fail("Wrong end of cells list");
            qint64 colSpan = 0;
            qint64 rowSpan = 0;
            if (!m_in.readInteger(colSpan) || !m_in.readInteger(rowSpan))
                return false;
            // Spans are clamped to at least 1 and to what fits between (r, c) and the table edges.
            // For example, in a 3-column table at c=2, a colSpan of 5 becomes 1, and so does a
            // colSpan of 0. Only spans above 1 lead to a merge.
            colSpan = std::clamp<qint64>(colSpan, 1, m_table.ColCount() - c);
            rowSpan = std::clamp<qint64>(rowSpan, 1, m_table.RowCount() - r);
            if ((colSpan > 1 || rowSpan > 1) && !m_table.MergeCells(r, c, int(colSpan), int(rowSpan)))
                return false;
            if (!readCell(r, c))
                return false;
        }
    }
    // After the last expected cell the list must end; any extra cell fails with the message.
    return m_in.endOfList() || fail("Wrong end of cells list");
}

bool TableReader::run()
{
    QByteArrayView signature;
    // The signature and the wrapper header must both match before any name is read.
    if (!m_in.readRaw(4, signature) || signature != "TPF0" || !componentHeader("TRVTableSW"))
        return false;
    while (!m_in.endOfList()) {
        QByteArrayView name;
        if (!m_in.readName(name))
            return false;
        bool ok = false;
        if (name == "C") {
            ok = readCells();
        } else if (name == "T.BackgroundImg") {
            ok = readBackground(m_table.BackgroundImage);
        } else if (name == "RowVAlign" || name == "RowPageBreakBefore") {
            // Row lists take exactly one value per current row, so they depend on "C" having set
            // the row count first, as the writer's order does. A list with more entries than rows
            // fails at endOfList.
            quint8 tag = 0;
            ok = m_in.readByte(tag) && tag == vaList;
            for (int r = 0; ok && r < m_table.RowCount(); ++r) {
                qint64 value = 0;
                bool flag = false;
                if (name == "RowVAlign") {
                    ok = m_in.readInteger(value);
                    m_table.RowVAlign[size_t(r)] = int(value);
                } else {
                    ok = m_in.readBoolean(flag);
                    m_table.RowPageBreakBefore[size_t(r)] = flag;
                }
            }
            ok = ok && m_in.endOfList();
        } else if (name.startsWith("T.")) {
            ok = readProperty(m_in, tableTable, &m_table, name.sliced(2), m_state) == ReadResult::Ok;
        }
        if (!ok)
            return false;
    }
    // After the property list ends, the child list must end as well, matching the two end marks
    // the writer appends.
    return m_in.endOfList();
}

} // namespace

// The writer emits, in order: the signature, the class and an empty component name, the properties
// and the background, then "C" with the cells. The row lists follow only when some entry differs
// from 0 or false. Cell content is written one level deeper than the table.
void writeTableComponent(const TRVTableItemInfo& table, QByteArray& bytes, int depth)
{
    bytes += "TPF0";
    ValueWriter out(bytes);
    out.writeName("TRVTableSW");
    out.writeName("");
    writeProperties(out, tableTable, &table, "T.");
    writeBackgroundImage(out, "T.BackgroundImg", table.BackgroundImage);

    out.writeName("C");
    out.writeInteger(table.RowCount());
    if (table.RowCount() > 0) {
        out.writeInteger(table.ColCount());
        out.writeByte(vaList);
        CellPropertiesMemo memo;
        for (int r = 0; r < table.RowCount(); ++r) {
            for (int c = 0; c < table.ColCount(); ++c) {
                const TRVTableCellData& cell = table.Cell(r, c);
                // Covered cells are skipped, mirroring the hasCell test on reading; the spans
                // written with each remaining cell let the reader recreate the merges.
                if (cell.isCovered())
                    continue;
                writeCell(out, cell, memo, depth + 1);
            }
        }
        // This closes the cell list that readCells expects to end after the last cell.
        out.writeByte(vaNull);
    }
    if (std::any_of(table.RowVAlign.begin(), table.RowVAlign.end(), [](int v) { return v != 0; })) {
        out.writeName("RowVAlign");
        out.writeByte(vaList);
        for (int v : table.RowVAlign)
            out.writeInteger(v);
        out.writeByte(vaNull);
    }
    if (std::any_of(table.RowPageBreakBefore.begin(), table.RowPageBreakBefore.end(), [](bool b) { return b; })) {
        out.writeName("RowPageBreakBefore");
        out.writeByte(vaList);
        for (bool b : table.RowPageBreakBefore)
            out.writeBoolean(b);
        out.writeByte(vaNull);
    }
    out.writeByte(vaNull);
    out.writeByte(vaNull);
}

bool readTableComponent(
    TRVTableItemInfo& table, QByteArrayView stream, ReadSession& session, std::vector<QByteArrayView>* cellStreams)
{
    return TableReader(table, stream, session, cellStreams).run();
}

} // namespace rvf::detail
