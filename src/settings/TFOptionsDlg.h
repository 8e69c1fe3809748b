#pragma once

#include "settings/OptionsEntries.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TFMain;
class TRadioGroup;
struct TFontSpec;

// The options dialog: the deck's settings and some of the program's, on six
// pages. OK takes every control into its setting, asks the picker for a new
// pass where that is due and refreshes the study window; the colour, font,
// skin, image-set, category, mode-specific, batch-font and re-enable buttons
// act at once. Shown modally for one use (the prompt dialog "TFOptionsDlg");
// it ends with mrAbort when the deck must be closed and opened again.
class TFOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFOptionsDlg(TFMain* mainWindow, QWidget* parent = nullptr);

    // Show and hide, run by the one who shows the dialog (and by the image-set button).
    void FormShow();
    void FormHide();
    // OK: the result is mrOk, mrAbort (the deck is opened again by the caller)
    // or, while a value is refused, none and the dialog stays.
    void AnyOptionOKClick();
    void CancelBtnClick();
    void HelpBtnClick();

    // Buttons that act at once.
    void BBMWColorClick(QPushButton* button);
    void BBQFontClick();
    void BBAFontClick();
    void BBMDFontClick();
    // The colour of the question's, the answer's or the menus' default font.
    void BBFontColorClick(QPushButton* button);
    void BBToggleImageListClick();
    void CBSkinsChange(int index);
    void BBFrequencyClick();
    void BBSelectRangesClick();
    void BBBatchFontOpsClick();
    void BBReEnableListClick();
    void BFLSDirClick(QLineEdit* box);
    void BAllQGraphicClick(QLineEdit* box);
    void BTextEditorClick(QLineEdit* box);

    // Enabling rules.
    void RBNoPriorityClick();
    void RBUseListClick();
    void RBNumericalClick();
    void RBRandomOrderClick();
    void RBUseNamedRangeClick();
    void RBNotNamedClick();
    void RBUseEntireFileClick();
    void RBUseLeitnerRangeClick();
    void CBAnsFirstClick();
    void CBPseudoClick(QCheckBox* box);
    void CBSyncWinClick(QCheckBox* box);
    void CheckBoxUseTimerMouseUp();
    void CBPopupMouseUp();

    // What the controls show, and the same as plain values.
    void ShowEntries(const TOptionsEntries& entries);
    TOptionsEntries Entries() const;

    QTabWidget* TabbedNotebook1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // "&Colors/Fonts/Kbds"
    QPushButton* BBMWColor;
    QPushButton* BBQColor;
    QPushButton* BBAColor;
    QPushButton* BBIntColor;
    QPushButton* BBQFont;
    QPushButton* BBAFont;
    QPushButton* BBMDFont;
    QPushButton* BBQFontColor;
    QPushButton* BBAFontColor;
    QPushButton* BBMDFontColor;
    QCheckBox* CBAllowColorCoding;
    TRadioGroup* RGCSFont;
    QLabel* Label24;
    QComboBox* CBQKeyboard;
    QLabel* Label26;
    QComboBox* CBAKeyboard;
    QPushButton* BBBatchFontOps;

    // "&Directories"
    QGroupBox* GroupBox3;
    QRadioButton* RBUseLastOpenDIR;
    QRadioButton* RBUseStartDIR;
    QLineEdit* EditStartDir;
    QPushButton* BFLSDir;
    QGroupBox* GroupBox5;
    QRadioButton* RBGSameAsFLS;
    QRadioButton* RBUseGraphicsDIR;
    QLineEdit* EditGraphicsDir;
    QPushButton* BGraphicsDir;
    QGroupBox* GroupBox6;
    QRadioButton* RBAVSameAsFLS;
    QRadioButton* RBUseSoundDIR;
    QLineEdit* EditSoundDir;
    QPushButton* BAVDir;
    QGroupBox* GroupBox12;
    QRadioButton* RBCJSameAsFLS;
    QRadioButton* RBUseCJDIR;
    QLineEdit* EditCJDir;
    QPushButton* BCJDir;
    QLabel* Label12;
    QLineEdit* ETextEditor;
    QPushButton* BTextEditor;
    QLabel* Label13;
    QLineEdit* EGraphicsEditor;
    QPushButton* BGraphicsEditor;

    // "&Misc/Audio"
    QCheckBox* CBCheckCase;
    QCheckBox* CBConfirmDelete;
    QCheckBox* CBClearFIB;
    QCheckBox* CBRandomizeMC;
    QCheckBox* CBContinueOnCorrect;
    QCheckBox* CBCheckOrder;
    QCheckBox* CBAllowMulti;
    QCheckBox* CBStoreLocal;
    QCheckBox* CBEnableC;
    QLineEdit* EditCRate;
    QLabel* Label9;
    QCheckBox* CBEnableJ;
    QLineEdit* EditJRate;
    QLabel* Label11;
    QCheckBox* CBEnableAudioVideo;
    QCheckBox* CBAutoPlayAudio;
    QCheckBox* CBEnableRTFLinks;
    QGroupBox* GBIndicators;
    QLabel* Image1;
    QLabel* Image2;
    QCheckBox* CBFlashCI;
    QPushButton* BBToggleImageList;
    QGroupBox* GBStudyTime;
    QRadioButton* RBAutoPause;
    QSpinBox* SEAutoPause;
    QLabel* Label19;
    QRadioButton* RBAccumulateAll;
    QCheckBox* CBDisplayStudyTime;

    // "P&air Order/Size"
    QRadioButton* RBUseNamedRange;
    QPushButton* BBSelectRanges;
    QRadioButton* RBNotNamed;
    QLineEdit* EditLowRange;
    QLineEdit* EditHighRange;
    QRadioButton* RBUseEntireFile;
    QRadioButton* RBUseLeitnerRange;
    QLineEdit* EditLowLeitner;
    QLineEdit* EditHighLeitner;
    QRadioButton* RBOnePass;
    QRadioButton* RBContinuous;
    QRadioButton* RBNumerical;
    QRadioButton* RBRandomOrder;
    QRadioButton* RBForward;
    QRadioButton* RBReverse;
    QRadioButton* RBStandardPairs;
    QRadioButton* RBLargePairs;
    QCheckBox* CBGoToMode;
    QLabel* Label10;
    QPushButton* BBFrequencyPOS;

    // "&Q&&A Modes"
    QRadioButton* RBNoPriority;
    QRadioButton* RBUseList;
    QRadioButton* RBUseRange;
    QRadioButton* RBUseHistory;
    QRadioButton* RBUseLeitner;
    QRadioButton* RBBrowseMode;
    QRadioButton* RBTimedMode;
    QPushButton* BBFrequency;
    QPushButton* BBReEnableList;
    QCheckBox* CBAnsFirst;
    QRadioButton* RBAlways;
    QRadioButton* RBAtRandom;
    QCheckBox* CheckBoxUseTimer;
    QLineEdit* EditNumSeconds;
    QLabel* Label1;
    QCheckBox* CBShowCountdown;
    QCheckBox* CBResume;
    QCheckBox* CBIncludeDisabled;
    QCheckBox* CBMultiUser;
    QCheckBox* CBPseudoMC;
    QCheckBox* CBPseudoFIB;
    QCheckBox* CBFIBAsStandard;
    QCheckBox* CBAutoSpell;
    QCheckBox* CBSkip;
    QCheckBox* CBPopup;
    QLineEdit* EPopupInterval;
    QLabel* Label20;
    QLabel* Label21;
    QRadioButton* RBPopupPairs;
    QLineEdit* EPopupPairs;
    QLabel* Label23;
    QRadioButton* RBPopupSnooze;
    QCheckBox* CBRandomizePopup;

    // "&View"
    QCheckBox* CBEnableHints;
    QCheckBox* CBEnableComments;
    QCheckBox* CBEnableTips;
    QCheckBox* CBEnableGraphics;
    QCheckBox* CBNoComment;
    QCheckBox* CBShowForAllQ;
    QLineEdit* EAllQGraphic;
    QPushButton* BAllQGraphic;
    QCheckBox* CBShowForAllA;
    QLineEdit* EAllAGraphic;
    QPushButton* BAllAGraphic;
    QCheckBox* CBAutoPilot;
    QLabel* Label6;
    QLineEdit* EditAutoQTime;
    QLabel* Label2;
    QLineEdit* EditAutoATime;
    QLabel* Label3;
    QLabel* Label4;
    QCheckBox* CBCenterH;
    QCheckBox* CBCenterV;
    QCheckBox* CBNoScale;
    QCheckBox* CBSyncWin;
    QCheckBox* CBQOnly;
    QCheckBox* CBKeepQOpen;
    QCheckBox* CBRTLQ;
    QCheckBox* CBRTLA;
    QCheckBox* CBScaleFIB;
    QGroupBox* GroupBox7;
    QComboBox* CBSkins;

    // Set when a batch font operation changed the deck table during this run.
    bool BatchFontApplied = false;

protected:
    void reject() override;

private:
    void FormCreate();
    QWidget* CreateColorsPage();
    QWidget* CreateDirectoriesPage();
    QWidget* CreateMiscPage();
    QWidget* CreateOrderPage();
    QWidget* CreateModesPage();
    QWidget* CreateViewPage();
    void ConnectHandlers();

    void FillSkins();
    void ShowIndicatorImages();
    void ShowTimerControls(const TTimerControls& controls);
    void EnableRangeBoxes(bool range, bool leitner);
    // The mode of the first checked mode button; 0 for none.
    int CheckedMode() const;
    // Every box of numbers holds a whole number; else the first that does not
    // is named, shown and focused.
    bool NumbersAreWhole();
    void RefreshStudyWindow();
    // Asks for a font starting with the given one; false when none is chosen.
    bool ChooseFont(TFontSpec& font);

    TFMain* m_main;
    TOptionsRemembered m_remembered;
    // The study timers that were running when the dialog showed.
    bool m_questionTimerWasOn = false;
    bool m_answerTimerWasOn = false;
};

// The page captions in their order, the "&Speech" page left out.
QStringList OptionsPageCaptions();
// The help context of a page.
int OptionsPageHelpContext(const QString& caption);
