/*
 * Reads, checks and writes a deck's settings, driven by one table of key rows that gives each key
 * its text form, width, range, default, flags and the field of the set-up, the program settings or
 * the deck session that holds it. ReadSetUp reads the program keys and then the data file's keys,
 * converts older values, derives timers and fonts, and validates. Only a set-up that passes then
 * gets its study-time keys read and aged. WriteSetUp turns every row back into text, sending
 * program keys to the program settings file and the rest to a deck data file. ReadTestDisplaySetup
 * fixes study settings for a test and reads only display keys from the test's configuration file.
 */
#include "deck/DeckSetUp.h"

#include "deck/DataFiles.h"
#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/Globals.h"
#include "deck/Leitner.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramIni.h"
#include "deck/ProgramSettings.h"
#include "deck/StringUtils.h"
#include "deck/TextBuffer.h"
#include "deck/WriteFailures.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// One set-up for the process, made on first use; ResetSetUp replaces it with a default-constructed
// one.
TDeckSetUp& instance()
{
    static TDeckSetUp setUp;
    return setUp;
}

// "NoPriority" reads as this when the data file holds no settings yet.
constexpr int NoSettingsYet = 8;
// finishValidSetUp replaces a TimeKeepingStart before this value, or after Today, with Today.
constexpr int FirstStudyDate = 20080101;
// ValidateSetUp treats a LastDayUsed before this value, or after Today, as unreadable.
constexpr int FirstUsedDate = 19960801;

// How a row's value is turned into text for the data file and read back from it.
enum class Form : unsigned char {
    Int, // decimal, right-aligned with blanks to the row's width
    Colour, // like Int, but the default is a text ("1", "16777215")
    FontStyle, // style bits as "[fsBold][fsItalic]..."
    Text, // as it stands; the row's width is the most characters read (0: any)
};

// Bits of KeyRow::flags: they choose which reader handles a row and what a new data file gets.
enum RowFlag : unsigned {
    NoFlags = 0,
    ProgramKey = 1u << 0, // kept in the program settings file
    ReadAtStart = 1u << 1, // read by the loader or at start-up, not by ReadSetUp
    // Written on every save but never read back.
    WrittenOnly = 1u << 2,
    OneMeansEmpty = 1u << 3, // "1" reads as an empty text, which is written back as "1"
    StudyTime = 1u << 4, // read only once the settings have passed their check
    // Read from the deck's own .qzd even when DataFile names another file.
    FromDeckDataFile = 1u << 5,
    TodayDefault = 1u << 6, // absent reads as Today; a new data file gets Today
    NewFileZero = 1u << 7, // a new data file gets 0
    NewFileText = 1u << 8, // a new data file gets the row's newFileText
    // Left out when a new data file is written.
    NotInNewFile = 1u << 9,
    CategoryList = 1u << 10, // the selected categories, joined with ","
    TestConfigOnly = 1u << 11, // only a test's configuration file holds it
};

// One settings key. intTarget or textTarget find its value from the first target set (dayIndex or
// a member pointer); a row with no target is written from its textDefault.
struct KeyRow {
    QString key;
    Form form = Form::Int;
    int width = 3;
    int low = std::numeric_limits<int>::min(); // an Int outside low..high reads as the default
    int high = std::numeric_limits<int>::max();
    int TDeckSetUp::*intMember = nullptr;
    QString TDeckSetUp::*textMember = nullptr;
    int TProgramSettings::*programIntMember = nullptr;
    QString TProgramSettings::*programTextMember = nullptr;
    int TDeckSession::*sessionInt = nullptr;
    QString TDeckSession::*sessionText = nullptr;
    int dayIndex = -1; // entry of DayStudySeconds
    // Used when an Int is absent, unreadable or out of range, unless TodayDefault or defaultFrom
    // apply first (intFallback).
    int intDefault = 0;
    int TDeckSetUp::*defaultFrom = nullptr; // the default is another key's value
    QString textDefault;
    QString newFileText;
    unsigned flags = NoFlags;
};

// The width is only the least width padded writes: a longer number is written whole.
KeyRow intKey(const char* key, int TDeckSetUp::*member, int fallback, int width = 3)
{
    KeyRow row;
    row.key = QLatin1String(key);
    row.intMember = member;
    row.intDefault = fallback;
    row.width = width;
    return row;
}

// A 16-bit variable: what does not fit reads as the default.
KeyRow shortKey(const char* key, int TDeckSetUp::*member, int fallback)
{
    // E.g. a stored 40000 is above 32767 and reads as the fallback.
    KeyRow row = intKey(key, member, fallback);
    row.low = std::numeric_limits<qint16>::min();
    row.high = std::numeric_limits<qint16>::max();
    return row;
}

KeyRow rangedKey(const char* key, int TDeckSetUp::*member, int fallback, int low, int high)
{
    KeyRow row = intKey(key, member, fallback);
    row.low = low;
    row.high = high;
    return row;
}

// The row has no set-up member: intTarget finds the program settings field, and readProgramRow,
// not readRow, reads it.
KeyRow programInt(const char* key, int TProgramSettings::*member, int fallback, unsigned flags = NoFlags)
{
    KeyRow row = intKey(key, nullptr, fallback);
    row.programIntMember = member;
    row.flags = ProgramKey | flags;
    return row;
}

KeyRow textKey(const char* key, QString TDeckSetUp::*member, int width, const char* fallback, unsigned flags = NoFlags)
{
    KeyRow row;
    row.key = QLatin1String(key);
    row.form = Form::Text;
    row.textMember = member;
    row.width = width;
    row.textDefault = QLatin1String(fallback);
    row.flags = flags;
    return row;
}

// Always tagged ProgramKey, so its value travels to and from the program settings file.
KeyRow programText(const char* key, QString TProgramSettings::*member, const char* fallback, unsigned flags = NoFlags)
{
    KeyRow row = textKey(key, nullptr, 256, fallback, ProgramKey | flags);
    row.programTextMember = member;
    return row;
}

// Width 10 and a textual default, which a read also parses into the int, e.g. "16777215" gives
// 16777215.
KeyRow colourKey(const char* key, int TDeckSetUp::*member, const char* fallback)
{
    KeyRow row = intKey(key, member, 0, 10);
    row.form = Form::Colour;
    row.textDefault = QLatin1String(fallback);
    return row;
}

// The default "1" contains no style name, so an absent key reads as style 0.
KeyRow styleKey(const char* key, int TDeckSetUp::*member)
{
    KeyRow row = intKey(key, member, 0);
    row.form = Form::FontStyle;
    row.textDefault = QStringLiteral("1");
    return row;
}

// When a new data file is written, such a row writes newFileText instead of the value held.
KeyRow withNewFileText(KeyRow row, const char* text)
{
    row.flags |= NewFileText;
    row.newFileText = QLatin1String(text);
    return row;
}

KeyRow withFlags(KeyRow row, unsigned flags)
{
    row.flags |= flags;
    return row;
}

