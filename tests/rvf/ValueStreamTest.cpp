/*
 * Checks the tagged value encoding end to end: ValueWriter appends a tag byte and its payload to a
 * QByteArray, and ValueReader reads the same bytes back and fails when the input ends early.
 * Integers, colours, charsets and cursors with identifiers, text in four forms, identifiers, sets
 * and 80-bit extended reals are each written to exact bytes and read back. skipValue is run over
 * every tag, and encodeExtended and decodeExtended are tested on their own. TokenCursor's reading
 * of space-separated number and word tokens comes last. Multi-byte payloads in the expected hex
 * are little-endian.
 */
#include "rvf/detail/ValueStream.h"
#include "rvf/RVTypes.h"
#include "rvf/detail/RecordIO.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace rvf;
using namespace rvf::detail;

namespace {

// Turns hex digit pairs into bytes, so "038000" becomes the three bytes 0x03 0x80 0x00.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Runs one write call against a fresh ValueWriter over an empty array and returns what it
// appended, so each expectation sees the bytes of a single value.
template <class Write> QByteArray written(Write write)
{
    QByteArray bytes;
    ValueWriter out(bytes);
    write(out);
    return bytes;
}

} // namespace

TEST(ValueStream, IntegersTakeTheSmallestTag)
{
    struct Case {
        qint64 value;
        const char* bytes;
    };
    // Each bound moves to the next tag: 02 carries one signed byte, 03 two and 04 four. For
    // example, 128 no longer fits a signed byte, so it becomes 03 followed by 0x0080 stored as 80
    // 00, while -129 becomes 0xff7f stored as 7f ff.
    const Case cases[] = {
        {0, "0200"},
        {127, "027f"},
        {-128, "0280"},
        {128, "038000"},
        {-129, "037fff"},
        {32767, "03ff7f"},
        {-32768, "030080"},
        {32768, "0400800000"},
        {-2147483648LL, "0400000080"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = written([&](ValueWriter& out) { out.writeInteger(c.value); });
        EXPECT_EQ(bytes, hex(c.bytes)) << c.value;
        ValueReader in(bytes);
        qint64 back = 0;
        ASSERT_TRUE(in.readInteger(back));
        EXPECT_EQ(back, c.value);
        // atEnd shows that the reader consumed exactly the payload the tag announced.
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(ValueStream, ColoursCharsetsAndCursorsUseIdentifiersWhereTheyHaveOne)
{
    // A colour with a name is written as tag 07, a length byte and the identifier; 0x123456 has no
    // name and falls back to the plain integer form with tag 04.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Color, clRed); }),
        "\x07\x05"
        "clRed");
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Color, 0x123456); }), hex("0456341200"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Color, clWindowText); }),
        "\x07\x0c"
        "clWindowText");
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Charset, 204); }),
        "\x07\x0f"
        "RUSSIAN_CHARSET");
    // Cursor -22 is written by its name, while 101 has none and becomes tag 02 with the single
    // byte 0x65.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Cursor, -22); }),
        "\x07\x09"
        "crSizeAll");
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIntegerAs(IdentKind::Cursor, 101); }), hex("0265"));

    struct Case {
        IdentKind kind;
        QByteArray bytes;
        qint64 value;
    };
    // Reading accepts more than writing produces: crSize also yields -22, clNone yields
    // 0x1FFFFFFF, and a charset stored as the plain tag 03 integer 0x00cc reads as 204.
    const Case cases[] = {
        {IdentKind::Color,
            "\x07\x05"
            "clRed",
            0x0000FF},
        {IdentKind::Color, hex("0456341200"), 0x123456},
        {IdentKind::Color,
            "\x07\x06"
            "clNone",
            0x1FFFFFFF},
        {IdentKind::Cursor,
            "\x07\x06"
            "crSize",
            -22},
        {IdentKind::Charset, hex("03cc00"), 204},
    };
    for (const Case& c : cases) {
        ValueReader in(c.bytes);
        qint64 value = 0;
        ASSERT_TRUE(in.readIntegerAs(c.kind, value)) << c.bytes.constData();
        EXPECT_EQ(value, c.value);
    }
    // An identifier missing from the colour table makes readIntegerAs fail instead of yielding a
    // value.
    const QByteArray pink = "\x07\x06"
                            "clPink";
    ValueReader unknown(pink);
    qint64 value = 0;
    EXPECT_FALSE(unknown.readIntegerAs(IdentKind::Color, value));
}

