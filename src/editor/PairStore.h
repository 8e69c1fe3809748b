#pragma once

#include <QString>

#include <array>
#include <optional>

// What storing a pair and copying or moving one decide, apart from the editor window.

// The answer code a multiple-choice, true/false or yes/no pair stores: "A"
// with RBAll, "N" with RBNone; with RBCorrect from the choices that hold text
// and are checked (a check over an empty choice does not count): none "N",
// all "A", one its number, else ten times the sum of 2^(i - 1) over them.
enum class TAnswerButton { All, None, Correct };
QString StoredAnswerCode(TAnswerButton button, const std::array<bool, 6>& filled, const std::array<bool, 6>& checked);

// A side of a pair holds fewer than this many characters, all its boxes together.
inline constexpr int SideCharacterLimit = 4096;
// The message for a side that is too large, with the count right-aligned in six places.
QString SideTooLargeText(bool question, int count);

// A pair is deleted only from a deck of at least this many pairs, so that three remain.
inline constexpr int FewestPairsToDeleteFrom = 4;

// The copy-target dialog's answer.
enum class TCopyChoice { NextPosition, EndOfDeck, DeckLocation, Cancel };

// "Deck Location": the number typed when it is from 1 to pairCount + 1.
std::optional<int> DeckLocation(const QString& typed, int pairCount);

// Where a copy or move of pair source goes: the pair the copy is pasted as
// (Target), the source's number once the paste has shifted it (Source), the
// position the students' files are told of, or the message that stops it.
struct TCopyPlan {
    bool Go = false;
    QString Message;
    int Target = 0;
    int Source = 0;
    int InsertPosition = 0;
};
TCopyPlan PlanCopy(bool moving, int source, int pairCount, TCopyChoice choice, int location);
