/*
 * Reads and edits INI profile files in a given code page, changing only the lines that are set,
 * added or removed. IniDocument keeps the file's bytes and a list of lines that refer to them by
 * offset; set and added lines refer instead to a second buffer, so toBytes writes every untouched
 * line back byte for byte. Look-ups go through an index built on demand: each section's first line
 * by folded name, and an open-addressing table of the keys in each section's first occurrence.
 * Edits that only append keep the index; others mark it stale for the next look-up to rebuild.
 * readProfileString and writeProfileString wrap a whole load with a look-up, or a load, update and
 * save.
 */
#include "platform/IniFile.h"

#include "platform/SaveFile.h"
#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <string_view>

namespace platform {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only space and tab are blanks; any other whitespace stays part of a name or value.
QByteArrayView trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// A value never carries a line end into the file: it would add lines.
QByteArray encodeValue(QStringView value, int codePage)
{
    QByteArray bytes = encode(value, codePage);
    bytes.replace('\r', ' ').replace('\n', ' ');
    // quotedForReading keeps the quote stripping in value() from removing quotes that belong to
    // the value.
    return quotedForReading(std::move(bytes));
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// FNV-1a over the UTF-16 units of a name folded to lower case.
constexpr size_t HashSeed = 14695981039346656037ULL;
constexpr size_t HashPrime = 1099511628211ULL;

// Must give the same hash as hashAscii for an ASCII name: both fold to lower case and feed the
// same unit values, so a key filed from file bytes is found from a QString.
size_t hashUnits(QStringView folded)
{
    size_t hash = HashSeed;
    for (const char16_t unit : std::u16string_view(folded.utf16(), size_t(folded.size())))
        hash = (hash ^ unit) * HashPrime;
    return hash;
}

size_t hashAscii(QByteArrayView name)
{
    size_t hash = HashSeed;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(asciiLower(c))) * HashPrime;
    return hash;
}

// A name folded to lower case. An ASCII name of a few dozen characters (every
// key the program reads) is folded into room of its own, so that a look-up
// makes no string.
class FoldedName {
public:
    // The fast path copies units while they are ASCII, folding each; a name over 64 units or with
    // any non-ASCII unit falls through to QString::toLower. Example: "Size" becomes size in
    // m_units and no string is made.
    explicit FoldedName(QStringView name)
    {
        const std::u16string_view units(name.utf16(), size_t(name.size()));
        if (units.size() <= std::size(m_units)) {
            size_t i = 0;
            for (; i < units.size() && units[i] < 0x80; ++i)
                m_units[i] = char16_t(asciiLower(char(units[i])));
            if (i == units.size()) {
                m_view = QStringView(m_units, name.size());
                return;
            }
        }
        m_other = name.toString().toLower();
        m_view = m_other;
    }
    // Copying is deleted because m_view may point into this object's own m_units; a copy would
    // still view the original's buffer.
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;

    QStringView view() const { return m_view; }

private:
    char16_t m_units[64];
    QString m_other;
    QStringView m_view;
};

// A key's hash within the section whose first line is given.
size_t keyHash(qsizetype sectionLine, size_t nameHash)
{
    // Mixing in the section's first line keeps equal names in different sections apart in the one
    // table; the section is still checked on a match, since hashes can collide.
    return nameHash ^ (size_t(sectionLine) * 0x9E3779B97F4A7C15ULL);
}

// The bytes of each line end, in the order of IniDocument::Ending.
constexpr QByteArrayView EndingBytes[] = {"", "\n", "\r", "\r\n"};

} // namespace

// A UTF-8 document whose bytes are not valid UTF-8 is read as the system code page and converted
// to UTF-8 once, so it is edited and saved as UTF-8.
IniDocument::IniDocument(const QByteArray& original, int codePage)
    : m_content(
        codePage == Utf8CodePage && !original.isValidUtf8() ? encode(decode(original, systemCodePage()), Utf8CodePage) : original)
    , m_codePage(codePage)
{
    parseContent();
}

