#include "platform/TextLines.h"

namespace platform {

bool TextLines::next(TextLine& line)
{
    const qsizetype size = m_bytes.size();
    if (m_position >= size)
        return false;
    qsizetype end = m_position;
    while (end < size && m_bytes[end] != '\n' && m_bytes[end] != '\r')
        ++end;
    qsizetype endingLength = 0;
    if (end < size)
        endingLength = m_bytes[end] == '\r' && end + 1 < size && m_bytes[end + 1] == '\n' ? 2 : 1;
    line.text = m_bytes.sliced(m_position, end - m_position);
    line.ending = m_bytes.sliced(end, endingLength);
    m_position = end + endingLength;
    return true;
}

} // namespace platform
