/*
 * Tests the batch font operations on a two-row deck table: ForceColumnFont applied to one entry of
 * ColumnGroups, and the TFBatchFont dialog, whose buttons run it after a confirmation. The fixture
 * gives styles 1 and 2 distinct fonts; these are the defaults for the question and answer sides.
 * It then adds red italic style 3 and puts it in six columns, so every group has text to change.
 * Each test reads style numbers back from the cells and the style sheet.
 */
#include "SettingsFixture.h"

#include "deck/DeckDocuments.h"
#include "rvf/Table.h"
#include "settings/BatchFont.h"
#include "settings/TFBatchFont.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using platform::MsgAnswer;

class BatchFont : public SettingsFixture {
protected:
    BatchFont()
    {
        TDeckDocuments& docs = DeckDocuments();
        rvf::StyleSheet& sheet = *docs.RVStyleQ;
        sheet.TextStyles[1].FontName = QStringLiteral("Georgia");
        sheet.TextStyles[1].Size = 14;
        sheet.TextStyles[2].FontName = QStringLiteral("Verdana");
        sheet.TextStyles[2].Style.include(rvf::fsBold);
        // Style 3: a red italic word in another font.
        rvf::TFontInfo red = sheet.TextStyles[0];
        red.FontName = QStringLiteral("Courier New");
        red.Color = rvf::clRed;
        red.Style.include(rvf::fsItalic);
        red.Unicode = true;
        sheet.TextStyles.push_back(red);
        // The table is appended to the editor's document and found again by firstTable, so table
        // points into that document.
        docs.RichViewEdit1.appendItem(rvf::TCustomRVItemInfo::makeNonText(
            std::make_unique<rvf::TRVTableItemInfo>(2, PairColumnCount, docs.RichViewEdit1), 0));
        table = docs.RichViewEdit1.firstTable();
        for (int row = 0; row < 2; ++row)
            for (const int col : {int(pcQText), int(pcHint1), int(pcMC3), int(pcAText), int(pcComment2), int(pcFIB6)})
                table->setCellText(row, col, QStringLiteral("word"), RedStyle);
    }
    int styleAt(int col, int row = 1) const { return table->Cell(row, col).item(0).StyleNo; }
    const rvf::TFontInfo& style(int no) const { return DeckDocuments().RVStyleQ->TextStyles[size_t(no)]; }

    static constexpr int RedStyle = 3;
    rvf::TRVTableItemInfo* table = nullptr;
};

TEST_F(BatchFont, GroupsComeInTheOrderAllOfThemApplies)
{
    // The groups are question text, answer text, MC1–6, FIB1–6, Hint1–3 and Comment1–3, and hints
    // belong to the question side. The order matters because the all operation applies the groups
    // in this order.
    const std::span<const TColumnGroup> groups = ColumnGroups();
    ASSERT_EQ(groups.size(), 6u);
    const int firsts[] = {pcQText, pcAText, pcMC1, pcFIB1, pcHint1, pcComment1};
    const int lasts[] = {pcQText, pcAText, pcMC6, pcFIB6, pcHint3, pcComment3};
    const char16_t sides[] = {u'Q', u'A', u'A', u'A', u'Q', u'A'};
    for (size_t k = 0; k < groups.size(); ++k) {
        EXPECT_EQ(groups[k].FirstColumn, firsts[k]);
        EXPECT_EQ(groups[k].LastColumn, lasts[k]);
        EXPECT_EQ(groups[k].Side, QChar(sides[k]));
    }
}

TEST_F(BatchFont, TheWholeDefaultStyleReplacesTheText)
{
    // Without kept effects a cell takes its side's default style number outright: group 0 sets
    // QText to 1 in both rows and leaves Hint1 alone, and the MC group sets MC3 to 2. The item
    // still reports Unicode after leaving style 3.
    ForceColumnFont(*table, ColumnGroups()[0], false);
    EXPECT_EQ(styleAt(pcQText, 0), 1);
    EXPECT_EQ(styleAt(pcQText), 1);
    EXPECT_EQ(styleAt(pcHint1), RedStyle);
    ForceColumnFont(*table, ColumnGroups()[2], false);
    EXPECT_EQ(styleAt(pcMC3), 2);
    EXPECT_TRUE(table->Cell(1, pcMC3).item(0).isUnicode());
    // Empty cells stay as they were, without a block of their own.
    EXPECT_TRUE(std::as_const(*table).Cell(1, pcMC1).holdsOnlyDefaultItem());
}