// The rows' order is the order keys are read and written. A row with defaultFrom must come after
// the row it takes its default from, since that member must already hold the file's value when it
// is read.
std::vector<KeyRow> buildKeyTable()
{
    using S = TDeckSetUp;
    using P = TProgramSettings;
    std::vector<KeyRow> rows;
    rows.reserve(220);

    // The version row has no target: it is never read, and valueText writes its textDefault.
    KeyRow version;
    version.key = QStringLiteral("ProgramVersion");
    version.form = Form::Text;
    version.textDefault = ProductTitle + ProgramVersionSuffix;
    version.flags = WrittenOnly;
    rows.push_back(version);

    // Each tuple gives the key, the set-up member and the fallback of a 16-bit key.
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"ScaleFIB", &S::ScaleFIB, 0}, {"Center", &S::Center, 0}, {"CenterV", &S::CenterV, 0},
             {"DefaultBiDirQ", &S::DefaultBiDirQ, 0}, {"DefaultBiDirA", &S::DefaultBiDirA, 0}, {"CheckCase", &S::CheckCase, 0},
             {"CheckOrder", &S::CheckOrder, 0}, {"QOnly", &S::QOnly, 0}, {"NoScale", &S::NoScale, 0},
             {"ConfirmDelete", &S::ConfirmDelete, 1}, {"ClearFIB", &S::ClearFIB, 1}, {"RandomizeMC", &S::RandomizeMC, 0},
             {"ContinueOnCorrect", &S::ContinueOnCorrect, 0}, {"SyncWin", &S::SyncWin, 1}, {"KeepQOpen", &S::KeepQOpen, 0}})
        rows.push_back(shortKey(key, member, fallback));
    // 0 is an older version's file, converted after reading; beyond the modes is garbage.
    rows.push_back(rangedKey("NoPriority", &S::QAMode, qmEqual, 0, qmFastTimed));
    rows.push_back(shortKey("PriorityFromBrowse", &S::PriorityFromBrowse, qmEqual));
    rows.push_back(intKey("EnterBrowseQNumber", &S::EnterBrowseQNumber, 1));
    rows.push_back(intKey("ExitBrowseQNumber", &S::ExitBrowseQNumber, 1));
    for (const auto& [key, member] : std::initializer_list<std::pair<const char*, int S::*>>{{"AnsFirst", &S::AnsFirst},
             {"RandAnsFirst", &S::RandAnsFirst}, {"IncludeDisabled", &S::IncludeDisabled}, {"FIBAsStandard", &S::FIBAsStandard},
             {"PseudoMC", &S::PseudoMC}, {"AutoSpell", &S::AutoSpell}, {"PseudoFIB", &S::PseudoFIB}})
        rows.push_back(shortKey(key, member, 0));
    // MultiUser and StoreLocal are not read by ReadSetUp (ReadAtStart), but every save still
    // writes them to the program settings file.
    rows.push_back(programInt("MultiUser", &P::MultiUser, 0, ReadAtStart));
    rows.push_back(programInt("StoreLocal", &P::StoreLocal, 0, ReadAtStart));
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"UseTimer", &S::UseTimer, 0}, {"UsePopup", &S::UsePopup, 0}, {"ShowCountdown", &S::ShowCountdown, 1},
             {"EnableSkip", &S::EnableSkip, 1}, {"Resume", &S::Resume, 0}})
        rows.push_back(shortKey(key, member, fallback));
    rows.push_back(intKey("IntermediatePassTotal", &S::IntermediatePassTotal, 0, 4));
    rows.push_back(intKey("NumSeconds", &S::NumSeconds, 5));
    rows.push_back(intKey("PopupInterval", &S::PopupInterval, 5));
    rows.push_back(intKey("PopupPairs", &S::PopupPairs, 1));
    rows.push_back(shortKey("AutoSnooze", &S::AutoSnooze, 1));
    rows.push_back(shortKey("RandomizePopup", &S::RandomizePopup, 0));
    rows.push_back(shortKey("OnePass", &S::OnePass, 0));
    // TwoKLimit always comes from the deck's own .qzd, even when a student's file supplies the
    // rest; a new file gets 0, and convertReadValues forces 0 for a read-only deck.
    rows.push_back(withFlags(shortKey("TwoKLimit", &S::TwoKLimit, 0), FromDeckDataFile | NewFileZero));
    rows.push_back(shortKey("Numerical", &S::Numerical, 1));
    rows.push_back(shortKey("Reverse", &S::Reverse, 0));
    rows.push_back(shortKey("GoToMode", &S::GoToMode, 0));
    // A new data file gets the fourth element as text whatever the set-up holds, e.g. LowRange "1"
    // and HighRange "3".
    for (const auto& [key, member, fallback, newFile] :
        std::initializer_list<std::tuple<const char*, int S::*, int, const char*>>{{"LowRange", &S::LowRange, 1, "1"},
            {"HighRange", &S::HighRange, 3, "3"}, {"LowLeitner", &S::LowLeitner, 1, "1"},
            {"HighLeitner", &S::HighLeitner, 3, "3"}, {"Frequency", &S::Frequency, 50, "50"},
            {"UnFrequency", &S::UnFrequency, 80, "80"}, {"ShortFrequency", &S::ShortFrequency, 10, "10"},
            {"LongFrequency", &S::LongFrequency, 10, "10"}})
        rows.push_back(withNewFileText(intKey(key, member, fallback), newFile));
    // A stored 0 passes the range and is converted after reading; out-of-range values read as 0
    // and are converted too.
    rows.push_back(withNewFileText(rangedKey("UseNamedRange", &S::RangeMode, 0, 0, rmLeitnerBoxes), "3"));
    // An absent RangeName reads as "1" and stays "1", since this row lacks OneMeansEmpty; a new
    // file writes it empty.
    rows.push_back(withNewFileText(textKey("RangeName", &S::RangeName, 20, "1"), ""));

    // Its value is the session's IntroAudio; ReadSetUp does not read it, and a new data file
    // leaves it out.
    KeyRow introAudio = textKey("IntroAudio", nullptr, 256, "", ReadAtStart | NotInNewFile);
    introAudio.sessionText = &TDeckSession::IntroAudio;
    rows.push_back(introAudio);
    // Not cut when read: 200 categories of 20 characters need more than the 2200 once kept.
    rows.push_back(withNewFileText(textKey("SelectedRangeString", nullptr, 0, "1", CategoryList), ""));

    rows.push_back(intKey("PromoMessage", &S::PromoMessage, 0));
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"LeitnerBoxes", &S::LeitnerBoxes, 5}, {"LeitnerRatio", &S::LeitnerRatio, 20},
             {"LeitnerInterval", &S::LeitnerInterval, 3}, {"LeitnerAskBeforeDue", &S::LeitnerAskBeforeDue, 0},
             {"LeitnerPromoteBeforeDue", &S::LeitnerPromoteBeforeDue, 0}, {"LeitnerAllowRetry", &S::LeitnerAllowRetry, 0},
             {"LeitnerWaitOneDay", &S::LeitnerWaitOneDay, 0}, {"LeitnerNoPromo", &S::LeitnerNoPromo, 0}})
        rows.push_back(intKey(key, member, fallback));

    // Held by the deck session rather than the set-up, and not read by ReadSetUp.
    KeyRow useBin0 = intKey("UseBin0", nullptr, 0);
    useBin0.sessionInt = &TDeckSession::UseBin0;
    useBin0.flags = ReadAtStart;
    rows.push_back(useBin0);

    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"Bin0Max", &S::Bin0Max, 10}, {"Bin0TotalMax", &S::Bin0TotalMax, 50}, {"Bin0TransferMode", &S::Bin0TransferMode, 0},
             {"ShortThreshold", &S::ShortThreshold, 2}, {"LongAnsThreshold", &S::LongAnsThreshold, 2},
             {"LongDayThreshold", &S::LongDayThreshold, 2}, {"UnlearnedRollover", &S::UnlearnedRollover, 0},
             {"STLearnedRollover", &S::STLearnedRollover, 0}, {"LTLearnedRollover", &S::LTLearnedRollover, 0}})
        rows.push_back(intKey(key, member, fallback));
    // Window places and sizes, written at least four wide; keepWindowsOnScreen may change them
    // before each write.
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"QLeft", &S::QLeft, 30}, {"QTop", &S::QTop, 52}, {"QWidth", &S::QWidth, 610}, {"QHeight", &S::QHeight, 376},
             {"ALeft", &S::ALeft, 30}, {"ATop", &S::ATop, 52}, {"AWidth", &S::AWidth, 610}, {"AHeight", &S::AHeight, 376}})
        rows.push_back(intKey(key, member, fallback, 4));
    // Read as text cut to 17 characters; the digit strings are only the defaults.
    rows.push_back(textKey("PrintResult", &S::PrintResult, 17, "0201000500002000"));
    rows.push_back(textKey("PrintTestResult", &S::PrintTestResult, 17, "00000110020"));
    rows.push_back(intKey("XScale", &S::XScale, 100, 4));
    rows.push_back(intKey("YScale", &S::YScale, 100, 4));

    rows.push_back(textKey("QFontName", &S::QFontName, 32, "A"));
    rows.push_back(intKey("QFontSize", &S::QFontSize, 10, 4));
    // These sizes default to QFontSize as already read, e.g. a QFontSize of 12 and no QPTFontSize
    // key give 12.
    for (const auto& [key, member] : std::initializer_list<std::pair<const char*, int S::*>>{
             {"QPTFontSize", &S::QPTFontSize}, {"QPCFontSize", &S::QPCFontSize}, {"QPTestFontSize", &S::QPTestFontSize}}) {
        KeyRow row = intKey(key, member, 0, 4);
        row.defaultFrom = &S::QFontSize;
        rows.push_back(row);
    }
    rows.push_back(styleKey("QFontStyle", &S::QFontStyle));
    rows.push_back(colourKey("QFontColor", &S::QFontColor, "1"));
    rows.push_back(textKey("QKbdName", &S::QKbdName, 256, "None Stored"));
    rows.push_back(textKey("AFontName", &S::AFontName, 32, "A"));
    rows.push_back(intKey("AFontSize", &S::AFontSize, 10, 4));
    rows.push_back(intKey("OriginalFontSize", &S::OriginalFontSize, 1, 4));
    rows.push_back(intKey("PrintOrient", &S::PrintOrient, 0, 4));
    rows.push_back(intKey("AnswerFontForStrings", &S::AnswerFontForStrings, 2, 4));
    // Likewise defaults to AFontSize, read just before it.
    KeyRow answerCardSize = intKey("APCFontSize", &S::APCFontSize, 0, 4);
    answerCardSize.defaultFrom = &S::AFontSize;
    rows.push_back(answerCardSize);
    rows.push_back(styleKey("AFontStyle", &S::AFontStyle));
    rows.push_back(colourKey("AFontColor", &S::AFontColor, "1"));
    rows.push_back(textKey("AKbdName", &S::AKbdName, 256, "None Stored"));
    for (const auto& [key, member] : std::initializer_list<std::pair<const char*, int S::*>>{
             {"MWCurBkGndColor", &S::MWCurBkGndColor}, {"QCurBkGndColor", &S::QCurBkGndColor},
             {"ACurBkGndColor", &S::ACurBkGndColor}, {"IntCurBkGndColor", &S::IntCurBkGndColor}})
        rows.push_back(colourKey(key, member, "16777215"));

    rows.push_back(programText("ExportDIR", &P::ExportDIR, "", ReadAtStart));
    rows.push_back(programText("StartDIR", &P::StartDIR, "", ReadAtStart));
    rows.push_back(programInt("UseLastOpenDIR", &P::UseLastOpenDIR, 1));
    rows.push_back(programInt("AllowColorCoding", &P::AllowColorCoding, 0));
    rows.push_back(programInt("DisplayStudyTime", &P::DisplayStudyTime, 0, ReadAtStart));
    rows.push_back(programInt("FullUsedFilePaths", &P::FullUsedFilePaths, 1, ReadAtStart));
    rows.push_back(programInt("UseStartDIR", &P::UseStartDIR, 0));
    // readProgramRow turns a stored "1" into empty, and valueText writes an empty editor back as
    // "1".
    rows.push_back(programText("TextEditor", &P::TextEditor, "1", OneMeansEmpty));
    rows.push_back(programText("GraphicsEditor", &P::GraphicsEditor, "1", OneMeansEmpty));
    rows.push_back(programInt("AllowMulti", &P::AllowMulti, 0, ReadAtStart));

    // GraphicsDIR and SoundDIR keep a stored "1" as "1"; CJDIR, with OneMeansEmpty, turns it into
    // empty.
    rows.push_back(textKey("GraphicsDIR", &S::GraphicsDIR, 256, "1"));
    rows.push_back(textKey("SoundDIR", &S::SoundDIR, 256, "1"));
    rows.push_back(textKey("CJDIR", &S::CJDIR, 256, "1", OneMeansEmpty));
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"UseGraphicsDIR", &S::UseGraphicsDIR, 0}, {"UseSoundDIR", &S::UseSoundDIR, 0}, {"UseCJDIR", &S::UseCJDIR, 0},
             {"EnableHints", &S::EnableHints, 1}, {"EnableComments", &S::EnableComments, 1}, {"NoIntro", &S::NoIntro, 0},
             {"EnableTips", &S::EnableTips, 1}, {"EnableGraphics", &S::EnableGraphics, 1}, {"FlashCI", &S::FlashCI, 1},
             {"AutoPlayAudio", &S::AutoPlayAudio, 1}, {"EnableAudioVideo", &S::EnableAudioVideo, 1},
             {"EnableRTFLinks", &S::EnableRTFLinks, 1}, {"NoComment", &S::NoComment, 0}, {"ShowForAllQ", &S::ShowForAllQ, 0}})
        rows.push_back(intKey(key, member, fallback));
    rows.push_back(textKey("AllQGraphic", &S::AllQGraphic, 256, "1", OneMeansEmpty));
    rows.push_back(intKey("ShowForAllA", &S::ShowForAllA, 0));
    rows.push_back(textKey("AllAGraphic", &S::AllAGraphic, 256, "1", OneMeansEmpty));
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"EnableC", &S::EnableC, 0}, {"EnableJ", &S::EnableJ, 0}, {"CRate", &S::CRate, 1}, {"JRate", &S::JRate, 1}})
        rows.push_back(intKey(key, member, fallback));
    // Written at least one character wide.
    rows.push_back(intKey("AutoPause", &S::AutoPause, 1, 1));
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"AutoPausePeriod", &S::AutoPausePeriod, 60}, {"AutoPilot", &S::AutoPilot, 0}, {"AutoQTime", &S::AutoQTime, 5},
             {"AutoATime", &S::AutoATime, 5}, {"LastCharCode", &S::LastCharCode, 100}})
        rows.push_back(intKey(key, member, fallback));
    rows.push_back(textKey("LastFontName", &S::LastFontName, 100, "Arial"));
    rows.push_back(rangedKey("LastCharset", &S::LastCharset, 1, 0, 255));

    // One row per day, keyed DayStudySeconds0, DayStudySeconds1 and so on; dayIndex points
    // intTarget at that entry. They are read only after validation and are 0 in a new file.
    for (int day = 0; day < StudyDayCount; ++day) {
        KeyRow row = intKey("DayStudySeconds", nullptr, 0, 5);
        row.key += QString::number(day);
        row.dayIndex = day;
        row.flags = StudyTime | NewFileZero;
        rows.push_back(row);
    }
    rows.push_back(withFlags(intKey("AllTimeSeconds", &S::AllTimeSeconds, 0, 5), StudyTime | NewFileZero));
    // Reads as Today when absent and is written as Today in a new file.
    rows.push_back(withFlags(intKey("TimeKeepingStart", &S::TimeKeepingStart, 0, 8), StudyTime | TodayDefault));

    // Read only from a test's configuration file by ReadTestDisplaySetup; ReadSetUp never reads
    // them and WriteSetUp never writes them.
    for (const auto& [key, member, fallback] : std::initializer_list<std::tuple<const char*, int S::*, int>>{
             {"ShowGlossary", &S::ShowGlossary, 1}, {"UseFirstCharacter", &S::UseFirstCharacter, 0},
             {"UseGlossarySet", &S::UseGlossarySet, 1}, {"UsePasteSpecial", &S::UsePasteSpecial, 1}})
        rows.push_back(withFlags(intKey(key, member, fallback), TestConfigOnly));
    return rows;
}

