#pragma once

#include <QString>

#include <functional>

// What a hint or a comment may name instead of being text to read: a program
// (an existing ".EXE"), which is run and waited for; a web address ("HTTP://"
// in any case), which opens in the browser; or an existing file, found as
// named, or by its name in the deck's folder or in the sound folder, which
// plays to its end through play or else opens in its associated program.
// True when the text named such a target and it has been run, opened or
// played (a failure has been told); false for ordinary text.
bool RunNoteTarget(const QString& text, const std::function<bool(const QString& file)>& play);
