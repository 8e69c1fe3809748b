/*
 * Rebuilds the question window for the current pair, and leaves it when it hides. FormShow runs
 * numbered steps: fonts and colours, then the bars and caption. It then loads the question side,
 * settles reversal, places the picture and companion RTF, and fills the status or test bar. Next
 * it picks one answer panel (browse, timed, multiple choice, fill-in, conjugation or display) and
 * shows the text, media and any stored test answer. Placement, focus and sizing come last.
 * SettleReversal sets Study().ShowReversed, which later steps read for colours, companion file
 * names, glossary entries and typing styles, so the order of the steps matters. FormHide and
 * HideMinus both go through LeaveQuestion, which stops timers, keeps the window place and closes
 * media before deciding whether the answer window is shown.
 */
#include "study/TFQuestion.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/MultipleChoice.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/TextBuffer.h"
#include "platform/Prompt.h"
#include "platform/RandomSource.h"
#include "platform/WinPath.h"
#include "richview/QtStyles.h"
#include "richview/RichEdit.h"
#include "rtf/RTF.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"
#include "study/AnswerSeam.h"
#include "study/GlossaryPanel.h"
#include "study/PictureBox.h"
#include "study/StudyCells.h"
#include "study/StudyColours.h"
#include "study/StudyState.h"
#include "study/StudyWidgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>

// Presenting a pair: FormShow rebuilds the whole window for the current pair
// and mode; FormHide and HideMinus leave it and hand over to the answer window.

namespace winpath = platform::winpath;

namespace {

// An out-of-range style number is ignored, so the box keeps its current format.
void setTypingStyle(richview::RichEdit* box, int styleNo)
{
    const rvf::TFontInfos& styles = box->styles()->TextStyles;
    if (styleNo >= 0 && size_t(styleNo) < styles.size())
        box->setCurrentCharFormat(richview::charFormatOf(styles[size_t(styleNo)]));
}

bool cellHasText(const rvf::TRVTableCellData* cell)
{
    return cell && cell->hasText();
}

} // namespace

void TFQuestion::FormShow()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    // m_showing stays true for the whole rebuild and is cleared at its end.
    m_showing = true;

    // 1. Preliminaries.
    m_main->SetItemEnabled(m_main->FileExitQA, true);
    if (deck.CompiledKind != ckTest)
        m_popupEnabled = true;
    Timer2->setInterval(s.QuestionTimerInterval);
    // The interval is set on every show, but Timer2 only starts with the timer or autopilot on and
    // outside fast-timed mode.
    if ((s.UseTimer == 1 || s.AutoPilot == 1) && s.QAMode != qmFastTimed)
        Timer2->start();
    // The deck's folder becomes the current directory, so relative file names resolve against it.
    QDir::setCurrent(winpath::toLocal(winpath::folderOf(deck.SourceFile)));
    if (deck.SourceFile.contains(QStringLiteral("QVPUBLISHER DEMO")) && deck.CurrentPairNo == 1) {
        deck.AutoFIBActive = 0;
        deck.AutoMCActive = 0;
    }

    // 2-3. Fonts, colours and the state of this show.
    ApplyFontsAndColours();
    study.AnswerTimedOut = false;
    deck.QuestionStage = true;
    HintIndex = 0;
    // Typing boxes keep what was typed only on a try-again with ClearFIB at 0; every other show
    // empties them.
    if (!(study.TryAgainPending && s.ClearFIB == 0))
        for (richview::RichEdit* box : m_typingBoxes)
            box->clearDocument();

    // 5-6. Bars, caption.
    SetUpBars();
    setWindowTitle(QuestionCaption());

    // 7-13. The pair.
    if (LoadQuestion()) {
        SettleReversal();
        ColourPairNumber();
        PlacePictureAndCompanion();
        FillStatusBar();
        ChooseAnswerPanel();
        ShowQuestionText();
        OpenPairMedia();
        ShowStoredTestAnswer();
    }

    // 4. The window's place, once the panel shown tells the room it needs.
    TakePlace(QuestionWindowPlace());

    // 14. Focus and layout.
    FocusAnswerPanel();
    FormResize();
    // The question's tick count restarts with each show.
    QuestionTickCount = 0;
    m_showing = false;
}

