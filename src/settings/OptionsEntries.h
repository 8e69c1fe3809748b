#pragma once

#include <QString>

// What the options dialog shows and takes, as plain values: a check box is a
// bool, a pair of radio buttons the bool of the one named, a box of numbers
// its whole number (the dialog has checked the text), a radio group the
// value it stands for (0 for none checked).
struct TOptionsEntries {
    // "&Colors/Fonts/Kbds"
    bool AllowColorCoding = false;
    int AnswerFontForStrings = 0;

    // "&Directories"
    bool UseLastOpenDIR = false;
    bool UseStartDIR = false;
    QString StartDIR;
    bool UseGraphicsDIR = false;
    QString GraphicsDIR;
    bool UseSoundDIR = false;
    QString SoundDIR;
    bool UseCJDIR = false;
    QString CJDIR;
    QString TextEditor;
    QString GraphicsEditor;

    // "&Misc/Audio"
    bool CheckCase = false;
    bool ConfirmDelete = false;
    bool ClearFIB = false;
    bool RandomizeMC = false;
    bool ContinueOnCorrect = false;
    bool CheckOrder = false;
    bool AllowMulti = false;
    bool StoreLocal = false;
    bool EnableC = false;
    int CRate = 0;
    bool EnableJ = false;
    int JRate = 0;
    bool EnableAudioVideo = false;
    bool AutoPlayAudio = false;
    bool EnableRTFLinks = false;
    bool FlashCI = false;

    // "P&air Order/Size"
    int RangeMode = 0; // TRangeMode
    int LowRange = 0;
    int HighRange = 0;
    int LowLeitner = 0;
    int HighLeitner = 0;
    bool OnePass = false;
    bool Numerical = false;
    bool Reverse = false;
    bool StandardPairs = false; // the 2000-character limit
    bool GoToMode = false;

    // "&Q&&A Modes"
    int QAMode = 0; // TQAMode
    bool AnsFirst = false;
    bool AnsFirstAtRandom = false;
    bool UseTimer = false;
    int NumSeconds = 0;
    bool ShowCountdown = false;
    bool Resume = false;
    bool IncludeDisabled = false;
    bool MultiUser = false;
    bool PseudoMC = false;
    bool PseudoFIB = false;
    bool FIBAsStandard = false;
    bool EnableSkip = false;
    bool UsePopup = false;
    int PopupInterval = 0;
    bool PopupForPairs = false; // "For" n pairs rather than until Snooze
    int PopupPairs = 0;
    bool RandomizePopup = false;

    // "&View"
    bool EnableHints = false;
    bool EnableComments = false;
    bool EnableTips = false;
    bool EnableGraphics = false;
    bool NoComment = false;
    bool ShowForAllQ = false;
    QString AllQGraphic;
    bool ShowForAllA = false;
    QString AllAGraphic;
    bool AutoPilot = false;
    int AutoQTime = 0;
    int AutoATime = 0;
    bool Center = false;
    bool CenterV = false;
    bool NoScale = false;
    bool SyncWin = false;
    bool QOnly = false;
    bool KeepQOpen = false;
    bool DefaultBiDirQ = false;
    bool DefaultBiDirA = false;
    bool ScaleFIB = false;
};

// The entries as the settings in memory give them.
TOptionsEntries EntriesFromSettings();

// The values the dialog remembers when it shows, for OK to tell what changed.
struct TOptionsRemembered {
    int QAMode = 0;
    int RangeMode = 0;
    int OnePass = 0;
    int TwoKLimit = 0;
    int Numerical = 0;
    int Reverse = 0;
    int EnableC = 0;
    int EnableJ = 0;
};
TOptionsRemembered RememberOptions();

// Takes the entries into the settings in the order OK takes them, sets the
// picker's new-pass requests for what changed, asks before the pair size limit
// is raised, makes the cheers and jeers again when they were switched on and
// rebuilds the automatic multiple-choice pool when that is on. True when the
// deck must be closed and opened again (the limit was raised).
bool TakeOptions(const TOptionsEntries& entries, const TOptionsRemembered& remembered);

// A folder as a setting keeps it: ending in a separator unless empty.
QString FolderSetting(const QString& typed);

// How the answer timer and the pop-up controls start out for a study mode.
struct TTimerControls {
    bool TimerEnabled = false;
    bool TimerChecked = false;
    bool SecondsEnabled = false; // the seconds box, its label and the countdown box
    bool PopupEnabled = false;
    bool PopupChecked = false;
    bool PopupGroupEnabled = false; // the pop-up group besides its check box
};
// When the dialog shows: the timer as set; pop-up mode only without the timer;
// nothing of either in the unscored modes. The whole pop-up group then stays
// disabled until a study mode is chosen.
TTimerControls TimerControlsAtShow(int qaMode, int useTimer, int usePopup);
// When a study mode is chosen in the dialog, with the timer box as it is.
TTimerControls TimerControlsForMode(int qaMode, bool timerChecked, int usePopup);
