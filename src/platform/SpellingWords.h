#pragma once

#include <QStringView>

#include <vector>

// The words of a text that a spell checker looks at: runs of letters with
// apostrophes inside them. A run that holds a digit ("4th", "mp3") is no word
// to check, nor is anything inside an internet or mail address, nor (when
// asked) an abbreviation written in capitals.
namespace platform {

struct SpellingWordOptions {
    bool SkipInternet = true;
    bool SkipAbbreviations = true;
};

struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool operator==(const WordSpan&) const = default;
};

std::vector<WordSpan> spellingWords(QStringView text, const SpellingWordOptions& options = {});

// Whether the character belongs to a word (letters and combining marks).
bool isWordCharacter(QChar c);

// Whether the character is an apostrophe, which may join the letters of a word.
bool isApostrophe(QChar c);

// Whether the word repeats, whatever its case, the word before it (which
// ends at previousEnd, -1 when there is none) with only blanks between them.
bool repeatsWordBefore(QStringView text, const WordSpan& word, QStringView previous, qsizetype previousEnd);

} // namespace platform