void TFQuestion::ApplyFontsAndColours()
{
    const TDeckSetUp& s = SetUp();
    TDeckDocuments& docs = DeckDocuments();
    QFont windowFont = m_main->font();
    windowFont.setBold(true);
    // The window gets a bold copy of the main font, while the status labels below keep the main
    // font unchanged.
    setFont(windowFont);
    for (QLabel* panel : {PQNumber, PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent, PQTest, PTimer})
        panel->setFont(m_main->font());

    const bool coding = ProgramSettings().AllowColorCoding == 1;
    PaintPanel(PCategory, std::nullopt);
    PaintPanel(PQNumber, std::nullopt);
    PaintScorePanels(PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent, coding);
    PaintPanel(PLeftTest, SkyBlue);
    PaintPanel(PQTest, std::nullopt);

    const QColor question = WindowsColor(s.QCurBkGndColor);
    Memo1->setBackgroundColor(question);
    image->setBackground(question);
    if (Memo1->styles() != docs.RVStyleQ)
        Memo1->setStyles(docs.RVStyleQ);
    StyleTypingBoxes(m_typingBoxes);
    // Paragraph style 0 lives in the shared RVStyleQ sheet, so the alignment change reaches every
    // editor using that sheet.
    if (!docs.RVStyleQ->ParaStyles.empty())
        docs.RVStyleQ->ParaStyles[0].Alignment = s.Center == 1 ? rvf::rvaCenter : rvf::rvaLeft;
    Memo1->setRightToLeft(s.DefaultBiDirQ == 1);
    RTFEdit->setRightToLeft(s.DefaultBiDirQ == 1);
    RTFEdit->setRightToLeft(s.DefaultBiDirA == 1);
}

// All boxes share the RVStyleQ pointer; setStyles runs only when a box holds a different sheet.
// Direction follows the answer side's setting.
void TFQuestion::StyleTypingBoxes(const QList<richview::RichEdit*>& boxes) const
{
    const auto& styles = DeckDocuments().RVStyleQ;
    const bool answerRightToLeft = SetUp().DefaultBiDirA == 1;
    for (richview::RichEdit* box : boxes) {
        if (box->styles() != styles)
            box->setStyles(styles);
        box->setRightToLeft(answerRightToLeft);
    }
}

void TFQuestion::SetUpBars()
{
    const TDeckSetUp& s = SetUp();
    const bool test = Deck().CompiledKind == ckTest;
    SBSnooze->setVisible(s.UsePopup == 1);
    SBToggleBrowse->setVisible(s.UsePopup != 1);
    StatusPanel->setVisible(!test);
    TestPanel->setVisible(test);
    // A one-pass test hides the stored-answer box and its label, shows the warning instead, and
    // disables back, forward and next-unanswered.
    const bool onePass = test && Deck().OnePassTest == 1;
    MOnePassWarning->setVisible(onePass);
    MAnswer->setVisible(!onePass);
    Label6->setVisible(!onePass);
    for (QPushButton* b : {BBBack, BBForward, BBNextUnanswered})
        b->setEnabled(!onePass);
}

// With auto multiple choice active, the answer side is loaded first and copied to WorkCells[1],
// and a failure there is ignored. The question side is loaded last, so TextCell ends up holding
// the question, which is copied to WorkCells[0]. Only a question-side failure reports an error and
// returns false.
bool TFQuestion::LoadQuestion()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const int n = deck.CurrentPairNo;
    if (deck.AutoMCActive == 1 && LoadPairSide(u'A', n))
        CopyContent(*docs.CurrentPair.TextCell, *docs.WorkCells[1]);
    if (!LoadPairSide(u'Q', n)) {
        ReportQuestionError();
        return false;
    }
    CopyContent(*docs.CurrentPair.TextCell, *docs.WorkCells[0]);
    ColourTypingBoxes(m_typingBoxes);
    return true;
}

void TFQuestion::ColourTypingBoxes(const QList<richview::RichEdit*>& boxes) const
{
    // Every typing box takes the answer background, and an empty one types in style 2.
    const QColor answer = WindowsColor(SetUp().ACurBkGndColor);
    for (richview::RichEdit* box : boxes) {
        box->setBackgroundColor(answer);
        if (box->document()->isEmpty())
            setTypingStyle(box, 2);
    }
}

