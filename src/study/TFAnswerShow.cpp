/*
 * Rebuilds the answer window each time it is shown. FormShow sets fonts, colours and the show's
 * state, then loads the current pair's answer side. It judges choice and fill-in answers against
 * what was typed, then fills the status bar, picks the button panel and opens the pair's picture,
 * companion RTF and WAV. The steps share state through Deck(), Study() and DeckDocuments():
 * JudgeAndDisplay writes AnswerJudgedRight, which FormShow then reads for the comment offer, and
 * clears SideTextEmpty, which ShowAnswerText reads afterwards. Facts() feeds both the judging kind
 * and the panel choice, so both read the same pair's facts.
 */
#include "study/TFAnswer.h"

#include "deck/CheersAndJeers.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/MultipleChoice.h"
#include "deck/ProgramSettings.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "rtf/RTF.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"
#include "study/PictureBox.h"
#include "study/QuestionRules.h"
#include "study/StudyCells.h"
#include "study/StudyColours.h"
#include "study/StudyImages.h"
#include "study/StudyMedia.h"
#include "study/StudyState.h"
#include "study/StudyWidgets.h"
#include "study/TFActualAnswer.h"
#include "study/TFQuestion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// Presenting the answer: FormShow judges the answer the question window
// handed over and rebuilds the whole window for the current pair and mode.

namespace winpath = platform::winpath;

namespace {

// Null counts as no text, so a missing option or note cell reads as empty.
bool cellHasText(const rvf::TRVTableCellData* cell)
{
    return cell && cell->hasText();
}

// A null cell gives an empty string.
QString cellPlainText(const rvf::TRVTableCellData* cell)
{
    return cell ? cell->plainText() : QString();
}

// Nothing is checked here: k must index an existing, non-null entry of WorkCells.
rvf::TRVTableCellData& workCell(int k)
{
    return *DeckDocuments().WorkCells[size_t(k)];
}

} // namespace

void TFAnswer::FormShow()
{
    // The window is built lazily on its first show; StatusPanel serves as the built flag, which
    // ResetStatusBarStatistics1Click also tests.
    if (!StatusPanel)
        BuildWindow();
    TDeckSession& deck = Deck();
    TStudyState& study = Study();
    // m_showing is true only from here to the end of FormShow.
    m_showing = true;

    // 1-2. Preliminaries, fonts and colours.
    m_main->SetItemEnabled(m_main->FileExitQA, true);
    // Relative paths opened after this resolve against the folder of the deck's source file.
    QDir::setCurrent(winpath::toLocal(winpath::folderOf(deck.SourceFile)));
    PlaceAndColour();

    // 3. The state of this show.
    deck.QuestionStage = false;
    // A standard answer is never judged, so it keeps this false, the value CommentOffered gets
    // below.
    study.AnswerJudgedRight = false;
    CommentIndex = 0;
    m_pairShown = false;

    // 4-8. Buttons, caption.
    ButtonsFromMarks();
    setWindowTitle(AnswerCaption());
    SetAutopilotButtons(false);

    // 9-19. The pair.
    if (LoadAnswer()) {
        m_pairShown = true;
        PlacePictureAndCompanion();
        JudgeAndDisplay();
        // Under autopilot the right and wrong indicators are hidden even after judging, and the
        // autopilot buttons are switched on.
        if (SetUp().AutoPilot == 1) {
            Image2->setVisible(false);
            Image3->setVisible(false);
            SetAutopilotButtons(true);
        }
        FillStatusBar();
        ChoosePanel();
        // Comments are offered from the first note cell's text and the verdict just recorded; when
        // offered, Timer2 starts with the flash unlit.
        const bool comments = CommentOffered(cellHasText(DeckDocuments().CurrentPair.NoteCells[0]), study.AnswerJudgedRight);
        if (comments) {
            CommentFlashLit = false;
            Timer2->start();
        } else {
            Timer2->stop();
        }
        EnableComment(comments, true);
        ColourPairNumber();
        ShowAnswerText();
        OpenPairMedia();
    }

    // 6. The window's place, once the panel shown tells the room it needs.
    PlaceWindow();

    // 20. Focus and the timer.
    if (!DE->isHidden())
        BBCorrect->setFocus();
    else if (!MC->isHidden())
        BBNextQ->setFocus();
    else if (!BR->isHidden())
        BBReturnToQuestion->setFocus();
    // The tick count restarts from zero before Timer1 runs again, so each show counts its own
    // ticks.
    AnswerTickCount = 0;
    Timer1->start();
    if (SetUp().SyncWin == 1)
        FormResize();
    // Monotonic time of the end of this show, unaffected by changes to the wall clock.
    m_shownAtMs = platform::clock().monotonicMs();
    m_showing = false;
}

