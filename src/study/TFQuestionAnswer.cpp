/*
 * Turns each kind of answer (marked choice buttons, true/false or yes/no, one typed box, several
 * typed blanks) into the shared work cells: cell 7 holds what is compared in a test, cell 6 the
 * given answer for the answer window, cells 4 and 5 the choice text, and cells 7 to 12 and 13 the
 * blanks. AfterAnswering then either leaves the window for the answer window or, when QOnly is 1,
 * stores and scores a test answer in TestResults[CurrentPairNo] and moves on. Every move to
 * another pair hides the window first and calls ShowWindow only if DeckStillOpen still holds after
 * the hide. Timer1 flashes the hint button, while Timer2 counts QuestionTickCount for fast timed
 * mode, autopilot and the answer time limit.
 */
#include "study/TFQuestion.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MultipleChoice.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/SelectionPools.h"
#include "deck/TestResults.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "platform/gui/DialogOwner.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "shell/TFProperties.h"
#include "shell/WaitCursor.h"
#include "study/AnswerSeam.h"
#include "study/PictureBox.h"
#include "study/StudyCells.h"
#include "study/StudyColours.h"
#include "study/StudyNavigation.h"
#include "study/StudyNotes.h"
#include "study/StudyState.h"
#include "study/TFMyAnswer.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// Answering in the question window: the answer panels, scoring and storing a
// test's answers, the test bar, hints, the window's timer, browse mode,
// go-to and the pop-up menus.

namespace winpath = platform::winpath;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Returns the work cell k by dereferencing its slot, so k must index WorkCells and that slot must
// be filled; here k runs from 4 to 13.
rvf::TRVTableCellData& workCell(int k)
{
    return *DeckDocuments().WorkCells[size_t(k)];
}

} // namespace

// True for any QAMode that compares below qmBrowse, so it depends on the order of the mode values.
bool TFQuestion::ScoredStep() const
{
    return SetUp().QAMode < qmBrowse;
}

// The editor's preview also runs in browse mode but is not counted as browsing, so choice and
// typing handlers go on to answer there.
bool TFQuestion::Browsing() const
{
    return SetUp().QAMode == qmBrowse && !Study().EditorPreview;
}

// Redisplaying is true only while HideWindow runs. The show follows only if the deck survived the
// hide.
void TFQuestion::Redisplay()
{
    TDeckSession& deck = Deck();
    deck.Redisplaying = true;
    HideWindow();
    deck.Redisplaying = false;
    if (DeckStillOpen())
        ShowWindow();
}

// With KeepQOpen at 1 the window is left through HideMinus instead of HideWindow.
void TFQuestion::LeaveForAnswer()
{
    if (SetUp().KeepQOpen == 1)
        HideMinus();
    else
        HideWindow();
}

// The scope ends the handing-over before ShowWindow runs.
void TFQuestion::MoveOn()
{
    {
        // The picker's questions open where the learner just was.
        const platform::HandingOver handingOver(*this);
        PickNextPair();
    }
    if (DeckStillOpen())
        ShowWindow();
}

// 1. Display the Answer.
void TFQuestion::BBDispAnsClick()
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    LeaveForAnswer();
    // A scored step of a deck that is not question-only, and not a one-off unscored question, ends
    // here and the answer window takes over. The editor's preview never moves on.
    if ((s.QOnly != 1 && ScoredStep() && !s.Unscored) || Study().EditorPreview)
        return;
    // A one-off unscored question goes back to the browse pair kept in EnterBrowseQNumber, clamped
    // to 1..PairCount. For example, 40 with 25 pairs gives 25, and a deck of 0 pairs still gives
    // 1.
    if (s.Unscored) {
        s.Unscored = false;
        deck.CurrentPairNo = std::clamp(s.EnterBrowseQNumber, 1, std::max(deck.PairCount, 1));
        if (DeckStillOpen())
            ShowWindow();
        return;
    }
    MoveOn();
}

