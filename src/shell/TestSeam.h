#pragma once

#include <functional>

// What the question window needs of a running test that the test archive's
// code provides: its one-pass and time-limit options and the writing of its
// results. Until that code fills them, a test is neither one-pass nor timed
// and its results go nowhere. One instance; tests start from a fresh one.
struct TTestSeam {
    bool OnePassTest = false;
    bool TimeLimitEnabled = false;
    std::function<void()> WriteTestResults;
};

TTestSeam& TestSeam();
void ResetTestSeam();
