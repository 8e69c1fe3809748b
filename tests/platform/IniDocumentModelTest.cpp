// The settings document against the profile rules written as plainly as
// possible (every look-up walks the lines from the top), over generated
// documents and sequences of changes: the same values, the same bytes.
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform::IniDocument;

namespace {

// One line as the model keeps it. raw holds the bytes without the line end. ending holds the exact
// end found (CR LF, LF or CR), or nothing for a last line that had none.
struct ModelLine {
    QByteArray raw;
    QByteArray ending;
};

// Lines end at CR LF, LF or CR, split one character at a time.
std::vector<ModelLine> splitLines(const QByteArray& bytes)
{
    std::vector<ModelLine> lines;
    ModelLine line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line.raw += c;
            continue;
        }
        // A CR followed directly by LF forms one CR LF ending, and any other CR or LF is a
        // one-byte ending. For "a\r\r\nb" this gives "a" ending in CR, then "" ending in CR LF,
        // then "b" with no ending.
        line.ending = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : QByteArray(1, c);
        // Skips the LF already taken into a CR LF ending; for a one-byte ending this adds nothing.
        i += line.ending.size() - 1;
        lines.push_back(line);
        line = {};
    }
    // A trailing fragment is kept only if it holds bytes. So input that ends in a line end adds no
    // empty last line, and empty input gives no lines at all.
    if (!line.raw.isEmpty())
        lines.push_back(line);
    return lines;
}

// Strips only spaces and tabs from both ends; other whitespace stays part of the text.
QByteArray trimmedBytes(QByteArray bytes)
{
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t'))
        bytes.remove(0, 1);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    return bytes;
}

// Reference version of the profile rules. It keeps the lines in a vector, and every query walks
// them from the top, comparing names after they are decoded and lower-cased. Its results serve as
// the expected ones for IniDocument.
class ProfileModel {
public:
    explicit ProfileModel(const QByteArray& bytes)
        : m_lines(splitLines(bytes))
    {
    }

    // Returns nullopt when the section or key is missing, and an empty string when the matching
    // line has no '='. Otherwise it returns the trimmed text after the first '=', with one
    // matching pair of outer quotes removed, decoded in the system code page. For Key=  "a b"  the
    // result is a b.
    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const qsizetype at = lookup(section, key);
        if (at < 0)
            return std::nullopt;
        const QByteArray& raw = m_lines[size_t(at)].raw;
        const qsizetype equals = raw.indexOf('=');
        if (equals < 0)
            return QString();
        QByteArray value = trimmedBytes(raw.mid(equals + 1));
        // Quotes come off only when the value has at least two bytes and starts and ends with the
        // same quote character, so a lone quote or mixed quotes stay.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return platform::decode(value);
    }

    void setValue(const QString& section, const QString& key, const QString& value)
    {
        QByteArray encoded = platform::encode(value);
        // Line breaks become spaces so a value can never split its line; "one\r\ntwo" is stored as
        // "one  two", with two spaces.
        encoded.replace('\r', ' ').replace('\n', ' ');
        // What reading would take a pair of quotes off gets one more.
        const QByteArray read = trimmedBytes(encoded);
        // For 'x' and 'y' the trimmed bytes start and end with a quote, so the value is written as
        // "'x' and 'y'" and reading strips only the added pair.
        if (read.size() >= 2 && (read.front() == '"' || read.front() == '\'') && read.back() == read.front())
            encoded = '"' + encoded + '"';
        const qsizetype at = lookup(section, key);
        if (at >= 0) {
            QByteArray& raw = m_lines[size_t(at)].raw;
            const qsizetype equals = raw.indexOf('=');
            // An existing line keeps its name, trimmed, and its own line end, and only the text
            // after the name is replaced; "  B  =  2" set to 2 becomes "B=2". A matching line with
            // no '=' gains one.
            raw = trimmedBytes(equals < 0 ? raw : raw.left(equals)) + '=' + encoded;
            return;
        }
        // A new key goes after the last non-blank line of its section, and the section is created
        // at the end of the document if none matches. The new line ends in CR LF.
        insertAt(endOfSection(sectionOrNew(section)), {{platform::encode(key) + '=' + encoded, "\r\n"}});
    }

    bool removeKey(const QString& section, const QString& key)
    {
        // Only the first match is removed, so a later duplicate of the same key becomes the one
        // that look-ups find.
        const qsizetype at = lookup(section, key);
        if (at >= 0)
            m_lines.erase(m_lines.begin() + at);
        return at >= 0;
    }

    qsizetype removeLines(const std::function<bool(QByteArrayView)>& matches)
    {
        // Every line is tested, section headers included, and the count of dropped lines is
        // returned.
        return qsizetype(std::erase_if(m_lines, [&](const ModelLine& line) { return matches(line.raw); }));
    }

    void appendToSection(const QString& section, const QByteArray& bytes)
    {
        std::vector<ModelLine> added = splitLines(bytes);
        if (added.empty())
            return;
        // Whatever line ends the block had, the added lines all end in CR LF; splitLines has
        // already dropped any empty trailing fragment.
        for (ModelLine& line : added)
            line.ending = "\r\n";
        insertAt(endOfSection(sectionOrNew(section)), added);
    }

    QByteArray toBytes() const
    {
        QByteArray bytes;
        for (const ModelLine& line : m_lines)
            bytes += line.raw + line.ending;
        return bytes;
    }

    const std::vector<ModelLine>& lines() const { return m_lines; }

