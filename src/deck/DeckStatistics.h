#pragma once

#include <array>

// What the statistics windows show of the open deck and the counters they
// clear. Everything works on the per-pair arrays in memory; the changes reach
// the .qzd when the deck is saved or closed.

struct TFileStatistics {
    int Pairs = 0;
    int Categories = 0; // distinct categories; pairs without one ("0") do not count
    int Disabled = 0; // status 2 or 3
    int Priority = 0; // status 1 or 3
    std::array<int, 3> History{}; // unlearned, short-term, long-term learned
    std::array<int, 10> LeitnerBox{}; // pairs in boxes 0 to 9
    long long CorrectToday = 0;
    long long IncorrectToday = 0;
    long long CorrectSLC = 0;
    long long IncorrectSLC = 0;
};

// One walk over every pair of the open deck. The category names are kept in
// Globals().CategoryNames from entry 0 on, as many as it holds. A state, status
// or box outside its range counts in none of its groups.
TFileStatistics CountFileStatistics();

// Today's counters, or the long-term ones, of every pair back to 0.
void ClearTodayStatistics();
void ClearLongTermStatistics();

// The same for one pair, and its box, history state and marks: box 0 when new
// pairs start in the pool, else box 1; unlearned; neither priority nor disabled.
void ClearPairToday(int pairNo);
void ClearPairLongTerm(int pairNo);
void ClearPairModeSpecific(int pairNo);
