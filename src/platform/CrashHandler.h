#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What happens when the program crashes: a fatal signal (a bad memory access,
// an illegal instruction, a division by zero, an abort) or an exception that
// nothing catches. A report - the time, the program and its version, the
// signal or the exception and the symbolised stack - is appended to the
// report file; then the side work runs; then the program ends with the
// signal, as it would have without the handler.
//
// The stack and the side work run in a copy of the crashed process, so that
// damaged memory can only harm the copy; each copy gets a few seconds, and a
// copy that hangs or crashes in turn is stopped and the report says so. The
// whole report is given up after half a minute rather than hang.
namespace platform {

struct CrashReportSettings {
    QString reportFile;
    QByteArray program; // the program's name and version
    // The report file is cut back to its newest reports at this size when the
    // handler is installed.
    qint64 maxReportFileBytes = 100000;
    int stackSeconds = 10;
    int sideWorkSeconds = 10;
    // Saves what can be saved; its result is added to the report as a line.
    std::function<QByteArray()> sideWork;
};

// Installs the handler for the whole process; installing again replaces the
// settings.
void installCrashHandler(CrashReportSettings settings);

// Keeps the report file's newest whole reports within the size (reports begin
// with a line starting "==== "); false when it could not be rewritten.
bool trimCrashReports(const QString& reportFile, qint64 maxBytes);

} // namespace platform