// 2. Skip: the next pair comes without the answer window and nothing is recorded.
void TFQuestion::BBSkipNTSClick()
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    const size_t n = size_t(deck.CurrentPairNo);
    // In a non-numerical one-pass run, the skipped pair is marked not asked and the pass total
    // drops by one, but not below 0. The index is checked against PassMark first.
    if (s.Numerical == 0 && s.OnePass == 1 && n < deck.PassMark.size()) {
        deck.PassMark[n] = pmNotAsked;
        s.IntermediatePassTotal = std::max(s.IntermediatePassTotal - 1, 0);
    }
    // QOnly is forced to 1 and KeepQOpen to 0 so that BBDispAnsClick hides fully and picks the
    // next pair instead of handing over to the answer window. Both values are restored afterwards.
    const int qOnly = std::exchange(s.QOnly, 1);
    const int keepOpen = std::exchange(s.KeepQOpen, 0);
    BBDispAnsClick();
    s.QOnly = qOnly;
    s.KeepQOpen = keepOpen;
}

// 3. A choice button marks its choice by disabling itself.
void TFQuestion::BBMCClick(int position)
{
    // Positions outside 1..6 are ignored, and slot 0 of BBMC is never used. BBMCNoneClick enables
    // the buttons again.
    if (position >= 1 && position <= 6)
        BBMC[size_t(position)]->setEnabled(false);
}

bool TFQuestion::TrueFalseOrYesNo() const
{
    // The All button's caption, accelerator ampersand included, is what tells a true/false or
    // yes/no pair from a multiple-choice one.
    return BBMCAll->text() == u"&True" || BBMCAll->text() == u"&Yes";
}

void TFQuestion::BBMCAllClick()
{
    if (TrueFalseOrYesNo()) {
        AnswerTrueOrYes(true);
        return;
    }
    if (Browsing()) {
        Redisplay();
        return;
    }
    // Old answer text is cleared from the work cells before the marked choices are written.
    ClearWorkCells(6, 12);
    ClearWorkCells(4, 5);
    std::array<bool, 7> visible{};
    std::array<bool, 7> chosen{};
    // A hidden button was not offered, and a disabled one was marked by BBMCClick.
    for (int k = 1; k <= 6; ++k) {
        visible[size_t(k)] = !BBMC[size_t(k)]->isHidden();
        chosen[size_t(k)] = !BBMC[size_t(k)]->isEnabled();
    }
    // Cell 7 gets the choice code that CheckTestAnswer compares, and cell 4 gets the words that
    // are stored as the test answer.
    const TChosenChoices choices = ChosenChoices(visible, chosen, Study().MCOrder);
    const int style = StringsStyle();
    workCell(7).setParagraph(choices.Code, style);
    workCell(4).setParagraph(choices.Words, style);
    rvf::TRVTableCellData& display = workCell(5);
    // For none or all, the words alone are shown. Otherwise each chosen position gets a heading
    // and then its option's content between two line breaks, e.g. positions 2 and 5 give "Number 2
    // …" followed by " And Number 5 …". slot is 1-based into OptionCells, and a null option adds
    // only its heading.
    if (choices.None || choices.All) {
        display.setParagraph(choices.Words, style);
    } else {
        const TCurrentPair& pair = DeckDocuments().CurrentPair;
        for (const auto& [position, slot] : choices.Chosen) {
            const QString heading = display.isEmpty() ? QStringLiteral("Number ") : QStringLiteral(" And Number ");
            AddTextParagraph(display, heading + QString::number(position), style);
            AppendLineBreaks(display, 2);
            if (const rvf::TRVTableCellData* option = pair.OptionCells[size_t(slot - 1)])
                AppendContent(*option, display);
            AppendLineBreaks(display, 2);
        }
    }
    AfterAnswering(workCell(5), &workCell(4));
}

void TFQuestion::BBMCNoneClick()
{
    if (TrueFalseOrYesNo()) {
        AnswerTrueOrYes(false);
        return;
    }
    // Clears every mark by enabling all six buttons again; nothing is submitted.
    for (int k = 1; k <= 6; ++k)
        BBMC[size_t(k)]->setEnabled(true);
}

