/*
 * Answer-window decisions written as free functions that read the shared deck session, set-up and
 * study state and return plain values for the window to apply. Callers fill a TAnswerFacts for the
 * pair shown. The kind, panel and comment choices follow from those facts and from the deck's
 * automatic-choice flags. The timer and leave rules read only the settings and the study flags.
 */
#include "study/AnswerRules.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Random.h"
#include "study/QuestionRules.h"
#include "study/StudyState.h"

QString AnswerCaption()
{
    static const char* const modePrefixes[] = {
        "Answer - Ask all Questions Equally Often Mode - ",
        "Answer - Frequency Based on List Mode - ",
        "Answer - Frequency Based on Range Mode - ",
        "Answer - Frequency Based on History Mode - ",
        "Answer - Leitner Box System Mode - ",
        "Answer - Unscored Browse Mode - ",
        "Answer - Unscored Timed Mode - ",
    };
    QString prefix;
    const int mode = SetUp().QAMode;
    // A preview from the editor overrides the mode prefix. A mode outside qmEqual to qmFastTimed
    // gets no prefix, only the name.
    if (Study().EditorPreview)
        prefix = QStringLiteral("Answer - Preview from Editor - ");
    else if (mode >= qmEqual && mode <= qmFastTimed)
        prefix = QString::fromLatin1(modePrefixes[mode - qmEqual]);
    return prefix + StudyCaptionName();
}

std::pair<int, int> IndicatorImages(int imageSet)
{
    // Every set above 4 uses images 14 and 15, and negative sets act as set 0; set 3, for example,
    // gives 6 and 7.
    if (imageSet > 4)
        return {14, 15};
    const int set = std::max(imageSet, 0);
    return {2 * set, 2 * set + 1};
}

TAnswerKind AnswerKindOf(const TAnswerFacts& facts)
{
    // An answer code makes the answer a choice even on a fill-in side, while an automatic choice
    // counts only when the pair is not a fill-in one.
    if (facts.answerCode || (facts.autoMCShown && !facts.fillInPair))
        return TAnswerKind::Choice;
    if ((facts.firstFillIn && !facts.reversed) || facts.reversedTyped || Deck().AutoFIBActive == 1)
        return TAnswerKind::FillIn;
    return TAnswerKind::Standard;
}

bool ChoiceAnswerRight(const QString& chosen, const QString& code, bool autoMCShown, bool timedOut)
{
    if (timedOut)
        return false;
    // For an automatic choice, "1" is accepted as well as the pair's own code.
    return chosen == code || (autoMCShown && chosen == u"1");
}

bool SingleFillInRight(const QString& typed, const std::array<QString, 6>& answers, bool checkCase)
{
    // The first answer is compared on its own, so an empty first answer can match an empty entry;
    // the other five go to TypedAnswerRight.
    if (SameTypedAnswer(typed, answers[0], checkCase))
        return true;
    return TypedAnswerRight(typed, std::vector<QString>(answers.begin() + 1, answers.end()), checkCase);
}

TAnswerPanel ChooseAnswerPanel(const TAnswerFacts& facts)
{
    const TDeckSession& deck = Deck();
    if (SetUp().QAMode == qmBrowse && !Study().EditorPreview)
        return TAnswerPanel::BR;
    // A judged pair shown reversed without typing gets the DE panel, unless an automatic choice or
    // an automatic fill-in is active.
    const bool judged = (facts.firstFillIn && deck.FIBAsStandardActive == 0) || facts.answerCode;
    const bool shownAsStandard = facts.reversed && !facts.reversedTyped;
    if ((judged && !shownAsStandard) || deck.AutoMCActive == 1 || deck.AutoFIBActive == 1)
        return TAnswerPanel::MC;
    return TAnswerPanel::DE;
}

bool CommentOffered(bool firstCommentHasText, bool judgedRight)
{
    const TDeckSetUp& s = SetUp();
    return firstCommentHasText && s.EnableComments != 0 && !(judgedRight && s.NoComment == 1);
}

int PriorityToggled(int status)
{
    // XOR flips only the priority bit and leaves the other status bits unchanged.
    return status ^ psPriority;
}

QString PriorityCaption(int status)
{
    return status & psPriority ? QStringLiteral("&Remove Pair from Priority List") : QStringLiteral("&Add Pair to Priority List");
}

QString DisableCaption(int status)
{
    // Any status from psDisabled upward counts as disabled.
    return status >= psDisabled ? QStringLiteral("Re-&enable this Pair") : QStringLiteral("&Disable this Pair");
}

TAnswerTick AnswerTick(int tickCount, bool judgedRight)
{
    const TDeckSetUp& s = SetUp();
    TAnswerTick tick;
    // Autopilot applies only in the modes qmEqual to qmRange. Its buttons show on even ticks, and
    // the answer leaves once tickCount + 1 exceeds AutoATime: with AutoATime 5, the call with
    // tickCount 5 hides it.
    if (s.AutoPilot == 1 && s.QAMode >= qmEqual && s.QAMode <= qmRange) {
        tick.autopilotButtons = tickCount % 2 == 0;
        tick.indicatorsHidden = true;
        tick.counts = true;
        tick.hide = tickCount + 1 > s.AutoATime;
        return tick;
    }
    if (judgedRight && s.ContinueOnCorrect == 1) {
        tick.hide = true;
        return tick;
    }
    // Odd ticks show the verdict. Even ticks hide it only when FlashCI is 1, so with FlashCI off
    // the indicator stays once it is shown.
    tick.verdictShown = tickCount % 2 == 1;
    tick.verdictHidden = tickCount % 2 == 0 && s.FlashCI == 1;
    tick.counts = true;
    return tick;
}

qint64 PopUpPauseSeconds()
{
    // The product is taken in qint64; with PopupInterval 2, the pause is 60 to 178 seconds.
    return qint64(RandomBelow(60, 1) + 30) * SetUp().PopupInterval;
}

TAnswerLeave AnswerLeave()
{
    const TDeckSession& deck = Deck();
    const TStudyState& study = Study();
    TAnswerLeave leave;
    leave.scoredStep = SetUp().QAMode < qmBrowse || study.EditorPreview;
    if (!leave.scoredStep)
        return leave;
    // Nothing is judged while a retry, a Go To or a preview is pending, or when no deck is open.
    const bool judged
        = !study.TryAgainPending && deck.DeckOpen && !study.EditorPreview && !study.AnswerGoToPending && !study.MainGoToPending;
    leave.record = judged && SetUp().AutoPilot != 1;
    leave.pick = judged && !deck.Redisplaying;
    // Hand-back does not depend on the verdict: it still happens after a retry or an answer-window
    // Go To, but not while redisplaying, previewing or after a main-window Go To.
    leave.handBack = !deck.Redisplaying && !study.EditorPreview && !study.MainGoToPending;
    return leave;
}