void TFAnswer::PlaceAndColour()
{
    TDeckSetUp& s = SetUp();
    TDeckDocuments& docs = DeckDocuments();
    // Placed at the end of the show, off the question window's place.
    if (s.KeepQOpen == 1 && s.ATop == s.QTop && s.ALeft == s.QLeft) {
        // With the question kept open and both windows stored at one spot they would overlap, so
        // the answer moves 100 right and down: a question at (200, 150) puts the answer at (300,
        // 250).
        s.ALeft = s.QLeft + 100;
        s.ATop = s.QTop + 100;
    }
    QFont windowFont = m_main->font();
    // Only the window's own font is bold; the score panels get the main window's plain font back.
    windowFont.setBold(true);
    setFont(windowFont);
    for (QLabel* panel : {PANumber, PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent})
        panel->setFont(m_main->font());
    const QColor answer = WindowsColor(s.ACurBkGndColor);
    Memo1->setBackgroundColor(answer);
    image->setBackground(answer);
    for (richview::RichView* view : {Memo1, RTFEdit}) {
        if (view->styles() != docs.RVStyleQ)
            view->setStyles(docs.RVStyleQ);
        // Each show starts both views empty; ShowAnswerText and PlacePictureAndCompanion load them
        // later.
        view->clearDocument();
        view->setRightToLeft(s.DefaultBiDirA != 0);
    }
    // The alignment is written into the shared sheet, so it reaches every view using RVStyleQ; a
    // sheet with no paragraph styles is left alone.
    if (!docs.RVStyleQ->ParaStyles.empty())
        docs.RVStyleQ->ParaStyles[0].Alignment = s.Center == 1 ? rvf::rvaCenter : rvf::rvaLeft;

    // The status panels: fixed colours with colour coding, else the button face.
    const bool coding = ProgramSettings().AllowColorCoding == 1;
    // Both panels get the default paint here; ColourPairNumber may repaint PANumber later in the
    // show.
    PaintPanel(PCategory, std::nullopt);
    PaintPanel(PANumber, std::nullopt);
    PaintScorePanels(PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent, coding);
}

void TFAnswer::ButtonsFromMarks()
{
    const TDeckSession& deck = Deck();
    const size_t n = size_t(deck.CurrentPairNo);
    // A pair number outside PairStatus, including a negative one that wraps to a huge size_t,
    // reads as status 0.
    const int status = n < deck.PairStatus.size() ? deck.PairStatus[n] : 0;
    // Disabled only when a question window exists and shows its DE panel; ChoosePanel sets this
    // again once a pair loads.
    SBShowMyAnswer->setEnabled(!m_main->FQuestion || m_main->FQuestion->Panel() != TQuestionPanel::DE);
    for (QPushButton* b : {BBAddToList1, BBAddToList2})
        b->setText(PriorityCaption(status));
    for (QPushButton* b : {BBDisable1, BBDisable2})
        b->setText(DisableCaption(status));
    for (QPushButton* b : {BBTryAgain, BBShowAgain})
        b->setEnabled(!Globals().NoRetrySwitch);
}

void TFAnswer::PlaceWindow()
{
    // Both stored places are kept on the desktop; the window takes one.
    const QSize desktop = screen() ? screen()->virtualGeometry().size() : QSize(1920, 1080);
    for (const TWindowPlace& place : {QuestionWindowPlace(), AnswerWindowPlace()}) {
        const QPoint at = StudyWindowPlace(place.Left, place.Top, desktop);
        place.Left = at.x();
        place.Top = at.y();
    }
    // Synchronised windows share the question window's place, so the answer appears where the
    // question was.
    TakePlace(Synchronised() ? QuestionWindowPlace() : AnswerWindowPlace());
}

bool TFAnswer::Synchronised() const
{
    const TDeckSetUp& s = SetUp();
    // Keeping the question window open turns synchronisation off whatever SyncWin holds.
    return s.SyncWin != 0 && s.KeepQOpen != 1;
}

