/*
 * Exercises reading, writing and checking of a deck's settings. ReadSetUp fills the settings
 * (SetUp), the program-wide settings (ProgramSettings) and some session fields (Deck) from CRLF
 * key files, WriteSetUp writes them back, and ValidateSetUp checks them and reports each problem
 * in a message box. Each fixture test first calls openDeck, which writes the deck file and
 * prepares the pair arrays and file paths that reading and writing use. Expected boxes are
 * declared on a ScriptedPrompt before the call that shows them, and ResetSetUp or ResetDeck
 * restarts the state between the cases of one loop.
 */
#include "deck/DeckSetUp.h"
#include "DeckTestEnvironment.h"
#include "deck/DeckSession.h"
#include "deck/ProgramSettings.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The tests expect reading and writing to treat this value as the current day: defaults, repairs
// and shifted study days all land on it.
constexpr int Today = 20260314;

// Builds the text of a key file: the section header, then each given line followed by CR LF, as
// the files are written.
QByteArray lines(std::initializer_list<QByteArray> keyLines)
{
    QByteArray text = "[QUORVANE]\r\n";
    for (const QByteArray& line : keyLines)
        text += line + "\r\n";
    return text;
}

// Every per-deck key with the value a file without keys reads as, in the order
// the keys are written.
QByteArray defaultDataFile()
{
    QByteArray text = lines({
        "ProgramVersion=Quorvane Vindale v12.00.03",
        "ScaleFIB=  0",
        "Center=  0",
        "CenterV=  0",
        "DefaultBiDirQ=  0",
        "DefaultBiDirA=  0",
        "CheckCase=  0",
        "CheckOrder=  0",
        "QOnly=  0",
        "NoScale=  0",
        "ConfirmDelete=  1",
        "ClearFIB=  1",
        "RandomizeMC=  0",
        "ContinueOnCorrect=  0",
        "SyncWin=  1",
        "KeepQOpen=  0",
        "NoPriority=  1",
        "PriorityFromBrowse=  1",
        "EnterBrowseQNumber=  1",
        "ExitBrowseQNumber=  1",
        "AnsFirst=  0",
        "RandAnsFirst=  0",
        "IncludeDisabled=  0",
        "FIBAsStandard=  0",
        "PseudoMC=  0",
        "AutoSpell=  0",
        "PseudoFIB=  0",
        "UseTimer=  0",
        "UsePopup=  0",
        "ShowCountdown=  1",
        "EnableSkip=  1",
        "Resume=  0",
        "IntermediatePassTotal=   0",
        "NumSeconds=  5",
        "PopupInterval=  5",
        "PopupPairs=  1",
        "AutoSnooze=  1",
        "RandomizePopup=  0",
        "OnePass=  0",
        "TwoKLimit=  0",
        "Numerical=  1",
        "Reverse=  0",
        "GoToMode=  0",
        "LowRange=  1",
        "HighRange=  3",
        "LowLeitner=  1",
        "HighLeitner=  3",
        "Frequency= 50",
        "UnFrequency= 80",
        "ShortFrequency= 10",
        "LongFrequency= 10",
        "UseNamedRange=  2",
        "RangeName=1",
        "IntroAudio=",
        "SelectedRangeString=",
        "PromoMessage=  0",
        "LeitnerBoxes=  5",
        "LeitnerRatio= 20",
        "LeitnerInterval=  3",
        "LeitnerAskBeforeDue=  0",
        "LeitnerPromoteBeforeDue=  0",
        "LeitnerAllowRetry=  0",
        "LeitnerWaitOneDay=  0",
        "LeitnerNoPromo=  0",
        "UseBin0=  0",
        "Bin0Max= 10",
        "Bin0TotalMax= 50",
        "Bin0TransferMode=  0",
        "ShortThreshold=  2",
        "LongAnsThreshold=  2",
        "LongDayThreshold=  2",
        "UnlearnedRollover=  0",
        "STLearnedRollover=  0",
        "LTLearnedRollover=  0",
        "QLeft=  30",
        "QTop=  52",
        "QWidth= 610",
        "QHeight= 376",
        "ALeft=  30",
        "ATop=  52",
        "AWidth= 610",
        "AHeight= 376",
        "PrintResult=0201000500002000",
        "PrintTestResult=00000110020",
        "XScale= 100",
        "YScale= 100",
        "QFontName=A",
        "QFontSize=  10",
        "QPTFontSize=  10",
        "QPCFontSize=  10",
        "QPTestFontSize=  10",
        "QFontStyle=",
        "QFontColor=         1",
        "QKbdName=None Stored",
        "AFontName=A",
        "AFontSize=  10",
        "OriginalFontSize=   1",
        "PrintOrient=   0",
        "AnswerFontForStrings=   2",
        "APCFontSize=  10",
        "AFontStyle=",
        "AFontColor=         1",
        "AKbdName=None Stored",
        "MWCurBkGndColor=  16777215",
        "QCurBkGndColor=  16777215",
        "ACurBkGndColor=  16777215",
        "IntCurBkGndColor=  16777215",
        "GraphicsDIR=1",
        "SoundDIR=1",
        "CJDIR=1",
        "UseGraphicsDIR=  0",
        "UseSoundDIR=  0",
        "UseCJDIR=  0",
        "EnableHints=  1",
        "EnableComments=  1",
        "NoIntro=  0",
        "EnableTips=  1",
        "EnableGraphics=  1",
        "FlashCI=  1",
        "AutoPlayAudio=  1",
        "EnableAudioVideo=  1",
        "EnableRTFLinks=  1",
        "NoComment=  0",
        "ShowForAllQ=  0",
        "AllQGraphic=1",
        "ShowForAllA=  0",
        "AllAGraphic=1",
        "EnableC=  0",
        "EnableJ=  0",
        "CRate=  1",
        "JRate=  1",
        "AutoPause=1",
        "AutoPausePeriod= 60",
        "AutoPilot=  0",
        "AutoQTime=  5",
        "AutoATime=  5",
        "LastCharCode=100",
        "LastFontName=Arial",
        "LastCharset=  1",
    });
    // The thirty per-day study counters follow the table keys, numbered from 0, which is today.
    for (int day = 0; day < 30; ++day)
        text += "DayStudySeconds" + QByteArray::number(day) + "=    0\r\n";
    // These two always close the written keys, after the day counters.
    text += "AllTimeSeconds=    0\r\nTimeKeepingStart=20260314\r\n";
    return text;
}

// The program-wide keys, which go to the program settings file and not to the deck's data file.
const QByteArray DefaultProgramFile = lines({
    "MultiUser=  0",
    "StoreLocal=  0",
    "ExportDIR=",
    "StartDIR=",
    "UseLastOpenDIR=  1",
    "AllowColorCoding=  0",
    "DisplayStudyTime=  0",
    "FullUsedFilePaths=  1",
    "UseStartDIR=  0",
    "TextEditor=1",
    "GraphicsEditor=1",
    "AllowMulti=  0",
});

// Fixture for the settings tests: env owns the files and globals, and prompt takes the message
// boxes a test declares.
class DeckSetUpTest : public ::testing::Test {
protected:
    // A deck of ten enabled pairs whose data file holds the given lines.
    QString openDeck(const QByteArray& qzd, int pairs = 10)
    {
        const QString path = env.writeFile(QStringLiteral("decks/French.qzd"), qzd);
        TDeckSession& deck = Deck();
        // All three paths name the same file, so the deck acts as its own student file unless a
        // test repoints DataFile or StatsFile.
        deck.DataFile = deck.DeckDataFile = deck.StatsFile = path;
        deck.PairCount = pairs;
        deck.PairArraySize = pairs + PairArrayReserve;
        AllocatePairArrays(deck);
        // Last used today, so reading shifts no study-day counters unless a test changes this.
        deck.LastDayUsedDate = Today;
        return path;
    }

    // Writes with both flags off, as an ordinary save, and returns the bytes of whatever DataFile
    // names.
    QByteArray writtenDataFile()
    {
        EXPECT_TRUE(WriteSetUp(false, false));
        return TestEnvironment::readFile(Deck().DataFile);
    }

