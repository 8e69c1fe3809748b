#include "platform/TextLines.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

qsizetype nextOf(QByteArrayView bytes, qsizetype from, char c)
{
    const void* found = std::memchr(bytes.data() + from, c, size_t(bytes.size() - from));
    return found ? static_cast<const char*>(found) - bytes.data() : bytes.size();
}

} // namespace

bool TextLines::next(TextLine& line)
{
    const qsizetype size = m_bytes.size();
    if (m_position >= size)
        return false;
    // Each kind of line end is searched for once per occurrence, so that a
    // file that uses only the other kind is not searched to its end per line.
    if (m_nextLf < m_position)
        m_nextLf = nextOf(m_bytes, m_position, '\n');
    if (m_nextCr < m_position)
        m_nextCr = nextOf(m_bytes, m_position, '\r');
    const qsizetype end = std::min(m_nextLf, m_nextCr);
    qsizetype endingLength = 0;
    if (end < size)
        endingLength = end == m_nextCr && end + 1 < size && m_nextLf == end + 1 ? 2 : 1;
    line.text = m_bytes.sliced(m_position, end - m_position);
    line.ending = m_bytes.sliced(end, endingLength);
    m_position = end + endingLength;
    return true;
}

} // namespace platform