// Built once on first use and shared by every read and write.
const std::vector<KeyRow>& keyTable()
{
    static const std::vector<KeyRow> rows = buildKeyTable();
    return rows;
}

// Linear search by exact key; every key looked up in this file is in the table, and the assert
// checks this in debug builds.
const KeyRow& rowOf(QStringView key)
{
    const std::vector<KeyRow>& rows = keyTable();
    const auto found = std::find_if(rows.begin(), rows.end(), [key](const KeyRow& row) { return row.key == key; });
    Q_ASSERT(found != rows.end());
    return *found;
}

// When several are set, a day row wins, then the set-up, program settings and session members in
// that order; nullptr when the row names no int.
int* intTarget(const KeyRow& row)
{
    if (row.dayIndex >= 0)
        return &SetUp().DayStudySeconds[size_t(row.dayIndex)];
    if (row.intMember)
        return &(SetUp().*row.intMember);
    if (row.programIntMember)
        return &(ProgramSettings().*row.programIntMember);
    if (row.sessionInt)
        return &(Deck().*row.sessionInt);
    return nullptr;
}

QString* textTarget(const KeyRow& row)
{
    if (row.textMember)
        return &(SetUp().*row.textMember);
    if (row.programTextMember)
        return &(ProgramSettings().*row.programTextMember);
    if (row.sessionText)
        return &(Deck().*row.sessionText);
    return nullptr;
}

