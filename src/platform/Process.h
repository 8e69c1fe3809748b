#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// Starts a program with an argument list (never through a shell), waits for it
// to end and returns its exit code, or -1 when it cannot be started or crashes.
int runAndWait(const QString& program, const QStringList& arguments);

// Starts a program with an argument list (never through a shell) and lets it
// run on its own; false when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments);

// The program a setting names: a file that exists, or a name found on the
// search path; empty when there is none.
QString findProgram(const QString& name);

// The user's own text editor ($VISUAL, else $EDITOR) as a program and its
// arguments, when the desktop lists that program as one that needs no
// terminal; nothing otherwise.
std::optional<QStringList> graphicalTextEditor();

// Hands the file to the desktop's program for its kind (xdg-open); false when
// that could not be done.
bool openWithDesktop(const QString& file);

} // namespace platform