// 4. True/false and yes/no.
void TFQuestion::AnswerTrueOrYes(bool yes)
{
    ClearWorkCells(6, 12);
    const int style = StringsStyle();
    workCell(7).setParagraph(yes ? QStringLiteral("A") : QStringLiteral("N"), style);
    const bool trueFalse = BBMCAll->text() == u"&True";
    const QString word = trueFalse ? (yes ? QStringLiteral("True") : QStringLiteral("False"))
                                   : (yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    rvf::Document given(DeckDocuments().RVStyleQ);
    given.setParagraph(word, style);
    AfterAnswering(given, &given);
}

// 5. Single fill-in.
void TFQuestion::BBCheckFIClick()
{
    ClearWorkCells(6, 12);
    const rvf::Document typed = EBFillIn->readDocument();
    // The typed text goes to cell 7 before the browse check, so it is there even when the pair is
    // only redisplayed.
    CopyContent(typed, workCell(7));
    if (Browsing()) {
        Redisplay();
        return;
    }
    AfterAnswering(typed, &typed);
}

// 6. Multiple fill-in.
void TFQuestion::BBCheckFIMClick()
{
    TDeckDocuments& docs = DeckDocuments();
    ClearWorkCells(7, 13);
    const int blanks = BlanksOffered();
    std::array<rvf::Document, 7> typed;
    // Blank i goes to cell 6+i, so blanks 1 to 6 fill cells 7 to 12. An empty blank gets the
    // marker text BlAnK instead of staying empty.
    for (int i = 1; i <= blanks; ++i) {
        typed[size_t(i)] = EFIM[size_t(i)]->readDocument();
        if (typed[size_t(i)].hasText())
            CopyContent(typed[size_t(i)], workCell(6 + i));
        else
            workCell(6 + i).setParagraph(u"BlAnK", 1);
    }
    if (Browsing()) {
        Redisplay();
        return;
    }
    // Cell 13 gets the numbered list, which serves as both the given answer and the stored answer.
    rvf::TRVTableCellData& list = workCell(13);
    CollectBlankEntries(typed, blanks, list);
    const size_t n = size_t(Deck().CurrentPairNo);
    // In a test, blank i is also copied into the result record's cell 2+i, so blank 1 lands in
    // Cells(3). Empty blanks leave their cells as they were.
    if (Deck().CompiledKind == ckTest && n < docs.TestResults.size())
        for (int i = 1; i <= blanks; ++i)
            if (typed[size_t(i)].hasText())
                CopyContent(typed[size_t(i)], docs.TestResults[n].Cells(2 + i));
    AfterAnswering(list, &list);
}

// Returns the highest-numbered blank box that is not hidden, searching from 2 upward; blank 1 is
// counted even if hidden. With boxes 1 to 4 shown it returns 4. EFIM entries 2 to 6 must exist,
// i.e. the conjugation panel must have been built.
int TFQuestion::BlanksOffered() const
{
    int blanks = 1;
    for (int i = 2; i <= 6; ++i)
        if (!EFIM[size_t(i)]->isHidden())
            blanks = i;
    return blanks;
}

// For 3 blanks with the second left empty, the list reads "1. " plus the first entry, "2. No
// Entry", then "3. " plus the third entry. The first line is appended to the list's current
// paragraph, and the later lines each start a new paragraph.
void TFQuestion::CollectBlankEntries(const std::array<rvf::Document, 7>& typed, int blanks, rvf::Document& list)
{
    const int style = StringsStyle();
    for (int i = 1; i <= blanks; ++i) {
        const QString number = QString::number(i) + QStringLiteral(". ");
        const bool entry = typed[size_t(i)].hasText();
        const QString text = entry ? number : number + QStringLiteral("No Entry");
        if (i == 1)
            AppendText(list, text, style);
        else
            AddTextParagraph(list, text, style);
        if (entry)
            AppendContent(typed[size_t(i)], list);
    }
}

// The common tail of an answer.
void TFQuestion::AfterAnswering(const rvf::Document& given, const rvf::Document* stored)
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const TDeckSetUp& s = SetUp();
    // The answer window reads the given answer as it shows.
    if (s.QOnly != 1)
        CopyContent(given, workCell(6));
    LeaveForAnswer();
    // When QOnly is not 1, the answer window handles the answer. Only in question-only decks does
    // scoring and moving on happen here.
    if (s.QOnly != 1)
        return;
    const size_t n = size_t(deck.CurrentPairNo);
    if (deck.CompiledKind == ckTest && n < docs.TestResults.size()) {
        // The record's cell 1 is refilled from the stored answer; with a null stored answer it
        // stays empty.
        rvf::TRVTableCellData& storedCell = docs.TestResults[n].Cells(1);
        storedCell.clear();
        if (stored)
            AppendContent(*stored, storedCell);
        CheckTestAnswer();
    }
    MoveOnInTest();
}

