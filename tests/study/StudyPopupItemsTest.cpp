/*
 * Sets the deck's compiled kind and the editor-preview flag directly, then opens each study
 * window's pop-up menu and checks which pair commands it enabled. The five pair commands are
 * enabled only for a source deck that is not a preview, and Go To Pair whenever it is not a
 * preview.
 */
#include "AnswerFixture.h"

#include <QAction>

// The pair commands of the study windows' pop-up menu look enabled only where
// they can act.

namespace {

TEST_F(AnswerFixture, ThePairCommandsOfAStudyFileOrAPreviewShowDisabled)
{
    open();
    ask(Standard);
    answerShown(true);
    const struct {
        const char* what;
        int compiledKind;
        bool preview;
        bool pairCommands; // edit, copy, delete and both inserts
    } cases[] = {
        {"a source deck", ckSource, false, true},
        {"a compiled study file", ckStudy, false, false},
        {"a preview from the editor", ckSource, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deck().CompiledKind = c.compiledKind;
        Study().EditorPreview = c.preview;
        // The menus are popped up again for each case so their items are set from the flags just
        // changed.
        question->PopupMenu1Popup();
        answer->PopupMenu1Popup();
        for (const TStudyPopupItems* items :
            {static_cast<const TStudyPopupItems*>(question), static_cast<const TStudyPopupItems*>(answer)}) {
            for (QAction* item : {items->EditCurrentPair1, items->CopyCurrentPair1, items->DeleteCurrentPair1, items->InsertPair1,
                     items->InsertNewQAPairAtEndOfDeck1})
                EXPECT_EQ(item->isEnabled(), c.pairCommands) << item->text().toStdString();
            EXPECT_EQ(items->GoToPair1->isEnabled(), !c.preview);
        }
    }
    // Put back so the fixture's later steps see an ordinary source deck.
    Deck().CompiledKind = ckSource;
    Study().EditorPreview = false;
}

} // namespace
