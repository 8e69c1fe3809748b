#pragma once

#include <QWidget>

#include <array>

class BoxRowsLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
namespace richview {
class RichEdit;
}

// Three hint or comment rows: label, one-paragraph box, Browse and Play.
struct TNoteRows {
    QGroupBox* Group = nullptr;
    BoxRowsLayout* Rows = nullptr;
    std::array<QLabel*, 3> Labels{};
    std::array<richview::RichEdit*, 3> Boxes{}; // EH1-EH3 / ECMT1-ECMT3
    std::array<QPushButton*, 3> Browse{}; // BBrowseH1-3 / BBrowseC1-3
    std::array<QPushButton*, 3> Play{}; // BPlayH1-3 / BPlayC1-3
};

// Page "Hints/&Comments": the question's hints above the splitter, the
// answer's comments below it.
class HintsPage : public QWidget {
    Q_OBJECT
public:
    explicit HintsPage(QWidget* parent);

    TNoteRows Hints; // GroupBox3 "Hints"
    QSplitter* SplitterHC = nullptr;
    TNoteRows Comments; // GroupBox7 "Comments "
};
