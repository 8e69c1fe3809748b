#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckTypes.h"
#include "rvf/Table.h"

#include <map>
#include <vector>

// A deck table made in memory, each pair's cells given by column, in the
// deck's styles (text style 1 for the question side's text, 2 for the
// answer side's, 0 for the rest); PairCount follows it. The deck's
// documents and session start afresh and are reset again when the scope ends.
namespace testsupport {

using PairCells = std::map<int, QString>;

inline void makeDeckTable(const std::vector<PairCells>& pairs)
{
    ResetDeckDocuments();
    ResetDeck();
    TDeckDocuments& docs = DeckDocuments();
    auto table = std::make_unique<rvf::TRVTableItemInfo>(int(pairs.size()), PairColumnCount, docs.RichViewEdit1);
    for (size_t row = 0; row < pairs.size(); ++row) {
        for (const auto& [column, text] : pairs[row])
            table->setCellText(int(row), column, text, column == pcQText ? 1 : column == pcAText ? 2 : 0);
    }
    docs.RichViewEdit1.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    docs.DeckTable = docs.RichViewEdit1.firstTable();
    TDeckSession& deck = Deck();
    deck.PairCount = int(pairs.size());
    deck.PairArraySize = deck.PairCount + PairArrayReserve;
    AllocatePairArrays(deck);
    deck.DeckOpen = true;
}

struct DeckTableScope {
    DeckTableScope() = default;
    DeckTableScope(const DeckTableScope&) = delete;
    DeckTableScope& operator=(const DeckTableScope&) = delete;
    ~DeckTableScope()
    {
        ResetDeckDocuments();
        ResetDeck();
    }
};

} // namespace testsupport
