#include "deck/Random.h"

#include "deck/Globals.h"
#include "platform/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TableSize = 197;

void FillRandomTable()
{
    TGlobals& g = Globals();
    platform::randomSource().fill(std::span(g.RandomTable).subspan(1, TableSize));
    g.RandomTableFilled = true;
}

QString Alphabet(int kind)
{
    static const QString digits = QStringLiteral("0123456789");
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    switch (kind) {
    case 1: return digits;
    case 2: return letters;
    default: return digits + letters;
    }
}

// Fisher-Yates with the run-time generator.
void Shuffle(QString& symbols)
{
    for (qsizetype i = symbols.size() - 1; i > 0; --i) {
        const auto j = qsizetype(platform::randomSource().uniform() * double(i + 1));
        std::swap(symbols[i], symbols[std::min(j, i)]);
    }
}

} // namespace

int RandomBelow(int N, int Reseed)
{
    TGlobals& g = Globals();
    if (Reseed == 1) {
        platform::randomSource().reseed();
        FillRandomTable();
        g.ReseedRandom = 0;
    } else if (!g.RandomTableFilled) {
        // A draw before any seeding would otherwise read an all-zero table.
        FillRandomTable();
    }
    if (N <= 0)
        return 0;
    const int slot = std::min(int(platform::randomSource().uniform() * TableSize), TableSize - 1) + 1;
    const double x = g.RandomTable[size_t(slot)];
    g.RandomTable[size_t(slot)] = platform::randomSource().uniform();
    return int(std::trunc((N - 0.001) * x));
}

QString RandomString(int count, int kind)
{
    QString symbols = Alphabet(kind);
    Shuffle(symbols);
    QString result;
    result.reserve(std::max(count, 0));
    // One seeding per text is enough with an entropy-seeded generator; seeding
    // for every symbol only cost time when thousands of identifiers are made.
    for (int i = 0; i < count; ++i)
        result.append(symbols[RandomBelow(int(symbols.size()), i == 0 ? 1 : 0)]);
    if (kind == 1 && result.startsWith(u'0'))
        result[0] = QChar(u'1' + RandomBelow(9, 1));
    return result;
}
