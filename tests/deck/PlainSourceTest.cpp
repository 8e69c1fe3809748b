/*
 * Tests the reading and writing of the plain-text deck source. Lines are classed by their Q or A
 * prefix. Tag values double '<' and '%', and text parts also use '^' for line breaks. Bodies split
 * into <XYZ> tags and text, question and answer bodies are written in a fixed tag order, and
 * stores keep each pair's raw lines. Written output is read back to check that values and text
 * survive unchanged, and reading is checked against plain replacement rules on 20000 generated
 * strings.
 */
#include "deck/PlainSource.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Builds test strings from UTF-8 literals.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(PlainSource, LinesCountByTheirFirstTwoCharacters)
{
    const struct {
        const char* line;
        TPlainLineKind kind;
    } cases[] = {
        {"Q1=text", TPlainLineKind::Question},
        {"q12=text", TPlainLineKind::Question},
        {"A7=", TPlainLineKind::Answer},
        {"a9", TPlainLineKind::Answer},
        {"Q0=zero is not a pair number", TPlainLineKind::Other},
        {"QA=", TPlainLineKind::Other},
        {"; Q1= a comment", TPlainLineKind::Other},
        {"IntroAudio=", TPlainLineKind::Other},
        {"[Quorvane]", TPlainLineKind::Other},
        {"Q", TPlainLineKind::Other},
        {"", TPlainLineKind::Other},
    };
    // Only Q or A, in either case, followed by a nonzero number counts, with or without '='; "Q0",
    // "QA", a bare "Q" or a leading ';' make the line Other.
    for (const auto& c : cases)
        EXPECT_EQ(PlainLineKind(c.line), c.kind) << c.line;
}

TEST(PlainSource, FindSingleTagCharSkipsDoubledCharacters)
{
    const struct {
        const char* text;
        char character;
        qsizetype expected;
    } cases[] = {
        {"abc", '<', -1},
        {"a<b", '<', 1},
        {"a<<b", '<', -1},
        {"a<<<b", '<', 3},
        {"<<<<x<", '<', 5},
        {"%", '%', 0},
        {"50%%", '%', -1},
        {"50%%<MC2>", '%', -1},
        // "%%%": a single "%" followed by an escaped one.
        {"50%%%x", '%', 2},
        {"%%%%", '%', -1},
        {"%%%%%x", '%', 2},
        {"%%%%%%%x", '%', 4},
        {"a%%b%c", '%', 4},
        {"<<%", '%', 2},
        {"<<%", '<', -1},
    };
    // Even runs are escapes and give no match. In an odd run of '<' the single one is the last of
    // the run ("a<<<b" gives 3), while in an odd run of '%' it sits two before the run's end, so
    // runs of 3, 5 and 7 give 2, 2 and 4.
    for (const auto& c : cases)
        EXPECT_EQ(FindSingleTagChar(q(c.text), QChar(c.character)), c.expected) << c.text << " " << c.character;
}

TEST(PlainSource, TagValuesDoubleAndHalveTheirMarkupCharacters)
{
    const struct {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a<b", "a<<b"},
        {"50%", "50%%"},
        {"<<%", "<<<<%%"},
        {"^caret^", "^caret^"},
    };
    // Escaping doubles '<' and '%' but leaves '^', and unescaping must undo it exactly.
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeTagChars(q(c.value)), q(c.escaped)) << c.value;
        EXPECT_EQ(UnescapeTagChars(q(c.escaped)), q(c.value)) << c.value;
    }
}

TEST(PlainSource, TextPartsAreEscapedSoThatTheyReadBackUnchanged)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a^b", "a^^b"},
        {"x<y%z", "x<<y%%z"},
        {"a\r\nb", "a^b"},
        {"a^\r\nb", "a^^^b"},
        // A break before a "^" or another break closes its run with a lone "%".
        {"a\r\n^b", "a^%^^b"},
        {"a\r\n\r\nb", "a^%^b"},
        {"\r\n\r\n\r\n", "^%^%^"},
        {"a\nb", "a^b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeSourceText(q(c.text)), q(c.escaped)) << c.text;
        QString expected = q(c.text);
        // First turns CRLF into LF and then every LF into CRLF, so a bare LF and a CRLF both end
        // up as one CRLF, the form reading gives back.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(UnescapeTextPart(q(c.escaped)), expected) << c.text;
    }
}

