#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStringList>
#include <QThread>
#include <QToolTip>
#include <QWidget>

// Whether a window gives its controls short hints, and shows them only while
// the deck's "EnableTips" lets it.
namespace testsupport {

// A control without a hint of its own shows the hint of what holds it (a radio button its group's).
inline bool Hinted(const QWidget& control, const QWidget& window)
{
    for (const QWidget* w = &control; w && w != &window; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty())
            return true;
    }
    return false;
}

// The object names of the window's shown controls that carry no hint.
inline QStringList ControlsWithoutHints(const QWidget& window)
{
    QStringList bare;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLineEdit*>(child)
            || qobject_cast<const QAbstractItemView*>(child) || qobject_cast<const QGroupBox*>(child);
        if (control && child->isVisibleTo(&window) && !Hinted(*child, window))
            bare << child->objectName();
    }
    return bare;
}

// Whether hovering over the control shows its hint now.
inline bool HintShows(QWidget& control)
{
    // A hint hides a moment after it is told to.
    QToolTip::hideText();
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&control, &hover);
    return QToolTip::isVisible() && QToolTip::text() == control.toolTip();
}

} // namespace testsupport
