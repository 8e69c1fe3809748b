/*
 * Converts bytes and UTF-16 text to and from uppercase hex, swaps CR and LF for 0x01 and 0x02 in
 * line text, and implements the longer routines of the header-line builder and cursor. LineBuilder
 * joins tokens with single spaces, and writeTo adds CR LF. TokenCursor reads tokens left to right;
 * a successful read consumes its token and at most one following space, and a failed integer or
 * quoted read leaves the position unchanged.
 */
#include "rvf/detail/RecordIO.h"

#include <charconv>
#include <limits>

namespace rvf::detail {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray HexOfBytes(QByteArrayView bytes)
{
    QByteArray hex(bytes.size() * 2, Qt::Uninitialized);
    char* at = hex.data();
    for (const char b : bytes)
        at = putHexByte(quint8(b), at);
    return hex;
}

bool BytesOfHex(QByteArrayView hex, QByteArray& bytes)
{
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    // Pairs are read high digit first, so "4F" gives 0x4F. An odd trailing digit is skipped by the
    // loop and reported only through the return value.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.append(char(high * 16 + low));
    }
    return hex.size() % 2 == 0;
}

QByteArray HexOfWideText(QStringView text)
{
    // Four digits per UTF-16 unit, most significant first: the unit 0x00E9 becomes "00E9", and a
    // surrogate pair becomes two groups.
    QByteArray hex(text.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        for (int d = 0; d < 4; ++d)
            hex[4 * i + d] = hexDigits[(unit >> (12 - 4 * d)) & 15];
    }
    return hex;
}

bool WideTextOfHex(QByteArrayView hex, QString& text)
{
    text.clear();
    // A length that is not a whole number of four-digit groups is refused before anything is
    // decoded, leaving text empty.
    if (hex.size() % 4 != 0)
        return false;
    text.reserve(hex.size() / 4);
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        int unit = 0;
        for (int d = 0; d < 4; ++d) {
            const int v = hexValue(hex[i + d]);
            if (v < 0)
                return false;
            unit = unit * 16 + v;
        }
        text.append(QChar(char16_t(unit)));
    }
    return true;
}

QByteArray EncodeLineText(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    out.replace('\r', '\x01');
    out.replace('\n', '\x02');
    return out;
}

QByteArray DecodeLineText(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    out.replace('\x01', '\r');
    out.replace('\x02', '\n');
    return out;
}

QByteArray quoted(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    // The text a"b becomes "a""b", which ReadQuotedToken turns back into a"b.
    for (char c : text) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
    return out;
}

void LineBuilder::token(qint64 value)
{
    separate();
    // Twenty characters hold the longest qint64, -9223372036854775808, so to_chars cannot run out
    // of room.
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // A byte at a time: the tokens are a few digits, shorter than a call to copy them.
    for (const char* digit = digits; digit != end; ++digit)
        m_bytes.append(*digit);
}

void LineBuilder::writeTo(QByteArray& out) const
{
    // grow is asked for two bytes beyond the tokens, and CR LF fill them after putBytes has copied
    // the line.
    char* at = putBytes(QByteArrayView(m_bytes.data(), m_bytes.size()), grow(out, m_bytes.size() + 2));
    at[0] = '\r';
    at[1] = '\n';
}

bool TokenCursor::readLongIntToken(qint64& value)
{
    const char* const line = m_line.data();
    const qsizetype size = m_line.size();
    qsizetype pos = m_pos;
    const bool negative = pos < size && line[pos] == '-';
    if (negative)
        ++pos;
    const qsizetype digitsStart = pos;
    // Limit is 2^31, the magnitude of the most negative qint32. The loop stops as soon as the
    // magnitude passes it, so it never overflows. The later check refuses 2147483648 while letting
    // -2147483648 through.
    constexpr quint64 Limit = quint64(std::numeric_limits<qint32>::max()) + 1;
    quint64 magnitude = 0;
    for (; pos < size && line[pos] != ' '; ++pos) {
        // The unsigned subtraction turns every non-digit, including '+' or a second '-', into a
        // value above 9.
        const unsigned digit = unsigned(line[pos]) - unsigned('0');
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
        if (magnitude > Limit)
            return false;
    }
    // A bare "-" or an empty token has no digits and fails.
    if (pos == digitsStart)
        return false;
    value = negative ? -qint64(magnitude) : qint64(magnitude);
    if (value > std::numeric_limits<qint32>::max())
        return false;
    m_pos = pos < size ? pos + 1 : pos;
    return true;
}

bool TokenCursor::ReadWordToken(QByteArray& word)
{
    QByteArrayView view;
    if (!ReadWordToken(view))
        return false;
    word = view.toByteArray();
    return true;
}

bool TokenCursor::ReadQuotedToken(QByteArray& text)
{
    if (!nextIsQuote())
        return false;
    text.clear();
    qsizetype pos = m_pos + 1;
    for (;;) {
        // An unterminated quote fails with m_pos unchanged, though text keeps what was gathered.
        if (pos >= m_line.size())
            return false;
        if (m_line[pos] == '"') {
            if (pos + 1 < m_line.size() && m_line[pos + 1] == '"') {
                text.append('"');
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        text.append(m_line[pos]);
        ++pos;
    }
    // Only a space is skipped after the closing quote; any other character stays for the next
    // read.
    if (pos < m_line.size() && m_line[pos] == ' ')
        ++pos;
    m_pos = pos;
    return true;
}

} // namespace rvf::detail