// Serves both question-only decks and tests. Only the last pair of a one-pass test ends the run,
// and any other case moves to the next pair if the deck is still open.
void TFQuestion::MoveOnInTest()
{
    const TDeckSession& deck = Deck();
    if (deck.CompiledKind == ckTest && deck.CurrentPairNo == deck.PairCount && deck.OnePassTest == 1)
        EndTestWithMessage();
    else if (DeckStillOpen())
        MoveOn();
}

void TFQuestion::EndTestWithMessage()
{
    // The main window's FileExitQA item is enabled again before the window closes.
    m_main->SetItemEnabled(m_main->FileExitQA, true);
    // The close stores the answers; when it could not, the learner has been
    // told why and gets the question back to end the test again.
    if (close())
        platform::showMessage(ApplicationTitle, QStringLiteral("That completes this test. Your answers have been stored."));
    else if (DeckStillOpen())
        ShowWindow();
}

// 8. Test scoring.
void TFQuestion::CheckTestAnswer()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const TDeckSetUp& s = SetUp();
    const int n = deck.CurrentPairNo;
    if (size_t(n) >= docs.TestResults.size())
        return;
    TTestResultRec& record = docs.TestResults[size_t(n)];
    rvf::TRVTableCellData& rightAnswer = record.Cells(2);
    // If the pair cannot be loaded, the answer is recorded as wrong after the message.
    if (!LoadPairSide(u'A', n)) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("An error has occurred in checking the answer. The test results may not be valid"), MsgButtons::OK,
            MsgIcon::Error);
        record.Result = trWrong;
        return;
    }
    const TCurrentPair& pair = docs.CurrentPair;
    const bool checkCase = s.CheckCase == 1;
    const int style = StringsStyle();
    std::vector<QString> answers;
    // Reads all six options, so OptionCells must hold at least six entries. A null option gives an
    // empty string, and the skips below rely on that before dereferencing.
    for (const rvf::TRVTableCellData* option : pair.OptionCells)
        answers.push_back(option ? option->plainText() : QString());
    const QString given = workCell(7).plainText();
    bool right = false;
    rightAnswer.clear();
    if (!pair.AnswerCode.isEmpty()) {
        const QString code = pair.AnswerCode;
        right = code == given;
        const TPairKind kind = PairKindOf(n);
        if (kind == pkTrueFalse)
            rightAnswer.setParagraph(code == u"N" ? QStringLiteral("False") : QStringLiteral("True"), style);
        else if (kind == pkYesNo)
            rightAnswer.setParagraph(code == u"N" ? QStringLiteral("No") : QStringLiteral("Yes"), style);
        else if (const rvf::TRVTableCellData* display = ShowMCAnswer(n))
            AppendContent(*display, rightAnswer);
    } else if (!answers[0].isEmpty() && deck.IsConjugate) {
        // BlankCount is clamped to 0..6, and only that many cells and options are compared. For
        // example, a count of 3 compares cells 7 to 9 with options 1 to 3.
        const int blanks = std::clamp(deck.BlankCount, 0, 6);
        std::vector<QString> typed;
        for (int i = 1; i <= blanks; ++i)
            typed.push_back(workCell(6 + i).plainText());
        right = BlanksRight(typed, std::vector<QString>(answers.begin(), answers.begin() + blanks), s.CheckOrder == 1, checkCase);
        for (int i = 1; i <= 6; ++i) {
            if (answers[size_t(i - 1)].isEmpty())
                continue;
            AppendText(
                rightAnswer, (i == 1 ? QString() : QStringLiteral(" ")) + QString::number(i) + QStringLiteral(". "), style);
            AppendContent(*pair.OptionCells[size_t(i - 1)], rightAnswer);
        }
    } else if (!answers[0].isEmpty()) {
        right = TypedAnswerRight(given, answers, checkCase);
        AppendContent(*pair.OptionCells[0], rightAnswer);
        for (int i = 2; i <= 6; ++i) {
            if (answers[size_t(i - 1)].isEmpty())
                continue;
            AppendText(rightAnswer, QStringLiteral(" OR "), style);
            AppendContent(*pair.OptionCells[size_t(i - 1)], rightAnswer);
        }
    }
    record.Result = right ? trRight : trWrong;
}

