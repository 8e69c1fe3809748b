#pragma once

#include <QLayout>
#include <QSize>

#include <array>
#include <vector>

// The rows of the editor's four box groups (choices, fill-in answers, hints,
// comments): how high each row's box is and where its label or check box and
// its buttons sit, by the group's height; how wide the boxes are by the
// group's width; and the window's smallest size.

struct TRowPlace {
    int BoxTop = 0;
    int BoxHeight = 0;
    int LabelTop = 0; // also the top of the row's buttons
};

// Six rows of the choice group (threshold 183, or 182 when laid out again
// after its splitter moved; base 170) or the fill-in group (threshold 180,
// base 168): below the threshold fixed rows of 24 pixels, else rows that grow
// by twice (height - base) div 12.
std::array<TRowPlace, 6> OptionRows(int groupHeight, int threshold, int base);

// Three rows of the hint or comment group: fixed rows below 103 pixels, else
// rows that grow by (height - 103) div 3.
std::array<TRowPlace, 3> NoteRows(int groupHeight);

inline constexpr int ChoiceRowsThreshold = 183;
inline constexpr int ChoiceRowsThresholdAfterSplitter = 182;
inline constexpr int ChoiceRowsBase = 170;
inline constexpr int FillInRowsThreshold = 180;
inline constexpr int FillInRowsBase = 168;

// What the group's width leaves for its boxes and buttons, and the window's
// smallest size; larger on screens of 108 pixels per inch or more.
struct TEditorWidths {
    int FillInMargin = 0; // fill-in boxes: group width less this
    int ChoiceMargin = 0;
    int NoteMargin = 0; // hint and comment boxes
    int BrowseFromRight = 0; // the Browse buttons sit at the group width less this
    int PlayFromRight = 0;
    QSize Minimum;
};
TEditorWidths EditorWidths(qreal dotsPerInch);

// Lays out the rows of one box group by the rules above. Each row has a label
// (or check box) at the left, a box, and buttons for the note groups.
class BoxRowsLayout : public QLayout {
public:
    enum class Kind { Choices, FillIns, Notes };
    BoxRowsLayout(Kind kind, QWidget* group);
    ~BoxRowsLayout() override;

    void addRow(QWidget* label, QWidget* box, QWidget* browse = nullptr, QWidget* play = nullptr);
    // The choice group's threshold is one pixel lower after its splitter moved.
    void setThreshold(int threshold);
    void setDotsPerInch(qreal dotsPerInch);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Row {
        QWidget* label;
        QWidget* box;
        QWidget* browse;
        QWidget* play;
    };
    std::vector<TRowPlace> places(int groupHeight) const;
    // The group width less the boxes' width.
    int margin() const;
    // Where the boxes start: their own place, or further right for a wide label.
    int baseBoxLeft() const;
    int boxLeft() const;

    Kind m_kind;
    int m_threshold;
    qreal m_dotsPerInch = 96;
    std::vector<Row> m_rows;
    std::vector<QLayoutItem*> m_items;
};
