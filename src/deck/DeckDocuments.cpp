/*
 * Keeps one set of deck documents and the style sheet they share; the set is created on first use
 * and can be replaced whole for a fresh start. The sheet is built before the three documents that
 * are constructed on it. Its text styles can later be rewritten from the deck settings and the
 * main window's font. Clearing empties the tables and bindings but keeps the sheet.
 */
#include "deck/DeckDocuments.h"

#include "deck/MultipleChoice.h"
#include "deck/ProgramSettings.h"

namespace {

TDeckDocuments& instance()
{
    // Built on the first call, so the style sheet and documents exist only once something asks for
    // them.
    static TDeckDocuments documents;
    return documents;
}

rvf::TFontInfo textStyle(const QString& name, const TFontSpec& font)
{
    rvf::TFontInfo style;
    style.StyleName = name;
    style.FontName = font.Name;
    style.Size = font.Size;
    style.Color = font.Color;
    style.Style.set(rvf::fsBold, font.Style & fsBold);
    style.Style.set(rvf::fsItalic, font.Style & fsItalic);
    style.Style.set(rvf::fsUnderline, font.Style & fsUnderline);
    style.Style.set(rvf::fsStrikeOut, font.Style & fsStrikeOut);
    style.Unicode = true;
    return style;
}

} // namespace

TDeckDocuments::TDeckDocuments()
    : RVStyleQ(MakeDeckStyleSheet())
    , RichViewEdit1(RVStyleQ)
    , RichViewEdit2(RVStyleQ)
    , RichViewEdit3(RVStyleQ)
{
}

TDeckDocuments& DeckDocuments()
{
    return instance();
}

void ResetDeckDocuments()
{
    // Assigning a newly constructed set also replaces the style sheet, so no style from an earlier
    // deck survives.
    instance() = TDeckDocuments{};
}

std::shared_ptr<rvf::StyleSheet> MakeDeckStyleSheet()
{
    auto sheet = std::make_shared<rvf::StyleSheet>();
    sheet->Name = QByteArrayLiteral("RVStyleQ");
    SetDeckTextStyles(*sheet, TFontSpec{QStringLiteral("Arial"), 10, 0, 0}, TFontSpec{QStringLiteral("Arial"), 10, 0, 0},
        TFontSpec{QStringLiteral("Tahoma"), 10, 0, 0});
    rvf::TParaInfo normal;
    normal.StyleName = QStringLiteral("Paragraph Style");
    rvf::TParaInfo centered;
    centered.StyleName = QStringLiteral("Centered");
    centered.Alignment = rvf::rvaCenter;
    sheet->ParaStyles = {normal, centered};
    return sheet;
}

void SetDeckTextStyles(rvf::StyleSheet& sheet, const TFontSpec& main, const TFontSpec& question, const TFontSpec& answer)
{
    sheet.TextStyles = {textStyle(QStringLiteral("Normal text"), main),
        textStyle(QStringLiteral("Default Question Text"), question), textStyle(QStringLiteral("Default Answer Text"), answer)};
}

void ClearDeckDocuments()
{
    TDeckDocuments& docs = instance();
    docs.CurrentPair = {};
    docs.WorkCells = {};
    docs.TestResults.clear();
    // Nulled together with the clears below, since each pointer names an item that those documents
    // own.
    docs.DeckTable = docs.WorkTable = docs.TestTable = nullptr;
    docs.RichViewEdit1.clear();
    docs.RichViewEdit2.clear();
    docs.RichViewEdit3.clear();
    FreeAutoMCPool();
}

void ApplySettingsTextStyles()
{
    const TDeckSetUp& s = SetUp();
    if (s.TextStylesFromSettings)
        SetDeckTextStyles(*instance().RVStyleQ, MainWindowFont(), s.QuestionFont, s.AnswerFont);
}

TFontSpec MainWindowFont()
{
    const TProgramSettings& settings = ProgramSettings();
    bool ok = false;
    // Example: " 12 " trims to 12 and is used; a non-number, a negative value or anything above
    // ColorWhite gives colour 0.
    const int colour = settings.WFontColor.trimmed().toInt(&ok);
    return TFontSpec{settings.WFontName, settings.WFontSize, FontStyleBits(settings.WFontStyle),
        ok && colour >= 0 && colour <= ColorWhite ? colour : 0};
}
