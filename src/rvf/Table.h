#pragma once

#include "rvf/Document.h"

#include <memory>
#include <utility>
#include <vector>

namespace rvf {

enum TRVTableOption {
    rvtoEditing,
    rvtoRowSizing,
    rvtoColSizing,
    rvtoRowSelect,
    rvtoColSelect,
    rvtoNoCellSelect,
    rvtoRTFSaveCellPixelBestWidth,
    rvtoRTFAllowAutofit,
    rvtoHideGridLines,
    rvtoOverlappingCorners,
    rvtoCellBelowBorders,
    rvtoIgnoreContentWidth,
    rvtoIgnoreContentHeight,
};
using TRVTableOptions = TSet<TRVTableOption>;
enum TRVTablePrintOption { rvtoHalftoneBorders, rvtoRowsSplit, rvtoWhiteBackground };
using TRVTablePrintOptions = TSet<TRVTablePrintOption>;
enum TRVTableBorderStyle { rvtbRaised, rvtbLowered, rvtbColor, rvtbRaisedColor, rvtbLoweredColor };
enum TRVItemBackgroundStyle { rvbsColor, rvbsStretched, rvbsTiled, rvbsCentered };
enum TRVCellVAlign { rvcTop, rvcMiddle, rvcBottom, rvcVDefault };

class TRVTableItemInfo;

// One cell of a table: a document on the table's root, with its properties.
// A position covered by a neighbour's span holds an empty covered cell that
// is never streamed.
class TRVTableCellData : public Document {
public:
    TColor Color = clNone;
    TColor BorderColor = clNone;
    TColor BorderLightColor = clNone;
    int BestWidth = 0;
    int BestHeight = 0;
    TRVBooleanRect VisibleBorders;
    TRVCellVAlign VAlign = rvcVDefault;
    TRVItemBackgroundStyle BackgroundStyle = rvbsColor;
    QString BackgroundImageFileName;
    QString Hint;
    ValuePtr<Picture> BackgroundImage;

    int ColSpan() const { return m_colSpan; }
    int RowSpan() const { return m_rowSpan; }
    bool isCovered() const { return m_colSpan == 0; }

    // The cell's properties (not its content) equal the other's.
    bool samePropertiesAs(const TRVTableCellData& other) const;

private:
    friend class TRVTableItemInfo;
    explicit TRVTableCellData(RootContext* context);
    int m_colSpan = 1;
    int m_rowSpan = 1;
};

// A table item: rows of cells, row-major. Cells are reached by row and column,
// both from 0. A cell that was never written to costs no memory of its own: a
// const look-up of it yields a shared placeholder (a new cell, or an emptied
// one), and the non-const look-up makes it a cell of its own. Code that only
// reads should read through a const table; clearCell and setCellText change a
// cell without making one where none is needed. A cell given one text item by
// setCellTextItem keeps only that text, in one buffer of the table's texts,
// until it is first looked up (cellText and hasCell read it as it is), so a
// large table filled field by field costs a word a position and its texts.
class TRVTableItemInfo : public ItemKind<TRVTableItemInfo, TRVFullLineItemInfo, rvsTable> {
public:
    // A table of new cells on the owner's root; each cell holds one empty
    // text item of style 0 in paragraph style 0.
    TRVTableItemInfo(int rows, int cols, const Document& owner);
    TRVTableItemInfo(const TRVTableItemInfo& other);
    TRVTableItemInfo& operator=(const TRVTableItemInfo& other);
    ~TRVTableItemInfo() override;

    int RowCount() const { return m_rows; }
    int ColCount() const { return m_cols; }
    // The root the cells belong to.
    RootContext& context() const { return *m_context; }
    const TRVTableCellData& Cell(int row, int col) const;
    TRVTableCellData& Cell(int row, int col);
    // False for positions covered by a neighbour's span.
    bool hasCell(int row, int col) const;
    bool hasMergedCells() const;