void TFQuestion::ReportQuestionError()
{
    TOstring text(200);
    text.AppendStr(u"Quorvane has encountered an error in Question  ");
    text.AppendInt(Deck().CurrentPairNo, 4);
    text.AppendStr(u"  and cannot correctly process this Question.  ");
    platform::showMessage(
        QStringLiteral("Question Syntax Error"), text.Text(), platform::MsgButtons::OK, platform::MsgIcon::Error);
    ShowOnly(nullptr);
}

// Both reversal flags are reset on each show. DirectionDraw is drawn again unless a try-again is
// pending, so a retry keeps the same direction. Reversal is refused when ReversalCandidate rejects
// the draw or the loaded side has a first option with text.
void TFQuestion::SettleReversal()
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    const int n = deck.CurrentPairNo;
    study.ShowReversed = false;
    study.ReversedTyped = false;
    if (!study.TryAgainPending)
        study.DirectionDraw = platform::randomSource().uniform();
    if (!ReversalCandidate(study.DirectionDraw) || cellHasText(pair.OptionCells[0]))
        return;
    const QColor answerColour = WindowsColor(s.ACurBkGndColor);
    Memo1->setBackgroundColor(answerColour);
    image->setBackground(answerColour);
    // For fill-in, the answer side is loaded to inspect its second option before the pair is
    // committed to reversal; without one, the reversed side is typed.
    if (deck.IsFillIn) {
        LoadPairSide(u'A', n);
        if (cellHasText(pair.OptionCells[1])) {
            // A second answer cannot be typed back as the question.
            LoadPairSide(u'Q', n);
            const QColor questionColour = WindowsColor(s.QCurBkGndColor);
            Memo1->setBackgroundColor(questionColour);
            image->setBackground(questionColour);
            return;
        }
        study.ShowReversed = true;
        study.ReversedTyped = true;
    } else {
        study.ShowReversed = true;
        // A non-fill-in pair shown reversed is typed only when auto fill-in is active.
        study.ReversedTyped = deck.AutoFIBActive == 1;
        LoadPairSide(u'A', n);
    }
    if (FI)
        ColourReversedFillIn();
}

void TFQuestion::EBFillInEnter(richview::RichEdit* box)
{
    // Emptied, a box still types in the style of what it held last.
    if (!box->document()->isEmpty())
        return;
    // Clearing drops the leftover character format, then the box types in style 1 when the pair is
    // reversed and style 2 otherwise.
    box->clearDocument();
    setTypingStyle(box, Study().ShowReversed ? 1 : 2);
}

// The anchor and cursor position are kept for SBG1AClick to restore when a glossary button is
// pressed; the visible selection is then dropped.
void TFQuestion::EBFillInExit(richview::RichEdit* box)
{
    QTextCursor cursor = box->textCursor();
    m_selectionBox = box;
    m_selectionStart = cursor.anchor();
    m_selectionEnd = cursor.position();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

void TFQuestion::ColourReversedFillIn()
{
    EBFillIn->setBackgroundColor(WindowsColor(SetUp().QCurBkGndColor));
    if (EBFillIn->document()->isEmpty())
        setTypingStyle(EBFillIn, 1);
}

void TFQuestion::ColourPairNumber()
{
    // The panel is repainted only when PairNumberColour yields a value; otherwise it keeps the
    // paint from ApplyFontsAndColours.
    if (const std::optional<int> colour = PairNumberColour())
        PaintPanel(PQNumber, *colour);
}

void TFQuestion::PlacePictureAndCompanion()
{
    TDeckSession& deck = Deck();
    const TStudyState& study = Study();
    deck.QuestionRTFFile
        = PairCompanionFile(deck.SourceFile, study.ShowReversed ? u'A' : u'Q', deck.CurrentPairNo, QStringLiteral(".RTF"));
    const bool companion = QFileInfo(deck.QuestionRTFFile).isFile();
    // A companion file alone counts as a picture. Text is hidden only when a picture is present
    // and the side's text is empty, so a picture-only side shows just the picture box.
    m_hasPicture = !deck.SideHasNoPicture || companion;
    m_hasText = !(m_hasPicture && deck.SideTextEmpty);
    ScrollBox2->setVisible(m_hasText);
    ScrollBox1->setVisible(m_hasPicture);
    image->clearPicture();
    image->setVisible(false);
    RTFEdit->setVisible(false);
    if (!m_hasPicture)
        return;

    ShowSidePicture(!study.ShowReversed);
    if (companion) {
        rvf::Document doc(rvf::StyleSheet::makeDefault());
        rtf::LoadRTFFile(deck.QuestionRTFFile, doc);
        RTFEdit->loadDocument(doc);
        RTFEdit->setVisible(true);
    }
}

void TFQuestion::FillStatusBar()
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // An empty category or "0" shows the placeholder "Category".
    PCategory->setText(pair.Category.isEmpty() || pair.Category == u"0" ? QStringLiteral("Category") : pair.Category);
    PQNumber->setText(QString::number(deck.CurrentPairNo));
    SetUpAnswerButtons(m_skipButtons, m_checkButtons);
    if (deck.CompiledKind == ckTest)
        FillTestBar();
    else
        m_main->Timer2->start();

    ShowStatusCounts({PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent});

    // Hints need text in the first note cell and EnableHints nonzero. Timer1 then starts with
    // HintFlashLit false, and both hint buttons show the lit icon.
    const bool hints = cellHasText(pair.NoteCells[0]) && s.EnableHints != 0;
    if (hints) {
        Timer1->start();
        HintFlashLit = false;
        EnableHint(true, true);
    } else {
        Timer1->stop();
        EnableHint(false, false);
    }
    SBTestHint->setEnabled(hints);
}

