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
    bool ReadIntToken(qint64& value);
    bool ReadIntToken(int& value);
    bool ReadWordToken(QByteArray& word);
    // The word as a view into the line.
    bool ReadWordToken(QByteArrayView& word);
    bool ReadQuotedToken(QByteArray& text);

private:
    QByteArrayView m_line;
    qsizetype m_pos = 0;
};

} // namespace rvf::detail