void IniDocument::parseContent()
{
    // Reserves one line per 48 bytes as an estimate; more lines just grow the vector.
    m_lines.reserve(size_t(m_content.size() / 48 + 1));
    TextLines reader(m_content);
    for (TextLine read; reader.next(read);) {
        Line line;
        // Lines hold offsets rather than pointers: m_added grows and may move, and text() resolves
        // the offset against the right buffer on each call.
        line.start = read.text.data() - m_content.constData();
        line.length = read.text.size();
        // Two ending bytes are CR LF, a single LF is Lf, and any other single byte is Cr.
        line.ending = read.ending.isEmpty() ? Ending::None
            : read.ending.size() == 2       ? Ending::CrLf
            : read.ending.front() == '\n'   ? Ending::Lf
                                            : Ending::Cr;
        line.kind = kindOf(line);
        m_lines.push_back(line);
    }
}

IniDocument IniDocument::load(const QString& path, int codePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument({}, codePage);
    return IniDocument(file.readAll(), codePage);
}

std::optional<IniDocument> IniDocument::loadForUpdate(const QString& path, int codePage)
{
    // Unlike load, a file that exists but cannot be read ends the update, so it is not replaced by
    // one holding only the new value.
    const std::optional<QByteArray> bytes = readForUpdate(path);
    if (!bytes)
        return std::nullopt;
    return IniDocument(*bytes, codePage);
}

QByteArrayView IniDocument::text(const Line& line) const
{
    return QByteArrayView((line.added ? m_added : m_content).constData() + line.start, line.length);
}

IniDocument::Kind IniDocument::kindOf(const Line& line) const
{
    const QByteArrayView bytes = text(line);
    qsizetype first = 0;
    while (first < bytes.size() && isBlank(bytes[first]))
        ++first;
    // A blank line is Other; any other line not starting with '[' counts as a key line, whether or
    // not it holds '='.
    if (first == bytes.size())
        return Kind::Other;
    return bytes[first] == '[' ? Kind::Section : Kind::Key;
}

// The name of a section or key line as written, without its blanks.
QByteArrayView IniDocument::nameOf(const Line& line) const
{
    // Example: "  [Deck ] x" gives Deck and " Size = 12" gives Size; a section line without ']'
    // takes the rest of the line as its name.
    const QByteArrayView bytes = trimmed(text(line));
    if (line.kind == Kind::Section) {
        const qsizetype close = bytes.indexOf(']');
        return trimmed(close < 0 ? bytes.sliced(1) : bytes.sliced(1, close - 1));
    }
    const qsizetype equals = bytes.indexOf('=');
    return trimmed(equals < 0 ? bytes : bytes.first(equals));
}

IniDocument::Line IniDocument::addedLine(QByteArrayView bytes, Ending ending)
{
    Line line;
    // The text is appended to m_added and the line refers to it by offset; those bytes stay in the
    // buffer even when the line is replaced or removed.
    line.start = m_added.size();
    line.length = bytes.size();
    line.ending = ending;
    line.added = true;
    m_added.append(bytes);
    line.kind = kindOf(line);
    return line;
}

size_t IniDocument::nameHash(QByteArrayView name) const
{
    // The byte path holds only when m_asciiNames says the code page maps ASCII bytes to the same
    // characters; rebuildIndex sets it, and this runs only once the index has been built.
    if (m_asciiNames && isAscii(name))
        return hashAscii(name);
    return hashUnits(decode(name, m_codePage).toLower());
}

bool IniDocument::sameName(QByteArrayView name, QStringView folded) const
{
    if (m_asciiNames && isAscii(name)) {
        const std::u16string_view units(folded.utf16(), size_t(folded.size()));
        return size_t(name.size()) == units.size()
            && std::equal(name.begin(), name.end(), units.begin(), [](char c, char16_t unit) { return asciiLower(c) == unit; });
    }
    return decode(name, m_codePage).toLower() == folded;
}

// The first line of the section the line lies in, or -1 before any section.
qsizetype IniDocument::sectionOf(qsizetype line) const
{
    const auto after = std::lower_bound(m_sectionLines.begin(), m_sectionLines.end(), line);
    return after == m_sectionLines.begin() ? -1 : *(after - 1);
}

void IniDocument::fileKey(qsizetype line, size_t hash) const
{
    // Linear probing; the table's size is a power of two, so the mask wraps the position.
    const size_t mask = m_keySlots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        KeySlot& slot = m_keySlots[at];
        // An empty slot ends the probe; the key takes it and counts toward the load fileAddedLine
        // checks.
        if (slot.line < 0) {
            slot = {hash, line};
            ++m_keyCount;
            return;
        }
        // The first key of a name wins; lines are filed in order.
        if (slot.hash == hash && sectionOf(slot.line) == sectionOf(line)
            && sameName(nameOf(m_lines[size_t(slot.line)]), decode(nameOf(m_lines[size_t(line)]), m_codePage).toLower()))
            return;
    }
}