TEST(ValueStream, TextTagsFollowTheContent)
{
    // Short ASCII text takes tag 06 with a one-byte length. Non-ASCII text takes tag 14 with a
    // four-byte length of its UTF-8 form, which is 5 bytes for the 4 characters of "Café". 300
    // ASCII characters overflow the length byte and take tag 0c with length 0x012c.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeString(u"Arial"); }),
        "\x06\x05"
        "Arial");
    EXPECT_EQ(written([](ValueWriter& out) { out.writeString(u""); }), hex("0600"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeString(u"Caf\u00e9"); }), hex("1405000000") + "Caf\xc3\xa9");
    const QString long300(300, u'x');
    EXPECT_EQ(written([&](ValueWriter& out) { out.writeString(long300); }), hex("0c2c010000") + QByteArray(300, 'x'));
    // Wide text: as narrow text while its UTF-8 form is short, else UTF-16.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeWideString(u"ab"); }),
        "\x06\x02"
        "ab");
    // A character outside Latin-1 forces UTF-16: tag 12, a four-byte count of 1 unit, then the
    // unit as 2d 4e.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeWideString(u"\u4e2d"); }), hex("12010000002d4e"));

    // The same word in all four text forms: tags 06 and 0c with one byte per character (e9 for é),
    // tag 14 with UTF-8, and tag 12, built from the first five bytes (the tag and a count of 4)
    // plus the UTF-16LE units. readString must decode each one to the same QString.
    const QByteArray forms[] = {
        "\x06\x04"
        "Caf\xe9",
        hex("0c04000000") + "Caf\xe9",
        hex("1405000000") + "Caf\xc3\xa9",
        hex("120400000043006100660000e9"
            "00")
                .left(5)
            + QByteArray::fromHex("430061006600e900"),
    };
    for (const QByteArray& form : forms) {
        ValueReader in(form);
        QString text;
        ASSERT_TRUE(in.readString(text)) << form.toHex().constData();
        EXPECT_EQ(text, u"Caf\u00e9");
    }
}

TEST(ValueStream, IdentifiersFalseTrueNullAndNilBecomeTags)
{
    // These four identifiers get one-byte tags with no payload; any other identifier becomes tag
    // 07, a length byte and the name.
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIdent("True"); }), hex("09"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIdent("False"); }), hex("08"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIdent("Null"); }), hex("00"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIdent("nil"); }), hex("0d"));
    EXPECT_EQ(written([](ValueWriter& out) { out.writeIdent("rvaCenter"); }),
        "\x07\x09"
        "rvaCenter");
}

TEST(ValueStream, SetsListTheirMembersAndEndWithAnEmptyName)
{
    const QByteArray bytes = written([](ValueWriter& out) { out.writeSet({"fsBold", "fsUnderline"}); });
    // Tag 0b opens the set, each member is a length byte followed by its name, and a zero length
    // ends it. The second 0x0b is the length 11 of "fsUnderline", not another tag.
    EXPECT_EQ(bytes,
        "\x0b\x06"
        "fsBold"
        "\x0b"
        "fsUnderline"
            + QByteArray(1, '\0'));
    ValueReader in(bytes);
    QList<QByteArray> members;
    ASSERT_TRUE(in.readSet(members));
    EXPECT_EQ(members, (QList<QByteArray>{"fsBold", "fsUnderline"}));
    // Without the final zero byte the set never ends, so readSet must fail instead of returning
    // the members it has read so far.
    const QByteArray truncated = bytes.left(bytes.size() - 1);
    ValueReader cut(truncated);
    EXPECT_FALSE(cut.readSet(members));
}

TEST(ValueStream, ExtendedRealsConvertBitForBit)
{
    struct Case {
        double value;
        const char* bytes;
    };
    // encodeExtended gives eight bytes of mantissa with an explicit leading bit, then two bytes of
    // sign and biased exponent. For 1.0 the mantissa is 0x8000000000000000 and the exponent
    // 0x3fff. For -2.0 the sign bit is set on exponent 0x4000, stored as 00 c0. The smallest
    // double denormal is normalised to a full mantissa with exponent 0x3bcd, and zero keeps all
    // ten bytes zero.
    const Case cases[] = {
        {1.0, "0000000000000080ff3f"},
        {-2.0, "000000000000008000c0"},
        {0.5, "0000000000000080fe3f"},
        {0.0, "00000000000000000000"},
        {0.1, "00d0ccccccccccccfb3f"},
        {std::numeric_limits<double>::denorm_min(), "0000000000000080cd3b"},
        {std::numeric_limits<double>::infinity(), "0000000000000080ff7f"},
    };
    for (const Case& c : cases) {
        const auto bytes = encodeExtended(c.value);
        const QByteArray got(reinterpret_cast<const char*>(bytes.data()), 10);
        EXPECT_EQ(got.toHex(), QByteArray(c.bytes)) << c.value;
        EXPECT_EQ(decodeExtended(bytes.data()), c.value);
    }
    // NaN never compares equal, so only isnan can show that it survives the round trip.
    EXPECT_TRUE(std::isnan(decodeExtended(encodeExtended(std::nan("")).data())));
    for (double v : {3.14159, -1e300, 1e-300, 123456789.125, 8.2677165354, 2.2250738585072014e-308})
        EXPECT_EQ(decodeExtended(encodeExtended(v).data()), v) << v;
}

