/*
 * Shows the pair editor and hides it again. FormShow runs two steps in order: ShowWindowState
 * places and lays out the window from the stored editor settings, then ShowPairState fills the
 * pages for the pair. ShowPairState picks the page, hides the study windows and sets up the Files
 * page. It then gives every rich box the deck's style sheet and colours, fills the boxes either
 * with placeholders or from the pair's cells in the deck table, and focuses the page's main box.
 * The state shared across both steps lives in the EditorState, Deck and SetUp singletons.
 * m_settingsRead keeps the settings read at show, so FormHide can hand WriteEditorSettings both
 * the old and the current values.
 */
#include "editor/TFEditor.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/Warnings.h"
#include "editor/AnswerPage.h"
#include "editor/BoxRows.h"
#include "editor/CategoryList.h"
#include "editor/EditorDecisions.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/EditorTexts.h"
#include "editor/EditorWidgets.h"
#include "editor/FilesPage.h"
#include "editor/FilesPageState.h"
#include "editor/FormatToolBar.h"
#include "editor/GlossaryPanel.h"
#include "editor/HintsPage.h"
#include "editor/PairTypes.h"
#include "editor/QuestionPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TableViewPage.h"
#include "platform/WinPath.h"
#include "richview/QtStyles.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFQuestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

// Showing the editor (FormShow, in its numbered steps) loads the pair
// CurrentPairNo or sets up a new one; hiding it (FormHide) gives the main
// window its commands back and writes the window's settings.

namespace winpath = platform::winpath;

namespace {

// The seam's Visible is a callable that may be unset. An unset one counts as not visible, so it is
// tested before it is called.
bool AnswerWindowVisible()
{
    const TAnswerWindowSeam& answer = AnswerWindowSeam();
    return answer.Visible && answer.Visible();
}

// A cell's content as a document the boxes show, on the deck's style sheet.
rvf::Document CellDocument(const rvf::Document& cell)
{
    rvf::Document doc(DeckDocuments().RVStyleQ);
    rvf::ReplaceRichContent(cell, doc);
    return doc;
}

// A one-paragraph document on the deck's question style sheet, in style number styleNo. It is used
// for the placeholders shown in a new pair's boxes.
rvf::Document TextDocument(const QString& text, int styleNo)
{
    rvf::Document doc(DeckDocuments().RVStyleQ);
    doc.setParagraph(text, styleNo);
    return doc;
}

// Besides emptying the box, this sets the style its first typed character takes, so text typed
// into a blank box does not take a style left over from the pair shown before.
void ShowEmptyForTyping(richview::RichEdit* box, int styleNo)
{
    box->clearDocument();
    box->setTypingStyle(styleNo);
}

const char* const PlainSourceWarningText
    = "While Quorvane can edit the older .qzs file format, this format does not support the new Unicode and mixed font "
      "capabilities that were added starting with v10.0. If you wish to continue working with this file in the .qzs "
      "format, use only the default Q and A fonts that are set in Options|Colors/Fonts and avoid using any of the 'font "
      "effects' (bold, underline, etc.). ";

} // namespace

void TFEditor::FormShow()
{
    // The wait cursor is pushed once and restored once around both steps, so the override stack
    // stays balanced.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ShowWindowState();
    ShowPairState();
    QGuiApplication::restoreOverrideCursor();
}

void TFEditor::ShowWindowState()
{
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    m_main->EditorBusy = true;
    state.EditorClosing = false;
    WarnPlainSource();
    setFont(m_main->font());
    state.EditorShown = true;
    s.AutoPilot = 0;
    // PlaceWindow reads the settings into m_settingsRead, so it must run before the table font
    // size below is taken from them.
    PlaceWindow();
    LayOutRows();
    TableView->SETableFont->setValue(m_settingsRead.EditorTableFontSize);
    ApplyLiveSpelling();
    deck.NewlyOpened = false;
    // The formatting toolbar shows only for rich sources. A plain source keeps the fonts set in
    // the options.
    ToolBar1->setVisible(deck.IsRichSource);
    m_main->SetEditorCommands(true);
    ApplyToolTips(s.EnableTips == 1);
    // The glossary panels follow the main window's glossary command: they show when its text
    // contains "Hide".
    ShowGlossaryPanels(m_main->VndShowGlossary->text().contains(u"Hide"));
    const TProgramSettings& program = ProgramSettings();
    TableView->CBOneLineTable->setChecked(program.OneLineTable == 1);
    TPanel1->CBAutoResetPage->setChecked(program.AutoResetPage == 1);
    TPanel1->CBOpenToQuickDeck->setChecked(program.OpenToQuickDeck == 1);
    TakeSkinColor(*TabSet);
}

