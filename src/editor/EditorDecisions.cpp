/*
 * Decides, apart from any window, which page a showing of the editor starts on, how a paste into a
 * question or answer box is handled, what the picture-paste warning says, and whether a paste's
 * length can be stored. Of these functions only PasteFits shows anything: its refusal message.
 */
#include "editor/EditorDecisions.h"

#include "editor/TFEditor.h"
#include "platform/Prompt.h"

int ShowingPage(const TShowingPageInputs& in)
{
    if (in.OpenToQuickDeck)
        return epQuickDeck;
    const bool quickDeck = in.CurrentPage == epQuickDeck;
    // A reset, a new pair, or the question window alone visible starts on the question side, which
    // is the answer page when the pair is shown reversed; the QuickDeck page stays when it was
    // current.
    if (in.AutoResetPage || in.AddingPair || (in.QuestionWindowVisible && !in.AnswerWindowVisible)) {
        if (in.ShownReversed)
            return epAnswer;
        return quickDeck ? epQuickDeck : epQuestion;
    }
    // With the answer window visible the learner saw the answer side, which is the question page
    // when reversed.
    if (in.AnswerWindowVisible) {
        if (in.ShownReversed)
            return quickDeck ? epQuickDeck : epQuestion;
        return epAnswer;
    }
    // No study window points to a side, so the page stays as it was.
    return in.CurrentPage;
}

TPasteRule PasteRule(bool noPasteCheck, bool hasPicture, bool hasText)
{
    // Example: (false, true, false) gives Refuse, (false, true, true) gives WithoutPictures, and
    // noPasteCheck set gives Normal whatever the clipboard holds.
    if (noPasteCheck || !hasPicture)
        return TPasteRule::Normal;
    return hasText ? TPasteRule::WithoutPictures : TPasteRule::Refuse;
}

QString GraphicsPasteWarning(bool withText)
{
    QString text = QStringLiteral("Pasting graphics directly into Q's or A's is not allowed. Files containing many pasted "
                                  "graphics become increasingly slow to process and can eventually result in data "
                                  "corruption of the source .qzu file. ");
    if (withText)
        text += QStringLiteral("The clipboard indicates that this paste MAY contain graphic data as well as text. The text "
                               "will be pasted, but the graphic image(s), if any, will be omitted. ");
    text += QStringLiteral("\r\n\r\nSee Help|How Do I Best Use Graphics In My Files for detailed information on using "
                           "graphics in your study files.");
    if (withText)
        text += u' ';
    return text;
}

bool PasteFits(qsizetype characters)
{
    // Example: 4095 characters fit; 4096 show the message and return false.
    if (characters <= MaxSideCharacters)
        return true;
    platform::showMessage(QStringLiteral("Paste Too Large"),
        QStringLiteral("The clipboard holds %1 characters of text, but a question or an answer may hold at most %2 "
                       "characters in all its boxes. Nothing was pasted.")
            .arg(characters)
            .arg(MaxSideCharacters),
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
    return false;
}