    // Removes every item of the cell.
    void clearCell(int row, int col);
    // The cell then holds exactly one paragraph of the text.
    void setCellText(int row, int col, QStringView text, int styleNo, int paraNo = 0);
    // The cell then holds exactly one text item in paragraph style 0 (the
    // text holding no line break), made without copying a placeholder: how a
    // table filled field by field makes its cells.
    void setCellTextItem(int row, int col, QStringView text, int styleNo, bool unicode);
    // The cell emptied, a cell of its own: what clearCell and then Cell give,
    // without copying a placeholder's content first.
    TRVTableCellData& emptiedCell(int row, int col);
    QString cellText(int row, int col) const;
    // The same without copying a text the table keeps: good only until the
    // table next changes, for reading a table through.
    QString transientCellText(int row, int col) const;

    // Reshapes to rows x cols of new cells; 0 rows or columns give an empty table.
    void reset(int rows, int cols);
    // New cells; a cell whose span crosses the new positions grows over them.
    void InsertCols(int index, int count);
    void InsertRows(int index, int count);
    // Spans that reach into the deleted rows shrink; a cell that starts in them
    // and spans on below moves down to its first remaining row.
    void DeleteRows(int index, int count);
    // Makes the cell at row, col span the rectangle; the cells it covers are
    // dropped. False when the rectangle leaves the table or meets another span.
    bool MergeCells(int row, int col, int colSpan, int rowSpan);
    // The other's published properties, not its shape, rows or cells.
    void copyPropertiesFrom(const TRVTableItemInfo& other);

    // Published properties.
    TRVTableOptions Options{rvtoEditing, rvtoRowSizing, rvtoColSizing, rvtoRowSelect, rvtoColSelect};
    TRVTablePrintOptions PrintOptions{rvtoHalftoneBorders, rvtoRowsSplit};
    int BestWidth = 0;
    TColor Color = clWindow;
    TRVItemBackgroundStyle BackgroundStyle = rvbsColor;
    int HeadingRowCount = 0;
    QString TextRowSeparator;
    QString TextColSeparator;
    int BorderWidth = 0;
    TColor BorderColor = clWindowText;
    TColor BorderLightColor = clBtnHighlight;
    TRVTableBorderStyle BorderStyle = rvtbRaised;
    int BorderVSpacing = 2;
    int BorderHSpacing = 2;
    TRVBooleanRect VisibleBorders;
    int CellBorderWidth = 0;
    TColor CellBorderColor = clWindowText;
    TColor CellBorderLightColor = clBtnHighlight;
    int CellHPadding = 1;
    int CellVPadding = 1;
    TRVTableBorderStyle CellBorderStyle = rvtbLowered;
    int VRuleWidth = 0;
    TColor VRuleColor = clWindowText;
    int HRuleWidth = 0;
    TColor HRuleColor = clWindowText;
    int CellVSpacing = 2;
    int CellHSpacing = 2;
    bool VOutermostRule = false;
    bool HOutermostRule = false;

    ValuePtr<Picture> BackgroundImage;
    // The table's background picture file name ("filename" of the record).
    QString BackgroundImageFileName;
    // Per row: vertical alignment of the row (0 default) and page break before it.
    std::vector<int> RowVAlign;
    std::vector<bool> RowPageBreakBefore;

    void attach(RootContext* context) override;
    // A text kept without a cell of its own stays so when only its text style
    // changes; it stands in paragraph style 0.
    void renumberStyles(TStyleNumbering& numbering) override;

private:
    // A position in one word: a cell of its own, the placeholder of a new,
    // emptied or covered position, or (TextItem) the one text item of a cell
    // not made yet, kept as a range of m_texts with the item's style and flag.
    // A look-up makes that cell, even a const one, as the text alone is no
    // cell to hand out.
    class Slot {
    public:
        enum class Kind : quint8 { New, Emptied, Covered, TextItem, Cell };

