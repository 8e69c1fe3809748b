/*
 * Drives the glossary window the way the editor does. create() builds the window, open() picks a
 * side and shows it without waiting, and typeInto() and leave() act as the user. entriesOnFile()
 * reads glossary.glo back through a fresh TGlossaryStore to check what was saved. Each test gets
 * its own ShellTestEnvironment, whose My Files folder is made the program's, so the file is absent
 * at the start or holds what the test wrote. ScriptedPrompt answers the messages the window
 * raises. Tests call create() before open(), because open() dereferences the window.
 */
#include "shell/ShellTestEnvironment.h"

#include "editor/FormatToolBar.h"
#include "editor/TFGlossary.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "shell/TFPVChar.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GlossaryWindowTest : public ::testing::Test {
protected:
    // Points the program's My Files folder at the test environment and creates that folder, so
    // glossary.glo is read and written under the environment and a write there can succeed.
    GlossaryWindowTest()
    {
        Globals().MyFilesFolder = env.myFiles();
        QDir().mkpath(env.myFiles());
    }
    // Destroys the window explicitly in the destructor body, while env and prompt still exist.
    ~GlossaryWindowTest() override { window.reset(); }

    QString glossaryFile() const { return env.myFiles() + QStringLiteral("/glossary.glo"); }

    // The window as the start-up creates it.
    TFGlossary& create()
    {
        window = std::make_unique<TFGlossary>();
        return *window;
    }
    // Shown for the side as the editor shows it, but not waited for.
    TFGlossary& open(bool questionSide)
    {
        // The side is set before FormShow, so FormShow fills the boxes from that side's entries.
        // processEvents lets the show and the activation take effect without entering a modal
        // loop, so the test can act on the window at once.
        window->GlossaryQuestionSide = questionSide;
        window->FormShow();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }
    void typeInto(int box, const QString& text)
    {
        // Boxes are numbered from 1 as the user sees them, so box 1 is EG[0]. Setting the focus
        // first matters, because the tests show that entering a box is what counts as a change
        // once the box is left.
        richview::RichEdit* edit = window->EG[size_t(box - 1)];
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text);
    }
    // Leaves the box the way a click elsewhere in the window does.
    void leave() { window->BBOK->setFocus(Qt::MouseFocusReason); }

    // The entries of one set and side as the file holds them.
    QStringList entriesOnFile(int set, bool questionSide) const
    {
        // A separate store reads the file, so the check sees what is on disk and not the window's
        // copy in memory; the read itself must succeed. Entries 1 to 10 of a set are the question
        // side and 11 to 20 the answer side. For example, the answer side with k = 1 reads entry
        // 11.
        TGlossaryStore store;
        EXPECT_EQ(store.Create(glossaryFile(), *DeckDocuments().RVStyleQ, {}).Read, TGlossaryRead::Read);
        QStringList texts;
        for (int k = 1; k <= 10; ++k)
            texts << store.Entry(set, k + (questionSide ? 0 : 10))->plainText();
        return texts;
    }
    QStringList boxes() const
    {
        QStringList texts;
        // Gives the text of all ten boxes in order, in the same shape as entriesOnFile, so the two
        // lists compare directly.
        for (const richview::RichEdit* box : window->EG)
            texts << box->toPlainText();
        return texts;
    }
    static QStringList withFirst(const QString& first)
    {
        // Ten empty strings with only the first one set, matching a set where only box 1 holds
        // text.
        QStringList texts(10);
        texts[0] = first;
        return texts;
    }

    ShellTestEnvironment env;
    // Each test queues the answers it expects with expectMessage before the action that raises the
    // message.
    ScriptedPrompt prompt;
    std::unique_ptr<TFGlossary> window;
};

