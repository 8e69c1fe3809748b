#pragma once

#include <QByteArray>

#include <cstring>

// Appending to a byte array in pieces: each piece costs one resize rather
// than an append per part, which matters where a stream is written a few
// bytes at a time.
namespace rvf::detail {

// Extends the bytes by count and returns where the new, unset bytes start.
inline char* grow(QByteArray& bytes, qsizetype count)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + count);
    return bytes.data() + at;
}

// Copies the bytes to the position; returns the position after them.
inline char* putBytes(QByteArrayView bytes, char* at)
{
    if (!bytes.isEmpty())
        std::memcpy(at, bytes.data(), size_t(bytes.size()));
    return at + bytes.size();
}

// Equality of short byte strings, such as names read from a stream, without
// a library call for each.
inline bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace rvf::detail
