#pragma once

#include "platform/CodePage.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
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
    bool removeKey(QStringView section, QStringView key);

    // Removes every line whose text (without its line end) matches; returns how many.
    qsizetype removeLines(const std::function<bool(QByteArrayView)>& matches);
    // Puts lines (each ended by CR LF, LF or CR) after the last non-blank line
    // of the section, which is added at the end when missing; they are written
    // with CR LF.
    void appendToSection(QStringView section, QByteArrayView lines);

    // Raw access for line-oriented readers such as the statistics records.
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    QByteArrayView line(qsizetype index) const;

    QByteArray toBytes() const;
    // Writes a temporary file beside the target and renames it; false on any failure.
    bool save(const QString& path) const;

private:
    enum class Kind : unsigned char { Other, Section, Key };
    struct Line {
        QByteArray raw; // the line as it stands, without its line end
        QByteArray ending; // "\r\n", "\n", "\r" or empty for a last line without one
        Kind kind = Kind::Other;
        QString name; // section or key name, folded to lower case
    };

    static Line parseLine(QByteArray raw, QByteArray ending, int codePage);
    static std::vector<Line> parseLines(QByteArrayView content, int codePage);
    qsizetype endOfSection(qsizetype sectionLine) const;
    qsizetype sectionStart(QStringView section) const;
    qsizetype lookup(QStringView section, QStringView key) const;
    void insertLine(qsizetype index, Line line);
    void rebuildIndex() const;

    std::vector<Line> m_lines;
    int m_codePage = systemCodePage();
    // First line of each section and first key line per (section, key); rebuilt lazily.
    mutable QHash<QString, qsizetype> m_sectionIndex;
    mutable QHash<QString, qsizetype> m_keyIndex;
    mutable bool m_indexValid = false;
};

// One key at a time, as the Windows profile functions do: the file is read on
// every call (nothing is cached) and rewritten on every write.
QString readProfileString(
    const QString& path, QStringView section, QStringView key, const QString& fallback, int codePage = systemCodePage());
bool writeProfileString(
    const QString& path, QStringView section, QStringView key, QStringView value, int codePage = systemCodePage());

} // namespace platform