// Parsed as 64 bits, so a value beyond int fails the range test instead of wrapping; blanks such
// as padded writes are trimmed. E.g. "  42" gives 42, while "3000000000" or empty text gives
// nullopt.
std::optional<int> parseInt(
    QStringView text, int low = std::numeric_limits<int>::min(), int high = std::numeric_limits<int>::max())
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return int(value);
}

// TodayDefault comes first, then defaultFrom, read from the set-up at call time, then the row's
// own default.
int intFallback(const KeyRow& row)
{
    if (row.flags & TodayDefault)
        return Globals().Today;
    return row.defaultFrom ? SetUp().*row.defaultFrom : row.intDefault;
}

QString noCategoryEntry()
{
    return QStringLiteral("\"No Category\" Pairs");
}

// Empty text and "1" both mean nothing was chosen.
bool noneChosen(const QString& text)
{
    return text.isEmpty() || text == u"1";
}

// The "No Category" entry stands for an empty selection.
QStringList categoriesFrom(const QString& text)
{
    // E.g. "1" gives the lone No Category entry; "a,b," gives a and b, since the empty piece after
    // the trailing comma is dropped.
    if (noneChosen(text))
        return {noCategoryEntry()};
    QStringList pieces = text.split(u',');
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

// Reads one row from the file's IniSection into its target; the category row is handled apart
// because it fills two session fields.
void readRow(const KeyRow& row, const platform::IniDocument& file)
{
    const QString& section = Globals().IniSection;
    if (row.flags & CategoryList) {
        const QString text = file.value(section, row.key, row.textDefault);
        Deck().SelectedCategories = categoriesFrom(text);
        Deck().CategoriesChosen = !noneChosen(text);
        return;
    }
    switch (row.form) {
    // An absent key gives empty text, which fails to parse, so absent, unreadable and out-of-range
    // values all take intFallback.
    case Form::Int:
        *intTarget(row) = parseInt(file.value(section, row.key, QString()), row.low, row.high).value_or(intFallback(row));
        break;
    // Colours have no range check; the default text is used when the key is absent and, parsed,
    // when the stored text is unreadable.
    case Form::Colour:
        *intTarget(row) = parseInt(file.value(section, row.key, row.textDefault)).value_or(row.textDefault.toInt());
        break;
    // Text containing none of the style names gives 0.
    case Form::FontStyle: *intTarget(row) = FontStyleBits(file.value(section, row.key, row.textDefault)); break;
    case Form::Text: {
        QString text = file.value(section, row.key, row.textDefault);
        if (row.width > 0)
            text = CutSettingValue(text, row.width);
        // Only OneMeansEmpty rows turn a stored "1" into empty; other rows keep it.
        if ((row.flags & OneMeansEmpty) && text == u"1")
            text.clear();
        *textTarget(row) = text;
        break;
    }
    }
}

// ReadIniInt's 30000 and ReadIniString's empty text both mean the key is absent.
void readProgramRow(const KeyRow& row)
{
    // A present value is taken as stored: program rows use neither low/high nor defaultFrom, and
    // only IniAbsent falls back to intDefault.
    if (row.form == Form::Int) {
        const int value = ReadIniInt(row.key);
        *intTarget(row) = value == IniAbsent ? row.intDefault : value;
        return;
    }
    // Every program text treats "1" as empty here, whether or not the row has OneMeansEmpty.
    QString text = ReadIniString(row.key);
    if (text == u"1")
        text.clear();
    *textTarget(row) = text;
}

// Made in one string of its final length: a save writes some two hundred.
QString padded(qint64 value, int width)
{
    // Room for the 20 digits of the largest 64-bit magnitude; digits are collected least
    // significant first.
    char16_t digits[20];
    qsizetype count = 0;
    // Negating in unsigned arithmetic keeps the lowest qint64 representable, and the count == 0
    // test makes a 0 give the single digit "0".
    for (quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value); count == 0 || rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    const qsizetype length = count + (value < 0 ? 1 : 0);
    // The string starts as blanks and the digits are written from its end, so the padding is on
    // the left and a longer number is not cut. E.g. padded(-42, 5) gives "  -42", and padded(1234,
    // 3) gives "1234".
    QString text(std::max<qsizetype>(width, length), u' ');
    QChar* out = text.data() + text.size();
    for (qsizetype i = 0; i < count; ++i)
        *--out = QChar(digits[i]);
    if (value < 0)
        *--out = u'-';
    return text;
}

// The text a save writes for one row. With newFile, NewFileZero, TodayDefault and NewFileText are
// tried in that order before the held value.
QString valueText(const KeyRow& row, bool newFile)
{
    if (newFile) {
        if (row.flags & NewFileZero)
            return padded(0, row.width);
        if (row.flags & TodayDefault)
            return padded(Globals().Today, row.width);
        if (row.flags & NewFileText)
            return row.newFileText;
    }
    // Empty when nothing was chosen, so the next read gives back the lone No Category entry.
    if (row.flags & CategoryList)
        return NoCategoriesChosen() ? QString() : Deck().SelectedCategories.join(u',');
    switch (row.form) {
    case Form::Int:
    case Form::Colour: return padded(*intTarget(row), row.width);
    case Form::FontStyle: return FontStyleText(*intTarget(row));
    case Form::Text: break;
    }
    // A Text row with no target writes its default, as the version row does.
    const QString* text = textTarget(row);
    if (!text)
        return row.textDefault;
    // An empty OneMeansEmpty text is stored as "1", which the next read turns back into empty.
    if ((row.flags & OneMeansEmpty) && text->isEmpty())
        return QStringLiteral("1");
    return *text;
}

// The rows left out are read at start-up, only after validation, only from a test configuration,
// or never.
bool readByReadSetUp(const KeyRow& row)
{
    return !(row.flags & (ReadAtStart | WrittenOnly | StudyTime | TestConfigOnly));
}

// The program rows are read while a TProgramIniScope is held; SetUpKeysRead then tells WriteSetUp
// that these fields hold the file's values.
void readProgramKeys()
{
    const TProgramIniScope programIni;
    for (const KeyRow& row : keyTable())
        if ((row.flags & ProgramKey) && readByReadSetUp(row))
            readProgramRow(row);
    ProgramSettings().SetUpKeysRead = true;
}

// Program keys come first; the rest come from DataFile, except FromDeckDataFile rows, which come
// from DeckDataFile.
void readTableKeys(TDataFiles& files)
{
    const TDeckSession& deck = Deck();
    const platform::IniDocument& data = files.document(deck.DataFile);
    readProgramKeys();
    for (const KeyRow& row : keyTable()) {
        if (readByReadSetUp(row) && !(row.flags & ProgramKey))
            readRow(row, (row.flags & FromDeckDataFile) ? files.document(deck.DeckDataFile) : data);
    }
}

// Runs after every table key has been read, so the fields it adjusts hold the file's values.
void convertReadValues(TDataFiles& files)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    const platform::IniDocument& data = files.document(deck.DataFile);
    const QString& section = Globals().IniSection;
    const auto flagOf
        = [&](const char* key) { return parseInt(data.value(section, QString::fromLatin1(key), QString())).value_or(0) == 1; };
    // A QAMode of 0 marks an older file, whose boolean keys pick the mode: UseList, then UseRange,
    // then UseHistory, else equal. E.g. UseList 0 with UseRange 1 gives qmRange.
    if (s.QAMode == 0)
        s.QAMode = flagOf("UseList") ? qmPriorityList : flagOf("UseRange") ? qmRange : flagOf("UseHistory") ? qmHistory : qmEqual;
    // In the same way, an older file's UseEntireFile of 1 gives rmEntireFile, and anything else
    // gives rmPairRange.
    if (s.RangeMode == 0)
        s.RangeMode = flagOf("UseEntireFile") ? rmEntireFile : rmPairRange;
    // Without Resume, browsing starts and ends at pair 1.
    if (s.Resume == 0) {
        s.EnterBrowseQNumber = 1;
        s.ExitBrowseQNumber = 1;
    }
    // Only with PseudoSwitch do the values read become the active flags; otherwise the session
    // keeps its own.
    if (Globals().PseudoSwitch) {
        deck.FIBAsStandardActive = s.FIBAsStandard;
        deck.AutoMCActive = s.PseudoMC;
        deck.AutoFIBActive = s.PseudoFIB;
    }
    if (deck.ReadOnlyDeck)
        s.TwoKLimit = 0;
    // The two stored rollover keys feed different session counters depending on the mode;
    // prepareForWriting copies them back the other way.
    if (s.QAMode == qmPriorityList) {
        deck.PriorityRollover = s.UnlearnedRollover;
        deck.NonPriorityRollover = s.STLearnedRollover;
    } else if (s.QAMode == qmRange) {
        deck.InRangeRollover = s.UnlearnedRollover;
        deck.OutOfRangeRollover = s.STLearnedRollover;
    }
    // A multi-user deck takes LastDayUsed from its statistics file. An absent key reads as "1",
    // and only the first 10 characters are kept for ValidateSetUp to check.
    const QString& lastDayFile = ProgramSettings().MultiUser == 1 ? deck.StatsFile : deck.DataFile;
    s.LastDayUsedText = files.document(lastDayFile).value(section, u"LastDayUsed", QStringLiteral("1")).left(10);
}

