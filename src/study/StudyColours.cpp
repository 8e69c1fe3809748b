/*
 * Picks the pair number's status colour from the program's colour-coding switch, the study mode
 * and the current pair's status or history state.
 */
#include "study/StudyColours.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/ProgramSettings.h"
#include "study/StudyState.h"

std::optional<int> PairNumberColour()
{
    const TDeckSession& deck = Deck();
    const int mode = SetUp().QAMode;
    // Colour coding off, or an editor preview, gives no colour in any mode.
    if (ProgramSettings().AllowColorCoding != 1 || Study().EditorPreview)
        return std::nullopt;
    const size_t n = size_t(deck.CurrentPairNo);
    // A pair number outside the status arrays gets no colour.
    if (mode == qmPriorityList && n < deck.PairStatus.size() && (deck.PairStatus[n] & psPriority))
        return MoneyGreen;
    if (mode == qmHistory && n < deck.HistoryState.size() && deck.HistoryState[n] != hsUnlearned)
        return deck.HistoryState[n] == hsShortTerm ? SkyBlue : MoneyGreen;
    return std::nullopt;
}
