/*
 * Tests the help window, the Help menu's web and mail items, and the About and tips dialogs, all
 * against a real main window. The fixture copies the help pages from the source tree into the
 * test's shared folder before each test. Most tests call start() first, then trigger menu actions
 * and inspect the single THelpWindow child or the URLs caught by UrlCatcher. Expected messages and
 * dialogs are queued on the ScriptedPrompt before the call that raises them. Tests that read pages
 * directly or call OpenMakerPage before start() need no main window.
 */
#include "ShellTestEnvironment.h"
#include "UrlCatcher.h"

#include "deck/FileUtils.h"
#include "deck/ProductInfo.h"
#include "shell/HelpWindow.h"
#include "shell/MakerLinks.h"
#include "shell/StartupFolders.h"
#include "shell/TFMain.h"
#include "support/Screenshots.h"
#include "support/SourceTree.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

// The help window, the help and web items of the Help menu and the
// recommendation mail.

namespace {

using platform::MsgAnswer;

// Text expected both from OpenMakerPage when it is told there is no connection and from each web
// item when IsInternetConnected() is false.
const QString NoInternet = QStringLiteral("You must be connected to the Internet to use this function.");

class Help : public ::testing::Test {
protected:
    Help()
    {
        // Startup tips are turned off, so the only TFTips dialog a test sees is one it opens
        // itself with HelpOpenStartupTips.
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        // The pages as the program installs them.
        SeedSharedFolder(SourceTreePath(QStringLiteral("packaging/shared")), env.shared());
    }
    void start()
    {
        // The argument list holds only the program name, so no deck is opened at start.
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    // Null until a help item has opened the window; tests that need it assert non-null first.
    THelpWindow* helpWindow() const { return main->findChild<THelpWindow*>(); }
    QString helpFolder() const { return env.shared() + QStringLiteral("/Help Files"); }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

TEST_F(Help, EveryContextOpensAPageThatHasItsPlace)
{
    start();
    const struct {
        int context;
        const char* page;
        const char* place;
    } cases[] = {
        {83, "studying.html", ""},
        {51, "studying.html", "efficient"},
        {16, "studying.html", "question"},
        {17, "studying.html", "answer"},
        {87, "index.html", "using"},
        {10, "editor.html", ""},
        {66, "editor.html", "find"},
        {9, "options.html", ""},
        {29, "options.html", "colors"},
        {41, "options.html", "directories"},
        {72, "options.html", "misc"},
        {3, "options.html", "order"},
        {40, "options.html", "modes"},
        {39, "options.html", "view"},
        {82, "options.html", "leitner"},
        {86, "options.html", "batchfont"},
        {84, "howdoi.html", ""},
        {6, "tutorial.html", ""},
        // No context has the number 0: the contents.
        {0, "index.html", ""},
    };
    // For each context, the URL must point at the page inside the installed help folder and carry
    // the expected fragment. Context 0 maps to the contents with no fragment.
    for (const auto& c : cases) {
        const QUrl url = HelpTopicUrl(c.context);
        EXPECT_EQ(url.toLocalFile(), helpFolder() + u'/' + QLatin1String(c.page)) << c.context;
        EXPECT_EQ(url.fragment(), QLatin1String(c.place)) << c.context;
        // The place is there on the page.
        if (*c.place) {
            EXPECT_TRUE(TestEnvironment::readFile(url.toLocalFile()).contains("id=\"" + QByteArray(c.place) + '"')) << c.context;
        }
    }
}

TEST_F(Help, TheShippedPagesLinkOnlyToEachOther)
{
    // Reads the pages straight from the source tree, so no main window is needed.
    const QDir pages(SourceTreePath(QStringLiteral("packaging/shared/Help Files")));
    // Capture 1 is the link target up to any '#', capture 2 the optional fragment. An href of
    // "#answer" gives an empty capture 1 and "answer" as capture 2.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (const QString& name : pages.entryList({QStringLiteral("*.html")})) {
        const QString html = QString::fromUtf8(TestEnvironment::readFile(pages.filePath(name)));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << name.toStdString();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // An empty target is a link within the same page, so that page is checked for the
            // fragment.
            const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
            // ASSERT stops at the first broken link instead of going on to look for a fragment in
            // a file that does not exist.
            ASSERT_TRUE(pages.exists(target)) << name.toStdString() << " -> " << target.toStdString();
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(
                    TestEnvironment::readFile(pages.filePath(target)).contains("id=\"" + match.captured(2).toUtf8() + '"'))
                    << name.toStdString() << " -> " << match.captured(0).toStdString();
            }
        }
    }
}