void parseFonts()
{
    TDeckSetUp& s = SetUp();
    s.QuestionFont = ParseFontSetting(s.QFontName, s.QFontSize, s.QFontStyle, s.QFontColor, QStringLiteral("Arial"));
    s.AnswerFont = ParseFontSetting(s.AFontName, s.AFontSize, s.AFontStyle, s.AFontColor, QStringLiteral("Tahoma"));
}

// Unscored relies on the order of the modes: qmBrowse and every mode after it.
void computeDerivedValues()
{
    TDeckSetUp& s = SetUp();
    s.Unscored = s.QAMode >= qmBrowse;
    s.QuestionTimerInterval = s.QAMode == qmFastTimed ? 10 : 1000;
    s.BoxInterval = ComputeBoxIntervals(s.LeitnerInterval, s.LeitnerRatio);
    parseFonts();
}

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Sums days[first..last] with both ends included, in 64 bits so the total cannot overflow before
// clampToInt.
qint64 sumOf(const std::array<int, StudyDayCount>& days, int first, int last)
{
    return std::accumulate(days.begin() + first, days.begin() + last + 1, qint64(0));
}

// Moves the per-day study seconds on by the days since the deck was last used;
// what leaves the 30-day window goes to AllTimeSeconds.
void ageStudyDays()
{
    TDeckSetUp& s = SetUp();
    // A last-used date on or after Today (elapsed below 1) leaves the days as they are.
    const int elapsed = ElapsedDays(Deck().LastDayUsedDate, Globals().Today, 0, 0);
    if (elapsed < 1)
        return;
    // E.g. after 2 days the last two entries join AllTimeSeconds, every other entry moves up two
    // places, and entries 0 and 1 become 0. A gap of the whole window or more moves everything
    // into AllTimeSeconds.
    const int shift = std::min(elapsed, StudyDayCount);
    s.AllTimeSeconds = clampToInt(s.AllTimeSeconds + sumOf(s.DayStudySeconds, StudyDayCount - shift, StudyDayCount - 1));
    // Copies from the top down, so no entry is overwritten before it has moved.
    for (int day = StudyDayCount - 1; day >= shift; --day)
        s.DayStudySeconds[size_t(day)] = s.DayStudySeconds[size_t(day - shift)];
    std::fill(s.DayStudySeconds.begin(), s.DayStudySeconds.begin() + shift, 0);
}

