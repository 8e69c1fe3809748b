#include "deck/ProgramIni.h"

#include "deck/Globals.h"
#include "platform/IniFile.h"

namespace {
constexpr qsizetype MaxIniString = 256;
constexpr qsizetype MaxIniInt = 10;
} // namespace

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
    const TGlobals& g = Globals();
    return platform::readProfileString(g.IniFile, g.IniSection, key, QString(), ProgramIniCodePage).left(MaxIniString);
}

bool WriteIniInt(const QString& key, qint64 value)
{
    return WriteIniString(key, QString::number(value).left(MaxIniInt));
}

bool WriteIniString(const QString& key, const QString& text)
{
    TGlobals& g = Globals();
    g.IniWriteOk = platform::writeProfileString(g.IniFile, g.IniSection, key, text, ProgramIniCodePage);
    return g.IniWriteOk;
}
