#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's help: our own HTML pages in the help folder (installed with
// the program into the shared-files folder), shown by context number in one
// help window. A context without a page, or whose page is missing, opens the
// contents page.

// The page of a help context, with the place on it.
QUrl HelpTopicUrl(int context);
QUrl HelpContentsUrl();

// Shows the page in the program's help window, created on first use.
void ShowHelpContext(int context);
void ShowHelpContents();

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* mainWindow = nullptr);

    // Shows the page; a page that cannot be read says where the help was looked for.
    void ShowPage(const QUrl& page);

    QToolButton* BBContents;
    QToolButton* BBBack;
    QToolButton* BBForward;
    QTextBrowser* Browser;
};