void TFEditor::ShowPairState()
{
    TEditorState& state = EditorState();
    const TDeckSession& deck = Deck();
    ChooseShowingPage();
    HideStudyWindows();
    const bool newPair = state.AddingPair;
    // The companion file names depend on CurrentPairNo, so they are rebuilt on each show, for a
    // new pair as well.
    ShowFilesPage(deck.CurrentPairNo, newPair);
    for (QWidget* button :
        std::initializer_list<QWidget*>{TPanel1->BBSpellPair, TPanel1->BBFind, TPanel1->BBCopyPairTo, TPanel1->BBMovePairTo})
        SetControlEnabled(button, true);
    // ApplyBoxLook unchecks all six choice boxes. It must come before LoadExistingPair, whose
    // LoadAnswerSide then checks only the stored ones.
    ApplyBoxLook();
    SetCaption(newPair);
    // StoreShownPair writes the boxes to this number, not to CurrentPairNo. Commands change
    // CurrentPairNo before they store, and the boxes still hold this pair.
    m_shownPairNo = deck.CurrentPairNo;
    if (newPair)
        SetUpNewPair();
    else
        LoadExistingPair();
    // The table view page is refreshed here only when it is the page being shown.
    if (PageIndex() == epTableView)
        BBUpdateGridClick();
    FocusShownBox();
    state.EditorResizeBlocked = false;
    // The window's minimum follows what its pages need in the font and look in use.
    layout()->activate();
}

void TFEditor::WarnPlainSource()
{
    TEditorState& state = EditorState();
    // The warning shows only while PlainSourceWarningDue is set, the source is plain and the
    // warning kind is enabled. Clearing the flag first makes it show once until something sets the
    // flag again.
    if (!state.PlainSourceWarningDue || Deck().IsRichSource || !WarningEnabled(wpEditingPlainSource))
        return;
    state.PlainSourceWarningDue = false;
    ShowWarning(wpEditingPlainSource, QStringLiteral("Editing .QZS Files"),
        QString::fromLatin1(PlainSourceWarningText) + QStringLiteral("\r\n\r\n")
            + QStringLiteral("If you wish to be able to use these capabilities with this file, exit the Editor ")
            + QStringLiteral("and save the file as a .qzu file using the File|Save As main menu selection."));
}

void TFEditor::PlaceWindow()
{
    m_settingsRead = ReadEditorSettings();
    ReadEditorSwitches();
    const TEditorSettings& k = m_settingsRead;
    const QRect desktop = screen()->virtualGeometry();
    // EditorWindowPosition receives the stored corner, the desktop size and whether there is a
    // single screen, and returns where the window goes.
    move(EditorWindowPosition(k.EditorLeft, k.EditorTop, desktop.size(), QGuiApplication::screens().size() == 1));
    // A size that no screen can show is kept within the desktop.
    const QSize minimum = EditorWidths(screen()->logicalDotsPerInch()).Minimum;
    // The upper bound is raised to at least the minimum so that std::clamp always gets lo <= hi.
    // For example, with a minimum width of 800 on a 1920-wide desktop, a stored 2500 gives 1920
    // and a stored 300 gives 800. On a 640-wide desktop the bound becomes 800, and the width is
    // 800.
    resize(std::clamp(k.EditorWidth, minimum.width(), std::max(minimum.width(), desktop.width())),
        std::clamp(k.EditorHeight, minimum.height(), std::max(minimum.height(), desktop.height())));
    PlaceSplitter(Question->SplitterQ, k.EdSplitterQTop);
    PlaceSplitter(Answer->SplitterA, k.EdSplitterATop);
    PlaceSplitter(QuickDeck->SplitterQD, k.EdSplitterQDTop);
    PlaceSplitter(Hints->SplitterHC, k.EdSplitterHCTop);
    Files->SEPGRes->setValue(k.PGRes);
}