// 9. The test bar.
void TFQuestion::BBSkipClick()
{
    // The window is hidden first. The stored answer is then cleared and the pair marked not
    // answered, so BBNextUnansweredClick finds it again.
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    HideWindow();
    const size_t n = size_t(deck.CurrentPairNo);
    if (n < docs.TestResults.size()) {
        docs.TestResults[n].Cells(1).clear();
        docs.TestResults[n].Result = trNotAnswered;
    }
    MoveOnInTest();
}

void TFQuestion::BBNextUnansweredClick()
{
    TDeckSession& deck = Deck();
    const std::vector<TTestResultRec>& results = DeckDocuments().TestResults;
    const int found = NextUnansweredPair(deck.CurrentPairNo, deck.PairCount,
        [&results](int n) { return size_t(n) < results.size() && results[size_t(n)].Result == trNotAnswered; });
    // When no other pair is unanswered the search returns the current pair, and nothing happens.
    if (found == deck.CurrentPairNo)
        return;
    deck.CurrentPairNo = found;
    HideWindow();
    if (DeckStillOpen())
        ShowWindow();
}

void TFQuestion::BBForwardClick()
{
    // Re-shows whichever pair TestForward leaves current.
    TestForward();
    HideWindow();
    if (DeckStillOpen())
        ShowWindow();
}

void TFQuestion::BBBackClick()
{
    // Re-shows whichever pair TestBack leaves current.
    TestBack();
    HideWindow();
    if (DeckStillOpen())
        ShowWindow();
}

// 10. The end of a test.
bool TFQuestion::FormCloseQuery()
{
    const TDeckSession& deck = Deck();
    // The editor's preview cannot be closed this way.
    if (Study().EditorPreview)
        return false;
    // Timer2 is stopped before any check, so a refused close leaves it stopped.
    Timer2->stop();
    if (deck.CompiledKind != ckTest || !deck.DeckOpen)
        return true;
    // No confirmation is asked when the time limit is on and the main window's Timer2 is no longer
    // active, or on the last pair of a one-pass test.
    const bool timeRanOut = Deck().TimeLimitEnabled == 1 && !m_main->Timer2->isActive();
    const bool lastOfOnePass = Deck().OnePassTest == 1 && deck.CurrentPairNo == deck.PairCount;
    if (!timeRanOut && !lastOfOnePass
        && platform::showMessage(ApplicationTitle,
               QStringLiteral("Are you sure you're done with the test?  Clicking ") + quoted(QStringLiteral("Yes"))
                   + QStringLiteral(" will save your results and close the test.  Click ") + quoted(QStringLiteral("No"))
                   + QStringLiteral(" to continue reviewing your answers."),
               MsgButtons::YesNo, MsgIcon::Warning)
            != MsgAnswer::Yes)
        return false;
    // Results that could not be stored keep the test open, so that nothing is lost.
    return WriteTestResults();
}

