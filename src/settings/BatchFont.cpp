/*
 * Forces the text of chosen deck-table columns into the question or answer default style.
 * ForceColumnFont builds one TStyleChange over the table's style sheet and walks every row of the
 * group's columns. It passes each non-empty cell to ChangeItems, which remaps each item's text
 * style and recurses into tables held in cells. The style change either returns the default style
 * outright or grafts the default's font name and bold onto the item's own style, getting a style
 * number for the result from the sheet index.
 */
#include "settings/BatchFont.h"

#include "deck/DeckTypes.h"
#include "rtf/SheetIndex.h"
#include "rvf/Table.h"

#include <array>

namespace {

// Each range includes both ends. The order here is the order ColumnGroups hands out.
constexpr std::array<TColumnGroup, 6> Groups{{
    {pcQText, pcQText, u'Q'},
    {pcAText, pcAText, u'A'},
    {pcMC1, pcMC6, u'A'},
    {pcFIB1, pcFIB6, u'A'},
    {pcHint1, pcHint3, u'Q'},
    {pcComment1, pcComment3, u'A'},
}};

// The style an item of the style takes.
class TStyleChange {
public:
    TStyleChange(rvf::StyleSheet& sheet, int defaultStyle, bool keepEffects)
        : m_index(sheet)
        , m_default(defaultStyle)
        , m_keepEffects(keepEffects)
    {
    }

    // Without keepEffects every style maps to the default. With it, for example, a 14-point red
    // italic style becomes a 14-point red italic style in the default's font (bold too if the
    // default is bold), under the number textStyle returns for it.
    int operator()(int styleNo)
    {
        if (!m_keepEffects)
            return m_default;
        const auto& styles = m_index.sheet().TextStyles;
        // A style or default outside the sheet leaves the item's style unchanged.
        if (styleNo < 0 || size_t(styleNo) >= styles.size() || size_t(m_default) >= styles.size())
            return styleNo;
        const rvf::TFontInfo& target = styles[size_t(m_default)];
        rvf::TFontInfo changed = styles[size_t(styleNo)];
        changed.FontName = target.FontName;
        if (target.Style.has(rvf::fsBold))
            changed.Style.include(rvf::fsBold);
        return m_index.textStyle(changed);
    }

    bool Unicode(int styleNo) const
    {
        const auto& styles = m_index.sheet().TextStyles;
        return styleNo >= 0 && size_t(styleNo) < styles.size() && styles[size_t(styleNo)].Unicode;
    }

private:
    rtf::SheetIndex m_index;
    int m_default;
    bool m_keepEffects;
};

void ChangeItems(rvf::Document& doc, TStyleChange& change)
{
    for (int k = 0; k < doc.ItemCount(); ++k) {
        rvf::TCustomRVItemInfo& item = doc.item(k);
        if (item.isText()) {
            item.StyleNo = change(item.StyleNo);
            // The Unicode option is set after StyleNo so that it follows the style just chosen.
            item.setOption(rvf::rvioUnicode, change.Unicode(item.StyleNo));
            continue;
        }
        if (!item.Data)
            continue;
        // A negative number means the item has no text style, and it is left alone.
        if (item.Data->TextStyleNo() >= 0)
            item.Data->setTextStyleNo(change(item.Data->TextStyleNo()));
        // A table inside a cell is part of the cell's text.
        if (auto* table = item.as<rvf::TRVTableItemInfo>()) {
            for (int row = 0; row < table->RowCount(); ++row)
                for (int col = 0; col < table->ColCount(); ++col)
                    if (table->hasCell(row, col))
                        ChangeItems(table->Cell(row, col), change);
        }
    }
}

} // namespace

std::span<const TColumnGroup> ColumnGroups()
{
    return Groups;
}

void ForceColumnFont(rvf::TRVTableItemInfo& table, const TColumnGroup& group, bool keepEffects)
{
    // Side 'Q' takes text style 1; any other side takes style 2.
    TStyleChange change(*table.context().Sheet, group.Side == u'Q' ? 1 : 2, keepEffects);
    // A group reaching past the table's last column stops there.
    const int lastColumn = std::min(group.LastColumn, table.ColCount() - 1);
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = group.FirstColumn; col <= lastColumn; ++col) {
            // An empty cell has no text to change; it stays without a block of its own.
            const rvf::TRVTableItemInfo& reading = table;
            if (reading.Cell(row, col).holdsOnlyDefaultItem() || !table.hasCell(row, col))
                continue;
            ChangeItems(table.Cell(row, col), change);
        }
    }
}
