/*
 * Fills the multiple-choice option cells when choices are generated automatically, drives the
 * media player and its play, stop and previous buttons, and fills and handles the ten glossary
 * buttons and the pop-up menu. Glossary buttons read the set chosen in setup and reach entries
 * through GlossaryEntry. A click inserts the entry into the editor that last held focus, restoring
 * the selection that EBFillInExit saved when that box was left. The player keeps the pair's own
 * sound open, so a hint sound can play and the pair's sound be reopened afterwards.
 */
#include "study/TFQuestion.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MediaFiles.h"
#include "deck/MultipleChoice.h"
#include "deck/SelectionPools.h"
#include "editor/GlossaryButtons.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "shell/TFMain.h"
#include "shell/TFPVChar.h"
#include "shell/WaitCursor.h"
#include "study/GlossaryPanel.h"
#include "study/StudyMedia.h"
#include "study/StudyState.h"

#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

// The question window's pictures, sound, glossary buttons and pop-up menu.

namespace winpath = platform::winpath;

// Slot 0 always gets the right answer from WorkCells, index 0 when questions are offered and 1
// otherwise. A pool over 6 entries goes to PickAutoMCChoices, which sets ChoiceCount. A smaller
// pool fills slots 1 to 5 in pool order. For example, a pool of 4 with one entry whose text equals
// the right answer gives ChoiceCount 4: the right answer plus 3 others.
void TFQuestion::PickAutoChoices()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    TCurrentPair& pair = docs.CurrentPair;
    TAutoMCPool& pool = AutoMCPool();
    const bool questions = AutoMCOffersQuestions();
    pair.OptionCells[0] = docs.WorkCells[questions ? 0 : 1];
    if (pool.AutoMCPoolSize > 6) {
        deck.ChoiceCount = PickAutoMCChoices();
        return;
    }
    // A small pool is offered whole, less the entries that read as the right answer.
    const QString right = pair.OptionCells[0]->plainText();
    const std::vector<rvf::TRVTableCellData*>& offered = questions ? pool.AutoMCQuestionCells : pool.AutoMCAnswerCells;
    int filled = 1;
    pool.AutoMCCandidates.clear();
    // The offered list is indexed from 1, so it needs AutoMCPoolSize + 1 entries. The filled < 6
    // test stops at slot 5. AutoMCCandidates records the pool index behind each filled slot, in
    // slot order.
    for (int entry = 1; entry <= pool.AutoMCPoolSize && filled < 6; ++entry) {
        rvf::TRVTableCellData* cell = offered[size_t(entry)];
        if (!cell || cell->plainText() == right)
            continue;
        pair.OptionCells[size_t(filled++)] = cell;
        pool.AutoMCCandidates.push_back(entry);
    }
    deck.ChoiceCount = filled;
}

void TFQuestion::OpenPairMedia()
{
    const TDeckSetUp& s = SetUp();
    // All three buttons start disabled; in fast-timed mode no sound is opened, so they stay that
    // way.
    SetPlayerButtons(false, false, false);
    if (s.QAMode != qmFastTimed)
        OpenSideMedia(*m_player, {MP1Play, MP1Stop, MP1Previous}, Study().QuestionWAVFile, Video, ScrollBox1);
}

void TFQuestion::SetPlayerButtons(bool play, bool stop, bool previous)
{
    TPlayerButtons{MP1Play, MP1Stop, MP1Previous}.Enable(play, stop, previous);
}

void TFQuestion::MP1Click(TPlayerButton button)
{
    PressPlayerButton(*m_player, {MP1Play, MP1Stop, MP1Previous}, button);
}

void TFQuestion::MP1Notify()
{
    // After playback ends, play and previous are enabled and stop is disabled.
    SetPlayerButtons(true, false, true);
    MP1->update();
}

// Returns true only when the hint file opened and played to its end; the player is closed either
// way.
bool TFQuestion::PlayHintMedia(const QString& file)
{
    // The pair's own sound comes back afterwards, ready to play again.
    const QString before = m_player->fileName();
    const bool played = m_player->open(file) && m_player->playToEnd();
    m_player->close();
    if (!before.isEmpty() && DeckStillOpen() && m_player->open(before))
        SetPlayerButtons(true, false, false);
    return played;
}