bool TFAnswer::LoadAnswer()
{
    TDeckSession& deck = Deck();
    const TStudyState& study = Study();
    const int n = deck.CurrentPairNo;
    if (!LoadPairSide(u'A', n))
        return false;
    // A reversed show also loads the question side, and the text takes the question background
    // colour.
    if (study.ShowReversed) {
        LoadPairSide(u'Q', n);
        Memo1->setBackgroundColor(WindowsColor(SetUp().QCurBkGndColor));
    }
    // The companion file follows the side actually shown: Q for a reversed show, A otherwise.
    deck.AnswerRTFFile = PairCompanionFile(deck.SourceFile, study.ShowReversed ? u'Q' : u'A', n, QStringLiteral(".RTF"));
    return true;
}

void TFAnswer::PlacePictureAndCompanion()
{
    const TDeckSession& deck = Deck();
    const TStudyState& study = Study();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const bool companion = QFileInfo(deck.AnswerRTFFile).isFile();
    // A picture region is needed when the side has a picture or a companion RTF exists.
    m_hasPicture = !deck.SideHasNoPicture || companion;
    const bool pictureOnly = deck.SideTextEmpty && (!cellHasText(pair.OptionCells[0]) || study.ShowReversed)
        && !study.ReversedTyped && deck.AutoFIBActive != 1;
    // Text is hidden only when there is a picture and nothing to read: empty side text, no first
    // option, nothing typed backwards and no automatic fill-in give m_hasText false.
    m_hasText = !(m_hasPicture && pictureOnly);
    ScrollBox2->setVisible(m_hasText);
    ScrollBox1->setVisible(m_hasPicture);
    // The last pair's picture, companion and file name are cleared before anything new is shown,
    // also when this pair has no picture.
    image->clearPicture();
    image->setVisible(false);
    RTFEdit->setVisible(false);
    m_pictureFile.clear();
    if (!m_hasPicture)
        return;

    ShowSidePicture(study.ShowReversed);
    if (companion) {
        // The companion is read into a document with a default style sheet, not RVStyleQ.
        rvf::Document doc(rvf::StyleSheet::makeDefault());
        rtf::LoadRTFFile(deck.AnswerRTFFile, doc);
        RTFEdit->loadDocument(doc);
        RTFEdit->setVisible(true);
    }
}

TAnswerFacts TFAnswer::Facts() const
{
    const TDeckSession& deck = Deck();
    const TStudyState& study = Study();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // The values must follow the order of TAnswerFacts' fields, as brace initialisation assigns
    // them by position.
    return {!pair.AnswerCode.isEmpty(), cellHasText(pair.OptionCells[0]), study.AutoMCShown, deck.IsFillIn, study.ShowReversed,
        study.ReversedTyped};
}

void TFAnswer::JudgeAndDisplay()
{
    // The indicator pictures are reloaded on each show from the current image set, before the kind
    // decides whether they stay visible.
    const auto [right, wrong] = IndicatorImages(ProgramSettings().ImageSet);
    ShowStudyImage(Image2, right);
    ShowStudyImage(Image3, wrong);
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    const TAnswerKind kind = AnswerKindOf(Facts());
    switch (kind) {
    case TAnswerKind::Choice: JudgeChoice(pair); break;
    case TAnswerKind::FillIn: JudgeFillIn(pair); break;
    // Standard answers are not judged: the indicators are hidden and SideTextEmpty stays as
    // loaded, so an empty side shows no text.
    case TAnswerKind::Standard:
        Image2->setVisible(false);
        Image3->setVisible(false);
        return;
    }
    // A judged answer always shows its text region, for the right answers,
    // also beside a picture alone. Only now: the choices' display loads the
    // answer side again, which marks a side holding nothing but its code empty.
    Deck().SideTextEmpty = false;
    ScrollBox2->setVisible(true);
}

void TFAnswer::ShowIndicator(bool right)
{
    const bool autopilot = SetUp().AutoPilot == 1;
    // Exactly one indicator shows outside autopilot; under autopilot neither does.
    Image2->setVisible(right && !autopilot);
    Image3->setVisible(!right && !autopilot);
}

void TFAnswer::Judged(bool right)
{
    const TDeckSetUp& s = SetUp();
    // The verdict is stored first, so that FormShow's comment offer sees it.
    Study().AnswerJudgedRight = right;
    if (right && s.EnableC == 1)
        CheerIfDue();
    else if (!right && s.EnableJ == 1)
        JeerIfDue();
}

