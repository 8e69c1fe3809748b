#pragma once

#include <QString>

// The spell checker's dialogs as the prompt interface asks for them: their
// names, what they are given and what they answer.
namespace platform::spelling {

// A word to correct. Args: Word, Suggestions (list of texts), Repeated (the
// word repeats the one before it). Answer: a TSpellAnswer code; with Change and
// Change All the value Replacement (empty with Change on a repeated word:
// delete it).
inline const QString SpellingDialog = QStringLiteral("Spelling");
// Synonyms of a word. Args: Word, Language. Answer: OK with the value
// Replacement, or Cancel. The dialog looks words up itself.
inline const QString ThesaurusDialog = QStringLiteral("Thesaurus");
// The checker's options. Args: Languages (codes installed), and every field
// of SpellerOptions by its name. Answer: OK with the same values, or Cancel.
inline const QString ConfigurationDialog = QStringLiteral("Spell Checker Options");

// What the thesaurus and the options dialog answer for OK (any other code: Cancel).
inline constexpr int DialogOK = 1;

enum TSpellAnswer : int {
    saCancel = 0,
    saIgnore = 1,
    saIgnoreAll = 2,
    saChange = 3,
    saChangeAll = 4,
    saAdd = 5,
};

} // namespace platform::spelling
