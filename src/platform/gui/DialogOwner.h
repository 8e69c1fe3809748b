#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;
class QRect;
class QSize;
class QPoint;
class QString;

// Every dialog belongs to the window the learner is in. The window system then
// keeps the dialog over that window and raises nothing else with it (a dialog
// that belongs to no window, or to the hidden-away main window, makes the
// window manager bring the main window up over the study window or editor);
// the dialog opens centred on that window, wide enough to show its whole
// title, and when it closes that window has the keyboard again.
namespace platform {

enum class DialogPlace {
    OnOwner, // centred on the window it belongs to
    OnScreen, // centred on that window's screen
    AsIs, // where the dialog put itself (a place of its own settings)
};

// The window a dialog opened now belongs to: the window handing over (below),
// else the active window, else the window the last dialog gave the keyboard
// back to (not active yet just after it closed), else the window of `fallback`.
QWidget* WindowInUse(QWidget* fallback = nullptr);

// While it lives, `window` has hidden to hand over to the next window (a study
// window while the next pair is picked) and is still the window in use: a
// message box or dialog that comes up meanwhile opens where it stood, not over
// whatever window the system activates in its place, or in the screen's
// middle. A modal window opened meanwhile is in use over it.
class HandingOver {
public:
    explicit HandingOver(QWidget& window);
    ~HandingOver();
    HandingOver(const HandingOver&) = delete;
    HandingOver& operator=(const HandingOver&) = delete;

private:
    QPointer<QWidget> m_previous;
};

// Makes `dialog` a dialog of the window of `owner` (of the window in use when
// null) and places it there, above any window of the program that stays on
// top; called before each show.
void PlaceDialog(QWidget& dialog, QWidget* owner, DialogPlace place = DialogPlace::OnOwner);

// Shows `dialog` modally as PlaceDialog places it and returns its result. The
// window it belonged to gets the keyboard back as the dialog closes, before
// the dialog's own close handling (which may hand it on).
int ExecDialog(QDialog& dialog, QWidget* owner, DialogPlace place = DialogPlace::OnOwner);

// The same for a window that stays open beside the one it belongs to.
void ShowDialog(QWidget& dialog, QWidget* owner, DialogPlace place = DialogPlace::OnOwner);

// The top-left corner that centres a window of `size` on `over`, kept on `screen`.
QPoint CentredPlace(const QSize& size, const QRect& over, const QRect& screen);

// Where a window at `window` goes so as not to cover `avoid` (text it has just
// found, say): where it is when it covers none of it, else just below it, else
// just above it, on `screen`.
QPoint ClearOf(const QRect& window, const QRect& avoid, const QRect& screen);

// The width a window needs to show `title` whole in its title bar: the
// caption in the title font and the frame's icon and buttons.
int TitleBarWidth(const QString& title);

// Widens a window narrower than its title needs, a fixed-size one included.
void FitTitle(QWidget& window);

} // namespace platform