void IniDocument::rebuildIndex() const
{
    // All 128 ASCII bytes; when the code page decodes them to themselves, ASCII names can be
    // hashed and compared as bytes.
    static const QByteArray ascii = [] {
        QByteArray bytes(0x80, Qt::Uninitialized);
        for (int c = 0; c < 0x80; ++c)
            bytes[c] = char(c);
        return bytes;
    }();
    m_asciiNames = decode(ascii, m_codePage) == QLatin1String(ascii);
    m_sectionIndex.clear();
    m_lastSectionKnown = false;
    m_sectionLines.clear();
    qsizetype keys = 0;
    // First pass: the section lines that sectionOf needs and the key count that sizes the table.
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const Kind kind = m_lines[size_t(i)].kind;
        if (kind == Kind::Section)
            m_sectionLines.push_back(i);
        keys += kind == Kind::Key ? 1 : 0;
    }
    // The table gets the key count plus a third plus 16, rounded up to a power of two: 30 keys
    // give 30 + 10 + 16 = 56, so 64 slots. Slots always outnumber keys, so every probe meets an
    // empty slot and stops.
    m_keySlots.assign(std::bit_ceil(size_t(keys + keys / 3 + 16)), KeySlot{});
    m_keyCount = 0;
    m_indexValid = true;
    qsizetype section = -1; // the first line of the section, while in its first occurrence
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const Line& line = m_lines[size_t(i)];
        if (line.kind == Kind::Section) {
            const QString name = decode(nameOf(line), m_codePage).toLower();
            // A name seen before sets section to -1, so the keys under a repeated header go
            // unfiled and look-ups find only the first occurrence's keys; keys before any section
            // go unfiled too.
            section = m_sectionIndex.contains(name) ? -1 : i;
            if (section >= 0)
                m_sectionIndex.insert(name, i);
        } else if (line.kind == Kind::Key && section >= 0) {
            fileKey(i, keyHash(section, nameHash(nameOf(line))));
        }
    }
}

qsizetype IniDocument::sectionStart(QStringView section) const
{
    if (!m_indexValid)
        rebuildIndex();
    // Nearly every look-up asks for the section the last one asked for.
    if (!m_lastSectionKnown || section != m_lastSection) {
        m_lastSection = section.toString();
        m_lastSectionStart = m_sectionIndex.value(m_lastSection.toLower(), -1);
        m_lastSectionKnown = true;
    }
    return m_lastSectionStart;
}

qsizetype IniDocument::lookup(QStringView section, QStringView key) const
{
    const qsizetype start = sectionStart(section);
    if (start < 0)
        return -1;
    // The key is folded without allocating in most cases and hashed with hashUnits, which agrees
    // with nameHash on the filed name.
    const FoldedName name(key);
    const QStringView folded = name.view();
    const size_t hash = keyHash(start, hashUnits(folded));
    const size_t mask = m_keySlots.size() - 1;
    for (size_t at = hash & mask; m_keySlots[at].line >= 0; at = (at + 1) & mask) {
        const KeySlot& slot = m_keySlots[at];
        // The section is checked through sectionOf, since an equal hash can come from a key in
        // another section.
        if (slot.hash == hash && sectionOf(slot.line) == start && sameName(nameOf(m_lines[size_t(slot.line)]), folded))
            return slot.line;
    }
    return -1;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const qsizetype index = lookup(section, key);
    if (index < 0)
        return std::nullopt;
    const QByteArrayView raw = line(index);
    const qsizetype equals = raw.indexOf('=');
    // A key line without '=' gives an empty value rather than none.
    if (equals < 0)
        return QString();
    QByteArrayView value = trimmed(raw.sliced(equals + 1));
    // The profile functions drop one pair of enclosing quotes.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return decode(value, m_codePage);
}