// The steps that follow a successful check: study time and styles.
void finishValidSetUp(TDataFiles& files)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    const platform::IniDocument& data = files.document(deck.DataFile);
    // Study-time keys are read only now, from whatever DataFile names at this point (the
    // statistics file when redirected).
    for (const KeyRow& row : keyTable())
        if (row.flags & StudyTime)
            readRow(row, data);
    if (s.TimeKeepingStart < FirstStudyDate || s.TimeKeepingStart > Globals().Today)
        s.TimeKeepingStart = Globals().Today;
    ageStudyDays();
    // Entry 0 counts in neither total: the week is entries 1 to 6, the month entries 1 to the
    // last.
    s.WeekStudySeconds = clampToInt(sumOf(s.DayStudySeconds, 1, 6));
    s.MonthStudySeconds = clampToInt(sumOf(s.DayStudySeconds, 1, StudyDayCount - 1));
    parseFonts();
    // A rich source keeps the styles stored in its document.
    s.TextStylesFromSettings = !deck.NewDataFile && !deck.IsRichSource;
    // NewDataFile affects only the first read after a data file gets fresh settings.
    deck.NewDataFile = false;
}

void readSetUp(bool mayRedirect, TDataFiles& files)
{
    TDeckSession& deck = Deck();
    if (!DataFileHoldsSettings(files, deck.DataFile) && mayRedirect) {
        // A student's new file: the deck's own settings, the student's statistics.
        // The nested read checks the settings and shows any message once.
        deck.DataFile = deck.DeckDataFile;
        // The nested call cannot redirect again; it reads and checks DeckDataFile and, if valid,
        // reads study time from it.
        readSetUp(false, files);
        // DataFile is left as StatsFile, so study time is read again from it, and a later
        // WriteSetUp without ToDeckFile writes there.
        deck.DataFile = deck.StatsFile;
        if (deck.LoadResult == lrLoaded)
            finishValidSetUp(files);
        return;
    }
    readTableKeys(files);
    convertReadValues(files);
    computeDerivedValues();
    // Marks this as a read, so checkRanges repairs bad range values instead of refusing them.
    SetUp().SetUpCaller = CallerFromReadSetUp;
    deck.LoadResult = ValidateSetUp();
    if (deck.LoadResult == lrLoaded)
        finishValidSetUp(files);
}

