#pragma once

#include "rvf/Styles.h"

#include <unordered_map>

// Finding a style of equal formatting in a style sheet, or adding one. Content
// that arrives from outside (RTF, an edit in a view) carries formatting, not
// style numbers; it is given the number of an existing style that looks the
// same, so the shared sheet does not fill up with copies.
namespace rtf {

// Two styles format text the same way: names, inheritance and bookkeeping
// aside. The character set only matters for narrow (non-Unicode) styles.
bool sameTextFormat(const rvf::TFontInfo& a, const rvf::TFontInfo& b);
bool sameParaFormat(const rvf::TParaInfo& a, const rvf::TParaInfo& b);

// An index over one sheet, kept up to date as styles are added through it.
// Nothing else may add styles to the sheet while the index is used.
class SheetIndex {
public:
    explicit SheetIndex(rvf::StyleSheet& sheet);

    rvf::StyleSheet& sheet() const { return m_sheet; }
    // The number of the first style of equal formatting; a style added at the
    // end when there is none.
    int textStyle(const rvf::TFontInfo& style);
    int paraStyle(const rvf::TParaInfo& style);
    int listStyle(const rvf::TRVListInfo& style);

private:
    rvf::StyleSheet& m_sheet;
    std::unordered_multimap<size_t, int> m_text;
    std::unordered_multimap<size_t, int> m_para;
};

} // namespace rtf
