/*
 * Encodes and decodes the tagged values of a component stream. ValueWriter appends a tag byte and
 * a little-endian payload to a byte array, picking the smallest integer form and a string form
 * chosen by content. ValueReader consumes the same forms from a view and returns false on a wrong
 * tag or short data. Names carry a one-byte length, so at most 255 bytes. Identifier tables for
 * colors, charsets and cursors let integers travel as names, doubles go through a 10-byte extended
 * real, and skipValue steps over any value, nested lists and collections included, up to a fixed
 * depth.
 */
#include "rvf/detail/ValueStream.h"

#include "platform/CodePage.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <span>

namespace rvf::detail {

std::array<quint8, 10> encodeExtended(double value)
{
    const quint64 bits = std::bit_cast<quint64>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    const quint64 fraction = bits & ((quint64(1) << 52) - 1);
    quint64 mantissa = 0;
    int extExponent = 0;
    if (exponent == 0x7FF) {
        // Infinity and NaN both take the all-ones exponent; a nonzero fraction additionally sets
        // bit 62, which keeps a NaN distinct from infinity.
        extExponent = 0x7FFF;
        mantissa = (quint64(1) << 63) | (fraction << 11);
        if (fraction != 0)
            mantissa |= quint64(1) << 62;
    } else if (exponent != 0) {
        extExponent = exponent - 1023 + 16383;
        mantissa = (quint64(1) << 63) | (fraction << 11);
    } else if (fraction != 0) {
        // A subnormal double is a normal extended real.
        const int top = 63 - std::countl_zero(fraction);
        // A subnormal double equals fraction * 2^-1074. Shifting its highest set bit, top, up to
        // bit 63 gives exponent top - 1074 + 16383. For example, fraction 1 gives top 0, exponent
        // 15309 and mantissa 2^63.
        extExponent = top - 1074 + 16383;
        mantissa = fraction << (63 - top);
    }
    std::array<quint8, 10> out{};
    qToLittleEndian<quint64>(mantissa, out.data());
    qToLittleEndian<quint16>(quint16(extExponent | (negative ? 0x8000 : 0)), out.data() + 8);
    return out;
}

double decodeExtended(const quint8* bytes)
{
    const quint64 mantissa = qFromLittleEndian<quint64>(bytes);
    const quint16 signExponent = qFromLittleEndian<quint16>(bytes + 8);
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponent = signExponent & 0x7FFF;
    double magnitude = 0;
    // With the all-ones exponent, a mantissa that is zero apart from its top bit decodes to
    // infinity; anything else decodes to NaN.
    if (exponent == 0x7FFF) {
        magnitude = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    } else if (mantissa != 0) {
        // value = mantissa * 2^(e - 16383 - 63); each half is exact and their
        // sum is rounded once.
        const int scale = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        magnitude = std::ldexp(double(mantissa >> 32), scale + 32) + std::ldexp(double(mantissa & 0xFFFFFFFFu), scale);
    }
    return negative ? -magnitude : magnitude;
}

namespace {

struct Ident {
    const char* name;
    qint64 value;
};

// Adds n to 0xFF000000 and reinterprets the result as a signed 32-bit value, so every result is
// negative. For example, sys(5) = 0xFF000005 = -16777211.
constexpr qint64 sys(int n)
{
    return qint64(qint32(0xFF000000u + quint32(n)));
}

// Lookups scan these tables in order and take the first match, so when two names share a value,
// the earlier one is the one written.
constexpr Ident colorIdents[] = {{"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF}, {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0}, {"clScrollBar", sys(0)}, {"clBackground", sys(1)}, {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)}, {"clMenu", sys(4)}, {"clWindow", sys(5)}, {"clWindowFrame", sys(6)}, {"clMenuText", sys(7)},
    {"clWindowText", sys(8)}, {"clCaptionText", sys(9)}, {"clActiveBorder", sys(10)}, {"clInactiveBorder", sys(11)},
    {"clAppWorkSpace", sys(12)}, {"clHighlight", sys(13)}, {"clHighlightText", sys(14)}, {"clBtnFace", sys(15)},
    {"clBtnShadow", sys(16)}, {"clGrayText", sys(17)}, {"clBtnText", sys(18)}, {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)}, {"cl3DDkShadow", sys(21)}, {"cl3DLight", sys(22)}, {"clInfoText", sys(23)},
    {"clInfoBk", sys(24)}, {"clHotLight", sys(26)}, {"clGradientActiveCaption", sys(27)}, {"clGradientInactiveCaption", sys(28)},
    {"clMenuHighlight", sys(29)}, {"clMenuBar", sys(30)}, {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000}};

constexpr Ident charsetIdents[] = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255}};