void warn(const QString& caption, const QString& text)
{
    platform::showMessage(caption, text, platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

// An empty resolved path, or one that is not a folder, counts as missing.
bool folderExists(const QString& folder)
{
    const QString found = platform::winpath::resolveExisting(folder);
    return !found.isEmpty() && QFileInfo(found).isDir();
}

// The warning for a range that checkRanges reset, quoting the new low and high values.
QString resetNotice(const QString& what, int low, int high)
{
    TOstring text(1000);
    text.Append(u"A recent change made to this file has caused the Low ");
    text.Append(what);
    text.Append(u" and/or High ");
    text.Append(what);
    text.Append(u" values to be invalid.  These values have been reset to \"");
    text.AppendInt(low, 1);
    text.Append(u"\" and \"");
    text.AppendInt(high, 1);
    text.Append(u"\" respectively to allow Quorvane to continue without an error.  You may wish to change these "
                u"settings to your desired values consistent with the current file status.");
    return text.Text();
}

// A pair range spans at least two pairs, unless the deck holds only one.
bool rangeFits(int low, int high, int pairCount)
{
    // E.g. with 5 pairs, 1..3 fits but 2..2 and 1..6 do not; with 1 pair, 1..1 fits.
    return low >= 1 && high <= pairCount && (low < high || (low == high && pairCount == 1));
}

// A value with its allowed bounds and the warning shown when it lies outside them.
struct RangeCheck {
    int value;
    int low;
    int high;
    const char16_t* text;
};

// Runs the checks in order while every one passes; the first failure shows its
// box and makes the result 0.
int firstFailure(std::initializer_list<RangeCheck> checks)
{
    for (const RangeCheck& check : checks) {
        if (check.value < check.low || check.value > check.high) {
            warn(QStringLiteral("Data Error"), QString::fromUtf16(check.text));
            return 0;
        }
    }
    return 1;
}

// Range values: refused for the dialogs, repaired for a deck being opened.
int checkRanges(int result)
{
    TDeckSetUp& s = SetUp();
    const int pairCount = Deck().PairCount;
    // A dialog's call whose earlier checks passed warns about every bad value, not only the first,
    // and returns 0 without changing anything. A call from ReadSetUp, or one whose earlier checks
    // already failed, goes on to the repairs.
    if (result == 1 && s.SetUpCaller != CallerFromReadSetUp) {
        const auto refuse = [&](bool failed, const QString& text) {
            if (failed) {
                warn(QStringLiteral("Data Error"), text);
                result = 0;
            }
        };
        refuse(s.LowRange < 1, QStringLiteral("Error in Low Range value - must be a positive integer - please re-enter"));
        refuse(s.LowRange > s.HighRange || (s.LowRange == s.HighRange && pairCount != 1),
            QStringLiteral("Error in Range value(s) - Low Range must be less than High Range - please re-enter"));
        refuse(s.HighRange > pairCount,
            QStringLiteral("Error in High Range value - High Range must be <= ") + QString::number(pairCount)
                + QStringLiteral(", the highest Q/A Pair number - please re-enter"));
        refuse(s.LowLeitner < 1, QStringLiteral("Error in Low Leitner Box value - must be a positive integer - please re-enter"));
        refuse(s.HighLeitner < s.LowLeitner,
            QStringLiteral("Error in Leitner Box value(s) - Low Leitner Box must be less than or equal to High "
                           "Leitner Box - please re-enter"));
        refuse(s.HighLeitner > s.LeitnerBoxes,
            QStringLiteral("Error in High Leitner Box value - this value must be <= ") + QString::number(s.LeitnerBoxes)
                + QStringLiteral(", the number of the highest allowed Leitner Box - please re-enter"));
        return result;
    }
    // E.g. 2 pairs give the range 1..2 and 10 pairs give 1..3.
    if (!rangeFits(s.LowRange, s.HighRange, pairCount)) {
        // A deck of fewer than three pairs gets a range it can hold, which
        // the next open then keeps.
        s.LowRange = 1;
        s.HighRange = std::clamp(pairCount, 1, 3);
        warn(QStringLiteral("Low/High Range Settings Changed"), resetNotice(QStringLiteral("Range"), s.LowRange, s.HighRange));
    }
    if (s.LowLeitner < 1 || s.HighLeitner < s.LowLeitner || s.HighLeitner > s.LeitnerBoxes) {
        s.LowLeitner = 1;
        s.HighLeitner = 3;
        warn(QStringLiteral("Low/High Leitner Box Range Settings Changed"),
            resetNotice(QStringLiteral("Leitner Box"), s.LowLeitner, s.HighLeitner));
    }
    return result;
}

// Looks at pairs 1 to PairCount; an array too short to hold them gives false. Any status at or
// above psDisabled counts as disabled.
bool everyPairDisabled()
{
    const TDeckSession& deck = Deck();
    if (deck.PairStatus.size() <= size_t(deck.PairCount))
        return false;
    return std::all_of(deck.PairStatus.begin() + 1, deck.PairStatus.begin() + deck.PairCount + 1,
        [](int status) { return status >= psDisabled; });
}

// A missing start folder is swapped for the last open folder and does not fail. Each media folder
// in use that is missing shows its own warning, and any of them makes the result 0.
int checkFolders()
{
    TDeckSetUp& s = SetUp();
    TProgramSettings& program = ProgramSettings();
    const QString caption = QStringLiteral("Options Data Error");
    if (program.UseStartDIR == 1 && !folderExists(program.StartDIR)) {
        warn(caption,
            QStringLiteral("The directory specified for Source Files does not exist - the last open .QZS "
                           "directory will be used"));
        program.UseStartDIR = 0;
        program.UseLastOpenDIR = 1;
    }
    int result = 1;
    for (const auto& [use, folder, text] :
        {std::tuple{s.UseGraphicsDIR, &s.GraphicsDIR, u"The directory specified for Graphics Files does not exist"},
            std::tuple{s.UseSoundDIR, &s.SoundDIR, u"The directory specified for Audio & Video Files does not exist"},
            std::tuple{s.UseCJDIR, &s.CJDIR, u"The directory specified for Cheers & Jeers Files does not exist"}}) {
        if (use == 1 && !folderExists(*folder)) {
            warn(caption, QString::fromUtf16(text));
            result = 0;
        }
    }
    return result;
}

// Only the history and Leitner modes can conflict, and both warnings may show together.
int checkModeConflicts()
{
    const TDeckSetUp& s = SetUp();
    if (s.QAMode != qmHistory && s.QAMode != qmLeitner)
        return 1;
    int result = 1;
    const QString caption = QStringLiteral("Options Data Error");
    if (s.QOnly == 1) {
        warn(caption, QStringLiteral("Question Only cannot be used when in Frequency Based on History or Leitner Box modes."));
        result = 0;
    }
    if (s.AutoPilot == 1) {
        warn(caption, QStringLiteral("The AutoPilot cannot be used when in Frequency Based on History or Leitner Box modes."));
        result = 0;
    }
    return result;
}

// Window places stay on a single monitor's screen.
void keepWindowsOnScreen()
{
    // Acts only with exactly one monitor: negative corners move to 0, and sizes are capped at the
    // client area when its size is known (above 0).
    TDeckSetUp& s = SetUp();
    if (s.MonitorCount != 1)
        return;
    for (int* corner : {&s.QLeft, &s.QTop, &s.ALeft, &s.ATop})
        *corner = std::max(*corner, 0);
    for (const auto& [size, limit] : {std::pair{&s.QWidth, s.ScreenClientWidth}, std::pair{&s.AWidth, s.ScreenClientWidth},
             std::pair{&s.QHeight, s.ScreenClientHeight}, std::pair{&s.AHeight, s.ScreenClientHeight}})
        if (limit > 0)
            *size = std::min(*size, limit);
}

// The values that are written in another form than they are held.
void prepareForWriting()
{
    TDeckSetUp& s = SetUp();
    const TDeckSession& deck = Deck();
    // Matches checkModeConflicts: QOnly is never stored as on in these modes.
    if (s.QAMode == qmHistory || s.QAMode == qmLeitner)
        s.QOnly = 0;
    // The pass total is kept only when resuming or when returning from the editor.
    if (s.Resume == 0 && !deck.ReturningFromEditor)
        s.IntermediatePassTotal = 0;
    // In Leitner mode the pair in use is saved as the pair browsing exits on.
    if (s.QAMode == qmLeitner)
        s.ExitBrowseQNumber = deck.CurrentPairNo;
    // The inverse of convertReadValues: the mode's session counters go back into the two rollover
    // keys, and LTLearnedRollover is stored as 0.
    if (s.QAMode == qmPriorityList || s.QAMode == qmRange) {
        const bool priority = s.QAMode == qmPriorityList;
        s.UnlearnedRollover = priority ? deck.PriorityRollover : deck.InRangeRollover;
        s.STLearnedRollover = priority ? deck.NonPriorityRollover : deck.OutOfRangeRollover;
        s.LTLearnedRollover = 0;
    }
    keepWindowsOnScreen();
}

} // namespace

TDeckSetUp& SetUp()
{
    return instance();
}

void ResetSetUp()
{
    instance() = TDeckSetUp{};
}

// A missing or unreadable NoPriority, or one equal to NoSettingsYet, means the file holds no
// settings.
bool DataFileHoldsSettings(TDataFiles& files, const QString& dataFile)
{
    return parseInt(files.value(dataFile, u"NoPriority").value_or(QString())).value_or(NoSettingsYet) != NoSettingsYet;
}

void ReadSetUp()
{
    TDataFiles files;
    ReadSetUp(files);
}

void ReadSetUp(TDataFiles& files)
{
    readSetUp(true, files);
}

bool WriteSetUp(bool NewFile, bool ToDeckFile)
{
    TDataFiles files;
    return WriteSetUp(NewFile, ToDeckFile, files);
}

// Overwrites the target's IniSection from the key table and saves it; alsoPut may add keys to the
// same document before the save. Only the data file's save decides the result.
bool WriteSetUp(bool NewFile, bool ToDeckFile, TDataFiles& files, const std::function<void(platform::IniDocument&)>& alsoPut)
{
    const TDeckSession& deck = Deck();
    // ToDeckFile writes the deck's own .qzd rather than the data file in use.
    const QString& target = ToDeckFile ? deck.DeckDataFile : deck.DataFile;
    const QString& section = Globals().IniSection;
    // The program-wide keys are written from memory: values never read in
    // this run (the first deck opened may have no settings yet) would put the
    // defaults in place of the learner's.
    if (!ProgramSettings().SetUpKeysRead)
        readProgramKeys();
    // prepareForWriting changes the set-up itself, not only the text written.
    prepareForWriting();

    platform::IniDocument& data = files.forOverwrite(target);
    std::vector<std::pair<QString, QString>> dataValues;
    std::vector<std::pair<QString, QString>> programValues;
    dataValues.reserve(keyTable().size());
    for (const KeyRow& row : keyTable()) {
        // Test-only keys are never written, and IntroAudio is left out of a new file.
        if ((row.flags & TestConfigOnly) || (NewFile && (row.flags & NotInNewFile)))
            continue;
        (row.flags & ProgramKey ? programValues : dataValues).emplace_back(row.key, valueText(row, NewFile));
    }
    data.setValues(section, dataValues);
    if (alsoPut)
        alsoPut(data);
    // A failed data save is reported, and the program keys are written all the same.
    const bool dataSaved = files.save(target);
    if (!dataSaved)
        ReportWriteFailure(QStringLiteral("The settings"), target);
    // A program settings file that holds these values already is left as it
    // is; one that cannot be written keeps no deck's files from being saved.
    WriteIniStrings(programValues);
    return dataSaved;
}

// A deck with no pairs gives lrNoPairs and shows no message. The checks after the first group run
// only while the result is 1, except checkRanges, which runs either way and repairs when the first
// group failed; 1 means every check passed.
int ValidateSetUp()
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    if (deck.PairCount == 0)
        return lrNoPairs;
    int result = firstFailure({
        {s.NumSeconds, 1, 60, u"Error in Display Answer After value - must be an integer between 1 and 60 - please re-enter"},
        {s.PopupInterval, 1, 480, u"Error in popup after value - must be an integer between 1 and 480 - please re-enter"},
        {s.PopupPairs, 1, 50, u"Error in for ___ pairs value - must be an integer between 1 and 50 - please re-enter"},
        {s.Frequency, 0, 100, u"Error in Frequency value - must be an integer between 0 and 100 - please re-enter"},
    });
    result = checkRanges(result);
    // Re-enabling shows its own message after this one and starts a new pass.
    if (result == 1 && everyPairDisabled()) {
        warn(QStringLiteral("No Enabled Questions"),
            QStringLiteral("There are now no enabled Questions - all Questions will be re-enabled"));
        ReEnableDisabledPairs();
    }
    if (result == 1)
        result = firstFailure({
            {s.UnFrequency, 0, 100, u"Unlearned Frequency value must be an integer between 0 and 100 - please re-enter"},
            {s.ShortFrequency, 0, 100, u"Short Term Frequency value must be an integer between 0 and 100 - please re-enter"},
            {s.LongFrequency, 0, 100, u"Long Term Frequency value must be an integer between 0 and 100 - please re-enter"},
            {s.UnFrequency + s.ShortFrequency + s.LongFrequency, 100, 100,
                u"Frequency values must add up to 100 - please re-enter"},
            {s.ShortThreshold, 1, 9,
                u"Unlearned to Short Term Promotion value must be an integer between 1 and 9 - please re-enter"},
            {s.LongAnsThreshold, 1, 9,
                u"Short Term to Long Term Promotion value must be an integer between 1 and 9 - please re-enter"},
            {s.LongDayThreshold, 1, 9, u"Number of Days Threshold value must be an integer between 1 and 9 - please re-enter"},
        });
    if (result == 1) {
        const int today = Globals().Today;
        // An unreadable LastDayUsed, or one outside FirstUsedDate..Today, sets LastDayUsedDate to
        // today, so ageStudyDays then finds no day elapsed.
        const std::optional<int> lastDay = parseInt(s.LastDayUsedText);
        if (!lastDay || *lastDay < FirstUsedDate || *lastDay > today)
            deck.LastDayUsedDate = today;
        result = checkFolders();
    }
    if (result == 1)
        result = checkModeConflicts();
    return result;
}

