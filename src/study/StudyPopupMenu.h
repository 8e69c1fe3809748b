#pragma once

#include <QHash>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TFMain;

// The pair commands both study windows offer on a right click: most call the
// main window's command of the same name, go-to and pair statistics are the
// window's own. The answer window adds "Show MY Answer" after the options.
struct TStudyPopupItems {
    QMenu* PopupMenu1 = nullptr;
    QAction* RealOptions = nullptr;
    QAction* EditCurrentPair1 = nullptr;
    QAction* CopyCurrentPair1 = nullptr;
    QAction* DeleteCurrentPair1 = nullptr;
    QAction* GoToPreviousPair1 = nullptr;
    QAction* GoToPair1 = nullptr;
    QAction* InsertPair1 = nullptr;
    QAction* InsertNewQAPairAtEndOfDeck1 = nullptr;
    QAction* FileStatistics1 = nullptr;
    QAction* PairStatistics1 = nullptr;
    // The status bar's menu.
    QMenu* PopupMenu3 = nullptr;

    struct THandlers {
        std::function<void()> GoToPreviousPair;
        std::function<void()> GoToPair;
        std::function<void()> PairStatistics;
        std::function<void()> ResetStatusBarStatistics;
        std::function<void()> AboutToShow;
    };
    // Builds both menus in the window; extra (an item of the window's own) is
    // called with the menu after the options item.
    void CreateStudyPopupMenus(
        QWidget* window, TFMain* main, const THandlers& handlers, const std::function<void(QMenu*)>& extra = {});
    // Enables the items for a preview from the editor or a compiled study file;
    // a command whose work is not there yet stays unavailable here too.
    void EnableStudyPopupItems(bool preview, bool studyFile) const;

private:
    TFMain* m_popupMain = nullptr;
    QHash<QAction*, QAction*> m_popupTargets; // item -> main window command
};
