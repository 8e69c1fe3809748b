#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <optional>

// Keys of a .qzd (section IniSection) read as the profile functions read
// them. The statistics records that follow the keys make up most of the
// file, so only the part before them is parsed unless a key is not found
// there.
class TDataFileKeys {
public:
    explicit TDataFileKeys(const QString& path);

    std::optional<QString> value(QStringView key) const;
    // The number the key holds, or the fallback when it is absent or not a number.
    int intValue(QStringView key, int fallback) const;

private:
    QByteArray m_bytes;
    platform::IniDocument m_head;
    mutable std::optional<platform::IniDocument> m_whole;
};
