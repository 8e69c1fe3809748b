#pragma once

#include "deck/DeckDocuments.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// Multiple-choice services of the deck store: answer codes, the display of a
// multiple-choice pair's right answer, and automatic multiple choice, which
// offers the answers of other standard pairs as wrong choices.

// ---- Answer codes ----
// "A" all choices right, "N" none, "1".."6" exactly that choice, otherwise ten
// times the sum of 2^(k-1) over the right choices k ("50" = choices 1 and 3).
// Choices are given as bits: bit k-1 for choice k.

// The code of the chosen choices out of visibleCount shown: "N" for none, "A"
// when every visible one is chosen, the number of a single one, else the sum code.
QString MCChoiceCode(unsigned chosen, int visibleCount);

// The choices a code names, out of choiceCount ("A": all of them; "N", an
// empty or unreadable code: none).
unsigned MCCodeChoices(QStringView code, int choiceCount);

// ---- Automatic multiple choice ----

// The pool of standard pairs, rebuilt from scratch by BuildAutoMCPool. Entry k
// (from 1) is row k of the pool table: column 0 the question text, column 1 the
// answer text of the k-th standard pair at build time.
struct TAutoMCPool {
    int AutoMCPoolSize = 0;
    // Indexed by entry; PairArraySize entries, null past the pool's size.
    std::vector<rvf::TRVTableCellData*> AutoMCQuestionCells;
    std::vector<rvf::TRVTableCellData*> AutoMCAnswerCells;
    std::vector<QString> AutoMCCategories; // at most 23 characters; empty for no category

    // For choices 1..6 the position the question window shows them at; the
    // question window fills it after shuffling (identity until then).
    std::array<int, 7> MCAnswerNumbers{0, 1, 2, 3, 4, 5, 6};
    // The entries chosen as wrong choices of the question shown, in slot order (slot 2 first).
    std::vector<int> AutoMCCandidates;

    // The pool table lives in a document of its own on the deck's style sheet,
    // so that nothing refers into the work document when that is cleared.
    std::unique_ptr<rvf::Document> PoolDocument;
    rvf::TRVTableItemInfo* PoolTable = nullptr;
};

TAutoMCPool& AutoMCPool();
// Empties the pool (the deck closes; tests).
void FreeAutoMCPool();

// The wait and the pool size are noticeable only on large decks: the delay
// warning comes for decks above this many pairs.
inline constexpr int AutoMCWarningPairCount = 200;

// Builds the pool from the open deck's table; warns of the delay on decks of
// more than AutoMCWarningPairCount pairs (warning position 6).
void BuildAutoMCPool();

// For the current standard pair (question side in CurrentPair, option cell 1
// already holding the right answer's cell, a pool of at least 7 entries): points
// option cells 2.. at pool cells of distinct texts and returns the number of
// choices (wrong choices + 1).
int PickAutoMCChoices();

// Whether the deck offers question texts as choices (answers shown first).
bool AutoMCOffersQuestions();

// The work cell into which ShowMCAnswer writes; the answer window copies its
// content into work cell 13.
inline constexpr int MCAnswerWorkCell = 3;

// Writes the right answer of the multiple-choice pair into work cell
// MCAnswerWorkCell and returns it. The caller has loaded the pair's answer
// side; on return CurrentPair holds the answer side again.
rvf::TRVTableCellData* ShowMCAnswer(int pairNo);
