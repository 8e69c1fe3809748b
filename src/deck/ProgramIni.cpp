#include "deck/ProgramIni.h"

#include "deck/Globals.h"
#include "deck/StringUtils.h"
#include "deck/WriteFailures.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"

#include <optional>
#include <utility>

namespace {
constexpr qsizetype MaxIniString = 256;
constexpr qsizetype MaxIniInt = 10;
} // namespace

// The program settings file as a scope read it, and the bytes it holds; or
// bytes given in its place, which writes keep in memory.
struct TProgramIniDocument {
    QString path;
    bool inMemory = false;
    bool readable = true; // read, or missing
    QByteArray onDisk;
    platform::IniDocument document;

    explicit TProgramIniDocument(const QString& file)
        : path(file)
    {
        read();
    }
    TProgramIniDocument(const QString& file, const QByteArray& content)
        : path(file)
        , inMemory(true)
    {
        take(content);
    }
    void read()
    {
        const std::optional<QByteArray> bytes = platform::readForUpdate(path);
        take(bytes.value_or(QByteArray()));
        readable = bytes.has_value();
    }
    void take(const QByteArray& bytes)
    {
        readable = true;
        onDisk = bytes;
        document = platform::IniDocument(onDisk, ProgramIniCodePage);
    }
    // Writes the document when it holds other bytes than the file; false when
    // it could not, and then what the file holds is read again. Bytes held in
    // memory are the document itself.
    bool write()
    {
        if (!readable)
            return false;
        if (inMemory)
            return true;
        const QByteArray bytes = document.toBytes();
        if (bytes == onDisk || platform::saveFileAtomically(path, bytes)) {
            onDisk = bytes;
            return true;
        }
        read();
        return false;
    }
};

namespace {

// The document of the scope that holds the file, if any.
TProgramIniDocument* openDocument()
{
    const TGlobals& g = Globals();
    return g.ProgramIniOpen && g.ProgramIniOpen->path == g.IniFile ? g.ProgramIniOpen.get() : nullptr;
}

} // namespace

TProgramIniScope::TProgramIniScope()
{
    TGlobals& g = Globals();
    if (g.ProgramIniOpen)
        return;
    g.ProgramIniOpen = std::make_shared<TProgramIniDocument>(g.IniFile);
    m_opened = true;
}

TProgramIniScope::TProgramIniScope(const QByteArray& content)
    : m_opened(true)
{
    TGlobals& g = Globals();
    m_outer = std::exchange(g.ProgramIniOpen, std::make_shared<TProgramIniDocument>(g.IniFile, content));
}

TProgramIniScope::~TProgramIniScope()
{
    if (m_opened)
        Globals().ProgramIniOpen = std::move(m_outer);
}

QByteArray TProgramIniScope::bytes() const
{
    const TProgramIniDocument* open = openDocument();
    return open ? open->document.toBytes() : QByteArray();
}

int ReadIniInt(const QString& key)
{
    bool ok = false;
    const int value = ReadIniString(key).toInt(&ok);
    return ok ? value : IniAbsent;
}

int ReadIniIntWithDefault(const QString& key, int fallback)
{
    const int value = ReadIniInt(key);
    if (value != IniAbsent)
        return value;
    WriteIniInt(key, fallback);
    return fallback;
}

QString ReadIniString(const QString& key)
{
    return CutSettingValue(ReadIniValue(key, QString()), MaxIniString);
}

QString ReadIniValue(const QString& key, const QString& fallback)
{
    const TGlobals& g = Globals();
    if (const TProgramIniDocument* open = openDocument())
        return open->document.value(g.IniSection, key, fallback);
    return platform::readProfileString(g.IniFile, g.IniSection, key, fallback, ProgramIniCodePage);
}

bool WriteIniInt(const QString& key, qint64 value)
{
    return WriteIniString(key, QString::number(value).left(MaxIniInt));
}

bool WriteIniString(const QString& key, const QString& text)
{
    const std::pair<QString, QString> value{key, text};
    return WriteIniStrings({&value, 1});
}

bool WriteIniStrings(std::span<const std::pair<QString, QString>> values)
{
    TGlobals& g = Globals();
    std::optional<TProgramIniDocument> unscoped;
    TProgramIniDocument* open = openDocument();
    if (!open)
        open = &unscoped.emplace(g.IniFile);
    // A file that cannot be read is not written over; what was not written is
    // not kept either.
    if (open->readable)
        open->document.setValues(g.IniSection, values);
    const bool written = open->write();
    if (!written && !std::exchange(g.IniWriteFailureTold, true))
        ReportSettingsNotKept(g.IniFile);
    return written;
}
