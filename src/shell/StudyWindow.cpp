/*
 * Base for the two study windows: subclasses supply the Form handlers and TextView, and the base
 * calls them in a fixed order around showing, hiding, closing and resizing.
 */
#include "shell/StudyWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextEdit>

TStudyWindow::TStudyWindow(QWidget* mainWindow)
    : QWidget(mainWindow,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
}

void TStudyWindow::ShowWindow()
{
    FormShow();
    show();
    raise();
    activateWindow();
}

void TStudyWindow::HideWindow()
{
    // m_showing lets a hide that arrives while FormShow runs still reach FormHide.
    if (isHidden() && !m_showing)
        return;
    hide();
    FormHide();
}

void TStudyWindow::closeEvent(QCloseEvent* event)
{
    // A false FormCloseQuery leaves the window open and skips FormClose.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
    // Hiding through HideWindow runs FormHide, which Qt's own hide after an accepted close would
    // not.
    if (isVisible())
        HideWindow();
}

void TStudyWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TStudyWindow::WatchPageKeys()
{
    // Only the children that exist when this runs are watched.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TStudyWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTextEdit* view = TextView();
    if (event->type() == QEvent::KeyPress && watched != view) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys pressed in the view itself pass through untouched. Anywhere else, the key is moved
        // to the view and consumed, so the other control never sees it.
        if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && view->isVisibleTo(this)) {
            view->setFocus();
            QApplication::sendEvent(view, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