private:
    // A line of only spaces and tabs counts as blank: look-ups skip it and it never extends a
    // section's end.
    static bool blank(const ModelLine& line) { return trimmedBytes(line.raw).isEmpty(); }
    // A header is any non-blank line whose first non-blank byte is '['; the closing bracket is
    // optional.
    static bool isSection(const ModelLine& line) { return !blank(line) && trimmedBytes(line.raw).front() == '['; }

    // For a header, the name is the text between '[' and the first ']', or up to the end if the
    // bracket is unclosed. For any other line it is the text before the first '=', or the whole
    // line if there is none. In both cases the name is trimmed, decoded and lower-cased.
    static QString nameOf(const ModelLine& line)
    {
        QByteArray text = trimmedBytes(line.raw);
        if (isSection(line)) {
            const qsizetype close = text.indexOf(']');
            text = close < 0 ? text.mid(1) : text.mid(1, close - 1);
        } else if (const qsizetype equals = text.indexOf('='); equals >= 0) {
            text = text.left(equals);
        }
        return platform::decode(trimmedBytes(text)).toLower();
    }

    // The first header with a matching name wins, so later headers with the same name are never
    // searched.
    qsizetype sectionStart(const QString& section) const
    {
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (isSection(m_lines[i]) && nameOf(m_lines[i]) == section.toLower())
                return qsizetype(i);
        return -1;
    }

    // Scans from the line after the header up to the next header, so keys before any header or
    // under a repeated section are never found. A line without '=' matches if its whole trimmed
    // text equals the key.
    qsizetype lookup(const QString& section, const QString& key) const
    {
        const qsizetype start = sectionStart(section);
        if (start < 0)
            return -1;
        for (size_t i = size_t(start) + 1; i < m_lines.size() && !isSection(m_lines[i]); ++i)
            if (!blank(m_lines[i]) && nameOf(m_lines[i]) == key.toLower())
                return qsizetype(i);
        return -1;
    }

    // Returns the index of the existing header, or appends a new "[name]" line and returns the
    // index of that last line.
    qsizetype sectionOrNew(const QString& section)
    {
        const qsizetype start = sectionStart(section);
        if (start >= 0)
            return start;
        insertAt(qsizetype(m_lines.size()), {{'[' + platform::encode(section) + ']', "\r\n"}});
        return qsizetype(m_lines.size()) - 1;
    }

    // The end lies just past the last non-blank line of the section, so trailing blank lines stay
    // after newly inserted keys; a section with no content ends right after its header. For the
    // lines "[A]", "K1=1", "", "[B]", A ends at 2.
    qsizetype endOfSection(qsizetype start) const
    {
        qsizetype end = start + 1;
        for (size_t i = size_t(start) + 1; i < m_lines.size() && !isSection(m_lines[i]); ++i)
            if (!blank(m_lines[i]))
                end = qsizetype(i) + 1;
        return end;
    }

    void insertAt(qsizetype at, const std::vector<ModelLine>& added)
    {
        // Before inserting at the end after a last line that has no line end, that line gets CR
        // LF, so the new lines do not join onto it.
        if (at == qsizetype(m_lines.size()) && !m_lines.empty() && m_lines.back().ending.isEmpty())
            m_lines.back().ending = "\r\n";
        m_lines.insert(m_lines.begin() + at, added.begin(), added.end());
    }

    std::vector<ModelLine> m_lines;
};