// crSize is read as crSizeAll but never written: it follows it in the table.
constexpr Ident cursorIdents[] = {{"crDefault", 0}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4}, {"crSizeNESW", -6},
    {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9}, {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},
    {"crNoDrop", -13}, {"crHSplit", -14}, {"crVSplit", -15}, {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18},
    {"crAppStart", -19}, {"crHelp", -20}, {"crHandPoint", -21}, {"crSizeAll", -22}, {"crSize", -22}};

// IdentKind::None yields an empty span, so nothing ever matches: identOfValue returns nullptr and
// valueOfIdent returns false.
std::span<const Ident> identsOf(IdentKind kind)
{
    switch (kind) {
    case IdentKind::Color: return colorIdents;
    case IdentKind::Charset: return charsetIdents;
    case IdentKind::Cursor: return cursorIdents;
    case IdentKind::None: break;
    }
    return {};
}

} // namespace

const char* identOfValue(IdentKind kind, qint64 value)
{
    for (const Ident& ident : identsOf(kind)) {
        if (ident.value == value)
            return ident.name;
    }
    return nullptr;
}

bool valueOfIdent(IdentKind kind, QByteArrayView name, qint64& value)
{
    for (const Ident& ident : identsOf(kind)) {
        // The comparison is case-sensitive over the bytes, so a name spelled in a different case
        // fails to convert.
        if (name == ident.name) {
            value = ident.value;
            return true;
        }
    }
    return false;
}

void ValueWriter::writeRawInt32(qint32 value)
{
    // The four bytes are written into the region that grow adds to the array.
    qToLittleEndian<qint32>(value, grow(m_out, 4));
}

void ValueWriter::writeCounted(QByteArrayView bytes)
{
    writeRawInt32(qint32(bytes.size()));
    m_out.append(bytes);
}

// position and count must lie within the bytes already written; count 0 returns before the array
// grows.
void ValueWriter::writeCopy(qsizetype position, qsizetype count)
{
    if (count == 0)
        return;
    // The array may move as it grows: the source is found after growing.
    char* at = grow(m_out, count);
    putBytes(QByteArrayView(m_out.constData() + position, count), at);
}

void ValueWriter::patchInt32(qsizetype position, qint32 value)
{
    // Overwrites four bytes in place and leaves the size unchanged; position must have four bytes
    // after it, as the placeholder that writeCell reserves does.
    qToLittleEndian<qint32>(value, m_out.data() + position);
}

void ValueWriter::writeName(QByteArrayView name)
{
    // The length must fit in one byte, so longer names are cut to 255 bytes. For example, a
    // 300-byte name writes 0xFF and its first 255 bytes.
    const qsizetype length = std::min<qsizetype>(name.size(), 255);
    char* at = grow(m_out, 1 + length);
    *at = char(quint8(length));
    putBytes(name.first(length), at + 1);
}

void ValueWriter::writeName(QByteArrayView prefix, QByteArrayView name)
{
    // A combined name that is too long goes through the single-part writeName, which truncates it.
    // Otherwise both parts are copied straight behind one length byte, so "C." plus "Color" writes
    // 7 and then "C.Color".
    if (prefix.size() + name.size() > 255) {
        writeName(prefix.toByteArray().append(name));
        return;
    }
    char* at = grow(m_out, 1 + prefix.size() + name.size());
    *at = char(quint8(prefix.size() + name.size()));
    putBytes(name, putBytes(prefix, at + 1));
}

qsizetype integerSize(qint64 value)
{
    // The size counts the tag byte: 100 takes 2 bytes, 1000 takes 3 and 100000 takes 5.
    if (value >= -128 && value <= 127)
        return 2;
    return value >= -32768 && value <= 32767 ? 3 : 5;
}

char* putInteger(qint64 value, char* at)
{
    // The tag is written, then the value little-endian. The returned pointer points past it, so
    // calls chain, as in writeCell.
    switch (integerSize(value)) {
    case 2:
        at[0] = char(vaInt8);
        at[1] = char(qint8(value));
        return at + 2;
    case 3:
        at[0] = char(vaInt16);
        qToLittleEndian<qint16>(qint16(value), at + 1);
        return at + 3;
    default:
        at[0] = char(vaInt32);
        qToLittleEndian<qint32>(qint32(value), at + 1);
        return at + 5;
    }
}

void ValueWriter::writeInteger(qint64 value)
{
    putInteger(value, grow(m_out, integerSize(value)));
}

void ValueWriter::writeIntegerAs(IdentKind kind, qint64 value)
{
    // For example, the Color value sys(5) is written as the identifier "clWindow", while a value
    // found in no table is written as a plain integer.
    if (const char* ident = identOfValue(kind, value))
        writeIdent(ident);
    else
        writeInteger(value);
}

