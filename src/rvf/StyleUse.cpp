/*
 * Shrinks a root document's style sheet to the styles in use while a UsedStylesOnly object lives,
 * then puts everything back. The constructor first walks the document with StylesMet, which
 * returns each number unchanged while recording it. It then widens that set with the fixed leading
 * styles and every style a kept style refers to. From the marks it builds, per kind, the ascending
 * list of old numbers that stay and its inverse map, swaps the sheet's collections for renumbered
 * copies and walks the document again with Renumbering. The destructor swaps the saved collections
 * back and renumbers with the kept lists, which map new numbers to old.
 */
#include "rvf/StyleUse.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace rvf {

namespace {

// Marks the style numbers met; a number beyond its collection marks the document as unsure.
class StylesMet final : public TStyleNumbering {
public:
    // Each vector starts all false with one entry per style of its kind, so an index is in range
    // exactly when the sheet has that style.
    explicit StylesMet(const StyleSheet& sheet)
        : text(sheet.TextStyles.size())
        , para(sheet.ParaStyles.size())
        , list(sheet.ListStyles.size())
    {
    }
    int Text(int styleNo) override { return mark(text, styleNo); }
    int Para(int paraNo) override { return mark(para, paraNo); }
    int List(int listNo) override { return mark(list, listNo); }

    std::vector<bool> text;
    std::vector<bool> para;
    std::vector<bool> list;
    // Set by any negative number or any number at or past its collection's size; stylesInUse then
    // gives up on the whole document.
    bool beyondSheet = false;

private:
    int mark(std::vector<bool>& met, int n)
    {
        if (n >= 0 && size_t(n) < met.size())
            met[size_t(n)] = true;
        else
            beyondSheet = true;
        // Returning the number unchanged leaves the document's items as they were after the
        // recording walk.
        return n;
    }
};

// Gives every number its place in a map of old numbers to new ones.
class Renumbering final : public TStyleNumbering {
public:
    // Holds the maps by reference, so they must outlive the object; the constructor's local maps
    // and the destructor's m_*Before members both do. Given the kept lists it maps the other way,
    // since kept[new] is the old number.
    Renumbering(const std::vector<int>& text, const std::vector<int>& para, const std::vector<int>& list)
        : m_text(text)
        , m_para(para)
        , m_list(list)
    {
    }
    int Text(int styleNo) override { return mapped(m_text, styleNo); }
    int Para(int paraNo) override { return mapped(m_para, paraNo); }
    int List(int listNo) override { return mapped(m_list, listNo); }

private:
    // A number outside the map passes through unchanged, whereas referenceTo turns it into -1.
    static int mapped(const std::vector<int>& map, int n) { return n >= 0 && size_t(n) < map.size() ? map[size_t(n)] : n; }
    const std::vector<int>& m_text;
    const std::vector<int>& m_para;
    const std::vector<int>& m_list;
};

void keepFirst(std::vector<bool>& met, int count)
{
    // Marks the first max(count, 1) entries, clipped to the collection: count 0 still keeps style
    // 0, count 5 with 3 styles marks all 3, and an empty collection marks nothing.
    std::fill_n(met.begin(), std::min(size_t(std::max(count, 1)), met.size()), true);
}

// Marks what the marked styles refer to, and what those refer to in turn.
template <class Style, class References>
void keepReferred(const std::vector<Style>& styles, std::vector<bool>& met, References references)
{
    // Repeats whole passes until one adds nothing, because a reference can point to a lower index
    // this pass has already gone by; each repeated pass adds at least one mark, so at most size +
    // 1 passes run. Expects met to have one entry per style.
    for (bool added = true; added;) {
        added = false;
        for (size_t i = 0; i < styles.size(); ++i) {
            if (!met[i])
                continue;
            for (const int n : references(styles[i])) {
                // Negative and out-of-range references, such as the -1 default, are ignored.
                if (n >= 0 && size_t(n) < met.size() && !met[size_t(n)]) {
                    met[size_t(n)] = true;
                    added = true;
                }
            }
        }
    }
}

bool allMet(const std::vector<bool>& met)
{
    return std::find(met.begin(), met.end(), false) == met.end();
}

// The styles the document uses, the fixed ones and those they name; nothing
// when the document refers to a style the sheet does not have.
std::optional<StylesMet> stylesInUse(Document& root, int fixedText, int fixedPara)
{
    const StyleSheet& sheet = root.styleSheet();
    StylesMet met(sheet);
    root.renumberStyles(met);
    if (met.beyondSheet)
        return std::nullopt;
    // Fixed styles are marked before references are followed, so their base, next and default
    // styles stay too.
    keepFirst(met.text, fixedText);
    keepFirst(met.para, fixedPara);
    // A paragraph style names its default text style; the other references stay within their kind.
    keepReferred(sheet.ParaStyles, met.para, [](const TParaInfo& p) { return std::array{p.BaseStyleNo, p.NextParaNo}; });
    // Runs after the paragraph closure so paragraph styles added as a base or next also bring
    // their default text style, and before the text closure so those text styles bring their own
    // base and next.
    for (size_t i = 0; i < sheet.ParaStyles.size(); ++i) {
        const int defaultText = sheet.ParaStyles[i].DefStyleNo;
        if (met.para[i] && defaultText >= 0 && size_t(defaultText) < met.text.size())
            met.text[size_t(defaultText)] = true;
    }
    keepReferred(sheet.TextStyles, met.text, [](const TFontInfo& t) { return std::array{t.BaseStyleNo, t.NextStyleNo}; });
    keepReferred(sheet.ListStyles, met.list, [](const TRVListInfo& l) { return std::array{l.BaseStyleNo}; });
    return met;
}

// The old number of each style that stays, in order.
std::vector<int> numbersKept(const std::vector<bool>& met)
{
    // Ascending old numbers, so the styles that stay keep their relative order: marks
    // {1,0,1,0,0,1} give {0,2,5}.
    std::vector<int> kept;
    for (size_t i = 0; i < met.size(); ++i) {
        if (met[i])
            kept.push_back(int(i));
    }
    return kept;
}

// Old number to new, -1 for a style left out.
std::vector<int> newNumbers(const std::vector<int>& kept, size_t count)
{
    // Kept {0,2,5} with count 6 gives {0,-1,1,-1,-1,2}; every entry of kept must be below count.
    std::vector<int> map(count, -1);
    for (size_t k = 0; k < kept.size(); ++k)
        map[size_t(kept[k])] = int(k);
    return map;
}

// The styles that stay, their references to other styles renumbered.
template <class Style, class Renumber>
std::vector<Style> stylesKept(const std::vector<Style>& styles, const std::vector<int>& kept, Renumber renumber)
{
    std::vector<Style> out;
    out.reserve(kept.size());
    for (const int n : kept) {
        out.push_back(styles[size_t(n)]);
        renumber(out.back());
    }
    return out;
}

int referenceTo(const std::vector<int>& map, int n)
{
    // A reference to a left-out or missing style, or -1, becomes -1.
    return n >= 0 && size_t(n) < map.size() ? map[size_t(n)] : -1;
}

} // namespace