void TFQuestion::SetUpAnswerButtons(const QList<QPushButton*>& skips, const QList<QPushButton*>& checks) const
{
    // A test skips with its own bar's button.
    const bool test = Deck().CompiledKind == ckTest;
    const bool skipping = !test && SetUp().EnableSkip != 0 && !Study().EditorPreview;
    for (QPushButton* b : skips) {
        b->setVisible(!test);
        b->setEnabled(skipping);
    }
    for (QPushButton* b : checks)
        b->setMinimumWidth(test ? 149 : 71);
}

void TFQuestion::FillTestBar()
{
    const TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const bool coding = ProgramSettings().AllowColorCoding == 1;
    const bool timed = Deck().TimeLimitEnabled == 1;
    if (timed)
        m_main->Timer2->start();
    else
        m_main->Timer2->stop();
    PTimer->setVisible(timed);
    LRemaining->setVisible(timed);
    PQTest->setText(QString::number(deck.CurrentPairNo));
    LMaxNum->setText(QStringLiteral("Of ") + QString::number(deck.PairCount));

    m_storedAnswer.clear();
    const size_t n = size_t(deck.CurrentPairNo);
    // TestResults is indexed by pair number; an index past its end counts as not answered.
    if (n >= docs.TestResults.size() || docs.TestResults[n].Result == trNotAnswered) {
        if (coding)
            PaintPanel(PQTest, LightRed);
        MAnswer->clearDocument();
    } else {
        if (coding)
            PaintPanel(PQTest, MoneyGreen);
        // The stored answer in the deck's styles, all at 8 points.
        auto sheet = std::make_shared<rvf::StyleSheet>(*docs.RVStyleQ);
        for (rvf::TFontInfo& style : sheet->TextStyles)
            style.Size = 8;
        rvf::Document stored(sheet);
        AppendContent(docs.TestResults[n].Cells(1), stored);
        MAnswer->loadDocument(stored);
        m_storedAnswer = docs.TestResults[n].Cells(1).plainText();
    }
    const int left = deck.PairCount - AnsweredTestPairs();
    PLeftTest->setText(QString::number(left));
    BBNextUnanswered->setEnabled(left > 0 && Deck().OnePassTest != 1);
    // The completion notice appears once, when no pairs are left, and AllAnsweredNoticeShown keeps
    // it from repeating.
    if (left > 0 || Study().AllAnsweredNoticeShown)
        return;
    Study().AllAnsweredNoticeShown = true;
    const QString quote = QStringLiteral("\"");
    platform::showMessage(ApplicationTitle,
        QStringLiteral("You've completed answering all of the questions. You may exit the test by clicking on the ") + quote
            + u'x' + quote + QStringLiteral(" in the upper right hand corner of the Question form, by typing ") + quote
            + QStringLiteral("Alt-F4") + quote + QStringLiteral(" or by choosing ") + quote
            + QStringLiteral("Save Results and Exit Test") + quote + QStringLiteral(" from the main menu. "));
}

