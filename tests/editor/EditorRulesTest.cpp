/*
 * Checks the editor's layout and decision helpers against fixed expected values. The helpers cover
 * option and note row geometry, widths by screen density, the controls for each pair type,
 * answer-code parsing, category merging, Files-page controls, the choice of page to show, paste
 * rules and window placement. Each test builds plain inputs, calls one helper and compares the
 * returned fields. Only the last fixture touches files: it points the program at a temporary ini
 * file holding three keys, so that reading and writing editor settings can be checked against what
 * lands on disk.
 */
#include "shell/ShellTestEnvironment.h"

#include "deck/ProgramIni.h"
#include "editor/BoxRows.h"
#include "editor/CategoryList.h"
#include "editor/EditorDecisions.h"
#include "editor/EditorSettings.h"
#include "editor/FilesPageState.h"
#include "editor/PairTypes.h"
#include "editor/TFEditor.h"

#include <gtest/gtest.h>

namespace {

// OptionRows takes the group's height, a threshold and a base. Below the threshold every row is 24
// high. From the threshold on, F = (height - base) div 12, each row is 24 + 2F high, and each
// check box sits F div 2 lower inside its row. For example, F = 1 gives rows of 26 with labels at
// 24, 50, 76, ...
TEST(BoxRows, ChoiceRowsAreFixedBelowTheThresholdAndGrowFromIt)
{
    // Below the threshold: check box k at 24 k, box k at 20 + 24 (k - 1), 24 high.
    const auto fixed = OptionRows(182, ChoiceRowsThreshold, ChoiceRowsBase);
    // k counts rows from 1 while the result is indexed from 0, hence k - 1.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(fixed[size_t(k - 1)].LabelTop, 24 * k);
        EXPECT_EQ(fixed[size_t(k - 1)].BoxTop, 20 + 24 * (k - 1));
        EXPECT_EQ(fixed[size_t(k - 1)].BoxHeight, 24);
    }
    // At the threshold F = (183 - 170) div 12 = 1: rows of 26, boxes 20, 46, ..., check boxes F div 2 + 24 + ...
    const auto grown = OptionRows(183, ChoiceRowsThreshold, ChoiceRowsBase);
    EXPECT_EQ(grown[0].BoxHeight, 26);
    EXPECT_EQ(grown[1].BoxTop, 46);
    EXPECT_EQ(grown[5].BoxTop, 20 + 5 * 26);
    EXPECT_EQ(grown[0].LabelTop, 24);
    EXPECT_EQ(grown[2].LabelTop, 24 + 2 * 26);
    // Laid out again after its splitter moved, the group grows one pixel earlier.
    EXPECT_EQ(OptionRows(181, ChoiceRowsThresholdAfterSplitter, ChoiceRowsBase)[0].BoxHeight, 24);
    EXPECT_EQ(OptionRows(182, ChoiceRowsThresholdAfterSplitter, ChoiceRowsBase)[0].BoxHeight, 26);
    EXPECT_EQ(OptionRows(194, ChoiceRowsThresholdAfterSplitter, ChoiceRowsBase)[0].BoxHeight, 28);
    // A tall group: F = (290 - 170) div 12 = 10, rows of 44, check boxes 5 pixels lower than the box's top + 4.
    const auto tall = OptionRows(290, ChoiceRowsThreshold, ChoiceRowsBase);
    // 44 = 24 + 2 * 10. The check box top adds F div 2 = 5 to the fixed label offset of 24.
    EXPECT_EQ(tall[3].BoxTop, 20 + 3 * 44);
    EXPECT_EQ(tall[3].LabelTop, 5 + 24 + 3 * 44);
}

