/*
 * Writes and reads the fixed-width statistics records of pairs, laid out by StatFieldWidths.
 * AppendPairStatLine builds a record in place, ParsePairStatLine reads its fields back by
 * position, and PairStatLineNumber recognizes a record line and reads its pair number.
 */
#include "deck/PairStatLine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::array<int, 9> PowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

int largestOfWidth(int width)
{
    // Widths in StatFieldWidths run from 1 to 8, so the index stays inside the table: width 2
    // gives 99 and width 8 gives 99999999.
    return PowersOfTen[size_t(width)] - 1;
}

// Writes the value right-aligned into the characters before end; returns where it starts.
char* putDecimal(char* end, unsigned value)
{
    // The do-while writes one digit even when the value is zero.
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    return end;
}

} // namespace

void AppendPairStatLine(QByteArray& out, int pairNo, const TPairStatLine& line)
{
    // The record is made in place and appended at once.
    char number[16];
    char* const numberEnd = number + sizeof number;
    // 0u - unsigned(pairNo) yields the magnitude in unsigned arithmetic, so INT_MIN does not
    // overflow; its ten digits and sign fit in the 16 characters.
    char* numberStart = putDecimal(numberEnd, pairNo < 0 ? 0u - unsigned(pairNo) : unsigned(pairNo));
    if (pairNo < 0)
        *--numberStart = '-';
    // For pair 42 the head is 3 + 2 + 1 = 6 characters, and the array grows by 6 + 58 in one
    // resize.
    const qsizetype head = 3 + (numberEnd - numberStart) + 1;
    const qsizetype at = out.size();
    out.resize(at + head + StatFieldsLength);
    char* text = out.data() + at;
    text = std::copy_n("Q&A", 3, text);
    text = std::copy(numberStart, numberEnd, text);
    *text++ = '=';
    for (int field = 0; field < StatFieldCount; ++field) {
        const int width = StatFieldWidths[size_t(field)];
        const int value = std::clamp(line.Fields[size_t(field)], 0, largestOfWidth(width));
        // Digits go to the end of the field and blanks fill the space before them: 7 in width 4
        // gives three blanks, then 7.
        std::fill(text, putDecimal(text + width, unsigned(value)), ' ');
        text += width;
    }
}

TPairStatLine ParsePairStatLine(QByteArrayView record)
{
    TPairStatLine line;
    const qsizetype equals = record.indexOf('=');
    if (equals < 0)
        return line;
    const QByteArrayView fields = record.sliced(equals + 1);
    qsizetype offset = 0;
    for (int field = 0; field < StatFieldCount && offset < fields.size(); ++field) {
        // A record cut short inside a field reads that field only up to the record's end; fields
        // after it keep their default 0.
        const qsizetype end = std::min<qsizetype>(offset + StatFieldWidths[size_t(field)], fields.size());
        int value = 0;
        for (qsizetype i = offset; i < end; ++i) {
            const char c = fields[i];
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
            } else if (c == ' ') {
                // A blank counts as a 0 digit, so leading blanks change nothing but a trailing one
                // multiplies: " 7 " reads as 70.
                value *= 10;
            } else {
                value = 0;
                break;
            }
        }
        line.Fields[size_t(field)] = value;
        offset += StatFieldWidths[size_t(field)];
    }
    return line;
}

std::optional<int> PairStatLineNumber(QByteArrayView line)
{
    if (!line.startsWith("Q&A"))
        return std::nullopt;
    qsizetype i = 3;
    qint64 number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // Clamping at INT_MAX on every step keeps the qint64 from overflowing, however many digits
        // follow.
        number = std::min<qint64>(number * 10 + (line[i] - '0'), std::numeric_limits<int>::max());
        ++i;
    }
    // At least one digit and an '=' right after the digits are required, so "Q&A=" and "Q&A12" are
    // both rejected.
    if (i == 3 || i == line.size() || line[i] != '=')
        return std::nullopt;
    return int(number);
}
