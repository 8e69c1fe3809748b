#include "deck/PlainSource.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar Caret = u'^';
constexpr QChar Lt = u'<';
constexpr QChar Pct = u'%';

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Length of the run of c that starts at from.
qsizetype runLength(QStringView text, qsizetype from, QChar c)
{
    qsizetype end = from;
    while (end < text.size() && text[end] == c)
        ++end;
    return end - from;
}

// The first single "<" or "%" (only the characters asked for) from the
// position on. Doubled characters pair up from the left, so only an odd run
// holds a single one: the last of a "<" run, and of a "%" run the third from
// its end, so that a value's escaped "%" and the separator before a text
// starting with an escaped "%" stay apart. passedRuns tells whether the text
// before the position found holds a run of two or more of them, which is all
// a value needs to be unescaped.
qsizetype findSingle(QStringView text, qsizetype from, bool lessThan, bool percent, bool& passedRuns)
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    passedRuns = false;
    qsizetype i = from;
    while (i < size) {
        const char16_t c = chars[i];
        // Letters lie above both, so most characters take one comparison.
        if (c > u'<' || !((lessThan && c == u'<') || (percent && c == u'%'))) {
            ++i;
            continue;
        }
        const qsizetype run = runLength(text, i, c);
        passedRuns = passedRuns || run > 1;
        if (run % 2 == 1)
            return c == u'%' && run >= 3 ? i + run - 3 : i + run - 1;
        i += run;
    }
    return -1;
}

bool holdsTagChars(QStringView text)
{
    return text.contains(Lt) || text.contains(Pct);
}

QString doubledRuns(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        out.append(c);
        if (c == Lt || c == Pct)
            out.append(c);
    }
    return out;
}

bool holdsLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Tag values hold no line break in the format; one becomes a blank.
QString singleLine(const QString& value)
{
    if (!holdsLineBreak(value))
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (!isLineBreak(value[i])) {
            out.append(value[i]);
            continue;
        }
        if (value[i] == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
            ++i;
        out.append(u' ');
    }
    return out;
}

// A value as a tag carries it: on one line, markup characters doubled.
QString tagValue(const QString& value)
{
    const QString line = singleLine(value);
    return holdsTagChars(line) ? doubledRuns(line) : line;
}

void appendEscapedText(QString& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isLineBreak(c)) {
            out.append(c);
            if (c == Lt || c == Pct || c == Caret)
                out.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out.append(Caret);
        // A break ends its run of "^"; another break or "^" after it must
        // start a run of its own.
        if (i + 1 < text.size() && (isLineBreak(text[i + 1]) || text[i + 1] == Caret))
            out.append(Pct);
    }
}

struct OutTag {
    QLatin1StringView Name; // "NAM", "FIB", "MC", "HC", ...
    int Number = 0; // of a numbered tag ("MC3"), 0 for the others
    QString Value; // escaped
    int Group = 0; // tags of one group are numbered by their order
};

// The tags of the options (or notes) up to the last non-empty one; an empty
// one before it is written as an empty tag, so that the later ones keep
// their numbers when read back.
template <size_t N>
void appendNumbered(std::vector<OutTag>& tags, const std::array<QString, N>& values, QLatin1StringView prefix, int group)
{
    size_t count = N;
    while (count > 0 && values[count - 1].isEmpty())
        --count;
    for (size_t k = 0; k < count; ++k)
        tags.push_back({prefix, int(k + 1), tagValue(values[k]), group});
}

void appendIfSet(std::vector<OutTag>& tags, QLatin1StringView name, const QString& value, int group)
{
    if (!value.isEmpty())
        tags.push_back({name, 0, tagValue(value), group});
}

enum Group { GName, GType, GCode, GOptions, GNotes, GMedia, GPicture };

qsizetype countOf(const std::vector<OutTag>& tags, Group group)
{
    return std::count_if(tags.begin(), tags.end(), [group](const OutTag& tag) { return tag.Group == group; });
}

// An empty tag that reads back as nothing the side holds: no media file, the
// next note or option left empty, no category or code, the fill-in mark once
// more. Nothing when the side uses every one of them.
std::optional<OutTag> emptyClosingTag(const std::vector<OutTag>& tags, bool question)
{
    if (countOf(tags, GMedia) == 0)
        return OutTag{"WAV"_L1, 0, QString(), GMedia};
    if (const qsizetype notes = countOf(tags, GNotes); notes < 3)
        return OutTag{"HC"_L1, int(notes) + 1, QString(), GNotes};
    if (const qsizetype options = countOf(tags, GOptions); options < 6)
        return OutTag{"MC"_L1, int(options) + 1, QString(), GOptions};
    if (question && countOf(tags, GName) == 0)
        return OutTag{"NAM"_L1, 0, QString(), GName};
    if (question && countOf(tags, GType) > 0)
        return OutTag{{}, 0, QString(), GType};
    if (!question && countOf(tags, GCode) == 0)
        return OutTag{"FIB"_L1, 0, QString(), GCode};
    return std::nullopt;
}

