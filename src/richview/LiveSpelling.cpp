/*
 * Underlines misspelled words in a QTextEdit while it is edited. Each paragraph is given
 * SpellingMarks as its user data, with an id held in m_blocks so that results coming back by id
 * find their paragraph. ask posts a paragraph's text to the spelling service unless that text was
 * already checked or sent at the speller's current generation, or its result is in the m_known
 * cache. takeResult stores results that still match the text, and contentsChange shifts or drops
 * marks after edits. Every change goes through marksChanged, which has the service call drawMarks
 * later, at most one request at a time.
 */
#include "richview/LiveSpelling.h"

#include "richview/SpellingService.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace richview {

using platform::WordSpan;

// What the live checking knows of one paragraph: its marks, and the text they
// were found in and the text waiting on the checking thread, each with the
// checker's generation at the time.
struct SpellingMarks : QTextBlockUserData {
    // The id comes from m_nextBlockId, so each new paragraph record gets its own id within one
    // LiveSpelling.
    explicit SpellingMarks(int id)
        : id(id)
    {
    }
    // Afterwards the paragraph counts as neither checked nor waiting, so the next ask posts it
    // again.
    void forget()
    {
        spans.clear();
        checkedText.clear();
        pendingText.clear();
        checkedGeneration = pendingGeneration = 0;
    }
    int id;
    std::vector<WordSpan> spans;
    QString checkedText;
    quint64 checkedGeneration = 0;
    QString pendingText;
    quint64 pendingGeneration = 0;
};

namespace {

// Built once and shared by every underline.
const QTextCharFormat& misspelledFormat()
{
    static const QTextCharFormat format = [] {
        QTextCharFormat f;
        f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        f.setUnderlineColor(Qt::red);
        return f;
    }();
    return format;
}

// Apostrophes count along with word characters, so inserting one joins on to a neighbouring word.
bool holdsWordCharacter(QStringView text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return platform::isWordCharacter(c) || platform::isApostrophe(c); });
}

} // namespace

// Marks after the edit move by the change in length; marks it overlaps, and marks it touches when
// it joins, are dropped. Removing 1 character at 10 joins: a mark from 6 to 10 touches it and
// goes, and a mark starting at 12 moves to 11.
std::vector<WordSpan> marksAfterEdit(const std::vector<WordSpan>& marks, qsizetype at, qsizetype removed, QStringView inserted)
{
    // An edit inside a word, or one that joins letters on to it, changes the
    // word: its mark goes until the word is checked again.
    const bool joins = removed > 0 || holdsWordCharacter(inserted);
    std::vector<WordSpan> kept;
    kept.reserve(marks.size());
    for (WordSpan mark : marks) {
        const bool overlaps = mark.start < at + removed && mark.end() > at;
        const bool touches = mark.end() == at || mark.start == at + removed;
        if (overlaps || (touches && joins))
            continue;
        if (mark.start >= at + removed)
            mark.start += inserted.size() - removed;
        kept.push_back(mark);
    }
    return kept;
}

// Uses the service returned by Spelling().
LiveSpelling::LiveSpelling(QTextEdit* box)
    : LiveSpelling(box, Spelling())
{
}

// As the box's child this object is destroyed with the box. Registering gives the id the service
// uses for posts and for DrawLater, and the block count is taken now so the first contentsChange
// can tell whether paragraphs were added or removed.
LiveSpelling::LiveSpelling(QTextEdit* box, TSpellingService& service)
    : QObject(box)
    , m_box(box)
    , m_service(&service)
    , m_document(box->document())
    , m_id(service.Register(this))
    , m_blockCount(m_document->blockCount())
{
    connect(m_document, &QTextDocument::contentsChange, this, &LiveSpelling::contentsChange);
}

LiveSpelling::~LiveSpelling()
{
    // A detached object has no service and so nothing to unregister.
    if (m_service)
        m_service->Unregister(m_id);
}

void LiveSpelling::detach()
{
    // Deactivating while the service is still set lets it forget the queued work; with the service
    // gone, drawMarks then runs at once and removes the underlines.
    setActive(false);
    m_service = nullptr;
    drawMarks();
}