void TFEditor::LayOutRows(bool afterSplitter)
{
    const qreal dpi = screen()->logicalDotsPerInch();
    // The choice rows use a different threshold when laid out after a splitter move. All four row
    // layouts then take the current screen's logical dpi.
    Question->ChoiceRows->setThreshold(afterSplitter ? ChoiceRowsThresholdAfterSplitter : ChoiceRowsThreshold);
    for (BoxRowsLayout* rows : {Question->ChoiceRows, Answer->FillInRows, Hints->Hints.Rows, Hints->Comments.Rows})
        rows->setDotsPerInch(dpi);
}

void TFEditor::ChooseShowingPage()
{
    const TProgramSettings& program = ProgramSettings();
    // Only the inputs are gathered here. ShowingPage decides which page opens, from the current
    // page, the two settings, whether a pair is being added, and which study window is up.
    TShowingPageInputs in;
    in.CurrentPage = PageIndex();
    in.OpenToQuickDeck = program.OpenToQuickDeck == 1;
    in.AutoResetPage = program.AutoResetPage == 1;
    in.AddingPair = EditorState().AddingPair;
    in.QuestionWindowVisible = m_main->FQuestion && m_main->FQuestion->isVisible();
    in.AnswerWindowVisible = AnswerWindowVisible();
    in.ShownReversed = Study().ShowReversed;
    SetPageIndex(ShowingPage(in));
}

void TFEditor::HideStudyWindows()
{
    // Their hide handlers must neither record an answer nor pick a pair.
    TDeckSession& deck = Deck();
    // DeckOpen is restored to its earlier value rather than set to true, so a deck that was closed
    // stays closed.
    const bool open = deck.DeckOpen;
    deck.DeckOpen = false;
    if (m_main->FQuestion && m_main->FQuestion->isVisible())
        m_main->FQuestion->HideWindow();
    if (AnswerWindowVisible() && AnswerWindowSeam().Hide)
        AnswerWindowSeam().Hide();
    deck.DeckOpen = open;
}

void TFEditor::ApplyToolTips(bool on)
{
    // m_toolTips keeps each widget's tip text. Turning tips off sets an empty tip but leaves the
    // map intact, so turning them on again restores every text.
    for (auto it = m_toolTips.cbegin(); it != m_toolTips.cend(); ++it)
        it.key()->setToolTip(on ? it.value() : QString());
}