// A value ending in "%" directly before the text part would lose that "%"
// to the text: an empty tag that reads back as nothing closes the tags, so
// that the side's own tags keep their order. Only a side that uses every
// such tag has a tag that ends its group without a trailing "%" moved to the
// end instead.
void keepTrailingPercentApart(std::vector<OutTag>& tags, bool question)
{
    if (tags.empty() || !tags.back().Value.endsWith(Pct))
        return;
    if (std::optional<OutTag> closing = emptyClosingTag(tags, question)) {
        tags.push_back(std::move(*closing));
        return;
    }
    for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
        const bool lastOfGroup = it == tags.rbegin() || std::prev(it)->Group != it->Group;
        if (lastOfGroup && !it->Value.endsWith(Pct)) {
            OutTag moved = *it;
            tags.erase(std::next(it).base());
            tags.push_back(std::move(moved));
            return;
        }
    }
}

QString assembleBody(std::vector<OutTag>& tags, QStringView text, QStringView typeMark, bool question)
{
    if (!text.isEmpty())
        keepTrailingPercentApart(tags, question);
    QString body;
    qsizetype size = text.size() + 8;
    for (const OutTag& tag : tags)
        size += tag.Value.size() + 6;
    body.reserve(size + size / 8);
    for (const OutTag& tag : tags) {
        body.append(Lt);
        if (tag.Group == GType)
            body.append(typeMark);
        else
            body.append(tag.Name);
        if (tag.Number > 0)
            body.append(QChar(u'0' + tag.Number));
        body.append(u'>').append(tag.Value);
    }
    if (text.isEmpty())
        return body;
    if (!tags.empty()) {
        body.append(Pct);
        // Two or more "%" opening the text would pair up with the separator;
        // a lone "<" between them reads back as nothing.
        if (runLength(text, 0, Pct) >= 2)
            body.append(Lt);
    }
    appendEscapedText(body, text);
    return body;
}

} // namespace

void TPlainPairFields::clearSide()
{
    Text.clear();
    GraphicFile.clear();
    MediaFile.clear();
    for (QString& note : Notes)
        note.clear();
    for (QString& option : Options)
        option.clear();
    Code.clear();
}

TPlainLineKind PlainLineKind(QByteArrayView line)
{
    if (line.size() < 2 || line[1] < '1' || line[1] > '9')
        return TPlainLineKind::Other;
    switch (line[0]) {
    case 'Q':
    case 'q': return TPlainLineKind::Question;
    case 'A':
    case 'a': return TPlainLineKind::Answer;
    default: return TPlainLineKind::Other;
    }
}

qsizetype FindSingleTagChar(QStringView text, QChar character)
{
    bool passedRuns = false;
    return findSingle(text, 0, character == Lt, character == Pct, passedRuns);
}

QString EscapeTagChars(QStringView value)
{
    return doubledRuns(value);
}

QString UnescapeTagChars(QStringView value)
{
    if (!holdsTagChars(value))
        return value.toString();
    // Pairs read from the left, as a replacement of every "<<" by "<" and then
    // of every "%%" by "%" gives them (a pair of one never makes one of the other).
    QString out;
    out.reserve(value.size());
    qsizetype kept = 0;
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        const QChar c = value[i];
        if ((c == Lt || c == Pct) && value[i + 1] == c) {
            out.append(value.sliced(kept, i + 1 - kept));
            kept = i + 2;
            ++i;
        }
    }
    out.append(value.sliced(kept));
    return out;
}

QString EscapeSourceText(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8 + 8);
    appendEscapedText(out, text);
    return out;
}

int UnescapeSourceText(QChar character, QStringView lineBreak, QString& text)
{
    qsizetype i = text.indexOf(character);
    if (i < 0)
        return 0;
    const QStringView in(text);
    QString out;
    out.reserve(text.size() + 16);
    out.append(in.first(i));
    int replaced = 0;
    while (i < in.size()) {
        const qsizetype run = runLength(in, i, character);
        out.resize(out.size() + run / 2, character);
        if (run % 2 == 1 && character == Caret)
            out.append(lineBreak);
        ++replaced;
        i += run;
        const qsizetype next = in.indexOf(character, i);
        const qsizetype end = next < 0 ? in.size() : next;
        out.append(in.sliced(i, end - i));
        i = end;
    }
    text = std::move(out);
    return replaced;
}

