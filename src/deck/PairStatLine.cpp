#include "deck/PairStatLine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::array<int, 9> PowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

int largestOfWidth(int width)
{
    return PowersOfTen[size_t(width)] - 1;
}

} // namespace

void AppendPairStatLine(QByteArray& out, int pairNo, const TPairStatLine& line)
{
    out.append("Q&A");
    out.append(QByteArray::number(pairNo));
    out.append('=');
    for (int field = 0; field < StatFieldCount; ++field) {
        const int width = StatFieldWidths[size_t(field)];
        const int value = std::clamp(line.Fields[size_t(field)], 0, largestOfWidth(width));
        char digits[8];
        int used = 0;
        for (int rest = value; used == 0 || rest > 0; rest /= 10)
            digits[used++] = char('0' + rest % 10);
        out.append(qsizetype(width - used), ' ');
        while (used > 0)
            out.append(digits[--used]);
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
    for (int field = 0; field < StatFieldCount; ++field) {
        const int width = StatFieldWidths[size_t(field)];
        const QByteArrayView text
            = fields.sliced(std::min(offset, fields.size())).first(std::clamp<qsizetype>(fields.size() - offset, 0, width));
        offset += width;
        int value = 0;
        for (const char c : text) {
            if (c != ' ' && (c < '0' || c > '9')) {
                value = 0;
                break;
            }
            value = value * 10 + (c == ' ' ? 0 : c - '0');
        }
        line.Fields[size_t(field)] = value;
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
        number = std::min<qint64>(number * 10 + (line[i] - '0'), std::numeric_limits<int>::max());
        ++i;
    }
    if (i == 3 || i == line.size() || line[i] != '=')
        return std::nullopt;
    return int(number);
}