        Slot() = default;
        explicit Slot(std::unique_ptr<TRVTableCellData> cell);
        Slot(Slot&& other) noexcept
            : m_bits(std::exchange(other.m_bits, 0))
        {
        }
        Slot& operator=(Slot&& other) noexcept
        {
            if (this != &other) {
                delete cell();
                m_bits = std::exchange(other.m_bits, 0);
            }
            return *this;
        }
        ~Slot() { delete cell(); }

        static Slot emptied() { return Slot(EmptiedBits); }
        static Slot covered() { return Slot(CoveredBits); }
        // Makes the slot a TextItem; false, the slot unchanged, when the range
        // or the style is too large for a slot.
        bool holdText(qsizetype start, qsizetype length, int styleNo, bool unicode)
        {
            if (quint64(start) > 0xffffffffu || quint64(length) > LengthMask || quint64(styleNo) > StyleMask)
                return false;
            delete cell();
            m_bits = TextTag | quint64(unicode) << UnicodeShift | quint64(styleNo) << StyleShift | quint64(length) << LengthShift
                | quint64(start) << StartShift;
            return true;
        }
        // The same position again, its cell copied.
        Slot clone() const;

        Kind kind() const
        {
            switch (m_bits & TagMask) {
            case EmptiedBits: return Kind::Emptied;
            case CoveredBits: return Kind::Covered;
            case TextTag: return Kind::TextItem;
            default: return m_bits == 0 ? Kind::New : Kind::Cell;
            }
        }
        // Null for a New position, whose word is 0.
        TRVTableCellData* cell() const { return (m_bits & TagMask) == 0 ? reinterpret_cast<TRVTableCellData*>(m_bits) : nullptr; }
        // Makes a TextItem slot the cell made of it.
        TRVTableCellData& becomeCell(std::unique_ptr<TRVTableCellData> cell) const;
        qsizetype textStart() const { return qsizetype(m_bits >> StartShift); }
        qsizetype textLength() const { return qsizetype((m_bits >> LengthShift) & LengthMask); }
        int styleNo() const { return int((m_bits >> StyleShift) & StyleMask); }
        bool unicode() const { return (m_bits >> UnicodeShift) & 1; }

    private:
        // The two low bits tell the kind; a cell's address has them clear.
        static constexpr quint64 TagMask = 3;
        static constexpr quint64 EmptiedBits = 1;
        static constexpr quint64 CoveredBits = 2;
        static constexpr quint64 TextTag = 3;
        static constexpr int UnicodeShift = 2;
        static constexpr int StyleShift = 3;
        static constexpr quint64 StyleMask = 0x1fff;
        static constexpr int LengthShift = 16;
        static constexpr quint64 LengthMask = 0xffff;
        static constexpr int StartShift = 32;

        explicit Slot(quint64 bits)
            : m_bits(bits)
        {
        }
        mutable quint64 m_bits = 0;
    };
    using SlotKind = Slot::Kind;

    Slot& slot(int row, int col) { return m_slots[size_t(row) * size_t(m_cols) + size_t(col)]; }
    const Slot& slot(int row, int col) const { return m_slots[size_t(row) * size_t(m_cols) + size_t(col)]; }
    const TRVTableCellData& placeholder(SlotKind kind) const;
    QStringView textOf(const Slot& s) const { return QStringView(m_texts).sliced(s.textStart(), s.textLength()); }
    // The cell of a TextItem slot, made from its text.
    TRVTableCellData& makeTextCell(const Slot& s) const;
    // Makes the slot a TextItem of the text, which shares the room of the
    // same text in the row above when there is one; false when it does not fit.
    bool putTextSlot(Slot& s, int row, int col, QStringView text, int styleNo, bool unicode);
    void makePlaceholders();

    RootContext* m_context;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<Slot> m_slots;
    // The texts of TextItem slots, shared by copies of the table; a text
    // stays until the table is reset, whatever becomes of its slot.
    QString m_texts;
    std::unique_ptr<TRVTableCellData> m_newCell;
    std::unique_ptr<TRVTableCellData> m_emptiedCell;
    std::unique_ptr<TRVTableCellData> m_coveredCell;
};

} // namespace rvf
