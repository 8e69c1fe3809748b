#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <span>

class QLabel;
class QLockFile;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;
class TDataFiles;
class TFActualAnswer;
class TFAnswer;
class TFMyAnswer;
class TFBmpview;
class TFEditor;
class TFFind;
class TFGlossary;
class TFPVChar;
class TFPrintPreview;
class TFQuestion;
class TFStats;
class TFTimPromo;
class TFWarn2Min;
class TFWarningDlg;
class TFZoom;
class TFZoomRTF;

namespace platform {
struct FileRequest;
}

// The main window: a narrow tool window with the menu bar, a row of tool
// buttons and the study clock. Creating it runs FormCreate; the main block
// then shows it with ShowMain, which runs FormShow.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFMain() override;

    // Cleared when the program must end before its message loop: the settings
    // folder cannot be written, or the user cancelled the start-up tips.
    bool GoOn() const { return m_goOn; }

    // Start-up and closing.
    void ShowMain();
    // False when the program cannot go on.
    bool ReadIni(const QStringList& arguments);
    bool ReadStartupSettings(const QStringList& arguments);
    void AppReadInfo();
    void FormShow();
    bool FormCloseQuery();
    bool FormClose();
    void OnRestore();
    void ShowStudyWindowAgain();
    void OnMinimize();
    void ScreenActiveControlChange(QWidget* now);
    void FileExitClick();
    // Every second while a deck is studied: the study clock, or a timed test's
    // countdown, which ends the test through the close query when time is up.
    void Timer2Timer();

    // Menus and the commands of the frame.
    void InitMenus();
    void UpdateUsedFileMenu();
    void FileOpenClick();
    void FileOpenInEditorClick();
    void UsedFile1Click(int slot);
    void ShowFullUsedFilePath1Click();
    void ClearUsedFileClick();
    void DemoQuickTourClick(QAction* item);
    void ReenableAllDisabledWarningDialogs1Click();
    void FileStatisticsClick();
    // The subject outline, modal, made for one showing.
    void FileSubjectOutlineClick();
    // The open dialog of the open commands, with its title; its start folder
    // is the last deck's when that folder is still there, else fallbackFolder.
    platform::FileRequest OpenQzsDialog(const QString& title, const QString& fallbackFolder) const;
    // Every item of the Help menu but the warning switches.
    void HelpContentsClick(QAction* item);
    void FileTellAFriendClick();

    // A deck's whole file set: new, save as, backup, delete (TFMainFiles.cpp).
    void FileNewClick();
    void FileSaveAsClick();
    void MrwBackupCurrentFileClick();
    void MrwDeleteCurrentFileClick();
    // Whether edits of a plain deck are saved as plain (1), the deck becomes
    // the rich one of its root (2), or nothing is saved (3).
    int CheckSaveAsQZS();
    // The open plain deck becomes the rich deck of the name, of the same root:
    // false (after a message) when it stays plain.
    bool ReplacePlainWithRich(const QString& name);

    // The editing commands of a study session (src/editor/TFMainPairCommands.cpp).
    void EditCurrentPairClick();
    void InsertNewPairClick();
    void AddPairAtEndClick();
    void CopyCurrentQAPair1Click();
    void DeleteCurrentPairClick();

    // The deck session: opening, running and closing a deck.
    void InitQZSFile();
    void RunQZSFile();
    void FileExitQAClick();
    // The unsaved-edits question: 1 Yes, 2 No, 3 Cancel.
    int CheckForSaveEdits();
    void ShowIntro();
    // Shows the question window for CurrentPairNo.
    void ShowQuestionWindow();
    // The decks named on the command line, opened one after the other.
    void OpenCommandLineDecks(const QStringList& arguments);
    // A deck is loaded and not yet closed by the close-deck command. DeckOpen
    // may already be false then: the picker clears it before it asks for the close.
    bool SessionOpen() const { return m_sessionOpen; }

    // Whether a question or answer window is shown.
    bool Studying() const;
    // Answers a later copy of the program (see SingleInstance.h).
    QByteArray AnswerOtherCopy(const QByteArray& request);

    // The deck editor's commands (src/editor/TFMainEditor.cpp).
    void SetupEditor();
    void EditFileInQVClick();
    void ENextPairClick();
    void EPreviousPairClick();
    void ELastPairClick();
    void EFirstPairClick();
    void MoveToMemoClick();
    // The commands the editor takes from the main window while it is shown, and gives back.
    void SetEditorCommands(bool editorShown);

    // The clipboard commands and the options dialog (src/settings/). A pair
    // rendered into DeckDocuments().RichViewEdit3: its question, its answer, both.
    void FormatQuestionText(int pairNo);
    void FormatAnswerText(int pairNo);
    void FormatBothText(int pairNo);
    void EditCopyQClick();
    void EditCopyAClick();
    void EditCopyBothClick();
    // Opens the options dialog on the page of the item (the study windows' "&Options" opens "&Q&&A Modes").
    void Options1Click(QAction* item);

    // The state a command is meant to have (it is also effective once its work is built).
    bool ItemWanted(const QAction* item) const;
    bool ButtonWanted(const QToolButton* button) const;
    // Whether a command's work is built (a command that is not stays disabled).
    bool ItemBuilt(const QAction* item) const { return m_items.value(item).built; }

    // Flags of the main window.
    QPointer<QWidget> LastFocusedEditor;
    QString OptionsPage = QStringLiteral("Q&&A Modes");
    bool Minimized = false;
    bool EditorBusy = false;

    // The menu bar.
    QMenu* File1 = nullptr;
    QAction* FileNew = nullptr;
    QAction* FileOpen = nullptr;
    QAction* FileOpenInEditor = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* FileStatistics = nullptr;
    QAction* FileSubjectOutline = nullptr;
    QAction* PrinterSetup1 = nullptr;
    QAction* PrintTables = nullptr;
    QAction* PrintCards = nullptr;
    QAction* FileExitQA = nullptr;
    QAction* FileExit = nullptr;
    QAction* FileTellAFriend = nullptr;
    QAction* UsedFileSeparatorBefore = nullptr;
    QAction* ShowFullUsedFilePath1 = nullptr;
    QAction* ClearUsedFile = nullptr;
    QAction* UsedFileSeparatorAfter = nullptr;
    std::array<QAction*, 9> UsedFile{}; // UsedFile1 .. UsedFile9

    QMenu* Edit1 = nullptr;
    QAction* EditCopyQ = nullptr;
    QAction* EditCopyA = nullptr;
    QAction* EditCopyBoth = nullptr;
    QAction* EditFileInQV = nullptr;
    QAction* EditToggleBrowse = nullptr;
    QAction* EditCurrentPair = nullptr;
    QAction* CopyCurrentQAPair1 = nullptr;
    QAction* CopyCurrentQAPairtoEndofDeck1 = nullptr;
    QAction* DeleteCurrentPair = nullptr;
    QAction* InsertNewPair = nullptr;
    QAction* AddPairAtEnd = nullptr;
    QAction* ENextPair = nullptr;
    QAction* EPreviousPair = nullptr;
    QAction* ELastPair = nullptr;
    QAction* EFirstPair = nullptr;
    QAction* ShowMyAnswer1 = nullptr;
    QAction* ClickHorCButton = nullptr;
    QAction* MoveToMemo = nullptr;
    QAction* GoToPreviousPair1 = nullptr;
    QAction* GoToPair = nullptr;
    QAction* ResetCurrentStats1 = nullptr;
    QAction* PasteSpecial1 = nullptr;
    QAction* ToggleKeyboardLayout1 = nullptr;
    QAction* ToggleKeyboardSystem = nullptr;

    QMenu* Search1 = nullptr;
    QAction* SerFindPair = nullptr;
    QAction* SerFindNextPair = nullptr;
    QAction* SerOpenEditorSearch = nullptr;

    QMenu* Options1 = nullptr;
    QAction* ColorsFonts1 = nullptr;
    QAction* Directories1 = nullptr;
    QAction* MiscAudio1 = nullptr;
    QAction* PairOrderSize1 = nullptr;
    QAction* QAModes1 = nullptr;
    QAction* View1 = nullptr;

    QMenu* Vindale1 = nullptr;
    QAction* VndShowGlossary = nullptr;
    QAction* VndUsePasteSpecial = nullptr;
    QAction* VndSpellCheckCurrentDeck = nullptr;
    QAction* VndConfigureSpellChecker = nullptr;
    QAction* VndDownloadDictionaries = nullptr;
    QAction* VndDeleteCurrentSourceFile = nullptr;
    QAction* VndBackupCurrentSourceFile = nullptr;

    QMenu* Demo1 = nullptr;
    QAction* DemoQuickTour = nullptr;
    QAction* DemoMultiplicationTable = nullptr;
    QAction* DemoStateCapitals = nullptr;
    QAction* DemoSpanishVocabulary = nullptr;
    QAction* DemoStateTest = nullptr;
    QAction* UnicodeDemo1 = nullptr;

    QMenu* Help1 = nullptr;
    QAction* HelpContents = nullptr;
    QAction* HelpGettingStarted = nullptr;
    QAction* HelpUsingHelp = nullptr;
    QAction* HelpHowDoI = nullptr;
    QAction* HelpTutorial = nullptr;
    QAction* HelpOpenStartupTips = nullptr;
    QAction* HelpImproveEffectiveness = nullptr;
    QAction* HelpVisitWebSite = nullptr;
    QAction* HelpTechSupport = nullptr;
    QAction* HelpDownloadStudyDecks = nullptr;
    QAction* HelpDownloadAdditionalSkins = nullptr;
    QAction* HelpCheckVersion = nullptr;
    QAction* HelpUpdateEmail = nullptr;
    QAction* HelpAbout = nullptr;
    QAction* ReenableAllDisabledWarningDialogs1 = nullptr;

    QAction* SaveTestExit1 = nullptr;

    // The tool buttons of Panel1 and the study clock.
    QWidget* Panel1 = nullptr;
    QToolButton* SBFileNew = nullptr;
    QToolButton* SBFileSave = nullptr;
    QToolButton* SBFileOpen = nullptr;
    QToolButton* SBReplayIntro = nullptr;
    QToolButton* SBEditCurrentPair = nullptr;
    QToolButton* SBCopyCurrentPair = nullptr;
    QToolButton* SBInsertPair = nullptr;
    QToolButton* SBInsertAtEnd = nullptr;
    QToolButton* SBSubjectOutline = nullptr;
    QLabel* STimer = nullptr;
    // One second: the study clock or a test's countdown; off while no deck is open.
    QTimer* Timer2 = nullptr;

    // Long-lived windows created after the main window (CreateLongLivedWindows).
    TFWarningDlg* FWarningDlg = nullptr;
    TFQuestion* FQuestion = nullptr;
    TFAnswer* FAnswer = nullptr;
    TFActualAnswer* FActualAnswer = nullptr;
    TFMyAnswer* FMyAnswer = nullptr;
    TFGlossary* FGlossary = nullptr;
    TFZoom* FZoom = nullptr;
    TFTimPromo* FTimPromo = nullptr;
    // The deck editor, created on first use.
    TFEditor* FEditor = nullptr;
    TFBmpview* FBmpview = nullptr;
    TFStats* FStats = nullptr;
    TFWarn2Min* FWarn2Min = nullptr;
    TFZoomRTF* FZoomRTF = nullptr;
    TFPVChar* FPVChar = nullptr;
    // The print preview, made by the first print command that needs it.
    TFPrintPreview* FPrintPreview = nullptr;

    // The print commands (src/printing/TFMainPrint.cpp).
    void PrintTablesClick();
    void PrintCardsClick();
    void PrinterSetup1Click();

    // The study commands that go to the question window (TFMainStudy.cpp).
    void EditToggleBrowseClick();
    void GoToPairClick(QAction* item);
    void ClickHorCButtonClick();
    void ShowMyAnswer1Click();
    void ResetCurrentStats1Click();
    void SBReplayIntroClick();
    void SaveTestExit1Click();
    void WireStudyCommands();

    // Spelling and find (src/editor/TFMainSpellFind.cpp).
    TFFind* FFind = nullptr;
    void WireSpellFindCommands();
    // Gives the find window its place among the long-lived windows.
    void CreateFindWindow();
    void MrwConfigureSpellCheckerClick();
    void MrwDownloadDictionariesClick();
    void MrwSpellCheckCurrentDeckClick();
    void SerOpenEditorSearchClick();

    // The glossary commands (src/editor/TFMainGlossary.cpp).
    void MrwShowGlossaryClick();
    void MrwUsePasteSpecialClick();
    void PasteSpecial1Click();
    // The two glossary items tell what a click will do, by the glossary settings.
    void SetGlossaryCommandCaptions();
    void WireGlossaryCommands();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TFQuestion;
    friend class TFAnswer;
    friend class TFOptionsDlg;
    void FormCreate(const QStringList& arguments);
    void CreateMenus();
    void CreateToolButtons();
    void WireEditorCommands();
    void WireSettingsCommands();
    void WirePrintCommands();
    void WirePairCommands();
    // Tells that the open deck cannot be edited where it is; false for a deck that can.
    bool DeckWriteProtected();
    // The editor for a command on the open deck, made on first use; none for
    // a deck in a write-protected folder, after the message.
    TFEditor* EditorForDeck();
    void ApplySkin();
    void ApplyMainFont();
    // The open deck's colour of the main window, "MWCurBkGndColor".
    void PaintMainWindow();
    void PlaceMainWindow();
    // Closes the open deck through the close-deck command; false when it stays open.
    bool CloseDeck();
    // Closing the question window ends a test.
    void CloseQuestionWindow();
    // The time left of a timed test, in the question window's panel PTimer.
    void ShowTestTime(const QString& remaining);
    // Parts of the deck session (TFMainSession.cpp).
    // The statistics file of a multi-user deck by the Student ID; false when the learner gives up.
    bool ChooseStatisticsFile(bool readOnly);
    void WriteFreshSettings(TDataFiles& files);
    void DailyPoolTransfer();
    // Pop-up mode counts the pairs before its next pause from nought again.
    void RestartPopupCount();
    // The files it writes join written, also when it fails.
    bool SaveOnClose(QStringList& written);
    // The save of a close; after a failed one the learner tries again, saves
    // elsewhere, closes without saving or keeps the deck open (false).
    bool SaveForClose();
    // Saves the statistics and the deck into a folder the learner picks; the
    // files written by the saves that failed so far are in written.
    bool SaveElsewhere(QStringList& written);
    void SetPickerHooks();
    void OpenDeckFile(const QString& path);
    // The window names the open deck's file, also after the file becomes another.
    void NameOpenDeck();
    // Parts of the file-set commands (TFMainFiles.cpp).
    enum class TTargetChoice { GoOn, Again, Stop };
    // Where the open and save dialogs start.
    QString DeckDialogFolder(bool myFilesFallback) const;
    void CreateNewDeck(const QString& name);
    // Whether Save As may write under the name, the deck it replaces deleted.
    TTargetChoice SaveAsTarget(const QString& name);
    void SaveDeckAs(const QString& name);
    // A plain deck becomes the rich one of the same root.
    void ConvertInPlace(const QString& name);
    void ReopenDeck(const QString& source);
    // Takes the open deck's lock; false (after saying so) when another copy has it.
    bool LockDeck();
    // The example deck behind a demo item, when it is there.
    QString DemoFile(const QAction* item) const;

    // Each command's wished state; a command whose work is not built stays
    // disabled, and a command also follows the state of its menu.
    struct ItemState {
        QMenu* menu = nullptr;
        bool wanted = true;
        bool built = false;
    };
    QMenu* AddMenu(const char* name, const QString& caption, std::span<const struct TMenuRow> rows);
    template <typename Handler> void Wire(QAction* item, Handler handler);
    QToolButton* AddButton(const char* name, const QString& hint, QAction* target, int icon);
    void SetItemEnabled(QAction* item, bool on);
    void SetButtonEnabled(QToolButton* button, bool on);
    void SetMenuEnabled(QMenu* menu, bool on);
    void SetMenuVisible(QMenu* menu, bool on);
    void RefreshCommands();

    QHash<const QAction*, ItemState> m_items;
    QHash<const QToolButton*, bool> m_buttonWanted;
    QHash<const QToolButton*, QAction*> m_buttonTarget;
    bool m_goOn = false;
    int m_fontColor = 1;
    bool m_answeringOtherCopy = false;
    bool m_sessionOpen = false;
    bool m_opening = false;
    bool m_closing = false;
    // Held while a deck is open, so that no other copy opens it for writing too.
    std::unique_ptr<QLockFile> m_deckLock;
};

template <typename Handler> void TFMain::Wire(QAction* item, Handler handler)
{
    connect(item, &QAction::triggered, this, handler);
    m_items[item].built = true;
}
