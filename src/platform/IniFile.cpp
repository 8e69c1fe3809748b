#include "platform/IniFile.h"

#include "platform/SaveFile.h"
#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

constexpr QByteArrayView CrLf = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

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

QString indexKey(QStringView section, QStringView key)
{
    return section.toString().toLower() + QChar(1) + key.toString().toLower();
}

// A value never carries a line end into the file: it would add lines.
QByteArray encodeValue(QStringView value, int codePage)
{
    QByteArray bytes = encode(value, codePage);
    bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

} // namespace

IniDocument::IniDocument(const QByteArray& original, int codePage)
    : m_codePage(codePage)
{
    const QByteArray content = codePage == Utf8CodePage && !original.isValidUtf8()
        ? encode(decode(original, systemCodePage()), Utf8CodePage)
        : original;
    m_lines = parseLines(content, codePage);
}

std::vector<IniDocument::Line> IniDocument::parseLines(QByteArrayView content, int codePage)
{
    std::vector<Line> lines;
    lines.reserve(size_t(content.count('\n') + 1));
    TextLines reader(content);
    for (TextLine line; reader.next(line);)
        lines.push_back(parseLine(line.text.toByteArray(), line.ending.toByteArray(), codePage));
    return lines;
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
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return IniDocument(file.readAll(), codePage);
    if (QFileInfo::exists(path))
        return std::nullopt;
    return IniDocument({}, codePage);
}

IniDocument::Line IniDocument::parseLine(QByteArray raw, QByteArray ending, int codePage)
{
    Line line{std::move(raw), std::move(ending), Kind::Other, {}};
    const QByteArrayView text = trimmed(line.raw);
    if (text.isEmpty())
        return line;
    if (text.front() == '[') {
        qsizetype close = text.indexOf(']');
        const QByteArrayView name = close < 0 ? text.sliced(1) : text.sliced(1, close - 1);
        line.kind = Kind::Section;
        line.name = decode(trimmed(name), codePage).toLower();
        return line;
    }
    const qsizetype equals = text.indexOf('=');
    line.kind = Kind::Key;
    line.name = decode(trimmed(equals < 0 ? text : text.first(equals)), codePage).toLower();
    return line;
}

void IniDocument::rebuildIndex() const
{
    m_sectionIndex.clear();
    m_keyIndex.clear();
    QString current;
    bool inFirstOccurrence = false;
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const Line& line = m_lines[size_t(i)];
        if (line.kind == Kind::Section) {
            current = line.name;
            inFirstOccurrence = !m_sectionIndex.contains(current);
            if (inFirstOccurrence)
                m_sectionIndex.insert(current, i);
        } else if (line.kind == Kind::Key && inFirstOccurrence) {
            const QString key = current + QChar(1) + line.name;
            if (!m_keyIndex.contains(key))
                m_keyIndex.insert(key, i);
        }
    }
    m_indexValid = true;
}

qsizetype IniDocument::sectionStart(QStringView section) const
{
    if (!m_indexValid)
        rebuildIndex();
    return m_sectionIndex.value(section.toString().toLower(), -1);
}

qsizetype IniDocument::lookup(QStringView section, QStringView key) const
{
    if (!m_indexValid)
        rebuildIndex();
    return m_keyIndex.value(indexKey(section, key), -1);
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const qsizetype index = lookup(section, key);
    if (index < 0)
        return std::nullopt;
    const QByteArrayView raw = m_lines[size_t(index)].raw;
    const qsizetype equals = raw.indexOf('=');
    if (equals < 0)
        return QString();
    QByteArrayView value = trimmed(raw.sliced(equals + 1));
    // The profile functions drop one pair of enclosing quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return decode(value, m_codePage);
}

