#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace rvf {
class TRVTableCellData;
struct StyleSheet;
} // namespace rvf

// What the glossary buttons of the editor and of the fill-in panels show and do.

// The face of the button of an entry: its number with faces of numbers
// (firstCharacter 0), else the first one (1) or two characters of the text of
// the entry's first text item; empty when the entry has none.
QString GlossaryButtonFace(const rvf::TRVTableCellData* entry, int firstCharacter, const QString& number);

// The font of that button: the deck's normal text with faces of numbers; the
// deck's default question or answer font when entries are pasted as plain
// text (they take the box's formatting); else the font of the entry's first
// text item.
QFont GlossaryButtonFont(
    const rvf::TRVTableCellData* entry, bool answerSide, int firstCharacter, bool pasteSpecial, const rvf::StyleSheet& deckSheet);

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
// nothing; no box, a box not shown or a box of another kind takes nothing.
void InsertGlossaryEntry(const rvf::TRVTableCellData* entry, bool pasteSpecial, QWidget* box,
    std::optional<TSavedSelection> selection, const std::function<void()>& pasteSpecialCommand);
