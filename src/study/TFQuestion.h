#pragma once

#include "study/QuestionRules.h"
#include "study/StudyMedia.h"
#include "study/StudyPopupMenu.h"
#include "study/StudyWindow.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QKeySequence;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class TFMain;
class TGlossaryPanel;
class TPictureBox;
namespace platform {
class MediaPlayer;
class VideoSurface;
} // namespace platform
namespace richview {
class RichEdit;
class RichView;
} // namespace richview
namespace rvf {
class Document;
class TRVTableCellData;
} // namespace rvf

// The question window: every pair of a study session or a test is asked here.
// Each show rebuilds the window for CurrentPairNo (FormShow, run by
// ShowWindow); leaving it hands over to the answer window (FormHide, run by
// HideWindow) or, in question-only decks and tests, moves on by itself.
class TFQuestion : public TStudyWindow, public TStudyPopupItems {
    Q_OBJECT
public:
    explicit TFQuestion(TFMain* mainWindow);
    ~TFQuestion() override;

    // Presenting a pair.
    void FormShow() override;
    void FormResize() override;
    void FormHide() override;
    void HideMinus();
    void EnableHint(bool enabled, bool lit);
    rvf::TRVTableCellData* GetRandomizedMC(int position) const;
    void SetupFIBGlossaryButtons();
    QString GlossaryButtonFace(int entry) const;
    QFont GlossaryButtonFont(int entry) const;
    void SEAChange(int set);
    // A glossary button (1-10) of the shown typing panel.
    void SBG1AClick(int button);
    void PasteSpecialGlossaryButton();
    // The focus comes to a typing box: an empty one is reset to the typing
    // style of the side answered. It leaves the box: its selection is kept
    // for the glossary buttons and removed.
    void EBFillInEnter(richview::RichEdit* box);
    void EBFillInExit(richview::RichEdit* box);
    // The character inserter, in the font of the side being typed.
    void SBOWCharClick();

    // Answering.
    void BBDispAnsClick();
    void BBSkipNTSClick();
    void BBMCClick(int position);
    void BBMCAllClick();
    void BBMCNoneClick();
    void BBCheckFIClick();
    void BBCheckFIMClick();
    void CheckTestAnswer();

    // Tests.
    void BBSkipClick();
    void BBNextUnansweredClick();
    void BBForwardClick();
    void BBBackClick();
    bool FormCloseQuery() override;
    void FormClose() override;

    // Hints and timers.
    void SBHintClick();
    void Timer1Timer() override;
    void Timer2Timer() override;
    void BBStartTimedClick();
    void BBPauseTimedClick();
    void BBResetTimedClick();

    // Navigation.
    enum class TNavigation { Next, First, Previous, Last, ShowAnswer, GoToPair, FindPair, FindNext };
    void BBNextQuestionClick(TNavigation button);
    void ShowPairPosition();
    void SBToggleBrowseClick();
    enum class TGoTo { Number, Previous, Find, FindNext };
    void GoToPair1Click(TGoTo command);
    void ResetStatusBarStatistics1Click();
    void PairStatistics1Click();
    void SBSnoozeClick();
    void PopupMenu1Popup();
    void RTFEditClick();
    using TPlayerButton = TStudyPlayerButton;
    void MP1Click(TPlayerButton button);
    void MP1Notify();

    // What other windows provide, set when they are created; unset, the
    // command that needs one does nothing.
    // The find window's pair search: the first pair in from..to holding the text, or 0.
    std::function<int(int from, int to, const QString& text)> FindStringInRange;
    // An entry (1-20) of a glossary set (1-9).
    std::function<const rvf::TRVTableCellData*(int set, int entry)> GlossaryEntry;
    // The glossary window loads a set afresh from its file.
    std::function<void(int set)> LoadNewGlossarySet;

