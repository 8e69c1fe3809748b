#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The bytes of a few files as they are now, to put back when the work that
// may change them is given up: a file that was missing is removed again.
class TFileSnapshot {
public:
    void Take(const QStringList& paths);
    // False when a file could not be put back as it was.
    bool Restore() const;

private:
    std::vector<std::pair<QString, std::optional<QByteArray>>> m_files;
};