QString TFQuestion::GlossaryButtonFace(int entry) const
{
    const TDeckSetUp& s = SetUp();
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(s.UseGlossarySet, entry) : nullptr;
    // The face shows entry % 10, so entries 10 and 20 read 0 and entries 11 to 19 read 1 to 9.
    return ::GlossaryButtonFace(cell, s.UseFirstCharacter, QString::number(entry % 10));
}

QFont TFQuestion::GlossaryButtonFont(int entry) const
{
    const TDeckSetUp& s = SetUp();
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(s.UseGlossarySet, entry) : nullptr;
    // entry > 10 marks the answer side's entries, 11 to 20.
    return ::GlossaryButtonFont(cell, entry > 10, s.UseFirstCharacter, s.UsePasteSpecial == 1, *DeckDocuments().RVStyleQ);
}

// The set is stored in setup before the buttons are refilled, because GlossaryButtonFace and
// GlossaryButtonFont read it from there.
void TFQuestion::SEAChange(int set)
{
    SetUp().UseGlossarySet = set;
    if (LoadNewGlossarySet)
        LoadNewGlossarySet(set);
    SetupFIBGlossaryButtons();
}

int TFQuestion::FirstGlossaryEntry() const
{
    // The question side's entries serve a reversed single blank, the answer side's every other.
    return m_panel != TQuestionPanel::CO && Study().ShowReversed ? 1 : 11;
}

// Button 1 to 10 maps to entry FirstGlossaryEntry() + button - 1; for example, button 3 on the
// answer side is entry 13. The saved selection is passed only when the last focused editor is the
// box whose selection EBFillInExit recorded.
void TFQuestion::SBG1AClick(int button)
{
    const TDeckSetUp& s = SetUp();
    const rvf::TRVTableCellData* entry
        = GlossaryEntry ? GlossaryEntry(s.UseGlossarySet, FirstGlossaryEntry() + button - 1) : nullptr;
    QWidget* box = m_main->LastFocusedEditor;
    const std::optional<TSavedSelection> selection
        = box && box == m_selectionBox ? std::optional(TSavedSelection{m_selectionStart, m_selectionEnd}) : std::nullopt;
    InsertGlossaryEntry(entry, s.UsePasteSpecial == 1, box, selection, [this] { PasteSpecialGlossaryButton(); });
}

void TFQuestion::SBOWCharClick()
{
    TFPVChar* inserter = m_main->FPVChar;
    if (!inserter)
        return;
    const rvf::TFontInfos& styles = DeckDocuments().RVStyleQ->TextStyles;
    // Text style 1 serves the question side's entries and style 2 the answer side's; a style list
    // too short for the index gives an empty font name.
    const size_t side = FirstGlossaryEntry() == 1 ? 1 : 2;
    inserter->FormShow(side < styles.size() ? styles[side].FontName : QString());
    inserter->show();
    inserter->raise();
}

void TFQuestion::PasteSpecialGlossaryButton()
{
    QWidget* focused = focusWidget();
    // The static_cast relies on focus being in the fill-in box or one of the EFIM boxes; any other
    // widget gets nothing pasted.
    if (focused == EBFillIn || std::find(EFIM.begin(), EFIM.end(), focused) != EFIM.end())
        static_cast<richview::RichEdit*>(focused)->pastePlainText();
}

void TFQuestion::CreatePopupMenus()
{
    // The handlers are passed in this order: previous pair, pair by number, pair statistics, reset
    // status bar statistics, then the menu's own pop-up handler.
    CreateStudyPopupMenus(this, m_main,
        {[this] { GoToPair1Click(TGoTo::Previous); }, [this] { GoToPair1Click(TGoTo::Number); },
            [this] { PairStatistics1Click(); }, [this] { ResetStatusBarStatistics1Click(); }, [this] { PopupMenu1Popup(); }});
}

void TFQuestion::PopupMenu1Popup()
{
    EnableStudyPopupItems(Study().EditorPreview, Deck().CompiledKind == ckStudy);
}