void TFQuestion::ChooseAnswerPanel()
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const bool preview = study.EditorPreview;
    study.AutoMCShown = false;
    int answerBlanks = 0;
    // Blanks are counted only for a reversed fill-in pair: 2 when a second option has text,
    // otherwise 1.
    if (deck.IsFillIn && study.ShowReversed)
        answerBlanks = cellHasText(pair.OptionCells[1]) ? 2 : 1;
    const TPanelFacts facts{cellHasText(pair.OptionCells[0]) && !study.ShowReversed, study.ShowReversed, deck.IsFillIn,
        deck.IsConjugate, answerBlanks};
    m_panel = ChooseQuestionPanel(facts);
    // In pop-up mode the snooze button takes the toggle's place, except in
    // browse mode: the toggle is the way back from it.
    SBToggleBrowse->setVisible(m_panel == TQuestionPanel::BR || (s.UsePopup != 1 && m_panel != TQuestionPanel::TM && !preview));
    switch (m_panel) {
    case TQuestionPanel::BR:
        ShowOnly(BR);
        BBFindPair->setVisible(true);
        BBFindNext->setVisible(true);
        ShowPairPosition();
        break;
    case TQuestionPanel::TM: ShowOnly(TM); break;
    case TQuestionPanel::MC: ShowChoices(); break;
    case TQuestionPanel::FI:
    case TQuestionPanel::CO: ShowTypingPanel(); break;
    case TQuestionPanel::DE: ShowOnly(DE); break;
    }
}

void TFQuestion::SizeChoiceButtons()
{
    if (!m_choiceButtonFont)
        return;
    // Width is twice the font's line height plus 12, e.g. 2 × 16 + 12 = 44 pixels; the font is
    // then reset so later shows skip the sizing.
    const int width = QFontMetrics(*m_choiceButtonFont).height() * 2 + 12;
    for (int k = 1; k <= 6; ++k)
        BBMC[size_t(k)]->setFixedWidth(width);
    m_choiceButtonFont.reset();
}

void TFQuestion::ShowChoices()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    TStudyState& study = Study();
    TCurrentPair& pair = docs.CurrentPair;
    const bool test = deck.CompiledKind == ckTest;
    SizeChoiceButtons();
    ShowOnly(MC);
    const bool own = cellHasText(pair.OptionCells[0]) && !study.ShowReversed;
    study.AutoMCShown = !own;
    const QString first = own ? pair.OptionCells[0]->plainText() : QString();
    // The first option's text selects true/false or yes/no mode, where the six numbered buttons
    // hide and the two remaining buttons carry the answer words.
    const bool trueFalse = first == u"TrueFalse Pair";
    const bool yesNo = first == u"YesNo Pair";
    BBMCAll->setToolTip({});
    BBMCNone->setToolTip({});
    if (trueFalse || yesNo) {
        Label2->clear();
        Label9->clear();
        Label3->setText(trueFalse ? QStringLiteral("The above statement is:") : QStringLiteral("The answer to"));
        Label8->setText(trueFalse ? QString() : QStringLiteral("the above question is:"));
        for (int k = 1; k <= 6; ++k)
            BBMC[size_t(k)]->setVisible(false);
        BBMCAll->setText(trueFalse ? QStringLiteral("&True") : QStringLiteral("&Yes"));
        BBMCNone->setText(trueFalse ? QStringLiteral("&False") : QStringLiteral("&No"));
        HideEmptyLabels();
        return;
    }
    Label2->setText(QStringLiteral("FIRST click on ALL buttons that match"));
    Label3->setText(QStringLiteral("the number of a correct answer"));
    Label8->setText(QStringLiteral("(NONE may be correct). THEN click"));
    Label9->setText(test ? QStringLiteral("Enter My Answer") : QStringLiteral("Check My Answer"));
    BBMCAll->setText(test ? QStringLiteral("&Enter My Answer") : QStringLiteral("&Check"));
    if (!test)
        BBMCAll->setToolTip(QStringLiteral("Check and score my answer"));
    BBMCNone->setText(QStringLiteral("&Reenable Buttons"));
    BBMCNone->setToolTip(QStringLiteral("Clear selected buttons"));
    HideEmptyLabels();
    for (int k = 1; k <= 6; ++k)
        BBMC[size_t(k)]->setEnabled(true);
    // A non-empty question is saved to WorkCells[2] and followed by one line break before the
    // numbered choices.
    if (pair.TextCell->hasText()) {
        CopyContent(*pair.TextCell, *docs.WorkCells[2]);
        AppendLineBreaks(*pair.TextCell, 1);
    } else {
        // The choices then open the text, without an empty line above them.
        pair.TextCell->clear();
    }
    ChooseChoiceOrder();
    const int count = std::clamp(deck.ChoiceCount, 0, 6);
    for (int k = 1; k <= 6; ++k)
        BBMC[size_t(k)]->setVisible(k == 1 || k <= count);
    for (int k = 1; k <= count; ++k) {
        // Choice k is written as "k. " followed by the option that MCOrder places at position k.
        AddTextParagraph(*pair.TextCell, QString::number(k) + QStringLiteral(". "), StringsStyle());
        if (const rvf::TRVTableCellData* option = GetRandomizedMC(k))
            AppendContent(*option, *pair.TextCell);
    }
    // Shown as a question now, the text is no longer empty.
    deck.SideTextEmpty = false;
}

