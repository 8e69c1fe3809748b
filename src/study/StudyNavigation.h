#pragma once

#include <QString>

#include <functional>

// Moving between pairs in the study windows: the pass marks a go-to leaves,
// the test bar's moves, fast timed mode's next pair and the hint sequence.

// After a go-to from pair from to pair to in a numerical pass ("GoToMode" 1),
// marks the pairs so that the pass goes on from the new pair.
void GoToPassMarks(int from, int to);

// The next pair whose answer is still missing after current, wrapping round
// once; current itself when there is none.
int NextUnansweredPair(int current, int count, const std::function<bool(int)>& unanswered);

// The test bar's "&F": the next pair, or pair 1 after the last with a new pass.
void TestForward();
// The test bar's "&B": the pair before, or the last one before pair 1.
void TestBack();

// Fast timed mode's next pair: in order, wrapping to 1, or drawn at random
// and never the current one (a deck of one pair stays on it).
int FastTimedNextPair(int current, int count, bool randomize);

// One press of the hint button: which hint (1-3) it shows, under which title,
// the index of the next press and whether the button stops flashing.
struct THintStep {
    int hint = 1;
    QString title;
    int nextIndex = 0;
    bool last = false;
};
THintStep NextHintStep(int hintIndex, bool hint2HasText, bool hint3HasText);