void TFAnswer::JudgeChoice(TCurrentPair& pair)
{
    const TStudyState& study = Study();

    // 1-2. The verdict.
    const bool right = ChoiceAnswerRight(workCell(7).plainText(), pair.AnswerCode, study.AutoMCShown, study.AnswerTimedOut);
    Judged(right);
    ShowIndicator(right);

    // 3. The right answer below the answer text.
    rvf::TRVTableCellData& rightChoices = workCell(13);
    // Work cell 13 is a scratch cell: it is cleared, filled with the right choices' display when
    // ShowMCAnswer returns one, and cleared again after use.
    rightChoices.clear();
    if (const rvf::TRVTableCellData* display = ShowMCAnswer(Deck().CurrentPairNo))
        AppendContent(*display, rightChoices);
    // An auto-shown choice question replaces the answer text outright; otherwise any text is kept
    // and set off by a blank line.
    if (study.AutoMCShown)
        pair.TextCell->clear();
    else if (!pair.TextCell->isEmptyOrOneEmptyText())
        AppendLineBreaks(*pair.TextCell, 2);
    const int style = StringsStyle();
    AppendText(*pair.TextCell, QStringLiteral("The correct answer is:"), style);
    AppendLineBreaks(*pair.TextCell, 1);
    // The pair's own kind, not the question window's buttons: browsing shows
    // no choice buttons, so their captions may be a different pair's.
    const TPairKind kind = PairKindOf(Deck().CurrentPairNo);
    // For true/false and yes/no pairs only the code "A" gives the positive word: "A" shows True or
    // Yes, any other code False or No.
    const bool all = pair.AnswerCode == u"A";
    if (kind == pkTrueFalse || kind == pkYesNo) {
        AppendLineBreaks(*pair.TextCell, 1);
        const QString word = kind == pkTrueFalse ? (all ? QStringLiteral("True") : QStringLiteral("False"))
                                                 : (all ? QStringLiteral("Yes") : QStringLiteral("No"));
        AppendText(*pair.TextCell, word, style);
    } else {
        // Other kinds copy the right choices gathered in cell 13.
        AppendContent(rightChoices, *pair.TextCell);
        rightChoices.clear();
    }
}

void TFAnswer::JudgeFillIn(TCurrentPair& pair)
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const TStudyState& study = Study();

    // 2. The verdict, unless fill-in pairs are judged as standard ones.
    std::array<QString, 6> answers;
    // Six answer slots, with empty strings where a cell is missing.
    for (size_t k = 0; k < answers.size(); ++k)
        answers[k] = cellPlainText(pair.OptionCells[k]);
    // What the learner typed belongs to the side shown here (the question,
    // asked backwards): its text is the first answer, of the one box and of
    // the first blank alike.
    if (study.ReversedTyped || (deck.AutoFIBActive == 1 && answers[0].isEmpty()))
        answers[0] = pair.TextCell->plainText();
    // With FIBAsStandardActive set no verdict is recorded here, and the indicator at the end shows
    // AnswerJudgedRight as FormShow left it.
    if (deck.FIBAsStandardActive == 0) {
        const bool checkCase = s.CheckCase == 1;
        bool right = false;
        if (deck.IsConjugate) {
            // The blank count is clamped to the six slots: 8 gives 6, and -1 gives 0 and empty
            // lists; 3 compares work cells 7, 8 and 9 with answers 0 to 2.
            const int blanks = std::clamp(deck.BlankCount, 0, 6);
            std::vector<QString> typed;
            for (int i = 1; i <= blanks; ++i)
                typed.push_back(workCell(6 + i).plainText());
            right = BlanksRight(
                typed, std::vector<QString>(answers.begin(), answers.begin() + blanks), s.CheckOrder == 1, checkCase);
        } else {
            // A single answer is checked against all six slots.
            right = SingleFillInRight(workCell(7).plainText(), answers, checkCase);
        }
        Judged(right);
    }

    // 3. Every answer that would have done, below the answer text.
    rvf::TRVTableCellData& text = *pair.TextCell;
    const int style = StringsStyle();
    // Several answers exist once the second slot has text; then they are listed numbered.
    const bool several = cellHasText(pair.OptionCells[1]);
    if (!text.isEmptyOrOneEmptyText())
        AppendLineBreaks(text, 2);
    if (several) {
        AppendText(text,
            deck.IsConjugate ? QStringLiteral("You had to answer with all of the following:")
                             : QStringLiteral("You could have answered with any of the following:"),
            style);
        AppendLineBreaks(text, 2);
        AppendText(text, QStringLiteral("1. "), style);
        AppendContent(*pair.OptionCells[0], text);
        AppendLineBreaks(text, 1);
    } else if (!study.ReversedTyped && deck.AutoFIBActive != 1 && pair.OptionCells[0]) {
        AppendContent(*pair.OptionCells[0], text);
    }
    // Numbers follow slot positions, OptionCells[k - 1] as k, so an empty slot leaves a gap: slots
    // 1, 2 and 4 filled list as 1., 2., 4.
    for (int k = 2; k <= 6; ++k) {
        const rvf::TRVTableCellData* answer = pair.OptionCells[size_t(k - 1)];
        if (!cellHasText(answer))
            continue;
        AppendText(text, QString::number(k) + QStringLiteral(". "), style);
        AppendContent(*answer, text);
        AppendLineBreaks(text, 1);
    }

    // 4. The indicator.
    ShowIndicator(study.AnswerJudgedRight);
}