QString IniDocument::value(QStringView section, QStringView key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

// A line inserted anywhere but at the end moves the lines after it, and the
// index goes; one appended keeps it.
void IniDocument::insertLine(qsizetype index, const Line& line)
{
    // A last line without an ending gets CR LF before a line follows it, or the two would join.
    if (index == lineCount() && !m_lines.empty() && m_lines.back().ending == Ending::None)
        m_lines.back().ending = Ending::CrLf;
    if (index != lineCount())
        m_indexValid = false;
    m_lines.insert(m_lines.begin() + index, line);
    m_changed = true;
}

qsizetype IniDocument::addSection(QStringView section)
{
    const qsizetype index = lineCount();
    // The new section always goes at the end, so the index stays valid: its line is the largest,
    // which keeps m_sectionLines sorted.
    insertLine(index, addedLine('[' + encode(section, m_codePage) + ']', Ending::CrLf));
    if (m_indexValid) {
        m_sectionLines.push_back(index);
        const QString name = decode(nameOf(m_lines.back()), m_codePage).toLower();
        // A name the index already holds keeps its first section, as in rebuildIndex.
        if (!m_sectionIndex.contains(name))
            m_sectionIndex.insert(name, index);
        // Clears the cache, which may hold -1 for this very section.
        m_lastSectionKnown = false;
    }
    return index;
}

// After the section's last non-blank line, so blank lines before the next section stay there.
qsizetype IniDocument::endOfSection(qsizetype start) const
{
    if (!m_indexValid)
        rebuildIndex();
    const auto next = std::upper_bound(m_sectionLines.begin(), m_sectionLines.end(), start);
    qsizetype end = next == m_sectionLines.end() ? lineCount() : *next;
    while (end > start + 1 && m_lines[size_t(end - 1)].kind == Kind::Other)
        --end;
    return end;
}

void IniDocument::replaceValue(qsizetype index, QByteArrayView encodedValue)
{
    const QByteArrayView raw = line(index);
    const qsizetype equals = raw.indexOf('=');
    const QByteArrayView name = trimmed(equals < 0 ? raw : raw.first(equals));
    // A line that holds the value as it would be written stays as it is.
    if (equals == name.size() && raw.sliced(equals + 1) == encodedValue)
        return;
    const QByteArray replaced = name.toByteArray().append('=').append(encodedValue);
    Line& old = m_lines[size_t(index)];
    // The line keeps its place, its ending and its name as written, so the index needs no change.
    old = addedLine(replaced, old.ending);
    m_changed = true;
}

void IniDocument::setValues(QStringView section, std::span<const std::pair<QString, QString>> values)
{
    // The new keys go in together: one at a time, each would move the lines
    // after the section and make the index be built again for the next.
    QByteArray added;
    for (const auto& [key, value] : values) {
        const QByteArray encodedValue = encodeValue(value, m_codePage);
        // New keys gather with CR LF endings; they are not yet in the document, so lookup sees
        // only the lines already there.
        if (const qsizetype existing = lookup(section, key); existing >= 0)
            replaceValue(existing, encodedValue);
        else
            added.append(encode(key, m_codePage)).append('=').append(encodedValue).append("\r\n");
    }
    appendToSection(section, added);
}

void IniDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray encodedValue = encodeValue(value, m_codePage);
    const qsizetype existing = lookup(section, key);
    if (existing >= 0) {
        replaceValue(existing, encodedValue);
        return;
    }
    // A missing section is made at the end of the file; the key then goes after the section's last
    // non-blank line.
    qsizetype start = sectionStart(section);
    if (start < 0)
        start = addSection(section);
    const qsizetype insertAt = endOfSection(start);
    insertLine(insertAt, addedLine(encode(key, m_codePage) + '=' + encodedValue, Ending::CrLf));
    // Files the new key at insertAt so the index can stay valid; after an insert that moved lines
    // it returns at once.
    fileAddedLine(insertAt, start);
}

// A line added where no line moved keeps the index: a key is filed while the
// table is at most three quarters full, a line that is neither key nor
// section needs nothing.
void IniDocument::fileAddedLine(qsizetype index, qsizetype sectionStart)
{
    if (!m_indexValid)
        return;
    const Line& line = m_lines[size_t(index)];
    // Example: with 64 slots keys are filed up to 48, since 4 × 48 = 192 is not above 192; the
    // 49th marks the index stale, and the next look-up rebuilds a larger table.
    if (line.kind == Kind::Section || (line.kind == Kind::Key && 4 * (m_keyCount + 1) > 3 * qsizetype(m_keySlots.size())))
        m_indexValid = false;
    else if (line.kind == Kind::Key)
        fileKey(index, keyHash(sectionStart, nameHash(nameOf(line))));
}

