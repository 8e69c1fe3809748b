#pragma once

#include <QSize>
#include <QVBoxLayout>

// A window's rows, never smaller than the window's least size. The layout, not
// a fixed minimum, sets the window's minimum, so that the window grows whenever
// its captions need more room: a larger font, a skin, another panel shown.
class FlooredLayout : public QVBoxLayout {
public:
    FlooredLayout(QWidget* window, QSize floor)
        : QVBoxLayout(window)
        , m_floor(floor)
    {
    }
    QSize minimumSize() const override { return QVBoxLayout::minimumSize().expandedTo(m_floor); }

private:
    QSize m_floor;
};
