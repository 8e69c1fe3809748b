/*
 * Places rows of label, box, browse and play button inside a group box in pixel positions.
 * OptionRows and NoteRows derive the rows' tops and heights from the group's height. EditorWidths
 * gives the margins and button places for the screen's dots per inch. BoxRowsLayout owns the
 * layout items, keeps the widgets of each row in order and in setGeometry sets each widget's
 * geometry in the group's own coordinates. Captions that need more room widen the buttons or move
 * the boxes right.
 */
#include "editor/BoxRows.h"

#include "editor/EditorWidgets.h"

#include <QPushButton>

#include <algorithm>

std::array<TRowPlace, 6> OptionRows(int groupHeight, int threshold, int base)
{
    std::array<TRowPlace, 6> rows;
    // Below the threshold the rows keep 24 pixels. With a group height of 200 and base 164, f = 3,
    // so rows are 30 high at tops 20, 50, 80 and so on, with labels at 25, 55 and so on.
    const int f = groupHeight < threshold ? 0 : (groupHeight - base) / 12;
    const int height = 2 * f + 24;
    for (int k = 0; k < 6; ++k) {
        // Each box starts where the previous one ends, so option rows have no gap between them.
        rows[size_t(k)].BoxTop = 20 + k * height;
        rows[size_t(k)].BoxHeight = height;
        rows[size_t(k)].LabelTop = f / 2 + 24 + k * height;
    }
    return rows;
}

std::array<TRowPlace, 3> NoteRows(int groupHeight)
{
    std::array<TRowPlace, 3> rows;
    // A note group of 133 gives f = 10: boxes 34 high at 22, 58 and 94, and labels at 31, 67 and
    // 103, leaving 2 pixels between boxes.
    const int f = groupHeight < 103 ? 0 : (groupHeight - 103) / 3;
    const int starts[] = {22, 48, 74};
    for (int k = 0; k < 3; ++k) {
        rows[size_t(k)].BoxTop = starts[k] + k * f;
        rows[size_t(k)].BoxHeight = f + 24;
        rows[size_t(k)].LabelTop = starts[k] + 4 + k * f + f / 2;
    }
    return rows;
}

TEditorWidths EditorWidths(qreal dotsPerInch)
{
    // The larger set of widths applies from 108 dots per inch up.
    if (dotsPerInch >= 108)
        return {90, 101, 194, 135, 73, QSize(831, 562)};
    return {72, 80, 176, 117, 55, QSize(673, 456)};
}

namespace {

// Where the boxes start: the row's label or check box sits in front of it.
constexpr int LabelLeft = 8;
constexpr int NoteBoxLeft = 56;
constexpr int OptionRightMargin = 16;
constexpr int ButtonGap = 3;

// A row's button is 22 pixels high, or as high as its caption needs in a larger font.
int RowButtonHeight(const QWidget& button)
{
    return std::max(22, button.sizeHint().height());
}

} // namespace

BoxRowsLayout::BoxRowsLayout(Kind kind, QWidget* group)
    : QLayout(group)
    , m_kind(kind)
    , m_threshold(kind == Kind::Choices ? ChoiceRowsThreshold : FillInRowsThreshold)
{
    setContentsMargins(0, 0, 0, 0);
}

BoxRowsLayout::~BoxRowsLayout()
{
    // The layout owns its items until takeAt hands one to the caller.
    for (QLayoutItem* item : m_items)
        delete item;
}

void BoxRowsLayout::addRow(QWidget* label, QWidget* box, QWidget* browse, QWidget* play)
{
    // Missing parts are skipped, but the row keeps an empty slot for each of them.
    for (QWidget* widget : {label, box, browse, play}) {
        if (!widget)
            continue;
        addChildWidget(widget);
        m_items.push_back(new QWidgetItem(widget));
    }
    m_rows.push_back({label, box, browse, play});
    invalidate();
}

void BoxRowsLayout::setThreshold(int threshold)
{
    // exchange returns the old value, so the layout is redone only when the value changes.
    if (std::exchange(m_threshold, threshold) != threshold)
        invalidate();
}

void BoxRowsLayout::setDotsPerInch(qreal dotsPerInch)
{
    if (std::exchange(m_dotsPerInch, dotsPerInch) != dotsPerInch)
        invalidate();
}

void BoxRowsLayout::addItem(QLayoutItem* item)
{
    // Items added this way join no row, so setGeometry never places them.
    m_items.push_back(item);
}