// At 179 the second box is still at 20 + 24 = 44. At 180 it moves to 20 + 26 = 46, so this base
// and threshold start growth lower than the choice rows.
TEST(BoxRows, FillInRowsUseTheirOwnThresholdAndBase)
{
    EXPECT_EQ(OptionRows(179, FillInRowsThreshold, FillInRowsBase)[1].BoxTop, 44);
    // F = (180 - 168) div 12 = 1.
    const auto rows = OptionRows(180, FillInRowsThreshold, FillInRowsBase);
    EXPECT_EQ(rows[1].BoxTop, 46);
    EXPECT_EQ(rows[5].BoxHeight, 26);
}

// NoteRows always has three rows. At 102 boxes sit at 22, 48 and 74, spaced 26 apart, with labels
// 4 below each box. From 103, F = (height - 103) div 3 is added whole to each box height and
// spacing, and F div 2 is added to the label offset.
TEST(BoxRows, NoteRowsGrowByAThirdOfTheExtraHeight)
{
    const auto fixed = NoteRows(102);
    const int boxes[] = {22, 48, 74};
    const int labels[] = {26, 52, 78};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(fixed[k].BoxTop, boxes[k]);
        EXPECT_EQ(fixed[k].LabelTop, labels[k]);
        EXPECT_EQ(fixed[k].BoxHeight, 24);
    }
    // F = (133 - 103) div 3 = 10.
    const auto grown = NoteRows(133);
    // With F = 10 the spacing is 36: 22 + 36 = 58 and 58 + 36 = 94. Labels are 26 + 5 = 31, then
    // 67 and 103.
    EXPECT_EQ(grown[1].BoxTop, 58);
    EXPECT_EQ(grown[2].BoxTop, 94);
    EXPECT_EQ(grown[2].BoxHeight, 34);
    EXPECT_EQ(grown[0].LabelTop, 31);
    EXPECT_EQ(grown[1].LabelTop, 67);
    EXPECT_EQ(grown[2].LabelTop, 103);
    // At 103, F is 0, so the layout still equals the fixed one.
    EXPECT_EQ(NoteRows(103)[2].BoxTop, 74);
}

// Each margin, button offset and minimum window size is pinned for 96 and for 108 dots per inch,
// so any change in scaling shows up as a mismatch.
TEST(BoxRows, WidthsAndTheSmallestWindowFollowTheScreensDensity)
{
    const TEditorWidths normal = EditorWidths(96);
    EXPECT_EQ(normal.FillInMargin, 72);
    EXPECT_EQ(normal.ChoiceMargin, 80);
    EXPECT_EQ(normal.NoteMargin, 176);
    EXPECT_EQ(normal.BrowseFromRight, 117);
    EXPECT_EQ(normal.PlayFromRight, 55);
    EXPECT_EQ(normal.Minimum, QSize(673, 456));
    const TEditorWidths dense = EditorWidths(108);
    EXPECT_EQ(dense.FillInMargin, 90);
    EXPECT_EQ(dense.ChoiceMargin, 101);
    EXPECT_EQ(dense.NoteMargin, 194);
    EXPECT_EQ(dense.BrowseFromRight, 135);
    EXPECT_EQ(dense.PlayFromRight, 73);
    EXPECT_EQ(dense.Minimum, QSize(831, 562));
}

