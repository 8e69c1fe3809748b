#include "editor/EditorSettings.h"

#include "deck/ProgramIni.h"
#include "deck/ProgramSettings.h"
#include "shell/MainWindowPlace.h"

#include <algorithm>

namespace {

// One key of the settings file and the int member of TEditorSettings that holds its value.
struct TSettingRow {
    const char* key;
    int TEditorSettings::*value;
};

// Both the read and the write go through this table, so a new editor key needs only a row here and
// a member with its default.
const TSettingRow SettingRows[] = {
    {"EditorLeft", &TEditorSettings::EditorLeft},
    {"EditorTop", &TEditorSettings::EditorTop},
    {"EditorWidth", &TEditorSettings::EditorWidth},
    {"EditorHeight", &TEditorSettings::EditorHeight},
    {"EdSplitterQTop", &TEditorSettings::EdSplitterQTop},
    {"EdSplitterATop", &TEditorSettings::EdSplitterATop},
    {"EdSplitterQDTop", &TEditorSettings::EdSplitterQDTop},
    {"EdSplitterHCTop", &TEditorSettings::EdSplitterHCTop},
    {"PGRes", &TEditorSettings::PGRes},
    {"EditorTableFontSize", &TEditorSettings::EditorTableFontSize},
};

struct TSwitchRow {
    const char* key;
    int TProgramSettings::*value;
    int fallback;
};

// Unlike the editor settings, each switch carries its fallback in its row: 0 for AutoResetPage, 1
// for the other two.
const TSwitchRow SwitchRows[] = {
    {"AutoResetPage", &TProgramSettings::AutoResetPage, 0},
    {"OpenToQuickDeck", &TProgramSettings::OpenToQuickDeck, 1},
    {"OneLineTable", &TProgramSettings::OneLineTable, 1},
};

} // namespace

TEditorSettings ReadEditorSettings()
{
    const TProgramIniScope programIni;
    // The defaults come from a default-built TEditorSettings, so the struct's member initializers
    // are the only place defaults are kept.
    const TEditorSettings defaults;
    TEditorSettings settings;
    for (const TSettingRow& row : SettingRows)
        settings.*row.value = ReadIniIntWithDefault(QLatin1String(row.key), defaults.*row.value);
    return settings;
}

void WriteEditorSettings(const TEditorSettings& now, const TEditorSettings& before)
{
    const TProgramIniScope programIni;
    for (const TSettingRow& row : SettingRows) {
        // Only changed keys are written. Example: when only the window was moved, just EditorLeft
        // and EditorTop differ and are written.
        if (now.*row.value != before.*row.value)
            WriteIniInt(QLatin1String(row.key), now.*row.value);
    }
}

void ReadEditorSwitches()
{
    const TProgramIniScope programIni;
    TProgramSettings& settings = ProgramSettings();
    for (const TSwitchRow& row : SwitchRows)
        settings.*row.value = ReadIniIntWithDefault(QLatin1String(row.key), row.fallback);
}

void WriteEditorSwitch(int& setting, const char* key, bool on)
{
    // The switch is kept as 0 or 1, and that same value is written under key.
    setting = on ? 1 : 0;
    WriteIniInt(QLatin1String(key), setting);
}

QPoint EditorWindowPosition(int left, int top, const QSize& desktop, bool singleMonitor)
{
    // With several monitors a negative left or top is passed on as it is; MainWindowPosition then
    // applies the far-edge rule in every case.
    if (singleMonitor) {
        left = std::max(left, 0);
        top = std::max(top, 0);
    }
    return MainWindowPosition(left, top, desktop);
}
