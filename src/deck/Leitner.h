#pragma once

#include <array>

// Review intervals in whole days by Leitner box 0..9 from the first interval I
// ("LeitnerInterval") and the ratio R ("LeitnerRatio", tenths): box 0 is never
// due (0 here), box 1 is 0, box 2 is I, box k is I x (R/10)^(k-2) rounded to
// the nearest whole number, halves to even.
std::array<int, 10> ComputeBoxIntervals(int I, int R);
