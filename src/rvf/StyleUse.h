#pragma once

#include "rvf/Document.h"

#include <vector>

namespace rvf {

// While it lives, the style sheet of the root document holds only the text,
// paragraph and list styles in use: by an item of the document or of a
// document inside it, or by a style that stays (as its base, next or default
// style). The first fixedText text styles and fixedPara paragraph styles stay
// in any case, and so does style 0 of both kinds. The items are renumbered to
// match; when it ends, the sheet and the items are as they were. A document
// that refers to a style its sheet does not have is left as it is.
class UsedStylesOnly {
public:
    UsedStylesOnly(Document& root, int fixedText, int fixedPara);
    ~UsedStylesOnly();
    UsedStylesOnly(const UsedStylesOnly&) = delete;
    UsedStylesOnly& operator=(const UsedStylesOnly&) = delete;

private:
    Document& m_root;
    bool m_leftOut = false;
    // The collections as they were, and the number each style that stays had in them.
    TFontInfos m_textStyles;
    TParaInfos m_paraStyles;
    TRVListInfos m_listStyles;
    std::vector<int> m_textBefore;
    std::vector<int> m_paraBefore;
    std::vector<int> m_listBefore;
};

} // namespace rvf
