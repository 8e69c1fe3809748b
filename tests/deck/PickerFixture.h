#pragma once

#include "DeckTestEnvironment.h"
#include "deck/Leitner.h"
#include "deck/Picker.h"
#include "deck/SelectionPools.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A deck of n pairs, open and ready for the picker: every pair enabled, in box
// 1, unlearned, last seen at the start of the test day (FakeClock stands at
// 2026-03-14 09:30, Today 20260314). The random source can be given a seed of
// the test's own.
class PickerFixture : public ::testing::Test {
protected:
    PickerFixture()
    {
        ResetSelection();
        PickerHooks() = {};
    }
    ~PickerFixture() override
    {
        platform::setRandomSource(&env.random);
        PickerHooks() = {};
        ResetSelection();
    }

    // Each deck starts a fresh session with default settings.
    void MakeDeck(int pairs)
    {
        ResetDeck();
        ResetSetUp();
        ResetSelection();
        TDeckSession& d = Deck();
        d.PairCount = pairs;
        d.PairArraySize = pairs + PairArrayReserve;
        AllocatePairArrays(d);
        for (int n = 1; n <= pairs; ++n) {
            d.LeitnerBox[size_t(n)] = 1;
            d.LastViewedDate[size_t(n)] = Globals().Today;
            d.LastViewedTime[size_t(n)] = 80000;
        }
        d.SourceFile = QStringLiteral("C:\\Decks\\French.qzs");
        d.DeckOpen = true;
        d.FirstPickOfRun = true;
        ::SetUp().BoxInterval = ComputeBoxIntervals(::SetUp().LeitnerInterval, ::SetUp().LeitnerRatio);
    }

    void Seed(unsigned seed)
    {
        m_random = std::make_unique<SeededRandom>(seed);
        platform::setRandomSource(m_random.get());
        Globals().ReseedRandom = 1;
    }

    // One pick as the study session makes it; FirstPickOfRun lasts one pick.
    int Pick()
    {
        PickNextPair();
        Deck().FirstPickOfRun = false;
        return Deck().CurrentPairNo;
    }

    std::vector<int> Picks(int count)
    {
        std::vector<int> picked;
        picked.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            picked.push_back(Pick());
        return picked;
    }

    static std::vector<int> Items(const TPairPool& pool)
    {
        return std::vector<int>(pool.Items.begin() + 1, pool.Items.begin() + 1 + pool.Count);
    }

    DeckTestEnvironment env;
    // Every message and dialog a test does not expect fails it.
    ScriptedPrompt prompt;

private:
    std::unique_ptr<SeededRandom> m_random;
};

// A prompt whose every box runs a handler first, as a modal loop lets other
// windows' handlers run, and then answers Yes.
class HandlerPrompt final : public platform::Prompt {
public:
    explicit HandlerPrompt(std::function<void()> handler)
        : m_handler(std::move(handler))
        , m_previous(platform::setPrompt(this))
    {
    }
    ~HandlerPrompt() override { platform::setPrompt(m_previous); }
    platform::MsgAnswer message(const platform::MessageRequest&) override
    {
        ++shown;
        m_handler();
        return platform::MsgAnswer::Yes;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    platform::DialogResult dialog(const platform::DialogRequest&) override
    {
        ++shown;
        m_handler();
        return {};
    }
    int shown = 0;

private:
    std::function<void()> m_handler;
    platform::Prompt* m_previous;
};

// What the close command leaves: no deck, no arrays.
inline void CloseAndFreeDeck()
{
    Deck().DeckOpen = false;
    Deck().PairCount = 0;
    Deck().PairArraySize = 0;
    AllocatePairArrays(Deck());
}
