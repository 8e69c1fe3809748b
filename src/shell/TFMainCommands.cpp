/*
 * Shows the statistics and subject dialogs, the help pages and the help menu's mail and web
 * commands. Each command goes through platform::prompt, the help viewer or the maker links. Each
 * returns as soon as its action is matched. After the statistics dialog, the shared current pair
 * is loaded again into whichever pair window is still shown. A mail program that cannot be reached
 * is told in a warning, and the command ends there.
 */
#include "shell/TFMain.h"

#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/FileUtils.h"
#include "deck/ProductInfo.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"
#include "shell/HelpWindow.h"
#include "shell/MakerLinks.h"
#include "shell/ProgramWindows.h"

// The main window's commands that show the statistics, the help, the about
// box and the tips, and open the maker's pages and mail.

void TFMain::FileStatisticsClick()
{
    platform::prompt().dialog({QStringLiteral("TFStats"), {}});
    // The statistics window used the shared current-pair record.
    if (!DeckStillOpen())
        return;
    // The question window is checked first, so it wins over the answer window. With neither window
    // shown, nothing is reloaded.
    if (ProgramWindowVisible(u"FQuestion"))
        LoadPairSide(u'Q', Deck().CurrentPairNo);
    else if (ProgramWindowVisible(u"FAnswer"))
        LoadPairSide(u'A', Deck().CurrentPairNo);
}

void TFMain::FileSubjectOutlineClick()
{
    platform::prompt().dialog({QStringLiteral("TFSubject"), {}});
}

// Finds the clicked action by comparing pointers, one group at a time: contents, context topics,
// the about and tips dialogs, then the maker's pages. Any action not matched by then falls through
// to the mail step at the end. HelpUpdateEmail, for example, reaches no table and so opens a
// message to MakerSalesAddress with the subject "E-mail Update Request".
void TFMain::HelpContentsClick(QAction* item)
{
    const struct {
        const QAction* item;
        int context;
    } topics[] = {
        {HelpGettingStarted, 83},
        {HelpUsingHelp, 87},
        {HelpHowDoI, 84},
        {HelpTutorial, 6},
        {HelpImproveEffectiveness, 51},
    };
    // Help opens its pages by their full paths: the current folder stays the open deck's.
    if (item == HelpContents) {
        ShowHelpContents();
        return;
    }
    for (const auto& topic : topics) {
        if (topic.item == item) {
            ShowHelpContext(topic.context);
            return;
        }
    }
    if (item == HelpAbout || item == HelpOpenStartupTips) {
        platform::prompt().dialog({item == HelpAbout ? QStringLiteral("TFAbout") : QStringLiteral("TFTips"), {}});
        return;
    }
    // Each entry holds a reference to the maker's page string, not a copy.
    const struct {
        const QAction* item;
        const QString& page;
    } pages[] = {
        {HelpVisitWebSite, MakerWebSite},
        {HelpDownloadStudyDecks, MakerStudyFilesPage},
        {HelpDownloadAdditionalSkins, MakerSkinsPage},
        {HelpCheckVersion, MakerLatestVersionPage},
    };
    for (const auto& page : pages) {
        if (page.item == item) {
            OpenMakerPage(page.page, IsInternetConnected());
            return;
        }
    }
    // Only HelpTechSupport goes to the support address. Every other action that reaches this step
    // goes to the sales address.
    const bool support = item == HelpTechSupport;
    const QString& address = support ? MakerSupportAddress : MakerSalesAddress;
    if (!OpenMailMessage(address, support ? QStringLiteral("Support Request") : QStringLiteral("E-mail Update Request")))
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Quorvane cannot reach your e-mail program. Please write to ") + address
                + QStringLiteral(" with your regular e-mail program."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

void TFMain::FileTellAFriendClick()
{
    // No recipient is passed, only the subject and body. The command ends after the warning, with
    // nothing retried.
    if (!OpenMailMessage(QString(), TellAFriendSubject, TellAFriendBody()))
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Quorvane cannot automatically access your e-mail client.  Please e-mail your friend about Quorvane "
                           "using your regular e-mail procedure."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
}
