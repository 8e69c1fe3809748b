/*
 * Interactive spell checking of text boxes. A TSpellCheckRun walks each box paragraph by
 * paragraph, applies the Change All replacements it remembers, and asks through the spelling
 * dialog about misspelled or repeated words, going on after whatever text the answer left. Start
 * must come first: it loads the checker and clears the remembered replacements. Stop or Abandon
 * ends the run. ReplaceWord is the one way words are replaced here: it keeps the word's format and
 * makes a single undo step. Live autocorrection, the thesaurus and the pop-up menu use it too.
 */
#include "richview/SpellCheck.h"

#include "platform/Prompt.h"
#include "platform/SpellingPrompts.h"
#include "richview/RichEdit.h"
#include "richview/SpellingService.h"
#include "rvf/RVTypes.h"

#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>

namespace richview {

using namespace platform;
using namespace platform::spelling;

namespace {

// Offsets are relative to the block. The anchor goes to from and the position to to, so once text
// is inserted the position marks the end of the new text.
QTextCursor Selecting(const QTextBlock& block, qsizetype from, qsizetype to)
{
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + int(from));
    cursor.setPosition(block.position() + int(to), QTextCursor::KeepAnchor);
    return cursor;
}

// A menu caption shows an ampersand only when it is doubled.
QString MenuCaption(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void ReplaceWord(QTextCursor& word, const QString& text)
{
    QTextCharFormat format = word.charFormat();
    if (word.hasSelection()) {
        QTextCursor first(word.document());
        // A cursor reports the format of the character before its position, so the format is read
        // one character into the selection. Reading at the selection start would take the format
        // of the text in front of the word.
        first.setPosition(word.selectionStart() + 1);
        format = first.charFormat();
    }
    QString line = text;
    // Line breaks become spaces so the replacement stays inside the paragraph. The edit block
    // makes the insert a single undo step.
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    word.beginEditBlock();
    word.insertText(line, format);
    word.endEditBlock();
}

TSpellCheckRun::TSpellCheckRun(TSpellingService& service)
    : m_service(service)
{
}

TSpellCheckRun::TSpellCheckRun()
    : TSpellCheckRun(Spelling())
{
}

void TSpellCheckRun::Start()
{
    m_service.EnsureLoaded();
    m_changeAll.clear();
    m_cancelled = false;
    m_running = true;
}

void TSpellCheckRun::Stop()
{
    // Stopping a run that is not running shows nothing. std::exchange clears the flag either way,
    // so a second Stop stays silent.
    if (!std::exchange(m_running, false) || m_cancelled)
        return;
    showMessage(QStringLiteral("Spelling"), QStringLiteral("The spelling check is complete."));
}

bool TSpellCheckRun::CheckBox(QTextEdit& box)
{
    if (m_cancelled)
        return false;
    const SpellerOptions& options = m_service.Options();
    int caret = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        qsizetype offset = 0;
        QString previous;
        qsizetype previousEnd = -1;
        // Each pass splits the block's current text again, since a replacement may have changed
        // it, and takes the first word starting at or after offset.
        while (true) {
            const QString text = block.text();
            const std::vector<WordSpan> words = spellingWords(text, options.wordOptions());
            const auto next = std::find_if(words.begin(), words.end(), [&](const WordSpan& w) { return w.start >= offset; });
            if (next == words.end())
                break;
            const QString word = text.mid(next->start, next->length);
            const bool repeated = options.ReportRepeated && repeatsWordBefore(text, *next, previous, previousEnd);
            // By default the check goes on right after the word.
            std::optional<qsizetype> resume = next->end();
            const auto changed = m_changeAll.constFind(word);
            if (!repeated && changed != m_changeAll.cend()) {
                QTextCursor cursor = Selecting(block, next->start, next->end());
                ReplaceWord(cursor, changed.value());
                // The check resumes after the inserted text: "dont" at 10..14 changed to "don't"
                // leaves the cursor at 15, so the check goes on at 15.
                resume = cursor.position() - block.position();
            } else if (repeated || !m_service.Speller().isAcceptable(word)) {
                resume = AskAbout(box, block, *next, previousEnd, repeated);
            }
            // Cancel marks the run cancelled, so later CheckBox calls return false at once and
            // Stop shows no message.
            if (!resume) {
                m_cancelled = true;
                return false;
            }
            // A repeated word deleted leaves the word before it as the one to compare with.
            if (!(repeated && *resume == previousEnd)) {
                // The text from the word's start to the resume point is what the next word is
                // compared with. After a replacement, that is the new text rather than the old
                // word.
                previous = block.text().mid(next->start, *resume - next->start);
                previousEnd = *resume;
            }
            offset = *resume;
            // The caret follows the last word handled. It is placed in the box only once the whole
            // box is done.
            caret = block.position() + int(offset);
        }
    }
    QTextCursor end(box.document());
    end.setPosition(caret);
    box.setTextCursor(end);
    return true;
}

std::optional<qsizetype> TSpellCheckRun::AskAbout(
    QTextEdit& box, const QTextBlock& block, const WordSpan& span, qsizetype previousEnd, bool repeated)
{
    QTextCursor word = Selecting(block, span.start, span.end());
    const QString text = word.selectedText();
    // The word is selected and scrolled into view so it shows while the dialog asks about it.
    box.setTextCursor(word);
    box.ensureCursorVisible();
    // A repeated word is spelled right, so it gets no suggestions.
    const QStringList suggestions = repeated ? QStringList() : m_service.Speller().suggestions(text);
    const DialogResult result = prompt().dialog({SpellingDialog,
        {{QStringLiteral("Word"), text}, {QStringLiteral("Suggestions"), suggestions}, {QStringLiteral("Repeated"), repeated},
            {DialogOwner, QVariant::fromValue<QObject*>(box.window())}}});
    const QString replacement = result.values.value(QStringLiteral("Replacement")).toString();
    switch (result.code) {
    // Ignore skips this one occurrence; Ignore All and Add also clear the word's underline in
    // every live box.
    case saIgnore: return span.end();
    case saIgnoreAll: m_service.IgnoreWord(text); return span.end();
    case saAdd: m_service.AddWord(text); return span.end();
    case saChangeAll:
        // Remembering a repeated word would replace every later occurrence of it, even where it
        // does not repeat.
        if (!repeated)
            m_changeAll.insert(text, replacement);
        [[fallthrough]];
    case saChange:
        // An empty replacement of a repeated word deletes it together with the blanks before it.
        // In "the the cat", previousEnd is 3 and the span is 4..7. Removing 3..7 leaves "the cat",
        // and the check resumes at 3.
        if (repeated && replacement.isEmpty()) {
            // The repeated word goes with the blanks before it.
            Selecting(block, previousEnd, span.end()).removeSelectedText();
            return previousEnd;
        }
        ReplaceWord(word, replacement);
        return word.position() - block.position();
    // Any other code, Cancel among them, ends the check.
    default: return std::nullopt;
    }
}

bool AutoCorrectWord(RichEdit& box, TSpellingService& service)
{
    QTextCursor cursor = box.textCursor();
    // At the start of a paragraph there is no word before the caret.
    if (cursor.hasSelection() || cursor.positionInBlock() == 0)
        return false;
    const QTextBlock block = cursor.block();
    // The text run before the caret: its start bounds the word.
    QTextFragment run;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The run sought holds the character just before the caret: its start is before the caret
        // and its end at or after it.
        if (fragment.position() < cursor.position() && cursor.position() <= fragment.position() + fragment.length()) {
            run = fragment;
            break;
        }
    }
    // Pictures and embedded objects are not text to correct.
    if (!run.isValid() || run.charFormat().isImageFormat() || run.charFormat().objectType() != QTextFormat::NoObject)
        return false;
    const int style = TextDocumentBridge::textStyleOf(run.charFormat());
    const auto& styles = box.styles()->TextStyles;
    // The style index is checked against the list before it is used. Text in a symbol charset is
    // left alone.
    if (style >= 0 && size_t(style) < styles.size() && styles[size_t(style)].Charset == rvf::SYMBOL_CHARSET)
        return false;
    const QString text = block.text();
    const int runStart = run.position() - block.position();
    const int end = cursor.positionInBlock();
    int start = end;
    // Word characters are walked back over, and an apostrophe counts only when it is not the run's
    // first character. For "don't" with the caret at its end, start goes back to the 'd'; a
    // leading apostrophe at the run start stays out.
    while (start > runStart && (isWordCharacter(text[start - 1]) || (isApostrophe(text[start - 1]) && start - 1 > runStart)))
        --start;
    if (start == end)
        return false;
    const QString correction = service.Speller().autoCorrection(text.mid(start, end - start));
    // An empty correction means the word is not a known typo.
    if (correction.isEmpty())
        return false;
    QTextCursor word = Selecting(block, start, end);
    ReplaceWord(word, correction);
    // The replacing cursor ends after the correction, so the caret goes there.
    box.setTextCursor(word);
    return true;
}