    DeckTestEnvironment env;
    // Messages shown with no declared expectation are left to ScriptedPrompt to handle.
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(DeckSetUpTest, AFileWithoutKeysReadsEveryDefaultAndWritesItInTableOrder)
{
    // Most files here carry NoPriority; the student-file tests below read files without it as
    // having no settings of their own.
    openDeck(lines({"NoPriority=1"}));
    ReadSetUp();
    ASSERT_EQ(Deck().LoadResult, lrLoaded);
    // Writing goes to a fresh path so the result holds only the written keys, without the lines
    // kept from the file that was read.
    Deck().DataFile = env.path(QStringLiteral("decks/Fresh.qzd"));
    EXPECT_EQ(writtenDataFile(), defaultDataFile());
    // The program-wide keys get their defaults too, written to the program settings file.
    EXPECT_EQ(TestEnvironment::readFile(Globals().IniFile), DefaultProgramFile);
}

TEST_F(DeckSetUpTest, WritingKeepsTheStatisticsRecordsAndUnknownLines)
{
    // Opaque statistics records that the write must carry over byte for byte.
    const QByteArray records = "Q&A1=20260301 1131   0 1000000143000202603011430001234567800000000\r\n"
                               "Q&A2=20260301 0131   0 1000000143000202603011430008765432100000000\r\n";
    // A comment line before the header must survive as well as the records and the earlier keys.
    const QString path = openDeck("; kept\r\n[QUORVANE]\r\nNoPriority=  4\r\nLastDayUsed=20260301\r\n" + records);
    ReadSetUp();
    ASSERT_TRUE(WriteSetUp(false, false));
    const QByteArray written = TestEnvironment::readFile(path);
    // Every line of the old file comes first, unchanged, and the written keys start after them
    // with ProgramVersion.
    EXPECT_TRUE(
        written.startsWith("; kept\r\n[QUORVANE]\r\nNoPriority=  4\r\nLastDayUsed=20260301\r\n" + records + "ProgramVersion="));
}

struct ReadCase {
    const char* line;
    // Pointer to the int member of TDeckSetUp that the case checks.
    int TDeckSetUp::*member;
    int expected;
};

TEST_F(DeckSetUpTest, IntegerKeysReadTheirValueOrTheirDefault)
{
    // A value counts only when the whole text is a number in the key's range: "12abc", "abc", an
    // empty value and an overflowing number all give NumSeconds its default of 5, and
    // ConfirmDelete 70000 and LastCharset 300 give their defaults. NoPriority and UseNamedRange
    // map out-of-range numbers to a mode of their own. Font styles read with or without brackets,
    // and a bare number reads as no style.
    const ReadCase cases[] = {
        {"NumSeconds=  12", &TDeckSetUp::NumSeconds, 12},
        {"NumSeconds=abc", &TDeckSetUp::NumSeconds, 5},
        {"NumSeconds=12abc", &TDeckSetUp::NumSeconds, 5},
        {"NumSeconds=", &TDeckSetUp::NumSeconds, 5},
        {"NumSeconds=99999999999", &TDeckSetUp::NumSeconds, 5},
        {"LeitnerRatio=-3", &TDeckSetUp::LeitnerRatio, -3},
        {"ConfirmDelete=0", &TDeckSetUp::ConfirmDelete, 0},
        {"ConfirmDelete=70000", &TDeckSetUp::ConfirmDelete, 1},
        {"LastCharset=300", &TDeckSetUp::LastCharset, 1},
        {"LastCharset=  2", &TDeckSetUp::LastCharset, 2},
        {"LeitnerBoxes=7", &TDeckSetUp::LeitnerBoxes, 7},
        {"NoPriority=9", &TDeckSetUp::QAMode, qmEqual},
        {"NoPriority=  6", &TDeckSetUp::QAMode, qmBrowse},
        {"UseNamedRange=1", &TDeckSetUp::RangeMode, rmCategories},
        {"UseNamedRange=7", &TDeckSetUp::RangeMode, rmPairRange},
        {"QFontColor=255", &TDeckSetUp::QFontColor, 255},
        {"QFontColor=red", &TDeckSetUp::QFontColor, 1},
        {"MWCurBkGndColor=", &TDeckSetUp::MWCurBkGndColor, 16777215},
        {"MWCurBkGndColor=-16777201", &TDeckSetUp::MWCurBkGndColor, -16777201},
        {"QFontStyle=[fsItalic][fsStrikeOut]", &TDeckSetUp::QFontStyle, fsItalic | fsStrikeOut},
        {"QFontStyle=fsBoldfsUnderline", &TDeckSetUp::QFontStyle, fsBold | fsUnderline},
        {"AFontStyle=1", &TDeckSetUp::AFontStyle, 0},
        {"TwoKLimit=1", &TDeckSetUp::TwoKLimit, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case starts from the reset settings, so one case's value cannot pass for the next
        // case's default.
        ResetSetUp();
        openDeck(lines({c.line, "NoPriority=1"})); // the first of two equal keys counts
        ReadSetUp();
        // The first of the two lines in the file is the one whose value reaches the member.
        EXPECT_EQ(::SetUp().*c.member, c.expected);
    }
}

TEST_F(DeckSetUpTest, PrintingFontSizesDefaultToTheScreenFontSizes)
{
    // QPTFontSize, QPTestFontSize and APCFontSize are absent and QPCFontSize is given.
    openDeck(lines({"NoPriority=1", "QFontSize=14", "AFontSize=  9", "QPCFontSize=11"}));
    ReadSetUp();
    const TDeckSetUp& s = ::SetUp();
    // The absent print sizes copy the screen sizes read just before: 14 for the question and 9 for
    // the answer, while the given QPCFontSize keeps its own 11.
    EXPECT_EQ(s.QPTFontSize, 14);
    EXPECT_EQ(s.QPCFontSize, 11);
    EXPECT_EQ(s.QPTestFontSize, 14);
    EXPECT_EQ(s.APCFontSize, 9);
}

struct TextCase {
    const char* line; // nullptr: the key is absent
    QString TDeckSetUp::*member;
    QString expected;
};

TEST_F(DeckSetUpTest, TextKeysKeepOrDropTheirOneAndAreCutToTheirWidth)
{
    // A value of "1" reads as empty for CJDIR and AllAGraphic, yet an absent GraphicsDIR,
    // RangeName or QKbdName reads as the default shown. RangeName is cut to 20 characters and
    // PrintResult to 17.
    const TextCase cases[] = {
        {nullptr, &TDeckSetUp::CJDIR, ""},
        {"CJDIR=1", &TDeckSetUp::CJDIR, ""},
        {"CJDIR=C:\\Cheers\\", &TDeckSetUp::CJDIR, "C:\\Cheers\\"},
        {nullptr, &TDeckSetUp::GraphicsDIR, "1"},
        {nullptr, &TDeckSetUp::AllQGraphic, ""},
        {"AllAGraphic=1", &TDeckSetUp::AllAGraphic, ""},
        {nullptr, &TDeckSetUp::RangeName, "1"},
        {"RangeName=ABCDEFGHIJKLMNOPQRSTUVWXYZ", &TDeckSetUp::RangeName, "ABCDEFGHIJKLMNOPQRST"},
        {nullptr, &TDeckSetUp::QKbdName, "None Stored"},
        {nullptr, &TDeckSetUp::LastFontName, "Arial"},
        {"PrintResult=012345678901234567890", &TDeckSetUp::PrintResult, "01234567890123456"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "absent");
        ResetSetUp();
        // NoPriority comes first here, so the case line is read as an ordinary key.
        openDeck(c.line ? lines({"NoPriority=1", c.line}) : lines({"NoPriority=1"}));
        ReadSetUp();
        EXPECT_EQ(::SetUp().*c.member, c.expected);
    }
}

// A cut that leaves blanks at the end: the next read would drop them, so a
// value kept with them would change again at the second save.
TEST_F(DeckSetUpTest, ATextCutToItsWidthIsWrittenAsTheNextReadGivesIt)
{
    // Each line is cut to the key's width before trailing blanks go: "020100050000200" plus two
    // spaces fills the 17 of PrintResult, so both spaces are dropped; tabs go the same way, and
    // "Irregular verbs" plus five spaces fills the 20 of RangeName. Quotes inside the value stay.
    const TextCase cases[] = {
        {"PrintResult=020100050000200  1", &TDeckSetUp::PrintResult, "020100050000200"},
        {"PrintResult=0201000500002\t \t 1", &TDeckSetUp::PrintResult, "0201000500002"},
        {"RangeName=Irregular verbs     of 1990", &TDeckSetUp::RangeName, "Irregular verbs"},
        {"RangeName=\"Verbs\"             x", &TDeckSetUp::RangeName, "\"Verbs\""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.line);
        ResetSetUp();
        openDeck(lines({"NoPriority=1", c.line}));
        ReadSetUp();
        EXPECT_EQ(::SetUp().*c.member, c.expected);
        const QByteArray first = writtenDataFile();
        ResetSetUp();
        ReadSetUp();
        EXPECT_EQ(::SetUp().*c.member, c.expected);
        // A second read and write of the saved file gives the same bytes, so the value is stable
        // after one save.
        EXPECT_EQ(writtenDataFile(), first);
    }
}

TEST_F(DeckSetUpTest, SelectedCategoriesAreSplitAtCommas)
{
    // Each case is read after openDeck has rewritten the file.
    const struct {
        const char* line;
        QStringList expected;
    } cases[] = {
        {"SelectedRangeString=Verbs,Nouns,", {"Verbs", "Nouns"}},
        {"SelectedRangeString=Verbs,,Nouns", {"Verbs", "", "Nouns"}},
        {"SelectedRangeString=1", {"\"No Category\" Pairs"}},
        {"SelectedRangeString=", {"\"No Category\" Pairs"}},
    };
    // Each case rewrites the deck file, so no selection from the case before it is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        openDeck(lines({"NoPriority=1", c.line}));
        ReadSetUp();
        EXPECT_EQ(Deck().SelectedCategories, c.expected);
    }
}

TEST_F(DeckSetUpTest, ACategorySelectionNeverMadeIsWrittenBackUnmade)
{
    // The stored values that mean no choice all come back as an empty key, while a stored "No
    // Category" entry counts as a choice and is written as given.
    const struct {
        const char* line; // nullptr: the key is absent
        bool chosen;
        const char* written;
    } cases[] = {
        {nullptr, false, "SelectedRangeString="},
        {"SelectedRangeString=", false, "SelectedRangeString="},
        {"SelectedRangeString=1", false, "SelectedRangeString="},
        {"SelectedRangeString=\"No Category\" Pairs", true, "SelectedRangeString=\"No Category\" Pairs"},
        {"SelectedRangeString=Verbs,Nouns", true, "SelectedRangeString=Verbs,Nouns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "absent");
        openDeck(c.line ? lines({"NoPriority=1", c.line}) : lines({"NoPriority=1"}));
        ReadSetUp();
        // The check comes straight after reading, before anything changes the selection in memory.
        EXPECT_EQ(NoCategoriesChosen(), !c.chosen);
        EXPECT_TRUE(writtenDataFile().contains(QByteArray("\r\n") + c.written + "\r\n"));
    }
    // A selection made in memory is written whatever was stored.
    openDeck(lines({"NoPriority=1", "SelectedRangeString="}));
    ReadSetUp();
    Deck().SelectedCategories = QStringList{QStringLiteral("Verbs")};
    EXPECT_FALSE(NoCategoriesChosen());
    EXPECT_TRUE(writtenDataFile().contains("\r\nSelectedRangeString=Verbs\r\n"));
}

TEST_F(DeckSetUpTest, TwoHundredLongCategoriesSurviveAWriteAndARead)
{
    QStringList categories;
    // Each name is "Category" plus 12 zero-padded digits, 20 characters, so the joined list is 200
    // times 20 plus 199 commas, 4199 characters.
    for (int i = 0; i < 200; ++i)
        categories << QStringLiteral("Category%1").arg(i, 12, 10, QChar(u'0'));
    openDeck(lines({"NoPriority=1"}));
    Deck().SelectedCategories = categories;
    // Written from memory and then cleared, so the list compared afterwards can only come from the
    // file.
    ASSERT_TRUE(WriteSetUp(false, false));
    Deck().SelectedCategories.clear();
    ReadSetUp();
    EXPECT_EQ(Deck().SelectedCategories, categories);
}

TEST_F(DeckSetUpTest, OlderFilesConvertTheirModeFlags)
{
    // Files with NoPriority=0 name the mode by flags: UseList wins over UseRange and UseRange over
    // UseHistory, and a flag that is not a number counts as unset, leaving the equal mode. With
    // NoPriority=2, UseNamedRange=0 lets UseEntireFile choose between the whole file and a pair
    // range, while UseNamedRange=4 chooses Leitner boxes whatever UseEntireFile holds.
    const struct {
        std::initializer_list<QByteArray> keys;
        int mode;
        int rangeMode;
    } cases[] = {
        {{"NoPriority=0", "UseList=1", "UseRange=1"}, qmPriorityList, rmPairRange},
        {{"NoPriority=0", "UseRange=1", "UseHistory=1"}, qmRange, rmPairRange},
        {{"NoPriority=0", "UseHistory=1"}, qmHistory, rmPairRange},
        {{"NoPriority=0", "UseHistory=x"}, qmEqual, rmPairRange},
        {{"NoPriority=2", "UseNamedRange=0", "UseEntireFile=1"}, qmPriorityList, rmEntireFile},
        {{"NoPriority=2", "UseNamedRange=0", "UseEntireFile=0"}, qmPriorityList, rmPairRange},
        {{"NoPriority=3", "UseNamedRange=4", "UseEntireFile=1"}, qmRange, rmLeitnerBoxes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.begin()->constData());
        openDeck(lines(c.keys));
        ReadSetUp();
        EXPECT_EQ(::SetUp().QAMode, c.mode);
        EXPECT_EQ(::SetUp().RangeMode, c.rangeMode);
    }
}

TEST_F(DeckSetUpTest, BrowseNumbersSurviveOnlyWithResume)
{
    // Without Resume both numbers fall back to 1 whatever was stored; with Resume=1 the stored 7
    // is kept.
    for (const auto& [resume, expected] : {std::pair{"Resume=0", 1}, std::pair{"Resume=1", 7}}) {
        SCOPED_TRACE(resume);
        openDeck(lines({"NoPriority=1", resume, "EnterBrowseQNumber=7", "ExitBrowseQNumber=7"}));
        ReadSetUp();
        EXPECT_EQ(::SetUp().EnterBrowseQNumber, expected);
        EXPECT_EQ(::SetUp().ExitBrowseQNumber, expected);
    }
}

TEST_F(DeckSetUpTest, DerivedValues)
{
    // NoPriority=7 chooses an unscored mode.
    openDeck(lines({"NoPriority=7", "LeitnerInterval=3", "LeitnerRatio=15", "QFontName=Courier New", "QFontSize=12",
        "QFontStyle=[fsBold]", "QFontColor=255", "AFontName=A", "AFontSize=20", "AFontStyle=[fsItalic]"}));
    ReadSetUp();
    const TDeckSetUp& s = ::SetUp();
    // The unscored mode sets the question timer to 10, against 1000 for the scored mode below.
    EXPECT_TRUE(s.Unscored);
    EXPECT_EQ(s.QuestionTimerInterval, 10);
    // The box intervals are worked out from LeitnerInterval 3 and LeitnerRatio 15; the first two
    // entries stay 0.
    EXPECT_EQ(s.BoxInterval, (std::array<int, 10>{0, 0, 3, 4, 7, 10, 15, 23, 34, 51}));
    EXPECT_EQ(s.QuestionFont, (TFontSpec{"Courier New", 12, fsBold, 255}));
    // An answer font named "A" turns into the Tahoma spec shown: the size of 20, the italic style
    // and the colour in the file are not used.
    EXPECT_EQ(s.AnswerFont, (TFontSpec{"Tahoma", 10, 0, 0}));
}

TEST_F(DeckSetUpTest, ScoredModesTickEverySecond)
{
    openDeck(lines({"NoPriority=5"}));
    ReadSetUp();
    EXPECT_FALSE(::SetUp().Unscored);
    // With the default LeitnerInterval and LeitnerRatio the intervals double from 3 up to 384.
    EXPECT_EQ(::SetUp().QuestionTimerInterval, 1000);
    EXPECT_EQ(::SetUp().BoxInterval, (std::array<int, 10>{0, 0, 3, 6, 12, 24, 48, 96, 192, 384}));
}

TEST_F(DeckSetUpTest, ProgramWideKeysComeFromTheProgramSettingsFile)
{
    // The program settings file disagrees with the deck file on UseLastOpenDIR and TextEditor, and
    // the assertions below show its values win.
    env.writeFile(QStringLiteral("QUORVANE.INI"),
        lines({"UseLastOpenDIR=  0", "AllowColorCoding=1", "TextEditor=1", "GraphicsEditor=/usr/bin/gimp", "UseStartDIR=1",
            "StartDIR=/elsewhere"}));
    // These deck-file keys must not override the program-wide values.
    openDeck(lines({"NoPriority=1", "UseLastOpenDIR=1", "TextEditor=/usr/bin/vi"}));
    ProgramSettings().StartDIR = env.root();
    ReadSetUp();
    const TProgramSettings& s = ProgramSettings();
    EXPECT_EQ(s.UseLastOpenDIR, 0);
    EXPECT_EQ(s.AllowColorCoding, 1);
    EXPECT_EQ(s.UseStartDIR, 1);
    // A stored "1" reads as no editor, as with the folder keys.
    EXPECT_EQ(s.TextEditor, QString());
    EXPECT_EQ(s.GraphicsEditor, QStringLiteral("/usr/bin/gimp"));
    // Read at start-up, not here.
    EXPECT_EQ(s.StartDIR, env.root());
}

TEST_F(DeckSetUpTest, TheFlagsInForceFollowTheStoredChoicesOnlyWithTheSwitch)
{
    for (const bool pseudoSwitch : {false, true}) {
        SCOPED_TRACE(pseudoSwitch);
        // ResetDeck each round, so the active flags from the round before cannot carry over.
        ResetDeck();
        // Whatever this switch holds, the three stored choices are the same; the assertions show
        // only the switch decides whether they become active.
        Globals().PseudoSwitch = pseudoSwitch;
        openDeck(lines({"NoPriority=1", "FIBAsStandard=1", "PseudoMC=1", "PseudoFIB=1"}));
        ReadSetUp();
        EXPECT_EQ(Deck().FIBAsStandardActive, pseudoSwitch ? 1 : 0);
        EXPECT_EQ(Deck().AutoMCActive, pseudoSwitch ? 1 : 0);
        EXPECT_EQ(Deck().AutoFIBActive, pseudoSwitch ? 1 : 0);
    }
}

TEST_F(DeckSetUpTest, RolloverKeysFeedTheSideOfTheMode)
{
    // NoPriority=2: UnlearnedRollover feeds PriorityRollover and STLearnedRollover feeds
    // NonPriorityRollover.
    openDeck(lines({"NoPriority=2", "UnlearnedRollover=1", "STLearnedRollover=0"}));
    ReadSetUp();
    EXPECT_EQ(Deck().PriorityRollover, 1);
    EXPECT_EQ(Deck().NonPriorityRollover, 0);

    // NoPriority=3: the same two keys feed InRangeRollover and OutOfRangeRollover instead.
    openDeck(lines({"NoPriority=3", "UnlearnedRollover=0", "STLearnedRollover=1"}));
    ReadSetUp();
    EXPECT_EQ(Deck().InRangeRollover, 0);
    EXPECT_EQ(Deck().OutOfRangeRollover, 1);
    // Changing the session fields after reading shows the write takes the two keys from them, not
    // from the values read.
    Deck().InRangeRollover = 1;
    Deck().OutOfRangeRollover = 0;
    ::SetUp().LTLearnedRollover = 1;
    // The assertions expect LTLearnedRollover to be written as 0 although the setting was changed
    // to 1 just above.
    const QByteArray written = writtenDataFile();
    for (const char* line : {"\r\nUnlearnedRollover=  1\r\n", "\r\nSTLearnedRollover=  0\r\n", "\r\nLTLearnedRollover=  0\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(written.contains(line));
    }
}

TEST_F(DeckSetUpTest, TwoKLimitComesFromTheDecksOwnDataFile)
{
    // The student file says 0 and the deck file says 1, so the value read shows which file was
    // used.
    const QString studentFile = env.writeFile(QStringLiteral("decks/FrenchANNA.QZD"), lines({"NoPriority=1", "TwoKLimit=0"}));
    openDeck(lines({"NoPriority=1", "TwoKLimit=1"}));
    Deck().DataFile = Deck().StatsFile = studentFile;
    ReadSetUp();
    EXPECT_EQ(::SetUp().TwoKLimit, 1);

    // Read again with ReadOnlyDeck set, the same two files give 0.
    Deck().ReadOnlyDeck = true;
    ReadSetUp();
    EXPECT_EQ(::SetUp().TwoKLimit, 0);
}

TEST_F(DeckSetUpTest, AStudentFileWithoutSettingsTakesTheDecksSettings)
{
    const QString studentFile
        = env.writeFile(QStringLiteral("decks/FrenchANNA.QZD"), lines({"LastDayUsed=20260314", "DayStudySeconds1=  300"}));
    const QString deckFile = openDeck(lines({"NoPriority=4", "NumSeconds=9", "DayStudySeconds1=  700"}));
    Deck().DataFile = Deck().StatsFile = studentFile;
    // The student file has no NoPriority, so the settings come from the deck file, shown by the
    // history mode and the 9 seconds, while DataFile still names the student file.
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(::SetUp().QAMode, qmHistory);
    EXPECT_EQ(::SetUp().NumSeconds, 9);
    EXPECT_EQ(Deck().DataFile, studentFile);
    EXPECT_EQ(Deck().DeckDataFile, deckFile);
    // The study time is the student's own.
    EXPECT_EQ(::SetUp().DayStudySeconds[1], 300);
}

TEST_F(DeckSetUpTest, NoSettingsAnywhereEndsWithTheDefaults)
{
    // The deck's own file is the one without settings: looking there again must not go on for ever.
    openDeck(lines({"LastDayUsed=20260314"}));
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(::SetUp().QAMode, qmEqual);

    // An empty student file in front of a deck file with no settings either: the read still loads
    // and keeps the student path.
    const QString studentFile = env.writeFile(QStringLiteral("decks/FrenchANNA.QZD"), lines({}));
    Deck().DataFile = Deck().StatsFile = studentFile;
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(Deck().DataFile, studentFile);
}

TEST_F(DeckSetUpTest, AnInvalidDeckSettingBehindAStudentFileIsReportedOnce)
{
    const QString studentFile = env.writeFile(QStringLiteral("decks/FrenchANNA.QZD"), lines({}));
    openDeck(lines({"NoPriority=1", "NumSeconds=0"}));
    Deck().DataFile = Deck().StatsFile = studentFile;
    // The single expected box shows the bad NumSeconds from the deck file is reported once, not
    // once per file tried.
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral("Display Answer After"));
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrSetUpError);
}

TEST_F(DeckSetUpTest, ADeckWithoutPairsIsNotChecked)
{
    // NumSeconds=0 would fail the check, but with zero pairs the load ends as lrNoPairs and no box
    // is declared.
    openDeck(lines({"NoPriority=1", "NumSeconds=0"}), 0);
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrNoPairs);
}

