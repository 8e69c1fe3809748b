#include "platform/SaveFile.h"

#include <QSaveFile>

namespace platform {

bool saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() can report success after its final write failed, leaving a cut
    // file; flushing first shows the failure while the old file is in place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