TEST_F(BatchFont, KeepingEffectsChangesOnlyTheFontName)
{
    const size_t before = DeckDocuments().RVStyleQ->TextStyles.size();
    ForceColumnFont(*table, ColumnGroups()[0], true);
    // Keeping effects derives a style from the red one and changes only the font name: Georgia,
    // but still red, italic and at the red style's size.
    const rvf::TFontInfo& question = style(styleAt(pcQText));
    EXPECT_EQ(question.FontName, QStringLiteral("Georgia"));
    EXPECT_EQ(question.Color, rvf::clRed);
    EXPECT_TRUE(question.Style.has(rvf::fsItalic));
    EXPECT_FALSE(question.Style.has(rvf::fsBold));
    EXPECT_EQ(question.Size, style(RedStyle).Size);
    // Both rows share the one new style.
    EXPECT_EQ(styleAt(pcQText, 0), styleAt(pcQText, 1));
    // Both rows reuse one added style, so the sheet grows by exactly one.
    EXPECT_EQ(DeckDocuments().RVStyleQ->TextStyles.size(), before + 1);

    // A bold default adds bold.
    ForceColumnFont(*table, ColumnGroups()[1], true);
    const rvf::TFontInfo& answer = style(styleAt(pcAText));
    EXPECT_EQ(answer.FontName, QStringLiteral("Verdana"));
    EXPECT_TRUE(answer.Style.has(rvf::fsBold));
    EXPECT_TRUE(answer.Style.has(rvf::fsItalic));
    EXPECT_EQ(answer.Color, rvf::clRed);
}

TEST_F(BatchFont, TheDialogAsksFirstAndAppliesTheButtonsColumns)
{
    TFBatchFont dialog;
    dialog.FormShow();
    // Answering No leaves the cells and BatchFontApplied untouched. Yes applies only the button's
    // group, setting hints to 1 while question text stays 3, and sets BatchFontApplied.
    prompt.expectMessage(QStringLiteral("Warning"), MsgAnswer::No,
        QStringLiteral("This operation cannot be undone. Are you sure you wish to continue?"));
    dialog.BBHToQDef->click();
    EXPECT_EQ(styleAt(pcHint1), RedStyle);
    EXPECT_FALSE(dialog.BatchFontApplied);

    prompt.expectMessage(QStringLiteral("Warning"), MsgAnswer::Yes);
    dialog.BBHToQDef->click();
    EXPECT_EQ(styleAt(pcHint1), 1);
    EXPECT_EQ(styleAt(pcQText), RedStyle);
    EXPECT_TRUE(dialog.BatchFontApplied);

    prompt.expectMessage(QStringLiteral("Warning"), MsgAnswer::Yes);
    // The all button covers every group: question-side columns go to 1 and answer-side columns to
    // 2.
    dialog.BBAllToDef->click();
    for (const int col : {pcQText, pcHint1})
        EXPECT_EQ(styleAt(col), 1) << col;
    for (const int col : {pcMC3, pcAText, pcComment2, pcFIB6})
        EXPECT_EQ(styleAt(col), 2) << col;
}

TEST_F(BatchFont, CaptionsAndScreenshots)
{
    TFBatchFont dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Batch Font Operations"));
    EXPECT_EQ(dialog.Memo1->toPlainText().split(u'\n').first(),
        QStringLiteral("WARNING!!! None of the operations initiated from this dialog can be undone! "));
    EXPECT_EQ(dialog.BBAllToDef->text(), QStringLiteral("Force ALL Text To Appropriate Default Font (Do all 6 of the above) "));
    EXPECT_EQ(
        dialog.CBKeepFontEffects->text(), QStringLiteral("Retain font effects (e.g. bold, underline, color) of modified text"));
    // Saved at normal scale and at double scale.
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FBatchFont"), QStringLiteral("shown")));
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FBatchFont"), QStringLiteral("shown-200"), 2));
}

} // namespace