void ShowThesaurus(QTextEdit& box, TSpellingService& service)
{
    service.EnsureLoaded();
    if (!service.Speller().hasThesaurus()) {
        const QString language = service.Speller().language();
        showMessage(QStringLiteral("Thesaurus"),
            QStringLiteral("No thesaurus is installed for ")
                + (language.isEmpty() ? QStringLiteral("the language in use") : languageDisplayName(language)) + u'.');
        return;
    }
    QTextCursor word = box.textCursor();
    // With no selection, the word under the caret is taken.
    if (!word.hasSelection())
        word.select(QTextCursor::WordUnderCursor);
    const DialogResult result = prompt().dialog({ThesaurusDialog,
        {{QStringLiteral("Word"), word.selectedText().trimmed()}, {QStringLiteral("Language"), service.Speller().language()}}});
    const QString replacement = result.values.value(QStringLiteral("Replacement")).toString();
    // Cancel, or no synonym chosen, leaves the text unchanged.
    if (result.code != DialogOK || replacement.isEmpty())
        return;
    ReplaceWord(word, replacement);
    box.setTextCursor(word);
}

void FillSpellingMenu(QMenu& menu, QTextEdit& box, const QTextCursor& word, TSpellingService& service)
{
    menu.clear();
    const QString misspelled = word.selectedText();
    const QStringList suggestions = service.Speller().suggestions(misspelled);
    for (const QString& suggestion : suggestions) {
        // The connection has box as its context, so it goes when the box is destroyed. The
        // captured cursor cannot be changed inside the lambda, so a copy of it does the replacing.
        QObject::connect(menu.addAction(MenuCaption(suggestion)), &QAction::triggered, &box, [&box, word, suggestion] {
            QTextCursor target = word;
            ReplaceWord(target, suggestion);
            box.setTextCursor(target);
        });
    }
    if (suggestions.isEmpty())
        menu.addAction(QStringLiteral("(no suggestions)"))->setEnabled(false);
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("&Add to Dictionary")), &QAction::triggered, &box,
        [&service, misspelled] { service.AddWord(misspelled); });
    QObject::connect(menu.addAction(QStringLiteral("&Ignore All")), &QAction::triggered, &box,
        [&service, misspelled] { service.IgnoreWord(misspelled); });
}

} // namespace richview
