#pragma once

#include "shell/ShellTestEnvironment.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Leitner.h"
#include "deck/ProductInfo.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <initializer_list>

// An open deck held in the per-pair arrays alone, with the scripted prompt:
// enough for the settings dialogs, which work on the settings and arrays in memory.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() { Globals().Today = 20260314; }

    // One pair of the deck: its category, Leitner box, last-viewed date and status.
    struct Pair {
        const char* category = "0";
        int box = 1;
        int viewed = 20260301;
        int status = 0;
    };
    void openDeck(std::initializer_list<Pair> pairs)
    {
        TDeckSession& deck = Deck();
        deck.PairCount = int(pairs.size());
        deck.PairArraySize = deck.PairCount + PairArrayReserve;
        AllocatePairArrays(deck);
        deck.DeckOpen = true;
        size_t n = 1;
        for (const Pair& pair : pairs) {
            deck.PairCategory[n] = QString::fromUtf8(pair.category);
            deck.LeitnerBox[n] = pair.box;
            deck.LastViewedDate[n] = pair.viewed;
            deck.PairStatus[n] = pair.status;
            ++n;
        }
    }
    // A deck of count pairs, all in the box.
    void openDeckInBox(int count, int box)
    {
        openDeck({});
        TDeckSession& deck = Deck();
        deck.PairCount = count;
        deck.PairArraySize = count + PairArrayReserve;
        AllocatePairArrays(deck);
        for (int n = 1; n <= count; ++n) {
            deck.LeitnerBox[size_t(n)] = box;
            deck.LastViewedDate[size_t(n)] = 20260301;
        }
    }
    static void type(QLineEdit* box, const QString& text) { box->setText(text); }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
};
