#include "deck/PlainSource.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>

// The plain writer against a reading of the plain format made here from the
// format's rules alone: whatever a side holds, its written body reads back as
// the same fields. The program's own reader must read the same.

namespace {

// One side of a pair as the format carries it.
struct Side {
    QString name; // question only
    QString type; // question only: "FIB", "FCO" or empty
    QString code; // answer only
    QStringList options;
    QStringList notes;
    QString media;
    QString graphic;
    QString text;
    bool operator==(const Side&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Side& side)
{
    return out << "name [" << side.name.toStdString() << "] type [" << side.type.toStdString() << "] code ["
               << side.code.toStdString() << "] options [" << side.options.join(u'|').toStdString() << "] notes ["
               << side.notes.join(u'|').toStdString() << "] media [" << side.media.toStdString() << "] graphic ["
               << side.graphic.toStdString() << "] text [" << side.text.toStdString() << "]";
}

// ---- The format's reading rules ----

// The first "<" or "%" not taken by a doubled pair. Pairs form from the left;
// a single "%" straight after a skipped "%%" stands at the first of that pair.
qsizetype firstSingle(QStringView s, qsizetype from)
{
    bool afterPercentPair = false;
    qsizetype i = from;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c != u'<' && c != u'%') {
            afterPercentPair = false;
            ++i;
        } else if (i + 1 < s.size() && s[i + 1] == c) {
            afterPercentPair = c == u'%';
            i += 2;
        } else {
            return c == u'%' && afterPercentPair ? i - 2 : i;
        }
    }
    return -1;
}

// Each run of k of the character becomes k div 2 of them, and an odd run of "^" ends in a line break.
QString halveRuns(const QString& s, QChar c)
{
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] != c) {
            out += s[i++];
            continue;
        }
        qsizetype run = 0;
        while (i < s.size() && s[i] == c)
            ++run, ++i;
        out += QString(run / 2, c);
        if (c == u'^' && run % 2 == 1)
            out += QStringLiteral("\r\n");
    }
    return out;
}

Side readBody(QStringView body, bool question)
{
    Side side;
    qsizetype pos = 0;
    bool textFollows = true;
    while (pos + 1 < body.size() && body[pos] == u'<' && body[pos + 1] != u'<') {
        const QChar letter = body[pos + 1].toUpper();
        const bool conjugate = pos + 2 < body.size() && body[pos + 2].toUpper() == u'C';
        const qsizetype start = std::min(pos + 5, body.size());
        const qsizetype end = firstSingle(body, start);
        QString value = body.sliced(start, (end < 0 ? body.size() : end) - start).toString();
        value.replace(QStringLiteral("<<"), QStringLiteral("<")).replace(QStringLiteral("%%"), QStringLiteral("%"));
        if (letter == u'N')
            side.name = value;
        else if (letter == u'M')
            side.options.append(value);
        else if (letter == u'H')
            side.notes.append(value);
        else if (letter == u'W')
            side.media = value;
        else if (letter == u'B')
            side.graphic = value;
        else if (letter == u'F' && question)
            side.type = conjugate ? QStringLiteral("FCO") : QStringLiteral("FIB");
        else if (letter == u'F')
            side.code = value;
        else
            ADD_FAILURE() << "unknown tag in " << body.toString().toStdString();
        if (end < 0) {
            textFollows = false;
            pos = body.size();
            break;
        }
        pos = body[end] == u'%' ? end + 1 : end;
        if (body[end] == u'%')
            break;
    }
    if (textFollows)
        side.text = halveRuns(halveRuns(halveRuns(body.sliced(pos).toString(), u'^'), u'<'), u'%');
    return side;
}

// ---- The same body through the program ----

Side programReading(const QString& body, bool question)
{
    const TPlainBody split = SplitPlainBody(body);
    Side side;
    for (const TPlainTag& tag : split.Tags) {
        switch (tag.Letter.unicode()) {
        case u'N': side.name = tag.Value; break;
        case u'M': side.options.append(tag.Value); break;
        case u'H': side.notes.append(tag.Value); break;
        case u'W': side.media = tag.Value; break;
        case u'B': side.graphic = tag.Value; break;
        case u'F':
            if (question)
                side.type = tag.Second.toUpper() == u'C' ? QStringLiteral("FCO") : QStringLiteral("FIB");
            else
                side.code = tag.Value;
            break;
        default: ADD_FAILURE() << "unknown tag"; break;
        }
    }
    side.text = UnescapeTextPart(split.Text);
    return side;
}

// Empty options and notes at the end hold nothing: they are not written.
Side trimmed(Side side)
{
    for (QStringList* list : {&side.options, &side.notes})
        while (!list->isEmpty() && list->last().isEmpty())
            list->removeLast();
    return side;
}

// ---- Sides made at random ----

class SideMaker {
public:
    explicit SideMaker(unsigned seed)
        : m_random(seed)
    {
    }

