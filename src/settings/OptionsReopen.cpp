#include "settings/OptionsReopen.h"

#include "deck/DeckSession.h"
#include "shell/TFMain.h"

void ReopenDeckOnSamePair(TFMain& main)
{
    if (!main.SessionOpen())
        return;
    TDeckSession& deck = Deck();
    const int pairNo = deck.CurrentPairNo;
    main.FileExitQAClick();
    if (main.SessionOpen())
        return;
    // Opened again as the editor's return opens it: on the pair it was on.
    deck.NewlyOpened = false;
    deck.EditorPairNo = pairNo;
    main.InitQZSFile();
}
