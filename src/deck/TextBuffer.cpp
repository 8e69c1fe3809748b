/*
 * Every append formats its text and then passes it to Append, which keeps only what fits in the
 * room left, so a full buffer drops further text.
 */
#include "deck/TextBuffer.h"

#include <algorithm>

namespace {
constexpr int MaxCapacity = 65535;
constexpr qsizetype MaxAppendStr = 31999;
} // namespace

TOstring::TOstring(int capacity)
    : m_capacity(std::clamp(capacity, 0, MaxCapacity))
{
}

void TOstring::Append(QStringView text)
{
    // With capacity 10 and 8 characters held, appending "abcd" adds "ab".
    const qsizetype room = m_capacity - m_text.size();
    if (room > 0)
        m_text.append(text.first(std::min(room, text.size())));
}

void TOstring::AppendStr(QStringView text)
{
    Append(text.first(std::min(text.size(), MaxAppendStr)));
}

void TOstring::AppendBuffer(const TOstring& other)
{
    Append(other.Text());
}

void TOstring::AppendInt(qint64 value, int width)
{
    Append(QString::number(value).rightJustified(width, u' '));
}

void TOstring::AppendReal(double value, int width, int decimals)
{
    Append(QString::number(value, 'f', std::max(decimals, 0)).rightJustified(width, u' '));
}

void TOstring::AppendHexByte(int value)
{
    // Only the low byte is written: 10 gives "0A" and 300 gives "2C".
    Append(QString::number(value & 0xFF, 16).toUpper().rightJustified(2, u'0'));
}

void TOstring::AppendHexWord(int value)
{
    // The high byte comes first, so 0x1234 gives "1234".
    AppendHexByte((value >> 8) & 0xFF);
    AppendHexByte(value & 0xFF);
}

void TOstring::AppendCRLF()
{
    Append(u"\r\n");
}
