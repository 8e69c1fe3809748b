/*
 * Checks the main window's glossary menu commands: two toggles whose captions offer what the next
 * click will do, and the start-up that creates the glossary window and ties it to the question
 * window. Each test builds TFMain with startup tips turned off in the settings file.
 */
#include "shell/ShellTestEnvironment.h"

#include "editor/TFGlossary.h"
#include "shell/MainBlock.h"
#include "shell/TFMain.h"
#include "study/TFQuestion.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GlossaryCommandsTest : public ::testing::Test {
protected:
    GlossaryCommandsTest()
    {
        // Startup tips are off, so no tip window appears during the tests.
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

TEST_F(GlossaryCommandsTest, TheTwoTogglesActByWhatTheirCaptionsOffer)
{
    ::SetUp().ShowGlossary = 0;
    ::SetUp().UsePasteSpecial = 1;
    // ShowMain sets the captions from the settings: ShowGlossary 0 offers Show, and
    // UsePasteSpecial 1 offers normal paste.
    main->ShowMain();
    EXPECT_EQ(main->VndShowGlossary->text(), QStringLiteral("Show &Glossary Buttons in Editor && F.I.B. Panel"));
    EXPECT_EQ(main->VndUsePasteSpecial->text(), QStringLiteral("Use Normal Paste Formatting for G&lossary Buttons"));

    // Enabled by hand, since QAction::trigger does nothing on a disabled action.
    main->VndShowGlossary->setEnabled(true);
    main->VndShowGlossary->trigger();
    EXPECT_EQ(::SetUp().ShowGlossary, 1);
    EXPECT_EQ(main->VndShowGlossary->text(), QStringLiteral("Hide &Glossary Buttons in Editor && F.I.B. Panel"));
    main->MrwShowGlossaryClick();
    EXPECT_EQ(::SetUp().ShowGlossary, 0);

    main->MrwUsePasteSpecialClick();
    EXPECT_EQ(::SetUp().UsePasteSpecial, 0);
    EXPECT_EQ(main->VndUsePasteSpecial->text(), QStringLiteral("Use PasteSpecial Formatting for G&lossary Buttons"));
    // The glossary window turns paste special on behind the item's back: the
    // item still offers it, and its next click keeps it on.
    ::SetUp().UsePasteSpecial = 1;
    // The click follows the caption, which still offers paste special, so the setting stays 1.
    main->MrwUsePasteSpecialClick();
    EXPECT_EQ(::SetUp().UsePasteSpecial, 1);
    EXPECT_EQ(main->VndUsePasteSpecial->text(), QStringLiteral("Use Normal Paste Formatting for G&lossary Buttons"));
}

TEST_F(GlossaryCommandsTest, TheStartUpCreatesTheGlossaryForTheQuestionWindow)
{
    main->ShowMain();
    // After start-up the glossary file exists, and the glossary inserts characters through
    // FPVChar. The question window's GlossaryEntry returns the same entry as the glossary itself,
    // here the last entry of the last set.
    CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
    ASSERT_NE(main->FGlossary, nullptr);
    EXPECT_TRUE(QFile::exists(env.myFiles() + QStringLiteral("/glossary.glo")));
    EXPECT_EQ(main->FGlossary->CharacterInserter, main->FPVChar);
    ASSERT_TRUE(main->FQuestion->GlossaryEntry);
    EXPECT_EQ(main->FQuestion->GlossaryEntry(9, 20), main->FGlossary->Glossary().Entry(9, 20));
}

} // namespace
