// Arbitrary bytes as a plain deck source (.qzs): whatever loads must, once
// saved, load again with the same fields, and an unchanged deck must save to
// the same bytes.
#include "FuzzDeck.h"

#include <vector>

namespace {

using Cells = std::vector<QString>;

// The cells a plain source carries: every column but the answer side's
// category, which a plain source never writes (it follows the question's).
Cells cellsOf(const rvf::TRVTableItemInfo& table)
{
    Cells cells;
    cells.reserve(size_t(table.RowCount()) * (pcPairID - 1));
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < pcPairID; ++col)
            if (col != pcACategory)
                cells.push_back(table.cellText(row, col));
    return cells;
}

// What a save keeps of the cells: the editor's placeholder texts are not written.
Cells savedForm(Cells cells)
{
    const int perRow = pcPairID - 1;
    for (size_t row = 0; row * perRow < cells.size(); ++row) {
        QString& question = cells[row * perRow + pcQText];
        QString& answer = cells[row * perRow + pcAText - 1];
        if (question.contains(u"Insert your new question text here"))
            question.clear();
        if (answer.contains(u"For fill-in-the-blank, multiple choice") || answer.contains(u"Insert your new answer text here"))
            answer.clear();
    }
    return cells;
}

// A side that uses every tag kind with a value ending in "%" cannot be written
// so that its text reads back: the format has no tag left to close the tags.
bool saturatedSide(const rvf::TRVTableItemInfo& table, int row, bool question)
{
    const auto cell = [&](int col) { return table.cellText(row, col); };
    const int base = question ? pcQCategory : pcACategory;
    const QString lastValues[] = {cell(question ? pcQCategory : pcAnswerCode), cell(base + 6), cell(base + 12), cell(base + 3)};
    for (const QString& value : lastValues)
        if (!value.endsWith(u'%'))
            return false;
    const QString picture = cell(base + 2);
    return (picture.isEmpty() || picture.endsWith(u'%')) && !(question && !cell(pcQType).isEmpty());
}

bool anySaturated(const rvf::TRVTableItemInfo& table)
{
    for (int row = 0; row < table.RowCount(); ++row)
        if (saturatedSide(table, row, true) || saturatedSide(table, row, false))
            return true;
    return false;
}

bool save(FuzzDeckFiles& files)
{
    Deck().DeckChanged = true;
    return files.operate([](TDataFiles& operation) { return SaveQZSFile(false, operation); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzDeck fuzz;
    FuzzDeckFiles files(fuzz, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), {});
    if (!files.load() || anySaturated(*DeckDocuments().DeckTable))
        return 0;
    const Cells expected = savedForm(cellsOf(*DeckDocuments().DeckTable));
    const QString introAudio = Deck().IntroAudio;
    fuzzCheck(save(files), "the deck saves");
    const QByteArray saved = files.source();
    fuzzCheck(files.load(), "the saved deck loads");
    fuzzCheck(cellsOf(*DeckDocuments().DeckTable) == expected, "the saved deck holds the same fields");
    fuzzCheck(Deck().IntroAudio == introAudio, "the saved deck keeps its introduction");
    fuzzCheck(save(files), "the deck saves again");
    fuzzCheck(files.source() == saved, "an unchanged deck saves to the same bytes");
    return 0;
}
