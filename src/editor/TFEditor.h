#pragma once

#include "editor/EditorSettings.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <optional>
#include <vector>

class AnswerPage;
class EditorPanel;
class FilesPage;
class FormatToolBar;
class HintsPage;
class QAbstractButton;
class QMenu;
class QMimeData;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QuestionPage;
class QuickDeckPage;
struct TSideFileControls;
class TableViewPage;
class TEditorSpellCheck;
class TEditorSpellFind;
class TFindEditor;
class TFMain;
namespace platform {
class MediaPlayer;
class VideoSurface;
} // namespace platform
namespace richview {
class RichEdit;
}
namespace rvf {
class Document;
}

// The pages of the editor, in their order.
enum TEditorPage : int {
    epQuestion = 0,
    epAnswer = 1,
    epFiles = 2,
    epHints = 3,
    epTableView = 4,
    epQuickDeck = 5,
};

// The pair editor: one pair of DeckTable at a time in its pages. Each showing
// loads the pair CurrentPairNo (or sets up a new one); a move to another pair
// stores the shown pair (SavePair), and the window's hide and show handlers
// run again, which loads the next pair. Created once by TFMain::SetupEditor
// and kept until the program ends.
class TFEditor : public QWidget {
    Q_OBJECT
public:
    explicit TFEditor(TFMain* main);
    ~TFEditor() override;

    // FormShow and FormHide run from these, never from Qt's show and hide events.
    void ShowEditor();
    void HideEditor();
    // The pair shown again after a change of the deck: the hide and show
    // handlers run while the window stays on screen, so that it neither
    // flickers nor loses its place.
    void Redisplay();
    // A move between pairs: the shown pair is left and CurrentPairNo shown as
    // hiding and showing the window would, while the window's place and
    // settings, the main window's commands and the glossary stay as they are.
    void ShowPairMovedTo();

    void FormShow();
    void FormHide();
    void FormResize();

    // Writes the shown pair into its row (mode 0), or inserts a row after it
    // (1), deletes it (2) or pastes the pair being copied (3); the row changes
    // reach the deck's files at once, through a close and reopen of the deck.
    // False when a check refused the store (after its message).
    virtual bool SavePair(int Mode);

    // The pair commands (TFEditorStore.cpp).
    void BBSaveClick();
    // Inserts an empty pair after the shown one and shows it.
    void BBAddPairClick();
    // Adds an empty pair after the last and shows it.
    virtual void BBAddAtEndClick();
    void BBDeletePairClick();
    // Copy Pair To, or Move Pair To when moving.
    void BBCopyPairToClick(bool moving);
    // Shows the pair in the question window as a preview.
    void BBRunPairClick();
    void BBCloseClick();
    // The deck closes while the editor shows a pair: the pair is stored when
    // edited, so that the close's question about unsaved edits covers it;
    // false, the editor kept on the pair with its edits, when the store is
    // refused (after its message).
    bool StoreForDeckClose();
    // The editor closes with the deck.
    void CloseWithDeck();

    // Navigation.
    void BBStartClick();
    void BBDownClick();
    void BBUpClick();
    void BBEndClick();
    void BBGoToPairClick();
    // Enter in the go-to box.
    void EGoToPairKeyDown();
    // The main window's go-to commands while the editor is on screen: the
    // editor's own go-to box takes the focus, since only the editor's move
    // stores the pair it shows.
    void FocusGoToPair();

    // Pages.
    void TabSetClick(int index);
    void NotebookPageChanged(int index);
    int PageIndex() const;
    void SetPageIndex(int index);

    // Pair types.
    void RBStandardClick();
    void RBMultipleChoiceClick();
    void RBFillInClick();
    void RBTrueFalseClick(bool yesNo);
    void CBMC1Click();
    void CBConjugateClick();
    // The type shown (TPairKind).
    int ShownPairType() const;

    // Change tracking: every change sets PairEdited; the question and answer
    // boxes keep their QuickDeck twins in step.
    void IsDirtyClick(QObject* sender);