bool IniDocument::removeKey(QStringView section, QStringView key)
{
    const qsizetype index = lookup(section, key);
    if (index < 0)
        return false;
    // The later lines shift, so the index is rebuilt at the next look-up; the removed line's bytes
    // stay in their buffer.
    m_lines.erase(m_lines.begin() + index);
    m_indexValid = false;
    m_changed = true;
    return true;
}

qsizetype IniDocument::removeLines(const std::function<bool(QByteArrayView)>& matches)
{
    // matches sees each line's bytes without the ending; every matching line goes in one pass.
    const auto removed = std::erase_if(m_lines, [&](const Line& line) { return matches(text(line)); });
    if (removed > 0) {
        m_indexValid = false;
        m_changed = true;
    }
    return qsizetype(removed);
}

void IniDocument::appendToSection(QStringView section, QByteArrayView lines)
{
    // The lines' bytes are added once; each line is a slice of them.
    const qsizetype base = m_added.size();
    m_added.append(lines);
    std::vector<Line> added;
    TextLines reader(QByteArrayView(m_added).sliced(base));
    for (TextLine read; reader.next(read);) {
        Line line;
        line.start = read.text.data() - m_added.constData();
        line.length = read.text.size();
        // Every added line gets CR LF, whatever ending the given bytes used.
        line.ending = Ending::CrLf;
        line.added = true;
        line.kind = kindOf(line);
        added.push_back(line);
    }
    // With no lines, no section is made either.
    if (added.empty())
        return;
    qsizetype start = sectionStart(section);
    if (start < 0)
        start = addSection(section);
    const qsizetype at = endOfSection(start);
    if (at == lineCount() && m_lines.back().ending == Ending::None)
        m_lines.back().ending = Ending::CrLf;
    // Read before the insert, which changes lineCount.
    const bool atTheEnd = at == lineCount();
    m_lines.insert(m_lines.begin() + at, added.begin(), added.end());
    m_changed = true;
    if (!atTheEnd)
        m_indexValid = false;
    // Files each new line while the index lasts; once one makes it stale, the rest return at once.
    for (qsizetype index = at; index < at + qsizetype(added.size()); ++index)
        fileAddedLine(index, start);
}

QByteArray IniDocument::toBytes() const
{
    // Sizes the result first, so it is allocated once and filled without growing.
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.length + EndingBytes[size_t(line.ending)].size();
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    for (const Line& line : m_lines) {
        const QByteArrayView raw = text(line);
        out = std::copy(raw.begin(), raw.end(), out);
        const QByteArrayView ending = EndingBytes[size_t(line.ending)];
        out = std::copy(ending.begin(), ending.end(), out);
    }
    return bytes;
}

bool IniDocument::save(const QString& path) const
{
    return saveFileAtomically(path, toBytes());
}

QByteArray quotedForReading(QByteArray value)
{
    const QByteArrayView read = trimmed(value);
    // Example: 'x' becomes "'x'", which value() reads back as 'x' after dropping the outer pair; a
    // value not enclosed in matching quotes is left as is.
    if (read.size() >= 2 && isQuote(read.front()) && read.back() == read.front())
        return '"' + value + '"';
    return value;
}

std::optional<QByteArray> readForUpdate(const QString& path)
{
    QFile file(path);
    // Gives the bytes, nothing when the file exists but cannot be read, or empty bytes when it is
    // missing, so an update creates it.
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    if (QFileInfo::exists(path))
        return std::nullopt;
    return QByteArray();
}

QString readProfileString(const QString& path, QStringView section, QStringView key, const QString& fallback, int codePage)
{
    // Each call loads and parses the whole file.
    return IniDocument::load(path, codePage).value(section, key, fallback);
}

bool writeProfileString(const QString& path, QStringView section, QStringView key, QStringView value, int codePage)
{
    std::optional<IniDocument> document = IniDocument::loadForUpdate(path, codePage);
    if (!document)
        return false;
    document->setValue(section, key, value);
    // A write that leaves the file as it is has nothing to write.
    return !document->changed() || document->save(path);
}

} // namespace platform
