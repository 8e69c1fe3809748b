#pragma once

#include <QString>

// Long work that shows how far it has come and can be cancelled, such as
// unpacking an archive of many items. The GUI installs a progress dialog over
// the main window; tests install their own. Without one, nothing is shown
// and nothing is cancelled.
namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    // The work begins: the caption, what is being done and how many steps it takes.
    virtual void start(const QString& caption, const QString& label, qint64 steps) = 0;
    // The steps done so far; the program's windows answer meanwhile. False
    // once the user has asked to cancel; while the work then winds down the
    // windows repaint but take no input.
    virtual bool advance(qint64 done) = 0;
    // The work is over, done or cancelled.
    virtual void finish() = 0;
};

Progress& progress();
// Installs a progress display (not owned) and returns the previous one;
// nullptr restores the one that shows nothing.
Progress* setProgress(Progress* progress);

} // namespace platform