UsedStylesOnly::UsedStylesOnly(Document& root, int fixedText, int fixedPara)
    : m_root(root)
{
    const std::optional<StylesMet> met = stylesInUse(root, fixedText, fixedPara);
    // When the document names a style the sheet lacks, or every style is in use, nothing is
    // swapped; m_leftOut stays false and the destructor does nothing.
    if (!met || (allMet(met->text) && allMet(met->para) && allMet(met->list)))
        return;
    m_textBefore = numbersKept(met->text);
    m_paraBefore = numbersKept(met->para);
    m_listBefore = numbersKept(met->list);
    const std::vector<int> text = newNumbers(m_textBefore, met->text.size());
    const std::vector<int> para = newNumbers(m_paraBefore, met->para.size());
    const std::vector<int> list = newNumbers(m_listBefore, met->list.size());
    StyleSheet& sheet = root.styleSheet();
    // The new collection is built from the old one while the call's arguments are evaluated,
    // before std::exchange stores it and hands back the old one to keep.
    m_textStyles = std::exchange(sheet.TextStyles, stylesKept(sheet.TextStyles, m_textBefore, [&](TFontInfo& style) {
        style.BaseStyleNo = referenceTo(text, style.BaseStyleNo);
        style.NextStyleNo = referenceTo(text, style.NextStyleNo);
    }));
    m_paraStyles = std::exchange(sheet.ParaStyles, stylesKept(sheet.ParaStyles, m_paraBefore, [&](TParaInfo& style) {
        style.BaseStyleNo = referenceTo(para, style.BaseStyleNo);
        style.NextParaNo = referenceTo(para, style.NextParaNo);
        // The default text style is renumbered with the text map, not the paragraph map.
        style.DefStyleNo = referenceTo(text, style.DefStyleNo);
    }));
    m_listStyles = std::exchange(sheet.ListStyles, stylesKept(sheet.ListStyles, m_listBefore, [&](TRVListInfo& style) {
        style.BaseStyleNo = referenceTo(list, style.BaseStyleNo);
    }));
    Renumbering renumbering(text, para, list);
    root.renumberStyles(renumbering);
    // Set last, so the destructor restores only after every swap and the renumbering are done.
    m_leftOut = true;
}

UsedStylesOnly::~UsedStylesOnly()
{
    if (!m_leftOut)
        return;
    StyleSheet& sheet = m_root.styleSheet();
    // Any change made to these collections while the object lived is replaced by the saved ones.
    sheet.TextStyles = std::move(m_textStyles);
    sheet.ParaStyles = std::move(m_paraStyles);
    sheet.ListStyles = std::move(m_listStyles);
    // With kept {0,2,5}, new number 1 goes back to 2; a number past a list's end passes through as
    // it is.
    Renumbering back(m_textBefore, m_paraBefore, m_listBefore);
    m_root.renumberStyles(back);
}

} // namespace rvf
