/*
 * Converts between the rvf text and paragraph styles and Qt's character and block formats.
 * charFormatOf and blockFormatOf build a Qt format from a style. fontInfoFromFormat and
 * paraInfoFromFormat go back the other way. They start from the style the text was shown in and,
 * through the changed helper, compare each property of the edited format with the same property of
 * the format that style was shown as. A property is written into the result only where the two
 * differ. qColorOf and tColorOf convert colours for both directions.
 */
#include "richview/QtStyles.h"

#include <QFont>

#include <cmath>

namespace richview {

using namespace rvf;

QColor qColorOf(TColor color, const QColor& automatic)
{
    // None and default carry no colour of their own; with the default argument the result is an
    // invalid QColor, which the callers here treat as nothing to set.
    if (color == clNone || color == clDefault)
        return automatic;
    // A value whose top byte is all ones is not read as RGB: only clWindow and clBtnHighlight map
    // to white, and any other gives the automatic colour, or black when none was given.
    if ((quint32(color) & 0xFF000000u) == 0xFF000000u) {
        if (color == clWindow || color == clBtnHighlight)
            return QColor(Qt::white);
        return automatic.isValid() ? automatic : QColor(Qt::black);
    }
    // The low byte is red, the next green, the third blue: 0x00FF8040 gives red 64, green 128,
    // blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor tColorOf(const QColor& color)
{
    // An invalid colour maps to clNone, so it reads back through qColorOf as the automatic colour.
    if (!color.isValid())
        return clNone;
    // Alpha is dropped; the channels are packed the way qColorOf unpacks them, so red 64, green
    // 128, blue 255 gives 0x00FF8040.
    return TColor(color.red() | color.green() << 8 | color.blue() << 16);
}

QTextCharFormat charFormatOf(const TFontInfo& style)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{style.FontName});
    // Sizes below one point are raised to one.
    format.setFontPointSize(std::max(1, style.Size));
    format.setFontWeight(style.Style.has(fsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Style.has(fsItalic));
    // Dotted and dashed kinds map to Qt's dot and dash lines, thick or not; any other kind gives a
    // single line.
    if (style.Style.has(fsUnderline)) {
        switch (style.UnderlineType) {
        case rvutDotted:
        case rvutThickDotted: format.setUnderlineStyle(QTextCharFormat::DotLine); break;
        case rvutDashed:
        case rvutThickDashed:
        case rvutLongDashed:
        case rvutThickLongDashed: format.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
        default: format.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
        }
    } else {
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    }
    format.setFontStrikeOut(style.Style.has(fsStrikeOut));
    format.setFontOverline(style.StyleEx.has(rvfsOverline));
    format.setFontCapitalization(style.StyleEx.has(rvfsAllCaps) ? QFont::AllUppercase : QFont::MixedCase);
    const QColor color = qColorOf(style.Color);
    // clNone and clDefault give an invalid colour and clWindowText is skipped, so none of them
    // sets a foreground; fontInfoFromFormat reads a missing foreground back as clWindowText.
    if (color.isValid() && style.Color != clWindowText)
        format.setForeground(color);
    const QColor back = qColorOf(style.BackColor);
    if (back.isValid())
        format.setBackground(back);
    // Values outside the three listed leave the vertical alignment unset.
    switch (style.SubSuperScriptType) {
    case rvsssSubscript: format.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    case rvsssSuperScript: format.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case rvsssNormal: format.setVerticalAlignment(QTextCharFormat::AlignNormal); break;
    }
    // A spacing of zero leaves the format's letter spacing unset.
    if (style.CharSpacing != 0)
        format.setFontLetterSpacing(style.CharSpacing);
    return format;
}

QTextBlockFormat blockFormatOf(const TParaInfo& style)
{
    QTextBlockFormat format;
    // Alignments outside the four listed leave the block's alignment unset.
    switch (style.Alignment) {
    case rvaLeft: format.setAlignment(Qt::AlignLeft); break;
    case rvaRight: format.setAlignment(Qt::AlignRight); break;
    case rvaCenter: format.setAlignment(Qt::AlignHCenter); break;
    case rvaJustify: format.setAlignment(Qt::AlignJustify); break;
    }
    format.setLeftMargin(style.LeftIndent);
    format.setRightMargin(style.RightIndent);
    format.setTextIndent(style.FirstIndent);
    format.setTopMargin(style.SpaceBefore);
    format.setBottomMargin(style.SpaceAfter);
    // Any mode besides the two explicit ones lets Qt pick the direction from the text.
    format.setLayoutDirection(style.BiDiMode == rvbdRightToLeft ? Qt::RightToLeft
            : style.BiDiMode == rvbdLeftToRight                 ? Qt::LeftToRight
                                                                : Qt::LayoutDirectionAuto);
    switch (style.LineSpacingType) {
    case rvlsPercent:
        // 100 percent is the normal height, so nothing is set; 150 gives lines one and a half
        // times their normal height.
        if (style.LineSpacing != 100)
            format.setLineHeight(style.LineSpacing, QTextBlockFormat::ProportionalHeight);
        break;
    case rvlsSpaceBetween: format.setLineHeight(style.LineSpacing, QTextBlockFormat::LineDistanceHeight); break;
    case rvlsLineHeightAtLeast: format.setLineHeight(style.LineSpacing, QTextBlockFormat::MinimumHeight); break;
    case rvlsLineHeightExact: format.setLineHeight(style.LineSpacing, QTextBlockFormat::FixedHeight); break;
    }
    format.setNonBreakableLines(style.Options.has(rvpaoNoWrap));
    const QColor back = qColorOf(style.Background.Color);
    if (back.isValid())
        format.setBackground(back);
    // Tab stops are set only when the style lists some. Right and centre tabs keep their kind, and
    // any other alignment becomes a left tab.
    if (!style.Tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TRVTabInfo& tab : style.Tabs) {
            const QTextOption::TabType type = tab.Align == rvtaRight ? QTextOption::RightTab
                : tab.Align == rvtaCenter                            ? QTextOption::CenterTab
                                                                     : QTextOption::LeftTab;
            tabs << QTextOption::Tab(tab.Position, type);
        }
        format.setTabPositions(tabs);
    }
    return format;
}