TEST(PlainSource, TextPartsReadAsTheFormatGivesThem)
{
    const struct {
        const char* part;
        const char* text;
    } cases[] = {
        {"^^^", "^\r\n"},
        {"^", "\r\n"},
        {"^^", "^"},
        // The older writer separated two breaks with a blank, which stays.
        {"a^ ^b", "a\r\n \r\nb"},
        {"<<", "<"},
        {"<<<", "<"},
        {"%%%", "%"},
        {"a%b", "ab"},
        {"a<<b%%c^d", "a<b%c\r\nd"},
    };
    // "^^^" reads as an escaped caret and then a break; runs of '<' and '%' are halved with the
    // odd leftover dropped, so "<<<" gives one '<' and "a%b" gives "ab".
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeTextPart(q(c.part)), q(c.text)) << c.part;
}

TEST(PlainSource, UnescapeSourceTextCountsTheRunsItReplaces)
{
    QString text = QStringLiteral("a^^b^c");
    // The count is of runs replaced: in "a^^b^c" the "^^" run and the lone '^' both count, giving
    // 2.
    EXPECT_EQ(UnescapeSourceText(u'^', u"|", text), 2);
    EXPECT_EQ(text, QStringLiteral("a^b|c"));
    QString untouched = QStringLiteral("abc");
    // With no '%' present the text is left as it is and 0 is returned.
    EXPECT_EQ(UnescapeSourceText(u'%', {}, untouched), 0);
    EXPECT_EQ(untouched, QStringLiteral("abc"));
}

// The reading rules as plain replacements, one character at a time.
QString ReplacedTagChars(QStringView value)
{
    // Replaces left to right without overlap, so a run of three '<' becomes two, whereas
    // HalvedRuns gives one for a text part.
    return value.toString().replace(QStringLiteral("<<"), QStringLiteral("<")).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Each run of the character becomes half its length, rounded down, and an odd '^' run also gets
// one line break after its halves, so "^^^" gives '^' followed by the break.
QString HalvedRuns(const QString& text, QChar character, QStringView lineBreak)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != character) {
            out += text[i++];
            continue;
        }
        qsizetype run = 0;
        while (i + run < text.size() && text[i + run] == character)
            ++run;
        out += QString(run / 2, character);
        if (run % 2 == 1 && character == u'^')
            out += lineBreak;
        i += run;
    }
    return out;
}

TEST(PlainSource, ReadingGivesWhatPlainReplacementsGiveForAnyText)
{
    // The alphabet holds the escape characters, a blank and both break characters, so runs and
    // mixed breaks come up often.
    const QString alphabet = QStringLiteral("ab^<% \r\n");
    unsigned seed = 7;
    // A fixed linear congruential generator makes the 20000 strings the same on every run.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = int(next() % 40);
        for (int i = 0; i < length; ++i)
            text += alphabet[qsizetype(next() % unsigned(alphabet.size()))];
        ASSERT_EQ(UnescapeTagChars(text), ReplacedTagChars(text)) << text.toStdString();
        const QString expected
            = HalvedRuns(HalvedRuns(HalvedRuns(text, u'^', u"\r\n"), u'<', {}), u'%', {}).left(PlainTextLength);
        ASSERT_EQ(UnescapeTextPart(text), expected) << text.toStdString();
    }
}

TEST(PlainSource, TextPartsAreCutTo4095Characters)
{
    // 5000 plain characters are cut to PlainTextLength, while 8000 '<' halve to 4000, which is
    // under the limit, so nothing is cut.
    EXPECT_EQ(UnescapeTextPart(QString(5000, u'x')).size(), PlainTextLength);
    // The cut comes after the escapes are undone, so escaped text is not lost.
    EXPECT_EQ(UnescapeTextPart(QString(8000, u'<')), QString(4000, u'<'));
}

