/*
 * Converts fonts between the deck style sheet's text styles and the plain font specs the options
 * dialog uses, and applies a chosen font to both the style sheet and the settings that keep it.
 * StylesOf and BitsOf translate between the fsBold..fsStrikeOut bit mask and the style sheet's
 * style set, and SetStyleFont writes a whole spec into one style. ApplyDefaultFont reads the old
 * font through TextStyleFont before overwriting it, so that it can carry the change onto later
 * styles that shared the old font.
 */
#include "settings/OptionsLook.h"

#include "deck/DeckDocuments.h"
#include "deck/ProgramSettings.h"

namespace {

// Each of the four flags is tested on its own, so any other bits in the mask are ignored.
rvf::TFontStyles StylesOf(int bits)
{
    rvf::TFontStyles styles;
    styles.set(rvf::fsBold, bits & fsBold);
    styles.set(rvf::fsItalic, bits & fsItalic);
    styles.set(rvf::fsUnderline, bits & fsUnderline);
    styles.set(rvf::fsStrikeOut, bits & fsStrikeOut);
    return styles;
}

// The reverse of StylesOf: a style set holding bold and italic gives fsBold | fsItalic.
int BitsOf(const rvf::TFontStyles& styles)
{
    return (styles.has(rvf::fsBold) ? fsBold : 0) | (styles.has(rvf::fsItalic) ? fsItalic : 0)
        | (styles.has(rvf::fsUnderline) ? fsUnderline : 0) | (styles.has(rvf::fsStrikeOut) ? fsStrikeOut : 0);
}

// The style takes the font and becomes a Unicode style.
void SetStyleFont(rvf::TFontInfo& style, const TFontSpec& font)
{
    style.FontName = font.Name;
    style.Size = font.Size;
    style.Style = StylesOf(font.Style);
    style.Color = font.Color;
    style.Unicode = true;
}

} // namespace

// A number outside the sheet, negative included, gives a default spec instead of reading past the
// end.
TFontSpec TextStyleFont(int styleNo)
{
    const auto& styles = DeckDocuments().RVStyleQ->TextStyles;
    if (styleNo < 0 || size_t(styleNo) >= styles.size())
        return {};
    const rvf::TFontInfo& style = styles[size_t(styleNo)];
    return {style.FontName, style.Size, BitsOf(style.Style), style.Color};
}

void ApplyDefaultFont(int styleNo, const TFontSpec& chosen)
{
    auto& styles = DeckDocuments().RVStyleQ->TextStyles;
    // A negative styleNo converts to a very large size_t, so it also returns here.
    if (size_t(styleNo) >= styles.size())
        return;
    // The old font must be read before the style is overwritten, because the loop below matches
    // later styles against it.
    const TFontSpec old = TextStyleFont(styleNo);
    SetStyleFont(styles[size_t(styleNo)], chosen);
    // Styles 0 to 2 are skipped, and a style must match the old name to change at all. Example:
    // the old font is A at 10 and the chosen one is B at 12; a style in A at 14 becomes B at 14,
    // and a style in A at 10 becomes B at 12.
    for (size_t k = 3; k < styles.size(); ++k) {
        rvf::TFontInfo& style = styles[k];
        if (style.FontName != old.Name)
            continue;
        style.FontName = chosen.Name;
        if (style.Size == old.Size)
            style.Size = chosen.Size;
        if (BitsOf(style.Style) == old.Style)
            style.Style = StylesOf(chosen.Style);
        if (style.Color == old.Color)
            style.Color = chosen.Color;
    }
    TDeckSetUp& s = SetUp();
    // Any styleNo other than 1 counts as the answer font, so the A settings are written for 2 and
    // for any other number.
    const bool question = styleNo == 1;
    (question ? s.QFontName : s.AFontName) = chosen.Name;
    (question ? s.QFontSize : s.AFontSize) = chosen.Size;
    (question ? s.QFontStyle : s.AFontStyle) = chosen.Style;
    (question ? s.QFontColor : s.AFontColor) = chosen.Color;
    (question ? s.QuestionFont : s.AnswerFont) = chosen;
}

void ApplyMenuFont(const TFontSpec& chosen)
{
    auto& styles = DeckDocuments().RVStyleQ->TextStyles;
    // Style 0 is set only when the sheet has styles, but the program settings below are written
    // either way.
    if (!styles.empty())
        SetStyleFont(styles[0], chosen);
    TProgramSettings& program = ProgramSettings();
    program.WFontName = chosen.Name;
    program.WFontSize = chosen.Size;
    // The style is kept as text through FontStyleText, and the colour as its decimal number in
    // text.
    program.WFontStyle = FontStyleText(chosen.Style);
    program.WFontColor = QString::number(chosen.Color);
}
