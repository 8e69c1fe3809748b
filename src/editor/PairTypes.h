#pragma once

#include "deck/DeckTypes.h"

#include <QString>

#include <array>
#include <optional>

// The pair-type buttons of the question page and what each type leaves
// enabled, checked and captioned; and how a stored pair sets them.

// What a type button's handler does to the choice, answer-code and fill-in
// controls. A check state that is not given is left as it is.
struct TPairTypeControls {
    bool Choices = false; // CBMC1-CBMC6 and EMC1-EMC6
    bool AnswerButtons = false; // RBAll, RBNone and the label "Correct Answer:"
    bool CorrectButton = false; // RBCorrect
    bool FillIns = false; // the labels "FIB #1"-"FIB #6", EFIB1-EFIB6 and CBConjugate
    QString AllCaption; // empty: the caption stays
    QString NoneCaption;
    std::optional<bool> AllChecked;
    std::optional<bool> NoneChecked;
    std::optional<bool> CorrectChecked;
    std::optional<bool> ChoicesChecked; // every choice check box
    std::optional<bool> ConjugateChecked;
};

// The controls for a type number (TPairKind: 0 standard .. 5 multiple fill-in).
TPairTypeControls PairTypeControls(int pairType);

// The type of a stored pair: a choice type when choice 1 holds text (true/false
// and yes/no by their marks), else fill-in by the question-type marks, else standard.
int StoredPairType(const QString& choice1, bool isFillIn, bool isConjugate);

// The answer buttons an answer code checks: "A" all, "N" none, otherwise
// RBCorrect and the choices the code names (1-6 one choice; a larger code
// divided by 10 names choices 1-6 by its bits, lowest first).
struct TAnswerCodeChecks {
    bool All = false;
    bool None = false;
    bool Correct = false;
    std::array<bool, 6> Choices{};
};
TAnswerCodeChecks AnswerCodeChecks(const QString& code);