void TFEditor::ShowFilesPage(int pairNo, bool newPair)
{
    TDeckSession& deck = Deck();
    TEditorState& state = EditorState();
    const QString& source = deck.SourceFile;
    deck.QuestionRTFFile = PairCompanionFile(source, u'Q', pairNo, QStringLiteral(".RTF"));
    deck.AnswerRTFFile = PairCompanionFile(source, u'A', pairNo, QStringLiteral(".RTF"));
    state.QuestionWAVFile = PairCompanionFile(source, u'Q', pairNo, QStringLiteral(".WAV"));
    state.AnswerWAVFile = PairCompanionFile(source, u'A', pairNo, QStringLiteral(".WAV"));
    // chopped drops the source's last four characters, its extension, before "INT.WAV" is added:
    // "deck.qzu" gives "deckINT.WAV". The min keeps a source shorter than four characters from
    // being chopped past its start.
    const QString introWav = source.chopped(std::min<qsizetype>(4, source.size())) + QStringLiteral("INT.WAV");
    const QString introFound = winpath::resolveExisting(introWav);
    // When resolveExisting yields an empty string, the built name is kept so the Files page still
    // has a name to use.
    state.IntroWAVFile = introFound.isEmpty() ? introWav : introFound;
    deck.QuestionJPGFile = PairCompanionFile(source, u'Q', pairNo, QStringLiteral(".JPG"));
    deck.AnswerJPGFile = PairCompanionFile(source, u'A', pairNo, QStringLiteral(".JPG"));

    const rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    // Cells are read only for an existing pair whose row is in the table. Pairs are numbered from
    // 1, so pair n is row n-1. A new or out-of-range pair gets empty media and graphic names.
    const bool inTable = !newPair && table && pairNo >= 1 && pairNo <= table->RowCount();
    const auto cellName = [&](int column) { return inTable ? table->cellText(pairNo - 1, column) : QString(); };
    // A recorded sound counts only on the question side, as a WAV or an mp3 companion. The answer
    // side passes false to MediaControls.
    const bool recordedSound = QFileInfo::exists(state.QuestionWAVFile)
        || QFileInfo::exists(PairCompanionFile(source, u'Q', pairNo, QStringLiteral(".mp3")));
    // Each side binds its controls to the enable flags MediaControls and PictureControls work out,
    // so the loop below can treat both sides alike.
    const struct {
        TSideFileControls& controls;
        TMediaControls media;
        TPictureControls picture;
        QString mediaName;
        QString graphicName;
    } sides[] = {
        {Files->Question, MediaControls(recordedSound, !cellName(pcQMedia).isEmpty()),
            PictureControls(QFileInfo::exists(deck.QuestionRTFFile), QFileInfo::exists(deck.QuestionJPGFile),
                !cellName(pcQGraphic).isEmpty()),
            cellName(pcQMedia), cellName(pcQGraphic)},
        {Files->Answer, MediaControls(false, !cellName(pcAMedia).isEmpty()),
            PictureControls(
                QFileInfo::exists(deck.AnswerRTFFile), QFileInfo::exists(deck.AnswerJPGFile), !cellName(pcAGraphic).isEmpty()),
            cellName(pcAMedia), cellName(pcAGraphic)},
    };
    for (const auto& side : sides) {
        TSideFileControls& c = side.controls;
        c.MediaBox->setText(side.mediaName);
        SetControlEnabled(c.MediaBox, side.media.MediaBox);
        SetControlEnabled(c.MediaBrowse, side.media.Browse);
        SetControlEnabled(c.MediaPlay, side.media.Play);
        // The graphic name is shown only when the picture flags allow it. Otherwise the box is
        // blanked even though the cell holds a name.
        c.GraphicBox->setText(side.picture.ShowsName ? side.graphicName : QString());
        SetControlEnabled(c.GraphicBox, side.picture.GraphicBox);
        SetControlEnabled(c.GraphicBrowse, side.picture.Browse);
        SetControlEnabled(c.GraphicDisplay, side.picture.Display);
        SetControlEnabled(c.PasteGraphic, side.picture.PasteGraphic);
        SetControlEnabled(c.DeletePasted, side.picture.DeletePasted);
    }
}

void TFEditor::ApplyBoxLook()
{
    const TDeckSetUp& s = SetUp();
    const std::shared_ptr<rvf::StyleSheet>& sheet = DeckDocuments().RVStyleQ;
    // Paragraph style 0's alignment follows the Center setting. This is skipped when there is no
    // sheet or it has no paragraph styles.
    if (sheet && !sheet->ParaStyles.empty())
        sheet->ParaStyles[0].Alignment = s.Center == 1 ? rvf::rvaCenter : rvf::rvaLeft;
    const QColor questionBack = richview::qColorOf(rvf::TColor(s.QCurBkGndColor), Qt::white);
    const QColor answerBack = richview::qColorOf(rvf::TColor(s.ACurBkGndColor), Qt::white);
    std::vector<richview::RichEdit*> questionSide{Question->QMemo, QuickDeck->QQDMemo};
    questionSide.insert(questionSide.end(), Hints->Hints.Boxes.begin(), Hints->Hints.Boxes.end());
    for (richview::RichEdit* box : RichBoxes()) {
        if (box->styles() != sheet)
            box->setStyles(sheet);
        // The question memos and the hint boxes take DefaultBiDirQ. Every other box, the choice
        // boxes included, takes DefaultBiDirA.
        const bool question = std::find(questionSide.begin(), questionSide.end(), box) != questionSide.end();
        box->setRightToLeft((question ? s.DefaultBiDirQ : s.DefaultBiDirA) == 1);
    }
    std::vector<richview::RichEdit*> questionBacked{Question->QMemo, QuickDeck->QQDMemo};
    questionBacked.insert(questionBacked.end(), Question->EMC.begin(), Question->EMC.end());
    std::vector<richview::RichEdit*> answerBacked{Answer->AMemo, QuickDeck->AQDMemo};
    answerBacked.insert(answerBacked.end(), Answer->EFIB.begin(), Answer->EFIB.end());
    // Backgrounds use the current colours, with white when a colour cannot be converted. The
    // choice boxes take the question colour and the fill-in boxes the answer colour.
    for (richview::RichEdit* box : questionBacked)
        box->setBackgroundColor(questionBack);
    for (richview::RichEdit* box : answerBacked)
        box->setBackgroundColor(answerBack);
    for (QCheckBox* check : Question->CBMC)
        check->setChecked(false);
}