    // The regions.
    QFrame* StatusPanel = nullptr;
    QToolButton* SBHint = nullptr;
    QToolButton* SBToggleBrowse = nullptr;
    QToolButton* SBSnooze = nullptr;
    QLabel* PQNumber = nullptr;
    QLabel* PCategory = nullptr;
    QLabel* PLeft = nullptr;
    QLabel* PLBox = nullptr;
    QLabel* PTotal = nullptr;
    QLabel* PCorrect = nullptr;
    QLabel* PIncorrect = nullptr;
    QLabel* PPercent = nullptr;
    QWidget* MP1 = nullptr;
    QToolButton* MP1Play = nullptr;
    QToolButton* MP1Stop = nullptr;
    QToolButton* MP1Previous = nullptr;

    QFrame* TestPanel = nullptr;
    QLabel* PQTest = nullptr;
    QLabel* LMaxNum = nullptr;
    QLabel* PLeftTest = nullptr;
    QLabel* LRemaining = nullptr;
    QLabel* PTimer = nullptr;
    QToolButton* SBTestHint = nullptr;
    QLabel* Label6 = nullptr;
    richview::RichEdit* MAnswer = nullptr;
    QLabel* MOnePassWarning = nullptr;
    QPushButton* BBSkip = nullptr;
    QPushButton* BBNextUnanswered = nullptr;
    QPushButton* BBBack = nullptr;
    QPushButton* BBForward = nullptr;

    QWidget* DE = nullptr;
    QPushButton* BBDispAns = nullptr;
    QPushButton* BBSkipNTS = nullptr;

    QWidget* MC = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    std::array<QPushButton*, 7> BBMC{}; // BBMC1 .. BBMC6 at 1 .. 6
    QPushButton* BBMCAll = nullptr;
    QPushButton* BBMCNone = nullptr;
    QPushButton* BBSkipNTMC = nullptr;

    // The two typing panels are built when a pair first needs one of them:
    // FillInPanel() and ConjugationPanel() return the panel, building it on the
    // first call. Until then the panel and its controls here are null.
    QWidget* FillInPanel();
    QWidget* ConjugationPanel();

    QWidget* FI = nullptr;
    richview::RichEdit* EBFillIn = nullptr;
    QPushButton* BBCheckFI = nullptr;
    QPushButton* BBSkipNTFIB = nullptr;
    TGlossaryPanel* PGlossaryA = nullptr;

    QWidget* CO = nullptr;
    std::array<QLabel*, 7> LFIM{}; // LFIM1 .. LFIM6 at 1 .. 6
    std::array<richview::RichEdit*, 7> EFIM{}; // E1FIM .. E6FIM at 1 .. 6
    QPushButton* BBCheckFIM = nullptr;
    QPushButton* BBSkipNTFIM = nullptr;
    TGlossaryPanel* PGlossaryC = nullptr;

    QWidget* BR = nullptr;
    QPushButton* BBNextQuestion = nullptr;
    QPushButton* BBFirstQuestion = nullptr;
    QPushButton* BBPreviousQuestion = nullptr;
    QPushButton* BBLastQuestion = nullptr;
    QPushButton* BBShowAnswer = nullptr;
    QPushButton* BBGoToPair = nullptr;
    QPushButton* BBFindPair = nullptr;
    QPushButton* BBFindNext = nullptr;

    QWidget* TM = nullptr;
    QPushButton* BBStartTimed = nullptr;
    QPushButton* BBResetTimed = nullptr;
    QPushButton* BBPauseTimed = nullptr;
    QSlider* TB1 = nullptr;
    QCheckBox* CBRandomTimed = nullptr;