void TFQuestion::HideEmptyLabels()
{
    for (QLabel* label : {Label2, Label3, Label8, Label9})
        label->setVisible(!label->text().isEmpty());
}

void TFQuestion::ChooseChoiceOrder()
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    // A try-again keeps the previous order unless auto multiple choice is active.
    if (study.TryAgainPending && deck.AutoMCActive != 1)
        return;
    // Choices are shuffled when randomizing is on or choices are generated, but never while
    // redisplaying. The fixed order maps each position to itself, with index 0 unused.
    // MCAnswerNumbers holds the inverse mapping.
    if ((s.RandomizeMC != 0 || study.AutoMCShown) && !deck.Redisplaying) {
        if (study.AutoMCShown)
            PickAutoChoices();
        study.MCOrder = ShuffledChoiceOrder(deck.ChoiceCount);
    } else {
        study.MCOrder = {0, 1, 2, 3, 4, 5, 6};
    }
    AutoMCPool().MCAnswerNumbers = InverseChoiceOrder(study.MCOrder);
}

void TFQuestion::ShowTypingPanel()
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const bool test = deck.CompiledKind == ckTest;
    const bool glossary = s.ShowGlossary == 1;
    const QString check = test ? QStringLiteral("&Enter My Answer") : QStringLiteral("&Check");
    if (m_panel == TQuestionPanel::CO) {
        ShowOnly(ConjugationPanel());
        BBCheckFIM->setText(check);
        ShowGlossaryPanel(PGlossaryC, glossary);
        // The answer side tells how many blanks to offer; the shown side comes back after.
        const QChar shown = Study().ShowReversed ? u'A' : u'Q';
        LoadPairSide(u'A', deck.CurrentPairNo);
        // BlankCount is read from the answer side and taken as at least 1. For example, 3 shows
        // boxes 1 to 3 and hides 4 to 6; box 1 is never hidden here.
        const int blanks = std::max(deck.BlankCount, 1);
        for (int i = 2; i <= 6; ++i) {
            LFIM[size_t(i)]->setVisible(i <= blanks);
            EFIM[size_t(i)]->setVisible(i <= blanks);
        }
        LoadPairSide(shown, deck.CurrentPairNo);
        return;
    }
    ShowOnly(FillInPanel());
    BBCheckFI->setText(check);
    ShowGlossaryPanel(PGlossaryA, glossary);
}

void TFQuestion::ShowGlossaryPanel(TGlossaryPanel* panel, bool shown)
{
    panel->setVisible(shown);
    if (!shown)
        return;
    const int set = SetUp().UseGlossarySet;
    {
        // The spin box's change signal is blocked while it is set to match setup; loading the set
        // and refilling the buttons happen directly below.
        const QSignalBlocker quiet(panel->SetNumber);
        panel->SetNumber->setValue(set);
    }
    if (LoadNewGlossarySet)
        LoadNewGlossarySet(set);
    SetupFIBGlossaryButtons();
}

