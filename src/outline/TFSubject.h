#pragma once

#include "outline/SubjectOutline.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFMain;

namespace platform {
class QtPrompt;
}

// The subject outline: the learner's decks in a tree of named subjects, each
// deck with an icon by its kind, the day it was last used and, for a deck
// studied in Leitner mode, its next review date and the pairs due then. From
// here a deck is opened, edited or its statistics shown, and subjects and
// decks are added, renamed and taken out. Created for one showing, modal; the
// outline file is read at every showing and written at every close.
class TFSubject : public QDialog {
    Q_OBJECT
public:
    explicit TFSubject(TFMain* mainWindow);

    // Places the window, loads, prunes, decorates, sorts, expands and selects;
    // the show helper calls it before exec().
    void FormShow();
    // Writes the outline without its decorations; false when it could not be.
    bool SaveChanges();
    // Every close: the outline, then the window's place and the check box.
    void FormCloseQuery();
    void NotSelectedError();

    void BBAddSubjectClick();
    void BBAddExistingFileClick();
    void BBCreateNewFileClick();
    // Opens the selected deck (the button, the pop-up item, a double click or Enter).
    void TreeView1DblClick();
    void BBOpenInEditorClick();
    void BBDeleteClick();
    void RenameSubject1Click();
    void Statistics1Click();
    // The pop-up menu for the entry under the point (of the tree's viewport),
    // which becomes the selected one: PopupMenu1 for an existing deck, else PopupMenu2.
    QMenu* PopupMenuAt(const QPoint& point);

    // What an entry stands for: its stored text (a subject's name or a deck's
    // path, without decoration) and its icon.
    static QString PathOf(const QTreeWidgetItem* item);
    static int IconOf(const QTreeWidgetItem* item);
    // The whole tree as the file keeps it.
    TOutline CurrentOutline() const;
    QTreeWidgetItem* SelectedEntry() const;

    QTreeWidget* TreeView1;
    QCheckBox* CBExpandAll;
    QPushButton* BBAddSubject;
    QPushButton* BBAddExistingFile;
    QPushButton* BBCreateNewFile;
    QPushButton* BBOpenFile;
    QPushButton* BBOpenInEditor;
    QPushButton* BBDelete;
    QPushButton* BBStatistics;

    QMenu* PopupMenu1;
    QAction* OpenSelectedFile1;
    QAction* OpenSelectedFileInEditor1;
    QAction* DeleteFromOutline1;
    QAction* StatisticsForSelectedFile1;
    QMenu* PopupMenu2;
    QAction* AddSubject1;
    QAction* CreateNewStudyFile1;
    QAction* AddExistingFile1;
    QAction* RenameSubject1;
    QAction* DeleteFromOutline2;

protected:
    void done(int result) override;

private:
    void LoadOutline();
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* parent, const QString& text);
    void AddEntries(QTreeWidgetItem* parent, const TOutline& entries);
    void SortAndExpandAll();
    void SelectRecentEntry();
    // The existing deck the selected entry names. Otherwise nothing, after
    // pleaseClick for a subject or "Remove Missing File?" (Yes takes the entry
    // out) for a deck that has gone; check may refuse a deck's path first.
    std::optional<QString> SelectedDeck(const QString& pleaseClick, const std::function<bool(const QString&)>& check = {});
    // Opens the deck through the main window's opening path (into the editor),
    // after closing the open one, and closes the outline.
    void OpenDeck(const QString& file, bool forEditing);
    // Whether the selected entry may take a new deck: a subject other than the root.
    bool SelectedTakesDecks();
    // Asks TFSubjectName; the name, or nothing when cancelled.
    std::optional<QString> AskSubjectName();
    // Closes the open deck through the close-deck command; false when it stays open.
    bool CloseOpenDeck();
    // The statistics of a deck that is not open: loaded for the window, then let go.
    void ShowDeckStatistics(const QString& deckFile);
    void UpdateCommands();

    TFMain* m_main;
    // The root subject, which cannot be taken out.
    QTreeWidgetItem* m_root = nullptr;
    // An outline file that could not be read is not written over.
    bool m_saveAllowed = true;
};

// Lets the main window show the outline (the prompt dialog "TFSubject") and the
// outline ask for a subject's name.
void RegisterSubjectDialogs(platform::QtPrompt& prompt, TFMain* mainWindow);
