/*
 * Checks the character inserter window in three ways. It checks how the grid's size follows the
 * show-all switch and the screen's dots per inch. It checks which character each code gives. It
 * checks where a click in the grid types that character. The window tests call FormShow before
 * anything else, and then click cells through ClickCode. ClickCode turns a code into the row and
 * column that StringGrid1MouseUp takes.
 */
#include "ShellTestEnvironment.h"

#include "shell/TFPVChar.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A stand-in for a window the inserter types into: a top-level window of that
// name with two boxes, the second of which the learner clicked last.
struct TargetWindow {
    // The boxes are made without a parent and become children of the window when the layout takes
    // them, so they are deleted with the window.
    explicit TargetWindow(const char* name)
    {
        window.setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        second->setFocus();
    }
    QWidget window;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
};

// Where the character with the code sits in the grid.
void ClickCode(TFPVChar& inserter, int code, int firstCode)
{
    // The grid has sixteen columns counted from firstCode; code 0xE9 with firstCode 128 gives
    // offset 105, so row 6, column 9.
    inserter.StringGrid1MouseUp((code - firstCode) / 16, (code - firstCode) % 16);
}

// Without show-all the grid has 8 rows from code 128, the upper half only (8 × 16 = 128 codes).
// With it the grid has 16 rows from code 0, all 256 codes.
TEST(CharacterInserter, TheGridTakesItsSizeFromTheSwitchAndTheScreen)
{
    const struct {
        bool showAll;
        qreal dpi;
        TCharGridGeometry geometry;
    } cases[] = {
        {false, 96, {8, 128, 328, 171, 20}},
        {false, 120, {8, 128, 410, 213, 25}},
        {true, 96, {16, 0, 506, 339, 20}},
        {true, 144, {16, 0, 632, 424, 25}},
    };
    for (const auto& c : cases) {
        const TCharGridGeometry g = CharGridGeometry(c.showAll, c.dpi);
        // Tying the five fields compares them in one check, and the stream names the failing
        // switch and dpi.
        EXPECT_EQ(std::tie(g.Rows, g.FirstCode, g.WindowHeight, g.GridHeight, g.CellSize),
            std::tie(c.geometry.Rows, c.geometry.FirstCode, c.geometry.WindowHeight, c.geometry.GridHeight, c.geometry.CellSize))
            << c.showAll << " " << c.dpi;
    }
}

// Each expected character is written as its UTF-8 bytes and turned into a QString. Codes outside 0
// to 255, such as 256 and -1, also give an empty string.
TEST(CharacterInserter, TheGridHoldsTheCodePagesCharacters)
{
    const struct {
        int code;
        const char* character;
    } cases[] = {{65, "A"}, {0x80, "\xE2\x82\xAC"}, {0xE9, "\xC3\xA9"}, {0xFF, "\xC3\xBF"}, {0x9F, "\xC5\xB8"}, {32, " "},
        // Control codes and codes the code page leaves undefined insert nothing.
        {0, ""}, {10, ""}, {0x7F, ""}, {0x81, ""}, {0x9D, ""}, {256, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GridCharacter(c.code), QString::fromUtf8(c.character)) << c.code;
}

// A click goes to the question window if one is shown, else the glossary, else the editor, and
// into that window's last focused box. Characters are added after what the box already holds, so
// 0xFC then 0xDF give two characters.
TEST(CharacterInserter, AClickTypesTheCharacterWhereTheLearnerLastClicked)
{
    ShellTestEnvironment env;
    TFPVChar inserter;
    inserter.FormShow();
    EXPECT_EQ(inserter.windowTitle(), QStringLiteral("Quorvane Character Inserter"));
    EXPECT_TRUE(inserter.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(inserter.Memo1->toPlainText().startsWith(QStringLiteral("Click the mouse in the location")));
    EXPECT_EQ(inserter.StringGrid1->rowCount(), 8);
    EXPECT_EQ(inserter.StringGrid1->item(0, 0)->text(), QStringLiteral("\u20AC"));
    // The same height as the 8-row, 96 dpi geometry case above.
    EXPECT_EQ(inserter.height(), 328);
    EXPECT_TRUE(testsupport::saveScreenshot(inserter, QStringLiteral("FPVChar"), QStringLiteral("upper")));

    // Nowhere to type: the character is on the clipboard only.
    ClickCode(inserter, 0xE9, 128);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("é"));

    TargetWindow editor("FEditor");
    ClickCode(inserter, 0xE9, 128);
    EXPECT_EQ(editor.second->text(), QStringLiteral("é"));
    // The question window comes before the glossary and the editor.
    TargetWindow glossary("FGlossary");
    TargetWindow question("FQuestion");
    ClickCode(inserter, 0xFC, 128);
    ClickCode(inserter, 0xDF, 128);
    EXPECT_EQ(question.second->text(), QStringLiteral("üß"));
    EXPECT_TRUE(glossary.second->text().isEmpty());
    EXPECT_TRUE(question.first->text().isEmpty());
    // Once hidden, the question window is passed over, so the next click goes to the glossary
    // rather than the editor.
    question.window.hide();
    ClickCode(inserter, 0x80, 128);
    EXPECT_EQ(glossary.second->text(), QStringLiteral("€"));
    EXPECT_EQ(editor.second->text(), QStringLiteral("é"));
}

TEST(CharacterInserter, ShowAllHoldsEveryCodeAndControlCodesInsertNothing)
{
    ShellTestEnvironment env;
    TFPVChar inserter;
    inserter.FormShow(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(inserter.StringGrid1->font().family(), QStringLiteral("DejaVu Serif"));
    // Clicking the box sets the switch and rebuilds the grid from code 0, so row 4, column 1 is
    // code 65.
    inserter.CBShowAllChar->click();
    EXPECT_TRUE(inserter.ShowAllCharacters);
    EXPECT_EQ(inserter.StringGrid1->rowCount(), 16);
    EXPECT_EQ(inserter.height(), 506);
    EXPECT_EQ(inserter.StringGrid1->item(4, 1)->text(), QStringLiteral("A"));
    // The grid keeps the glossary's font when shown again.
    EXPECT_EQ(inserter.StringGrid1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(testsupport::saveScreenshot(inserter, QStringLiteral("FPVChar"), QStringLiteral("all")));
    EXPECT_TRUE(testsupport::saveScreenshot(inserter, QStringLiteral("FPVChar"), QStringLiteral("all-200"), 2));

    TargetWindow question("FQuestion");
    // With the grid now starting at code 0, firstCode is 0. Codes 13 and 0 are control codes and
    // type nothing, while 'z' (122) sits at row 7, column 10.
    ClickCode(inserter, 13, 0);
    ClickCode(inserter, 0, 0);
    EXPECT_TRUE(question.second->text().isEmpty());
    ClickCode(inserter, u'z', 0);
    EXPECT_EQ(question.second->text(), QStringLiteral("z"));
}

} // namespace