TEST_F(DeckSetUpTest, StudyDaysMoveOnByTheDaysSinceTheLastUse)
{
    QByteArray days;
    for (int day = 0; day < 30; ++day)
        days += "DayStudySeconds" + QByteArray::number(day) + "=" + QByteArray::number(day + 1) + "\r\n";
    // Each counter holds its day number plus 1, so day 0 holds 1 and day 29 holds 30, and
    // AllTimeSeconds starts at 1000.
    const struct {
        int lastUsed;
        std::array<int, 5> firstDays;
        int lastDay;
        int allTime;
    } cases[] = {
        {Today, {1, 2, 3, 4, 5}, 30, 1000},
        {20260311, {0, 0, 0, 1, 2}, 27, 1000 + 28 + 29 + 30},
        {20260212, {0, 0, 0, 0, 0}, 0, 1000 + 465},
    };
    // Used today, nothing moves. Three days earlier, the counters move three places: days 0 to 2
    // become 0, day 3 gets the old day 0 value of 1, and the dropped 28, 29 and 30 go into the
    // all-time total. Past the thirty days, every counter is dropped and 1 to 30, 465, is added.
    // TimeKeepingStart is never changed by the move.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastUsed);
        const QByteArray lastUsed = QByteArray::number(c.lastUsed);
        openDeck(lines({"NoPriority=1", "AllTimeSeconds=  1000", "TimeKeepingStart=20250101", "LastDayUsed=" + lastUsed}) + days);
        // Set in the session too, since openDeck stores Today there and the move is worked out
        // from this field.
        Deck().LastDayUsedDate = c.lastUsed;
        ReadSetUp();
        const TDeckSetUp& s = ::SetUp();
        EXPECT_EQ((std::array<int, 5>{s.DayStudySeconds[0], s.DayStudySeconds[1], s.DayStudySeconds[2], s.DayStudySeconds[3],
                      s.DayStudySeconds[4]}),
            c.firstDays);
        EXPECT_EQ(s.DayStudySeconds[29], c.lastDay);
        // A moved counter still counts towards the all-time total.
        EXPECT_EQ(s.AllTimeSeconds, c.allTime);
        EXPECT_EQ(s.TimeKeepingStart, 20250101);
    }
    EXPECT_EQ(::SetUp().WeekStudySeconds, 0);
}

