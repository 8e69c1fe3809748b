/*
 * String helpers for removing, replacing and cutting text, finding a character's last position,
 * and dropping control characters.
 */
#include "deck/StringUtils.h"

namespace {
constexpr qsizetype WordBoundaryLimit = 289;
} // namespace

QString RemoveAll(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return text;
    QString result = text;
    // A CR LF becomes a blank so that the lines on either side stay apart; any other part is
    // simply removed.
    return result.replace(part, part == u"\r\n" ? QStringLiteral(" ") : QString());
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText)
{
    QString result = text;
    if (oldText.isEmpty())
        return result;
    // Restarting after a replacement that itself holds the old text would never end.
    if (newText.contains(oldText, Qt::CaseSensitive))
        return result.replace(oldText, newText);
    // Searching again from the start also catches matches that a replacement creates: "aaaa" with
    // "aa" replaced by "a" becomes "aaa", then "aa", then "a".
    for (qsizetype at = result.indexOf(oldText); at >= 0; at = result.indexOf(oldText))
        result.replace(at, oldText.size(), newText);
    return result;
}

QString CutAtWordBoundary(const QString& text)
{
    if (text.size() <= WordBoundaryLimit)
        return text;
    QString result = text.first(WordBoundaryLimit);
    const qsizetype blank = result.lastIndexOf(u' ');
    // Without any blank the text is cut at the limit.
    if (blank >= 0)
        result.truncate(blank + 1);
    return result;
}

QString CutSettingValue(QString value, qsizetype width)
{
    if (value.size() <= width)
        return value;
    value.truncate(width);
    while (value.endsWith(u' ') || value.endsWith(u'\t'))
        value.chop(1);
    return value;
}

QString CopyLeft(const QString& text, int count)
{
    // A negative count gives an empty text, and a count past the end gives the whole text.
    return text.first(std::clamp<qsizetype>(count, 0, text.size()));
}

int LastPos(QChar character, const QString& text)
{
    // Adding one turns a miss (-1) into 0 and a 0-based index into a 1-based position.
    return int(text.lastIndexOf(character)) + 1;
}

QString WithoutControlCharacters(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
    return text;
}
