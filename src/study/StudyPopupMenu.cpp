/*
 * Builds the study windows' right-click pair menu and the status bar's menu, and enables their
 * items for the mode. Items made by forward only pass their trigger on to a main window command
 * and are remembered with it, so EnableStudyPopupItems can keep one off while its command is not
 * built. Items made by own call the window's handler. CreateStudyPopupMenus must run before
 * EnableStudyPopupItems, which reads the items and m_popupMain.
 */
#include "study/StudyPopupMenu.h"

#include "shell/TFMain.h"

#include <QMenu>

void TStudyPopupItems::CreateStudyPopupMenus(
    QWidget* window, TFMain* main, const THandlers& handlers, const std::function<void(QMenu*)>& extra)
{
    m_popupMain = main;
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The item's trigger sets off the main window's action, so that action's own handler does the
    // work; the pair is kept for EnableStudyPopupItems.
    const auto forward = [this](const QString& caption, QAction* target) {
        QAction* item = PopupMenu1->addAction(caption);
        QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
        m_popupTargets.insert(item, target);
        return item;
    };
    // Connected with window as context, so the handler is dropped when the window is destroyed.
    const auto own = [this, window](const QString& caption, const std::function<void()>& handler) {
        QAction* item = PopupMenu1->addAction(caption);
        QObject::connect(item, &QAction::triggered, window, handler);
        return item;
    };
    RealOptions = forward(QStringLiteral("&Options"), main->QAModes1);
    PopupMenu1->addSeparator();
    // The window's own item lands after the options item and its separator, ahead of the edit
    // items.
    if (extra)
        extra(PopupMenu1);
    EditCurrentPair1 = forward(QStringLiteral("&Edit Current Q&&A Pair"), main->EditCurrentPair);
    CopyCurrentPair1 = forward(QStringLiteral("&Copy Current Q&&A Pair"), main->CopyCurrentQAPair1);
    DeleteCurrentPair1 = forward(QStringLiteral("&Delete Current Q&&A Pair"), main->DeleteCurrentPair);
    GoToPreviousPair1 = own(QStringLiteral("Go To Pre&vious Pair"), handlers.GoToPreviousPair);
    GoToPair1 = own(QStringLiteral("&Go To Pair..."), handlers.GoToPair);
    PopupMenu1->addSeparator();
    InsertPair1 = forward(QStringLiteral("&Insert New Q&&A Pair After This One"), main->InsertNewPair);
    InsertNewQAPairAtEndOfDeck1 = forward(QStringLiteral("I&nsert New Q&&A Pair At End Of Deck"), main->AddPairAtEnd);
    PopupMenu1->addSeparator();
    FileStatistics1 = forward(QStringLiteral("&File Statistics..."), main->FileStatistics);
    PairStatistics1 = own(QStringLiteral("&Pair Statistics..."), handlers.PairStatistics);
    // Runs each time the menu opens, so the window can bring items up to date just before they are
    // seen.
    QObject::connect(PopupMenu1, &QMenu::aboutToShow, window, handlers.AboutToShow);

    PopupMenu3 = new QMenu(window);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    QObject::connect(PopupMenu3->addAction(QStringLiteral("Reset Status Bar Statistics")), &QAction::triggered, window,
        handlers.ResetStatusBarStatistics);
}

void TStudyPopupItems::EnableStudyPopupItems(bool preview, bool studyFile) const
{
    // Go To Previous Pair and Pair Statistics are not touched here and keep whatever state they
    // have.
    for (QAction* item : {RealOptions, GoToPair1, FileStatistics1})
        item->setEnabled(!preview);
    // A compiled study file is not edited: copying a pair cannot act either.
    for (QAction* item : {EditCurrentPair1, CopyCurrentPair1, DeleteCurrentPair1, InsertPair1, InsertNewQAPairAtEndOfDeck1})
        item->setEnabled(!preview && !studyFile);
    // Runs last, so a command not built stays off even where the lines above enabled it; an item
    // whose command is built keeps the state set above.
    for (auto it = m_popupTargets.cbegin(); it != m_popupTargets.cend(); ++it)
        if (!m_popupMain->ItemBuilt(it.value()))
            it.key()->setEnabled(false);
}
