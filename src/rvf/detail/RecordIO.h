#pragma once

#include <QByteArray>
#include <QString>

// The shared operations of RVF record readers and writers: hex forms, the
// name encoding of header texts, and the tokens of a header line.
namespace rvf::detail {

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

// A cursor over one header line. Each read advances past its token and the
// single space after it.
class TokenCursor {
public:
    explicit TokenCursor(QByteArrayView line) : m_line(line) { }

    bool atEnd() const { return m_pos >= m_line.size(); }
    QByteArrayView rest() const { return m_line.sliced(m_pos); }
    bool nextIsQuote() const { return !atEnd() && m_line[m_pos] == '"'; }
    bool ReadIntToken(qint64& value);
    bool ReadIntToken(int& value);
    bool ReadWordToken(QByteArray& word);
    bool ReadQuotedToken(QByteArray& text);

private:
    QByteArrayView m_line;
    qsizetype m_pos = 0;
};

} // namespace rvf::detail
