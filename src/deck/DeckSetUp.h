#pragma once

#include "deck/DeckTypes.h"

#include <QString>

#include <array>
#include <functional>

class TDataFiles;
namespace platform {
class IniDocument;
}

// Font style bits of the "QFontStyle" and "AFontStyle" keys.
enum TFontStyleBit : int {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// A font as the settings describe it; colours are system colour values
// (0x00BBGGRR, 16777215 = white).
struct TFontSpec {
    QString Name;
    int Size = 10;
    int Style = 0; // TFontStyleBit flags
    int Color = 0;
    bool operator==(const TFontSpec&) const = default;
};

inline constexpr int StudyDayCount = 30;
inline constexpr int ColorWhite = 16777215;

// The per-deck settings, one member per key of the .qzd, named like the key
// (except "NoPriority" and "UseNamedRange", held as QAMode and RangeMode), with
// the twelve program-wide keys that are written with them. One instance,
// reached through SetUp(); ResetSetUp() gives every member its default.
// "UseBin0", "IntroAudio" and the selected categories are kept in the deck
// session (Deck()).
struct TDeckSetUp {
    int ScaleFIB = 0;
    int Center = 0;
    int CenterV = 0;
    int DefaultBiDirQ = 0;
    int DefaultBiDirA = 0;
    int CheckCase = 0;
    int CheckOrder = 0;
    int QOnly = 0;
    int NoScale = 0;
    int ConfirmDelete = 1;
    int ClearFIB = 1;
    int RandomizeMC = 0;
    int ContinueOnCorrect = 0;
    int SyncWin = 1;
    int KeepQOpen = 0;
    int QAMode = qmEqual; // key "NoPriority"
    int PriorityFromBrowse = qmEqual;
    int EnterBrowseQNumber = 1;
    int ExitBrowseQNumber = 1;
    int AnsFirst = 0;
    int RandAnsFirst = 0;
    int IncludeDisabled = 0;
    int FIBAsStandard = 0;
    int PseudoMC = 0;
    int AutoSpell = 0;
    int PseudoFIB = 0;
    int UseTimer = 0;
    int UsePopup = 0;
    int ShowCountdown = 1;
    int EnableSkip = 1;
    int Resume = 0;
    int IntermediatePassTotal = 0;
    int NumSeconds = 5;
    int PopupInterval = 5;
    int PopupPairs = 1;
    int AutoSnooze = 1;
    int RandomizePopup = 0;
    int OnePass = 0;
    int TwoKLimit = 0; // absent reads as 0, as the loader reads it
    int Numerical = 1;
    int Reverse = 0;
    int GoToMode = 0;
    int LowRange = 1;
    int HighRange = 3;
    int LowLeitner = 1;
    int HighLeitner = 3;
    int Frequency = 50;
    int UnFrequency = 80;
    int ShortFrequency = 10;
    int LongFrequency = 10;
    int RangeMode = rmEntireFile; // key "UseNamedRange"
    QString RangeName = QStringLiteral("1");
    int PromoMessage = 0;
    int LeitnerBoxes = 5;
    int LeitnerRatio = 20;
    int LeitnerInterval = 3;
    int LeitnerAskBeforeDue = 0;
    int LeitnerPromoteBeforeDue = 0;
    int LeitnerAllowRetry = 0;
    int LeitnerWaitOneDay = 0;
    int LeitnerNoPromo = 0;
    int Bin0Max = 10;
    int Bin0TotalMax = 50;
    int Bin0TransferMode = 0;
    int ShortThreshold = 2;
    int LongAnsThreshold = 2;
    int LongDayThreshold = 2;
    int UnlearnedRollover = 0;
    int STLearnedRollover = 0;
    int LTLearnedRollover = 0;
    int QLeft = 30;
    int QTop = 52;
    int QWidth = 610;
    int QHeight = 376;
    int ALeft = 30;
    int ATop = 52;
    int AWidth = 610;
    int AHeight = 376;
    QString PrintResult = QStringLiteral("0201000500002000");
    QString PrintTestResult = QStringLiteral("00000110020");
    int XScale = 100;
    int YScale = 100;
    QString QFontName = QStringLiteral("A");
    int QFontSize = 10;
    int QPTFontSize = 10;
    int QPCFontSize = 10;
    int QPTestFontSize = 10;
    int QFontStyle = 0; // TFontStyleBit flags
    int QFontColor = 1;
    QString QKbdName = QStringLiteral("None Stored");
    QString AFontName = QStringLiteral("A");
    int AFontSize = 10;
    int OriginalFontSize = 1;
    int PrintOrient = 0;
    int AnswerFontForStrings = 2;
    int APCFontSize = 10;
    int AFontStyle = 0;
    int AFontColor = 1;
    QString AKbdName = QStringLiteral("None Stored");
    int MWCurBkGndColor = ColorWhite;
    int QCurBkGndColor = ColorWhite;
    int ACurBkGndColor = ColorWhite;
    int IntCurBkGndColor = ColorWhite;
    QString GraphicsDIR = QStringLiteral("1");
    QString SoundDIR = QStringLiteral("1");
    QString CJDIR;
    int UseGraphicsDIR = 0;
    int UseSoundDIR = 0;
    int UseCJDIR = 0;
    int EnableHints = 1;
    int EnableComments = 1;
    int NoIntro = 0;
    int EnableTips = 1;
    int EnableGraphics = 1;
    int FlashCI = 1;
    int AutoPlayAudio = 1;
    int EnableAudioVideo = 1;
    int EnableRTFLinks = 1;
    int NoComment = 0;
    int ShowForAllQ = 0;
    QString AllQGraphic;
    int ShowForAllA = 0;
    QString AllAGraphic;
    int EnableC = 0;
    int EnableJ = 0;
    int CRate = 1;
    int JRate = 1;
    int AutoPause = 1;
    int AutoPausePeriod = 60;
    int AutoPilot = 0;
    int AutoQTime = 5;
    int AutoATime = 5;
    int LastCharCode = 100;
    QString LastFontName = QStringLiteral("Arial");
    int LastCharset = 1;
    std::array<int, StudyDayCount> DayStudySeconds{}; // entry d: seconds studied d days ago
    int AllTimeSeconds = 0;
    int TimeKeepingStart = 0;