// Documents of the parts .qzd and settings files are made of, and of the odd
// lines hand-edited files hold.
class Generator {
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    // Uniform integer from 0 to n-1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    template <size_t N> const char* pick(const char* const (&choices)[N]) { return choices[below(int(N))]; }

    QString sectionName() { return QString::fromLatin1(pick(Sections)); }
    QString keyName()
    {
        // One key in four is a numbered Q&A name from 1 to 30, the shape of the lines that the
        // removeLines step matches.
        if (below(4) == 0)
            return QStringLiteral("Q&A%1").arg(1 + below(30));
        return QString::fromLatin1(pick(Keys));
    }
    QString valueText()
    {
        // The values cover empty text, leading and trailing blanks, both quote styles, bytes
        // outside ASCII, embedded CR LF and LF, and a leading '='.
        static const char* const Values[]
            = {"", "1", "  12", "\"quoted\"", "'single'", "caf\xc3\xa9", "a\r\nb", "x\ny", "20260314", " lead", "tail  ", "=eq"};
        return QString::fromUtf8(pick(Values));
    }

    QByteArray document()
    {
        QByteArray bytes;
        // Up to 39 lines. Each line is a header, a blank, an odd line or, five times in eight, a
        // key line.
        const int lines = below(40);
        for (int i = 0; i < lines; ++i) {
            switch (below(8)) {
            case 0: bytes += QByteArray(pick(Blanks)) + '[' + sectionName().toLatin1() + ']' + pick(Blanks); break;
            case 1: bytes += pick(Blanks); break;
            case 2: bytes += pick(Odd); break;
            default:
                // A key line may have blanks before the name and before '=', but the value's bytes
                // follow '=' directly.
                bytes += QByteArray(pick(Blanks)) + keyName().toLatin1() + pick(Blanks) + '=' + platform::encode(valueText());
                break;
            }
            // Every line but the last gets an ending, and the last gets one half the time, so
            // documents both with and without a final line end occur.
            if (i + 1 < lines || below(2) == 0)
                bytes += pick(Endings);
        }
        return bytes;
    }

    // A block of lines for appendToSection, with any line ends.
    QByteArray lines()
    {
        QByteArray bytes;
        // Zero to three entries, one in three an odd line. A value from valueText may carry CR or
        // LF, so the block can split into more lines than it has entries.
        for (int i = below(4); i > 0; --i)
            bytes += (below(3) == 0 ? QByteArray(pick(Odd)) : (keyName() + u'=' + valueText()).toLatin1()) + pick(Endings);
        return bytes;
    }

private:
    // Section names differ only in case, carry outer blanks, or hold a byte outside ASCII, to
    // exercise matching that ignores case and trims names.
    static constexpr const char* Sections[]
        = {"Quorvane", "QUORVANE", "quorvane", "Other", "Test Options", " Spaced ", "Caf\xe9"};
    // The keys include case variants, a name with blanks, names that start with '[' or ';', and
    // the empty name.
    static constexpr const char* Keys[] = {"QAMode", "qamode", "NoPriority", "LastDayUsed", "IntroAudio", " Spaced Key ",
        "Caf\xe9", "CAF\xc9", "[bracket", ";comment", ""};
    static constexpr const char* Blanks[] = {"", "", " ", "\t", "  \t"};
    // Lines without '=', unclosed or bare brackets, and bare '=' lines test how names are taken
    // from malformed lines.
    static constexpr const char* Odd[] = {"no equals here", "[", "[unclosed", "  ", "=", "==", "]["};
    // CR LF is listed twice, so it is the most common ending.
    static constexpr const char* Endings[] = {"\r\n", "\r\n", "\n", "\r"};
    std::mt19937 m_random;
};

