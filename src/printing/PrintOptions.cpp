/*
 * Reads and writes the print options as the deck's 16-character digit string. Reading goes
 * position by position through small digit helpers that take 1-based positions. Each dialog's
 * writer rebuilds the whole string: it takes its own positions from the chosen options and copies
 * the other dialog's positions from the string as it opened, so a table print leaves the card
 * settings alone and the reverse. Card offsets go through a signed encoding so that they fit in
 * two digits.
 */
#include "printing/PrintOptions.h"

#include <algorithm>
#include <optional>

namespace {

// Positions are counted from 1, as in the header's layout; every caller passes text already
// checked to be 16 characters.
int DigitAt(const QString& text, int position)
{
    const QChar c = text.at(position - 1);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The two-digit number at the position, none when either is not a digit.
std::optional<int> TwoDigitsAt(const QString& text, int position)
{
    const QChar high = text.at(position - 1);
    const QChar low = text.at(position);
    if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
        return std::nullopt;
    return (high.unicode() - u'0') * 10 + (low.unicode() - u'0');
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QChar Flag(bool on)
{
    return on ? u'1' : u'0';
}

} // namespace

QString CheckedPrintResult(const QString& stored)
{
    return stored.size() == PrintResultLength ? stored : DefaultPrintResult;
}

TPrintOptions ReadPrintOptions(const QString& printResult)
{
    const QString text = CheckedPrintResult(printResult);
    TPrintOptions options;
    const int styles = DigitAt(text, 1);
    // Position 1 packs both styles: a 5 reads as table style 2 and card style 1, while a 9 gives
    // 4, which is held at tsAnswersOnly.
    options.TableStyle = std::min(styles / 2, int(tsAnswersOnly));
    options.CardStyle = styles % 2;
    options.TwoPasses = DigitAt(text, 3) == 1;
    options.CardStock = DigitAt(text, 4) == 1;
    // Positions 15 and 16 are read by index, so only the exact character 1 turns them on.
    options.CardOutlines = text.at(14) == u'1';
    options.RandomizeTable = text.at(15) == u'1';

    // One guarded step: a bad character leaves the rest as they start.
    const std::optional<int> layout = TwoDigitsAt(text, 5);
    if (!layout)
        return options;
    options.StockLayout = std::min(*layout, StockLayoutCount - 1);
    const std::optional<int> margin = TwoDigitsAt(text, 7);
    if (!margin)
        return options;
    options.TableMargin = std::min(*margin, MaxTableMargin);
    const std::optional<int> x = TwoDigitsAt(text, 9);
    if (!x)
        return options;
    options.XOffset = DecodeCardOffset(*x);
    const std::optional<int> y = TwoDigitsAt(text, 11);
    if (!y)
        return options;
    options.YOffset = DecodeCardOffset(*y);
    const std::optional<int> cardMargin = TwoDigitsAt(text, 13);
    if (!cardMargin)
        return options;
    options.CardMargin = std::min(*cardMargin, MaxCardMargin);
    return options;
}

QString CardPrintResult(const QString& opened, const TPrintOptions& chosen)
{
    const QString old = CheckedPrintResult(opened);
    const int keptTableStyle = DigitAt(old, 1) / 2;
    // Position 2 is always written as 0. old.mid(6, 2) keeps positions 7-8, the table margin, and
    // old.at(15) keeps position 16.
    return QString::number(2 * keptTableStyle + chosen.CardStyle) + u'0' + Flag(chosen.TwoPasses) + Flag(chosen.CardStock)
        + TwoDigits(chosen.StockLayout) + old.mid(6, 2) + TwoDigits(EncodeCardOffset(chosen.XOffset))
        + TwoDigits(EncodeCardOffset(chosen.YOffset)) + TwoDigits(chosen.CardMargin) + Flag(chosen.CardOutlines) + old.at(15);
}

QString TablePrintResult(const QString& opened, const TPrintOptions& chosen)
{
    const QString old = CheckedPrintResult(opened);
    const int keptCardStyle = DigitAt(old, 1) % 2;
    // old.mid(2, 4) keeps positions 3-6 and old.mid(8, 7) keeps positions 9-15, which are all card
    // settings.
    return QString::number(2 * chosen.TableStyle + keptCardStyle) + u'0' + old.mid(2, 4) + TwoDigits(chosen.TableMargin)
        + old.mid(8, 7) + Flag(chosen.RandomizeTable);
}

int EncodeCardOffset(int offset)
{
    offset = std::clamp(offset, -MaxCardOffset, MaxCardOffset);
    // Negative offsets move above 49: -5 is stored as 55, and DecodeCardOffset reads it back as 50
    // - 55 = -5.
    return offset < 0 ? 50 - offset : offset;
}

int DecodeCardOffset(int stored)
{
    return stored > MaxCardOffset ? 50 - stored : stored;
}
