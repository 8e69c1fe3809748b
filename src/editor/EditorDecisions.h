#pragma once

#include <QString>

// What the editor decides at a showing and at a paste, apart from its window.

// The page a showing starts on. currentPage is the page active before; the
// study windows' state says which side of the pair the learner was looking at.
struct TShowingPageInputs {
    int CurrentPage = 0;
    bool OpenToQuickDeck = false;
    bool AutoResetPage = false;
    bool AddingPair = false;
    bool QuestionWindowVisible = false;
    bool AnswerWindowVisible = false;
    bool ShownReversed = false;
};
int ShowingPage(const TShowingPageInputs& in);

// How a paste into a question or answer box goes: as the box pastes it, not
// at all (a picture without text), or without its pictures.
enum class TPasteRule { Normal, Refuse, WithoutPictures };
TPasteRule PasteRule(bool noPasteCheck, bool hasPicture, bool hasText);

// The warning's text for a picture paste; withText when text comes along.
QString GraphicsPasteWarning(bool withText);
inline const QString GraphicsPasteTitle = QStringLiteral("Direct Graphics Pasting Into Q's and A's");

// A side of a pair holds at most this many characters, so a larger paste can never be stored.
inline constexpr int MaxSideCharacters = 4095;

// A paste that could never be stored is refused with a message, so that a huge
// clipboard neither stalls the box nor leaves a pair that cannot be kept.
bool PasteFits(qsizetype characters);