TEST_F(Help, AMissingPageOpensTheContentsAndMissingHelpSaysWhere)
{
    // With options.html gone, context 29, which normally opens options.html#colors, falls back to
    // the contents page without a fragment.
    QFile::remove(helpFolder() + QStringLiteral("/options.html"));
    start();
    EXPECT_EQ(HelpTopicUrl(29).fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(HelpTopicUrl(29).fragment().isEmpty());

    // Once the whole folder is gone there is no URL at all, yet the menu item still opens the
    // window, and it says that help is missing and where it was expected.
    DeleteTree(helpFolder());
    EXPECT_TRUE(HelpTopicUrl(83).isEmpty());
    main->HelpGettingStarted->trigger();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->Browser->toPlainText().contains(QStringLiteral("Help is not installed")));
    EXPECT_TRUE(helpWindow()->Browser->toPlainText().contains(helpFolder()));
}

TEST_F(Help, TheHelpItemsOpenTheirTopicsInOneWindowWithoutChangingTheCurrentFolder)
{
    start();
    // Recorded to check afterwards that opening help pages leaves the process's current directory
    // as it was.
    const QString folder = QDir::currentPath();
    main->HelpGettingStarted->trigger();
    THelpWindow* window = helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane Help"));
    EXPECT_EQ(window->Browser->source().fileName(), QStringLiteral("studying.html"));
    EXPECT_TRUE(window->Browser->toPlainText().contains(QStringLiteral("Getting started")));
    EXPECT_TRUE(testsupport::saveScreenshot(*window, QStringLiteral("FHelp"), QStringLiteral("studying")));

    main->HelpImproveEffectiveness->trigger();
    // A second item reuses the same window instead of opening a new one.
    EXPECT_EQ(helpWindow(), window);
    EXPECT_EQ(window->Browser->source().fragment(), QStringLiteral("efficient"));
    main->HelpContents->trigger();
    EXPECT_EQ(window->Browser->source().fileName(), QStringLiteral("index.html"));
    // Back is enabled because the window keeps a history: studying.html, studying.html#efficient,
    // index.html. One step back returns to the #efficient page.
    EXPECT_TRUE(window->BBBack->isEnabled());
    window->BBBack->click();
    EXPECT_EQ(window->Browser->source().fragment(), QStringLiteral("efficient"));
    window->BBContents->click();
    EXPECT_EQ(window->Browser->source().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(testsupport::saveScreenshot(*window, QStringLiteral("FHelp"), QStringLiteral("contents-200"), 2));
    EXPECT_EQ(QDir::currentPath(), folder);
    // After several items and clicks there is still exactly one help window.
    EXPECT_EQ(main->findChildren<THelpWindow*>().size(), 1);
}

TEST_F(Help, HowDoIAndTheTutorialHavePagesAndTheTutorialsDecksComeWithTheFirstRun)
{
    start();
    const struct {
        QAction* item;
        const char* page;
        const char* heading;
    } items[] = {
        {main->HelpHowDoI, "howdoi.html", "How do I..."},
        {main->HelpTutorial, "tutorial.html", "Project 1: a text-only deck"},
    };
    // Each item must load its own file and show its heading. Both items use the one help window.
    for (const auto& item : items) {
        item.item->trigger();
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_EQ(helpWindow()->Browser->source().fileName(), QLatin1String(item.page));
        EXPECT_TRUE(helpWindow()->Browser->toPlainText().contains(QLatin1String(item.heading))) << item.page;
    }
    EXPECT_TRUE(testsupport::saveScreenshot(*helpWindow(), QStringLiteral("FHelp"), QStringLiteral("tutorial")));

    // The first run put the finished decks the tutorial names into the user's folder, and each opens.
    const QString page = QString::fromUtf8(TestEnvironment::readFile(helpFolder() + QStringLiteral("/tutorial.html")));
    QStringList named;
    // Collects every deck file name the tutorial page mentions, in page order.
    for (auto it = QRegularExpression(QStringLiteral("Tutorial \\d - [^<]+\\.qzs")).globalMatch(page); it.hasNext();)
        named.append(it.next().captured(0));
    const QDir copies(env.myFiles() + QStringLiteral("/Tutorial"));
    // The comparison is against a name-sorted listing, so the page must name each deck once and in
    // name order, and no other files may be in the folder.
    EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name), named);
    // Guards against the loop below passing without opening any deck.
    ASSERT_FALSE(named.isEmpty());
    for (const QString& deck : named) {
        // Each deck is opened as it would be from the command line, must hold 8 pairs, and is
        // closed before the next one opens.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), copies.filePath(deck)});
        ASSERT_TRUE(Deck().DeckOpen) << deck.toStdString();
        EXPECT_EQ(Deck().PairCount, 8) << deck.toStdString();
        main->FileExitQAClick();
    }
}