void TFEditor::SetCaption(bool newPair)
{
    const TDeckSession& deck = Deck();
    const QString file = winpath::fileName(deck.SourceFile).toUpper();
    const QString number = QString::number(deck.CurrentPairNo);
    // For example, adding pair 12 to a source named deck.qzu gives a title ending "Adding Pair 12
    // To DECK.QZU". Editing pair 3 of 40 gives one ending "Editing Pair 3 Of 40 In DECK.QZU".
    setWindowTitle(newPair ? QStringLiteral("Quorvane Q&A Editor - Adding Pair ") + number + QStringLiteral(" To ") + file
                           : QStringLiteral("Quorvane Q&A Editor - Editing Pair ") + number + QStringLiteral(" Of ")
                + QString::number(deck.PairCount) + QStringLiteral(" In ") + file);
}

void TFEditor::SetNavigation(bool first, bool last)
{
    // At the first pair, Start and Down are disabled; at the last, Up and End.
    TPanel1->BBStart->setEnabled(!first);
    TPanel1->BBDown->setEnabled(!first);
    TPanel1->BBUp->setEnabled(!last);
    TPanel1->BBEnd->setEnabled(!last);
}

void TFEditor::SetUpNewPair()
{
    TEditorState& state = EditorState();
    const TDeckSession& deck = Deck();
    // A new pair counts as edited from the start, so moving away from it stores it.
    state.PairEdited = true;
    // Before the new pair there is always another; after it only while it was inserted.
    const bool beyondEnd = deck.CurrentPairNo > deck.PairCount;
    // With 20 pairs, a pair added at the end is number 21: Start is on, Up is off and End is off.
    // A pair inserted as number 5 has Up and End on.
    TPanel1->BBStart->setEnabled(deck.CurrentPairNo > 1);
    TPanel1->BBDown->setEnabled(true);
    TPanel1->BBUp->setEnabled(deck.CurrentPairNo < deck.PairCount);
    TPanel1->BBEnd->setEnabled(!beyondEnd);
    // A remembered type outside the range pkStandard..pkConjugate is pulled back to its nearest
    // end.
    const int type = std::clamp(state.NewPairType, int(pkStandard), int(pkConjugate));
    ApplyPairType(type);
    // The question placeholder uses style 1 and the answer placeholder style 2. Each document is
    // loaded into both the page's box and the quick deck box.
    const rvf::Document question = TextDocument(QuestionPlaceholder, 1);
    const rvf::Document answer = TextDocument(AnswerPlaceholder, 2);
    Question->QMemo->loadDocument(question);
    QuickDeck->QQDMemo->loadDocument(question);
    Answer->AMemo->loadDocument(answer);
    QuickDeck->AQDMemo->loadDocument(answer);
    for (int k = 0; k < 6; ++k) {
        ShowEmptyForTyping(Question->EMC[size_t(k)], 2);
        ShowEmptyForTyping(Answer->EFIB[size_t(k)], 2);
    }
    const int notesStyle = SetUp().AnswerFontForStrings;
    for (int k = 0; k < 3; ++k) {
        ShowEmptyForTyping(Hints->Hints.Boxes[size_t(k)], notesStyle);
        ShowEmptyForTyping(Hints->Comments.Boxes[size_t(k)], notesStyle);
    }
    for (const TSideFileControls* side : {&Files->Question, &Files->Answer}) {
        side->MediaBox->clear();
        side->GraphicBox->clear();
    }
    // The arguments match the All, None and Correct buttons: a true/false or yes/no pair starts on
    // All, a multiple-choice pair on Correct.
    SetAnswerButtons(type == pkTrueFalse || type == pkYesNo, false, type == pkMultipleChoice);
}

