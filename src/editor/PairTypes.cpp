/*
 * Maps each pair type to the state of the question page's controls, and back again from stored
 * data. PairTypeControls serves a type button; StoredPairType and AnswerCodeChecks serve a pair
 * being loaded.
 */
#include "editor/PairTypes.h"

TPairTypeControls PairTypeControls(int pairType)
{
    TPairTypeControls c;
    // The enable flags default to false, so each case disables the controls it does not name, and
    // the default case disables all of them.
    switch (pairType) {
    case pkMultipleChoice:
        c.Choices = true;
        c.AnswerButtons = true;
        c.CorrectButton = true;
        c.AllCaption = QStringLiteral("All The Above");
        c.NoneCaption = QStringLiteral("None Of Above");
        // ChoicesChecked is left unset here, so switching to multiple choice keeps the choice
        // check boxes as they were.
        c.AllChecked = false;
        c.NoneChecked = false;
        c.CorrectChecked = true;
        c.ConjugateChecked = false;
        break;
    case pkFillIn:
    case pkConjugate:
        // The multiple fill-in mark stays as the user left it.
        c.FillIns = true;
        c.AllChecked = false;
        c.NoneChecked = false;
        c.CorrectChecked = false;
        c.ChoicesChecked = false;
        break;
    case pkTrueFalse:
    case pkYesNo:
        c.AnswerButtons = true;
        c.AllCaption = pairType == pkTrueFalse ? QStringLiteral("True") : QStringLiteral("Yes");
        c.NoneCaption = pairType == pkTrueFalse ? QStringLiteral("False") : QStringLiteral("No");
        c.AllChecked = true;
        c.NoneChecked = false;
        c.CorrectChecked = false;
        c.ConjugateChecked = false;
        break;
    default:
        c.AllChecked = false;
        c.NoneChecked = false;
        c.CorrectChecked = false;
        c.ConjugateChecked = false;
        break;
    }
    return c;
}

int StoredPairType(const QString& choice1, bool isFillIn, bool isConjugate)
{
    // Text in choice 1 decides before the fill-in marks; any text other than the two marks means
    // multiple choice.
    if (!choice1.isEmpty()) {
        if (choice1 == u"TrueFalse Pair")
            return pkTrueFalse;
        if (choice1 == u"YesNo Pair")
            return pkYesNo;
        return pkMultipleChoice;
    }
    if (isFillIn)
        return isConjugate ? pkConjugate : pkFillIn;
    return pkStandard;
}

TAnswerCodeChecks AnswerCodeChecks(const QString& code)
{
    TAnswerCodeChecks checks;
    if (code == u"A") {
        checks.All = true;
        return checks;
    }
    if (code == u"N") {
        checks.None = true;
        return checks;
    }
    checks.Correct = true;
    bool ok = false;
    const qlonglong number = code.toLongLong(&ok);
    // A code that is not a number, or is below 1, checks only RBCorrect.
    if (!ok || number < 1)
        return checks;
    if (number <= 6) {
        checks.Choices[size_t(number - 1)] = true;
        return checks;
    }
    // For example, 50 / 10 = 5, binary 101, checks choices 1 and 3.
    const qlonglong bits = number / 10;
    for (size_t k = 0; k < checks.Choices.size(); ++k)
        checks.Choices[k] = (bits >> k) & 1;
    return checks;
}
