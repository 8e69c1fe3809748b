/*
 * Maps help context numbers to pages in Globals().HelpFolder and shows them in one THelpWindow.
 * That window is looked up under the object name "FHelp" and is created under "FMain" when it is
 * absent. A lookup goes from HelpTopics through PageUrl, falling back to the contents page. An
 * empty URL reaches ShowPage, which writes a notice naming the help folder instead of loading a
 * page. The Back and Forward buttons follow the browser's history signals.
 */
#include "shell/HelpWindow.h"

#include "deck/Globals.h"
#include "platform/WinPath.h"
#include "shell/ProgramLook.h"
#include "shell/ProgramWindows.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fallback for unlisted contexts and for pages that are missing.
const QString ContentsPage = QStringLiteral("index.html");

// Context numbers of the windows and the Help menu, and where each is told about.
const struct {
    int context;
    const char* page;
} HelpTopics[] = {
    {83, "studying.html"}, // Getting Started
    {87, "index.html#using"}, // Using The Help File
    {84, "howdoi.html"}, // How Do I
    {6, "tutorial.html"}, // Tutorial
    {51, "studying.html#efficient"}, // Make Study More Efficient
    {16, "studying.html#question"}, // the question window
    {17, "studying.html#answer"}, // the answer window
    {10, "editor.html"},
    {66, "editor.html#find"},
    {9, "options.html"},
    {29, "options.html#colors"},
    {41, "options.html#directories"},
    {72, "options.html#misc"},
    {3, "options.html#order"},
    {40, "options.html#modes"},
    {39, "options.html#view"},
    {12, "options.html#list"},
    {13, "options.html#range"},
    {14, "options.html#history"},
    {82, "options.html#leitner"},
    {86, "options.html#batchfont"},
};

// The page in the help folder, or nothing when it is not there.
QUrl PageUrl(const QString& page)
{
    // With no '#', indexOf gives -1, and left(-1) returns the whole string. So "editor.html" and
    // "editor.html#find" both look for editor.html.
    const qsizetype hash = page.indexOf(u'#');
    const QString file = platform::winpath::resolveExisting(platform::winpath::join(Globals().HelpFolder, page.left(hash)));
    // A missing folder or file gives an empty URL, which callers treat as "not found".
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    QUrl url = QUrl::fromLocalFile(file);
    // A fragment such as "find" jumps to that place on the page.
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

} // namespace

QUrl HelpContentsUrl()
{
    return PageUrl(ContentsPage);
}

QUrl HelpTopicUrl(int context)
{
    for (const auto& topic : HelpTopics) {
        if (topic.context == context) {
            const QUrl page = PageUrl(QString::fromLatin1(topic.page));
            // A listed context whose page is missing falls back to contents. If contents is
            // missing too, the result is empty and the notice shows.
            return page.isEmpty() ? HelpContentsUrl() : page;
        }
    }
    return HelpContentsUrl();
}

void ShowHelpContext(int context)
{
    // The existing window is reused, so repeated calls keep a single help window. The constructor
    // sets the name "FHelp" that is looked up here.
    auto* window = qobject_cast<THelpWindow*>(ProgramWindow(u"FHelp"));
    if (!window)
        window = new THelpWindow(ProgramWindow(u"FMain"));
    window->ShowPage(HelpTopicUrl(context));
    // Showing, raising and activating bring the window forward even when it already exists behind
    // others.
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowHelpContents()
{
    // No context has the number 0: the contents page.
    ShowHelpContext(0);
}

// All four widgets are children of the window, so Qt deletes them with it.
THelpWindow::THelpWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window)
    , BBContents(new QToolButton(this))
    , BBBack(new QToolButton(this))
    , BBForward(new QToolButton(this))
    , Browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FHelp"));
    setWindowTitle(QStringLiteral("Quorvane Help"));
    const struct {
        QToolButton* button;
        const char* caption;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {BBContents, "&Contents", QStyle::SP_DirHomeIcon},
        {BBBack, "&Back", QStyle::SP_ArrowBack},
        {BBForward, "&Forward", QStyle::SP_ArrowForward},
    };
    auto* bar = new QHBoxLayout;
    for (const auto& b : buttons) {
        b.button->setText(QString::fromLatin1(b.caption));
        b.button->setIcon(StandardIcon(b.icon));
        b.button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b.button);
    }
    bar->addStretch();
    // Back and Forward stay disabled until the browser reports that history exists.
    BBBack->setEnabled(false);
    BBForward->setEnabled(false);
    // Contents goes through ShowPage, so a missing contents page shows the notice instead of a
    // blank page.
    connect(BBContents, &QToolButton::clicked, this, [this] { ShowPage(HelpContentsUrl()); });
    connect(BBBack, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(BBForward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BBBack, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, BBForward, &QToolButton::setEnabled);
    // Web addresses in the pages open in the user's browser.
    Browser->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    // Stretch factor 1 gives the browser all the extra height.
    layout->addWidget(Browser, 1);
    resize(680, 560);
}

void THelpWindow::ShowPage(const QUrl& page)
{
    if (page.isEmpty()) {
        // The folder is HTML-escaped because it is inserted into markup.
        Browser->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>Quorvane looked for its help pages in the folder "
                                        "<b>%1</b> and did not find them. Installing Quorvane again puts them back.</p>")
                             .arg(Globals().HelpFolder.toHtmlEscaped()));
        return;
    }
    Browser->setSource(page);
}