void TFEditor::LoadExistingPair()
{
    const TDeckSession& deck = Deck();
    const int pairNo = deck.CurrentPairNo;
    // Navigation is set from the pair number before loading, so it holds even when the load below
    // returns early.
    SetNavigation(pairNo <= 1, pairNo >= deck.PairCount);
    // Both LoadPairSide calls fill DeckDocuments().CurrentPair. The question side must therefore
    // be copied into the boxes before the answer side is loaded over it.
    if (!DeckDocuments().DeckTable || pairNo < 1 || pairNo > deck.PairCount || !LoadPairSide(u'Q', pairNo))
        return;
    // std::exchange clears the stale flag and returns its old value, so the list is rebuilt once
    // for each time it was marked stale.
    if (std::exchange(Deck().EditorCategoriesStale, false))
        RebuildCategoryList();
    // PairCategory is indexed by pair number, and "0" stands for no category (StoreShownPair
    // writes it). A number beyond the array also shows no category.
    const QString category = deck.PairCategory.size() > size_t(pairNo) ? deck.PairCategory[size_t(pairNo)] : QString();
    ShowCategory(category == u"0" ? QString() : category);
    LoadQuestionSide();
    // ShownPairType reflects the type ApplyPairType set in LoadQuestionSide.
    if (LoadPairSide(u'A', pairNo))
        LoadAnswerSide(ShownPairType());
}

void TFEditor::LoadQuestionSide()
{
    const TDeckSession& deck = Deck();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // The type comes from the first option cell's plain text together with the deck's fill-in and
    // conjugate flags. A true/false or yes/no pair is marked in that cell when it is stored.
    ApplyPairType(StoredPairType(pair.OptionCells[0]->plainText(), deck.IsFillIn, deck.IsConjugate));
    const rvf::Document text = CellDocument(*pair.TextCell);
    Question->QMemo->loadDocument(text);
    QuickDeck->QQDMemo->loadDocument(text);
    for (int k = 0; k < 6; ++k)
        Question->EMC[size_t(k)]->loadDocument(CellDocument(*pair.OptionCells[size_t(k)]));
    for (int k = 0; k < 3; ++k)
        Hints->Hints.Boxes[size_t(k)]->loadDocument(CellDocument(*pair.NoteCells[size_t(k)]));
}

void TFEditor::LoadAnswerSide(int pairType)
{
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // For choice types, the stored answer code sets the All/None/Correct buttons and the choice
    // checks. The checks are only turned on here, since ApplyBoxLook cleared them all.
    if (pairType == pkMultipleChoice || pairType == pkTrueFalse || pairType == pkYesNo) {
        const TAnswerCodeChecks checks = AnswerCodeChecks(pair.AnswerCode);
        SetAnswerButtons(checks.All, checks.None, checks.Correct);
        for (size_t k = 0; k < checks.Choices.size(); ++k) {
            if (checks.Choices[k])
                Question->CBMC[k]->setChecked(true);
        }
    } else {
        SetAnswerButtons(false, false, Question->RBCorrect->isChecked());
    }
    // A non-standard pair with an empty answer text shows the header placeholder. StoreShownPair
    // stores that placeholder as an empty cell, so showing and storing leave the cell as it was.
    const rvf::Document text = pair.TextCell->isEmptyOrOneEmptyText() && pairType != pkStandard
        ? TextDocument(AnswerHeaderPlaceholder, 2)
        : CellDocument(*pair.TextCell);
    Answer->AMemo->loadDocument(text);
    QuickDeck->AQDMemo->loadDocument(text);
    for (int k = 0; k < 6; ++k)
        Answer->EFIB[size_t(k)]->loadDocument(CellDocument(*pair.OptionCells[size_t(k)]));
    for (int k = 0; k < 3; ++k)
        Hints->Comments.Boxes[size_t(k)]->loadDocument(CellDocument(*pair.NoteCells[size_t(k)]));
}