void TFQuestion::ShowQuestionText()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const TStudyState& study = Study();
    TCurrentPair& pair = docs.CurrentPair;
    const bool test = deck.CompiledKind == ckTest;
    if (!deck.SideTextEmpty) {
        // A reversed fill-in pair shows its first option after two line breaks below the text.
        if (study.ShowReversed && deck.IsFillIn && cellHasText(pair.OptionCells[0])) {
            AppendLineBreaks(*pair.TextCell, 2);
            AppendContent(*pair.OptionCells[0], *pair.TextCell);
        }
        Memo1->loadDocument(*pair.TextCell);
    } else {
        Memo1->clearDocument();
    }
    const size_t n = size_t(deck.CurrentPairNo);
    // In a test, cell 0 of the pair's record gets a copy of the shown text, or a fixed note when
    // the side had none.
    if (test && n < docs.TestResults.size()) {
        rvf::TRVTableCellData& question = docs.TestResults[n].Cells(0);
        if (deck.SideTextEmpty)
            question.setParagraph(QStringLiteral("Either this question was never viewed or it had no textual content."), 0);
        else
            CopyContent(*pair.TextCell, question);
    }
    // OpenPairMedia runs after this step in FormShow and opens the file named here.
    Study().QuestionWAVFile
        = PairCompanionFile(deck.SourceFile, study.ShowReversed ? u'A' : u'Q', deck.CurrentPairNo, QStringLiteral(".WAV"));
}

void TFQuestion::ShowStoredTestAnswer()
{
    const TDeckSession& deck = Deck();
    const TDeckDocuments& docs = DeckDocuments();
    const size_t n = size_t(deck.CurrentPairNo);
    if (deck.CompiledKind != ckTest || n >= docs.TestResults.size() || docs.TestResults[n].Result == trNotAnswered)
        return;
    const TTestResultRec& record = docs.TestResults[n];
    if (m_panel == TQuestionPanel::MC) {
        static const QStringList words{
            QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("Yes"), QStringLiteral("No")};
        // A stored True, False, Yes or No answer leaves the buttons unchanged.
        if (words.contains(m_storedAnswer))
            return;
        const bool all = m_storedAnswer == u"All Of The Above";
        for (int k = 1; k <= 6; ++k) {
            QPushButton* b = BBMC[size_t(k)];
            // "All Of The Above" disables button 1 and every visible button. Otherwise each
            // "Number k" found in the stored text disables button k.
            if ((all && (k == 1 || b->isVisibleTo(MC))) || m_storedAnswer.contains(QStringLiteral("Number %1").arg(k)))
                b->setEnabled(false);
        }
    } else if (m_panel == TQuestionPanel::FI) {
        rvf::Document typed(DeckDocuments().RVStyleQ);
        AppendContent(record.Cells(1), typed);
        EBFillIn->loadDocument(typed);
    } else if (m_panel == TQuestionPanel::CO) {
        // Record cells 3 to 8 fill boxes 1 to 6, and boxes 3 and up are skipped when hidden. An
        // empty cell becomes one empty paragraph in style 2, so the box still types in the answer
        // style.
        for (int i = 1; i <= 6; ++i) {
            if (i > 2 && !EFIM[size_t(i)]->isVisibleTo(CO))
                continue;
            rvf::Document blank(DeckDocuments().RVStyleQ);
            if (record.Cells(2 + i).isEmpty())
                blank.addParagraph(u"", 2);
            else
                AppendContent(record.Cells(2 + i), blank);
            EFIM[size_t(i)]->loadDocument(blank);
        }
    }
}

void TFQuestion::FocusAnswerPanel()
{
    switch (m_panel) {
    case TQuestionPanel::DE: BBDispAns->setFocus(); break;
    case TQuestionPanel::MC: BBMCAll->setFocus(); break;
    case TQuestionPanel::FI: EBFillIn->setFocus(); break;
    case TQuestionPanel::CO: EFIM[1]->setFocus(); break;
    case TQuestionPanel::BR: BBNextQuestion->setFocus(); break;
    case TQuestionPanel::TM: BBStartTimed->setFocus(); break;
    }
}

void TFQuestion::FormResize()
{
    FitTypingBoxes();
    CentreText();
}

