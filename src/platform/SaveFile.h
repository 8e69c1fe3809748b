#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Writes the bytes to a temporary file beside the target and renames it over
// the target; false on any failure, and then the old file is as it was.
// A folder that refuses new files may still hold a writable target: it is then
// rewritten in place, its old bytes kept in the recovery folder until the new
// ones read back right (without a recovery folder such a write fails).
bool saveFileAtomically(const QString& path, const QByteArray& bytes);

// Where the old bytes of a file rewritten in place are kept meanwhile; a
// folder of the user's own.
void setRecoveryFolder(const QString& folder);

// A full disk for tests: while set, a write whose target the check picks
// fails before anything is changed, as it would with no room left. An empty
// check takes the fault away.
using WriteFault = std::function<bool(const QString& path)>;
void setWriteFault(WriteFault fault);

} // namespace platform