// Compares the bytes, the line count and each line's text, then probes twelve random section and
// key pairs. An ASSERT here returns from this helper only.
void expectSame(const IniDocument& doc, const ProfileModel& model, Generator& names, const char* step)
{
    ASSERT_EQ(doc.toBytes(), model.toBytes()) << step;
    ASSERT_EQ(doc.lineCount(), qsizetype(model.lines().size())) << step;
    for (size_t i = 0; i < model.lines().size(); ++i)
        ASSERT_EQ(doc.line(qsizetype(i)), model.lines()[i].raw) << step;
    for (int probe = 0; probe < 12; ++probe) {
        const QString section = names.sectionName();
        const QString key = names.keyName();
        ASSERT_EQ(doc.value(section, key), model.value(section, key))
            << step << " " << section.toStdString() << "/" << key.toStdString();
    }
}

// Keys for setting several at once, as a table of keys holds them: each name
// once and none a section's.
std::vector<std::pair<QString, QString>> distinctKeys(Generator& gen)
{
    std::vector<std::pair<QString, QString>> values;
    QStringList taken;
    for (int k = gen.below(8); k > 0; --k) {
        const QString key = gen.keyName();
        // Duplicates are checked without case, as the document matches names that way. Keys that
        // start with '[' are dropped because such a line would read as a section header.
        if (taken.contains(key, Qt::CaseInsensitive) || key.startsWith(u'['))
            continue;
        taken.append(key);
        values.emplace_back(key, gen.valueText());
    }
    return values;
}

} // namespace

TEST(IniDocumentModel, AgreesWithThePlainProfileRulesOverChanges)
{
    // The fixed seed makes every run generate the same documents, so a failure can be repeated.
    Generator gen(20260314);
    for (int round = 0; round < 400; ++round) {
        const QByteArray original = gen.document();
        IniDocument doc(original);
        ProfileModel model(original);
        // read holds the bytes parsed last; while the document reports no change, its output must
        // equal them.
        QByteArray read = original;
        expectSame(doc, model, gen, "read");
        for (int step = 0; step < 25; ++step) {
            const QString section = gen.sectionName();
            const QString key = gen.keyName();
            switch (gen.below(7)) {
            case 0:
            case 1: {
                const QString value = gen.valueText();
                doc.setValue(section, key, value);
                model.setValue(section, key, value);
                expectSame(doc, model, gen, "setValue");
                break;
            }
            case 2:
                // Both must agree on whether a key was found, as well as on the resulting
                // document.
                ASSERT_EQ(doc.removeKey(section, key), model.removeKey(section, key));
                expectSame(doc, model, gen, "removeKey");
                break;
            case 3: {
                // Record lines are those whose raw text starts with "Q&A". The match is
                // case-sensitive and sees leading blanks, so an indented record line is kept.
                const auto records = [](QByteArrayView line) { return line.startsWith("Q&A"); };
                ASSERT_EQ(doc.removeLines(records), model.removeLines(records));
                expectSame(doc, model, gen, "removeLines");
                break;
            }
            case 4: {
                const QByteArray lines = gen.lines();
                doc.appendToSection(section, lines);
                model.appendToSection(section, lines);
                expectSame(doc, model, gen, "appendToSection");
                break;
            }
            case 5: {
                // Several at once, in a section that its name finds.
                const auto values = distinctKeys(gen);
                // Header names are trimmed when read but the requested name is not, so in the
                // model an untrimmed name like " Spaced " never matches a header and each set
                // appends another one.
                doc.setValues(section.trimmed(), values);
                for (const auto& [key, value] : values)
                    model.setValue(section.trimmed(), key, value);
                expectSame(doc, model, gen, "setValues");
                break;
            }
            default:
                // Read again from the bytes written, where a CR that ends one
                // line and the LF that ends the next may become one CR LF.
                read = doc.toBytes();
                doc = IniDocument(read);
                model = ProfileModel(read);
                expectSame(doc, model, gen, "read again");
                break;
            }
            // An unchanged document must still give back exactly the bytes it last read, whatever
            // steps ran before.
            if (!doc.changed()) {
                ASSERT_EQ(doc.toBytes(), read);
            }
        }
    }
}

