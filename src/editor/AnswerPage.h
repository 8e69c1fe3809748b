#pragma once

#include <QWidget>

#include <array>

class BoxRowsLayout;
class GlossaryPanel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSplitter;
namespace richview {
class RichEdit;
}

// Page "&Answer Text": the answer box with the glossary buttons above the
// splitter; below it the multiple fill-in mark and the six fill-in answers.
class AnswerPage : public QWidget {
    Q_OBJECT
public:
    explicit AnswerPage(QWidget* parent);

    GlossaryPanel* PGlossaryA = nullptr;
    richview::RichEdit* AMemo = nullptr;
    QSplitter* SplitterA = nullptr;
    QWidget* Panel13 = nullptr;
    QCheckBox* CBConjugate = nullptr;
    QGroupBox* GroupBox6 = nullptr; // "Possible Fill-in-the-Blank Answers"
    BoxRowsLayout* FillInRows = nullptr;
    std::array<QLabel*, 6> LFIB{}; // "FIB #1" .. "FIB #6"
    std::array<richview::RichEdit*, 6> EFIB{};
};
