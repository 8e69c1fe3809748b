/*
 * Size limits by screen density, and a stored position pulled back onto the desktop.
 */
#include "shell/MainWindowPlace.h"

TSizeBounds MainSizeBounds(qreal dotsPerInch)
{
    if (dotsPerInch < 108)
        return {QSize(522, 90), QSize(700, 125)};
    return {QSize(653, 113), QSize(875, 157)};
}

QPoint MainWindowPosition(int left, int top, const QSize& desktop)
{
    // On a 1024-wide desktop, a left of 980 is past 974 and becomes 10.
    return {left > desktop.width() - 50 ? 10 : left, top > desktop.height() - 50 ? 10 : top};
}