const SpellingMarks* LiveSpelling::marksOf(const QTextBlock& block) const
{
    // Never creates a record; paragraphs not yet seen give null.
    return static_cast<const SpellingMarks*>(block.userData());
}

SpellingMarks* LiveSpelling::marksOf(const QTextBlock& block)
{
    auto* marks = static_cast<SpellingMarks*>(block.userData());
    if (!marks) {
        marks = new SpellingMarks(m_nextBlockId++);
        // The paragraph takes ownership of the record and deletes it with itself.
        QTextBlock(block).setUserData(marks);
        // Paragraphs that went leave their entries behind: they are cleared
        // out before they outnumber the paragraphs there are.
        if (m_blocks.size() > size_t(2 * m_document->blockCount() + 64)) {
            m_blocks.clear();
            for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next())
                if (const auto* known = static_cast<const SpellingMarks*>(b.userData()))
                    m_blocks.emplace(known->id, b);
        }
        m_blocks.emplace(marks->id, block);
    }
    return marks;
}

QTextBlock LiveSpelling::blockOf(int blockId)
{
    // Unknown ids, and handles whose paragraph no longer carries that id, give an invalid block;
    // the stale entry is erased.
    const auto found = m_blocks.find(blockId);
    if (found == m_blocks.end())
        return {};
    // A paragraph keeps its handle while it lasts; one that went may have
    // passed it on to a new paragraph, which has another id or none.
    const QTextBlock block = found->second;
    const auto* marks = block.isValid() ? static_cast<const SpellingMarks*>(block.userData()) : nullptr;
    if (marks && marks->id == blockId)
        return block;
    m_blocks.erase(found);
    return {};
}

void LiveSpelling::setActive(bool on)
{
    if (m_active == on)
        return;
    // Without a service the checking stays off, whatever is asked.
    m_active = on && m_service;
    if (!m_active && m_service)
        m_service->Forget(m_id);
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (m_active)
            ask(block);
        else if (block.userData())
            marksOf(block)->forget();
    }
    // Redraws in either case: new marks when turned on, none when turned off.
    marksChanged();
}

void LiveSpelling::recheck()
{
    if (!m_active)
        return;
    // ask skips text already checked or sent at the current generation, so only changed
    // paragraphs, or all of them after the speller's generation changes, are sent.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        ask(block);
}

void LiveSpelling::ask(const QTextBlock& block)
{
    if (!m_service)
        return;
    SpellingMarks* marks = marksOf(block);
    const QString text = block.text();
    const quint64 generation = m_service->Speller().generation();
    // Text checked or sent at another generation counts as neither, so a changed speller causes a
    // fresh check.
    const bool checked = text == marks->checkedText && generation == marks->checkedGeneration;
    const bool asked = text == marks->pendingText && generation == marks->pendingGeneration;
    if (checked || asked)
        return;
    // Cached results are only valid for one generation, so the cache is emptied when it changes.
    if (generation != m_knownGeneration) {
        m_known.clear();
        m_knownGeneration = generation;
    }
    // Identical text already checked at this generation takes the cached marks at once, without a
    // post.
    if (const auto known = m_known.constFind(text); known != m_known.cend()) {
        marks->spans = *known;
        marks->checkedText = text;
        marks->checkedGeneration = generation;
        marks->pendingText.clear();
        marks->pendingGeneration = 0;
        marksChanged();
        return;
    }
    marks->pendingText = text;
    marks->pendingGeneration = generation;
    m_service->Post({m_id, marks->id, text, m_service->Options().wordOptions()});
}

void LiveSpelling::marksChanged()
{
    // Without a service nothing would call back, so drawing happens now. Otherwise the exchange
    // asks for a later draw only if none is pending.
    if (!m_service)
        drawMarks();
    else if (!std::exchange(m_drawPending, true))
        m_service->DrawLater(m_id);
}