// The replacements of "^", "<" and "%" runs one after the other, in one pass:
// a run of one character is halved as it stands in the text, except that a
// "%" run also takes in the "%" runs that follow it beyond a lone "<" (which
// the "<" replacement drops before the "%" one sees them).
QString UnescapeTextPart(QStringView text)
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    const auto special = [](char16_t c) { return c == u'^' || c == u'<' || c == u'%'; };
    const auto nextSpecial = [&](qsizetype from) {
        while (from < size && !special(chars[from]))
            ++from;
        return from;
    };
    qsizetype i = nextSpecial(0);
    if (i == size)
        return text.first(std::min<qsizetype>(size, PlainTextLength)).toString();
    QString out;
    // A lone "^" becomes a line break of two characters.
    out.reserve(size + 16);
    out.append(text.first(i));
    while (i < size) {
        const char16_t c = chars[i];
        if (!special(c)) {
            const qsizetype next = nextSpecial(i);
            out.append(text.sliced(i, next - i));
            i = next;
            continue;
        }
        qsizetype run = 0;
        for (;;) {
            while (i < size && chars[i] == c) {
                ++run;
                ++i;
            }
            const bool loneLtThenPct = c == u'%' && i + 1 < size && chars[i] == u'<' && chars[i + 1] == u'%';
            if (!loneLtThenPct)
                break;
            ++i;
        }
        out.resize(out.size() + run / 2, QChar(c));
        if (run % 2 == 1 && c == u'^')
            out.append(u"\r\n");
    }
    if (out.size() > PlainTextLength)
        out.truncate(PlainTextLength);
    return out;
}

qsizetype SplitPlainTags(QStringView body, TPlainBody& into)
{
    into.Tags.clear();
    into.Tags.reserve(8);
    into.ValueRanToEnd = false;
    qsizetype pos = 0;
    const auto valueOf
        = [](QStringView escaped, bool passedRuns) { return passedRuns ? UnescapeTagChars(escaped) : escaped.toString(); };
    // Tag letters are nearly always ASCII, which needs no look-up in the tables.
    const auto upper = [](QChar c) {
        if (c.unicode() >= 128)
            return c.toUpper();
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    };
    while (pos < body.size() && body[pos] == Lt && runLength(body, pos, Lt) == 1) {
        TPlainTag tag;
        tag.Letter = pos + 1 < body.size() ? upper(body[pos + 1]) : QChar();
        tag.Second = pos + 2 < body.size() ? body[pos + 2] : QChar();
        const qsizetype valueStart = std::min(pos + 5, body.size());
        bool passedRuns = false;
        const qsizetype end = findSingle(body, valueStart, true, true, passedRuns);
        if (end < 0) {
            tag.Value = valueOf(body.sliced(valueStart), passedRuns);
            into.Tags.push_back(std::move(tag));
            into.ValueRanToEnd = true;
            return body.size();
        }
        tag.Value = valueOf(body.sliced(valueStart, end - valueStart), passedRuns);
        into.Tags.push_back(std::move(tag));
        if (body[end] == Pct)
            return end + 1;
        pos = end;
    }
    return pos;
}

TPlainBody SplitPlainBody(QStringView body)
{
    TPlainBody result;
    result.Text = body.sliced(SplitPlainTags(body, result)).toString();
    return result;
}

QString PlainQuestionBody(const TPlainPairFields& question, QStringView qType)
{
    std::vector<OutTag> tags;
    tags.reserve(14);
    appendIfSet(tags, "NAM"_L1, question.Name, GName);
    if (!qType.isEmpty())
        tags.push_back({{}, 0, QString(), GType});
    appendNumbered(tags, question.Options, "MC"_L1, GOptions);
    appendNumbered(tags, question.Notes, "HC"_L1, GNotes);
    appendIfSet(tags, "WAV"_L1, question.MediaFile, GMedia);
    appendIfSet(tags, "BMP"_L1, question.GraphicFile, GPicture);
    const bool placeholder = question.Text.contains(u"Insert your new question text here");
    return assembleBody(tags, placeholder ? QStringView() : QStringView(question.Text), singleLine(qType.toString()), true);
}

QString PlainAnswerBody(const TPlainPairFields& answer)
{
    std::vector<OutTag> tags;
    tags.reserve(14);
    appendIfSet(tags, "FIB"_L1, answer.Code, GCode);
    appendNumbered(tags, answer.Options, "MC"_L1, GOptions);
    appendNumbered(tags, answer.Notes, "HC"_L1, GNotes);
    appendIfSet(tags, "WAV"_L1, answer.MediaFile, GMedia);
    appendIfSet(tags, "BMP"_L1, answer.GraphicFile, GPicture);
    const bool placeholder = answer.Text.contains(u"For fill-in-the-blank, multiple choice")
        || answer.Text.contains(u"Insert your new answer text here");
    return assembleBody(tags, placeholder ? QStringView() : QStringView(answer.Text), {}, false);
}

TAbstractQZSDataObj::TAbstractQZSDataObj(int count, QByteArray source)
    : m_source(std::move(source))
    , m_slots(size_t(std::max(count, 0)))
{
}

void TAbstractQZSDataObj::Put(int index, QByteArrayView question, QByteArrayView answer)
{
    if (index < 0 || index >= Count())
        return;
    const qsizetype limit = SlotLimit();
    question = question.first(std::min(question.size(), limit));
    answer = answer.first(std::clamp<qsizetype>(limit - question.size() - 4, 0, answer.size()));
    m_slots[size_t(index)] = {question, answer};
}

TPlainPairText TAbstractQZSDataObj::Get(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_slots[size_t(index)];
}
