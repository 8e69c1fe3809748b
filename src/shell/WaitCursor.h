/*
 * Sets the wait cursor on construction and restores it on destruction. Copying is deleted so that
 * each override is undone exactly once.
 */
#pragma once

#include <QGuiApplication>

// The hourglass while the scope lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