void TFQuestion::FormClose()
{
    // Pair media is closed first. If the deck is still open, the main window's exit from questions
    // and answers runs after.
    ClosePairMedia();
    m_main->SetItemEnabled(m_main->FileExitQA, true);
    if (Deck().DeckOpen)
        m_main->FileExitQAClick();
}

// 11. Hints.
void TFQuestion::SBHintClick()
{
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const auto hasText = [&pair](int k) { return pair.NoteCells[size_t(k)] && pair.NoteCells[size_t(k)]->hasText(); };
    // Whether notes 1 and 2 hold text decides the next step. On the last step, flashing stops and
    // the button stays lit.
    const THintStep step = NextHintStep(HintIndex, hasText(1), hasText(2));
    if (step.last) {
        Timer1->stop();
        EnableHint(true, true);
    }
    HintIndex = step.nextIndex;
    ShowHint(step.hint, step.last);
}

void TFQuestion::ShowHint(int hint, bool last)
{
    // hint is 1-based into NoteCells, and a missing cell shows nothing.
    const rvf::TRVTableCellData* cell = DeckDocuments().CurrentPair.NoteCells[size_t(hint - 1)];
    if (!cell)
        return;
    // A note that names a target opened by RunNoteTarget, with media played through PlayHintMedia,
    // gets only a message. Any other note's content is shown in the my-answer window.
    if (OpenHintTarget(cell->plainText())) {
        platform::showMessage(
            last ? QStringLiteral("That was the last Hint") : QStringLiteral("There are more Hints"), QString());
        return;
    }
    rvf::Document content(DeckDocuments().RVStyleQ);
    AppendContent(*cell, content);
    ShowInMyAnswer(last ? QStringLiteral("This is the last Hint") : QStringLiteral("There are more Hints"), content);
}

bool TFQuestion::OpenHintTarget(const QString& text)
{
    // A blank or whitespace-only note is never treated as a target.
    if (text.trimmed().isEmpty())
        return false;
    return RunNoteTarget(text, [this](const QString& file) { return PlayHintMedia(file); });
}

void TFQuestion::Timer1Timer()
{
    if (TickIgnored(Timer1))
        return;
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // Flashing needs text in the first note and hints enabled; each tick swaps the lit state.
    if (pair.NoteCells[0] && pair.NoteCells[0]->hasText() && SetUp().EnableHints == 1) {
        EnableHint(true, HintFlashLit);
        HintFlashLit = !HintFlashLit;
    }
}

// 12. The window's timer.
void TFQuestion::Timer2Timer()
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    if (TickIgnored(Timer2))
        return;
    ++QuestionTickCount;
    if (s.QAMode == qmFastTimed) {
        // Moves on when the tick count reaches 210 minus the slider value. With the slider at 60
        // that is 150 ticks, about 1.5 s at the 10 ms interval BBStartTimedClick sets.
        if (QuestionTickCount < 210 - TB1->value())
            return;
        HideWindow();
        deck.CurrentPairNo = FastTimedNextPair(deck.CurrentPairNo, deck.PairCount, CBRandomTimed->isChecked());
        if (!DeckStillOpen())
            return;
        ShowWindow();
        // Restarted after the show so that the next pair keeps the run going.
        Timer2->start();
        return;
    }
    if (s.AutoPilot == 1) {
        // Autopilot leaves a pair unanswered after AutoQTime ticks, and only in modes up to
        // qmRange. In any other mode, autopilot ticks do nothing more.
        if (s.QAMode <= qmRange && QuestionTickCount >= s.AutoQTime)
            MoveOnUnanswered();
        return;
    }
    if (s.UseTimer != 1 || !ScoredStep())
        return;
    if (s.ShowCountdown == 1) {
        // Shows the seconds left, e.g. 30 with 12 ticks gone shows 18.
        PCategory->setText(QString::number(s.NumSeconds - QuestionTickCount));
        if (ProgramSettings().AllowColorCoding == 1)
            PaintPanel(PCategory, LightRed);
    }
    if (QuestionTickCount < s.NumSeconds)
        return;
    Study().AnswerTimedOut = true;
    Timer2->stop();
    // The given-answer cells are cleared, so a timed-out pair reaches the answer window with no
    // answer.
    ClearWorkCells(6, 12);
    MoveOnUnanswered();
}

