#pragma once

#include "platform/CodePage.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// A settings file with the semantics of the Windows profile functions that the
// program's files were written with: section and key names compare without
// case, the first match wins, leading blanks of a value are skipped, a value is
// replaced in place, a new key goes to the end of its section, and every line
// that is not touched (the .qzd statistics records among them) is kept byte for
// byte. Lines end at CR LF, LF or CR alone (see TextLines) and keep their own
// line ends. The document is loaded whole and saved whole, through a temporary
// file.
//
// The lines stay in the bytes they were read from; a document of a million
// statistics records costs little more than its bytes. Names are indexed at
// the first look-up.
//
// Text is in the code page given. Utf8CodePage is for files of our own, which
// older copies wrote in the system code page: content that is not valid UTF-8
// is read in that code page, and saved as UTF-8 from then on.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& content, int codePage = systemCodePage());

    // A missing or unreadable file loads as an empty document.
    static IniDocument load(const QString& path, int codePage = systemCodePage());
    // For a change that is saved back: a missing file loads as an empty
    // document, but one that exists and cannot be read gives nothing, since
    // saving over it would lose what it holds.
    static std::optional<IniDocument> loadForUpdate(const QString& path, int codePage = systemCodePage());

    std::optional<QString> value(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString& fallback) const;
    bool contains(QStringView section, QStringView key) const { return lookup(section, key) >= 0; }

    void setValue(QStringView section, QStringView key, QStringView value);
    // Keys (name, value) of one section, as setValue one after the other
    // would set them, for names that differ from each other without case,
    // none of which starts with "[", in a section named without blanks
    // around the name (a table of keys).
    void setValues(QStringView section, std::span<const std::pair<QString, QString>> values);
    bool removeKey(QStringView section, QStringView key);

    // Removes every line whose text (without its line end) matches; returns how many.
    qsizetype removeLines(const std::function<bool(QByteArrayView)>& matches);
    // Puts lines (each ended by CR LF, LF or CR) after the last non-blank line
    // of the section, which is added at the end when missing; they are written
    // with CR LF.
    void appendToSection(QStringView section, QByteArrayView lines);

    // Raw access for line-oriented readers such as the statistics records.
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    QByteArrayView line(qsizetype index) const { return text(m_lines[size_t(index)]); }

    // Whether the bytes may differ from those the document was made from: a
    // value set to what it held, or nothing removed, changes nothing.
    bool changed() const { return m_changed; }

    QByteArray toBytes() const;
    // Writes a temporary file beside the target and renames it; false on any failure.
    bool save(const QString& path) const;

private:
    enum class Kind : quint8 { Unknown, Other, Section, Key };
    // The line end of a line; None for a last line without one.
    enum class Ending : quint8 { None, Lf, Cr, CrLf };
    // A line is a slice of the bytes read, or of the bytes added since.
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        Ending ending = Ending::None;
        Kind kind = Kind::Unknown;
        bool added = false;
    };
    // A key line of the first occurrence of its section, filed by the hash of
    // its section's first line and its folded name.
    struct KeySlot {
        size_t hash = 0;
        qsizetype line = -1;
    };

    void parseContent();
    QByteArrayView text(const Line& line) const;
    Kind kindOf(const Line& line) const;
    QByteArrayView nameOf(const Line& line) const;
    Line addedLine(QByteArrayView text, Ending ending);
    void replaceValue(qsizetype index, QByteArrayView encodedValue);
    bool sameName(QByteArrayView name, QStringView folded) const;
    size_t nameHash(QByteArrayView name) const;
    qsizetype sectionOf(qsizetype line) const;
    qsizetype endOfSection(qsizetype sectionLine) const;
    qsizetype sectionStart(QStringView section) const;
    qsizetype lookup(QStringView section, QStringView key) const;
    qsizetype addSection(QStringView section);
    void insertLine(qsizetype index, const Line& line);
    void fileAddedLine(qsizetype index, qsizetype sectionStart);
    void rebuildIndex() const;
    void fileKey(qsizetype line, size_t hash) const;

    QByteArray m_content;
    QByteArray m_added;
    std::vector<Line> m_lines;
    int m_codePage = systemCodePage();
    bool m_changed = false;
    // Built at the first look-up and dropped by changes that move lines:
    // the first line of each section name, every section line in order, and
    // an open-addressing table of keys (its size a power of two).
    mutable bool m_indexValid = false;
    mutable bool m_asciiNames = true; // bytes below 0x80 are ASCII in the code page
    mutable QHash<QString, qsizetype> m_sectionIndex;
    // The section the last look-up asked for, as written, and its first line.
    mutable QString m_lastSection;
    mutable qsizetype m_lastSectionStart = -1;
    mutable bool m_lastSectionKnown = false;
    mutable std::vector<qsizetype> m_sectionLines;
    mutable std::vector<KeySlot> m_keySlots;
    mutable qsizetype m_keyCount = 0;
};

// A value as a key line is to hold it for reading to give it back: reading
// takes the blanks at the ends and then a pair of enclosing quotes off, so a
// value enclosed in quotes (blanks aside) gets one more pair. Every other
// value stands as it is, the blanks a number is padded with among them.
QByteArray quotedForReading(QByteArray value);

// The bytes of a file that a change is saved back to: a missing file holds
// none, but one that exists and cannot be read gives nothing, since saving
// over it would lose what it holds.
std::optional<QByteArray> readForUpdate(const QString& path);

// One key at a time, as the Windows profile functions do: the file is read on
// every call (nothing is cached) and rewritten on every write that changes it.
QString readProfileString(
    const QString& path, QStringView section, QStringView key, const QString& fallback, int codePage = systemCodePage());
bool writeProfileString(
    const QString& path, QStringView section, QStringView key, QStringView value, int codePage = systemCodePage());

} // namespace platform