TEST(IniDocumentModel, ASetThatChangesNothingLeavesTheDocumentUnchanged)
{
    const QByteArray original("[S]\r\nA=1\r\n  B  =  2\r\nQ&A1=x\r\n");
    IniDocument doc(original);
    doc.setValue(u"s", u"a", u"1");
    // A removeLines call that matches nothing does not count as a change either.
    doc.removeLines([](QByteArrayView line) { return line.startsWith("none"); });
    EXPECT_FALSE(doc.changed());
    // Blanks around the name and the value are dropped, so this one changes the bytes.
    doc.setValue(u"S", u"B", u"2");
    EXPECT_TRUE(doc.changed());
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\r\nA=1\r\nB=2\r\nQ&A1=x\r\n"));
}

TEST(IniDocumentModel, ManyRecordsStayFindableAndAppendable)
{
    QByteArray bytes("[QUORVANE]\r\nNoPriority=  0\r\n");
    // Two hundred thousand records check that look-ups and appends stay correct in a very large
    // section.
    constexpr int Records = 200000;
    for (int n = 1; n <= Records; ++n)
        bytes += "Q&A" + QByteArray::number(n) + "=20260301 1131   0 1000000143000\r\n";
    IniDocument doc(bytes);
    // Both the section name and the key are matched without case.
    EXPECT_EQ(doc.value(u"quorvane", u"q&a199999"), QStringLiteral("20260301 1131   0 1000000143000"));
    EXPECT_EQ(doc.value(u"Quorvane", u"NOPRIORITY"), QStringLiteral("0"));
    doc.setValue(u"Quorvane", u"New", u"1");
    // The new key lands after the last record, at the end of the section.
    EXPECT_TRUE(doc.toBytes().endsWith("Q&A200000=20260301 1131   0 1000000143000\r\nNew=1\r\n"));
    EXPECT_EQ(doc.value(u"Quorvane", u"new"), QStringLiteral("1"));
}

TEST(TextLines, SplitsAsOneCharacterAtATime)
{
    // Random mixes of letters, CR and LF produce every pairing of line ends. TextLines must give
    // the same text and endings as splitLines, line for line and in the same count.
    std::mt19937 random(7);
    const char alphabet[] = {'a', '\r', '\n', 'b'};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = std::uniform_int_distribution<int>(0, 30)(random); i > 0; --i)
            bytes += alphabet[std::uniform_int_distribution<int>(0, 3)(random)];
        const std::vector<ModelLine> expected = splitLines(bytes);
        platform::TextLines lines(bytes);
        size_t count = 0;
        for (platform::TextLine line; lines.next(line); ++count) {
            ASSERT_LT(count, expected.size()) << bytes.toStdString();
            ASSERT_EQ(line.text, expected[count].raw) << bytes.toStdString();
            ASSERT_EQ(line.ending, expected[count].ending) << bytes.toStdString();
        }
        ASSERT_EQ(count, expected.size()) << bytes.toStdString();
    }
}
