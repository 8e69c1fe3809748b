#include "deck/ProgramIni.h"

#include "deck/Globals.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"

namespace {
constexpr qsizetype MaxIniString = 256;
constexpr qsizetype MaxIniInt = 10;
} // namespace

// The program settings file as a scope read it, and the bytes it holds.
struct TProgramIniDocument {
    QString path;
    bool readable = true; // read, or missing
    QByteArray onDisk;
    platform::IniDocument document;

    explicit TProgramIniDocument(const QString& file)
        : path(file)
    {
        read();
    }
    void read()
    {
        const std::optional<QByteArray> bytes = platform::readForUpdate(path);
        readable = bytes.has_value();
        onDisk = bytes.value_or(QByteArray());
        document = platform::IniDocument(onDisk, ProgramIniCodePage);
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

TProgramIniScope::~TProgramIniScope()
{
    if (m_opened)
        Globals().ProgramIniOpen.reset();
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
    return ReadIniValue(key, QString()).left(MaxIniString);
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
    TGlobals& g = Globals();
    TProgramIniDocument* open = openDocument();
    if (!open) {
        g.IniWriteOk = platform::writeProfileString(g.IniFile, g.IniSection, key, text, ProgramIniCodePage);
        return g.IniWriteOk;
    }
    // A file that cannot be read is not written over, as without a scope.
    if (!open->readable) {
        g.IniWriteOk = false;
        return false;
    }
    open->document.setValue(g.IniSection, key, text);
    const QByteArray bytes = open->document.toBytes();
    g.IniWriteOk = bytes == open->onDisk || platform::saveFileAtomically(open->path, bytes);
    // What was not written is not kept either: the scope reads what the file holds.
    if (g.IniWriteOk)
        open->onDisk = bytes;
    else
        open->read();
    return g.IniWriteOk;
}