    // Glossary settings that only a test's configuration file sets.
    int ShowGlossary = 1;
    int UseFirstCharacter = 0;
    int UseGlossarySet = 1;
    int UsePasteSpecial = 1;

    // Kept while a test replaces them, restored when it closes.
    int SavedMultiUser = 0;
    int SavedStoreLocal = 0;
    int SavedShowGlossary = 1;

    // Derived by ReadSetUp.
    bool Unscored = false;
    int QuestionTimerInterval = 1000; // ms between the question window's timer ticks
    std::array<int, 10> BoxInterval{}; // review interval in days by Leitner box
    int WeekStudySeconds = 0;
    int MonthStudySeconds = 0;
    TFontSpec QuestionFont;
    TFontSpec AnswerFont;
    QString LastDayUsedText; // "LastDayUsed" as last read, for ValidateSetUp
    // Set when a plain source's text styles must take the main, question and
    // answer fonts (the window that owns the style sheet applies them).
    bool TextStylesFromSettings = false;

    // Which caller ValidateSetUp words its range checks for.
    QString SetUpCaller;

    // The screen, as the main window finds it at start; 0 while unknown. Window
    // places are kept on a single monitor's screen when written.
    int MonitorCount = 0;
    int ScreenClientWidth = 0;
    int ScreenClientHeight = 0;
};

TDeckSetUp& SetUp();
void ResetSetUp();

// SetUpCaller values.
inline const QString CallerFromReadSetUp = QStringLiteral("FromReadSetUp");
inline const QString CallerOptions = QStringLiteral("Options");
inline const QString CallerRange = QStringLiteral("Range");
inline const QString CallerFromDisable = QStringLiteral("FromDisable");

// Whether a data file holds a deck's settings; one that holds none yet reads
// "NoPriority" as 8.
bool DataFileHoldsSettings(TDataFiles& files, const QString& dataFile);
// Reads every key of DataFile (and the program-wide ones), checks them and
// leaves the outcome in Deck().LoadResult.
void ReadSetUp();
// The same within an operation that reads the data files once.
void ReadSetUp(TDataFiles& files);
// Writes every key in table order. NewFile: the data file is being initialised;
// ToDeckFile: write to DeckDataFile instead of DataFile. False when the data
// file could not be written (a message has been shown). The program-wide keys
// go to the program settings file, whose failure is told once a run and does
// not count here: it must not keep the deck's own files from being saved.
bool WriteSetUp(bool NewFile, bool ToDeckFile);
// The same within an operation that reads and writes the data files once;
// alsoPut adds to the data file's document what goes into the same write
// (the statistics at a close).
bool WriteSetUp(
    bool NewFile, bool ToDeckFile, TDataFiles& files, const std::function<void(platform::IniDocument&)>& alsoPut = {});
// 1 valid, 0 a message was shown and a value must change, 3 the deck has no pairs.
int ValidateSetUp();
// No category has been chosen for the category range yet: the stored
// "SelectedRangeString" was empty and the selection still holds only the
// no-category entry that loading put in its place.
bool NoCategoriesChosen();
// A test's fixed study settings and its display subset from its configuration file.
void ReadTestDisplaySetup(const QString& configFile);

// The font named by the settings; the name "A" stands for the standard font
// (Arial for questions, Tahoma for answers) at size 10, no style, colour 0.
TFontSpec ParseFontSetting(const QString& name, int size, int style, int color, const QString& standardName);
// "[fsBold][fsItalic]..." for the bits set, and back.
QString FontStyleText(int style);
int FontStyleBits(QStringView text);
