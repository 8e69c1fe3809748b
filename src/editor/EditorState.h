#pragma once

#include <QString>

// The editor's run-wide state, shared with the main window's editing commands
// and the windows that call the editor. One instance, reached through
// EditorState(); tests start from a fresh one with ResetEditorState().
struct TEditorState {
    bool AddingPair = false; // the shown pair is new and not yet stored
    int NewPairType = 0; // the type a new pair starts with, as TPairKind
    bool PairEdited = false; // the shown pair must be stored before it is left
    bool EditorShown = false;
    bool EditorClosing = false; // lets the window's own close request through once
    bool PlainSourceWarningDue = false; // the plain-source warning may still come this run
    bool EditorResizeBlocked = false; // the window has not finished its first showing
    bool TableViewReload = false; // a deck was opened since the table view was built
    int CategoryCount = 0; // entries of Globals().CategoryNames in use
    int EditedPlainPairNo = 0; // the pair stored last, -1 after a change of the rows

    // The selection of the rich box that lost the focus last, as cursor
    // positions; the glossary buttons put it back before they insert.
    int SavedSelectionStart = 0;
    int SavedSelectionEnd = 0;

    // Sound companions of the shown pair, named at each showing (the picture
    // and RTF companions are the deck session's).
    QString QuestionWAVFile;
    QString AnswerWAVFile;
    QString IntroWAVFile;
};

TEditorState& EditorState();
void ResetEditorState();
