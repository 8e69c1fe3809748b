#pragma once

#include <QWidget>

#include <array>

class BoxRowsLayout;
class GlossaryPanel;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSplitter;
namespace richview {
class RichEdit;
}

// Page "&Question Text": the question box with the glossary buttons and the
// pair-type buttons above the splitter; below it the answer-code buttons and
// the six choices.
class QuestionPage : public QWidget {
    Q_OBJECT
public:
    explicit QuestionPage(QWidget* parent);

    GlossaryPanel* PGlossaryQ = nullptr;
    richview::RichEdit* QMemo = nullptr;
    QSplitter* SplitterQ = nullptr;
    QGroupBox* GBQuestionType = nullptr; // "Type of Question"
    QRadioButton* RBStandard = nullptr;
    QRadioButton* RBMultipleChoice = nullptr;
    QRadioButton* RBFillIn = nullptr;
    QRadioButton* RBTrueFalse = nullptr;
    QRadioButton* RBYesNo = nullptr;
    QButtonGroup* TypeButtons = nullptr; // ids are the pair types 0-4

    QWidget* Panel12 = nullptr;
    QLabel* LCorrectAnswer = nullptr; // "Correct Answer:"
    QRadioButton* RBAll = nullptr;
    QRadioButton* RBNone = nullptr;
    QRadioButton* RBCorrect = nullptr;
    QButtonGroup* AnswerButtons = nullptr;
    QGroupBox* GroupBox4 = nullptr; // "Multiple Choice Text"
    BoxRowsLayout* ChoiceRows = nullptr;
    std::array<QCheckBox*, 6> CBMC{};
    std::array<richview::RichEdit*, 6> EMC{};
};
