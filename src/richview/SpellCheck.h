#pragma once

#include "platform/SpellingWords.h"

#include <QHash>
#include <QString>
#include <QTextCursor>

#include <optional>

class QMenu;
class QTextBlock;
class QTextEdit;

namespace richview {

class RichEdit;
class TSpellingService;

// A check of several boxes one after the other, with one message at its end.
// Each misspelled word, and each word that repeats the one before it, is
// selected in its box and the spelling dialog asks what to do with it.
class TSpellCheckRun {
public:
    explicit TSpellCheckRun(TSpellingService& service);
    TSpellCheckRun();

    void Start();
    // Checks the box from its start; false when the user cancelled.
    bool CheckBox(QTextEdit& box);
    bool Cancelled() const { return m_cancelled; }
    bool Running() const { return m_running; }
    // Ends the run: "The spelling check is complete." unless it was cancelled.
    void Stop();
    // Ends the run without its message (the check could not go on).
    void Abandon() { m_running = false; }

private:
    // Asks what to do with the word and does it; where the check goes on in
    // the paragraph, or nothing on Cancel.
    std::optional<qsizetype> AskAbout(
        QTextEdit& box, const QTextBlock& block, const platform::WordSpan& span, qsizetype previousEnd, bool repeated);

    TSpellingService& m_service;
    QHash<QString, QString> m_changeAll;
    bool m_running = false;
    bool m_cancelled = false;
};

// Replaces the word the selection covers by the text, in the word's own format.
void ReplaceWord(QTextCursor& word, const QString& text);

// The word before the caret replaced by its correction when it is a known
// typo (on Space, Tab or Enter while live correction is on). Gives up on a
// selection, at the start of a text run, on a picture or in a symbol font.
// True when it replaced.
bool AutoCorrectWord(RichEdit& box, TSpellingService& service);

// The thesaurus for the word at the caret (or the selection): a synonym the
// user picks replaces it.
void ShowThesaurus(QTextEdit& box, TSpellingService& service);

// The spelling items of a box's pop-up menu for the misspelled word the
// cursor selects: the menu is emptied and offers the checker's suggestions
// (a click replaces the word), "(no suggestions)" when it has none, then
// "&Add to Dictionary" and "&Ignore All".
void FillSpellingMenu(QMenu& menu, QTextEdit& box, const QTextCursor& word, TSpellingService& service);

} // namespace richview
