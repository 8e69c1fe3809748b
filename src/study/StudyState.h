#pragma once

#include <QString>

#include <array>

// What the question and answer windows share about the pair being asked, and
// the flags the main window and the editor set around them. One instance,
// reached through Study(); tests start from a fresh one with ResetStudy().
struct TStudyState {
    // How the question window presented the pair.
    bool ShowReversed = false; // the answer side is asked
    bool ReversedTyped = false; // ... and answered by typing
    bool AutoMCShown = false; // shown as automatic multiple choice
    // Display position k (1-6) shows choice slot MCOrder[k].
    std::array<int, 7> MCOrder{0, 1, 2, 3, 4, 5, 6};
    QString QuestionWAVFile;
    // The question-or-answer draw of the last show, kept for a Try Again.
    double DirectionDraw = 0;

    // Set by the answer window's Try Again; the next show keeps its draws.
    bool TryAgainPending = false;
    // The question window's countdown ran out before an answer.
    bool AnswerTimedOut = false;
    // The editor previews a pair through the study windows.
    bool EditorPreview = false;
    // Pop-up mode: pause after this pair.
    bool SnoozeRequested = false;
    // The test's "all answered" notice has been shown.
    bool AllAnsweredNoticeShown = false;

    // The verdict on the answer shown, recorded when the answer window hides.
    bool AnswerJudgedRight = false;
    // The answer window hides for a go-to: its own, or the main window's.
    bool AnswerGoToPending = false;
    bool MainGoToPending = false;
    // Pop-up mode: pairs answered since the last pause.
    int PopupPairsShown = 0;
};

TStudyState& Study();
void ResetStudy();
