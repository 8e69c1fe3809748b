#include "deck/UsedFile.h"

#include "deck/Globals.h"
#include "deck/ProgramIni.h"
#include "platform/WinPath.h"

#include <QDir>

#include <functional>

namespace {

QString KeyOf(int slot)
{
    return QStringLiteral("UsedFilePath") + QString::number(slot + 1);
}

// The last slot holding the path itself, else the last holding a path of the
// same file; -1 when none. The path itself comes first: a deck just deleted
// would otherwise be found as a namesake in another case that is still there.
int FindUsedFile(const QString& path)
{
    const auto& list = Globals().UsedFiles;
    const auto lastSlot = [&](auto same) {
        for (int slot = UsedFileCount - 1; slot >= 0; --slot) {
            if (!list[size_t(slot)].isEmpty() && same(list[size_t(slot)], path))
                return slot;
        }
        return -1;
    };
    const int itself = lastSlot(std::equal_to<QString>());
    return itself >= 0 ? itself : lastSlot(platform::winpath::sameFile);
}

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// Length of the leading component up to and including its separator; 0 when none is left.
qsizetype ComponentLength(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsSeparator(text[i]))
            return i + 1;
    }
    return 0;
}

// The drive ("C:\") or the root ("/") that a shortened path keeps in front.
QString RootOf(QStringView folder)
{
    if (folder.size() >= 3 && folder[1] == u':' && IsSeparator(folder[2]))
        return folder.first(3).toString();
    return folder.first(qMin<qsizetype>(1, folder.size())).toString();
}

bool IsUnderHome(QStringView path, const QString& home)
{
    return home.size() > 1 && path.size() > home.size() + 1 && path.startsWith(home) && IsSeparator(path[home.size()]);
}

// A menu shows "&" as the mark of its access key, "&&" as the character.
QString MenuText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void LoadUsedFiles()
{
    const TProgramIniScope programIni;
    TGlobals& g = Globals();
    g.HighestUsedFileSlot = 0;
    for (int slot = 0; slot < UsedFileCount; ++slot) {
        g.UsedFiles[size_t(slot)] = ReadIniString(KeyOf(slot));
        if (!g.UsedFiles[size_t(slot)].isEmpty())
            g.HighestUsedFileSlot = slot + 1;
    }
}

void AddUsedFile(const QString& path)
{
    const TProgramIniScope programIni;
    LoadUsedFiles();
    auto& list = Globals().UsedFiles;
    const int found = FindUsedFile(path);
    for (int slot = found >= 0 ? found : UsedFileCount; slot > 0; --slot)
        list[size_t(slot)] = list[size_t(slot - 1)];
    list[0] = path;
    for (int slot = 0; slot < UsedFileCount; ++slot) {
        if (!list[size_t(slot)].isEmpty())
            WriteIniString(KeyOf(slot), list[size_t(slot)]);
    }
}

void RemoveUsedFile(const QString& path)
{
    const TProgramIniScope programIni;
    // Found as adding finds it: the old program compared case-exactly here
    // while adding compared without case, so a path added in another case
    // could never be removed.
    const int found = FindUsedFile(path);
    if (found < 0)
        return;
    auto& list = Globals().UsedFiles;
    for (int slot = found; slot < UsedFileCount - 1; ++slot)
        list[size_t(slot)] = list[size_t(slot + 1)];
    list[UsedFileCount - 1].clear();
    for (int slot = 0; slot < UsedFileCount; ++slot)
        WriteIniString(KeyOf(slot), list[size_t(slot)]);
}

void ClearUsedFiles()
{
    const TProgramIniScope programIni;
    TGlobals& g = Globals();
    for (QString& slot : g.UsedFiles)
        slot.clear();
    g.HighestUsedFileSlot = 0;
    for (int slot = 0; slot < UsedFileCount; ++slot)
        WriteIniString(KeyOf(slot), QString());
}

QString UsedFileCaption(int slot)
{
    const QString& path = Globals().UsedFiles[size_t(slot)];
    if (path.isEmpty())
        return {};
    return u'&' + QString::number(slot + 1) + QStringLiteral("  ") + path;
}

QString UsedFileMenuCaption(int slot, int style)
{
    const QString caption = UsedFileCaption(slot);
    if (caption.isEmpty())
        return {};
    const QString prefix = caption.first(4);
    const QString& path = Globals().UsedFiles[size_t(slot)];
    switch (style) {
    case ufFileNameOnly: return prefix + MenuText(platform::winpath::fileName(path));
    case ufShortPath: return prefix + MenuText(ShortenUsedFilePath(caption));
    default: return prefix + MenuText(path);
    }
}

QString ShortenUsedFilePath(const QString& text)
{
    return ShortenUsedFilePath(text, QDir::homePath());
}

QString ShortenUsedFilePath(const QString& text, const QString& home)
{
    QStringView rest(text);
    if (rest.startsWith(u'&'))
        rest = rest.sliced(qMin<qsizetype>(4, rest.size()));
    // A path under the home folder reads from "~", which stands where a drive would.
    QString fromHome;
    const bool underHome = IsUnderHome(rest, home);
    if (underHome) {
        fromHome = QStringLiteral("~/") + rest.sliced(home.size() + 1).toString();
        rest = fromHome;
    }
    qsizetype nameStart = rest.size();
    while (nameStart > 0 && !IsSeparator(rest[nameStart - 1]))
        --nameStart;
    if (nameStart == 0)
        return rest.toString();
    const QStringView folder = rest.first(nameStart);
    const QStringView name = rest.sliced(nameStart);
    const QChar separator = folder.back();

    for (const QString& anchor : {QStringLiteral("My Quorvane Files"), QStringLiteral("Shared Quorvane Files")}) {
        const qsizetype at = folder.indexOf(anchor);
        if (at < 0 || at + anchor.size() >= folder.size() || !IsSeparator(folder[at + anchor.size()]))
            continue;
        if (!underHome)
            return RootOf(folder) + QStringLiteral("..") + separator + folder.sliced(at).toString() + name.toString();
        // "~/.." would read as the folder above home: "..." marks what is left out.
        return at == 2 ? rest.toString() : QStringLiteral("~/...") + separator + folder.sliced(at).toString() + name.toString();
    }

    QString front;
    QStringView components = folder;
    if (components.size() >= 2 && IsSeparator(components[0]) && IsSeparator(components[1])) {
        front = components.first(2).toString();
        components = components.sliced(2);
    }
    qsizetype kept = 0;
    for (int i = 0; i < 4; ++i) {
        const qsizetype length = ComponentLength(components.sliced(kept));
        if (length == 0)
            return rest.toString();
        kept += length;
    }
    if (ComponentLength(components.sliced(kept)) == 0)
        return rest.toString();
    return front + components.first(kept).toString() + QStringLiteral("...") + separator + name.toString();
}
