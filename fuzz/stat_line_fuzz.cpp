// Arbitrary bytes as a statistics record line: what a record reads as must
// write out as a record of the same pair that reads back to the same fields
// and writes again to the same bytes.
#include "FuzzDeck.h"
#include "deck/PairStatLine.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView line(reinterpret_cast<const char*>(data), qsizetype(size));
    const TPairStatLine fields = ParsePairStatLine(line);
    const int pairNo = std::clamp(PairStatLineNumber(line).value_or(1), 1, 5000);
    QByteArray written;
    AppendPairStatLine(written, pairNo, fields);
    fuzzCheck(PairStatLineNumber(written) == pairNo, "a written record is a record of its pair");
    fuzzCheck(ParsePairStatLine(written) == fields, "a written record reads back to the same fields");
    QByteArray again;
    AppendPairStatLine(again, pairNo, ParsePairStatLine(written));
    fuzzCheck(again == written, "a record written again gives the same bytes");
    return 0;
}
