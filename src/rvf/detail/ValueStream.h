#pragma once

#include "rvf/detail/Bytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <array>

// The component-streaming value format: one tag byte, then the value. Style
// sheets and tables travel in it inside RVF records.
namespace rvf::detail {

enum ValueTag : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

// The 80-bit extended real (sign, 15-bit exponent, 64-bit mantissa with its
// integer bit), converted by bit arithmetic so no long double is needed.
std::array<quint8, 10> encodeExtended(double value);
double decodeExtended(const quint8* bytes);

// The integer types that stream as identifiers where the value has one.
enum class IdentKind { None, Color, Charset, Cursor };
// The identifier of a value, or null when it has none.
const char* identOfValue(IdentKind kind, qint64 value);
bool valueOfIdent(IdentKind kind, QByteArrayView ident, qint64& value);

// An integer value as the writer writes it: a tag and the smallest form that
// holds the value. integerSize is its length; putInteger puts it at the
// position and returns the position after it.
qsizetype integerSize(qint64 value);
char* putInteger(qint64 value, char* at);

class ValueWriter {
public:
    explicit ValueWriter(QByteArray& out)
        : m_out(out)
    {
    }

    void writeByte(quint8 byte) { *grow(m_out, 1) = char(byte); }
    void writeRawInt32(qint32 value);
    void writeRaw(QByteArrayView bytes) { putBytes(bytes, grow(m_out, bytes.size())); }
    // Appends a copy of bytes written before, from the position on.
    void writeCopy(qsizetype position, qsizetype count);
    // A 32-bit count and the bytes.
    void writeCounted(QByteArrayView bytes);
    // A name, class name or short string without tag: a length byte and the
    // bytes, cut at 255.
    void writeName(QByteArrayView name);
    // A name made of a path prefix and a property name.
    void writeName(QByteArrayView prefix, QByteArrayView name);

    void writeInteger(qint64 value);
    void writeIntegerAs(IdentKind kind, qint64 value);
    void writeIdent(QByteArrayView ident);
    void writeBoolean(bool value) { writeByte(value ? vaTrue : vaFalse); }
    void writeString(QStringView text);
    void writeWideString(QStringView text);
    void writeSet(const QList<QByteArrayView>& members);
    void writeBinary(QByteArrayView bytes);
    void writeExtended(double value);

    qsizetype size() const { return m_out.size(); }
    QByteArray& buffer() { return m_out; }
    // Patches a 32-bit count written earlier at the position.
    void patchInt32(qsizetype position, qint32 value);

private:
    QByteArray& m_out;
};

// Reads values from a byte range; every read checks the bytes left and
// returns false when the value is not there or not of the expected kind.
class ValueReader {
public:
    explicit ValueReader(QByteArrayView data)
        : m_data(data)
    {
    }

    qsizetype position() const { return m_pos; }
    // Back to a position read before.
    void seek(qsizetype position) { m_pos = position; }
    qsizetype left() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // The readers of single bytes and names are here, to be inlined: a table
    // of thousands of cells takes several of them per cell.
    bool peekByte(quint8& byte) const
    {
        if (atEnd())
            return false;
        byte = quint8(m_data[m_pos]);
        return true;
    }
    bool readByte(quint8& byte)
    {
        if (!peekByte(byte))
            return false;
        ++m_pos;
        return true;
    }
    bool readRawInt32(qint32& value)
    {
        QByteArrayView bytes;
        if (!readRaw(4, bytes))
            return false;
        value = qFromLittleEndian<qint32>(bytes.data());
        return true;
    }
    bool readRaw(qsizetype count, QByteArrayView& bytes)
    {
        if (count < 0 || count > left())
            return false;
        bytes = m_data.sliced(m_pos, count);
        m_pos += count;
        return true;
    }
    bool readName(QByteArray& name);
    // The name as a view into the data, which stays valid while the data does.
    bool readName(QByteArrayView& name)
    {
        quint8 length = 0;
        return readByte(length) && readRaw(length, name);
    }
    // Consumes the end tag when it comes next.
    bool endOfList()
    {
        if (atEnd() || quint8(m_data[m_pos]) != vaNull)
            return false;
        ++m_pos;
        return true;
    }

    bool readInteger(qint64& value)
    {
        // The one-byte form, which spans and most small numbers take, inline.
        if (left() >= 2 && quint8(m_data[m_pos]) == vaInt8) {
            value = qint8(m_data[m_pos + 1]);
            m_pos += 2;
            return true;
        }
        return readTaggedInteger(value);
    }
    bool readIntegerAs(IdentKind kind, qint64& value);
    bool readIdent(QByteArray& ident);
    bool readBoolean(bool& value);
    bool readString(QString& text);
    bool readSet(QList<QByteArray>& members);
    bool readBinary(QByteArray& bytes);
    // The bytes as a view into the data, which stays valid while the data
    // does; inline, as every cell of a table holds its content so.
    bool readBinary(QByteArrayView& bytes)
    {
        quint8 tag = 0;
        qint32 length = 0;
        return readByte(tag) && tag == vaBinary && readRawInt32(length) && readRaw(length, bytes);
    }
    bool readExtended(double& value);
    // Skips one value of any kind; lists and collections nest at most 32 deep.
    bool skipValue(int depth = 0);

private:
    bool readTaggedInteger(qint64& value);
    bool readIntegerOfTag(quint8 tag, qint64& value);
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace rvf::detail
