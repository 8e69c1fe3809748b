// Arbitrary bytes as the .qzd of a small plain deck: whatever loads must, once
// its settings and statistics are saved, load again with the same statistics,
// and the unchanged deck must save to the same bytes.
#include "FuzzDeck.h"
#include "deck/DeckSetUp.h"

#include <vector>

namespace {

const QByteArray Source
    = "[Quorvane]\r\nIntroAudio=\r\nQ1=one\r\nA1=1\r\nQ2=two\r\nA2=2\r\nQ3=three\r\nA3=3\r\nQ4=four\r\nA4=4\r\n";

std::vector<std::vector<int>> statistics()
{
    const TDeckSession& deck = Deck();
    std::vector<std::vector<int>> arrays;
    for (const std::vector<int>* array : {&deck.LastViewedDate, &deck.CorrectToday, &deck.LeitnerBox, &deck.CorrectSLC,
             &deck.IncorrectToday, &deck.IncorrectSLC, &deck.LongDayCount, &deck.HistoryState, &deck.PairStatus,
             &deck.LastViewedTime, &deck.LastEditedDate, &deck.LastEditedTime, &deck.PairID, &deck.ReservedStat, &deck.PassMark})
        arrays.emplace_back(array->begin(), array->begin() + std::min<qsizetype>(array->size(), deck.PairCount + 1));
    return arrays;
}

QByteArray save(FuzzDeckFiles& files)
{
    fuzzCheck(files.operate([](TDataFiles& operation) { return WriteSetUp(false, false, operation); })
            && files.operate([](TDataFiles& operation) { return SaveQZSFile(false, operation); }),
        "the settings and statistics save");
    return files.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzDeck fuzz;
    FuzzDeckFiles files(fuzz, Source, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!files.load())
        return 0;
    const auto expected = statistics();
    const QByteArray saved = save(files);
    fuzzCheck(files.load(), "the saved data file loads");
    fuzzCheck(statistics() == expected, "the saved data file holds the same statistics");
    fuzzCheck(save(files) == saved, "an unchanged deck saves to the same bytes");
    fuzzCheck(files.source() == Source, "the source nothing changed is left alone");
    return 0;
}