void TFQuestion::FitTypingBoxes()
{
    // Scaled, the typing boxes take a share of every pixel the window grows.
    const bool scaled = SetUp().ScaleFIB == 1;
    // Extra is the window's height over its minimum, never below 0. For example, 100 extra pixels
    // give the fill-in box 35 + 50 = 85. With box 2 visible but not box 3, rows is 4, so each
    // conjugation box gets 22 + 25 = 47. Unscaled heights follow the font, with floors of 35 and
    // 22.
    const int extra = std::max(0, height() - minimumHeight());
    if (FI)
        EBFillIn->setFixedHeight(scaled ? 35 + extra / 2 : std::max(35, EBFillIn->fontMetrics().height() + 14));
    if (!CO)
        return;
    const int rows = EFIM[3]->isVisibleTo(CO) ? 6 : EFIM[2]->isVisibleTo(CO) ? 4 : 2;
    for (int i = 1; i <= 6; ++i) {
        richview::RichEdit* box = EFIM[size_t(i)];
        box->setFixedHeight(scaled ? 22 + extra / rows : std::max(22, box->fontMetrics().height() + 10));
    }
}

void TFQuestion::FormHide()
{
    LeaveQuestion(false);
}

void TFQuestion::KeepPlaces() const
{
    KeepPlace(QuestionWindowPlace());
}

void TFQuestion::HideMinus()
{
    m_popupEnabled = false;
    LeaveQuestion(true);
}

void TFQuestion::LeaveQuestion(bool keepOpen)
{
    const TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    m_main->SetItemEnabled(m_main->FileExitQA, false);
    Timer1->stop();
    // Nothing of this window ticks on while the answer is up.
    Timer2->stop();
    KeepPlaces();
    ClosePairMedia();
    // Pending events run once media is closed and before the try-again flag is cleared.
    QCoreApplication::processEvents();
    study.TryAgainPending = false;
    if (!deck.DeckOpen || deck.Redisplaying || !AnswerWindowSeam().Show)
        return;
    const bool scored = s.QAMode < qmBrowse;
    // Scored means a mode before browse. HideMinus hands over whenever the window is not
    // question-only and the mode is scored. FormHide also requires KeepQOpen at 0, and editor
    // preview there overrides both question-only and the scored test.
    const bool handOver = keepOpen ? s.QOnly != 1 && scored
                                   : s.KeepQOpen == 0 && (s.QOnly != 1 || study.EditorPreview) && (scored || study.EditorPreview);
    if (handOver)
        AnswerWindowSeam().Show();
}

void TFQuestion::EnableHint(bool enabled, bool lit)
{
    // The question icon shows only when the hint is both enabled and lit; otherwise the
    // information icon shows. Both hint buttons get the same state.
    const QIcon glyph = StandardIcon(enabled && lit ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation);
    for (QToolButton* b : {SBHint, SBTestHint}) {
        b->setEnabled(enabled);
        b->setIcon(glyph);
        b->repaint();
    }
}

rvf::TRVTableCellData* TFQuestion::GetRandomizedMC(int position) const
{
    // Position k maps to slot MCOrder[k], and slot s to OptionCells[s - 1]. Positions or slots
    // outside 1 to 6 yield null.
    if (position < 1 || position > 6)
        return nullptr;
    const int slot = Study().MCOrder[size_t(position)];
    return slot >= 1 && slot <= 6 ? DeckDocuments().CurrentPair.OptionCells[size_t(slot - 1)] : nullptr;
}

void TFQuestion::SetupFIBGlossaryButtons()
{
    // The ten buttons are labelled with entries firstEntry to firstEntry + 9, that is 1 to 10 or
    // 11 to 20, on the conjugation or fill-in panel according to the panel shown.
    const bool conjugate = m_panel == TQuestionPanel::CO;
    TGlossaryPanel* panel = conjugate ? PGlossaryC : PGlossaryA;
    const int firstEntry = FirstGlossaryEntry();
    for (int k = 0; k < 10; ++k) {
        const int entry = firstEntry + k;
        QToolButton* b = panel->Buttons[size_t(k)];
        b->setText(GlossaryButtonFace(entry));
        b->setFont(GlossaryButtonFont(entry));
    }
    panel->update();
}