void ValueWriter::writeIdent(QByteArrayView ident)
{
    // Four names have their own tags and are not written as vaIdent; readIdent maps those tags
    // back to the same spellings.
    if (ident == "False")
        writeByte(vaFalse);
    else if (ident == "True")
        writeByte(vaTrue);
    else if (ident == "Null")
        writeByte(vaNull);
    else if (ident == "nil")
        writeByte(vaNil);
    else {
        writeByte(vaIdent);
        writeName(ident);
    }
}

void ValueWriter::writeString(QStringView text)
{
    // A pure-ASCII string is written as bytes: under 256 bytes as vaString with a one-byte length,
    // otherwise as vaLString with a 4-byte length. Any character of 0x80 or above makes it
    // vaUTF8String. For example, "abc" becomes vaString, 3, 'a', 'b', 'c'.
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    const QByteArray bytes = ascii ? text.toLatin1() : text.toUtf8();
    if (!ascii) {
        writeByte(vaUTF8String);
        writeRawInt32(qint32(bytes.size()));
    } else if (bytes.size() < 256) {
        writeByte(vaString);
        writeByte(quint8(bytes.size()));
    } else {
        writeByte(vaLString);
        writeRawInt32(qint32(bytes.size()));
    }
    m_out.append(bytes);
}

void ValueWriter::writeWideString(QStringView text)
{
    // The wide form is used only when UTF-8 would take at least two bytes per UTF-16 unit. For
    // example, 5 units needing 6 UTF-8 bytes go to writeString, while text whose characters each
    // need three UTF-8 bytes is written as vaWString with its unit count and 2 bytes per unit.
    if (text.toUtf8().size() < 2 * text.size()) {
        writeString(text);
        return;
    }
    writeByte(vaWString);
    writeRawInt32(qint32(text.size()));
    for (QChar ch : text) {
        char unit[2];
        qToLittleEndian<quint16>(ch.unicode(), unit);
        m_out.append(unit, 2);
    }
}

void ValueWriter::writeSet(const QList<QByteArrayView>& members)
{
    writeByte(vaSet);
    for (QByteArrayView member : members)
        writeName(member);
    // A zero-length name closes the set, which is where readSet stops.
    writeByte(0);
}

void ValueWriter::writeBinary(QByteArrayView bytes)
{
    writeByte(vaBinary);
    writeCounted(bytes);
}

void ValueWriter::writeExtended(double value)
{
    writeByte(vaExtended);
    const auto bytes = encodeExtended(value);
    // The vaExtended tag is followed by exactly the ten bytes from encodeExtended, which
    // readExtended expects.
    m_out.append(reinterpret_cast<const char*>(bytes.data()), 10);
}

bool ValueReader::readName(QByteArray& name)
{
    QByteArrayView view;
    if (!readName(view))
        return false;
    name = view.toByteArray();
    return true;
}

// All three widths are sign-extended to qint64, so a 0xFF stored in the vaInt8 form reads back as
// -1. Any other tag fails.
bool ValueReader::readIntegerOfTag(quint8 tag, qint64& value)
{
    QByteArrayView bytes;
    switch (tag) {
    case vaInt8:
        if (!readRaw(1, bytes))
            return false;
        value = qint8(bytes[0]);
        return true;
    case vaInt16:
        if (!readRaw(2, bytes))
            return false;
        value = qFromLittleEndian<qint16>(bytes.data());
        return true;
    case vaInt32:
        if (!readRaw(4, bytes))
            return false;
        value = qFromLittleEndian<qint32>(bytes.data());
        return true;
    default: return false;
    }
}

bool ValueReader::readTaggedInteger(qint64& value)
{
    quint8 tag = 0;
    return readByte(tag) && readIntegerOfTag(tag, value);
}

bool ValueReader::readIntegerAs(IdentKind kind, qint64& value)
{
    quint8 tag = 0;
    if (!readByte(tag))
        return false;
    if (tag != vaIdent)
        return readIntegerOfTag(tag, value);
    // An identifier missing from the kind's table fails the read; it does not fall back to a
    // value.
    QByteArray ident;
    return readName(ident) && valueOfIdent(kind, ident, value);
}

bool ValueReader::readIdent(QByteArray& ident)
{
    quint8 tag = 0;
    if (!readByte(tag))
        return false;
    switch (tag) {
    case vaIdent: return readName(ident);
    case vaFalse: ident = "False"; return true;
    case vaTrue: ident = "True"; return true;
    case vaNull: ident = "Null"; return true;
    case vaNil: ident = "nil"; return true;
    default: return false;
    }
}

