#pragma once

#include "deck/PairSearch.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
struct TProgramSettings;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextCursor;
class QTextEdit;

namespace richview {
class RichEdit;
}
namespace rvf {
struct StyleSheet;
}

// What find and replace need of the editor window.
class TFindEditor {
public:
    // A control searched in the editor: a rich box with the page it is on,
    // or the category box.
    struct TComponent {
        QWidget* control = nullptr;
        int page = -1;
    };
    virtual ~TFindEditor() = default;
    // The controls in their creation order: the text, choice, answer,
    // fill-in, hint and comment boxes, then the category box (not the
    // QuickDeck boxes or the table view).
    virtual std::vector<TComponent> FindComponents() = 0;
    virtual void ShowPage(int page) = 0;
    // The shown pair was changed since it was loaded or stored.
    virtual bool PairEdited() const = 0;
    // Clears the adding of a pair and stores a changed pair (showing it
    // again); false, after the editor's own message, when it cannot be stored.
    virtual bool StoreForSearch() = 0;
    // Hides and shows the editor, which loads CurrentPairNo.
    virtual void ReloadPair() = 0;
    // The shown pair was changed.
    virtual void IsDirtyClick() = 0;
    // The editor is on screen (a closed editor is not searched).
    virtual bool Shown() const = 0;
};

// The find options as the program settings hold them.
TFindOptions FindOptionsFromSettings();

// Where the find window opens: a place off the desktop comes back to 10, and
// with one monitor a negative one to 0.
QPoint FindWindowPlace(int left, int top, int monitors, QSize desktop);
// The size the window opens at.
QSize FindWindowSize(double dotsPerInch);

// The style sheet of the find boxes and messages.
std::shared_ptr<rvf::StyleSheet> FindStyleSheet();

// A one-line box of the find windows on their style sheet; Enter in it
// clicks the button (the box takes no line break).
void MakeOneLineBox(richview::RichEdit* box, QPushButton* enterButton);

// "Find/Replace": searches the deck pair by pair and, inside the editor,
// control by control; replaces the match on request. It stays on top and
// lives for the whole run; the editor gives it its link when it exists.
class TFFind : public QDialog {
    Q_OBJECT
public:
    explicit TFFind(QWidget* mainWindow);
    ~TFFind() override;

    TFindEditor* Editor = nullptr;
    bool FindWindowShown = false;

    // Show and hide through these, which run FormShow and FormHide.
    void ShowWindow();
    void HideWindow();

    void FormCreate();
    // Whether the window has a place of its own kept; else it is to be
    // centred on the window in use.
    bool FormShow();
    void FormHide();
    bool FindSubjectToConditions(const QString& Subject, const QString& SearchText, int Pair);
    int FindStringInRange(int From, int To, bool Forward);
    // The answer of the message: mrYes, mrNo or mrOk.
    int ShowFindMessage(const QString& Opening, const QString& Ending, bool YesNo, const QString& Title);
    void FindNew();
    void FindNextNew(bool nextPair);
    void BBReplaceClick();
    bool SaveQuery();
    void EnableButtons();
    void DisableButtons();
    void BBCancelClick();
    void BBHelpClick();
    void CBIncludeRTFClick();
    void CBIncludeCategoriesClick();
    void CBWholeWordClick();
    void CBMatchCaseClick();

    // The search text as typed.
    QString SearchText() const;
    // Types the search text into its box.
    void SetSearchText(const QString& text);
    // The 1-based position of the occurrence last tested.
    int FoundPosition = 0;

    // The controls, made by the first FormShow or SetSearchText.
    richview::RichEdit* EFind = nullptr;
    richview::RichEdit* EReplace = nullptr;
    QGroupBox* RGDirection = nullptr;
    QRadioButton* RBUp = nullptr;
    QRadioButton* RBDown = nullptr;
    QCheckBox* CBIncludeRTF = nullptr;
    QCheckBox* CBIncludeCategories = nullptr;
    QCheckBox* CBWholeWord = nullptr;
    QCheckBox* CBMatchCase = nullptr;
    QPushButton* BBFind = nullptr;
    QPushButton* BBFindNext = nullptr;
    QPushButton* BBNextPair = nullptr;
    QPushButton* BBReplace = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BBHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the controls, once.
    void BuildWindow();

    struct TFindState {
        int nextComponent = 0;
        int lastIndex = -1;
        QPointer<QWidget> lastComponent;
        // The control of the last match holds a further one after it.
        bool furtherMatch = false;
        // The pair the search began at and whether it went round the end of
        // the file: one pass over the file ends the search.
        int startPair = 0;
        bool wrapped = false;
    };
    bool Down() const;
    // Goes on from the control after the last match (or from the next pair)
    // until a match is selected or the search is given up.
    void Continue(bool skipRestOfPair);
    // Walks the editor's controls from the next one; true when a match is selected.
    bool WalkComponents();
    bool MatchInCategoryBox(QComboBox& box);
    bool MatchInBox(QTextEdit& box, int page, int index);
    void KeepClearOf(QTextEdit& box, const QTextCursor& match);
    // The next pair holding the text after the current one; 0 after the last
    // question was answered No or nothing more was found.
    int NextPair(bool firstSearch);
    // "Continue Search?" with the ending given; on No the search is given up.
    bool AskToSearchOn(const QString& ending);
    // False when the deck was closed meanwhile.
    bool GoToFoundPair(int pairNo);
    QString Opening() const;
    void SetOption(int TProgramSettings::*setting, const QString& key, const QCheckBox* box);

    TFindState m_state;
    // Set while Replace & Find Next goes on to the next match.
    bool m_replacing = false;
    QWidget* m_mainWindow;
};
