/*
 * Tests the fixed-width statistics record of one pair. AppendPairStatLine writes "Q&A<n>=" and
 * then fourteen right-aligned fields of set widths, ParsePairStatLine reads them back by position,
 * and PairStatLineNumber recognises a record line and returns its pair number. A plain reader,
 * ReadByPosition, is checked against the parser over random records.
 */
#include "deck/PairStatLine.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Appending to an empty array leaves the record alone as the result.
QByteArray formatted(int pairNo, const TPairStatLine& line)
{
    QByteArray out;
    AppendPairStatLine(out, pairNo, line);
    return out;
}

// The widths read off its record are 8, 2, 1, 4, 2, 2, 1, 1, 1, 6, 8, 6, 8 and 8, which makes 58
// characters after "=". For example, 3 is written as " 3" and 143 as " 143".
const TPairStatLine Typical{{20260301, 3, 2, 143, 1, 12, 1, 1, 5, 93005, 20250101, 235959, 12345678, 0}};

} // namespace

TEST(PairStatLine, FieldsAreWrittenRightAlignedToTheirWidths)
{
    const struct {
        int pairNo;
        TPairStatLine line;
        const char* expected;
    } cases[] = {
        {1, Typical, "Q&A1=20260301 32 143 112115 930052025010123595912345678       0"},
        {4711, TPairStatLine{}, "Q&A4711=       0 00   0 0 0000     0       0     0       0       0"},
        {5000, TPairStatLine{{99999999, 99, 9, 9999, 99, 99, 9, 6, 7, 999999, 99999999, 999999, 99999999, 99999999}},
            "Q&A5000=99999999999999999999"
            "67"
            "999999999999999999999999999999999999"},
    };
    for (const auto& c : cases) {
        const QByteArray line = formatted(c.pairNo, c.line);
        EXPECT_EQ(line, QByteArray(c.expected));
        // Whatever the values, the field part always has the same length, so each field keeps its
        // offset.
        EXPECT_EQ(line.size() - line.indexOf('=') - 1, StatFieldsLength);
    }
}

TEST(PairStatLine, ValuesThatDoNotFitKeepTheLaterFieldsInPlace)
{
    TPairStatLine line = Typical;
    // 12345 does not fit its four-character field and is written as 9999. The -4 is written as 0,
    // and the next field still reads back as 12.
    line.Fields[sfCorrectSLC] = 12345;
    line.Fields[sfIncorrectToday] = -4;
    const QByteArray text = formatted(2, line);
    EXPECT_EQ(text, QByteArray("Q&A2=20260301 329999 012115 930052025010123595912345678       0"));
    EXPECT_EQ(ParsePairStatLine(text).Fields[sfIncorrectSLC], 12);
}

