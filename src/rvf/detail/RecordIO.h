#pragma once

#include "rvf/detail/Bytes.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

// The shared operations of RVF record readers and writers: hex forms, the
// name encoding of header texts, and the tokens of a header line.
namespace rvf::detail {

inline constexpr char hexDigits[] = "0123456789ABCDEF";
// Puts the two hex digits of the byte at the position; returns the position after them.
inline char* putHexByte(quint8 byte, char* at)
{
    at[0] = hexDigits[byte >> 4];
    at[1] = hexDigits[byte & 15];
    return at + 2;
}

QByteArray HexOfBytes(QByteArrayView bytes);
// False on an odd length or a character that is not a hex digit; what was
// decoded before stays in the result.
bool BytesOfHex(QByteArrayView hex, QByteArray& bytes);
QByteArray HexOfWideText(QStringView text);
bool WideTextOfHex(QByteArrayView hex, QString& text);

// CR becomes 0x01 and LF 0x02, so that a name never breaks its line.
QByteArray EncodeLineText(QByteArrayView text);
QByteArray DecodeLineText(QByteArrayView text);

// A quoted token: the text in double quotes with inner quotes doubled.
QByteArray quoted(QByteArrayView text);

// A header line assembled on the stack from space-separated tokens and then
// appended to the stream whole, with its line end.
class LineBuilder {
public:
    void token(QByteArrayView text)
    {
        separate();
        m_bytes.append(text.data(), text.size());
    }
    void token(qint64 value);
    QByteArray bytes() const { return QByteArray(m_bytes.data(), m_bytes.size()); }
    void writeTo(QByteArray& out) const;

private:
    void separate()
    {
        if (m_started)
            m_bytes.append(' ');
        m_started = true;
    }
    QVarLengthArray<char, 128> m_bytes;
    bool m_started = false;
};

// A cursor over one header line. Each read advances past its token and the
// single space after it.
class TokenCursor {
public:
    explicit TokenCursor(QByteArrayView line)
        : m_line(line)
    {
    }

    bool atEnd() const { return m_pos >= m_line.size(); }
    QByteArrayView rest() const { return m_line.sliced(m_pos); }
    bool nextIsQuote() const { return !atEnd() && m_line[m_pos] == '"'; }
    // The integer and word readers are here, to be inlined: every record
    // header takes several, and a deck's table has a header per cell.
    bool ReadIntToken(qint64& value)
    {
        // A single digit, signed or not, which most header tokens are, passes no loop.
        const bool negative = m_pos < m_line.size() && m_line[m_pos] == '-';
        const qsizetype pos = m_pos + (negative ? 1 : 0);
        if (pos < m_line.size()) {
            const unsigned digit = unsigned(m_line[pos]) - unsigned('0');
            if (digit <= 9 && (pos + 1 == m_line.size() || m_line[pos + 1] == ' ')) {
                value = negative ? -qint64(digit) : qint64(digit);
                m_pos = pos + 1 < m_line.size() ? pos + 2 : pos + 1;
                return true;
            }
        }
        return readLongIntToken(value);
    }
    bool ReadIntToken(int& value)
    {
        qint64 wide = 0;
        if (!ReadIntToken(wide))
            return false;
        value = int(wide);
        return true;
    }
    bool ReadWordToken(QByteArray& word);
    // The word as a view into the line.
    bool ReadWordToken(QByteArrayView& word)
    {
        if (atEnd())
            return false;
        qsizetype end = m_pos;
        while (end < m_line.size() && m_line[end] != ' ')
            ++end;
        word = m_line.sliced(m_pos, end - m_pos);
        m_pos = end < m_line.size() ? end + 1 : end;
        return true;
    }
    bool ReadQuotedToken(QByteArray& text);

private:
    bool readLongIntToken(qint64& value);
    QByteArrayView m_line;
    qsizetype m_pos = 0;
};

} // namespace rvf::detail