TEST(ValueStream, ExtendedRealsBeyondADoubleRoundOrOverflow)
{
    // 1 + 2^-63 rounds to 1; 1 + 2^-52 + 2^-53 rounds to even upward.
    EXPECT_EQ(decodeExtended(reinterpret_cast<const quint8*>(hex("0100000000000080ff3f").constData())), 1.0);
    EXPECT_EQ(
        decodeExtended(reinterpret_cast<const quint8*>(hex("000c000000000080ff3f").constData())), 1.0 + std::ldexp(1.0, -51));
    // Exponent 0x7ffe is the largest finite extended exponent and lies far beyond the double
    // range, so decoding overflows to infinity.
    EXPECT_EQ(decodeExtended(reinterpret_cast<const quint8*>(hex("0000000000000080fe7f").constData())), HUGE_VAL);
    // Exponent 0x0001 is the smallest normal extended exponent and lies below even the double
    // denormals, so it decodes to zero.
    EXPECT_EQ(decodeExtended(reinterpret_cast<const quint8*>(hex("00000000000000800100").constData())), 0.0);
    // The :: is needed because the local being declared already hides the helper of the same name
    // inside its own initialiser. writeExtended puts tag 05 before the ten bytes.
    const QByteArray written = ::written([](ValueWriter& out) { out.writeExtended(1.0); });
    EXPECT_EQ(written, hex("050000000000000080ff3f"));
    ValueReader in(written);
    double value = 0;
    ASSERT_TRUE(in.readExtended(value));
    EXPECT_EQ(value, 1.0);
}

TEST(ValueStream, SkipValueCoversEveryTagAndRefusesTruncation)
{
    // One well-formed value for each tag from 00 to 14, in tag order.
    const QByteArray values[] = {
        hex("00"),
        hex("0100"),
        hex("0102050201020300"),
        hex("0205"),
        hex("030102"),
        hex("0401020304"),
        hex("0500000000000000803fff"),
        "\x06\x03"
        "abc",
        "\x07\x02"
        "id",
        hex("08"),
        hex("09"),
        hex("0a03000000") + "xyz",
        "\x0b\x01"
        "a" + QByteArray(1, '\0'),
        hex("0c02000000") + "ab",
        hex("0d"),
        hex("0e0205010141020600010000"),
        hex("0f00000000"),
        hex("100000000000000000"),
        hex("110000000000000000"),
        hex("12010000004100"),
        hex("130000000000000000"),
        hex("1401000000") + "a",
    };
    for (const QByteArray& value : values) {
        // The trailing 0xAA byte shows that skipValue stops at the end of the value, so exactly
        // that one byte must remain. Dropping the value's last byte must make skipValue fail.
        const QByteArray followed = value + "\xAA";
        ValueReader in(followed);
        EXPECT_TRUE(in.skipValue()) << value.toHex().constData();
        EXPECT_EQ(in.left(), 1) << value.toHex().constData();
        if (value.size() > 1) {
            const QByteArray truncated = value.left(value.size() - 1);
            ValueReader cut(truncated);
            EXPECT_FALSE(cut.skipValue()) << value.toHex().constData();
        }
    }
    // Refused inputs: tag 15 lies beyond the known tags, and tags 0a and 0c announce lengths far
    // larger than the data. A hundred 01 bytes followed by a hundred 00 bytes form balanced lists
    // nested a hundred deep, which must still be refused.
    for (const QByteArray& bad :
        {hex("15"), hex("0affffff7f00"), hex("0cffffffff"), QByteArray(100, '\x01') + QByteArray(100, '\0')}) {
        ValueReader in(bad);
        EXPECT_FALSE(in.skipValue()) << bad.left(8).toHex().constData();
    }
}

TEST(RecordTokens, NumbersAreReadWithin32BitsAndWordsAsTheyStand)
{
    // ReadIntToken accepts an optional minus sign and digits, including leading zeros, and stops
    // at a space. It rejects a plus sign, trailing letters, a lone minus, empty input and any
    // value outside the signed 32-bit range, such as 2147483648.
    const struct {
        const char* token;
        std::optional<qint64> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"0000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"5a", std::nullopt},
        {"9 ", 9},
        {"-7", -7},
        {"-7x", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"+1", std::nullopt},
    };
    for (const auto& c : cases) {
        rvf::detail::TokenCursor cursor(QByteArrayView(c.token));
        qint64 value = -1;
        const bool read = cursor.ReadIntToken(value);
        EXPECT_EQ(read ? std::optional<qint64>(value) : std::nullopt, c.value) << c.token;
    }
    // One cursor reads tokens in turn: ReadIntToken fills an int, ReadWordToken fills either a
    // view or a QByteArray, and "0" can also be read as a word. Once the line is used up,
    // ReadWordToken fails.
    rvf::detail::TokenCursor line(QByteArrayView("7 -8 word 0"));
    int first = 0;
    int second = 0;
    QByteArrayView word;
    QByteArray last;
    ASSERT_TRUE(line.ReadIntToken(first) && line.ReadIntToken(second) && line.ReadWordToken(word) && line.ReadWordToken(last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, -8);
    EXPECT_EQ(word, "word");
    EXPECT_EQ(last, "0");
    EXPECT_TRUE(line.atEnd());
    EXPECT_FALSE(line.ReadWordToken(word));
}