TEST_F(DeckSetUpTest, WeekAndMonthSumsLeaveOutToday)
{
    QByteArray qzd = lines({"NoPriority=1"});
    for (int day = 0; day < 30; ++day)
        qzd += "DayStudySeconds" + QByteArray::number(day) + "=10\r\n";
    openDeck(qzd);
    ReadSetUp();
    // Every counter is 10 and day 0 is left out: the week sums days 1 to 6, 60, and the month days
    // 1 to 29, 290.
    EXPECT_EQ(::SetUp().WeekStudySeconds, 60);
    EXPECT_EQ(::SetUp().MonthStudySeconds, 290);
}

TEST_F(DeckSetUpTest, TimeKeepingStartOutsideItsYearsBecomesToday)
{
    // A start before the allowed years, one after today and an unreadable one all become today.
    for (const char* line : {"TimeKeepingStart=20071231", "TimeKeepingStart=20260315", "TimeKeepingStart=x"}) {
        SCOPED_TRACE(line);
        openDeck(lines({"NoPriority=1", line}));
        ReadSetUp();
        EXPECT_EQ(::SetUp().TimeKeepingStart, Today);
    }
}

TEST_F(DeckSetUpTest, PlainSourcesTakeTheirTextStylesFromTheSettings)
{
    // Only a plain source with an existing data file takes its text styles from the settings.
    const struct {
        bool rich;
        bool newDataFile;
        bool expected;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        openDeck(lines({"NoPriority=1"}));
        Deck().IsRichSource = c.rich;
        Deck().NewDataFile = c.newDataFile;
        ReadSetUp();
        EXPECT_EQ(::SetUp().TextStylesFromSettings, c.expected);
        // Reading always clears NewDataFile, whatever it held before.
        EXPECT_FALSE(Deck().NewDataFile);
    }
}