    // The panel that answers the pair shown.
    TQuestionPanel Panel() const { return m_panel; }
    // Window state of the answering Part.
    int HintIndex = 0;
    bool HintFlashLit = false;
    int QuestionTickCount = 0;
    QString FindPairText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in a typing box: checks a single answer, or moves on through the blanks.
    bool EnterInAnswerBox(QObject* box);
    // A mouse button released on the RTF companion clicks it.
    bool CompanionClicked(const QEvent& release) const;
    // Alt and a letter that two buttons share presses the answer button shown
    // that has it; false when none has.
    bool AnswerByLetter(const QKeySequence& letter);
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Construction (TFQuestion.cpp).
    void CreateStatusPanel();
    void CreateTestPanel();
    void CreateAnswerPanels();
    void CreateFillInPanel();
    void CreateConjugationPanel();
    // A typing panel built after the window goes where it would have been
    // built with the window, and takes what the shows so far set on every
    // answer panel.
    void AdoptTypingPanel(
        QWidget* panel, QWidget* above, const QList<richview::RichEdit*>& boxes, QPushButton* check, QPushButton* skip);
    void TabAfter(QWidget* above, QWidget* panel);
    void CreatePopupMenus();
    void ConnectGlossaryPanel(TGlossaryPanel* panel);
    QWidget* AddPanel(QWidget* panel);
    void ShowOnly(QWidget* panel);

    // The steps of FormShow (TFQuestionShow.cpp).
    void ApplyFontsAndColours();
    void StyleTypingBoxes(const QList<richview::RichEdit*>& boxes) const;
    void ColourTypingBoxes(const QList<richview::RichEdit*>& boxes) const;
    void ColourReversedFillIn();
    void SetUpAnswerButtons(const QList<QPushButton*>& skips, const QList<QPushButton*>& checks) const;
    void FitTypingBoxes();
    void SetUpBars();
    bool LoadQuestion();
    void SettleReversal();
    void ColourPairNumber();
    void PlacePictureAndCompanion();
    void FillStatusBar();
    void FillTestBar();
    void ChooseAnswerPanel();
    void ShowChoices();
    void SizeChoiceButtons();
    void HideEmptyLabels();
    void ChooseChoiceOrder();
    void ShowTypingPanel();
    void ShowGlossaryPanel(TGlossaryPanel* panel, bool shown);
    void ShowQuestionText();
    void OpenPairMedia();
    void ShowStoredTestAnswer();
    void FocusAnswerPanel();
    void LeaveQuestion(bool keepOpen);
    void KeepPlaces() const override;
    void ReportQuestionError();

    // What the answering handlers share (TFQuestionAnswer.cpp).
    void LeaveForAnswer();
    void AfterAnswering(const rvf::Document& given, const rvf::Document* stored);
    void MoveOn();
    void MoveOnUnanswered();
    void Redisplay();
    bool TrueFalseOrYesNo() const;
    void AnswerTrueOrYes(bool yes);
    int BlanksOffered() const;
    void CollectBlankEntries(const std::array<rvf::Document, 7>& typed, int blanks, rvf::Document& list);
    void ShowHint(int hint, bool last);
    bool OpenHintTarget(const QString& text);
    std::optional<int> FindPair(bool askForText);
    bool ScoredStep() const;
    bool Browsing() const;
    // The next pair of a question-only deck, or the end of a one-pass test.
    void MoveOnInTest();
    void EndTestWithMessage();

    // Pictures and sound (TFQuestionMedia.cpp).
    void PickAutoChoices();
    void SetPlayerButtons(bool play, bool stop, bool previous) override;
    bool PlayHintMedia(const QString& file);
    // The entry behind the first glossary button of the shown typing panel.
    int FirstGlossaryEntry() const;

    TFMain* m_main;
    TQuestionPanel m_panel = TQuestionPanel::DE;
    // What every show sets alike, in the answer panels built so far.
    QList<richview::RichEdit*> m_typingBoxes;
    QList<QPushButton*> m_skipButtons;
    QList<QPushButton*> m_checkButtons;
    // The choice buttons' font as made, measured for their width when choices
    // first show: measuring loads a font that a run without choices never needs.
    std::optional<QFont> m_choiceButtonFont;
    QString m_storedAnswer; // the test's stored answer, as plain text
    // The selection of the typing box left last, as cursor positions.
    QPointer<richview::RichEdit> m_selectionBox;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_popupEnabled = true;
    bool m_hasPicture = false;
    bool m_hasText = true;
};
