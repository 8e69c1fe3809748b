#pragma once

#include "platform/SpellingWords.h"

#include <QHash>
#include <QObject>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>
#include <unordered_map>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace richview {

class TSpellingService;
struct SpellingMarks;

// The marks of a paragraph after an edit at a position that removed some
// characters and inserted the text given: marks after the edit move with it,
// and the mark of a word the edit changed goes.
std::vector<platform::WordSpan> marksAfterEdit(
    const std::vector<platform::WordSpan>& marks, qsizetype at, qsizetype removed, QStringView inserted);

// Live spelling of one box: misspelled words are underlined as the text
// changes. The box's paragraphs go to the checking thread; its answers come
// back to this thread and are drawn as the box's extra selections, which the
// document does not hold: typing never waits for the checker, and drawing is
// no edit (the box reports no change and reads back as it was) and lays
// nothing out again, however large the box's tables are.
class LiveSpelling final : public QObject {
    Q_OBJECT

public:
    explicit LiveSpelling(QTextEdit* box);
    LiveSpelling(QTextEdit* box, TSpellingService& service);
    ~LiveSpelling() override;

    // Checking as the text changes (on), or no checking and no marks (off:
    // the box waits for a manual start).
    void setActive(bool on);
    bool active() const { return m_active; }

    // The underlined word that holds the position or ends at it, selected.
    std::optional<QTextCursor> misspelledWordAt(int position) const;
    // Every underlined word, in document order, as plain text.
    QStringList misspelledWords() const;
    // Removes the underline from every occurrence of the word.
    void validateWord(const QString& word);
    // Checks every paragraph again (the checker's words or options changed).
    void recheck();
    // The service is going: no more checking.
    void detach();

    // An answer of the checking thread for one of this box's paragraphs.
    void takeResult(int block, const QString& text, quint64 generation, std::vector<platform::WordSpan> misspelled);
    // Underlines the marked words, as they are now.
    void drawMarks();

private:
    void contentsChange(int position, int removed, int added);
    SpellingMarks* marksOf(const QTextBlock& block);
    const SpellingMarks* marksOf(const QTextBlock& block) const;
    // The paragraph that was given the id, while it lasts.
    QTextBlock blockOf(int blockId);
    // Sends the paragraph to the checking thread unless its text is checked,
    // known from an earlier answer, or on its way.
    void ask(const QTextBlock& block);
    // The underlines are drawn again once the answers that have come are
    // taken, so that many answers or paragraphs cost one drawing.
    void marksChanged();

    QTextEdit* m_box;
    // Cleared when the service ends before the box (tests start a fresh one).
    TSpellingService* m_service;
    QTextDocument* m_document;
    int m_id = 0;
    int m_nextBlockId = 1;
    int m_blockCount = 0;
    bool m_active = false;
    bool m_drawPending = false;
    std::unordered_map<int, QTextBlock> m_blocks;
    // The answers for the texts checked so far at the checker's generation:
    // a box shown again with its text (the editor's twin boxes copy each
    // other at every change) asks only for what is new.
    QHash<QString, std::vector<platform::WordSpan>> m_known;
    quint64 m_knownGeneration = 0;
};

} // namespace richview