    // Focus and selection.
    void AQDMemoEnter(richview::RichEdit* box);
    // Typing in QuickDeck: the editor no longer resets its page on showing.
    void QQDMemoEnter();
    void EMC1Enter(richview::RichEdit* box);
    void EH1Enter(richview::RichEdit* box);
    // A rich box loses the focus; tab and shift tell how.
    void QMemoExit(richview::RichEdit* box, bool tab, bool shift);
    void AQDMemoExit(bool tab, bool shift);
    // True when the double click was taken (the box held text to type over).
    bool QMemoRVDblClick(richview::RichEdit* box);
    // The mouse in a question or answer box; true when the event is taken
    // from the box: every event of a left-button click or double click in a
    // box holding text to type over, which it selects for typing.
    bool QMemoRVMouse(richview::RichEdit* box, const QMouseEvent& event);

    // Pasting into the question and answer boxes; false refuses the paste.
    bool QMemoPaste(const QMimeData& data, rvf::Document& pasted);
    void PasteSpecial1Click();

    // The pop-up menus' editing commands on the window's active control.
    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();

    // Help on the editor; its page is opened by its full path, the current folder stays the deck's.
    void BBHelpClick();
    void CBAutoResetPageClick();
    void CBOpenToQuickDeckClick();
    void CBOneLineTableClick();

    // The table view page (TFEditorTableView.cpp): refreshing it, its font
    // size, sorting it, and a click and a double click on a row.
    void BBUpdateGridClick();
    void SETableFontChange();
    void BBSortClick();
    void RichViewEdit1RVMouseUp(int row, int column, Qt::KeyboardModifiers modifiers);
    void RichViewEdit1RVMouseDown(int row, int column);
    void SplitterQMoved();
    void SplitterAMoved();
    void SplitterHCMoved();
    // The main window's "Move to Memo".
    void MoveToMemoClick();

    // Spelling, thesaurus and find (TFEditorSpelling.cpp).
    void BBSpellPairClick();
    void BBFindClick();
    void Thesaurus1Click();
    // Fills the menu with the spelling items when the box shows a misspelled
    // word at the position clicked (in the box's viewport); false when
    // there is none, and the ordinary menu pops up.
    bool RVAPopupMenu1Popup(richview::RichEdit* box, const QPoint& at, QMenu& menu);
    // A key pressed in a rich box: a word ended by it may be a known typo.
    void QQDMemoKeyDown(richview::RichEdit* box, int key);
    // A fresh check for "Spell Check Pair" or the deck-wide check.
    TEditorSpellCheck& SpellCheck();
    TFindEditor& FindLink();

    // A pair's sound, video, picture and hint or comment targets (TFEditorFiles.cpp);
    // side is u'Q' or u'A'.
    void BQAVIClick(QChar side);
    // A name typed into the side's media or graphics box: the side's controls follow it.
    void EQAVIChange(QChar side);
    void EQBMPChange(QChar side);
    void BQBMPClick(QChar side);
    void BQPAVIClick(QChar side);
    void EDMP1Notify();
    void BQPBMPClick(QChar side);
    void BQPasteGraphicClick(QChar side);
    void BQDeletePastedClick(QChar side);
    void BBrowseH1Click(richview::RichEdit* box);
    void BPlayH1Click(richview::RichEdit* box);
    // The editor's player (EDMP1), shared by every Play button of the window;
    // made at its first use.
    platform::MediaPlayer* EDMP1();

    // The glossary buttons (TFEditorGlossary.cpp); n 1-10 question side, 11-20 answer side.
    void SetupGlossaryButtons();
    void InsertGlossaryItem(int n);
    void SBPQClick(bool questionSide);
    void SEQChange(bool questionSide);

    // The 22 rich boxes: QMemo, AMemo, QQDMemo, AQDMemo, EMC1-6, EFIB1-6, EH1-3, ECMT1-3.
    std::vector<richview::RichEdit*> RichBoxes() const;
    // The rich box being edited: the focused one, else the one focused last.
    QTextEdit* EditedBox() const;

    FormatToolBar* ToolBar1 = nullptr;
    QStackedWidget* Notebook = nullptr;
    QTabBar* TabSet = nullptr;
    QuestionPage* Question = nullptr;
    AnswerPage* Answer = nullptr;
    FilesPage* Files = nullptr;
    HintsPage* Hints = nullptr;
    TableViewPage* TableView = nullptr;
    QuickDeckPage* QuickDeck = nullptr;
    EditorPanel* TPanel1 = nullptr;
    QMenu* RVAPopupMenu1 = nullptr; // rich sources: editing, formatting, Paste Special, Thesaurus
    QMenu* PopupMenu1 = nullptr; // plain sources: "Undo", "Cut", "Copy", "Paste", "Delete", "Thesaurus"

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void ConnectHandlers();
    void ConnectTableView();
    void ApplyOneLineTable();
    void SetTabOrder();
    // Enables a control, unless its work is not built yet.
    void SetControlEnabled(QWidget* control, bool on);
    // Live spelling in every rich box, the spelling buttons and the thesaurus.
    void SetUpSpelling();
    // Every rich box checks as it changes when the spell checker's live spelling is on.
    void ApplyLiveSpelling();

