#pragma once

#include <QWidget>

class QGroupBox;
class QSplitter;
namespace richview {
class RichEdit;
}

// Page "Q&uickDeck": the question and answer boxes alone, for typing pair
// after pair; they hold the same documents as the question and answer pages.
class QuickDeckPage : public QWidget {
    Q_OBJECT
public:
    explicit QuickDeckPage(QWidget* parent);

    QGroupBox* QuestionGroup = nullptr;
    richview::RichEdit* QQDMemo = nullptr;
    QSplitter* SplitterQD = nullptr;
    QGroupBox* AnswerGroup = nullptr;
    richview::RichEdit* AQDMemo = nullptr;
};