TEST_F(GlossaryWindowTest, ShowsTheSettingsAndTheSetOfTheSideItEdits)
{
    create();
    ::SetUp().UseGlossarySet = 4;
    ::SetUp().UseFirstCharacter = 2;
    ::SetUp().UsePasteSpecial = 0;
    // open(false) edits the answer side. Set 4 shows as RBUseGSet[3], because the buttons count
    // from 0 and the sets from 1, and a UseFirstCharacter value of 2 checks the two-character
    // button.
    open(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Program or Edit Glossary Buttons"));
    EXPECT_TRUE(window->RBUseGSet[3]->isChecked());
    EXPECT_EQ(window->GlossaryEditSet, 4);
    EXPECT_TRUE(window->RBUseFirstTwoChars->isChecked());
    EXPECT_FALSE(window->CBGlossaryPasteSpecial->isChecked());
    EXPECT_FALSE(window->GlossarySetModified);

    // On OK, boxes 1 and 10 become entries 11 and 20 of set 4.
    typeInto(1, QStringLiteral("\u00E7a va"));
    typeInto(10, QStringLiteral("dix"));
    window->RBUseFirstCharacter->setChecked(true);
    window->CBGlossaryPasteSpecial->setChecked(true);
    // OK writes the settings back: the first-character button gives 1 and the checked
    // paste-special box gives 1. It also saves only the side being edited, so the question side of
    // set 4 stays empty on file, while the window's own store holds the same text as the file.
    window->BBOK->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(::SetUp().UseGlossarySet, 4);
    EXPECT_EQ(::SetUp().UseFirstCharacter, 1);
    EXPECT_EQ(::SetUp().UsePasteSpecial, 1);
    QStringList expected = withFirst(QStringLiteral("\u00E7a va"));
    expected[9] = QStringLiteral("dix");
    EXPECT_EQ(entriesOnFile(4, false), expected);
    EXPECT_EQ(entriesOnFile(4, true), QStringList(10));
    EXPECT_EQ(window->Glossary().Entry(4, 11)->plainText(), QStringLiteral("\u00E7a va"));

    // The question side shows its own entries, in its own colours.
    ::SetUp().QCurBkGndColor = 0x00FFFF;
    // Reopening on the question side reloads the boxes from that side, which is empty. The boxes
    // take their base colour from QCurBkGndColor, which was set just before.
    open(true);
    EXPECT_EQ(boxes(), QStringList(10));
    EXPECT_EQ(window->EG[0]->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Screenshots are saved at scale 1 and scale 2 for viewing; their results are not checked
    // here.
    testsupport::saveScreenshot(*window, QStringLiteral("glossary"), QStringLiteral("question"));
    testsupport::saveScreenshot(*window, QStringLiteral("glossary"), QStringLiteral("question@2x"), 2);
}

TEST_F(GlossaryWindowTest, ChangingTheSetAfterLeavingABoxAsksToSave)
{
    create();
    open(true);
    typeInto(1, QStringLiteral("three"));
    // The modified flag is checked only after leaving the box, since leaving is the moment the
    // window counts the change.
    leave();
    ASSERT_TRUE(window->GlossarySetModified);
    // The answer is queued before the click. Yes saves set 1's question side, and RBUseGSet[4]
    // then loads set 5 empty and makes it the set in use.
    prompt.expectMessage(
        QStringLiteral("Save Changes?"), platform::MsgAnswer::Yes, QStringLiteral("Save changes made to this glossary set?"));
    window->RBUseGSet[4]->click();
    EXPECT_EQ(entriesOnFile(1, true), withFirst(QStringLiteral("three")));
    EXPECT_EQ(window->GlossaryEditSet, 5);
    EXPECT_EQ(::SetUp().UseGlossarySet, 5);
    EXPECT_FALSE(window->GlossarySetModified);
    EXPECT_EQ(boxes(), QStringList(10));

    // Merely clicking into a box counts too; No keeps the file.
    window->EG[2]->setFocus();
    leave();
    typeInto(2, QStringLiteral("unsaved"));
    leave();
    // No discards the typed text. Set 1 loads with the text saved earlier, and set 5 stays empty
    // on file.
    prompt.expectMessage(QStringLiteral("Save Changes?"), platform::MsgAnswer::No);
    window->RBUseGSet[0]->click();
    EXPECT_EQ(boxes(), withFirst(QStringLiteral("three")));
    EXPECT_EQ(entriesOnFile(5, true), QStringList(10));

    // Cancel after choosing set 3 leaves set 3 in use and stores nothing.
    window->RBUseGSet[2]->click();
    typeInto(1, QStringLiteral("dropped"));
    // BitBtn2 cancels. The set picked by radio button stays in SetUp, but no typed text is stored.
    window->BitBtn2->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(::SetUp().UseGlossarySet, 3);
    EXPECT_EQ(entriesOnFile(3, true), QStringList(10));
    // Reopening shows set 3's saved, empty entries, so the window did not keep the cancelled text
    // either.
    open(true);
    EXPECT_EQ(boxes(), QStringList(10));
}

TEST_F(GlossaryWindowTest, AnEmptiedBoxEmptiesItsEntry)
{
    create();
    open(true);
    typeInto(1, QStringLiteral("gone soon"));
    window->BBOK->click();
    open(true);
    // Clearing the box and pressing OK must write an empty entry rather than keep the old text.
    window->EG[0]->clearDocument();
    window->BBOK->click();
    EXPECT_EQ(entriesOnFile(1, true), QStringList(10));
}

TEST_F(GlossaryWindowTest, AnUnreadableFileIsToldAndKeptUntilTheUserSaves)
{
    // The message is queued before create(), because constructing the window already reads the
    // file. The unreadable file is reported once, the entries start empty, and the bytes on disk
    // are left untouched.
    env.writeFile(QStringLiteral("PersonalDocuments/My Quorvane Files/glossary.glo"), "not a glossary at all");
    prompt.expectMessage(QStringLiteral("Glossary Buttons"), platform::MsgAnswer::OK,
        QStringLiteral("could not be read. The glossary buttons start empty"));
    create();
    EXPECT_TRUE(window->Glossary().Entry(1, 1)->plainText().isEmpty());
    EXPECT_EQ(TestEnvironment::readFile(glossaryFile()), QByteArray("not a glossary at all"));

    // Showing the window reads the file again: told only once.
    open(true);
    // Cancel writes nothing, so the unreadable file survives both the second read and the cancel.
    window->BitBtn2->click();
    EXPECT_EQ(TestEnvironment::readFile(glossaryFile()), QByteArray("not a glossary at all"));

    // Saving writes the glossary in its place.
    open(true);
    typeInto(1, QStringLiteral("saved"));
    window->BBOK->click();
    EXPECT_EQ(entriesOnFile(1, true), withFirst(QStringLiteral("saved")));
}

TEST_F(GlossaryWindowTest, AFailedWriteIsToldAndKeepsTheChanges)
{
    create();
    // create() writes the file when none exists, and the test needs the file present before it
    // removes the folder.
    ASSERT_TRUE(QFile::exists(glossaryFile()));
    open(true);
    // The user's files folder goes away under the program.
    ASSERT_TRUE(QDir(env.myFiles()).removeRecursively());
    typeInto(1, QStringLiteral("kept"));
    // OK fails to write and reports it, but the window's store keeps the typed entry.
    prompt.expectMessage(QStringLiteral("Glossary Buttons"), platform::MsgAnswer::OK, QStringLiteral("could not be written"));
    window->BBOK->click();
    EXPECT_EQ(window->Glossary().Entry(1, 1)->plainText(), QStringLiteral("kept"));
    // Reading the missing file again keeps them too, and says so once.
    prompt.expectMessage(QStringLiteral("Glossary Buttons"), platform::MsgAnswer::OK, QStringLiteral("was not found"));
    // FormShow finds the file missing, reports it, and keeps the entries in memory instead of
    // clearing them.
    open(true);
    EXPECT_EQ(boxes(), withFirst(QStringLiteral("kept")));
    // A second load of set 1 must not need another answer. allAnswered checks that the one queued
    // message was used.
    window->LoadNewGlossarySet(1);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(GlossaryWindowTest, AFirstStartImportsTheOlderSettingsAndWritesTheFile)
{
    // With no glossary file, create() takes its entries from the older ini file and writes them to
    // glossary.glo. The one key here ends up as set 9, entry 20, which is the tenth box of the
    // answer side.
    env.writeFile(
        QStringLiteral("CommonAppData/Palvarine Software/QVVindale_100/quorvane.ini"), "[QUORVANE]\r\nG10AString9=Wort\r\n");
    create();
    EXPECT_EQ(window->Glossary().Entry(9, 20)->plainText(), QStringLiteral("Wort"));
    QStringList expected(10);
    expected[9] = QStringLiteral("Wort");
    EXPECT_EQ(entriesOnFile(9, false), expected);
}

TEST_F(GlossaryWindowTest, TheCharacterInserterTypesIntoTheEntryBoxInTheSidesFont)
{
    QWidget mainWindow;
    // The inserter is parented to a separate main window, so the test can watch it move into the
    // glossary window and back.
    auto* inserter = new TFPVChar(&mainWindow);
    create().CharacterInserter = inserter;
    open(false);
    typeInto(3, QStringLiteral("na"));
    // The toolbar's insert-symbol action shows the inserter inside the glossary window, using the
    // font family of TextStyles[2], the style this side's boxes use.
    window->ToolBar->InsertSymbol->trigger();
    ASSERT_TRUE(inserter->isVisible());
    EXPECT_EQ(inserter->parentWidget(), window.get());
    EXPECT_EQ(inserter->StringGrid1->font().family(), DeckDocuments().RVStyleQ->TextStyles[2].FontName);
    // 0xEF, the i with two dots: row 6, column 15 of the grid of 128-255.
    inserter->StringGrid1MouseUp(6, 15);
    // The character goes to the end of box 3, which still has the focus from typeInto.
    EXPECT_EQ(window->EG[2]->toPlainText(), QStringLiteral("na\u00EF"));
    // The window's paragraph commands are not offered.
    EXPECT_FALSE(window->ToolBar->AlignCenter->isVisible());
    EXPECT_TRUE(window->ToolBar->Bold->isVisible());

    // Cancel followed by FormHide hands the inserter back to the main window, hidden.
    window->BitBtn2->click();
    window->FormHide();
    EXPECT_FALSE(inserter->isVisible());
    EXPECT_EQ(inserter->parentWidget(), &mainWindow);
}

} // namespace