    // Steps of the showing (TFEditorShow.cpp): those of the window, which a
    // move between pairs leaves alone, and those of the pair.
    void ShowWindowState();
    void ShowPairState();
    void LeaveShownPair();
    void WarnPlainSource();
    void PlaceWindow();
    void LayOutRows(bool afterSplitter = false);
    void ChooseShowingPage();
    void HideStudyWindows();
    void ApplyToolTips(bool on);
    void ShowFilesPage(int pairNo, bool newPair);
    void ApplyBoxLook();
    void SetCaption(bool newPair);
    void SetUpNewPair();
    void LoadExistingPair();
    void LoadQuestionSide();
    void LoadAnswerSide(int pairType);
    void RebuildCategoryList();
    void ShowCategory(const QString& category);
    void FocusShownBox();
    void ApplyPairType(int pairType);
    void ApplyTypeControls(int pairType);
    void SetNavigation(bool first, bool last);
    TEditorSettings CurrentSettings() const;

    // Steps of the pair commands (TFEditorStore.cpp).
    bool StoreShownPair();
    // Category of the shown pair, as the list spells it; nothing when the list is full.
    std::optional<QString> StoredCategory();
    // Inserts, deletes or pastes a row, then closes and reopens the deck; false
    // when the deck could not be opened again.
    bool ChangeRows(int Mode);
    // Deletes the shown pair; false when it was not (a deck of too few pairs).
    bool DeleteShownPair();

    // The editing session ends: the find window goes with it, and the main window may close again.
    void FinishEditing();
    // The move of a navigation button: stores the pair when edited, then shows the pair given.
    void MoveToPair(int pairNo);
    bool StoreEditedPair();
    void SetAnswerButtons(bool all, bool none, bool correct);
    void SelectAllForTyping(richview::RichEdit* box, int textStyle);
    bool IsQuestionBox(const richview::RichEdit* box) const;
    void RemoveSelectionHighlight(richview::RichEdit* box);

    // The files page and the hint and comment rows (TFEditorFiles.cpp).
    void ConnectFileHandlers();
    TSideFileControls& FileControls(QChar side) const;
    // The name a browse stores: the bare name in the deck's folder or the given one, else the full path.
    std::optional<QString> BrowseForFile(int filter, const QString& mediaFolder);
    // Opens and plays a file in the editor's player, closing what played before; false when it cannot.
    bool PlayInEditor(const QString& file);
    void CloseEditorPlayer();
    // Which of the side's picture controls are usable.
    void ApplyPictureControls(QChar side, const struct TPictureControls& state);
    // The glossary panels at a showing (TFEditorGlossary.cpp).
    void ConnectGlossaryHandlers();
    void ShowGlossaryPanels(bool shown);
    // Both set boxes show the set in use, whose entries the buttons then show.
    void RefreshGlossaryPanels();

    TFMain* m_main;
    // The pair the boxes were loaded from (or set up for) at the last showing:
    // a store writes there, wherever CurrentPairNo has moved meanwhile.
    int m_shownPairNo = 0;
    platform::MediaPlayer* m_player = nullptr;
    // Set while the editor's player plays what the editor started.
    bool m_playing = false;
    // Where a video played by the editor shows; made at the first video.
    platform::VideoSurface* m_videoWindow = nullptr;
    // The settings as the last showing read them; the hide writes what changed.
    TEditorSettings m_settingsRead;
    QSet<const QWidget*> m_notBuilt;
    QHash<QWidget*, QString> m_toolTips;
    richview::RichEdit* m_lastBox = nullptr;
    // The box whose leaving the QuickDeck loop is handling; its focus-out is not a second leave.
    richview::RichEdit* m_leavingBox = nullptr;
    // The box whose left-button click is being taken from it, until the button is released.
    richview::RichEdit* m_mouseTakenBy = nullptr;
    TEditorSpellFind* m_spellFind = nullptr;
};