TEST(PlainSource, BodiesSplitIntoTagsAndText)
{
    struct Tag {
        char letter;
        const char* value;
    };
    const struct {
        const char* body;
        std::vector<Tag> tags;
        const char* text;
        bool ranToEnd;
    } cases[] = {
        {"just text", {}, "just text", false},
        {"<<not a tag", {}, "<<not a tag", false},
        {"<BMP>pic.jpg%a<<b%%c^d", {{'B', "pic.jpg"}}, "a<<b%%c^d", false},
        {"<NAM>x<<y<BMP>p", {{'N', "x<y"}, {'B', "p"}}, "", true},
        {"<MC1>a<MC2><MC3>c%t", {{'M', "a"}, {'M', ""}, {'M', "c"}}, "t", false},
        {"<FIB>%text", {{'F', ""}}, "text", false},
        {"<hi1>lower-case tag%x", {{'H', "lower-case tag"}}, "x", false},
        // A value's escaped "%" before the separator and a text opening with one.
        {"<MC1>50%%%%%x", {{'M', "50%"}}, "%%x", false},
        {"<MC1>x%<%%%%y", {{'M', "x"}}, "<%%%%y", false},
        {"<MC1>50%%", {{'M', "50%"}}, "", true},
        {"<FI", {{'F', ""}}, "", true},
    };
    for (const auto& c : cases) {
        // The tag letter is the first letter of the tag name, upper-cased, so "hi1" gives 'H';
        // values come back unescaped while the text stays escaped, and ValueRanToEnd is set when
        // the body ends inside a value.
        const TPlainBody body = SplitPlainBody(q(c.body));
        ASSERT_EQ(body.Tags.size(), c.tags.size()) << c.body;
        for (size_t i = 0; i < c.tags.size(); ++i) {
            EXPECT_EQ(body.Tags[i].Letter, QChar(c.tags[i].letter)) << c.body;
            EXPECT_EQ(body.Tags[i].Value, q(c.tags[i].value)) << c.body;
        }
        EXPECT_EQ(body.Text, q(c.text)) << c.body;
        EXPECT_EQ(body.ValueRanToEnd, c.ranToEnd) << c.body;
    }
}

TEST(PlainSource, QuestionAndAnswerBodiesAreWrittenInTagOrder)
{
    TPlainPairFields question;
    question.Name = QStringLiteral("Geo<graphy");
    question.Text = QStringLiteral("Line one\r\nline two");
    question.Options[0] = QStringLiteral("a");
    question.Options[2] = QStringLiteral("c");
    question.Notes[0] = QStringLiteral("hint 50%");
    question.MediaFile = QStringLiteral("sound.wav");
    question.GraphicFile = QStringLiteral("pic.jpg");
    // Tags follow the order NAM, the type tag, MC, HC, WAV, BMP. Empty options are kept up to the
    // last filled one (MC2), and values double '<' and '%'. The text follows a '%' with breaks
    // written as '^'.
    EXPECT_EQ(PlainQuestionBody(question, u"FIB"),
        QStringLiteral("<NAM>Geo<<graphy<FIB><MC1>a<MC2><MC3>c<HC1>hint 50%%<WAV>sound.wav<BMP>pic.jpg%Line one^line two"));

    TPlainPairFields answer;
    answer.Code = QStringLiteral("50");
    answer.Text = QStringLiteral("For fill-in-the-blank, multiple choice and true/false pairs ...");
    answer.Notes[1] = QStringLiteral("second comment");
    // This answer text is not written, and neither is the '%' separator, while HC1 stays empty
    // because a later note is filled.
    EXPECT_EQ(PlainAnswerBody(answer), QStringLiteral("<FIB>50<HC1><HC2>second comment"));

    TPlainPairFields placeholder;
    placeholder.Text = QStringLiteral("Insert your new question text here");
    // A question that has only this text and no type tag gives an empty body.
    EXPECT_EQ(PlainQuestionBody(placeholder, {}), QString());
}