    Side make(bool question)
    {
        Side side;
        if (question) {
            side.name = maybe(value(20));
            side.type = pick({"", "", "FIB", "FCO"});
        } else {
            side.code = maybe(value(6));
        }
        for (QStringList* list : {&side.options, &side.notes}) {
            const int count = int(below(list == &side.options ? 7 : 4));
            for (int k = 0; k < count; ++k)
                list->append(maybe(value(8)));
        }
        side.media = maybe(value(10));
        side.graphic = maybe(value(10));
        side.text = maybe(text());
        return trimmed(side);
    }

private:
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    QString pick(std::initializer_list<const char*> choices)
    {
        return QString::fromLatin1(choices.begin()[below(choices.size())]);
    }
    QString maybe(const QString& s) { return below(5) < 3 ? QString() : s; }

    // Markup characters often, and a "%" at the end often.
    QString value(size_t maxLength)
    {
        static const QString alphabet = QStringLiteral("ab <<%%%^>=$#!\u00e9");
        QString out;
        const size_t length = below(maxLength + 1);
        for (size_t i = 0; i < length; ++i)
            out += alphabet[qsizetype(below(size_t(alphabet.size())))];
        if (below(3) == 0)
            out = out.left(qsizetype(maxLength) - 1) + u'%';
        return out;
    }

    QString text()
    {
        QString out;
        const size_t pieces = below(5) + 1;
        for (size_t i = 0; i < pieces; ++i)
            out += below(4) == 0 ? QStringLiteral("\r\n") : value(6);
        return out;
    }

    std::mt19937 m_random;
};

TPlainPairFields fieldsOf(const Side& side)
{
    TPlainPairFields fields;
    fields.Name = side.name;
    fields.Code = side.code;
    fields.Text = side.text;
    fields.GraphicFile = side.graphic;
    fields.MediaFile = side.media;
    for (qsizetype k = 0; k < side.options.size(); ++k)
        fields.Options[size_t(k)] = side.options[k];
    for (qsizetype k = 0; k < side.notes.size(); ++k)
        fields.Notes[size_t(k)] = side.notes[k];
    return fields;
}

// A side whose every tag kind is in use with a value ending in "%", so that no
// tag can close the tags before the text: the format has no way to write it.
bool saturated(const Side& side, bool question)
{
    const auto endsInPercent = [](const QString& value) { return value.endsWith(u'%'); };
    const bool full = side.options.size() == 6 && side.notes.size() == 3 && !side.media.isEmpty()
        && (question ? !side.name.isEmpty() && side.type.isEmpty() : !side.code.isEmpty());
    return full && !side.text.isEmpty() && endsInPercent(side.options.last()) && endsInPercent(side.notes.last())
        && endsInPercent(side.media) && (side.graphic.isEmpty() || endsInPercent(side.graphic))
        && endsInPercent(question ? side.name : side.code);
}

} // namespace

TEST(PlainWriterProperty, EverySideReadsBackAsItWasWritten)
{
    SideMaker maker(20260314);
    int written = 0;
    for (int round = 0; round < 20000; ++round) {
        const bool question = round % 2 == 0;
        const Side side = maker.make(question);
        if (saturated(side, question))
            continue;
        const QString body = question ? PlainQuestionBody(fieldsOf(side), side.type) : PlainAnswerBody(fieldsOf(side));
        ASSERT_FALSE(body.contains(u'\r') || body.contains(u'\n')) << body.toStdString();
        const Side read = trimmed(readBody(body, question));
        ASSERT_EQ(read, side) << "body " << body.toStdString();
        ASSERT_EQ(trimmed(programReading(body, question)), read) << "body " << body.toStdString();
        ++written;
    }
    EXPECT_GT(written, 19900);
}

TEST(PlainWriterProperty, ValuesEndingInPercentKeepItBeforeTheText)
{
    const QStringList sixOptions{QStringLiteral("a%"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e"), QStringLiteral("f%")};
    const QStringList threeNotes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3%")};
    std::vector<std::pair<Side, bool>> cases;
    Side side;
    side.text = QStringLiteral("text");
    side.media = QStringLiteral("clip 100%");
    cases.emplace_back(side, true);
    side.graphic = QStringLiteral("pic%");
    cases.emplace_back(side, false);
    // Every tag kind in use but the code or the category: an empty one closes the tags.
    side.options = sixOptions;
    side.notes = threeNotes;
    side.media = QStringLiteral("m%");
    cases.emplace_back(side, false);
    cases.emplace_back(side, true);
    // ... or the fill-in mark once more.
    side.name = QStringLiteral("n%");
    side.type = QStringLiteral("FCO");
    cases.emplace_back(side, true);
    for (const auto& [c, question] : cases) {
        const QString body = question ? PlainQuestionBody(fieldsOf(c), c.type) : PlainAnswerBody(fieldsOf(c));
        EXPECT_EQ(trimmed(readBody(body, question)), c) << body.toStdString();
        EXPECT_EQ(trimmed(programReading(body, question)), c) << body.toStdString();
    }
}