void TFQuestion::MoveOnUnanswered()
{
    Timer2->stop();
    LeaveForAnswer();
    // Only question-only decks move on here; otherwise the answer window follows the leave.
    if (SetUp().QOnly == 1 && DeckStillOpen())
        MoveOn();
}

// 13. Fast timed mode's buttons.
void TFQuestion::BBStartTimedClick()
{
    // The tick count is not reset here, so starting after a pause carries on from where it
    // stopped.
    Timer2->setInterval(10);
    Timer2->start();
}

void TFQuestion::BBPauseTimedClick()
{
    Timer2->stop();
}

void TFQuestion::BBResetTimedClick()
{
    Timer2->stop();
    HideWindow();
    // Reset goes back to pair 1 with the timer stopped.
    Deck().CurrentPairNo = 1;
    if (DeckStillOpen())
        ShowWindow();
}

// 14. Browse mode.
void TFQuestion::BBNextQuestionClick(TNavigation button)
{
    TDeckSession& deck = Deck();
    // Outside browse mode, every navigation button acts as Display the Answer.
    if (SetUp().QAMode != qmBrowse) {
        BBDispAnsClick();
        return;
    }
    switch (button) {
    case TNavigation::ShowAnswer:
        HideWindow();
        // Hides and shows the answer window only if its seam provides Show and the deck is still
        // open.
        if (AnswerWindowSeam().Show && DeckStillOpen())
            AnswerWindowSeam().Show();
        return;
    case TNavigation::GoToPair: GoToPair1Click(TGoTo::Number); return;
    case TNavigation::FindPair: GoToPair1Click(TGoTo::Find); return;
    case TNavigation::FindNext: GoToPair1Click(TGoTo::FindNext); return;
    // Next and Previous stop at the ends, so Next on the last pair re-shows the same pair.
    case TNavigation::Next: deck.CurrentPairNo = std::min(deck.CurrentPairNo + 1, deck.PairCount); break;
    case TNavigation::Previous: deck.CurrentPairNo = std::max(deck.CurrentPairNo - 1, 1); break;
    case TNavigation::First: deck.CurrentPairNo = 1; break;
    case TNavigation::Last: deck.CurrentPairNo = deck.PairCount; break;
    }
    HideWindow();
    if (DeckStillOpen())
        ShowWindow();
}

void TFQuestion::ShowPairPosition()
{
    const TDeckSession& deck = Deck();
    // Next is enabled only before the last pair, and Previous only after the first.
    BBNextQuestion->setEnabled(deck.CurrentPairNo < deck.PairCount);
    BBPreviousQuestion->setEnabled(deck.CurrentPairNo > 1);
}

void TFQuestion::SBToggleBrowseClick()
{
    m_main->EditToggleBrowseClick();
}

