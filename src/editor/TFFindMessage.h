#pragma once

#include <QDialog>

class QPushButton;

namespace richview {
class RichView;
}
namespace rvf {
class Document;
}

// The message of find and replace: a rich text (the search text keeps its
// look) with "&Yes" and "&No" for a question, else "&OK".
class TFFindMessage : public QDialog {
    Q_OBJECT
public:
    TFFindMessage(const QString& title, const rvf::Document& text, bool yesNo, QWidget* parent = nullptr);

    void FormShow();

    richview::RichView* Memo1 = nullptr;
    QPushButton* BBYes = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBNo = nullptr;

private:
    bool m_yesNo;
};

// The message's text: the opening, a space, the search text as typed in its
// box, a space and the ending, in one paragraph.
rvf::Document FindMessageText(const QString& opening, const rvf::Document& search, const QString& ending);
