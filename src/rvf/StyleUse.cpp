#include "rvf/StyleUse.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rvf {

namespace {

// Marks the style numbers met; a number beyond its collection marks the document as unsure.
class StylesMet final : public TStyleNumbering {
public:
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
    bool beyondSheet = false;

private:
    int mark(std::vector<bool>& met, int n)
    {
        if (n >= 0 && size_t(n) < met.size())
            met[size_t(n)] = true;
        else
            beyondSheet = true;
        return n;
    }
};

// Gives every number its place in a map of old numbers to new ones.
class Renumbering final : public TStyleNumbering {
public:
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
    static int mapped(const std::vector<int>& map, int n) { return n >= 0 && size_t(n) < map.size() ? map[size_t(n)] : n; }
    const std::vector<int>& m_text;
    const std::vector<int>& m_para;
    const std::vector<int>& m_list;
};

void keepFirst(std::vector<bool>& met, int count)
{
    std::fill_n(met.begin(), std::min(size_t(std::max(count, 1)), met.size()), true);
}

// Marks what the marked styles refer to, and what those refer to in turn.
template <class Style, class References>
void keepReferred(const std::vector<Style>& styles, std::vector<bool>& met, References references)
{
    for (bool added = true; added;) {
        added = false;
        for (size_t i = 0; i < styles.size(); ++i) {
            if (!met[i])
                continue;
            for (const int n : references(styles[i])) {
                if (n >= 0 && size_t(n) < met.size() && !met[size_t(n)]) {
                    met[size_t(n)] = true;
                    added = true;
                }
            }
        }
    }
}

// The old number of each style that stays, in order.
std::vector<int> numbersKept(const std::vector<bool>& met)
{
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
    std::vector<int> map(count, -1);
    for (size_t k = 0; k < kept.size(); ++k)
        map[size_t(kept[k])] = int(k);
    return map;
}

int referenceTo(const std::vector<int>& map, int n)
{
    return n >= 0 && size_t(n) < map.size() ? map[size_t(n)] : -1;
}

template <class Style> std::vector<Style> stylesKept(const std::vector<Style>& styles, const std::vector<int>& kept)
{
    std::vector<Style> out;
    out.reserve(kept.size());
    for (const int n : kept)
        out.push_back(styles[size_t(n)]);
    return out;
}

} // namespace

UsedStylesOnly::UsedStylesOnly(Document& root, int fixedText, int fixedPara)
    : m_root(root)
{
    StyleSheet& sheet = root.styleSheet();
    StylesMet met(sheet);
    root.renumberStyles(met);
    if (met.beyondSheet)
        return;
    keepFirst(met.text, fixedText);
    keepFirst(met.para, fixedPara);
    keepReferred(sheet.ParaStyles, met.para, [](const TParaInfo& p) { return std::array{p.BaseStyleNo, p.NextParaNo}; });
    for (size_t i = 0; i < sheet.ParaStyles.size(); ++i) {
        const int defaultText = sheet.ParaStyles[i].DefStyleNo;
        if (met.para[i] && defaultText >= 0 && size_t(defaultText) < met.text.size())
            met.text[size_t(defaultText)] = true;
    }
    keepReferred(sheet.TextStyles, met.text, [](const TFontInfo& t) { return std::array{t.BaseStyleNo, t.NextStyleNo}; });
    keepReferred(sheet.ListStyles, met.list, [](const TRVListInfo& l) { return std::array{l.BaseStyleNo}; });
    const auto all = [](const std::vector<bool>& v) { return std::all_of(v.begin(), v.end(), [](bool b) { return b; }); };
    if (all(met.text) && all(met.para) && all(met.list))
        return;

    m_textBefore = numbersKept(met.text);
    m_paraBefore = numbersKept(met.para);
    m_listBefore = numbersKept(met.list);
    const std::vector<int> text = newNumbers(m_textBefore, met.text.size());
    const std::vector<int> para = newNumbers(m_paraBefore, met.para.size());
    const std::vector<int> list = newNumbers(m_listBefore, met.list.size());
    TFontInfos textStyles = stylesKept(sheet.TextStyles, m_textBefore);
    for (TFontInfo& style : textStyles) {
        style.BaseStyleNo = referenceTo(text, style.BaseStyleNo);
        style.NextStyleNo = referenceTo(text, style.NextStyleNo);
    }
    TParaInfos paraStyles = stylesKept(sheet.ParaStyles, m_paraBefore);
    for (TParaInfo& style : paraStyles) {
        style.BaseStyleNo = referenceTo(para, style.BaseStyleNo);
        style.NextParaNo = referenceTo(para, style.NextParaNo);
        style.DefStyleNo = referenceTo(text, style.DefStyleNo);
    }
    TRVListInfos listStyles = stylesKept(sheet.ListStyles, m_listBefore);
    for (TRVListInfo& style : listStyles)
        style.BaseStyleNo = referenceTo(list, style.BaseStyleNo);
    m_textStyles = std::exchange(sheet.TextStyles, std::move(textStyles));
    m_paraStyles = std::exchange(sheet.ParaStyles, std::move(paraStyles));
    m_listStyles = std::exchange(sheet.ListStyles, std::move(listStyles));
    Renumbering renumbering(text, para, list);
    root.renumberStyles(renumbering);
    m_leftOut = true;
}

UsedStylesOnly::~UsedStylesOnly()
{
    if (!m_leftOut)
        return;
    StyleSheet& sheet = m_root.styleSheet();
    sheet.TextStyles = std::move(m_textStyles);
    sheet.ParaStyles = std::move(m_paraStyles);
    sheet.ListStyles = std::move(m_listStyles);
    Renumbering back(m_textBefore, m_paraBefore, m_listBefore);
    m_root.renumberStyles(back);
}

} // namespace rvf