// PairTypeControls says which groups of controls to show and which buttons to check for a type. A
// checked state that holds no value leaves the control as the user set it.
TEST(PairTypes, EachTypeButtonSetsItsControls)
{
    const TPairTypeControls standard = PairTypeControls(pkStandard);
    EXPECT_FALSE(standard.Choices || standard.AnswerButtons || standard.CorrectButton || standard.FillIns);
    EXPECT_EQ(standard.AllChecked, false);
    EXPECT_EQ(standard.NoneChecked, false);
    EXPECT_EQ(standard.CorrectChecked, false);
    EXPECT_EQ(standard.ConjugateChecked, false);

    const TPairTypeControls choice = PairTypeControls(pkMultipleChoice);
    EXPECT_TRUE(choice.Choices && choice.AnswerButtons && choice.CorrectButton);
    EXPECT_FALSE(choice.FillIns);
    EXPECT_EQ(choice.AllCaption, QStringLiteral("All The Above"));
    EXPECT_EQ(choice.NoneCaption, QStringLiteral("None Of Above"));
    EXPECT_EQ(choice.CorrectChecked, true);
    EXPECT_EQ(choice.ConjugateChecked, false);

    // Fill-in and conjugate pairs share one layout; they differ only in the multiple fill-in mark,
    // which neither of them sets.
    for (const int fillIn : {int(pkFillIn), int(pkConjugate)}) {
        const TPairTypeControls c = PairTypeControls(fillIn);
        EXPECT_TRUE(c.FillIns);
        EXPECT_FALSE(c.Choices || c.AnswerButtons || c.CorrectButton);
        EXPECT_EQ(c.ChoicesChecked, false);
        EXPECT_EQ(c.AllChecked, false);
        EXPECT_EQ(c.CorrectChecked, false);
        // The multiple fill-in mark is left as the user set it.
        EXPECT_FALSE(c.ConjugateChecked.has_value());
    }

    // True/false and yes/no pairs reuse the All and None buttons under their own captions, with
    // the first of the two checked.
    const struct {
        int type;
        const char* all;
        const char* none;
    } twoWay[] = {{pkTrueFalse, "True", "False"}, {pkYesNo, "Yes", "No"}};
    for (const auto& row : twoWay) {
        const TPairTypeControls c = PairTypeControls(row.type);
        EXPECT_TRUE(c.AnswerButtons);
        EXPECT_FALSE(c.CorrectButton || c.Choices || c.FillIns);
        EXPECT_EQ(c.AllCaption, QLatin1String(row.all));
        EXPECT_EQ(c.NoneCaption, QLatin1String(row.none));
        EXPECT_EQ(c.AllChecked, true);
        EXPECT_EQ(c.NoneChecked, false);
        EXPECT_EQ(c.CorrectChecked, false);
    }
}

// StoredPairType reads a pair's type back from its data. Any non-empty first choice decides the
// type: the two marker texts give the two-way types, and any other text gives multiple choice.
// Only an empty first choice lets the fill-in mark and the multiple fill-in mark choose between
// standard, fill-in and conjugate.
TEST(PairTypes, AStoredPairsTypeComesFromItsFirstChoiceAndItsFillInMarks)
{
    const struct {
        const char* choice1;
        bool fillIn, conjugate;
        int type;
    } cases[] = {
        {"", false, false, pkStandard},
        {"red", false, false, pkMultipleChoice},
        {"TrueFalse Pair", false, false, pkTrueFalse},
        {"YesNo Pair", false, false, pkYesNo},
        {"", true, false, pkFillIn},
        {"", true, true, pkConjugate},
        // A choice wins over the fill-in marks.
        {"red", true, false, pkMultipleChoice},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredPairType(QString::fromLatin1(c.choice1), c.fillIn, c.conjugate), c.type) << c.choice1;
}

// AnswerCodeChecks turns a stored answer code into button states. "A" checks All and "N" checks
// None. Any other code checks Correct, plus whichever choices the code names.
TEST(PairTypes, AnAnswerCodeChecksTheButtonsItNames)
{
    const struct {
        const char* code;
        bool all, none, correct;
        // A shorter brace list leaves the remaining elements false, so {false, true} checks only
        // choice 2.
        std::array<bool, 6> choices;
    } cases[] = {
        {"A", true, false, false, {}},
        {"N", false, true, false, {}},
        {"2", false, false, true, {false, true}},
        {"6", false, false, true, {false, false, false, false, false, true}},
        {"50", false, false, true, {true, false, true}},
        {"90", false, false, true, {true, false, false, true}},
        {"620", false, false, true, {false, true, true, true, true, true}},
        // A single digit above six names no choice; nor does a code that is no number.
        {"7", false, false, true, {}},
        {"", false, false, true, {}},
        {"xyz", false, false, true, {}},
    };
    for (const auto& c : cases) {
        const TAnswerCodeChecks checks = AnswerCodeChecks(QString::fromLatin1(c.code));
        EXPECT_EQ(checks.All, c.all) << c.code;
        EXPECT_EQ(checks.None, c.none) << c.code;
        EXPECT_EQ(checks.Correct, c.correct) << c.code;
        EXPECT_EQ(checks.Choices, c.choices) << c.code;
    }
}

