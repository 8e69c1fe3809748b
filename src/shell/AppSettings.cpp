/*
 * Reads the program's settings from the ini file into the shared TProgramSettings, and writes the
 * closing values back. ReadProgramSettings walks KeyTable in order, and ReadRow handles each row
 * by its kind. Int and Text rows fall back to the built-in defaults and write them back when a
 * value is absent or unusable; the direct kinds fall back without writing; skin and colour rows
 * have their own checks. After the walk, some values are adjusted against each other and the deck
 * code page is applied. Reading and writing each hold a TProgramIniScope for their whole run, and
 * font style text converts to and from bit flags.
 */
#include "shell/AppSettings.h"

#include "deck/CompiledArchive.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/ProgramIni.h"
#include "deck/ProgramSettings.h"
#include "platform/IniFile.h"
#include "platform/WinPath.h"

#include <QDir>

namespace {

enum class KeyKind {
    Int, // ReadIniInt; absent: the default, written back
    Text, // ReadIniString; empty or unusable: the default, written back
    DirectInt, // read with its default, never written back here
    DirectText,
    Skin, // "MainSkin"
    Colours, // "ColorA" .. "ColorP"
};

// Pointers to members let one row name the setting it fills: Int and DirectInt rows use number,
// Text, DirectText and Skin rows use text, and the Colours row uses neither.
struct KeyRow {
    const char* key;
    KeyKind kind;
    int TProgramSettings::*number = nullptr;
    QString TProgramSettings::*text = nullptr;
    int limit = 0; // DirectInt: the smallest usable value; DirectText: the longest text
};

// In reading order, which is also the order absent keys are appended to the file.
const KeyRow KeyTable[] = {
    {"WarningDlgEnable", KeyKind::Text, nullptr, &TProgramSettings::WarningDlgEnable},
    {"MainLeft", KeyKind::Int, &TProgramSettings::MainLeft},
    {"MainTop", KeyKind::Int, &TProgramSettings::MainTop},
    {"MainWidth", KeyKind::Int, &TProgramSettings::MainWidth},
    {"MainHeight", KeyKind::Int, &TProgramSettings::MainHeight},
    {"MainSkin", KeyKind::Skin, nullptr, &TProgramSettings::MainSkin},
    {"AllowColorCoding", KeyKind::Int, &TProgramSettings::AllowColorCoding},
    {"DisplayStudyTime", KeyKind::Int, &TProgramSettings::DisplayStudyTime},
    {"FullUsedFilePaths", KeyKind::Int, &TProgramSettings::FullUsedFilePaths},
    {"StartDIR", KeyKind::Text, nullptr, &TProgramSettings::StartDIR},
    {"ExportDIR", KeyKind::Text, nullptr, &TProgramSettings::ExportDIR},
    {"UseLastOpenDIR", KeyKind::Int, &TProgramSettings::UseLastOpenDIR},
    {"AllowMulti", KeyKind::Int, &TProgramSettings::AllowMulti},
    {"IAmFirst", KeyKind::Int, &TProgramSettings::IAmFirst},
    {"UseStartDIR", KeyKind::Int, &TProgramSettings::UseStartDIR},
    {"AutoResetPage", KeyKind::Int, &TProgramSettings::AutoResetPage},
    {"OpenToQuickDeck", KeyKind::Int, &TProgramSettings::OpenToQuickDeck},
    {"OneLineTable", KeyKind::Int, &TProgramSettings::OneLineTable},
    {"FindUp", KeyKind::Int, &TProgramSettings::FindUp},
    {"IncludeRTF", KeyKind::Int, &TProgramSettings::IncludeRTF},
    {"IncludeCategories", KeyKind::Int, &TProgramSettings::IncludeCategories},
    {"WholeWords", KeyKind::Int, &TProgramSettings::WholeWords},
    {"MatchCase", KeyKind::Int, &TProgramSettings::MatchCase},
    {"EnableStartupTips", KeyKind::DirectInt, &TProgramSettings::EnableStartupTips, nullptr, 0},
    {"LastStartupTip", KeyKind::DirectInt, &TProgramSettings::LastStartupTip, nullptr, 0},
    {"ImageSet", KeyKind::DirectInt, &TProgramSettings::ImageSet, nullptr, 0},
    {"Color", KeyKind::Colours},
    {"WFontName", KeyKind::DirectText, nullptr, &TProgramSettings::WFontName, 32},
    {"WFontSize", KeyKind::DirectInt, &TProgramSettings::WFontSize, nullptr, 1},
    {"WFontStyle", KeyKind::DirectText, nullptr, &TProgramSettings::WFontStyle, 45},
    {"WFontColor", KeyKind::DirectText, nullptr, &TProgramSettings::WFontColor, 10},
    {"MultiUser", KeyKind::Int, &TProgramSettings::MultiUser},
    {"StoreLocal", KeyKind::Int, &TProgramSettings::StoreLocal},
    {"ArchivePassword", KeyKind::DirectText, nullptr, &TProgramSettings::ArchivePassword, 256},
    {"DeckCodePage", KeyKind::Int, &TProgramSettings::DeckCodePage},
};

// A colour key holding this value keeps its built-in colour.
const QString KeepBuiltInColour = QStringLiteral("808022");

QString ColourKey(size_t index)
{
    // Index 0 gives "ColorA" and index 2 gives "ColorC"; the number of keys comes from
    // settings.Color.size().
    return QStringLiteral("Color") + QChar(u'A' + char16_t(index));
}

QString ReadDirect(const QString& key, const QString& fallback)
{
    // The fallback is passed to ReadIniValue, and nothing is written back from here.
    return ReadIniValue(key, fallback);
}

bool IsWarningSwitches(const QString& text)
{
    // Exactly ten characters, each '0' or '1'; an eleven-character text or one holding '2' fails.
    return text.size() == 10 && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'1'; });
}

