#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts a program with an argument list (never through a shell), waits for it
// to end and returns its exit code, or -1 when it cannot be started or crashes.
int runAndWait(const QString& program, const QStringList& arguments);

} // namespace platform