namespace {

// The value a format shows for a property, and whether it differs from how
// the style was shown.
template <class T, class Get> bool changed(const QTextFormat& format, const QTextFormat& shown, Get get, T& value)
{
    // The value is stored even when unchanged, so the caller always holds the format's value; T
    // needs only operator==.
    value = get(format);
    return !(value == get(shown));
}

} // namespace

TFontInfo fontInfoFromFormat(const QTextCharFormat& format, const TFontInfo& shown, const QTextCharFormat& shownFormat)
{
    // Every property not read below, or read as unchanged, keeps the value of the shown style.
    TFontInfo style = shown;
    const auto asChar = [](const QTextFormat& f) { return f.toCharFormat(); };
    QString family;
    // Only the first family counts, and an empty family is ignored.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontFamilies().toStringList().value(0); }, family)
        && !family.isEmpty())
        style.FontName = family;
    double size = 0;
    // A missing or non-positive size is ignored; 10.6 points rounds to 11.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontPointSize(); }, size)
        && size > 0)
        style.Size = int(std::lround(size));
    bool flag = false;
    // Both weights are compared only as bold or not: DemiBold and heavier count as bold, so a
    // change from Bold to Black is no change.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontWeight() >= QFont::DemiBold; }, flag))
        style.Style.set(fsBold, flag);
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontItalic(); }, flag))
        style.Style.set(fsItalic, flag);
    // This read gives only on or off, so any change of it resets the underline kind to a plain
    // line; a dashed underline switched off and on again comes back plain.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontUnderline(); }, flag)) {
        style.Style.set(fsUnderline, flag);
        style.UnderlineType = rvutNormal;
    }
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontStrikeOut(); }, flag))
        style.Style.set(fsStrikeOut, flag);
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontOverline(); }, flag))
        style.StyleEx.set(rvfsOverline, flag);
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asChar(f).fontCapitalization() == QFont::AllUppercase; },
            flag))
        style.StyleEx.set(rvfsAllCaps, flag);
    QBrush brush;
    // No brush means the default text colour, matching charFormatOf, which sets no foreground for
    // clWindowText.
    if (changed(
            format, shownFormat, [](const QTextFormat& f) { return f.foreground(); }, brush))
        style.Color = brush.style() == Qt::NoBrush ? clWindowText : tColorOf(brush.color());
    // A removed background reads as clNone.
    if (changed(
            format, shownFormat, [](const QTextFormat& f) { return f.background(); }, brush))
        style.BackColor = brush.style() == Qt::NoBrush ? clNone : tColorOf(brush.color());
    int align = 0;
    // Vertical alignments other than subscript and superscript, such as middle, read as normal.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return int(asChar(f).verticalAlignment()); }, align)) {
        style.SubSuperScriptType = align == QTextCharFormat::AlignSubScript ? rvsssSubscript
            : align == QTextCharFormat::AlignSuperScript                    ? rvsssSuperScript
                                                                            : rvsssNormal;
    }
    return style;
}