// RebuildCategoryNames walks pairs 1 to the given count; the vector is indexed by pair number, so
// element 0 is not a pair. "0" entries are passed over. A name matching an earlier one without
// regard to case is rewritten in the vector to the first spelling seen. Slots of names past the
// new count are emptied, which clears the stale entry at 3.
TEST(CategoryList, CategoriesDifferingOnlyInCaseBecomeOneEntryWithTheFirstSpelling)
{
    std::vector<QString> categories{QStringLiteral("0"), QStringLiteral("Math"), QStringLiteral("0"), QStringLiteral("History"),
        QStringLiteral("history"), QStringLiteral("MATH"), QStringLiteral("Art")};
    std::array<QString, MaxCategoryCount + 1> names;
    names[3] = QStringLiteral("left from an earlier deck");
    const int count = RebuildCategoryNames(categories, 6, names);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names[0], QStringLiteral("Math"));
    EXPECT_EQ(names[1], QStringLiteral("History"));
    EXPECT_EQ(names[2], QStringLiteral("Art"));
    EXPECT_TRUE(names[3].isEmpty());
    EXPECT_EQ(categories[5], QStringLiteral("Math"));
    EXPECT_EQ(categories[4], QStringLiteral("History"));
    EXPECT_EQ(categories[2], QStringLiteral("0"));
    // SortedCategories returns the first count names in alphabetical order.
    EXPECT_EQ(
        SortedCategories(names, count), QStringList({QStringLiteral("Art"), QStringLiteral("History"), QStringLiteral("Math")}));
}

// After 200 distinct names the list is full. Later pairs are not added, and they are not rewritten
// either: "c250" keeps its case because "C250" never entered the list.
TEST(CategoryList, TheListStopsAtTwoHundredEntries)
{
    std::vector<QString> categories{QStringLiteral("0")};
    for (int n = 1; n <= 250; ++n)
        categories.push_back(QStringLiteral("C%1").arg(n));
    categories.push_back(QStringLiteral("c250"));
    std::array<QString, MaxCategoryCount + 1> names;
    EXPECT_EQ(RebuildCategoryNames(categories, 251, names), MaxCategoryCount);
    EXPECT_EQ(names[199], QStringLiteral("C200"));
    EXPECT_TRUE(names[200].isEmpty());
    // Pairs beyond the room keep their own spelling.
    EXPECT_EQ(categories[251], QStringLiteral("c250"));
    EXPECT_EQ(SortedCategories(names, MaxCategoryCount).size(), MaxCategoryCount);
}