// True only for the state categoriesFrom gives an empty or "1" selection; a learner who chose just
// the No Category entry has CategoriesChosen set and does not count.
bool NoCategoriesChosen()
{
    const TDeckSession& deck = Deck();
    return !deck.CategoriesChosen && deck.SelectedCategories == QStringList{noCategoryEntry()};
}

// Fixes the study settings a test runs with, then reads only display keys from the test's
// configuration file.
void ReadTestDisplaySetup(const QString& configFile)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    s.QOnly = 0;
    s.QAMode = qmEqual;
    s.AnsFirst = s.RandAnsFirst = s.IncludeDisabled = 0;
    TProgramSettings& program = ProgramSettings();
    // MultiUser, StoreLocal and, below, ShowGlossary are kept in the Saved fields before they are
    // overwritten.
    s.SavedMultiUser = program.MultiUser;
    s.SavedStoreLocal = program.StoreLocal;
    program.MultiUser = program.StoreLocal = 0;
    s.UseTimer = s.ShowCountdown = s.Resume = 0;
    s.NumSeconds = 5;
    s.OnePass = 0;
    s.Numerical = 1;
    s.Reverse = s.GoToMode = 0;
    s.Frequency = 50;
    s.LowRange = 1;
    s.HighRange = 3;
    s.RangeMode = rmEntireFile;
    s.RangeName = QStringLiteral("None");
    s.PromoMessage = 0;
    s.UnFrequency = 80;
    s.ShortFrequency = 10;
    s.LongFrequency = 10;
    s.ShortThreshold = s.LongAnsThreshold = s.LongDayThreshold = 2;
    s.UnlearnedRollover = s.STLearnedRollover = s.LTLearnedRollover = 0;
    deck.PriorityRollover = deck.NonPriorityRollover = deck.InRangeRollover = deck.OutOfRangeRollover = 0;
    s.ClearFIB = 1;
    s.RandomizeMC = s.ContinueOnCorrect = 0;
    s.EnableComments = s.NoComment = s.NoIntro = s.EnableTips = s.EnableC = s.EnableJ = s.AutoPilot = 0;
    s.AutoQTime = s.AutoATime = 5;
    s.SavedShowGlossary = s.ShowGlossary;

    // Read through the data file's IniSection. Keys absent from the configuration take the table's
    // defaults, not the values set above: e.g. EnableTips is set to 0, yet with no key it reads as
    // 1.
    const platform::IniDocument config = platform::IniDocument::load(configFile);
    for (const char* key : {"ScaleFIB", "Center", "CenterV", "DefaultBiDirQ", "DefaultBiDirA", "CheckCase", "CheckOrder",
             "NoScale", "SyncWin", "ShowGlossary", "UseFirstCharacter", "UseGlossarySet", "UsePasteSpecial", "MWCurBkGndColor",
             "QCurBkGndColor", "ACurBkGndColor", "IntCurBkGndColor", "QFontName", "QFontSize", "QFontStyle", "QFontColor",
             "QKbdName", "AFontName", "AFontSize", "AFontStyle", "AFontColor", "AKbdName", "EnableHints", "EnableTips",
             "EnableGraphics", "EnableAudioVideo", "EnableRTFLinks", "AutoPlayAudio"})
        readRow(rowOf(QString::fromLatin1(key)), config);
    // A test's windows have their own default places.
    for (const auto& [key, fallback] : std::initializer_list<std::pair<const char*, int>>{{"QLeft", 100}, {"QTop", 150},
             {"QWidth", 610}, {"QHeight", 376}, {"ALeft", 100}, {"ATop", 150}, {"AWidth", 610}, {"AHeight", 376}}) {
        // A copy of the row, so the table keeps its own defaults.
        KeyRow row = rowOf(QString::fromLatin1(key));
        row.intDefault = fallback;
        readRow(row, config);
    }
    parseFonts();
}

TFontSpec ParseFontSetting(const QString& name, int size, int style, int color, const QString& standardName)
{
    // The name "A" stands for the standard font at size 10 with no style and colour 0, whatever
    // size, style and colour are stored.
    if (name == u"A")
        return TFontSpec{standardName, 10, 0, 0};
    return TFontSpec{name, size, style, color};
}

namespace {
// This order sets the order in which FontStyleText writes the names.
constexpr std::array<std::pair<int, const char16_t*>, 4> StyleNames{{
    {fsBold, u"fsBold"},
    {fsItalic, u"fsItalic"},
    {fsUnderline, u"fsUnderline"},
    {fsStrikeOut, u"fsStrikeOut"},
}};
} // namespace

// E.g. bold and underline give "[fsBold][fsUnderline]", and no bits give empty text.
QString FontStyleText(int style)
{
    QString text;
    for (const auto& [bit, name] : StyleNames)
        if (style & bit)
            text += u'[' + QString::fromUtf16(name) + u']';
    return text;
}

// Finds the names anywhere in the text, so their order and the brackets do not matter; "1" gives
// 0.
int FontStyleBits(QStringView text)
{
    int style = 0;
    for (const auto& [bit, name] : StyleNames)
        if (text.contains(QStringView(name)))
            style |= bit;
    return style;
}
