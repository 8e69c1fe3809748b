#pragma once

#include <QString>

// A text buffer of fixed capacity (at most 65535 characters) in which messages,
// file names and settings values are built. Every append cuts silently at the
// capacity, so a long file name can never overrun a message.
class TOstring {
public:
    explicit TOstring(int capacity);

    void Append(QStringView text);
    // At most the first 31999 characters of the text are considered.
    void AppendStr(QStringView text);
    void AppendBuffer(const TOstring& other);
    // The decimal value right-aligned with blanks to at least width characters.
    void AppendInt(qint64 value, int width);
    void AppendLong(qint64 value, int width) { AppendInt(value, width); }
    // Fixed-point text with the given decimals, right-aligned in width.
    void AppendReal(double value, int width, int decimals);
    void AppendHexByte(int value);
    void AppendHexWord(int value);
    void AppendCRLF();
    void Clear() { m_text.clear(); }
    int Length() const { return int(m_text.size()); }
    int Capacity() const { return m_capacity; }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    int m_capacity;
};
