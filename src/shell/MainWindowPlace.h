#pragma once

#include <QPoint>
#include <QSize>

// Where the main window goes and how large it may be.

struct TSizeBounds {
    QSize minimum;
    QSize maximum;
};

// The tool window's size limits, larger on screens of 108 pixels per inch or more.
TSizeBounds MainSizeBounds(qreal dotsPerInch);

// The stored position, with a left or top too close to the desktop's far edge
// to show the window moved back to 10.
QPoint MainWindowPosition(int left, int top, const QSize& desktop);
