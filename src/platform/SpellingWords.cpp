/*
 * Splits text into the spans a spell checker should check. The text is first cut into chunks
 * between blanks (Unicode spaces plus paragraph and line separators), and whole chunks that look
 * like addresses are dropped when asked. Each chunk is then cut into runs of letters, marks and
 * digits, joined by apostrophes. Runs holding a digit, and all-capital runs when asked, are
 * dropped. Positions are UTF-16 offsets, and surrogate pairs are read as one code point.
 */
#include "platform/SpellingWords.h"

namespace platform {
namespace {

struct CodePoint {
    char32_t value = 0;
    qsizetype size = 1;
};

// A high surrogate followed by a low one is read as one code point of size 2; a lone surrogate is
// taken as itself with size 1.
CodePoint codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

bool isWordCodePoint(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool looksLikeAddress(QStringView chunk)
{
    if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    return at > 0 && chunk.indexOf(u'.', at) > at + 1;
}

// No lowercase letter and at least two letters: "NASA" and "DON'T" qualify, while "A" and "NASa"
// do not.
bool isAbbreviation(QStringView word)
{
    int letters = 0;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letters += c.isLetter() ? 1 : 0;
    }
    return letters >= 2;
}

// The words of one run of text between blanks.
void wordsOfChunk(
    QStringView text, qsizetype from, qsizetype to, const SpellingWordOptions& options, std::vector<WordSpan>& words)
{
    qsizetype i = from;
    while (i < to) {
        const CodePoint first = codePointAt(text, i);
        if (!isWordCodePoint(first.value) && !QChar::isDigit(first.value)) {
            i += first.size;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < to) {
            const CodePoint c = codePointAt(text, i);
            if (isWordCodePoint(c.value) || QChar::isDigit(c.value)) {
                hasDigit = hasDigit || QChar::isDigit(c.value);
                i += c.size;
            } else if (isApostrophe(text[i]) && i + 1 < to && isWordCodePoint(codePointAt(text, i + 1).value)) {
                ++i;
            } else {
                break;
            }
        }
        const QStringView word = text.sliced(start, i - start);
        if (!hasDigit && !(options.SkipAbbreviations && isAbbreviation(word)))
            words.push_back({start, i - start});
    }
}

} // namespace

bool isWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Compares case-insensitively and allows only whitespace between the two words: "the The" repeats,
// but "the, the" does not, because the comma is left between them.
bool repeatsWordBefore(QStringView text, const WordSpan& word, QStringView previous, qsizetype previousEnd)
{
    return previousEnd >= 0 && text.sliced(word.start, word.length).compare(previous, Qt::CaseInsensitive) == 0
        && text.sliced(previousEnd, word.start - previousEnd).trimmed().isEmpty();
}

std::vector<WordSpan> spellingWords(QStringView text, const SpellingWordOptions& options)
{
    std::vector<WordSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (!(options.SkipInternet && looksLikeAddress(text.sliced(start, i - start))))
            wordsOfChunk(text, start, i, options, words);
    }
    return words;
}

} // namespace platform