QLayoutItem* BoxRowsLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* BoxRowsLayout::takeAt(int index)
{
    if (index < 0 || size_t(index) >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items[size_t(index)];
    // The taken widget is cleared from its row, but the row stays, so the rows after it keep their
    // places.
    m_items.erase(m_items.begin() + index);
    QWidget* widget = item->widget();
    for (Row& row : m_rows) {
        for (QWidget** part : {&row.label, &row.box, &row.browse, &row.play}) {
            if (*part == widget)
                *part = nullptr;
        }
    }
    return item;
}

int BoxRowsLayout::count() const
{
    return int(m_items.size());
}

int BoxRowsLayout::margin() const
{
    const TEditorWidths widths = EditorWidths(m_dotsPerInch);
    return m_kind == Kind::Notes ? widths.NoteMargin : m_kind == Kind::Choices ? widths.ChoiceMargin : widths.FillInMargin;
}

int BoxRowsLayout::baseBoxLeft() const
{
    // Note boxes start at a fixed 56 pixels; option boxes start 16 pixels inside the kind's
    // margin.
    return m_kind == Kind::Notes ? NoteBoxLeft : margin() - OptionRightMargin;
}

int BoxRowsLayout::boxLeft() const
{
    // A label wider than its place in the font in use moves the boxes right.
    int widest = 0;
    for (const Row& row : m_rows) {
        if (row.label && !row.label->isHidden())
            widest = std::max(widest, row.label->sizeHint().width());
    }
    // With base 56 and a widest label of 60 pixels, the boxes start at max(56, 8 + 60 + 3) = 71.
    return std::max(baseBoxLeft(), LabelLeft + widest + ButtonGap);
}

QSize BoxRowsLayout::minimumSize() const
{
    const int rows = int(m_rows.size());
    const int firstTop = m_kind == Kind::Notes ? 22 : 20;
    const int step = m_kind == Kind::Notes ? 26 : 24;
    // Wide labels add to the width what they push the boxes right. Six fill-in rows need 20 + 6 *
    // 24 + 6 = 170 pixels of height.
    return {margin() + 80 + boxLeft() - baseBoxLeft(), firstTop + rows * step + 6};
}

QSize BoxRowsLayout::sizeHint() const
{
    const QSize minimum = minimumSize();
    return {minimum.width() + 220, minimum.height()};
}

std::vector<TRowPlace> BoxRowsLayout::places(int groupHeight) const
{
    if (m_kind == Kind::Notes) {
        const auto rows = NoteRows(groupHeight);
        return {rows.begin(), rows.end()};
    }
    const auto rows = OptionRows(groupHeight, m_threshold, m_kind == Kind::Choices ? ChoiceRowsBase : FillInRowsBase);
    return {rows.begin(), rows.end()};
}

void BoxRowsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QWidget* group = parentWidget();
    if (!group)
        return;
    // The rows are placed in the group's own coordinates, its caption included.
    const int width = group->width();
    const TEditorWidths widths = EditorWidths(m_dotsPerInch);
    const int margin = this->margin();
    const int boxLeft = this->boxLeft();
    // The buttons take more room than their places give when their captions need it, and the boxes less.
    int playWidth = widths.PlayFromRight - 5;
    int browseWidth = widths.BrowseFromRight - widths.PlayFromRight - 2;
    for (const Row& row : m_rows) {
        if (const auto* play = qobject_cast<const QPushButton*>(row.play))
            playWidth = std::max(playWidth, CaptionFitWidth(*play));
        if (const auto* browse = qobject_cast<const QPushButton*>(row.browse))
            browseWidth = std::max(browseWidth, CaptionFitWidth(*browse));
    }
    // The play button ends 5 pixels from the right edge, and the browse button ends 2 pixels left
    // of it.
    const int playLeft = width - 5 - playWidth;
    const int browseLeft = playLeft - 2 - browseWidth;
    // Only note boxes stop short of the browse button; option boxes ignore the buttons.
    const int boxRight = m_kind == Kind::Notes ? std::min(width - margin + baseBoxLeft(), browseLeft - ButtonGap)
                                               : width - margin + baseBoxLeft();
    // The boxes keep a width of at least 20 pixels, even when that runs past the buttons.
    const int boxWidth = std::max(boxRight - boxLeft, 20);
    const std::vector<TRowPlace> rows = places(group->height());
    // Rows beyond the three note places or six option places are not placed.
    for (size_t k = 0; k < m_rows.size() && k < rows.size(); ++k) {
        const Row& row = m_rows[k];
        const TRowPlace& place = rows[k];
        if (row.label) {
            const QSize hint = row.label->sizeHint();
            // A label is cut short of the boxes instead of running under them.
            const int labelWidth = std::min(hint.width(), boxLeft - LabelLeft - ButtonGap);
            row.label->setGeometry(LabelLeft, place.LabelTop, labelWidth, hint.height());
        }
        if (row.box)
            row.box->setGeometry(boxLeft, place.BoxTop, boxWidth, place.BoxHeight);
        if (row.browse)
            row.browse->setGeometry(browseLeft, place.LabelTop - 2, browseWidth, RowButtonHeight(*row.browse));
        if (row.play)
            row.play->setGeometry(playLeft, place.LabelTop - 2, playWidth, RowButtonHeight(*row.play));
    }
}
