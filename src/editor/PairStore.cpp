/*
 * Decisions behind storing and copying pairs: the answer code, the oversize message, the typed
 * deck location and the copy plan, each worked out from its arguments alone.
 */
#include "editor/PairStore.h"

QString StoredAnswerCode(TAnswerButton button, const std::array<bool, 6>& filled, const std::array<bool, 6>& checked)
{
    if (button == TAnswerButton::All)
        return QStringLiteral("A");
    if (button == TAnswerButton::None)
        return QStringLiteral("N");
    // Only filled choices are counted. Each checked choice at zero-based i adds 10 << i, so
    // choices 1 and 3 give 10 + 40 = "50"; a single checked choice stores its own number instead.
    int choices = 0;
    int picked = 0;
    int last = 0;
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        if (!filled[size_t(i)])
            continue;
        ++choices;
        if (checked[size_t(i)]) {
            ++picked;
            last = i + 1;
            sum += 10 << i;
        }
    }
    // With no filled choice, picked is 0 and the code is "N" before the all-picked test runs.
    if (picked == 0)
        return QStringLiteral("N");
    if (picked == choices)
        return QStringLiteral("A");
    return QString::number(picked == 1 ? last : sum);
}

QString SideTooLargeText(bool question, int count)
{
    return QStringLiteral("The total contents of a Question or Answer must be less than ")
        + QStringLiteral("4095 characters - this includes all characters shown in EVERY ")
        + QStringLiteral("edit box on all four pages of the editor that relate to the Question ")
        + (question ? QStringLiteral("or Answer. This Question contains a total of ")
                    : QStringLiteral("or Answer. This Answer contains a total of "))
        + QStringLiteral("%1").arg(count, 6) + QStringLiteral(" characters and needs to be shortened to fit within the limit.");
}

std::optional<int> DeckLocation(const QString& typed, int pairCount)
{
    bool ok = false;
    // Surrounding spaces are trimmed: with 10 pairs, " 7 " gives 7, while 12 or non-numeric text
    // gives nullopt.
    const int location = typed.trimmed().toInt(&ok);
    if (!ok || location < 1 || location > pairCount + 1)
        return std::nullopt;
    return location;
}

TCopyPlan PlanCopy(bool moving, int source, int pairCount, TCopyChoice choice, int location)
{
    TCopyPlan plan;
    switch (choice) {
    case TCopyChoice::Cancel: return plan;
    case TCopyChoice::NextPosition:
    case TCopyChoice::EndOfDeck:
        // For a move from 3 of 10, next position pastes as 5 and tells 4. End of deck pastes as 11
        // and tells 10, since removing the source shifts the later pairs down.
        if (moving && source == pairCount) {
            plan.Message
                = QStringLiteral("Pair ") + QString::number(source) + QStringLiteral(" is already at the end of the study file.");
            return plan;
        }
        if (choice == TCopyChoice::NextPosition) {
            // A move pastes after the next pair; removing the source brings it back to the next place.
            plan.Target = moving ? source + 2 : source + 1;
            plan.InsertPosition = source + 1;
        } else {
            plan.Target = pairCount + 1;
            plan.InsertPosition = moving ? pairCount : pairCount + 1;
        }
        break;
    case TCopyChoice::DeckLocation:
        // A move to pairCount + 1 stops without a message; a copy stops with one.
        if (location == pairCount + 1) {
            if (!moving)
                plan.Message = QStringLiteral("Please use the At End Of Deck button rather than the numbered deck location to "
                                              "copy a pair to the end of the deck.");
            return plan;
        }
        plan.Target = moving && source < location ? location + 1 : location;
        plan.InsertPosition = location;
        break;
    }
    // Pasting at or before the source shifts it up by one. For example, moving 5 to location 2
    // gives Target 2 and Source 6.
    plan.Source = source >= plan.Target ? source + 1 : source;
    plan.Go = true;
    return plan;
}
