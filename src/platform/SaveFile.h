#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes the bytes to a temporary file beside the target and renames it over
// the target; false on any failure, and then the old file is as it was.
bool saveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace platform