bool IsHexColour(const QString& text)
{
    bool ok = false;
    // The text must parse as hexadecimal and be six characters long: "FF00AA" passes, while
    // "FF00A" fails on length.
    text.toUInt(&ok, 16);
    return ok && text.size() == 6;
}

// The stored skin when its file exists; "None" when skins are switched off by a
// "noskins.txt" in the current folder or the file is missing.
QString ReadSkin(const QString& key, const QString& fallback)
{
    // The noskins check comes first, so it wins over any stored skin and writes nothing.
    if (!platform::winpath::findMatching(QDir::currentPath(), u"noskins.txt").isEmpty())
        return QStringLiteral("None");
    const QString stored = ReadIniString(key);
    if (stored.isEmpty()) {
        // Only an empty stored value is replaced by the default and written back.
        WriteIniString(key, fallback);
        return fallback;
    }
    const QString skinFile
        = platform::winpath::join(Globals().SharedFolder, QStringLiteral("Skins/") + stored + QStringLiteral(".skn"));
    // A skin whose file is missing reads as None, but its stored name stays in the file.
    return platform::winpath::resolveExisting(skinFile).isEmpty() ? QStringLiteral("None") : stored;
}

void ReadRow(const KeyRow& row, TProgramSettings& settings, const TProgramSettings& defaults)
{
    const QString key = QLatin1String(row.key);
    switch (row.kind) {
    case KeyKind::Int: {
        const int value = ReadIniInt(key);
        // IniAbsent marks a missing key; only then is the default both used and written.
        settings.*row.number = value == IniAbsent ? defaults.*row.number : value;
        if (value == IniAbsent)
            WriteIniInt(key, defaults.*row.number);
        break;
    }
    case KeyKind::Text: {
        const QString value = ReadIniString(key);
        // Only the WarningDlgEnable row gets the switch check; other Text rows need just a
        // non-empty value.
        const bool usable = !value.isEmpty() && (row.text != &TProgramSettings::WarningDlgEnable || IsWarningSwitches(value));
        settings.*row.text = usable ? value : defaults.*row.text;
        if (!usable)
            WriteIniString(key, defaults.*row.text);
        break;
    }
    case KeyKind::DirectInt: {
        bool ok = false;
        const int value = ReadDirect(key, QString::number(defaults.*row.number)).trimmed().toInt(&ok);
        // Values below the row's limit fall back: WFontSize has limit 1, so 0 reads as the
        // default, while the tip and image rows accept 0 and up.
        settings.*row.number = ok && value >= row.limit ? value : defaults.*row.number;
        break;
    }
    case KeyKind::DirectText:
        // A value read never ends in blanks; cut to its length it must not
        // either, or it would read back shorter once written.
        settings.*row.text = ReadDirect(key, defaults.*row.text).left(row.limit).trimmed();
        break;
    case KeyKind::Skin: settings.*row.text = ReadSkin(key, defaults.*row.text); break;
    case KeyKind::Colours:
        for (size_t i = 0; i < settings.Color.size(); ++i) {
            // A missing key reads as the keep-built-in value, so a missing colour, a kept colour
            // and any text that is not six hex digits all take the default.
            const QString value = ReadDirect(ColourKey(i), KeepBuiltInColour);
            settings.Color[i] = value != KeepBuiltInColour && IsHexColour(value) ? value : defaults.Color[i];
        }
        break;
    }
}