void LiveSpelling::drawMarks()
{
    // Cleared first so a change made during or after this draw requests another.
    m_drawPending = false;
    QList<QTextEdit::ExtraSelection> underlined;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const SpellingMarks* marks = marksOf(std::as_const(block));
        if (!marks)
            continue;
        // length() counts the paragraph separator, hence the minus one.
        const qsizetype length = block.length() - 1;
        for (const WordSpan& span : marks->spans) {
            // Marks reaching past the paragraph's current end are not drawn.
            if (span.end() > length)
                continue;
            QTextCursor word(block);
            word.setPosition(block.position() + int(span.start));
            word.setPosition(block.position() + int(span.end()), QTextCursor::KeepAnchor);
            underlined.push_back({word, misspelledFormat()});
        }
    }
    m_box->setExtraSelections(underlined);
}

void LiveSpelling::contentsChange(int position, int removed, int added)
{
    const int count = m_document->blockCount();
    const bool sameParagraphs = count == m_blockCount;
    // Recorded on every call, even when inactive, so the next comparison is against the real
    // previous count.
    m_blockCount = count;
    const QTextBlock block = m_document->findBlock(position);
    if (!m_active || !block.isValid())
        return;
    const int at = position - block.position();
    marksChanged();
    // An edit inside one paragraph, with the paragraph count unchanged, keeps the marks it does
    // not affect and rechecks only that paragraph.
    if (sameParagraphs && at + added <= block.length() - 1) {
        SpellingMarks* marks = marksOf(block);
        marks->spans = marksAfterEdit(marks->spans, at, removed, QStringView(block.text()).sliced(at, added));
        ask(block);
        return;
    }
    // Paragraphs were split or joined: their marks go until they are checked again.
    for (QTextBlock b = block; b.isValid() && b.position() <= position + added; b = b.next()) {
        marksOf(b)->spans.clear();
        ask(b);
    }
}

void LiveSpelling::takeResult(int blockId, const QString& text, quint64 generation, std::vector<WordSpan> misspelled)
{
    const QTextBlock block = blockOf(blockId);
    // A paragraph changed since it was sent is on its way again.
    if (!m_active || !block.isValid() || block.text() != text)
        return;
    // Only results of the current generation are cached; the cache is emptied once it passes 2 ×
    // paragraphs + 64 entries.
    if (generation == m_knownGeneration) {
        if (m_known.size() > 2 * m_document->blockCount() + 64)
            m_known.clear();
        m_known.insert(text, misspelled);
    }
    SpellingMarks* marks = marksOf(block);
    marks->spans = std::move(misspelled);
    marks->checkedText = text;
    marks->checkedGeneration = generation;
    marksChanged();
    // The checker may have learnt words meanwhile.
    ask(block);
}

std::optional<QTextCursor> LiveSpelling::misspelledWordAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    const SpellingMarks* marks = block.isValid() ? marksOf(block) : nullptr;
    if (!marks)
        return std::nullopt;
    const int at = position - block.position();
    for (const WordSpan& span : marks->spans) {
        // The end is inclusive, so a position just after the word still finds it.
        if (span.start <= at && at <= span.end()) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + int(span.start));
            cursor.setPosition(block.position() + int(span.end()), QTextCursor::KeepAnchor);
            return cursor;
        }
    }
    return std::nullopt;
}

QStringList LiveSpelling::misspelledWords() const
{
    QStringList words;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (const SpellingMarks* marks = marksOf(block)) {
            // One entry per mark, so a word misspelled twice appears twice.
            for (const WordSpan& span : marks->spans)
                words.push_back(block.text().mid(span.start, span.length));
        }
    }
    return words;
}

void LiveSpelling::validateWord(const QString& word)
{
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        auto* marks = static_cast<SpellingMarks*>(block.userData());
        if (!marks)
            continue;
        const QString text = block.text();
        // The comparison is exact, so other spellings or cases of the word stay marked.
        const auto removed = std::erase_if(
            marks->spans, [&](const WordSpan& span) { return QStringView(text).sliced(span.start, span.length) == word; });
        if (removed > 0)
            marksChanged();
    }
    // Cached results may still list the word, so all of them are dropped.
    m_known.clear();
}

} // namespace richview