QString IniDocument::value(QStringView section, QStringView key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniDocument::insertLine(qsizetype index, Line line)
{
    if (index == lineCount() && !m_lines.empty() && m_lines.back().ending.isEmpty())
        m_lines.back().ending = CrLf.toByteArray();
    const bool atEnd = index == lineCount();
    m_lines.insert(m_lines.begin() + index, std::move(line));
    if (!atEnd) {
        m_indexValid = false;
        return;
    }
    // Appending keeps the index valid without a full rebuild.
    if (!m_indexValid)
        return;
    const Line& added = m_lines.back();
    if (added.kind == Kind::Section) {
        if (!m_sectionIndex.contains(added.name))
            m_sectionIndex.insert(added.name, index);
        else
            m_indexValid = false;
    } else if (added.kind == Kind::Key) {
        m_indexValid = false;
    }
}

// After the section's last non-blank line, so blank lines before the next section stay there.
qsizetype IniDocument::endOfSection(qsizetype start) const
{
    qsizetype end = start + 1;
    for (qsizetype i = start + 1; i < lineCount() && m_lines[size_t(i)].kind != Kind::Section; ++i) {
        if (!trimmed(m_lines[size_t(i)].raw).isEmpty())
            end = i + 1;
    }
    return end;
}

void IniDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray encodedValue = encodeValue(value, m_codePage);
    const qsizetype existing = lookup(section, key);
    if (existing >= 0) {
        Line& line = m_lines[size_t(existing)];
        const qsizetype equals = line.raw.indexOf('=');
        const QByteArrayView keyText = trimmed(equals < 0 ? QByteArrayView(line.raw) : QByteArrayView(line.raw).first(equals));
        line.raw = keyText.toByteArray() + '=' + encodedValue;
        return;
    }
    Line newLine{encode(key, m_codePage) + '=' + encodedValue, CrLf.toByteArray(), Kind::Key, key.toString().toLower()};
    qsizetype start = sectionStart(section);
    if (start < 0) {
        insertLine(lineCount(),
            Line{'[' + encode(section, m_codePage) + ']', CrLf.toByteArray(), Kind::Section, section.toString().toLower()});
        start = lineCount() - 1;
    }
    const qsizetype insertAt = endOfSection(start);
    const bool wasValid = m_indexValid;
    const bool atEnd = insertAt == lineCount();
    insertLine(insertAt, std::move(newLine));
    if (wasValid && atEnd) {
        m_keyIndex.insert(indexKey(section, key), insertAt);
        m_indexValid = true;
    }
}

bool IniDocument::removeKey(QStringView section, QStringView key)
{
    const qsizetype index = lookup(section, key);
    if (index < 0)
        return false;
    m_lines.erase(m_lines.begin() + index);
    m_indexValid = false;
    return true;
}

qsizetype IniDocument::removeLines(const std::function<bool(QByteArrayView)>& matches)
{
    const auto removed = std::erase_if(m_lines, [&](const Line& line) { return matches(line.raw); });
    if (removed > 0)
        m_indexValid = false;
    return qsizetype(removed);
}

void IniDocument::appendToSection(QStringView section, QByteArrayView lines)
{
    std::vector<Line> added = parseLines(lines, m_codePage);
    if (added.empty())
        return;
    for (Line& line : added)
        line.ending = CrLf.toByteArray();
    qsizetype start = sectionStart(section);
    if (start < 0) {
        insertLine(lineCount(),
            Line{'[' + encode(section, m_codePage) + ']', CrLf.toByteArray(), Kind::Section, section.toString().toLower()});
        start = lineCount() - 1;
    }
    const qsizetype at = endOfSection(start);
    if (at == lineCount() && m_lines.back().ending.isEmpty())
        m_lines.back().ending = CrLf.toByteArray();
    m_lines.insert(m_lines.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    m_indexValid = false;
}

QByteArrayView IniDocument::line(qsizetype index) const
{
    return m_lines[size_t(index)].raw;
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.raw.size() + line.ending.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const Line& line : m_lines)
        bytes.append(line.raw).append(line.ending);
    return bytes;
}

bool IniDocument::save(const QString& path) const
{
    return saveFileAtomically(path, toBytes());
}

QString readProfileString(const QString& path, QStringView section, QStringView key, const QString& fallback, int codePage)
{
    return IniDocument::load(path, codePage).value(section, key, fallback);
}

bool writeProfileString(const QString& path, QStringView section, QStringView key, QStringView value, int codePage)
{
    std::optional<IniDocument> document = IniDocument::loadForUpdate(path, codePage);
    if (!document)
        return false;
    document->setValue(section, key, value);
    return document->save(path);
}

} // namespace platform
