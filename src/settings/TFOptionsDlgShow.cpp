/*
 * Moves the settings into the dialog's controls and back, and keeps the controls' enabled states
 * consistent while the dialog is open. FormShow clamps the image set, fills the skin list, stops
 * the study timers and picks the page. It then shows EntriesFromSettings through ShowEntries, sets
 * what is enabled, and last remembers the options that OK compares with. Entries reads the same
 * controls back into a TOptionsEntries, and CheckedMode turns the mode buttons into a mode number
 * for both. The click handlers wired in ConnectHandlers change only what is enabled or checked, so
 * nothing reaches the settings before OK. FormHide saves the page and restarts the timers that
 * FormShow stopped.
 */
#include "settings/TFOptionsDlg.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/WinPath.h"
#include "settings/CategoryChoices.h"
#include "settings/SettingsDialogs.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "study/AnswerRules.h"
#include "study/StudyImages.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

// Showing the settings in the controls, taking them back, and the rules by
// which controls are enabled while the dialog is open.

namespace {

// A radio button that may also be left unchecked, as when a setting names
// neither of its pair.
void SetRadio(QRadioButton* button, bool on)
{
    // Qt ignores unchecking the checked button of an auto-exclusive group, so exclusivity is
    // switched off around the change. This lets a pair show neither button.
    if (button->isChecked() == on)
        return;
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

void ShowNumber(QLineEdit* box, int value)
{
    box->setText(QString::number(value));
}

void Enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

} // namespace

void TFOptionsDlg::ConnectHandlers()
{
    connect(OKBtn, &QPushButton::clicked, this, &TFOptionsDlg::AnyOptionOKClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFOptionsDlg::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TFOptionsDlg::HelpBtnClick);
    // One handler serves the four colour buttons, and the lambda tells it which button was
    // pressed.
    for (QPushButton* button : {BBMWColor, BBQColor, BBAColor, BBIntColor})
        connect(button, &QPushButton::clicked, this, [this, button] { BBMWColorClick(button); });
    connect(BBQFont, &QPushButton::clicked, this, &TFOptionsDlg::BBQFontClick);
    connect(BBAFont, &QPushButton::clicked, this, &TFOptionsDlg::BBAFontClick);
    connect(BBMDFont, &QPushButton::clicked, this, &TFOptionsDlg::BBMDFontClick);
    for (QPushButton* button : {BBQFontColor, BBAFontColor, BBMDFontColor})
        connect(button, &QPushButton::clicked, this, [this, button] { BBFontColorClick(button); });
    connect(BBBatchFontOps, &QPushButton::clicked, this, &TFOptionsDlg::BBBatchFontOpsClick);
    // Each browse button is paired with the box it fills, and the box pointer is copied into the
    // lambda by an init-capture.
    for (const auto& [button, box] : {std::pair{BFLSDir, EditStartDir}, std::pair{BGraphicsDir, EditGraphicsDir},
             std::pair{BAVDir, EditSoundDir}, std::pair{BCJDir, EditCJDir}})
        connect(button, &QPushButton::clicked, this, [this, edit = box] { BFLSDirClick(edit); });
    connect(BTextEditor, &QPushButton::clicked, this, [this] { BTextEditorClick(ETextEditor); });
    connect(BGraphicsEditor, &QPushButton::clicked, this, [this] { BTextEditorClick(EGraphicsEditor); });
    connect(BBToggleImageList, &QPushButton::clicked, this, &TFOptionsDlg::BBToggleImageListClick);
    connect(RBUseNamedRange, &QRadioButton::clicked, this, &TFOptionsDlg::RBUseNamedRangeClick);
    connect(RBNotNamed, &QRadioButton::clicked, this, &TFOptionsDlg::RBNotNamedClick);
    connect(RBUseEntireFile, &QRadioButton::clicked, this, &TFOptionsDlg::RBUseEntireFileClick);
    connect(RBUseLeitnerRange, &QRadioButton::clicked, this, &TFOptionsDlg::RBUseLeitnerRangeClick);
    connect(BBSelectRanges, &QPushButton::clicked, this, &TFOptionsDlg::BBSelectRangesClick);
    connect(RBNumerical, &QRadioButton::clicked, this, &TFOptionsDlg::RBNumericalClick);
    connect(RBRandomOrder, &QRadioButton::clicked, this, &TFOptionsDlg::RBRandomOrderClick);
    for (QPushButton* button : {BBFrequencyPOS, BBFrequency})
        connect(button, &QPushButton::clicked, this, &TFOptionsDlg::BBFrequencyClick);
    // Modes without a frequency dialog share one handler, and those with one share another.
    for (QRadioButton* mode : {RBNoPriority, RBBrowseMode, RBTimedMode})
        connect(mode, &QRadioButton::clicked, this, &TFOptionsDlg::RBNoPriorityClick);
    for (QRadioButton* mode : {RBUseList, RBUseRange, RBUseHistory, RBUseLeitner})
        connect(mode, &QRadioButton::clicked, this, &TFOptionsDlg::RBUseListClick);
    connect(BBReEnableList, &QPushButton::clicked, this, &TFOptionsDlg::BBReEnableListClick);
    connect(CBAnsFirst, &QCheckBox::clicked, this, &TFOptionsDlg::CBAnsFirstClick);
    connect(CheckBoxUseTimer, &QCheckBox::clicked, this, &TFOptionsDlg::CheckBoxUseTimerMouseUp);
    // The four answer-style boxes share a handler that unchecks the others.
    for (QCheckBox* box : {CBPseudoMC, CBPseudoFIB, CBFIBAsStandard, CBAutoSpell})
        connect(box, &QCheckBox::clicked, this, [this, box] { CBPseudoClick(box); });
    connect(CBPopup, &QCheckBox::clicked, this, &TFOptionsDlg::CBPopupMouseUp);
    connect(BAllQGraphic, &QPushButton::clicked, this, [this] { BAllQGraphicClick(EAllQGraphic); });
    connect(BAllAGraphic, &QPushButton::clicked, this, [this] { BAllQGraphicClick(EAllAGraphic); });
    // The three boxes share a handler that finds the rule to apply from the box passed.
    for (QCheckBox* box : {CBSyncWin, CBKeepQOpen, CBScaleFIB})
        connect(box, &QCheckBox::clicked, this, [this, box] { CBSyncWinClick(box); });
    // activated is emitted only for a user's choice, so FillSkins setting the current index
    // applies no skin.
    connect(CBSkins, &QComboBox::activated, this, &TFOptionsDlg::CBSkinsChange);
    ShowToolTipsWhileTipsEnabled(*this);
}

void TFOptionsDlg::FormShow()
{
    TDeckSetUp& s = SetUp();
    // 1-2. The image set and the skins.
    if (ProgramSettings().ImageSet < 0 || ProgramSettings().ImageSet > 5)
        ProgramSettings().ImageSet = 0;
    FillSkins();

    // 3. Controls that are never offered.
    Enable({GBStudyTime, RBAutoPause, RBAccumulateAll, SEAutoPause, Label19, CBDisplayStudyTime, CBAutoSpell, Label24,
               CBQKeyboard, Label26, CBAKeyboard},
        false);

    // 4. The main window's font; the study windows' timers wait while the dialog is open.
    if (m_main) {
        setFont(m_main->font());
        if (m_main->FQuestion) {
            // Each timer's running state is recorded before it is stopped, so FormHide restarts
            // only the timers that were running.
            m_questionTimerWasOn = m_main->FQuestion->Timer2->isActive();
            m_main->FQuestion->Timer2->stop();
        }
        if (m_main->FAnswer) {
            m_answerTimerWasOn = m_main->FAnswer->Timer1->isActive();
            m_main->FAnswer->Timer1->stop();
        }
    }
    const QString page = m_main ? m_main->OptionsPage : QString();
    // Defaults to the second-to-last tab. A tab whose caption equals the page saved by FormHide
    // takes over, the last one if several match.
    int index = TabbedNotebook1->count() - 2; // "&Q&&A Modes"
    for (int k = 0; k < TabbedNotebook1->count(); ++k)
        if (TabbedNotebook1->tabText(k) == page)
            index = k;
    TabbedNotebook1->setCurrentIndex(index);

    // 5. Every control from its setting.
    const TOptionsEntries entries = EntriesFromSettings();
    ShowEntries(entries);
    // The right and wrong images of the image set, which the image-set button changes by running
    // FormShow again.
    ShowIndicatorImages();
    // A compiled study file has no folders of its own to choose.
    const bool source = Deck().CompiledKind != ckStudy;
    Enable({GroupBox3, RBUseLastOpenDIR, RBUseStartDIR, GroupBox5, RBGSameAsFLS, RBUseGraphicsDIR, GroupBox6, RBAVSameAsFLS,
               RBUseSoundDIR},
        source);
    CBStoreLocal->setEnabled(ProgramSettings().MultiUser == 1);
    Enable({RBAlways, RBAtRandom}, entries.AnsFirst);
    // The timer controls are worked out from the stored mode, timer and popup settings, not from
    // the boxes just filled, and ShowTimerControls also overwrites the two check boxes.
    ShowTimerControls(TimerControlsAtShow(s.QAMode, s.UseTimer, s.UsePopup));
    // The answer-style boxes show their settings but are disabled at each show.
    Enable({CBPseudoMC, CBPseudoFIB, CBFIBAsStandard, CBAutoSpell}, false);
    RebuildCategoryChoices();
    // Only the box pair of the current range mode can be edited, and the category button only in
    // category mode.
    EnableRangeBoxes(entries.RangeMode == rmPairRange, entries.RangeMode == rmLeitnerBoxes);
    BBSelectRanges->setEnabled(entries.RangeMode == rmCategories);
    // The frequency buttons open a dialog only for the priority-list to Leitner modes, so they are
    // enabled only there.
    const bool modeSettings = entries.QAMode >= qmPriorityList && entries.QAMode <= qmLeitner;
    Enable({BBFrequency, BBFrequencyPOS}, modeSettings);
    Enable({RBForward, RBReverse}, entries.Numerical);

    // 6. What OK compares with.
    m_remembered = RememberOptions();
}

void TFOptionsDlg::FormHide()
{
    if (m_main) {
        // Keeps the page for a show within the same run, as by the image-set button.
        m_main->OptionsPage = TabbedNotebook1->tabText(TabbedNotebook1->currentIndex());
        // Timers restart only while a deck is still open, and only the ones FormShow found
        // running.
        if (Deck().DeckOpen) {
            if (m_main->FQuestion && m_questionTimerWasOn)
                m_main->FQuestion->Timer2->start();
            if (m_main->FAnswer && m_answerTimerWasOn)
                m_main->FAnswer->Timer1->start();
        }
    }
    // Cleared so that a later FormHide without a FormShow starts nothing.
    m_questionTimerWasOn = m_answerTimerWasOn = false;
}

void TFOptionsDlg::FillSkins()
{
    // Signals are held back while the list is cleared and refilled.
    const QSignalBlocker block(CBSkins);
    CBSkins->clear();
    // "None" is always item 0, so a stored skin missing from the folder falls back to it: findText
    // gives -1 and max(-1, 0) is 0.
    CBSkins->addItem(QStringLiteral("None"));
    const QString folder
        = platform::winpath::resolveExisting(platform::winpath::join(Globals().SharedFolder, QStringLiteral("Skins")));
    if (!folder.isEmpty()) {
        // Only .skn files are listed, and chopped(4) drops the extension, so Ocean.skn shows as
        // Ocean.
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Unsorted);
        for (const QString& file : files)
            CBSkins->addItem(file.chopped(4));
    }
    const int current = CBSkins->findText(ProgramSettings().MainSkin, Qt::MatchExactly);
    CBSkins->setCurrentIndex(std::max(current, 0));
    TakeSkinColor(*CBSkins);
    // The list is as wide as its widest name.
    int widest = 0;
    for (int k = 0; k < CBSkins->count(); ++k)
        widest = std::max(widest, CBSkins->fontMetrics().horizontalAdvance(CBSkins->itemText(k)));
    // The popup list's width is the widest item plus the scroll bar's extent plus 16 pixels; with
    // an item of 120 and a 16-pixel bar that is 152.
    CBSkins->view()->setMinimumWidth(widest + CBSkins->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
}

void TFOptionsDlg::ShowIndicatorImages()
{
    const auto [right, wrong] = IndicatorImages(ProgramSettings().ImageSet);
    Image1->setPixmap(StudyImage(right));
    Image2->setPixmap(StudyImage(wrong));
}

void TFOptionsDlg::ShowEntries(const TOptionsEntries& e)
{
    CBAllowColorCoding->setChecked(e.AllowColorCoding);
    // The radio group takes the stored index as it stands, and Entries reads a group with nothing
    // chosen (-1) back as 0.
    RGCSFont->SetItemIndex(e.AnswerFontForStrings);

    // The two start-folder radios are set from separate flags, so when neither flag is on, neither
    // shows checked.
    SetRadio(RBUseLastOpenDIR, e.UseLastOpenDIR);
    SetRadio(RBUseStartDIR, e.UseStartDIR);
    EditStartDir->setText(e.StartDIR);
    // Each folder has a pair of radios: the own-folder radio follows the flag and the same-as
    // radio gets the opposite. The box shows the stored path either way.
    for (const auto& [own, same, box, use, folder] :
        {std::tuple{RBUseGraphicsDIR, RBGSameAsFLS, EditGraphicsDir, e.UseGraphicsDIR, e.GraphicsDIR},
            std::tuple{RBUseSoundDIR, RBAVSameAsFLS, EditSoundDir, e.UseSoundDIR, e.SoundDIR},
            std::tuple{RBUseCJDIR, RBCJSameAsFLS, EditCJDir, e.UseCJDIR, e.CJDIR}}) {
        SetRadio(own, use);
        SetRadio(same, !use);
        box->setText(folder);
    }
    ETextEditor->setText(e.TextEditor);
    EGraphicsEditor->setText(e.GraphicsEditor);

    // Each check box is listed with its entry. Some names differ from their fields, as CBCenterH
    // with Center, CBRTLQ with DefaultBiDirQ and CBSkip with EnableSkip.
    for (const auto& [box, on] : {std::pair{CBCheckCase, e.CheckCase}, {CBConfirmDelete, e.ConfirmDelete},
             {CBClearFIB, e.ClearFIB}, {CBRandomizeMC, e.RandomizeMC}, {CBContinueOnCorrect, e.ContinueOnCorrect},
             {CBCheckOrder, e.CheckOrder}, {CBAllowMulti, e.AllowMulti}, {CBStoreLocal, e.StoreLocal}, {CBEnableC, e.EnableC},
             {CBEnableJ, e.EnableJ}, {CBEnableAudioVideo, e.EnableAudioVideo}, {CBAutoPlayAudio, e.AutoPlayAudio},
             {CBEnableRTFLinks, e.EnableRTFLinks}, {CBFlashCI, e.FlashCI}, {CBGoToMode, e.GoToMode}, {CBAnsFirst, e.AnsFirst},
             {CheckBoxUseTimer, e.UseTimer}, {CBShowCountdown, e.ShowCountdown}, {CBResume, e.Resume},
             {CBIncludeDisabled, e.IncludeDisabled}, {CBMultiUser, e.MultiUser}, {CBPseudoMC, e.PseudoMC},
             {CBPseudoFIB, e.PseudoFIB}, {CBFIBAsStandard, e.FIBAsStandard}, {CBSkip, e.EnableSkip}, {CBPopup, e.UsePopup},
             {CBRandomizePopup, e.RandomizePopup}, {CBEnableHints, e.EnableHints}, {CBEnableComments, e.EnableComments},
             {CBEnableTips, e.EnableTips}, {CBEnableGraphics, e.EnableGraphics}, {CBNoComment, e.NoComment},
             {CBShowForAllQ, e.ShowForAllQ}, {CBShowForAllA, e.ShowForAllA}, {CBAutoPilot, e.AutoPilot}, {CBCenterH, e.Center},
             {CBCenterV, e.CenterV}, {CBNoScale, e.NoScale}, {CBSyncWin, e.SyncWin}, {CBQOnly, e.QOnly},
             {CBKeepQOpen, e.KeepQOpen}, {CBRTLQ, e.DefaultBiDirQ}, {CBRTLA, e.DefaultBiDirA}, {CBScaleFIB, e.ScaleFIB}})
        box->setChecked(on);
    // Numbers are shown as plain decimal text, which Entries reads back through NumberIn.
    for (const auto& [box, value] : {std::pair{EditCRate, e.CRate}, {EditJRate, e.JRate}, {EditLowRange, e.LowRange},
             {EditHighRange, e.HighRange}, {EditLowLeitner, e.LowLeitner}, {EditHighLeitner, e.HighLeitner},
             {EditNumSeconds, e.NumSeconds}, {EPopupInterval, e.PopupInterval}, {EPopupPairs, e.PopupPairs},
             {EditAutoQTime, e.AutoQTime}, {EditAutoATime, e.AutoATime}})
        ShowNumber(box, value);
    // The study-time group is filled straight from the set-up and program settings. Entries does
    // not read it back, and FormShow keeps it disabled.
    SEAutoPause->setValue(SetUp().AutoPausePeriod);
    SetRadio(RBAutoPause, SetUp().AutoPause == 1);
    SetRadio(RBAccumulateAll, SetUp().AutoPause != 1);
    CBDisplayStudyTime->setChecked(ProgramSettings().DisplayStudyTime == 1);

    // At most one range radio is checked; a range mode outside the four leaves all four off.
    SetRadio(RBUseNamedRange, e.RangeMode == rmCategories);
    SetRadio(RBNotNamed, e.RangeMode == rmPairRange);
    SetRadio(RBUseEntireFile, e.RangeMode == rmEntireFile);
    SetRadio(RBUseLeitnerRange, e.RangeMode == rmLeitnerBoxes);
    SetRadio(RBOnePass, e.OnePass);
    SetRadio(RBContinuous, !e.OnePass);
    SetRadio(RBNumerical, e.Numerical);
    SetRadio(RBRandomOrder, !e.Numerical);
    SetRadio(RBForward, !e.Reverse);
    SetRadio(RBReverse, e.Reverse);
    SetRadio(RBStandardPairs, e.StandardPairs);
    SetRadio(RBLargePairs, !e.StandardPairs);

    // The mode buttons in the same order CheckedMode uses. A QAMode outside qmEqual to qmFastTimed
    // leaves every one unchecked, and CheckedMode then gives 0.
    const QRadioButton* modes[] = {RBNoPriority, RBUseList, RBUseRange, RBUseHistory, RBUseLeitner, RBBrowseMode, RBTimedMode};
    for (int mode = qmEqual; mode <= qmFastTimed; ++mode)
        SetRadio(const_cast<QRadioButton*>(modes[mode - 1]), e.QAMode == mode);
    SetRadio(RBAtRandom, e.AnsFirstAtRandom);
    SetRadio(RBAlways, !e.AnsFirstAtRandom);
    SetRadio(RBPopupPairs, e.PopupForPairs);
    SetRadio(RBPopupSnooze, !e.PopupForPairs);

    EAllQGraphic->setText(e.AllQGraphic);
    EAllAGraphic->setText(e.AllAGraphic);
}

TOptionsEntries TFOptionsDlg::Entries() const
{
    TOptionsEntries e;
    e.AllowColorCoding = CBAllowColorCoding->isChecked();
    // A radio group with nothing chosen (index -1) is read as 0.
    e.AnswerFontForStrings = std::max(RGCSFont->ItemIndex(), 0);

    e.UseLastOpenDIR = RBUseLastOpenDIR->isChecked();
    e.UseStartDIR = RBUseStartDIR->isChecked();
    e.StartDIR = EditStartDir->text();
    e.UseGraphicsDIR = RBUseGraphicsDIR->isChecked();
    e.GraphicsDIR = EditGraphicsDir->text();
    e.UseSoundDIR = RBUseSoundDIR->isChecked();
    e.SoundDIR = EditSoundDir->text();
    e.UseCJDIR = RBUseCJDIR->isChecked();
    e.CJDIR = EditCJDir->text();
    e.TextEditor = ETextEditor->text();
    e.GraphicsEditor = EGraphicsEditor->text();

    e.CheckCase = CBCheckCase->isChecked();
    e.ConfirmDelete = CBConfirmDelete->isChecked();
    e.ClearFIB = CBClearFIB->isChecked();
    e.RandomizeMC = CBRandomizeMC->isChecked();
    e.ContinueOnCorrect = CBContinueOnCorrect->isChecked();
    e.CheckOrder = CBCheckOrder->isChecked();
    e.AllowMulti = CBAllowMulti->isChecked();
    e.StoreLocal = CBStoreLocal->isChecked();
    e.EnableC = CBEnableC->isChecked();
    e.CRate = NumberIn(EditCRate);
    e.EnableJ = CBEnableJ->isChecked();
    e.JRate = NumberIn(EditJRate);
    e.EnableAudioVideo = CBEnableAudioVideo->isChecked();
    e.AutoPlayAudio = CBAutoPlayAudio->isChecked();
    e.EnableRTFLinks = CBEnableRTFLinks->isChecked();
    e.FlashCI = CBFlashCI->isChecked();

    // Pair range is the fallback, reached both when RBNotNamed is checked and when no range radio
    // is checked at all.
    e.RangeMode = RBUseNamedRange->isChecked() ? rmCategories
        : RBUseEntireFile->isChecked()         ? rmEntireFile
        : RBUseLeitnerRange->isChecked()       ? rmLeitnerBoxes
                                               : rmPairRange;
    e.LowRange = NumberIn(EditLowRange);
    e.HighRange = NumberIn(EditHighRange);
    e.LowLeitner = NumberIn(EditLowLeitner);
    e.HighLeitner = NumberIn(EditHighLeitner);
    e.OnePass = RBOnePass->isChecked();
    e.Numerical = RBNumerical->isChecked();
    e.Reverse = RBReverse->isChecked();
    e.StandardPairs = RBStandardPairs->isChecked();
    e.GoToMode = CBGoToMode->isChecked();

    // 0 when no mode button is checked.
    e.QAMode = CheckedMode();
    e.AnsFirst = CBAnsFirst->isChecked();
    e.AnsFirstAtRandom = RBAtRandom->isChecked();
    e.UseTimer = CheckBoxUseTimer->isChecked();
    e.NumSeconds = NumberIn(EditNumSeconds);
    e.ShowCountdown = CBShowCountdown->isChecked();
    e.Resume = CBResume->isChecked();
    e.IncludeDisabled = CBIncludeDisabled->isChecked();
    e.MultiUser = CBMultiUser->isChecked();
    e.PseudoMC = CBPseudoMC->isChecked();
    e.PseudoFIB = CBPseudoFIB->isChecked();
    e.FIBAsStandard = CBFIBAsStandard->isChecked();
    e.EnableSkip = CBSkip->isChecked();
    e.UsePopup = CBPopup->isChecked();
    e.PopupInterval = NumberIn(EPopupInterval);
    e.PopupForPairs = RBPopupPairs->isChecked();
    e.PopupPairs = NumberIn(EPopupPairs);
    e.RandomizePopup = CBRandomizePopup->isChecked();

    e.EnableHints = CBEnableHints->isChecked();
    e.EnableComments = CBEnableComments->isChecked();
    e.EnableTips = CBEnableTips->isChecked();
    e.EnableGraphics = CBEnableGraphics->isChecked();
    e.NoComment = CBNoComment->isChecked();
    e.ShowForAllQ = CBShowForAllQ->isChecked();
    e.AllQGraphic = EAllQGraphic->text();
    e.ShowForAllA = CBShowForAllA->isChecked();
    e.AllAGraphic = EAllAGraphic->text();
    e.AutoPilot = CBAutoPilot->isChecked();
    e.AutoQTime = NumberIn(EditAutoQTime);
    e.AutoATime = NumberIn(EditAutoATime);
    e.Center = CBCenterH->isChecked();
    e.CenterV = CBCenterV->isChecked();
    e.NoScale = CBNoScale->isChecked();
    e.SyncWin = CBSyncWin->isChecked();
    e.QOnly = CBQOnly->isChecked();
    e.KeepQOpen = CBKeepQOpen->isChecked();
    e.DefaultBiDirQ = CBRTLQ->isChecked();
    e.DefaultBiDirA = CBRTLA->isChecked();
    e.ScaleFIB = CBScaleFIB->isChecked();
    return e;
}

int TFOptionsDlg::CheckedMode() const
{
    const QRadioButton* modes[] = {RBNoPriority, RBUseList, RBUseRange, RBUseHistory, RBUseLeitner, RBBrowseMode, RBTimedMode};
    // The first checked button gives qmEqual plus its position; RBBrowseMode, at position 5, gives
    // qmEqual + 5.
    for (int k = 0; k < int(std::size(modes)); ++k)
        if (modes[k]->isChecked())
            return qmEqual + k;
    return 0;
}

void TFOptionsDlg::ShowTimerControls(const TTimerControls& c)
{
    // The check states are set as well as the enabled states, so a change of mode can also change
    // whether the timer and popup boxes are ticked.
    CheckBoxUseTimer->setEnabled(c.TimerEnabled);
    CheckBoxUseTimer->setChecked(c.TimerChecked);
    Enable({EditNumSeconds, Label1, CBShowCountdown}, c.SecondsEnabled);
    CBPopup->setEnabled(c.PopupEnabled);
    CBPopup->setChecked(c.PopupChecked);
    Enable({EPopupInterval, Label20, Label21, RBPopupPairs, RBPopupSnooze, EPopupPairs, Label23, CBRandomizePopup},
        c.PopupGroupEnabled);
}

void TFOptionsDlg::EnableRangeBoxes(bool range, bool leitner)
{
    Enable({EditLowRange, EditHighRange}, range);
    Enable({EditLowLeitner, EditHighLeitner}, leitner);
}

void TFOptionsDlg::RBNoPriorityClick()
{
    // Connected to the no-priority, browse and timed modes, none of which has a frequency dialog.
    Enable({BBFrequency, BBFrequencyPOS}, false);
    // Uses the newly checked mode, the timer box as it stands and the popup flag stored in the
    // set-up rather than CBPopup.
    ShowTimerControls(TimerControlsForMode(CheckedMode(), CheckBoxUseTimer->isChecked(), SetUp().UsePopup));
}

void TFOptionsDlg::RBUseListClick()
{
    Enable({BBFrequency, BBFrequencyPOS}, true);
    ShowTimerControls(TimerControlsForMode(CheckedMode(), CheckBoxUseTimer->isChecked(), SetUp().UsePopup));
}

void TFOptionsDlg::RBNumericalClick()
{
    // Direction is offered only for numerical order; RBRandomOrderClick disables it again.
    Enable({RBForward, RBReverse}, true);
}

void TFOptionsDlg::RBRandomOrderClick()
{
    Enable({RBForward, RBReverse}, false);
}

void TFOptionsDlg::RBNotNamedClick()
{
    EnableRangeBoxes(true, false);
    BBSelectRanges->setEnabled(false);
}

void TFOptionsDlg::RBUseEntireFileClick()
{
    EnableRangeBoxes(false, false);
    BBSelectRanges->setEnabled(false);
}

void TFOptionsDlg::RBUseLeitnerRangeClick()
{
    EnableRangeBoxes(false, true);
    BBSelectRanges->setEnabled(false);
}

void TFOptionsDlg::RBUseNamedRangeClick()
{
    BBSelectRanges->setEnabled(true);
    EnableRangeBoxes(false, false);
    // Categories count as chosen when the deck's list is not empty and NoCategoriesChosen is
    // false.
    const auto chosen = [] { return !Deck().SelectedCategories.isEmpty() && !NoCategoriesChosen(); };
    if (chosen())
        return;
    // With no categories chosen, the category dialog opens at once. If still none are chosen
    // afterwards, the entire-file radio is checked and its handler run so the boxes match.
    BBSelectRangesClick();
    if (!chosen()) {
        RBUseEntireFile->setChecked(true);
        RBUseEntireFileClick();
    }
}

void TFOptionsDlg::CBAnsFirstClick()
{
    // Flips the two radios' enabled state on each click, starting from the state FormShow gave
    // them from AnsFirst.
    Enable({RBAlways, RBAtRandom}, !RBAlways->isEnabled());
    // Answer-first and auto-spell exclude each other; CBPseudoClick keeps the rule from the other
    // side.
    if (CBAnsFirst->isChecked())
        CBAutoSpell->setChecked(false);
}

void TFOptionsDlg::CBPseudoClick(QCheckBox* box)
{
    if (!box->isChecked())
        return;
    // Checking one of the four unchecks the other three, while unchecking one changes nothing.
    for (QCheckBox* other : {CBPseudoMC, CBPseudoFIB, CBFIBAsStandard, CBAutoSpell})
        if (other != box)
            other->setChecked(false);
    if (box == CBAutoSpell)
        CBAnsFirst->setChecked(false);
}

void TFOptionsDlg::CBSyncWinClick(QCheckBox* box)
{
    // Synchronised windows and keeping the question open exclude each other, and the one checked
    // last wins.
    if (box == CBSyncWin && CBSyncWin->isChecked())
        CBKeepQOpen->setChecked(false);
    else if (box == CBKeepQOpen && CBKeepQOpen->isChecked())
        CBSyncWin->setChecked(false);
}

void TFOptionsDlg::CheckBoxUseTimerMouseUp()
{
    // Follows the timer box alone, without the mode rules that ShowTimerControls applies.
    Enable({EditNumSeconds, Label1, CBShowCountdown}, CheckBoxUseTimer->isChecked());
}

void TFOptionsDlg::CBPopupMouseUp()
{
    // Follows the popup box alone; the mode-based rules apply again on the next mode click or
    // show.
    Enable({EPopupInterval, EPopupPairs, Label20, Label21, Label23, RBPopupPairs, RBPopupSnooze, CBRandomizePopup},
        CBPopup->isChecked());
}