TParaInfo paraInfoFromFormat(const QTextBlockFormat& format, const TParaInfo& shown, const QTextBlockFormat& shownFormat)
{
    // Line spacing and tabs are not read back, so they keep the shown style's values.
    TParaInfo style = shown;
    const auto asBlock = [](const QTextFormat& f) { return f.toBlockFormat(); };
    int align = 0;
    // Only the horizontal bits are compared. Justify is tested first, then centre, then right, and
    // anything else, left or no flag at all, gives left alignment.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return int(asBlock(f).alignment() & Qt::AlignHorizontal_Mask); },
            align)) {
        style.Alignment = (align & Qt::AlignJustify) ? rvaJustify
            : (align & Qt::AlignHCenter)             ? rvaCenter
            : (align & Qt::AlignRight)               ? rvaRight
                                                     : rvaLeft;
    }
    double value = 0;
    // Margins and indents are rounded to whole units: 12.5 gives 13, since std::lround rounds
    // halves away from zero.
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).leftMargin(); }, value))
        style.LeftIndent = int(std::lround(value));
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).rightMargin(); }, value))
        style.RightIndent = int(std::lround(value));
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).textIndent(); }, value))
        style.FirstIndent = int(std::lround(value));
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).topMargin(); }, value))
        style.SpaceBefore = int(std::lround(value));
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).bottomMargin(); }, value))
        style.SpaceAfter = int(std::lround(value));
    int direction = 0;
    // Qt::LayoutDirectionAuto, or any other value, reads as unspecified.
    if (changed(
            format, shownFormat, [](const QTextFormat& f) { return int(f.layoutDirection()); }, direction)) {
        style.BiDiMode = direction == Qt::RightToLeft ? rvbdRightToLeft
            : direction == Qt::LeftToRight            ? rvbdLeftToRight
                                                      : rvbdUnspecified;
    }
    bool flag = false;
    if (changed(
            format, shownFormat, [&](const QTextFormat& f) { return asBlock(f).nonBreakableLines(); }, flag))
        style.Options.set(rvpaoNoWrap, flag);
    QBrush brush;
    // No brush reads as clNone, the inverse of blockFormatOf, which sets no background for clNone.
    if (changed(
            format, shownFormat, [](const QTextFormat& f) { return f.background(); }, brush))
        style.Background.Color = brush.style() == Qt::NoBrush ? clNone : tColorOf(brush.color());
    return style;
}

} // namespace richview