// 15. Go to a pair by number, back to the previous one, or by content.
void TFQuestion::GoToPair1Click(TGoTo command)
{
    TDeckSession& deck = Deck();
    const int from = deck.CurrentPairNo;
    // Every command except Previous records the pair it starts from, even one that ends up going
    // nowhere. From pair 5, going to 12 keeps 5, so Previous returns to 5, and a second Previous
    // stays there because the target equals the current pair.
    if (command != TGoTo::Previous)
        Selection().GoBackPairNo = from;
    int to = from;
    switch (command) {
    case TGoTo::Find:
    case TGoTo::FindNext: {
        const std::optional<int> found = FindPair(command == TGoTo::Find);
        if (!found)
            return;
        to = *found;
        break;
    }
    case TGoTo::Previous: to = Selection().GoBackPairNo; break;
    case TGoTo::Number: {
        const std::optional<QString> typed = platform::prompt().input({QStringLiteral("Enter number of Pair to go to "),
            QStringLiteral("Pair Number (Max = ") + QString::number(deck.PairCount) + u')', QString()});
        bool ok = false;
        // Cancelled or non-numeric input leaves the target at the current pair, and nothing
        // happens.
        const int number = typed ? typed->trimmed().toInt(&ok) : 0;
        if (ok)
            to = number;
        break;
    }
    }
    if (to == from)
        return;
    // An empty go-back number, e.g. 0, gets the no-previous-pair message; a typed number out of
    // range gets the range message.
    if (to < 1 || to > deck.PairCount) {
        platform::showMessage(ApplicationTitle,
            command == TGoTo::Previous
                ? QStringLiteral("There IS no previous pair yet :-)... ")
                : QStringLiteral("Please enter a number between 1 and ") + QString::number(deck.PairCount));
        return;
    }
    deck.CurrentPairNo = to;
    Redisplay();
    if (DeckStillOpen())
        GoToPassMarks(from, to);
}

std::optional<int> TFQuestion::FindPair(bool askForText)
{
    const TDeckSession& deck = Deck();
    // Without the find window's search, find does nothing.
    if (!FindStringInRange)
        return std::nullopt;
    if (askForText) {
        const platform::DialogResult result = platform::prompt().dialog({QStringLiteral("TFFindPair"), {}});
        if (result.code != mrOk)
            return std::nullopt;
        // The text is kept in FindPairText so that Find Next reuses it; empty text ends the
        // search.
        FindPairText = result.values.value(QStringLiteral("FindPairText")).toString();
    }
    if (FindPairText.isEmpty())
        return std::nullopt;
    const int from = deck.CurrentPairNo;
    const QString opening = QStringLiteral("The search string \" ") + FindPairText + QStringLiteral(" \" ");
    int found = 0;
    {
        const WaitCursor wait;
        // From pair 10 of 50 it searches 11..50 and, if the learner agrees, then 1..10.
        found = FindStringInRange(from + 1, deck.PairCount, FindPairText);
    }
    if (found == 0) {
        if (platform::showMessage(QStringLiteral("Search String"),
                opening
                    + QStringLiteral(
                        "was not found searching to the end of the file.  Do you wish to search the rest of the file?"),
                MsgButtons::YesNo, MsgIcon::Question)
            != MsgAnswer::Yes)
            return std::nullopt;
        const WaitCursor wait;
        found = FindStringInRange(1, from, FindPairText);
    }
    // The question may have been closed meanwhile.
    if (!DeckStillOpen())
        return std::nullopt;
    if (found == 0) {
        platform::showMessage(QStringLiteral("String Not Found"), opening + QStringLiteral("was not found."));
        return std::nullopt;
    }
    // A match only in the pair already shown is reported as such, and no move is made.
    if (found == from) {
        platform::showMessage(
            QStringLiteral("Only In Current Pair"), opening + QStringLiteral("was only found in the current Pair."));
        return std::nullopt;
    }
    return found;
}

// 16. Pop-up menus.
void TFQuestion::ResetStatusBarStatistics1Click()
{
    TDeckSession& deck = Deck();
    deck.SessionCorrect = 0;
    deck.SessionWrong = 0;
    // Only the session counts are reset; the four statistic labels are emptied.
    for (QLabel* panel : {PTotal, PCorrect, PIncorrect, PPercent})
        panel->clear();
}

void TFQuestion::PairStatistics1Click()
{
    ShowPairStatistics();
}

void TFQuestion::SBSnoozeClick()
{
    Study().SnoozeRequested = !Study().SnoozeRequested;
    // The button's checked state mirrors the toggled request.
    SBSnooze->setChecked(Study().SnoozeRequested);
}

// 17. Pictures and links.
void TFQuestion::RTFEditClick()
{
    // Opens the zoom dialog on the deck's question RTF file.
    platform::prompt().dialog({QStringLiteral("TFZoomRTF"), {{QStringLiteral("RTFFile"), Deck().QuestionRTFFile}}});
}
