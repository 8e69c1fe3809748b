/*
 * Keeps one editor state as a function-local static; resetting assigns a fresh default-built value
 * in place.
 */
#include "editor/EditorState.h"

namespace {
TEditorState& instance()
{
    static TEditorState state;
    return state;
}
} // namespace

TEditorState& EditorState()
{
    return instance();
}

void ResetEditorState()
{
    instance() = TEditorState{};
}
