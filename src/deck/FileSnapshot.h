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
    using TFiles = std::vector<std::pair<QString, std::optional<QByteArray>>>;

    void Take(const QStringList& paths);
    // A file as it was when taken elsewhere; nothing for a missing file.
    void Keep(const QString& path, std::optional<QByteArray> bytes);
    // The file's change is kept: it is not put back.
    void Release(const QString& path);
    // False when a file could not be put back as it was.
    bool Restore() const;
    const TFiles& Files() const { return m_files; }

private:
    TFiles m_files;
};