bool ValueReader::readBoolean(bool& value)
{
    quint8 tag = 0;
    // Only the two boolean tags are accepted; an integer 0 or 1 fails.
    if (!readByte(tag) || (tag != vaFalse && tag != vaTrue))
        return false;
    value = tag == vaTrue;
    return true;
}

bool ValueReader::readString(QString& text)
{
    quint8 tag = 0;
    if (!readByte(tag))
        return false;
    QByteArrayView bytes;
    qint32 length = 0;
    switch (tag) {
    case vaString: {
        quint8 shortLength = 0;
        if (!readByte(shortLength) || !readRaw(shortLength, bytes))
            return false;
        // Short strings and vaLString bytes go through platform::decode; only vaUTF8String is
        // taken as UTF-8.
        text = platform::decode(bytes);
        return true;
    }
    case vaLString:
    case vaUTF8String:
        if (!readRawInt32(length) || !readRaw(length, bytes))
            return false;
        text = tag == vaUTF8String ? QString::fromUtf8(bytes) : platform::decode(bytes);
        return true;
    case vaWString:
        // The length is checked against the remaining bytes before it is multiplied or used to
        // resize. For example, with 10 bytes left, a length of 6 is refused.
        if (!readRawInt32(length) || length < 0 || length > left() / 2 || !readRaw(qsizetype(length) * 2, bytes))
            return false;
        text.resize(length);
        for (qint32 i = 0; i < length; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
        return true;
    default: return false;
    }
}

bool ValueReader::readSet(QList<QByteArray>& members)
{
    quint8 tag = 0;
    if (!readByte(tag) || tag != vaSet)
        return false;
    // members is cleared first; a failure later leaves whatever names were already appended.
    members.clear();
    for (;;) {
        QByteArray name;
        if (!readName(name))
            return false;
        if (name.isEmpty())
            return true;
        members.append(name);
    }
}

bool ValueReader::readBinary(QByteArray& bytes)
{
    QByteArrayView view;
    if (!readBinary(view))
        return false;
    bytes = view.toByteArray();
    return true;
}

bool ValueReader::readExtended(double& value)
{
    quint8 tag = 0;
    QByteArrayView bytes;
    if (!readByte(tag) || tag != vaExtended || !readRaw(10, bytes))
        return false;
    value = decodeExtended(reinterpret_cast<const quint8*>(bytes.data()));
    return true;
}

bool ValueReader::skipValue(int depth)
{
    // The depth limit stops a deeply nested list from recursing without bound.
    constexpr int MaxDepth = 32;
    quint8 tag = 0;
    if (depth > MaxDepth || !readByte(tag))
        return false;
    QByteArrayView bytes;
    qint32 length = 0;
    switch (tag) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return true;
    case vaList:
        while (!endOfList()) {
            if (!skipValue(depth + 1))
                return false;
        }
        return true;
    case vaInt8: return readRaw(1, bytes);
    case vaInt16: return readRaw(2, bytes);
    case vaInt32:
    // The single, currency, date and 64-bit forms are only skipped by their fixed sizes; nothing
    // in this reader decodes them.
    case vaSingle: return readRaw(4, bytes);
    case vaExtended: return readRaw(10, bytes);
    case vaCurrency:
    case vaDate:
    case vaInt64: return readRaw(8, bytes);
    case vaString:
    case vaIdent: {
        quint8 shortLength = 0;
        return readByte(shortLength) && readRaw(shortLength, bytes);
    }
    case vaBinary:
    case vaLString:
    case vaUTF8String: return readRawInt32(length) && readRaw(length, bytes);
    case vaWString: return readRawInt32(length) && length >= 0 && length <= left() / 2 && readRaw(qsizetype(length) * 2, bytes);
    case vaSet: {
        QList<QByteArray> members;
        // Steps back over the tag just read so that readSet sees it again and does its own tag
        // check.
        --m_pos;
        return readSet(members);
    }
    // Each collection item may begin with an integer, taken as any byte other than vaList. Then
    // comes a list of name and value pairs ended by its end mark, and the collection itself ends
    // with one more.
    case vaCollection:
        while (!endOfList()) {
            quint8 next = 0;
            if (!peekByte(next))
                return false;
            qint64 ignored = 0;
            if (next != vaList && !readInteger(ignored))
                return false;
            if (!readByte(next) || next != vaList)
                return false;
            while (!endOfList()) {
                QByteArray name;
                if (!readName(name) || !skipValue(depth + 1))
                    return false;
            }
        }
        return true;
    default: return false;
    }
}

} // namespace rvf::detail