TEST(PlainSource, AValueEndingInPercentIsKeptApartFromTheText)
{
    const auto side = [](std::initializer_list<std::pair<const char*, const char*>> fields) {
        TPlainPairFields out;
        for (const auto& [field, value] : fields) {
            const QString v = QString::fromLatin1(value);
            const QByteArrayView f(field);
            if (f == "NAM")
                out.Name = v;
            else if (f == "FIB")
                out.Code = v;
            else if (f == "WAV")
                out.MediaFile = v;
            else if (f == "BMP")
                out.GraphicFile = v;
            else if (f == "TXT")
                out.Text = v;
            else if (f.startsWith("MC"))
                out.Options[size_t(f[2] - '1')] = v;
            else
                out.Notes[size_t(f[2] - '1')] = v;
        }
        return out;
    };
    const struct {
        bool question;
        TPlainPairFields fields;
        const char* body;
    } cases[] = {
        // An empty tag that reads back as nothing closes the tags, which keep their order.
        {true, side({{"MC1", "50%"}, {"TXT", "text"}}), "<MC1>50%%<WAV>%text"},
        {true, side({{"NAM", "Maths"}, {"MC1", "50%"}, {"HC1", "half is 50%"}, {"TXT", "text"}}),
            "<NAM>Maths<MC1>50%%<HC1>half is 50%%<WAV>%text"},
        {true, side({{"WAV", "s.wav"}, {"BMP", "p%"}, {"TXT", "q"}}), "<WAV>s.wav<BMP>p%%<HC1>%q"},
        {false, side({{"FIB", "A"}, {"HC1", "c1"}, {"HC2", "c2"}, {"HC3", "c3"}, {"WAV", "s.wav"}, {"BMP", "p%"}, {"TXT", "a"}}),
            "<FIB>A<HC1>c1<HC2>c2<HC3>c3<WAV>s.wav<BMP>p%%<MC1>%a"},
        // A side that uses every tag has one that ends its group without a "%" moved to the end.
        {false,
            side({{"FIB", "A"}, {"MC1", "1"}, {"MC2", "2"}, {"MC3", "3"}, {"MC4", "4"}, {"MC5", "5"}, {"MC6", "6"}, {"HC1", "c1"},
                {"HC2", "c2"}, {"HC3", "c3"}, {"WAV", "s.wav"}, {"BMP", "p%"}, {"TXT", "a"}}),
            "<FIB>A<MC1>1<MC2>2<MC3>3<MC4>4<MC5>5<MC6>6<HC1>c1<HC2>c2<HC3>c3<BMP>p%%<WAV>s.wav%a"},
        // A text opening with two "%" gets a lone "<" that reads back as nothing.
        {true, side({{"MC1", "x"}, {"TXT", "%%y"}}), "<MC1>x%<%%%%y"},
    };
    // After a value ending in "%%", an empty tag that is otherwise unused is written before the
    // separator, because "50%%%" would read as a single '%' at index 2 and would cut the value
    // short, as the FindSingleTagChar cases show.
    for (const auto& c : cases) {
        const QString body = c.question ? PlainQuestionBody(c.fields, {}) : PlainAnswerBody(c.fields);
        EXPECT_EQ(body, QString::fromLatin1(c.body));
        // Read back, the values and the text are what was written.
        const TPlainBody read = SplitPlainBody(body);
        EXPECT_EQ(UnescapeTextPart(read.Text), c.fields.Text) << c.body;
        for (const TPlainTag& tag : read.Tags) {
            if (tag.Letter == u'B') {
                EXPECT_EQ(tag.Value, c.fields.GraphicFile) << c.body;
            }
        }
    }
}

TEST(PlainSource, ValuesLoseTheirLineBreaks)
{
    TPlainPairFields answer;
    answer.Notes[0] = QStringLiteral("two\r\nparagraphs");
    answer.Text = QStringLiteral("t");
    // A break inside a value becomes a blank, because values have no escape for breaks.
    EXPECT_EQ(PlainAnswerBody(answer), QStringLiteral("<HC1>two paragraphs%t"));
}

TEST(PlainSource, TheStoreKeepsEachPairsLinesApart)
{
    const QByteArray source = "Q1=a$#$!b\r\nA1=c\r\n";
    TLargeQZSDataObj store(3, source);
    const QByteArrayView all(source);
    // Put takes views into the same buffer: the question covers 9 bytes from 0 and the answer 4
    // bytes from 11, which skips the CRLF between them.
    store.Put(0, all.sliced(0, 9), all.sliced(11, 4));
    EXPECT_EQ(store.Get(0).Question, QByteArrayView("Q1=a$#$!b"));
    EXPECT_EQ(store.Get(0).Answer, QByteArrayView("A1=c"));
    EXPECT_TRUE(store.Get(1).Question.isEmpty());
    // Index 7 lies past the store's 3 slots and still gives an empty view.
    EXPECT_TRUE(store.Get(7).Answer.isEmpty());

    const QByteArray long2 = QByteArray(2000, 'q') + QByteArray(500, 'a');
    TQZSDataObj small(1, long2);
    small.Put(0, QByteArrayView(long2).first(2000), QByteArrayView(long2).sliced(2000));
    // The sizes read back, plus 4, come to 2200, fewer than the 2500 bytes put into the small
    // store.
    EXPECT_EQ(small.Get(0).Question.size() + 4 + small.Get(0).Answer.size(), 2200);
}
