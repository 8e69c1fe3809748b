#pragma once

#include <functional>

// What the question window and the main window's study commands need of the
// answer window. The answer window fills these when it is created; until then
// a pair handed over to it shows nothing and its commands do nothing.
struct TAnswerWindowSeam {
    // Its show helper (its FormShow, then the window): a pair handed over.
    std::function<void()> Show;
    std::function<bool()> Visible;
    // Hides it for the main window's go-to, so that it records nothing.
    std::function<void()> HideForMainGoTo;
    // Hides it as the other study commands do.
    std::function<void()> Hide;
    // Presses its "Show MY Answer" button when that is enabled.
    std::function<void()> PressShowMyAnswer;
    // Presses its comment button.
    std::function<void()> PressComment;
    std::function<void()> ResetStatusBarStatistics;
};

TAnswerWindowSeam& AnswerWindowSeam();
void ResetAnswerWindowSeam();