void TFEditor::RebuildCategoryList()
{
    TDeckSession& deck = Deck();
    TEditorState& state = EditorState();
    TGlobals& g = Globals();
    // The names are rebuilt from every pair's category, and the count is kept in the editor state
    // for StoredCategory.
    state.CategoryCount = RebuildCategoryNames(deck.PairCategory, deck.PairCount, g.CategoryNames);
    QComboBox* box = TPanel1->ECategory;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(SortedCategories(g.CategoryNames, state.CategoryCount));
}

void TFEditor::ShowCategory(const QString& category)
{
    QComboBox* box = TPanel1->ECategory;
    const QSignalBlocker quiet(box);
    // The list's entry is made the current one too: a box whose text is not its
    // current entry takes the entry when the focus leaves it, which would count
    // as a change of the pair and have the next move store it.
    box->setCurrentIndex(box->findText(category, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // A category absent from the list gets index -1 from findText, so no entry is current and the
    // edit text alone shows it. An empty category clears the box the same way.
    box->setEditText(category);
}

void TFEditor::FocusShownBox()
{
    TEditorState& state = EditorState();
    state.PairEdited = false;
    richview::RichEdit* box = PageIndex() == epQuestion ? Question->QMemo
        : PageIndex() == epAnswer                       ? Answer->AMemo
        : PageIndex() == epQuickDeck                    ? QuickDeck->QQDMemo
                                                        : nullptr;
    // The hints, files and table view pages have no box to focus.
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    const bool question = IsQuestionBox(box);
    const QString text = box->toPlainText();
    if (text == (question ? QuestionPlaceholder : AnswerPlaceholder)) {
        box->selectAll();
        state.PairEdited = true;
    } else if (text.contains(question ? DummyQuestion : DummyAnswer)) {
        box->selectAll();
    }
    // The showing enters the box, also when it kept the focus or the window is not yet active:
    // what is typed over it, or into it while empty, takes the side's text style.
    if (HoldsTextToTypeOver(text, question))
        box->setTypingStyle(question ? 1 : 2);
    if (box == QuickDeck->QQDMemo)
        QQDMemoEnter();
}

TEditorSettings TFEditor::CurrentSettings() const
{
    TEditorSettings k;
    // A snapshot of the window's geometry, its four splitter positions and the two spin box
    // values, in the form ReadEditorSettings returns.
    k.EditorLeft = pos().x();
    k.EditorTop = pos().y();
    k.EditorWidth = width();
    k.EditorHeight = height();
    k.EdSplitterQTop = SplitterTop(Question->SplitterQ);
    k.EdSplitterATop = SplitterTop(Answer->SplitterA);
    k.EdSplitterQDTop = SplitterTop(QuickDeck->SplitterQD);
    k.EdSplitterHCTop = SplitterTop(Hints->SplitterHC);
    k.PGRes = Files->SEPGRes->value();
    k.EditorTableFontSize = TableView->SETableFont->value();
    return k;
}

void TFEditor::FormHide()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The shown pair's type is saved before EditorShown is cleared.
    LeaveShownPair();
    EditorState().EditorShown = false;
    // During a preview the main window does not get its commands back, since the preview returns
    // to the editor.
    if (!Study().EditorPreview)
        m_main->SetEditorCommands(false);
    if (PageIndex() == epQuestion && isActiveWindow())
        Question->QMemo->setFocus(Qt::OtherFocusReason);
    const TEditorSettings now = CurrentSettings();
    WriteEditorSettings(now, m_settingsRead);
    // The written settings become the new baseline for the next hide.
    m_settingsRead = now;
    QGuiApplication::restoreOverrideCursor();
}

void TFEditor::LeaveShownPair()
{
    CloseEditorPlayer();
    // SetUpNewPair starts the next new pair with this type, after clamping it.
    EditorState().NewPairType = ShownPairType();
}