TEST_F(DeckSetUpTest, ValuesAreWrittenInTheirForms)
{
    openDeck(lines({"NoPriority=1"}));
    TDeckSetUp& s = ::SetUp();
    // Styles are written in the fixed order Bold, Italic, Underline, StrikeOut, whatever order the
    // bits were set in.
    s.QFontStyle = fsBold | fsUnderline;
    s.AFontStyle = fsItalic | fsStrikeOut | fsBold;
    s.QFontColor = 255;
    s.ACurBkGndColor = -16777201;
    s.HighRange = 123456;
    s.QLeft = -5;
    s.TimeKeepingStart = 20080101;
    s.AllTimeSeconds = 1234567;
    s.CJDIR.clear();
    s.GraphicsDIR.clear();
    s.QFontName = QStringLiteral("Times New Roman");
    const QByteArray written = writtenDataFile();
    // Each number is right-aligned to its key's width: colours take 10, so 255 gets seven spaces,
    // and QLeft takes 4. A number wider than its field, like 123456, is written whole. An empty
    // CJDIR is written as "1", while an empty GraphicsDIR stays empty.
    for (const char* line : {"\r\nQFontStyle=[fsBold][fsUnderline]\r\n", "\r\nAFontStyle=[fsBold][fsItalic][fsStrikeOut]\r\n",
             "\r\nQFontColor=       255\r\n", "\r\nACurBkGndColor= -16777201\r\n", "\r\nHighRange=123456\r\n",
             "\r\nQLeft=  -5\r\n", "\r\nTimeKeepingStart=20080101\r\n", "\r\nAllTimeSeconds=1234567\r\n", "\r\nCJDIR=1\r\n",
             "\r\nGraphicsDIR=\r\n", "\r\nQFontName=Times New Roman\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(written.contains(line));
    }
}

TEST_F(DeckSetUpTest, ModeRulesAdjustWhatIsWritten)
{
    openDeck(lines({"NoPriority=1"}));
    TDeckSetUp& s = ::SetUp();
    // In Leitner mode the write turns QOnly off, stores the current pair as the exit browse
    // number, and writes the pass total as 0.
    s.QAMode = qmLeitner;
    s.QOnly = 1;
    s.IntermediatePassTotal = 8;
    Deck().CurrentPairNo = 42;
    QByteArray written = writtenDataFile();
    EXPECT_TRUE(written.contains("\r\nQOnly=  0\r\n"));
    EXPECT_TRUE(written.contains("\r\nExitBrowseQNumber= 42\r\n"));
    EXPECT_TRUE(written.contains("\r\nIntermediatePassTotal=   0\r\n"));

    s.IntermediatePassTotal = 8;
    // Coming back from the editor, the pass total is written as it stands.
    Deck().ReturningFromEditor = true;
    written = writtenDataFile();
    EXPECT_TRUE(written.contains("\r\nIntermediatePassTotal=   8\r\n"));
}

TEST_F(DeckSetUpTest, WindowPlacesStayOnASingleScreen)
{
    openDeck(lines({"NoPriority=1"}));
    TDeckSetUp& s = ::SetUp();
    s.QLeft = -40;
    s.ATop = -2;
    s.QWidth = 3000;
    s.AHeight = 2000;
    // With two monitors, a negative place and a width beyond the screen are written unchanged.
    s.MonitorCount = 2;
    s.ScreenClientWidth = 1920;
    s.ScreenClientHeight = 1040;
    QByteArray written = writtenDataFile();
    EXPECT_TRUE(written.contains("\r\nQLeft= -40\r\n"));
    EXPECT_TRUE(written.contains("\r\nQWidth=3000\r\n"));

    // With one monitor, negative places become 0 and sizes are cut to the screen's client size.
    s.MonitorCount = 1;
    written = writtenDataFile();
    for (const char* line : {"\r\nQLeft=   0\r\n", "\r\nATop=   0\r\n", "\r\nQWidth=1920\r\n", "\r\nAHeight=1040\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(written.contains(line));
    }
}

TEST_F(DeckSetUpTest, ANewDataFileGetsItsStartingValues)
{
    // NoPriority=8 is in the file, yet the new file is written with NoPriority=1.
    const QString path = openDeck(lines({"NoPriority=8"}));
    TDeckSetUp& s = ::SetUp();
    s.TwoKLimit = 1;
    s.LowRange = 5;
    s.HighRange = 9;
    s.RangeName = QStringLiteral("Verbs");
    s.DayStudySeconds[3] = 77;
    s.AllTimeSeconds = 5;
    s.TimeKeepingStart = 20200101;
    Deck().IntroAudio = QStringLiteral("intro.wav");
    Deck().SelectedCategories = QStringList{QStringLiteral("Verbs")};
    // The first flag asks for a new data file, which gets starting values and not the ones set
    // above.
    ASSERT_TRUE(WriteSetUp(true, false));
    const QByteArray written = TestEnvironment::readFile(path);
    // In the new file TwoKLimit becomes 0, the range keys get their starting values and are
    // written here without padding, RangeName and SelectedRangeString are empty, and the study
    // time starts over from today.
    for (const char* line : {"\r\nTwoKLimit=  0\r\n",
             "\r\nLowRange=1\r\nHighRange=3\r\nLowLeitner=1\r\nHighLeitner=3\r\nFrequency=50\r\n"
             "UnFrequency=80\r\nShortFrequency=10\r\nLongFrequency=10\r\nUseNamedRange=3\r\n"
             "RangeName=\r\nSelectedRangeString=\r\nPromoMessage=",
             "\r\nDayStudySeconds3=    0\r\n", "\r\nAllTimeSeconds=    0\r\n", "\r\nTimeKeepingStart=20260314\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(written.contains(line));
    }
    // No IntroAudio key is written at all for a new data file.
    EXPECT_FALSE(written.contains("IntroAudio"));
    EXPECT_TRUE(written.contains("\r\nNoPriority=  1\r\n"));
}

// The first deck of a run may have no settings yet: its fresh data file is
// written before anything has read the program-wide keys it shares.
TEST_F(DeckSetUpTest, ANewDataFileKeepsTheProgramWideKeysNotYetRead)
{
    const QString ini = env.writeFile(QStringLiteral("QUORVANE.INI"),
        lines({"TextEditor=/usr/bin/vi", "GraphicsEditor=/usr/bin/gimp", "UseLastOpenDIR=  0", "AllowColorCoding=  1",
            "UseStartDIR=  1"}));
    // Nothing has been read yet in this test, so the program-wide settings in memory are still
    // empty.
    openDeck(lines({}));
    // The assertions show the write reads the existing program-wide keys first, so the file keeps
    // them and memory then holds them.
    ASSERT_TRUE(WriteSetUp(true, false));
    const QByteArray written = TestEnvironment::readFile(ini);
    for (const char* line : {"TextEditor=/usr/bin/vi\r\n", "GraphicsEditor=/usr/bin/gimp\r\n", "UseLastOpenDIR=  0\r\n",
             "AllowColorCoding=  1\r\n", "UseStartDIR=  1\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(written.contains(line));
    }
    EXPECT_EQ(ProgramSettings().TextEditor, QStringLiteral("/usr/bin/vi"));
    EXPECT_EQ(ProgramSettings().GraphicsEditor, QStringLiteral("/usr/bin/gimp"));

    // Once read, what the learner changes is what is written.
    ProgramSettings().TextEditor = QStringLiteral("/usr/bin/nano");
    // Once read, the value in memory is what is written.
    ASSERT_TRUE(WriteSetUp(false, false));
    EXPECT_TRUE(TestEnvironment::readFile(ini).contains("TextEditor=/usr/bin/nano\r\n"));
}

TEST_F(DeckSetUpTest, ToDeckFileWritesTheDecksOwnDataFile)
{
    const QString studentFile = env.writeFile(QStringLiteral("decks/FrenchANNA.QZD"), lines({"LastDayUsed=20260314"}));
    const QString deckFile = openDeck(lines({"NoPriority=1"}));
    Deck().DataFile = studentFile;
    // The second flag writes the settings to DeckDataFile.
    ASSERT_TRUE(WriteSetUp(false, true));
    // The student file keeps its bytes and DataFile still names it afterwards.
    EXPECT_EQ(TestEnvironment::readFile(studentFile), lines({"LastDayUsed=20260314"}));
    EXPECT_TRUE(TestEnvironment::readFile(deckFile).contains("\r\nNumSeconds=  5\r\n"));
    EXPECT_EQ(Deck().DataFile, studentFile);
}

TEST_F(DeckSetUpTest, LineBreaksInTextsNeverReachTheFile)
{
    const QString path = openDeck(lines({"NoPriority=1"}));
    ReadSetUp();
    TDeckSetUp& s = ::SetUp();
    // Each of these texts carries CR or LF, and some try to add keys of their own on a new line.
    s.RangeName = QStringLiteral("A\r\nNoPriority=6");
    s.LastFontName = QStringLiteral("Line\nbreak\r");
    ProgramSettings().TextEditor = QStringLiteral("vi\r\nAllowMulti=1");
    Deck().SelectedCategories = QStringList{QStringLiteral("one\r\ntwo"), QStringLiteral("three")};
    ASSERT_TRUE(WriteSetUp(false, false));
    for (const QString& file : {path, Globals().IniFile}) {
        const QByteArray written = TestEnvironment::readFile(file);
        const QList<QByteArray> fileLines = written.split('\n');
        // Splitting at LF leaves an empty last piece after the final CR LF, so that piece is
        // skipped.
        for (const QByteArray& line : fileLines.first(fileLines.size() - 1)) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
            EXPECT_FALSE(line.chopped(1).contains('\r')) << line.toStdString();
        }
    }
    ReadSetUp();
    // The text injected as NoPriority=6 or AllowMulti=1 has not become a key of its own.
    EXPECT_EQ(::SetUp().QAMode, qmEqual);
    EXPECT_EQ(ProgramSettings().AllowMulti, 0);
}

TEST_F(DeckSetUpTest, WhatIsWrittenReadsBackTheSame)
{
    const QString path = openDeck(lines({"NoPriority=1"}));
    TDeckSetUp& s = ::SetUp();
    // Each member below gets its own value, from 2 upward, so a key read into the wrong member
    // would change what is written.
    int value = 2;
    // Every integer member that a deck file carries gets a value of its own.
    for (int TDeckSetUp::*member : {&TDeckSetUp::ScaleFIB, &TDeckSetUp::CheckCase, &TDeckSetUp::ConfirmDelete,
             &TDeckSetUp::SyncWin, &TDeckSetUp::EnterBrowseQNumber, &TDeckSetUp::PseudoFIB, &TDeckSetUp::ShowCountdown,
             &TDeckSetUp::PopupPairs, &TDeckSetUp::OnePass, &TDeckSetUp::LeitnerRatio, &TDeckSetUp::Bin0Max,
             &TDeckSetUp::LeitnerNoPromo, &TDeckSetUp::QHeight, &TDeckSetUp::XScale, &TDeckSetUp::QPTestFontSize,
             &TDeckSetUp::AnswerFontForStrings, &TDeckSetUp::APCFontSize, &TDeckSetUp::IntCurBkGndColor, &TDeckSetUp::UseCJDIR,
             &TDeckSetUp::FlashCI, &TDeckSetUp::JRate, &TDeckSetUp::AutoPause, &TDeckSetUp::LastCharCode,
             &TDeckSetUp::LastCharset, &TDeckSetUp::AllTimeSeconds})
        s.*member = value++;
    // Resume keeps the browse number through the read.
    s.Resume = 1;
    s.QAMode = qmRange;
    s.RangeMode = rmCategories;
    s.QFontStyle = fsItalic;
    s.QFontName = QStringLiteral("Georgia");
    s.QKbdName = QStringLiteral("French");
    s.RangeName = QStringLiteral("Verbs");
    s.PrintResult = QStringLiteral("1111111111111111");
    s.DayStudySeconds = {};
    s.DayStudySeconds[5] = 90;
    s.TimeKeepingStart = 20240101;
    Deck().SelectedCategories = QStringList{QStringLiteral("Verbs"), QStringLiteral("Nouns")};
    // The first write fixes the bytes that the read and the second write must reproduce.
    ASSERT_TRUE(WriteSetUp(false, false));
    const QByteArray first = TestEnvironment::readFile(path);

    // Both the settings and the selection are cleared, so only the file can bring them back.
    ResetSetUp();
    Deck().SelectedCategories.clear();
    ReadSetUp();
    ASSERT_EQ(Deck().LoadResult, lrLoaded);
    ASSERT_TRUE(WriteSetUp(false, false));
    EXPECT_EQ(TestEnvironment::readFile(path), first);
    // LastCharset is the 24th member of the list, so it holds 25, inside its range.
    EXPECT_EQ(::SetUp().LastCharset, 25);
    EXPECT_EQ(::SetUp().DayStudySeconds[5], 90);
    EXPECT_EQ(Deck().SelectedCategories, (QStringList{"Verbs", "Nouns"}));
}

TEST_F(DeckSetUpTest, AFailedWriteIsReportedAndChangesNothing)
{
    openDeck(lines({"NoPriority=1"}));
    // The folder does not exist, so the write cannot create the file.
    Deck().DataFile = env.path(QStringLiteral("no such folder/French.qzd"));
    prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("no such folder/French.qzd"));
    EXPECT_FALSE(WriteSetUp(false, false));
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(Deck().DataFile));
}

TEST_F(DeckSetUpTest, ATestFixesItsStudySettingsAndReadsItsDisplaySet)
{
    // The display set holds display keys beside NumSeconds=40.
    const QString config = env.writeFile(QStringLiteral("QV/TEST.CFG"),
        lines({"Center=1", "SyncWin=0", "ShowGlossary=0", "UseFirstCharacter=1", "QLeft=5", "QFontName=Georgia", "QFontSize=16",
            "QFontStyle=[fsBold]", "MWCurBkGndColor=255", "EnableHints=0", "NumSeconds=40"}));
    TDeckSetUp& s = ::SetUp();
    // Study settings are set away from what a test uses, so the assertions show each one being
    // fixed.
    s.QAMode = qmLeitner;
    ProgramSettings().MultiUser = 1;
    ProgramSettings().StoreLocal = 1;
    s.NumSeconds = 30;
    s.EnableC = 1;
    s.RangeMode = rmCategories;
    ReadTestDisplaySetup(config);
    // A test forces the equal mode, turns multi-user off after saving its earlier value, and fixes
    // NumSeconds at 5 whatever the config or the settings held.
    EXPECT_EQ(s.QAMode, qmEqual);
    EXPECT_EQ(ProgramSettings().MultiUser, 0);
    EXPECT_EQ(s.SavedMultiUser, 1);
    EXPECT_EQ(s.SavedStoreLocal, 1);
    EXPECT_EQ(s.NumSeconds, 5);
    EXPECT_EQ(s.EnableC, 0);
    // A test covers the whole file, with "None" as the range name.
    EXPECT_EQ(s.RangeMode, rmEntireFile);
    EXPECT_EQ(s.RangeName, QStringLiteral("None"));
    EXPECT_EQ(s.Center, 1);
    EXPECT_EQ(s.SyncWin, 0);
    EXPECT_EQ(s.ShowGlossary, 0);
    // The config's value is used while the earlier one is saved for later.
    EXPECT_EQ(s.SavedShowGlossary, 1);
    EXPECT_EQ(s.UseFirstCharacter, 1);
    EXPECT_EQ(s.UsePasteSpecial, 1);
    EXPECT_EQ(s.QLeft, 5);
    // Display keys absent from the config get the values shown here and not the ones held before.
    EXPECT_EQ(s.QTop, 150);
    EXPECT_EQ(s.ALeft, 100);
    EXPECT_EQ(s.AHeight, 376);
    EXPECT_EQ(s.MWCurBkGndColor, 255);
    EXPECT_EQ(s.EnableHints, 0);
    EXPECT_EQ(s.EnableTips, 1);
    EXPECT_EQ(s.QuestionFont, (TFontSpec{"Georgia", 16, fsBold, 1}));
}

struct ValidateCase {
    const char* name;
    // Changes the freshly reset settings before the check runs.
    void (*change)(TDeckSetUp&);
    QString caller;
    int expected;
    // Every box the case must show, in order; an empty list means no box at all.
    std::vector<std::pair<QString, QString>> boxes; // caption and a part of the text
};

TEST_F(DeckSetUpTest, ValidateSetUpNamesTheValueToChange)
{
    const QString dataError = QStringLiteral("Data Error");
    const QString optionsError = QStringLiteral("Options Data Error");
    const QString rangeChanged = QStringLiteral("Low/High Range Settings Changed");
    const QString boxesChanged = QStringLiteral("Low/High Leitner Box Range Settings Changed");
    // The pair count is openDeck's 10, so HighRange may not pass 10. The default Frequency,
    // UnFrequency, ShortFrequency and LongFrequency are valid, so the sum case fails with
    // UnFrequency 50, 10 and 10 adding to 70 rather than 100.
    const ValidateCase cases[] = {
        {"valid", [](TDeckSetUp&) {}, CallerOptions, 1, {}},
        {"seconds", [](TDeckSetUp& s) { s.NumSeconds = 61; }, CallerOptions, 0,
            {{dataError, "Error in Display Answer After value - must be an integer between 1 and 60 - please re-enter"}}},
        {"first failure only",
            [](TDeckSetUp& s) {
                // A NumSeconds failure ends the check before the PopupPairs check, so only one box
                // is declared.
                s.NumSeconds = 0;
                s.PopupPairs = 0;
            },
            CallerOptions, 0, {{dataError, "Display Answer After"}}},
        {"popup", [](TDeckSetUp& s) { s.PopupInterval = 481; }, CallerOptions, 0,
            {{dataError, "Error in popup after value - must be an integer between 1 and 480 - please re-enter"}}},
        {"pairs", [](TDeckSetUp& s) { s.PopupPairs = 51; }, CallerOptions, 0,
            {{dataError, "Error in for ___ pairs value - must be an integer between 1 and 50 - please re-enter"}}},
        {"frequency", [](TDeckSetUp& s) { s.Frequency = 101; }, CallerOptions, 0,
            {{dataError, "Error in Frequency value - must be an integer between 0 and 100 - please re-enter"}}},
        {"low range", [](TDeckSetUp& s) { s.LowRange = 0; }, CallerRange, 0,
            {{dataError, "Error in Low Range value - must be a positive integer - please re-enter"}}},
        {"range order and high",
            [](TDeckSetUp& s) {
                // 12 is above 11 and 11 is above the 10 pairs, so both range boxes appear.
                s.LowRange = 12;
                s.HighRange = 11;
            },
            CallerRange, 0,
            {{dataError, "Error in Range value(s) - Low Range must be less than High Range - please re-enter"},
                {dataError,
                    "Error in High Range value - High Range must be <= 10, the highest Q/A Pair number - please re-enter"}}},
        {"leitner",
            [](TDeckSetUp& s) {
                s.LowLeitner = 0;
                s.HighLeitner = 6;
            },
            CallerOptions, 0,
            {{dataError, "Error in Low Leitner Box value - must be a positive integer - please re-enter"},
                {dataError,
                    "Error in High Leitner Box value - this value must be <= 5, the number of the highest allowed Leitner Box - "
                    "please re-enter"}}},
        {"leitner order",
            [](TDeckSetUp& s) {
                s.LowLeitner = 3;
                s.HighLeitner = 2;
            },
            CallerFromDisable, 0,
            {{dataError,
                "Error in Leitner Box value(s) - Low Leitner Box must be less than or equal to High Leitner Box - please "
                "re-enter"}}},
        {"range repaired when opening", [](TDeckSetUp& s) { s.HighRange = 11; }, CallerFromReadSetUp, 1,
            {{rangeChanged,
                "A recent change made to this file has caused the Low Range and/or High Range values to be "
                "invalid.  These values have been reset to \"1\" and \"3\" respectively to allow Quorvane to "
                "continue without an error.  You may wish to change these settings to your desired values "
                "consistent with the current file status."}}},
        {"boxes repaired when opening", [](TDeckSetUp& s) { s.HighLeitner = 9; }, CallerFromReadSetUp, 1,
            {{boxesChanged, "caused the Low Leitner Box and/or High Leitner Box values to be invalid."}}},
        {"repaired after an earlier failure",
            [](TDeckSetUp& s) {
                // The Frequency failure makes the result 0, yet the range of 4 to 4 is still reset
                // and reported.
                s.Frequency = -1;
                s.LowRange = 4;
                s.HighRange = 4;
            },
            CallerOptions, 0, {{dataError, "Frequency value"}, {rangeChanged, "reset to"}}},
        {"unlearned", [](TDeckSetUp& s) { s.UnFrequency = 101; }, CallerOptions, 0,
            {{dataError, "Unlearned Frequency value must be an integer between 0 and 100 - please re-enter"}}},
        {"short", [](TDeckSetUp& s) { s.ShortFrequency = -1; }, CallerOptions, 0,
            {{dataError, "Short Term Frequency value must be an integer between 0 and 100 - please re-enter"}}},
        {"long", [](TDeckSetUp& s) { s.LongFrequency = 200; }, CallerOptions, 0,
            {{dataError, "Long Term Frequency value must be an integer between 0 and 100 - please re-enter"}}},
        {"sum", [](TDeckSetUp& s) { s.UnFrequency = 50; }, CallerOptions, 0,
            {{dataError, "Frequency values must add up to 100 - please re-enter"}}},
        {"short threshold", [](TDeckSetUp& s) { s.ShortThreshold = 0; }, CallerOptions, 0,
            {{dataError, "Unlearned to Short Term Promotion value must be an integer between 1 and 9 - please re-enter"}}},
        {"long threshold", [](TDeckSetUp& s) { s.LongAnsThreshold = 10; }, CallerOptions, 0,
            {{dataError, "Short Term to Long Term Promotion value must be an integer between 1 and 9 - please re-enter"}}},
        {"day threshold", [](TDeckSetUp& s) { s.LongDayThreshold = 0; }, CallerOptions, 0,
            {{dataError, "Number of Days Threshold value must be an integer between 1 and 9 - please re-enter"}}},
        {"folders",
            [](TDeckSetUp& s) {
                s.UseGraphicsDIR = 1;
                s.UseCJDIR = 1;
                s.CJDIR = QStringLiteral("/nowhere");
            },
            CallerOptions, 0,
            {{optionsError, "The directory specified for Graphics Files does not exist"},
                {optionsError, "The directory specified for Cheers & Jeers Files does not exist"}}},
        {"sound folder",
            [](TDeckSetUp& s) {
                s.UseSoundDIR = 1;
                s.SoundDIR = QStringLiteral("/nowhere");
            },
            CallerOptions, 0, {{optionsError, "The directory specified for Audio & Video Files does not exist"}}},
        {"history with question only and autopilot",
            [](TDeckSetUp& s) {
                // In the two history and Leitner modes, QOnly and AutoPilot are each refused with
                // their own box.
                s.QAMode = 4;
                s.QOnly = 1;
                s.AutoPilot = 1;
            },
            CallerOptions, 0,
            {{optionsError, "Question Only cannot be used when in Frequency Based on History or Leitner Box modes."},
                {optionsError, "The AutoPilot cannot be used when in Frequency Based on History or Leitner Box modes."}}},
        {"leitner with question only",
            [](TDeckSetUp& s) {
                s.QAMode = 5;
                s.QOnly = 1;
            },
            CallerOptions, 0,
            {{optionsError, "Question Only cannot be used when in Frequency Based on History or Leitner Box modes."}}},
        {"range mode with question only",
            [](TDeckSetUp& s) {
                // Mode 3 accepts both QOnly and AutoPilot.
                s.QAMode = 3;
                s.QOnly = 1;
                s.AutoPilot = 1;
            },
            CallerOptions, 1, {}},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSetUp();
        openDeck(lines({}));
        c.change(::SetUp());
        // A fresh script for each case, so each case's boxes are checked on their own.
        ScriptedPrompt script;
        for (const auto& [caption, text] : c.boxes)
            script.expectMessage(caption, MsgAnswer::OK, text);
        ::SetUp().SetUpCaller = c.caller;
        // 1 means the settings were accepted, 0 that a box asked for a new value.
        EXPECT_EQ(ValidateSetUp(), c.expected);
    }
}

TEST_F(DeckSetUpTest, OpeningRepairsRangesThatTheDialogsRefuse)
{
    // HighRange 40 is past the ten pairs; opening resets the range to 1 to 3 with a notice, while
    // the dialogs refuse it.
    openDeck(lines({"NoPriority=1", "LowRange=2", "HighRange=40"}));
    prompt.expectMessage(QStringLiteral("Low/High Range Settings Changed"), MsgAnswer::OK);
    ReadSetUp();
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(::SetUp().LowRange, 1);
    EXPECT_EQ(::SetUp().HighRange, 3);
}

// A deck of fewer than three pairs cannot hold the range 1 to 3: repaired to
// one it can hold, it opens quietly the next time, and the dialogs take it.
TEST_F(DeckSetUpTest, ASmallDeckGetsARangeItCanHoldOnce)
{
    // With fewer than three pairs the reset's high end is the pair count, so one pair gives 1 to 1
    // and two pairs give 1 to 2; a range the deck can already hold shows no box.
    const struct {
        int pairs;
        QByteArray low, high;
        int expectedHigh;
        const char* notice; // empty: no box
    } cases[] = {
        {1, "1", "3", 1, "reset to \"1\" and \"1\" respectively"},
        {2, "1", "3", 2, "reset to \"1\" and \"2\" respectively"},
        {2, "2", "2", 2, "reset to \"1\" and \"2\" respectively"},
        {1, "1", "1", 1, ""},
        {3, "1", "3", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 pairs, %2 to %3").arg(c.pairs).arg(c.low, c.high).toStdString());
        ResetSetUp();
        openDeck(lines({"NoPriority=1", "LowRange=" + c.low, "HighRange=" + c.high}), c.pairs);
        {
            ScriptedPrompt script;
            if (*c.notice)
                script.expectMessage(QStringLiteral("Low/High Range Settings Changed"), MsgAnswer::OK, c.notice);
            ReadSetUp();
        }
        ASSERT_EQ(Deck().LoadResult, lrLoaded);
        EXPECT_EQ(::SetUp().LowRange, 1);
        EXPECT_EQ(::SetUp().HighRange, c.expectedHigh);

        // Written and read again with a quiet script, so any box on the second opening would be
        // unexpected.
        ASSERT_TRUE(WriteSetUp(false, false));
        ResetSetUp();
        {
            ScriptedPrompt quiet;
            ReadSetUp();
        }
        EXPECT_EQ(::SetUp().HighRange, c.expectedHigh);
        ::SetUp().SetUpCaller = CallerOptions;
        // The dialogs accept the repaired range.
        EXPECT_EQ(ValidateSetUp(), 1);
    }
}

TEST_F(DeckSetUpTest, TheDialogsRefuseARangeOfOnePairInALargerDeck)
{
    // Low must be below high, and high within the pair count: one pair in a deck of two is
    // refused, as is a high end of 2 in a one-pair deck.
    const struct {
        int pairs, low, high;
        const char* refusal;
    } cases[] = {
        {2, 1, 1, "Low Range must be less than High Range"},
        {1, 2, 1, "Low Range must be less than High Range"},
        {1, 2, 2, "High Range must be <= 1, the highest Q/A Pair number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        ResetSetUp();
        openDeck(lines({}), c.pairs);
        ::SetUp().LowRange = c.low;
        ::SetUp().HighRange = c.high;
        ::SetUp().SetUpCaller = CallerRange;
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, c.refusal);
        EXPECT_EQ(ValidateSetUp(), 0);
    }
}

TEST_F(DeckSetUpTest, AMissingStartFolderFallsBackToTheLastFolder)
{
    openDeck(lines({"NoPriority=1"}));
    ProgramSettings().UseStartDIR = 1;
    ProgramSettings().UseLastOpenDIR = 0;
    ProgramSettings().StartDIR = QStringLiteral("C:\\Missing\\");
    ::SetUp().SetUpCaller = CallerOptions;
    // The box shows the start folder is missing, and the check then turns to the last open folder.
    prompt.expectMessage(QStringLiteral("Options Data Error"), MsgAnswer::OK,
        QStringLiteral("The directory specified for Source Files does not exist - the last open .QZS "
                       "directory will be used"));
    EXPECT_EQ(ValidateSetUp(), 1);
    EXPECT_EQ(ProgramSettings().UseStartDIR, 0);
    EXPECT_EQ(ProgramSettings().UseLastOpenDIR, 1);

    // A folder that exists, named in another case and with the other separator.
    QDir(env.root()).mkpath(QStringLiteral("Decks/Start"));
    ProgramSettings().UseStartDIR = 1;
    // Upper-case "DECKS" and a backslash still find the folder made as "Decks/Start".
    ProgramSettings().StartDIR = QDir::toNativeSeparators(env.path(QStringLiteral("DECKS\\start")));
    EXPECT_EQ(ValidateSetUp(), 1);
    EXPECT_EQ(ProgramSettings().UseStartDIR, 1);
}

TEST_F(DeckSetUpTest, EveryPairDisabledEnablesThemAgain)
{
    openDeck(lines({"NoPriority=1"}), 3);
    TDeckSession& deck = Deck();
    // Pairs are numbered from 1 and all three are disabled, with statuses 2 and 3.
    deck.PairStatus[1] = 2;
    deck.PairStatus[2] = 3;
    deck.PairStatus[3] = 2;
    deck.PairStatus[4] = 0; // beyond the pairs: not looked at
    ::SetUp().HighRange = 2;
    // Two boxes in order: one that no pair is enabled and one that the pairs are enabled again.
    prompt
        .expectMessage(QStringLiteral("No Enabled Questions"), MsgAnswer::OK,
            QStringLiteral("There are now no enabled Questions - all Questions will be re-enabled"))
        .expectMessage(
            QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("The disabled Questions have been re-enabled"));
    ::SetUp().SetUpCaller = CallerOptions;
    EXPECT_EQ(ValidateSetUp(), 1);
    EXPECT_EQ(deck.PairStatus[1], 0);
    // Status 2 becomes 0 and status 3 becomes psPriority.
    EXPECT_EQ(deck.PairStatus[2], psPriority);
    EXPECT_EQ(deck.PairStatus[3], 0);
    EXPECT_TRUE(deck.PassExhausted);
}

TEST_F(DeckSetUpTest, AnUnreadableLastDayUsedBecomesToday)
{
    // A readable day is kept; an unreadable one, one before the allowed years and one after today
    // all become today.
    for (const auto& [line, expected] : {std::pair{"LastDayUsed=20260310", 20260310}, std::pair{"LastDayUsed=x", Today},
             std::pair{"LastDayUsed=19960731", Today}, std::pair{"LastDayUsed=20260315", Today}}) {
        SCOPED_TRACE(line);
        openDeck(lines({"NoPriority=1", line}));
        Deck().LastDayUsedDate = 20260310;
        ReadSetUp();
        EXPECT_EQ(Deck().LastDayUsedDate, expected);
    }
}

TEST(FontStyles, TextAndBitsConvertBothWays)
{
    const struct {
        int bits;
        const char* text;
    } cases[] = {{0, ""}, {fsBold, "[fsBold]"}, {fsItalic | fsUnderline, "[fsItalic][fsUnderline]"},
        {15, "[fsBold][fsItalic][fsUnderline][fsStrikeOut]"}};
    // Each case converts both ways: bits to bracketed names in the fixed order, and the names back
    // to the same bits, with 15 as all four styles.
    for (const auto& c : cases) {
        EXPECT_EQ(FontStyleText(c.bits), QLatin1String(c.text));
        EXPECT_EQ(FontStyleBits(QString::fromLatin1(c.text)), c.bits);
    }
}