TEST_F(Help, TheAboutBoxAndTheTipsAreShownModally)
{
    start();
    // Each dialog is expected by class name with no answers. allAnswered() then proves that both
    // were shown.
    prompt.expectDialog(QStringLiteral("TFAbout"), {});
    main->HelpAbout->trigger();
    prompt.expectDialog(QStringLiteral("TFTips"), {});
    main->HelpOpenStartupTips->trigger();
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(Help, WebPagesOpenInTheBrowserOnlyWithAConnection)
{
    UrlCatcher browser;
    // The second argument of OpenMakerPage decides the outcome: false shows NoInternet and opens
    // nothing, true hands the URL to the browser.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, NoInternet);
    OpenMakerPage(MakerWebSite, false);
    EXPECT_TRUE(browser.opened.isEmpty());
    OpenMakerPage(MakerSkinsPage, true);
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(MakerSkinsPage)});

    // Each web item opens its own page, when the machine is connected.
    start();
    // Read once from the real machine, so the expectations below hold both online and offline.
    const bool online = IsInternetConnected();
    const struct {
        QAction* item;
        const QString& page;
    } items[] = {
        {main->HelpVisitWebSite, MakerWebSite},
        {main->HelpDownloadStudyDecks, MakerStudyFilesPage},
        {main->HelpDownloadAdditionalSkins, MakerSkinsPage},
        {main->HelpCheckVersion, MakerLatestVersionPage},
    };
    for (const auto& item : items) {
        // Cleared for each item so that the comparison sees only the URL this item opened.
        browser.opened.clear();
        if (!online)
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, NoInternet);
        item.item->trigger();
        EXPECT_EQ(browser.opened, online ? QList<QUrl>{QUrl(item.page)} : QList<QUrl>{}) << item.item->objectName().toStdString();
    }
}

TEST_F(Help, WithoutABrowserOrMailProgramTheMessageGivesTheAddress)
{
    // The offscreen platform has no browser and no mail program.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("cannot reach your web browser. Please open your browser and go to ") + MakerWebSite);
    // No UrlCatcher is installed, so the request reaches the offscreen platform and fails, and the
    // message gives the address instead.
    OpenMakerPage(MakerWebSite, true);
    start();
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please write to ") + MakerSupportAddress);
    main->HelpTechSupport->trigger();
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please write to ") + MakerSalesAddress);
    main->HelpUpdateEmail->trigger();
    // Tell a Friend has no fixed recipient, so its message gives no address.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Quorvane cannot automatically access your e-mail client.  Please e-mail your friend about Quorvane "
                       "using your regular e-mail procedure."));
    main->FileTellAFriend->trigger();
}

TEST_F(Help, TheMailItemsOpenANewMessage)
{
    UrlCatcher mail;
    start();
    main->HelpTechSupport->trigger();
    main->HelpUpdateEmail->trigger();
    main->FileTellAFriend->trigger();
    // The three items open their messages in trigger order, which the table below follows.
    ASSERT_EQ(mail.opened.size(), 3);
    const struct {
        QString to;
        QString subject;
    } expected[] = {
        {MakerSupportAddress, QStringLiteral("Support Request")},
        {MakerSalesAddress, QStringLiteral("E-mail Update Request")},
        {QString(), QStringLiteral("Quorvane Study Aid")},
    };
    for (int i = 0; i < 3; ++i) {
        const QUrl& url = mail.opened[i];
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        // The path of a mailto URL is the recipient. It is empty for the recommendation, which
        // names no recipient.
        EXPECT_EQ(url.path(), expected[i].to);
        // FullyDecoded compares the subject with its spaces decoded.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), expected[i].subject);
    }
    // The recommendation ends with the maker's web address.
    EXPECT_TRUE(QUrlQuery(mail.opened[2]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).endsWith(MakerWebSite));
}

} // namespace