// PictureControls(rtf, pasted, named) decides the controls for a picture. A rich-text page shows
// none of them. A pasted picture offers paste, delete and display. A named file offers its box,
// its name, browse and display. Neither offers paste, the box and browse. Fields left out of the
// designated initializers are false.
TEST(FilesPageState, APicturesControlsFollowWhereItComesFrom)
{
    const struct {
        bool rtf, pasted, named;
        TPictureControls expected;
    } cases[] = {
        {true, true, true, {}},
        {false, true, true, {.PasteGraphic = true, .DeletePasted = true, .Display = true}},
        {false, false, true, {.GraphicBox = true, .ShowsName = true, .Browse = true, .Display = true}},
        {false, false, false, {.PasteGraphic = true, .GraphicBox = true, .Browse = true}},
    };
    for (const auto& c : cases) {
        const TPictureControls got = PictureControls(c.rtf, c.pasted, c.named);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.rtf).arg(c.pasted).arg(c.named).toStdString());
        EXPECT_EQ(got.PasteGraphic, c.expected.PasteGraphic);
        EXPECT_EQ(got.DeletePasted, c.expected.DeletePasted);
        EXPECT_EQ(got.GraphicBox, c.expected.GraphicBox);
        EXPECT_EQ(got.ShowsName, c.expected.ShowsName);
        EXPECT_EQ(got.Browse, c.expected.Browse);
        EXPECT_EQ(got.Display, c.expected.Display);
    }
    // A recorded sound or named file shows only Play; with neither, the media box and Browse
    // appear instead.
    const TMediaControls recorded = MediaControls(true, true);
    EXPECT_FALSE(recorded.MediaBox || recorded.Browse);
    EXPECT_TRUE(recorded.Play);
    const TMediaControls none = MediaControls(false, false);
    EXPECT_TRUE(none.MediaBox && none.Browse);
    EXPECT_FALSE(none.Play);
}

// The expected pages set ShowingPage's order of precedence. Open To QuickDeck decides first.
// Auto-reset goes to Question, or to Answer when the pair is shown reversed, but leaves the
// QuickDeck page where it is. Adding a pair goes to Question. Next, a visible study window picks
// its own page, swapped when reversed, though QuickDeck again stays. Otherwise the current page is
// kept.
TEST(ShowingPage, TheSettingsTheNewPairAndTheStudyWindowsChooseThePage)
{
    const struct {
        TShowingPageInputs in;
        int page;
    } cases[] = {
        // Open To QuickDeck wins over everything.
        {{.CurrentPage = epAnswer, .OpenToQuickDeck = true, .AutoResetPage = true}, epQuickDeck},
        {{.CurrentPage = epFiles, .AutoResetPage = true}, epQuestion},
        {{.CurrentPage = epQuickDeck, .AutoResetPage = true}, epQuickDeck},
        {{.CurrentPage = epFiles, .AutoResetPage = true, .ShownReversed = true}, epAnswer},
        {{.CurrentPage = epHints, .AddingPair = true}, epQuestion},
        {{.CurrentPage = epHints, .QuestionWindowVisible = true}, epQuestion},
        {{.CurrentPage = epHints, .AnswerWindowVisible = true}, epAnswer},
        {{.CurrentPage = epHints, .AnswerWindowVisible = true, .ShownReversed = true}, epQuestion},
        {{.CurrentPage = epQuickDeck, .AnswerWindowVisible = true, .ShownReversed = true}, epQuickDeck},
        {{.CurrentPage = epTableView}, epTableView},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowingPage(c.in), c.page) << "from page " << c.in.CurrentPage;
}

// PasteRule's arguments are the "/G" switch, whether the clipboard holds a picture, and whether it
// holds text. A picture with no text is refused, and a picture with text is pasted without the
// picture.
TEST(Pasting, OnlyAPictureWithoutTextIsRefused)
{
    EXPECT_EQ(PasteRule(false, false, true), TPasteRule::Normal);
    EXPECT_EQ(PasteRule(false, true, false), TPasteRule::Refuse);
    EXPECT_EQ(PasteRule(false, true, true), TPasteRule::WithoutPictures);
    // "/G" leaves every paste to the box.
    EXPECT_EQ(PasteRule(true, true, false), TPasteRule::Normal);
    // The two warnings differ in body and in ending: the text-kept variant carries the
    // omitted-graphics sentence and ends with a trailing space.
    EXPECT_TRUE(GraphicsPasteWarning(false).endsWith(QStringLiteral("graphics in your study files.")));
    EXPECT_TRUE(GraphicsPasteWarning(true).contains(QStringLiteral(
        "The text will be pasted, but the graphic image(s), if any, will be omitted. \r\n\r\nSee Help|How Do I Best Use")));
    EXPECT_TRUE(GraphicsPasteWarning(true).endsWith(QStringLiteral("graphics in your study files. ")));
}

