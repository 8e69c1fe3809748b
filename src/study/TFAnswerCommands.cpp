/*
 * Handles the commands offered once the answer is shown. Comments come from the current pair's
 * note cells. Timer2 flashes the comment button while CommentOffered allows it, and each click
 * advances CommentIndex through NextHintStep. The comment is then run as a target or shown in the
 * My Answer window. The priority-list and disable buttons change PairStatus for CurrentPairNo, and
 * go-to sets CurrentPairNo and hides the window so that FormHide carries on. Many steps check
 * DeckStillOpen again after a prompt, because the deck can be closed while it waits.
 */
#include "study/TFAnswer.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/SelectionPools.h"
#include "deck/Warnings.h"
#include "platform/Prompt.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "shell/TFMain.h"
#include "study/StudyCells.h"
#include "study/StudyColours.h"
#include "study/StudyImages.h"
#include "study/StudyMedia.h"
#include "study/StudyNavigation.h"
#include "study/StudyNotes.h"
#include "study/StudyState.h"
#include "study/StudyWidgets.h"
#include "study/TFMyAnswer.h"
#include "study/TFQuestion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <utility>

// The answer window's comments, its priority-list and disable buttons, go-to,
// resizing, the pop-up menu, closing and the answer's sound.

namespace {

bool noteHasText(int k)
{
    // A null cell means the pair has no such note, so it counts as no text.
    const rvf::TRVTableCellData* cell = DeckDocuments().CurrentPair.NoteCells[size_t(k)];
    return cell && cell->hasText();
}

} // namespace

// Comments.
void TFAnswer::EnableComment(bool enabled, bool lit)
{
    SBComment->setEnabled(enabled);
    // A new icon lays the status bar out again: only a change of glyph sets one.
    const int image = enabled && lit ? CommentLitImage : CommentDimImage;
    // std::exchange stores the new image and returns the old one. For example, moving from lit to
    // dim sets the dim icon, and a second dim tick sets nothing.
    if (image != std::exchange(m_commentImage, image))
        SBComment->setIcon(StudyImage(image));
    // The repaint is forced at once, so each flash shows even while other work is running.
    SBComment->repaint();
}

void TFAnswer::Timer2Timer()
{
    if (TickIgnored(Timer2))
        return;
    // While a comment is offered, each tick shows the current lit state and then flips it, so the
    // button alternates between lit and dim.
    if (CommentOffered(noteHasText(0), Study().AnswerJudgedRight)) {
        EnableComment(true, CommentFlashLit);
        CommentFlashLit = !CommentFlashLit;
    }
}

void TFAnswer::SBCommentClick()
{
    // Comments are walked as the question window walks its hints.
    const THintStep step = NextHintStep(CommentIndex, noteHasText(1), noteHasText(2));
    // On the last comment the flashing stops and the button stays lit and enabled.
    if (step.last) {
        Timer2->stop();
        EnableComment(true, true);
    }
    CommentIndex = step.nextIndex;
    ShowComment(step.hint, step.last);
}

void TFAnswer::ShowComment(int comment, bool last)
{
    const rvf::TRVTableCellData* cell = DeckDocuments().CurrentPair.NoteCells[size_t(comment - 1)];
    if (!cell)
        return;
    // A false result covers both empty text and a target that has already run. Either way, only
    // the message about remaining comments appears.
    if (!OpenCommentTarget(cell->plainText())) {
        platform::showMessage(
            last ? QStringLiteral("That was the last comment") : QStringLiteral("There are more comments"), QString());
        return;
    }
    rvf::Document content(DeckDocuments().RVStyleQ);
    AppendContent(*cell, content);
    ShowInMyAnswer(last ? QStringLiteral("This Is The Last Comment") : QStringLiteral("There Are More Comments"), content);
}

bool TFAnswer::OpenCommentTarget(const QString& text)
{
    if (text.isEmpty())
        return false;
    // RunNoteTarget reports whether it ran something. The negation makes an ordinary comment
    // return true.
    return !RunNoteTarget(text, [this](const QString& file) { return PlayCommentMedia(file); });
}

bool TFAnswer::PlayCommentMedia(const QString& file)
{
    // The answer's own sound comes back afterwards, ready to play again.
    const QString before = m_player->isPlaying() ? m_player->fileName() : QString();
    m_player->close();
    // The result is true only when the file both opens and plays.
    const bool played = m_player->open(file) && m_player->playToEnd();
    m_player->close();
    // Reopening is skipped once the deck has closed. When it happens, only Play is enabled.
    if (!before.isEmpty() && DeckStillOpen() && m_player->open(before))
        SetPlayerButtons(true, false, false);
    return played;
}

// The priority list and disable buttons.
bool TFAnswer::EditorOpenRefused()
{
    if (!Deck().DataFileInTextEditor)
        return false;
    platform::showMessage(QStringLiteral("Editor Open"), QStringLiteral("Please close the text editor in order to continue"));
    return true;
}

