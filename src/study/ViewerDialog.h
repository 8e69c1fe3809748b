#pragma once

#include <QDialog>

class QPushButton;
namespace richview {
class RichView;
}
namespace rvf {
class Document;
}

// A small modal window with a read-only rich-text box and an "OK" button, in
// the main window's font: the base of the windows that show a learner's own
// answer, a hint or a comment.
class TViewerDialog : public QDialog {
    Q_OBJECT
public:
    explicit TViewerDialog(QWidget* mainWindow);

    // Made by the first show.
    richview::RichView* Memo1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    // Makes the controls, once.
    void BuildWindow();
    // Takes the main window's font and shows the document in the box.
    void ShowContent(const rvf::Document& content);

private:
    QWidget* m_mainWindow;
};
