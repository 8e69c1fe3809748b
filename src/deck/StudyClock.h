#pragma once

#include <QString>

// The main window's one-second timer: the study clock of a deck, which also
// keeps the study time per day, or the countdown of a timed test.

// One second of the study clock: the clock's text (time since the deck
// opened, idle time left out), the idle count when the learner has not moved
// on for AutoPausePeriod seconds, and at each midnight the day's study time
// moved into the deck's thirty days.
QString StudyClockTick();

// What one second of a test's countdown asks of the windows.
struct TTestClockTick {
    bool Expired = false;
    QString Remaining; // "hh:mm:ss"
    bool ShowWarning = false; // two minutes left, once per test
    bool HideWarning = false; // at 1:45 and below
};
// The countdown runs on the monotonic clock from the end of the test's load,
// so changing the wall clock neither ends nor extends a test.
TTestClockTick TestClockTick();