void TFAnswer::BBAddToList1Click()
{
    TDeckSession& deck = Deck();
    const size_t n = size_t(deck.CurrentPairNo);
    // A negative CurrentPairNo wraps to a huge size_t, so this single test also rejects it.
    if (EditorOpenRefused() || n >= deck.PairStatus.size())
        return;
    // In priority-list mode, toggling the pair also clears its pass mark to not asked.
    if (SetUp().QAMode == qmPriorityList)
        deck.PassMark[n] = pmNotAsked;
    deck.PairStatus[n] = PriorityToggled(deck.PairStatus[n]);
    for (QPushButton* b : {BBAddToList1, BBAddToList2})
        b->setText(PriorityCaption(deck.PairStatus[n]));
    // With colour coding on, the number panel turns green for a priority pair. Otherwise its
    // colour is cleared.
    if (ProgramSettings().AllowColorCoding == 1)
        PaintPanel(PANumber, deck.PairStatus[n] & psPriority ? std::optional<int>(MoneyGreen) : std::nullopt);
    ValidateSetUp();
}

void TFAnswer::BBDisable1Click()
{
    TDeckSession& deck = Deck();
    const size_t n = size_t(deck.CurrentPairNo);
    if (EditorOpenRefused() || n >= deck.PairStatus.size())
        return;
    // The editor's table view colours disabled pairs.
    deck.TableViewStale = true;
    const int previous = deck.PairStatus[n];
    // psDisabled is added to the status as an offset, so any value at or above it is disabled.
    // Subtracting it enables the pair again and keeps the other bits.
    if (previous >= psDisabled) {
        deck.PairStatus[n] = previous - psDisabled;
    } else {
        // Cancelling, or a deck closed during the warning, leaves the status unchanged.
        if (ShowWarning(wpDisablePair, QStringLiteral("Disable Current Pair"),
                QStringLiteral("Click OK if you are sure you wish to disable this pair - otherwise click Cancel."), true)
                != WarningResultOK
            || !DeckStillOpen())
            return;
        deck.PairStatus[n] = previous + psDisabled;
        SetUp().SetUpCaller = CallerFromDisable;
        // Any result other than 1 means the set-up cannot stand with this pair disabled, so the
        // previous status is restored.
        const int result = ValidateSetUp();
        if (!DeckStillOpen())
            return;
        if (result != 1) {
            platform::showMessage(QStringLiteral("Priority List"),
                QStringLiteral("Cannot disable the only active question on/off the priority list or inside/outside the range"));
            if (DeckStillOpen())
                deck.PairStatus[n] = previous;
            return;
        }
    }
    for (QPushButton* b : {BBDisable1, BBDisable2})
        b->setText(DisableCaption(deck.PairStatus[n]));
}

// Go-to.
void TFAnswer::GoToPair1Click(TGoTo command)
{
    TDeckSession& deck = Deck();
    const int from = deck.CurrentPairNo;
    int to = from;
    if (command == TGoTo::Previous) {
        to = Selection().GoBackPairNo;
    } else {
        const std::optional<QString> typed = platform::prompt().input(
            {QStringLiteral("Pair Number"), QStringLiteral("Enter the number of the pair to jump to"), QString()});
        // A cancelled prompt or text that is not a number leaves the target at the current pair,
        // which returns below without any message.
        bool ok = false;
        const int number = typed ? typed->trimmed().toInt(&ok) : 0;
        if (ok)
            to = number;
    }
    if (to == from || !DeckStillOpen())
        return;
    // For example, with 50 pairs, typing 51 or 0 shows the range message and nothing moves.
    if (to < 1 || to > deck.PairCount) {
        platform::showMessage(
            ApplicationTitle, QStringLiteral("Please enter a number between 1 and ") + QString::number(deck.PairCount));
        return;
    }
    deck.CurrentPairNo = to;
    // AnswerGoToPending makes FormHide show the question for the new pair. The pass marks are
    // moved only after the hide, and only if the deck survived it.
    Study().AnswerGoToPending = true;
    HideWindow();
    if (DeckStillOpen())
        GoToPassMarks(from, to);
}

// Resizing keeps the text centred. Synchronised windows share one place: each
// show takes it, and the learner's move or resize of either is kept for both.
void TFAnswer::FormResize()
{
    CentreText();
}

// The pop-up menu.
void TFAnswer::PopupMenu1Popup()
{
    const bool preview = Study().EditorPreview;
    const bool studyFile = Deck().CompiledKind == ckStudy;
    EnableStudyPopupItems(preview, studyFile);
    // The Show MY Answer item is changed only in a preview or for a file that is not a study file.
    // Otherwise it keeps its current state.
    if (preview || !studyFile)
        ShowMYAnswer1->setEnabled(!preview);
}

// Closing.
bool TFAnswer::FormCloseQuery()
{
    // The window refuses to close during an editor preview.
    return !Study().EditorPreview;
}

void TFAnswer::FormClose()
{
    ClosePairMedia();
    // Pending events run after the media closes and before the exit command.
    QCoreApplication::processEvents();
    m_main->SetItemEnabled(m_main->FileExitQA, true);
    if (Deck().DeckOpen)
        m_main->FileExitQAClick();
}

// The answer's sound.
void TFAnswer::SetPlayerButtons(bool play, bool stop, bool previous)
{
    TPlayerButtons{MP2Play, MP2Stop, MP2Previous}.Enable(play, stop, previous);
}

void TFAnswer::MP2Click(TPlayerButton button)
{
    PressPlayerButton(*m_player, {MP2Play, MP2Stop, MP2Previous}, button);
}

void TFAnswer::MP2Notify()
{
    // Once the sound has ended, Play and Rewind are enabled and Stop is disabled.
    SetPlayerButtons(true, false, true);
    MP2->update();
}
