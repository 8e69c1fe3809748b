#pragma once

#include <QString>

#include <array>
#include <utility>

// What the answer window decides, as plain functions over the shared deck,
// settings and study state, so that each rule can be checked without a window.

// The answer window's caption for the mode or the preview.
QString AnswerCaption();

// The images of the main window's image list that show a right and a wrong
// answer in the chosen image set; the comment button's lit and dim glyphs.
std::pair<int, int> IndicatorImages(int imageSet);
inline constexpr int CommentLitImage = 12;
inline constexpr int CommentDimImage = 13;

// How the answer shown is judged.
enum class TAnswerKind { Choice, FillIn, Standard };
struct TAnswerFacts {
    bool answerCode = false; // the side has an answer code
    bool firstFillIn = false; // the side's first fill-in answer has text
    bool autoMCShown = false;
    bool fillInPair = false; // IsFillIn
    bool reversed = false; // ShowReversed
    bool reversedTyped = false;
};
TAnswerKind AnswerKindOf(const TAnswerFacts& facts);

// A chosen multiple-choice, true/false or yes/no answer: the chosen code must be
// the pair's code exactly; an automatic choice is right when the first candidate
// was chosen; an answer the countdown overtook is wrong.
bool ChoiceAnswerRight(const QString& chosen, const QString& code, bool autoMCShown, bool timedOut);

// A single typed answer: right when it equals the first fill-in answer (even an
// empty one) or any other non-empty one.
bool SingleFillInRight(const QString& typed, const std::array<QString, 6>& answers, bool checkCase);

// The answer window's panels; exactly one shows after a show.
enum class TAnswerPanel { DE, MC, BR };
TAnswerPanel ChooseAnswerPanel(const TAnswerFacts& facts);

// Whether the comment button is offered for the answer shown.
bool CommentOffered(bool firstCommentHasText, bool judgedRight);

// The priority-list and disable marks of a pair status, and their captions.
int PriorityToggled(int status);
QString PriorityCaption(int status);
QString DisableCaption(int status);

// One tick of the answer window's timer.
struct TAnswerTick {
    bool hide = false; // leave the answer now
    bool autopilotButtons = false; // the autopilot buttons show (they blink)
    bool indicatorsHidden = false; // both indicators hidden
    bool verdictShown = false; // the verdict's indicator shows, the other hides
    bool verdictHidden = false; // the verdict's indicator hides (it flashes)
    bool counts = false; // the tick adds to the count
};
TAnswerTick AnswerTick(int tickCount, bool judgedRight);

// The pop-up pause in seconds: 30 to 89 times "PopupInterval" (a draw that
// reseeds the generator).
qint64 PopUpPauseSeconds();

// Whether the answer window's hide records the verdict and picks the next
// pair, and whether it hands back to the question window.
struct TAnswerLeave {
    bool scoredStep = false; // a scored mode or a preview
    bool record = false; // the verdict is recorded (not under autopilot)
    bool pick = false; // the next pair is picked
    bool handBack = false; // the question window comes back (with the pop-up pause)
};
TAnswerLeave AnswerLeave();