TEST(PairStatLine, RecordsAreReadByPositionWithBlanksAsZero)
{
    // In "2026 301 1 2 3  4" the cuts are "2026 301", " 1", " ", "2 3 " and " 4", which read as
    // 20260301, 1, 0, 2030 and 4. In "20260301=2" the second cut, "=2", is not all digits and so
    // reads as 0.
    const struct {
        const char* record;
        TPairStatLine expected;
    } cases[] = {
        {"Q&A1=20260301 32 143 112115 930052025010123595912345678       0", Typical},
        {"Q&A12=20260301 01   3 0 00001430002026030114300012345678       0",
            TPairStatLine{{20260301, 0, 1, 3, 0, 0, 0, 0, 0, 143000, 20260301, 143000, 12345678, 0}}},
        // Blanks stand for "0" wherever they are, as the original readers replace them.
        {"Q&A3=2026 301 1 2 3  4", TPairStatLine{{20260301, 1, 0, 2030, 4}}},
        // A short record: what is missing reads as 0.
        {"Q&A3=20260301 5", TPairStatLine{{20260301, 5}}},
        {"Q&A3=", TPairStatLine{}},
        {"no equals sign", TPairStatLine{}},
        // Garbage in one field spoils only that field.
        {"Q&A3=2026x301 5", TPairStatLine{{0, 5}}},
        // Anything after the fourteenth field is ignored.
        {"Q&A1=20260301 32 143 112115 930052025010123595912345678       0 extra", Typical},
        // Only the first "=" separates.
        {"Q&A1=20260301=2", TPairStatLine{{20260301, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(ParsePairStatLine(c.record), c.expected);
    }
}

TEST(PairStatLine, WhatIsWrittenReadsBack)
{
    // Every value here fits its width, so writing and then reading gives back the same fields.
    for (const TPairStatLine& line :
        {Typical, TPairStatLine{}, TPairStatLine{{1, 0, 0, 9999, 0, 99, 0, 2, 3, 1, 19960801, 0, 10000000, 87654321}}}) {
        EXPECT_EQ(ParsePairStatLine(formatted(77, line)), line);
    }
}

TEST(PairStatLine, AppendingAddsToWhatIsThere)
{
    // AppendPairStatLine adds no line break of its own, so the caller writes \r\n between records.
    QByteArray out = "LastDayUsed=20260314\r\n";
    AppendPairStatLine(out, 1, TPairStatLine{});
    out.append("\r\n");
    AppendPairStatLine(out, 2, Typical);
    EXPECT_TRUE(out.startsWith("LastDayUsed=20260314\r\nQ&A1=       0 0"));
    EXPECT_TRUE(out.endsWith("\r\nQ&A2=20260301 32 143 112115 930052025010123595912345678       0"));
}

TEST(PairStatLine, ARecordLineIsExactlyTheFormTheWriterWrites)
{
    // A record line must begin with "Q&A" in exactly that case, then digits only with no sign or
    // blank, then "=". Leading zeros are allowed, and a number too large for int reads as the int
    // maximum.
    const struct {
        const char* line;
        std::optional<int> pairNo;
    } cases[] = {
        {"Q&A1=20260301 3", 1},
        {"Q&A4711=", 4711},
        {"Q&A007=x", 7},
        {"Q&A99999999999999=x", std::numeric_limits<int>::max()},
        {"q&A1=x", std::nullopt},
        {"Q&a1=x", std::nullopt},
        {"Q&A+1=x", std::nullopt},
        {"Q&A=x", std::nullopt},
        {"Q&A1", std::nullopt},
        {"Q&A1 =x", std::nullopt},
        {" Q&A1=x", std::nullopt},
        {"XQ&A1=x", std::nullopt},
        {"LastDayUsed=20260301", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PairStatLineNumber(c.line), c.pairNo) << c.line;
    // The explicit length keeps the NUL inside the view, so the character before "=" is not a
    // digit.
    EXPECT_EQ(PairStatLineNumber(QByteArrayView("Q&A1\0=x", 7)), std::nullopt);
}

// The record rules as plainly as they can be written: each field cut out by
// position, blanks read as "0", anything else than digits spoiling the field.
TPairStatLine ReadByPosition(const QByteArray& record)
{
    TPairStatLine line;
    const qsizetype equals = record.indexOf('=');
    if (equals < 0)
        return line;
    const QByteArray fields = record.mid(equals + 1);
    qsizetype offset = 0;
    for (int field = 0; field < StatFieldCount; ++field) {
        // Taking text past the end gives a short or empty cut, so a short record reads its missing
        // fields as 0.
        QByteArray text = fields.mid(offset, StatFieldWidths[size_t(field)]);
        offset += StatFieldWidths[size_t(field)];
        text.replace(' ', '0');
        const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        line.Fields[size_t(field)] = digits && !text.isEmpty() ? text.toInt() : 0;
    }
    return line;
}

TEST(PairStatLine, AnyRecordReadsAsItsFieldsCutOutByPosition)
{
    // A fixed seed with a linear congruential step makes every run see the same 20000 records.
    unsigned seed = 11;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    // The alphabet holds digits, five blanks, and x, - and = to spoil fields. Records range from 0
    // to 69 characters after "=", so some are shorter and some longer than the field part.
    const QByteArray alphabet("0123456789     x-=");
    for (int round = 0; round < 20000; ++round) {
        QByteArray record = "Q&A" + QByteArray::number(next() % 6000) + '=';
        for (int i = int(next() % 70); i > 0; --i)
            record += alphabet[qsizetype(next() % unsigned(alphabet.size()))];
        ASSERT_EQ(ParsePairStatLine(record), ReadByPosition(record)) << record.toStdString();
        TPairStatLine line;
        // About a third of the values lose 1000, so negatives appear, and pair numbers start at
        // -2. The written record is only required to read the same through both readers.
        for (int& field : line.Fields)
            field = int(next() % 100000000) - int(next() % 3 == 0 ? 1000 : 0);
        const int pairNo = int(next() % 6000) - 2;
        const QByteArray written = formatted(pairNo, line);
        ASSERT_TRUE(written.startsWith("Q&A" + QByteArray::number(pairNo) + '='));
        ASSERT_EQ(written.size() - written.indexOf('=') - 1, StatFieldsLength);
        ASSERT_EQ(ReadByPosition(written), ParsePairStatLine(written));
    }
}
