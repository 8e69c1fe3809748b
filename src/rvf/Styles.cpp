/*
 * Implements the style sheet helpers: the code page of a text style's charset, conversion between
 * a marker font's pixel height and its point size, content equality for list levels and list
 * styles, the sheet of a new document and lookups by name.
 */
#include "rvf/Styles.h"

#include "platform/CodePage.h"

#include <cmath>

namespace rvf {

int TFontInfo::codePage() const
{
    // Charsets not listed here fall back to the running system's code page.
    switch (Charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return platform::systemCodePage();
    }
}

// Height is negative pixels at 96 per inch, rounded as the font class does.
int TRVMarkerFont::Size() const
{
    // Height -11 gives 11 × 72 / 96 = 8.25, rounded to 8.
    return int(std::lround(-double(Height) * 72.0 / 96.0));
}

void TRVMarkerFont::setSize(int points)
{
    // 8 points give 8 × 96 / 72 ≈ 10.67, rounded to 11, so Height becomes -11 and Size() reads 8
    // again.
    Height = -int(std::lround(double(points) * 96.0 / 72.0));
}

namespace {

template <class T> bool samePart(const ValuePtr<T>& a, const ValuePtr<T>& b)
{
    // Two empty pointers are equal, an empty and a set one are not, and two set ones compare their
    // pictures' content.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace

bool TRVListLevel::operator==(const TRVListLevel& other) const
{
    return ListType == other.ListType && StartFrom == other.StartFrom && ImageIndex == other.ImageIndex
        && FormatString == other.FormatString && FormatStringW == other.FormatStringW && LeftIndent == other.LeftIndent
        && FirstIndent == other.FirstIndent && MarkerIndent == other.MarkerIndent && MarkerAlignment == other.MarkerAlignment
        && samePart(LevelPicture, other.LevelPicture) && Font == other.Font && Options == other.Options;
}

bool TRVListInfo::operator==(const TRVListInfo& other) const
{
    // Levels are compared pairwise in order with TRVListLevel's operator==, so the same levels in
    // another order differ.
    return static_cast<const TCustomRVInfo&>(*this) == other && Levels == other.Levels
        && OneLevelPreview == other.OneLevelPreview;
}

std::shared_ptr<StyleSheet> StyleSheet::makeDefault()
{
    auto sheet = std::make_shared<StyleSheet>();
    TFontInfo text;
    text.StyleName = QStringLiteral("Normal text");
    text.FontName = QStringLiteral("Arial");
    text.Unicode = true;
    sheet->TextStyles.push_back(text);
    TParaInfo para;
    para.StyleName = QStringLiteral("Paragraph Style");
    sheet->ParaStyles.push_back(para);
    return sheet;
}

namespace {

template <class Styles> int styleByName(const Styles& styles, QStringView name)
{
    // Linear search, so the first of several styles with one name wins. A miss also yields 0,
    // which cannot be told from a match at index 0, and an empty collection yields 0 though it has
    // no style 0.
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].StyleName == name)
            return int(i);
    }
    return 0;
}

} // namespace

int TextStyleByName(const StyleSheet& sheet, QStringView name)
{
    return styleByName(sheet.TextStyles, name);
}

int ParaStyleByName(const StyleSheet& sheet, QStringView name)
{
    return styleByName(sheet.ParaStyles, name);
}

int ListStyleByName(const StyleSheet& sheet, QStringView name)
{
    return styleByName(sheet.ListStyles, name);
}

} // namespace rvf
