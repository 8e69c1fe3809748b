/*
 * Checks that the history and category-selection dialogs give every control a hint, and that a
 * control's hint shows only while the deck's EnableTips setting is 1. The fixture opens a deck of
 * five empty pairs before each test.
 */
#include "SettingsFixture.h"

#include "deck/DeckSetUp.h"
#include "settings/TFCatSel.h"
#include "settings/TFHistory.h"
#include "support/Hints.h"

#include <QPushButton>

namespace {

class DialogHints : public SettingsFixture {
protected:
    DialogHints() { openDeck({{}, {}, {}, {}, {}}); }
};

TEST_F(DialogHints, TheHistoryAndCategoryDialogsHintAtEachControlWhileTipsAreOn)
{
    TFHistory history;
    history.FormShow();
    TFCatSel categories;
    categories.FormShow();
    const struct {
        QDialog* dialog;
        QPushButton* control;
    } cases[] = {{&history, history.BBResetToUnlearned}, {&categories, categories.BBExcludeCats}};
    for (const auto& c : cases) {
        c.dialog->show();
        EXPECT_EQ(testsupport::ControlsWithoutHints(*c.dialog), QStringList()) << c.dialog->objectName().toStdString();
        ::SetUp().EnableTips = 1;
        // Tips are switched on and then off while the dialog stays open, and the same control's
        // hint must follow each change.
        EXPECT_TRUE(testsupport::HintShows(*c.control)) << c.dialog->objectName().toStdString();
        ::SetUp().EnableTips = 0;
        EXPECT_FALSE(testsupport::HintShows(*c.control)) << c.dialog->objectName().toStdString();
        c.dialog->hide();
    }
}

} // namespace