void TFAnswer::FillStatusBar()
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const bool preview = Study().EditorPreview;
    // An empty category or "0" shows the placeholder caption.
    PCategory->setText(pair.Category.isEmpty() || pair.Category == u"0" ? QStringLiteral("Category") : pair.Category);
    PANumber->setText(QString::number(deck.CurrentPairNo));
    ShowStatusCounts({PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent});
    // Visible only for modes ordered before qmBrowse, or in an editor preview.
    SBShowMyAnswer->setVisible(s.QAMode < qmBrowse || preview);
}

void TFAnswer::ChoosePanel()
{
    m_panel = ChooseAnswerPanel(Facts());
    switch (m_panel) {
    case TAnswerPanel::BR:
    case TAnswerPanel::MC:
        // BR and MC differ only in the panel shown.
        ShowOnly(m_panel == TAnswerPanel::BR ? BR : MC);
        SBShowMyAnswer->setEnabled(true);
        break;
    case TAnswerPanel::DE:
        ShowOnly(DE);
        // DE disables the show-my-answer button, overriding what ButtonsFromMarks set.
        SBShowMyAnswer->setEnabled(false);
        break;
    }
}

void TFAnswer::ColourPairNumber()
{
    // When PairNumberColour gives nothing, PANumber keeps the default paint from PlaceAndColour.
    if (const std::optional<int> colour = PairNumberColour())
        PaintPanel(PANumber, *colour);
}

void TFAnswer::ShowAnswerText()
{
    const TDeckSession& deck = Deck();
    // An empty side loads no text; JudgeAndDisplay clears this flag for judged answers, so their
    // right answers still show.
    if (deck.SideTextEmpty)
        return;
    Memo1->loadDocument(*DeckDocuments().CurrentPair.TextCell);
    CentreText();
}

void TFAnswer::OpenPairMedia()
{
    const TDeckSession& deck = Deck();
    m_answerWAVFile
        = PairCompanionFile(deck.SourceFile, Study().ShowReversed ? u'Q' : u'A', deck.CurrentPairNo, QStringLiteral(".WAV"));
    // Player buttons start disabled for every pair; in fast-timed mode no media is opened, leaving
    // them as set here.
    SetPlayerButtons(false, false, false);
    if (SetUp().QAMode != qmFastTimed)
        OpenSideMedia(*m_player, {MP2Play, MP2Stop, MP2Previous}, m_answerWAVFile, Video, ScrollBox1);
}

void TFAnswer::ShowMYAnswer1Click()
{
    // The dialog is requested with no arguments.
    platform::prompt().dialog({ActualAnswerDialog, {}});
}

void TFAnswer::ResetStatusBarStatistics1Click()
{
    TDeckSession& deck = Deck();
    // Session counts are zeroed even before the window exists.
    deck.SessionCorrect = 0;
    deck.SessionWrong = 0;
    // Not yet built, the panels take the counts at the first show.
    if (!StatusPanel)
        return;
    // Only the four score panels are cleared; PLeft and PLBox keep their text until the next show
    // fills the bar.
    for (QLabel* panel : {PTotal, PCorrect, PIncorrect, PPercent})
        panel->clear();
}
