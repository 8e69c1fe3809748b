/*
 * Gives incoming formatting a style number in a shared style sheet, reusing a style of equal
 * formatting or appending a new one. The constructor hashes every existing text and paragraph
 * style into two multimaps keyed on a subset of their fields. A lookup hashes the incoming style,
 * checks every entry under that key with the full comparison, and returns the lowest matching
 * number. An appended style is marked non-standard and entered in the index, so the index stays in
 * step only while styles are added through it. List styles have no index and are found by a linear
 * scan.
 */
#include "rtf/SheetIndex.h"

#include <QHash>

namespace rtf {

using namespace rvf;

bool sameTextFormat(const TFontInfo& a, const TFontInfo& b)
{
    // Unicode is already compared equal, so Charset is compared only when both styles are narrow.
    return a.FontName == b.FontName && a.Size == b.Size && a.Style == b.Style && a.VShift == b.VShift && a.Color == b.Color
        && a.BackColor == b.BackColor && a.HoverBackColor == b.HoverBackColor && a.HoverColor == b.HoverColor
        && a.HoverEffects == b.HoverEffects && a.StyleEx == b.StyleEx && a.Jump == b.Jump && a.JumpCursor == b.JumpCursor
        && a.CharScale == b.CharScale && a.CharSpacing == b.CharSpacing && a.BiDiMode == b.BiDiMode
        && a.SubSuperScriptType == b.SubSuperScriptType && a.Protection == b.Protection && a.Options == b.Options
        && a.UnderlineType == b.UnderlineType && a.UnderlineColor == b.UnderlineColor
        && a.HoverUnderlineColor == b.HoverUnderlineColor && a.Unicode == b.Unicode && (a.Unicode || a.Charset == b.Charset);
}

bool sameParaFormat(const TParaInfo& a, const TParaInfo& b)
{
    return a.FirstIndent == b.FirstIndent && a.LeftIndent == b.LeftIndent && a.RightIndent == b.RightIndent
        && a.SpaceBefore == b.SpaceBefore && a.SpaceAfter == b.SpaceAfter && a.Alignment == b.Alignment && a.Border == b.Border
        && a.Background == b.Background && a.LineSpacing == b.LineSpacing && a.LineSpacingType == b.LineSpacingType
        && a.Options == b.Options && a.BiDiMode == b.BiDiMode && a.Tabs == b.Tabs;
}

namespace {

size_t textKey(const TFontInfo& s)
{
    // Every field hashed here is also compared by sameTextFormat, so styles of equal formatting
    // always share a key; styles that differ only in unhashed fields also share one and are told
    // apart by the full comparison.
    return qHashMulti(0, s.FontName, s.Size, s.Style.bits(), s.Color, s.BackColor, s.Jump, int(s.SubSuperScriptType));
}

size_t paraKey(const TParaInfo& s)
{
    // Hashes only fields that sameParaFormat also compares, so equal paragraph styles always land
    // under the same key.
    return qHashMulti(0, s.FirstIndent, s.LeftIndent, s.RightIndent, int(s.Alignment), int(s.BiDiMode), s.SpaceBefore);
}

template <class Style, class Same>
int findOrAdd(std::vector<Style>& styles, std::unordered_multimap<size_t, int>& index, size_t key, const Style& style, Same same)
{
    const auto [first, last] = index.equal_range(key);
    int found = -1;
    for (auto it = first; it != last; ++it) {
        // Bucket order in an unordered_multimap is unspecified, so the lowest matching number is
        // kept explicitly; this makes the result the first equal style, as the header promises.
        if (same(styles[size_t(it->second)], style) && (found < 0 || it->second < found))
            found = it->second;
    }
    if (found >= 0)
        return found;
    styles.push_back(style);
    // The appended copy is flagged as non-standard, whatever the caller's style said.
    styles.back().Standard = false;
    // The new style's number is its position: appended to a sheet of 5 styles, it gets 4 + 1 = 5.
    const int no = int(styles.size()) - 1;
    index.emplace(key, no);
    return no;
}

} // namespace

SheetIndex::SheetIndex(StyleSheet& sheet)
    : m_sheet(sheet)
{
    // Duplicate styles already in the sheet are each indexed; lookups then settle on the lower
    // number.
    for (size_t i = 0; i < sheet.TextStyles.size(); ++i)
        m_text.emplace(textKey(sheet.TextStyles[i]), int(i));
    for (size_t i = 0; i < sheet.ParaStyles.size(); ++i)
        m_para.emplace(paraKey(sheet.ParaStyles[i]), int(i));
}

int SheetIndex::textStyle(const TFontInfo& style)
{
    return findOrAdd(m_sheet.TextStyles, m_text, textKey(style), style, sameTextFormat);
}

int SheetIndex::paraStyle(const TParaInfo& style)
{
    return findOrAdd(m_sheet.ParaStyles, m_para, paraKey(style), style, sameParaFormat);
}

int SheetIndex::listStyle(const TRVListInfo& style)
{
    for (size_t i = 0; i < m_sheet.ListStyles.size(); ++i) {
        // Only Levels are compared, and the first match wins, in linear time over the list styles.
        if (m_sheet.ListStyles[i].Levels == style.Levels)
            return int(i);
    }
    m_sheet.ListStyles.push_back(style);
    m_sheet.ListStyles.back().Standard = false;
    return int(m_sheet.ListStyles.size()) - 1;
}

} // namespace rtf