// The last argument allows negative coordinates to be pulled back to 0. The far edge allows 50
// pixels short of the desktop size: 1870 = 1920 - 50 and 1030 = 1080 - 50 are kept, while 1871 and
// 1031 move to 10, 10.
TEST(EditorWindowPlace, AWindowOffTheDesktopComesBack)
{
    const QSize desktop(1920, 1080);
    EXPECT_EQ(EditorWindowPosition(-20, -5, desktop, true), QPoint(0, 0));
    // A second monitor may lie left of the first.
    EXPECT_EQ(EditorWindowPosition(-1500, 40, desktop, false), QPoint(-1500, 40));
    EXPECT_EQ(EditorWindowPosition(1871, 1031, desktop, true), QPoint(10, 10));
    EXPECT_EQ(EditorWindowPosition(1870, 1030, desktop, true), QPoint(1870, 1030));
}

// Points the global ini path at the test environment and writes a section holding only
// EditorWidth, PGRes and OpenToQuickDeck, so every other editor key starts out absent.
class EditorSettingsKeys : public ::testing::Test {
protected:
    EditorSettingsKeys()
    {
        Globals().IniFile = env.path(QStringLiteral("QUORVANE.INI"));
        env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nEditorWidth=800\r\nPGRes=75\r\nOpenToQuickDeck=0\r\n");
    }
    ShellTestEnvironment env;
};

// Reading fills each absent key with its default and writes that default back, while the keys
// present keep their values. ReadEditorSwitches does the same for AutoResetPage (0) and
// OneLineTable (1).
TEST_F(EditorSettingsKeys, AbsentKeysTakeTheirDefaultsAndAreWrittenBack)
{
    const TEditorSettings read = ReadEditorSettings();
    EXPECT_EQ(read.EditorWidth, 800);
    EXPECT_EQ(read.PGRes, 75);
    EXPECT_EQ(read.EditorLeft, 10);
    EXPECT_EQ(read.EditorHeight, 441);
    EXPECT_EQ(read.EdSplitterQTop, 187);
    EXPECT_EQ(read.EdSplitterATop, 188);
    EXPECT_EQ(read.EdSplitterQDTop, 196);
    EXPECT_EQ(read.EdSplitterHCTop, 198);
    EXPECT_EQ(read.EditorTableFontSize, 10);
    for (const char* key : {"EditorLeft", "EditorTop", "EditorHeight", "EdSplitterQTop", "EdSplitterATop", "EdSplitterQDTop",
             "EdSplitterHCTop", "EditorTableFontSize"})
        EXPECT_NE(ReadIniInt(QLatin1String(key)), IniAbsent) << key;
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorWidth")), 800);

    ReadEditorSwitches();
    EXPECT_EQ(ProgramSettings().OpenToQuickDeck, 0);
    EXPECT_EQ(ProgramSettings().AutoResetPage, 0);
    EXPECT_EQ(ProgramSettings().OneLineTable, 1);
    EXPECT_EQ(ReadIniInt(QStringLiteral("AutoResetPage")), 0);
    EXPECT_EQ(ReadIniInt(QStringLiteral("OneLineTable")), 1);
}

// WriteEditorSettings takes the new settings and the ones read earlier. When both are equal the
// file must stay byte for byte the same; otherwise the changed values must read back.
TEST_F(EditorSettingsKeys, TheHideWritesWhatChanged)
{
    const TEditorSettings before = ReadEditorSettings();
    TEditorSettings now = before;
    now.EditorTop = 120;
    now.EdSplitterHCTop = 150;
    const QByteArray file = TestEnvironment::readFile(Globals().IniFile);
    WriteEditorSettings(before, before);
    EXPECT_EQ(TestEnvironment::readFile(Globals().IniFile), file);
    WriteEditorSettings(now, before);
    EXPECT_EQ(ReadEditorSettings(), now);
}

} // namespace
