#pragma once

#include <functional>
#include <optional>

class QWidget;
namespace rvf {
class TRVTableCellData;
}

// A selection as cursor positions: where it was started and where the cursor stood.
struct TSavedSelection {
    int Start = 0;
    int End = 0;
};

// Inserts a glossary entry into the rich box that last had the focus. An entry
// with text goes to the clipboard (its plain text alone for paste special, else
// its rich content alone); the box gets the focus back with the selection
// given, which the paste then replaces; the entry is pasted by the window's
// paste-special command, or as a rich paste. An entry without text pastes
// nothing; no box, or a box of another kind, takes nothing.
void InsertGlossaryEntry(const rvf::TRVTableCellData* entry, bool pasteSpecial, QWidget* box,
    std::optional<TSavedSelection> selection, const std::function<void()>& pasteSpecialCommand);