QString RightAligned(int value, int width)
{
    // Pads on the left with spaces to the width; for example, 7 at width 3 gives "  7".
    return QStringLiteral("%1").arg(value, width);
}

} // namespace

void ReadProgramSettings(bool singleMonitor)
{
    const TProgramIniScope programIni;
    TProgramSettings& settings = ProgramSettings();
    const TProgramSettings defaults;
    for (const KeyRow& row : KeyTable) {
        ReadRow(row, settings, defaults);
        // Several copies allowed and this one the first: the copies share the
        // unpacking folder, and only the first may clear what is left in it.
        if (row.number == &TProgramSettings::IAmFirst && settings.AllowMulti == 1 && settings.IAmFirst == 1)
            DeleteTree(UnpackFolder());
    }
    if (singleMonitor) {
        // Moves a window that is off the left or top edge back to 0; for example, a MainLeft of
        // -20 becomes 0.
        settings.MainLeft = qMax(settings.MainLeft, 0);
        settings.MainTop = qMax(settings.MainTop, 0);
    }
    // StoreLocal is kept only while MultiUser is on.
    if (settings.MultiUser == 0)
        settings.StoreLocal = 0;
    // An unusable code page falls back to the default before setSystemCodePage receives it.
    if (!platform::isSystemCodePage(settings.DeckCodePage))
        settings.DeckCodePage = defaults.DeckCodePage;
    platform::setSystemCodePage(settings.DeckCodePage);
}

void WriteClosingSettings()
{
    const TProgramIniScope programIni;
    const TProgramSettings& s = ProgramSettings();
    // Only the window place, tips, image set, font, skin, colours and warning switches are written
    // on close; other keys keep what reading left.
    WriteIniInt(QStringLiteral("MainLeft"), s.MainLeft);
    WriteIniInt(QStringLiteral("MainTop"), s.MainTop);
    WriteIniInt(QStringLiteral("MainHeight"), s.MainHeight);
    WriteIniInt(QStringLiteral("MainWidth"), s.MainWidth);
    // Written as right-aligned text, not through WriteIniInt; for example, a LastStartupTip of 5
    // is stored as "  5".
    WriteIniString(QStringLiteral("EnableStartupTips"), RightAligned(s.EnableStartupTips, 3));
    WriteIniString(QStringLiteral("LastStartupTip"), RightAligned(s.LastStartupTip, 3));
    WriteIniString(QStringLiteral("ImageSet"), RightAligned(s.ImageSet, 3));
    WriteIniString(QStringLiteral("WFontName"), s.WFontName);
    WriteIniString(QStringLiteral("WFontSize"), RightAligned(s.WFontSize, 4));
    WriteIniString(QStringLiteral("MainSkin"), s.MainSkin);
    WriteIniString(QStringLiteral("WFontStyle"), s.WFontStyle);
    bool ok = false;
    // A numeric font colour is padded to ten characters; any other text is written as it is.
    const int colour = s.WFontColor.trimmed().toInt(&ok);
    WriteIniString(QStringLiteral("WFontColor"), ok ? RightAligned(colour, 10) : s.WFontColor);
    for (size_t i = 0; i < s.Color.size(); ++i)
        WriteIniString(ColourKey(i), s.Color[i]);
    WriteIniString(QStringLiteral("WarningDlgEnable"), s.WarningDlgEnable);
}

namespace {
const char* const StyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
} // namespace

int ParseFontStyle(const QString& text)
{
    int bits = 0;
    // Each name found sets its bit: fsBold 1, fsItalic 2, fsUnderline 4, fsStrikeOut 8, so
    // "[fsBold][fsUnderline]" gives 5. Matching is by substring, so order and brackets do not
    // matter.
    for (int i = 0; i < 4; ++i) {
        if (text.contains(QLatin1String(StyleNames[i])))
            bits |= 1 << i;
    }
    return bits;
}

QString FormatFontStyle(int bits)
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        if (bits & (1 << i))
            text += u'[' + QLatin1String(StyleNames[i]) + u']';
    }
    return text;
}
