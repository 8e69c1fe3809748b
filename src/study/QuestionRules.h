#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <utility>
#include <vector>

// What the question window decides, as plain functions over the shared deck,
// settings and study state, so that each rule can be checked without a window.

// The answer panels of the question window; exactly one shows after a show.
enum class TQuestionPanel { DE, MC, FI, CO, BR, TM };

// The deck as the study windows' captions name it: a compiled deck by its
// archive's extension, a student's ID after a "/".
QString StudyCaptionName();
// The question window's caption for the mode, the preview or the test.
QString QuestionCaption();

// The count of the pool that the mode draws from next, as "PLeft" shows it;
// 666 in the unscored modes.
int PoolCountForMode();

// The four score panels; blank before the first answer and under autopilot.
struct TScoreTexts {
    QString Total, Correct, Incorrect, Percent;
};
TScoreTexts SessionScoreTexts();

// A stored window place that lies beyond the desktop (less 50 pixels) comes
// back to 30, 52.
QPoint StudyWindowPlace(int left, int top, QSize desktop);
// The smallest study window for the screen's resolution.
QSize StudyWindowMinimumSize(double dotsPerInch);

// Whether the draw makes this show a candidate for asking the answer side.
bool ReversalCandidate(double draw);

// The facts of the pair that choose its answer panel, as the show has them
// once the reversal is settled.
struct TPanelFacts {
    bool ownChoices = false; // the question side has a first choice
    bool reversed = false;
    bool fillIn = false;
    bool conjugate = false;
    int answerBlanks = 0; // fill-in answers of the answer side
};
TQuestionPanel ChooseQuestionPanel(const TPanelFacts& facts);

// A fresh display order for count choices: position k shows slot order[k];
// every draw reseeds the generator.
std::array<int, 7> ShuffledChoiceOrder(int count);
// The positions at which the slots of an order are shown.
std::array<int, 7> InverseChoiceOrder(const std::array<int, 7>& order);

// The test's answered count, and the pairs left.
int AnsweredTestPairs();

// What a click on a choice panel's "Check" gives: the code to judge by, the
// chosen slots in words (a test stores these), and the chosen positions with
// their slots in display order. visible and chosen are by display position.
struct TChosenChoices {
    QString Code;
    QString Words;
    std::vector<std::pair<int, int>> Chosen; // display position, slot
    bool None = false;
    bool All = false;
};
TChosenChoices ChosenChoices(
    const std::array<bool, 7>& visible, const std::array<bool, 7>& chosen, const std::array<int, 7>& order);

// Typed answers compared whole, with or without regard to case.
bool SameTypedAnswer(const QString& typed, const QString& answer, bool checkCase);
// A single typed answer against the pair's non-empty fill-in answers.
bool TypedAnswerRight(const QString& typed, const std::vector<QString>& answers, bool checkCase);
// Typed blanks against the pair's fill-in answers, blank for blank or in any
// order with each answer used once.
bool BlanksRight(const std::vector<QString>& blanks, const std::vector<QString>& answers, bool checkOrder, bool checkCase);
