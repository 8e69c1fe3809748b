/*
 * Tests opening compiled deck archives, both study files (ckStudy) and tests (ckTest).
 * CompiledDeckFiles builds a zip with platform::makeZip, usually under a password, and writes it
 * as the deck file. It then calls unpack() for the archive step alone or load() for unpacking plus
 * loading the source, while its scripted prompt must meet the listed messages and dialogs in
 * order. The tests cover companions and initial statistics, test sign-in and options, the result
 * folder, passwords, and damaged or unsafe archives, which must be refused with the folder tree
 * left as it was. RecordedProgress takes over the platform progress display to record steps and to
 * cancel on cue.
 */
#include "CompiledDeckFiles.h"

#include "deck/PairStatLine.h"
#include "platform/IniFile.h"
#include "platform/Progress.h"
#include "platform/ZipArchive.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using platform::DialogResult;
using platform::MsgAnswer;

namespace {

// Pair 1's question names paris.jpg as its picture, so a companion of that name has a pair to
// belong to.
const QByteArray CapitalsSource = DeckFiles::plainSource({"Q1=<BMP>paris.jpg%Capital of France?", "A1=Paris",
    "Q2=Capital of Peru?", "A2=Lima", "Q3=Capital of Chad?", "A3=N'Djamena"});

// Two pair records under the program's section after a NoPriority key; the values 7 and 33334444
// each occur once, so the later checks of CorrectSLC[1] and PairID[2] show these records were the
// ones read.
QByteArray InitialStatistics()
{
    QByteArray out = "[QUORVANE]\r\nNoPriority=  1\r\n";
    AppendPairStatLine(out, 1, TPairStatLine{{20260301, 0, 2, 7, 0, 1, 0, 1, 0, 93005, 20260101, 120000, 11112222, 0}});
    out += "\r\n";
    AppendPairStatLine(out, 2, TPairStatLine{{20260301, 0, 1, 3, 0, 2, 0, 1, 0, 93005, 20260101, 120000, 33334444, 0}});
    return out + "\r\n";
}

// A test's options file: the test's own keys, then the display keys in the program's section.
QByteArray TestOptions(const QStringList& lines, const QStringList& display = {})
{
    // Test keys go under [Test Options] and display keys under the program's section, each line
    // ended by CRLF; one line such as "TimeLimit=3" and no display keys give that section, the
    // line, the program's section header and an empty line.
    return ("[Test Options]\r\n" + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n[QUORVANE]\r\n")
        + display.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
        .toLatin1();
}

// Every file under the root, for checking that nothing landed where it should not.
QStringList FilesUnder(const QString& root)
{
    QStringList files;
    // Hidden files are listed too, and each entry is cut to its path below the root (root.size() +
    // 1 also drops the slash), so a listing taken before an attempt compares with one taken after.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(root.size() + 1);
    // Sorting makes two listings equal whatever order the iterator visits files in.
    files.sort();
    return files;
}

} // namespace

TEST(CompiledArchive, AStudyFileOpensWithItsCompanionsAndInitialStatistics)
{
    CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
    files.pack({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("paris.jpg"), QByteArray("JFIF picture")},
        {QStringLiteral("CAPITALS.QZG"), InitialStatistics()}});
    ::SetUp().UseGraphicsDIR = 1;
    ::SetUp().UseSoundDIR = 1;

    // unpack alone points the source at the unpack folder and switches off the graphics and sound
    // folders, so companions are looked for beside the unpacked source.
    ASSERT_TRUE(files.unpack());
    EXPECT_EQ(Deck().SourceFile, UnpackFolder() + QStringLiteral("/CAPITALS.QZS"));
    EXPECT_EQ(::SetUp().UseGraphicsDIR, 0);
    EXPECT_EQ(::SetUp().UseSoundDIR, 0);
    // The initial statistics became the deck's statistics file and left the folder.
    EXPECT_EQ(files.dataBytes(), InitialStatistics());
    EXPECT_EQ(files.unpacked(), (QStringList{QStringLiteral("CAPITALS.QZS"), QStringLiteral("paris.jpg")}));

    // The whole load unpacks again; the statistics file is there by now.
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_EQ(Deck().CorrectSLC[1], 7);
    EXPECT_EQ(Deck().PairID[2], 33334444);
    // The unpacked source is gone once loaded; its companions stay for the study windows.
    EXPECT_EQ(files.unpacked(), QStringList{QStringLiteral("paris.jpg")});
    // Loading the question side of pair 1 resolves its picture name to the unpacked copy.
    ASSERT_TRUE(LoadPairSide(u'Q', 1));
    EXPECT_EQ(DeckDocuments().CurrentPair.GraphicFile, UnpackFolder() + QStringLiteral("/paris.jpg"));

    // Statistics the learner already has are never replaced by the archive's.
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\n");
    ASSERT_TRUE(files.unpack());
    EXPECT_EQ(files.dataBytes(), QByteArray("[QUORVANE]\r\nNoPriority=  1\r\n"));
    // The statistics item still does not come out as a file of its own, while the source comes
    // back because the last load removed it.
    EXPECT_EQ(files.unpacked(), (QStringList{QStringLiteral("CAPITALS.QZS"), QStringLiteral("paris.jpg")}));
}

TEST(CompiledArchive, ItemsInFoldersAreUnpackedUnderTheirBareNames)
{
    CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
    // makeZip returns an optional that is empty when the archive cannot be built, hence the
    // assertion before it is used.
    const auto archive = platform::makeZip(
        {{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("pictures/old/paris.jpg"), "first"},
            {QStringLiteral("pictures/paris.jpg"), "second"}, {QStringLiteral("PARIS.JPG"), "third"},
            {QStringLiteral("sub\\notes.txt"), "n"}},
        QStringLiteral("#tkW38R%"));
    ASSERT_TRUE(archive);
    files.writeSource(*archive);
    // Names compare without case, so the three pictures would be one file:
    // the first is kept and the learner told of the others.
    files.prompt.expectMessage(QStringLiteral("Archive Items Left Out"), MsgAnswer::OK,
        files.source
            + QStringLiteral(" holds more than one item to be unpacked under the same name (letter case aside). The first of "
                             "each name is used; these were left out:\n\"pictures/paris.jpg\"\n\"PARIS.JPG\""));
    // "sub\\notes.txt" coming out as notes.txt shows a backslash also counts as a folder
    // separator.
    ASSERT_TRUE(files.unpack());
    EXPECT_EQ(files.unpacked(),
        (QStringList{QStringLiteral("CAPITALS.QZS"), QStringLiteral("notes.txt"), QStringLiteral("paris.jpg")}));
    // The picture kept is "first", the item listed first in the archive, not the shortest path or
    // the one whose case matches.
    EXPECT_EQ(files.readFile(UnpackFolder() + QStringLiteral("/paris.jpg")), "first");
}

TEST(CompiledArchive, ATestSignsTheStudentInAndTakesItsOptions)
{
    // The .qzt kind goes through sign-in, and results is the folder the options file names for the
    // result file.
    CompiledDeckFiles files(QStringLiteral("Geography.qzt"), ckTest);
    const QString results = files.folder(QStringLiteral("results"));
    // Only the rich source of its name: the test is taken from that.
    files.pack({{QStringLiteral("GEOGRAPHY.QZU"), CompiledDeckFiles::richSource(3)},
        {QStringLiteral("Geography.cfg"),
            TestOptions({QStringLiteral("TestName=Rivers"), QStringLiteral("Message=Read carefully^Good luck #$%#$%"),
                            QStringLiteral("ResultDirectory=") + results, QStringLiteral("TimeLimitEnabled=1"),
                            QStringLiteral("TimeLimit=3"), QStringLiteral("OnePassTest=1"), QStringLiteral("OldStyleQZR=0")},
                {QStringLiteral("CheckCase=1")})}});
    // MultiUser is on before the load so the test can see it switched off and kept in
    // SavedMultiUser.
    ProgramSettings().MultiUser = 1;
    // Each ^ in the stored message becomes a line break and the sequence #$%#$% becomes a literal
    // ^, as the shown text expects.
    files.prompt.expectMessage(
        QStringLiteral("Introductory Comments"), MsgAnswer::OK, QStringLiteral("Read carefully\nGood luck ^"));
    files.prompt.expectDialog(
        TestIDDialog, files.signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("jd123456")));

    // The fake clock is moved to 5000 ms before loading and TestStartMs reads 5000, so the start
    // is taken from that clock during the load.
    files.clock.advanceMs(5000);
    ASSERT_TRUE(files.load());
    const TDeckSession& deck = Deck();
    EXPECT_EQ(deck.SourceFile, UnpackFolder() + QStringLiteral("/GEOGRAPHY.QZU"));
    EXPECT_EQ(deck.TestName, QStringLiteral("Rivers"));
    EXPECT_EQ(deck.TestStudentName, QStringLiteral("Doe, Jane"));
    EXPECT_EQ(deck.TestStudentID, QStringLiteral("jd123456"));
    EXPECT_EQ(deck.ResultDirectory, results);
    // The result file is named by the ID in capitals: jd123456 gives JD123456.QZR in the named
    // folder.
    EXPECT_EQ(ResultFilePath(), results + QStringLiteral("/JD123456.QZR"));
    EXPECT_EQ(deck.TimeLimitEnabled, 1);
    EXPECT_EQ(deck.TimeLimit, 3);
    EXPECT_EQ(deck.OnePassTest, 1);
    EXPECT_EQ(deck.OldStyleQZR, 0);
    // The display keys came from the options file, which is then deleted.
    EXPECT_EQ(::SetUp().CheckCase, 1);
    EXPECT_EQ(ProgramSettings().MultiUser, 0);
    EXPECT_EQ(::SetUp().SavedMultiUser, 1);
    EXPECT_TRUE(deck.IsRichSource);
    EXPECT_EQ(deck.PairCount, 3);
    // QOnly is set for a test, and the results table starts with pair 3 not answered.
    EXPECT_EQ(::SetUp().QOnly, 1);
    EXPECT_EQ(deck.TestStartMs, 5000);
    ASSERT_TRUE(DeckDocuments().TestTable);
    EXPECT_EQ(DeckDocuments().TestResults[3].Result, trNotAnswered);
    // The source and the options file are gone once the test is loaded.
    EXPECT_TRUE(files.unpacked().isEmpty());
}

TEST(CompiledArchive, TheOptionsDefaultWhenAbsentAndTheMessageKeepsItsLines)
{
    // A document without [Test Options] yields every default, even though its [Other] section
    // holds a TestName.
    const TTestOptions options = ReadTestOptions(platform::IniDocument("[Other]\r\nTestName=x\r\n"));
    EXPECT_EQ(options.TestName, QStringLiteral("NoName Test"));
    EXPECT_EQ(options.Message, QStringLiteral("No Message"));
    EXPECT_TRUE(options.ResultDirectory.isEmpty());
    EXPECT_EQ(options.TimeLimitEnabled, 0);
    EXPECT_EQ(options.TimeLimit, 1);
    EXPECT_EQ(options.OnePassTest, 0);
    EXPECT_EQ(options.OldStyleQZR, 1);

    const struct {
        QString message;
        QString shown;
    } messages[] = {
        {QStringLiteral("one^two#$%#$%"), QStringLiteral("one\ntwo^")},
        {QStringLiteral("^^"), QStringLiteral("\n\n")},
        {QString(1200, u'm'), QString(1000, u'm')},
    };
    // A message longer than 1000 characters keeps only its first 1000, and "^^" alone gives two
    // line breaks.
    for (const auto& c : messages)
        EXPECT_EQ(IntroductoryText(c.message), c.shown) << c.message.toStdString();
}

TEST(CompiledArchive, TestOptionsThatCannotBeUsedReadAsTheirDefaultsAndTheTestGoesOn)
{
    // A TimeLimit that is 0, not a number, negative or beyond the int range reads as 1; a
    // TimeLimitEnabled of 2 reads as 0 while a valid TimeLimit of 7 stays; a flag that is not 0 or
    // 1 reads as its default and leaves the other keys as they are.
    const struct {
        QStringList lines;
        int timeLimitEnabled, timeLimit, onePassTest, oldStyleQZR;
    } cases[] = {
        // An untimed test need not have a usable time limit.
        {{QStringLiteral("TimeLimitEnabled=0"), QStringLiteral("TimeLimit=0")}, 0, 1, 0, 1},
        {{QStringLiteral("TimeLimitEnabled=1"), QStringLiteral("TimeLimit=abc")}, 1, 1, 0, 1},
        {{QStringLiteral("TimeLimitEnabled=1"), QStringLiteral("TimeLimit=-5")}, 1, 1, 0, 1},
        {{QStringLiteral("TimeLimitEnabled=1"), QStringLiteral("TimeLimit=99999999999")}, 1, 1, 0, 1},
        {{QStringLiteral("TimeLimitEnabled=2"), QStringLiteral("TimeLimit=7")}, 0, 7, 0, 1},
        {{QStringLiteral("OnePassTest=yes")}, 0, 1, 0, 1},
        {{QStringLiteral("OldStyleQZR=3"), QStringLiteral("OnePassTest=1")}, 0, 1, 1, 1},
    };
    // Each case is read twice, straight through ReadTestOptions and then by a whole sign-in and
    // unpack, and both must give the deck the same values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        const TTestOptions options = ReadTestOptions(platform::IniDocument(TestOptions(c.lines)));
        EXPECT_EQ(options.TimeLimitEnabled, c.timeLimitEnabled);
        EXPECT_EQ(options.TimeLimit, c.timeLimit);
        EXPECT_EQ(options.OnePassTest, c.onePassTest);
        EXPECT_EQ(options.OldStyleQZR, c.oldStyleQZR);

        // The learner signs in and takes the test with those values.
        CompiledDeckFiles files(QStringLiteral("Geography.qzt"), ckTest);
        files.pack({{QStringLiteral("GEOGRAPHY.QZS"), CapitalsSource}, {QStringLiteral("GEOGRAPHY.CFG"), TestOptions(c.lines)}});
        files.prompt.expectDialog(
            TestIDDialog, files.signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("JD123456")));
        ASSERT_TRUE(files.unpack());
        EXPECT_EQ(Deck().TimeLimitEnabled, c.timeLimitEnabled);
        EXPECT_EQ(Deck().TimeLimit, c.timeLimit);
        EXPECT_EQ(Deck().OnePassTest, c.onePassTest);
        EXPECT_EQ(Deck().OldStyleQZR, c.oldStyleQZR);
    }
}

TEST(CompiledArchive, TheSignInWantsBothNamesAndAnIDOfEightCharactersAFileNameCanHold)
{
    const QString incomplete = QStringLiteral(
        "Please enter both your first and last name AND an eight-character Student ID. Press Help for more information.");
    const QString notLetters = StudentIDCharactersMessage;
    // Both names must be filled and the ID exactly eight characters; an ID of that length is still
    // refused for a path separator, a colon, *, ?, a double quote, < or >, |, a tab, a leading dot
    // or a trailing space, while a hyphen, a non-ASCII letter, an inner space and lowercase are
    // accepted.
    const struct {
        const char* first;
        const char* last;
        const char* id;
        QString problem;
    } cases[] = {
        {"Jane", "Doe", "JD123456", {}},
        {"Jane", "Doe", "jd1abcde", {}},
        {"Jane", "Doe", "JD12345", incomplete},
        {"Jane", "Doe", "JD1234567", incomplete},
        {"", "Doe", "JD123456", incomplete},
        {"Jane", "", "JD123456", incomplete},
        {"Jane", "Doe", "JD-10314", {}},
        {"Jane", "Doe", "JÄ110314", {}},
        {"Jane", "Doe", "JD 12345", {}},
        {"Jane", "Doe", "../12345", notLetters},
        {"Jane", "Doe", "JD\\12345", notLetters},
        {"Jane", "Doe", "JD:12345", notLetters},
        {"Jane", "Doe", "JD*12345", notLetters},
        {"Jane", "Doe", "JD?12345", notLetters},
        {"Jane", "Doe", "JD\"12345", notLetters},
        {"Jane", "Doe", "JD<1234>", notLetters},
        {"Jane", "Doe", "JD|12345", notLetters},
        {"Jane", "Doe", "JD\t12345", notLetters},
        {"Jane", "Doe", ".D123456", notLetters},
        {"Jane", "Doe", "JD12345 ", notLetters},
    };
    // An empty QString as the expected problem means the sign-in is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(CheckSignIn(QString::fromUtf8(c.first), QString::fromUtf8(c.last), QString::fromUtf8(c.id)), c.problem) << c.id;
}

TEST(CompiledArchive, ATestWithoutAValidSignInIsNotStartedAndLeavesNothingUnpacked)
{
    // The first answer closes the dialog with code 2 instead of DialogAccepted; the second is
    // accepted but carries an eight-character ID with separators, which CheckSignIn refuses.
    const DialogResult answers[] = {
        {2, {}}, // the dialog closed without OK
        // OK with an ID that would lead elsewhere: refused here too.
        {DialogAccepted,
            {{TestIDFirstNameValue, QStringLiteral("Jane")}, {TestIDLastNameValue, QStringLiteral("Doe")},
                {TestIDStudentIDValue, QStringLiteral("../../x1")}}},
    };
    for (const DialogResult& answer : answers) {
        CompiledDeckFiles files(QStringLiteral("Geography.qzt"), ckTest);
        files.pack({{QStringLiteral("GEOGRAPHY.QZS"), CapitalsSource}});
        files.prompt.expectDialog(TestIDDialog, answer);
        EXPECT_FALSE(files.unpack());
        EXPECT_TRUE(Deck().TestStudentID.isEmpty());
        EXPECT_TRUE(files.unpacked().isEmpty());
    }
}

TEST(CompiledArchive, ASecondSignInWithTheSameIDIsRefusedExceptForTheSampleTests)
{
    // Capitals.qzt counts as a sample test: an earlier result file for the same ID does not stop
    // it, while it does stop Geography.qzt.
    for (const QString& name : {QStringLiteral("Geography.qzt"), QStringLiteral("Capitals.qzt")}) {
        CompiledDeckFiles files(name, ckTest);
        files.pack({{winpath::withoutExtension(name).toUpper() + QStringLiteral(".QZS"), CapitalsSource}});
        // The earlier result is JD123456.QZR and the ID typed is Jd123456, so the file is found
        // whatever the ID's letter case, and the message quotes the ID as typed.
        files.writeFileBeside(QStringLiteral("JD123456.QZR"), "earlier result");
        const bool sample = name.startsWith(u"Capitals");
        files.prompt.expectDialog(
            TestIDDialog, files.signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("Jd123456")));
        if (!sample)
            files.prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
                QStringLiteral(
                    "The result file for Student ID Jd123456 already exists, indicating that the test has already "
                    "been completed once.  Please see your Test Administrator for assistance if this is not the case"));
        EXPECT_EQ(files.unpack(), sample) << name.toStdString();
        EXPECT_EQ(files.unpacked().isEmpty(), !sample);
    }
}

TEST(CompiledArchive, AResultFolderThatCannotBeWrittenGivesWayToTheTestsFolder)
{
    CompiledDeckFiles files(QStringLiteral("Geography.qzt"), ckTest);
    // A path that is never created, so writing results there fails.
    const QString missing = files.path(QStringLiteral("no/such/folder"));
    files.pack({{QStringLiteral("GEOGRAPHY.QZS"), CapitalsSource},
        {QStringLiteral("GEOGRAPHY.CFG"), TestOptions({QStringLiteral("ResultDirectory=") + missing})}});
    files.prompt.expectDialog(
        TestIDDialog, files.signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("JD123456")));
    files.prompt.expectMessage(QStringLiteral("Changing .QZR Destination"), MsgAnswer::OK,
        missing + QStringLiteral(" is stored in the .QZT file as the location to store the results from the test, but your ")
            + QStringLiteral("computer cannot write to this directory. Because of this problem, the results (.QZR) file will be ")
            + QStringLiteral("stored in the same directory as your test file : ") + files.folder(QStringLiteral("decks"))
            + QStringLiteral(". Make a note of this directory so that you can retrieve your result file when you are done.  ")
            + QStringLiteral("Your result file will be named JD123456.QZR.  Check with the person administering this test if ")
            + QStringLiteral("you are unsure of how to proceed"));
    ASSERT_TRUE(files.unpack());
    // After the fallback the named folder is dropped, so ResultFilePath uses the test file's own
    // folder.
    EXPECT_TRUE(Deck().ResultDirectory.isEmpty());
    EXPECT_EQ(ResultFilePath(), files.folder(QStringLiteral("decks")) + QStringLiteral("/JD123456.QZR"));
}

TEST(CompiledArchive, ATestWhoseResultsCouldBeStoredNowhereIsNotAdministered)
{
    // Whether a folder that cannot be written is named or no folder is named, a test folder that
    // cannot be written either gives the same Exiting Test message, and unpack fails.
    for (const bool namedFolder : {true, false}) {
        CompiledDeckFiles files(QStringLiteral("Geography.qzt"), ckTest);
        files.pack({{QStringLiteral("GEOGRAPHY.QZS"), CapitalsSource},
            {QStringLiteral("GEOGRAPHY.CFG"),
                TestOptions({QStringLiteral("ResultDirectory=")
                    + (namedFolder ? files.path(QStringLiteral("no/such/folder")) : QString())})}});
        // The write test of the deck's folder fails as it does on a protected disk.
        QDir(files.folder(QStringLiteral("decks"))).mkdir(QStringLiteral("X2Y3Z1A4.ZZZ"));
        files.prompt.expectDialog(
            TestIDDialog, files.signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("JD123456")));
        files.prompt.expectMessage(QStringLiteral("Exiting Test"), MsgAnswer::OK,
            QStringLiteral(" Your computer cannot write to EITHER the directory specified in the .QZT file for storing the ")
                + QStringLiteral("test results OR to the .QZT directory itself. Because of this problem, the results (.QZR) ")
                + QStringLiteral("file cannot be stored and the test will not be administered. Please contact the person ")
                + QStringLiteral("administering this test to let them know about the problem."));
        EXPECT_FALSE(files.unpack());
        EXPECT_TRUE(files.unpacked().isEmpty());
    }
}

TEST(CompiledArchive, AnotherPasswordIsAskedForOnce)
{
    const struct {
        DialogResult answer;
        bool opens;
        bool refusedWithMessage;
    } cases[] = {
        {{DialogAccepted, {{GetPassPasswordValue, QStringLiteral("Teacher's own")}}}, true, false},
        {{DialogAccepted, {{GetPassPasswordValue, QStringLiteral("a guess")}}}, false, true},
        {{2, {}}, false, false}, // Cancel: nothing more is said
    };
    // The archive's password is not the default, so the password dialog comes first in each case;
    // the right password opens it, a wrong one is refused with a message, and a cancel fails
    // silently.
    for (const auto& c : cases) {
        CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
        files.pack({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("paris.jpg"), QByteArray("picture")}},
            QStringLiteral("Teacher's own"));
        files.prompt.expectDialog(GetPassDialog, c.answer);
        if (c.refusedWithMessage)
            files.prompt.expectMessage(QStringLiteral("Cannot Load File"), MsgAnswer::OK,
                QStringLiteral("The file ") + files.source
                    + QStringLiteral(" cannot be loaded. The password entered is not correct."));
        EXPECT_EQ(files.unpack(), c.opens);
        // seen().front() is the password dialog, asked before anything else, so its caption and
        // label are checked whatever the answer.
        const QVariantMap asked = files.prompt.seen().front().args;
        EXPECT_EQ(asked.value(GetPassCaptionArg).toString(), QStringLiteral("File Password"));
        EXPECT_EQ(asked.value(GetPassLabelArg).toString(), QStringLiteral("Please Enter the Password for this File"));
        EXPECT_EQ(files.unpacked().isEmpty(), !c.opens);
    }
}

TEST(CompiledArchive, ThePasswordIsAProgramSettingWithTheBuiltInDefault)
{
    CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
    // With ProgramSettings().ArchivePassword empty, ArchivePassword() gives the default; once set,
    // it gives the setting, which opens an archive packed under it with no dialog, and clearing it
    // brings the default back.
    EXPECT_EQ(ArchivePassword(), QStringLiteral("#tkW38R%"));
    ProgramSettings().ArchivePassword = QStringLiteral("school 2026");
    files.pack({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}}, QStringLiteral("school 2026"));
    EXPECT_TRUE(files.unpack());
    ProgramSettings().ArchivePassword.clear();
    EXPECT_EQ(ArchivePassword(), QStringLiteral("#tkW38R%"));
}

TEST(CompiledArchive, DamagedArchivesAreRefusedWithAMessageAndLeaveNothingBehind)
{
    const QString opening = QStringLiteral("An error occurred opening ");
    const auto made = [](const std::vector<std::pair<QString, QByteArray>>& items) {
        return platform::makeZip(items, QStringLiteral("#tkW38R%")).value_or(QByteArray());
    };
    const QByteArray good
        = made({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("paris.jpg"), QByteArray(5000, 'p')}});
    // An item that states a small size but holds a large one.
    QByteArray inflating = platform::makeZip(
        {{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("big.bin"), QByteArray(1 << 20, 'b')}}, QString())
                               .value_or(QByteArray());
    // Item 1, big.bin after the source at index 0, is made to state 100 bytes while it holds 1
    // MiB, so it holds more than its header says, and this must be reported as an error opening
    // the file.
    CompiledDeckFiles::stateSize(inflating, 1, 100);
    // Items that together state far more than any disk holds.
    std::vector<std::pair<QString, QByteArray>> many{{QStringLiteral("CAPITALS.QZS"), CapitalsSource}};
    for (int n = 0; n < 300; ++n)
        many.emplace_back(QStringLiteral("part%1.bin").arg(n), QByteArray("x"));
    QByteArray huge = platform::makeZip(many, QString()).value_or(QByteArray());
    // Each of the 300 parts states 0xFFFFFF00 bytes (4,294,967,040), about 1.29 × 10^12 bytes in
    // all, so the room check refuses the archive.
    for (int n = 1; n <= 300; ++n)
        CompiledDeckFiles::stateSize(huge, n, 0xFFFFFF00u);

    const struct {
        const char* what;
        QByteArray bytes;
        QString caption;
        QString text;
    } cases[] = {
        {"not a zip archive", "PK\x03\x04 and then nothing useful", ApplicationTitle, opening},
        {"cut short", good.first(good.size() * 2 / 3), ApplicationTitle, opening},
        {"no deck source", made({{QStringLiteral("OTHER.QZS"), CapitalsSource}}), QStringLiteral("Cannot Load File"),
            QStringLiteral(" cannot be loaded. It holds no deck source \"Capitals.qzS\" or \"Capitals.qzU\".")},
        {"a name climbing out",
            made({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("../../escaped.txt"), "x"}}),
            QStringLiteral("Cannot Load File"),
            QStringLiteral(" holds the item \"../../escaped.txt\", whose name leads outside")},
        {"an absolute name", made({{QStringLiteral("/tmp/escaped.txt"), "x"}, {QStringLiteral("CAPITALS.QZS"), CapitalsSource}}),
            QStringLiteral("Cannot Load File"), QStringLiteral("\"/tmp/escaped.txt\"")},
        {"a drive letter", made({{QStringLiteral("C:\\escaped.txt"), "x"}, {QStringLiteral("CAPITALS.QZS"), CapitalsSource}}),
            QStringLiteral("Cannot Load File"), QStringLiteral("\"C:\\escaped.txt\"")},
        {"larger than stated", inflating, ApplicationTitle, opening},
        {"stating more than the disk holds", huge, ApplicationTitle,
            QStringLiteral("There is not enough room on the target drive to open ")},
    };
    // In every case the folder tree must be the same after the refusal as before, so no partial
    // unpack stays anywhere under the root; /tmp/escaped.txt is checked too because the absolute
    // name points there.
    for (const auto& c : cases) {
        CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
        QFile out(files.source);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        const QStringList before = FilesUnder(files.root());
        files.prompt.expectMessage(c.caption, MsgAnswer::OK, c.text);
        EXPECT_FALSE(files.unpack()) << c.what;
        EXPECT_TRUE(files.unpacked().isEmpty()) << c.what;
        EXPECT_EQ(FilesUnder(files.root()), before) << c.what;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escaped.txt")));
    }
}

// The pictures come out while the source loads; one that fails ends the load
// with its message, and nothing of the archive is left.
TEST(CompiledArchive, ACompanionThatFailsWhileTheSourceLoadsEndsTheLoad)
{
    CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
    QByteArray archive = platform::makeZip(
        {{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("paris.jpg"), QByteArray(4000, 'p')},
            {QStringLiteral("big.bin"), QByteArray(1 << 20, 'b')}},
        QString())
                             .value_or(QByteArray());
    // Item 2, big.bin, states 100 bytes but holds 1 MiB, so the failure comes from an item other
    // than the source.
    CompiledDeckFiles::stateSize(archive, 2, 100);
    files.writeSource(archive);
    files.prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("An error occurred opening ") + files.source);
    EXPECT_FALSE(files.load());
    // A failure during the load clears what the load had built, not only the unpacked files.
    EXPECT_EQ(Deck().PairCount, 0);
    EXPECT_FALSE(DeckDocuments().DeckTable);
    EXPECT_FALSE(Deck().Unpacking);
    EXPECT_TRUE(files.unpacked().isEmpty());
}

// An item elsewhere in the archive whose unpacked name is the source's, in
// any letter case, must never be written over the source while it loads.
TEST(CompiledArchive, AnItemUnpackedUnderTheSourcesNameNeverReplacesIt)
{
    CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
    // The other items hold a different one-pair deck padded with 4 MiB, so an overwrite would show
    // as a deck that is not the three capitals pairs.
    const QByteArray other = DeckFiles::plainSource({"Q1=Not this deck", "A1=No"}) + QByteArray(4 << 20, 'x');
    const auto archive
        = platform::makeZip({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("sub/CAPITALS.QZS"), other},
                                {QStringLiteral("more/capitals.qzs"), other}},
            QStringLiteral("#tkW38R%"));
    ASSERT_TRUE(archive);
    files.writeSource(*archive);
    // The race it guards against lost about one open in eight.
    for (int round = 0; round < 40; ++round) {
        files.prompt.expectMessage(QStringLiteral("Archive Items Left Out"), MsgAnswer::OK,
            QStringLiteral("\"sub/CAPITALS.QZS\"\n\"more/capitals.qzs\""));
        ASSERT_TRUE(files.load()) << round;
        ASSERT_EQ(Deck().PairCount, 3) << round;
        ASSERT_EQ(files.cell(3, pcQText), QStringLiteral("Capital of Chad?")) << round;
        ASSERT_TRUE(files.prompt.allAnswered()) << round;
    }
}

// A damaged deck source fails to unpack as a wrong password would; the
// archive's other items, which the same password unpacks, tell the two apart.
TEST(CompiledArchive, ADamagedSourceIsReportedAsDamagedNotAsAWrongPassword)
{
    const QString teachers = QStringLiteral("Teacher's own");
    const struct {
        const char* what;
        QString password; // the archive's
        bool asked; // the password dialog appears
    } cases[] = {
        {"the built-in password", QStringLiteral("#tkW38R%"), false},
        {"a password typed in", teachers, true},
    };
    for (const auto& c : cases) {
        CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
        const QByteArray longer = CapitalsSource + DeckFiles::plainSource({"Q4=Capital of Fiji?", "A4=Suva"}).repeated(20);
        QByteArray archive = platform::makeZip(
            {{QStringLiteral("CAPITALS.QZS"), longer}, {QStringLiteral("paris.jpg"), QByteArray(3000, 'p')}}, c.password)
                                 .value_or(QByteArray());
        // damageData corrupts item 0, the source, and leaves the picture whole, so the picture
        // still unpacks under the same password and the message can name damage instead of a wrong
        // password.
        CompiledDeckFiles::damageData(archive, 0);
        files.writeSource(archive);
        // Only a password other than the default brings up the dialog; the same damage message
        // follows either way.
        if (c.asked)
            files.prompt.expectDialog(GetPassDialog, {DialogAccepted, {{GetPassPasswordValue, teachers}}});
        files.prompt.expectMessage(QStringLiteral("Cannot Load File"), MsgAnswer::OK,
            QStringLiteral("The file ") + files.source
                + QStringLiteral(" cannot be loaded. The archive is damaged: its deck source \"CAPITALS.QZS\" does not unpack, "
                                 "although the password fits the archive's other items."));
        EXPECT_FALSE(files.unpack()) << c.what;
        EXPECT_TRUE(files.unpacked().isEmpty()) << c.what;
    }
}

// Initial statistics that are not a statistics file would stay in the deck's
// .qzd for good: they are left out, and the deck starts afresh.
TEST(CompiledArchive, InitialStatisticsThatAreNotAStatisticsFileAreLeftOut)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a picture", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 14) + QByteArray(200, '\x7F')},
        {"another program's settings", "[Other]\r\nKey=1\r\n"},
        {"text of no sections", "Just some notes\r\nabout the deck\r\n"},
        {"records of letters", "[QUORVANE]\r\nNoPriority=  1\r\nQ&A1=yesterday\r\n"},
        {"nothing at all", ""},
    };
    for (const auto& c : cases) {
        CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
        files.pack({{QStringLiteral("CAPITALS.QZS"), CapitalsSource}, {QStringLiteral("CAPITALS.QZG"), c.bytes}});
        files.prompt.expectMessage(QStringLiteral("Initial Statistics Left Out"), MsgAnswer::OK,
            files.source
                + QStringLiteral(" holds initial statistics \"CAPITALS.QZG\" that are not a statistics file. They were left "
                                 "out, and the deck starts with fresh statistics."));
        ASSERT_TRUE(files.load()) << c.what;
        EXPECT_EQ(Deck().LoadResult, lrLoaded) << c.what;
        EXPECT_EQ(Deck().PairCount, 3) << c.what;
        // LeitnerBox 1 and CorrectSLC 0 are the values a pair starts with when no statistics are
        // read.
        EXPECT_EQ(Deck().LeitnerBox[1], 1) << c.what;
        EXPECT_EQ(Deck().CorrectSLC[1], 0) << c.what;
        // The statistics file holds the fresh records and nothing of the item.
        const QByteArray data = files.dataBytes();
        // Three "Q&A" entries, one for each pair of the three-pair deck, show that fresh records
        // were written.
        EXPECT_EQ(data.count("Q&A"), 3) << c.what;
        // The containment check is skipped for the empty item because every array contains an
        // empty one.
        if (!c.bytes.isEmpty()) {
            EXPECT_FALSE(data.contains(c.bytes)) << c.what;
        }
        EXPECT_TRUE(files.unpacked().isEmpty()) << c.what;
    }
}

namespace {

// A progress display that keeps what it is told, and cancels at the given
// call of advance (from 1; 0: never).
class RecordedProgress final : public platform::Progress {
public:
    // Installs itself at construction and restores the previous display at destruction; copying is
    // deleted so no second object restores the same pointer.
    explicit RecordedProgress(size_t cancelAt)
        : m_cancelAt(cancelAt)
        , m_previous(platform::setProgress(this))
    {
    }
    ~RecordedProgress() override { platform::setProgress(m_previous); }
    RecordedProgress(const RecordedProgress&) = delete;
    RecordedProgress& operator=(const RecordedProgress&) = delete;

    void start(const QString& caption, const QString& label, qint64 steps) override
    {
        started.append(caption + u'|' + label + u'|' + QString::number(steps));
    }
    bool advance(qint64 done) override
    {
        advanced.push_back(done);
        // Returning false cancels: with m_cancelAt 1 the first call makes the size 1, and 1 < 1
        // fails, so the first advance cancels, while 0 never cancels.
        return m_cancelAt == 0 || advanced.size() < m_cancelAt;
    }
    void finish() override { ++finished; }

    QStringList started;
    std::vector<qint64> advanced;
    int finished = 0;

private:
    size_t m_cancelAt;
    platform::Progress* m_previous;
};

} // namespace

// An archive of many items shows how far its unpacking has come, and a cancel
// ends the load and leaves nothing of it behind.
TEST(CompiledArchive, ManyItemsShowTheirProgressAndCanBeCancelled)
{
    // 2000 pictures plus the source make 2001 items, as the label says, yet start gets 2000 steps
    // and a finished run's last advance reports 2000.
    constexpr int Pictures = 2000;
    std::vector<std::pair<QString, QByteArray>> items{{QStringLiteral("CAPITALS.QZS"), CapitalsSource}};
    for (int n = 0; n < Pictures; ++n)
        items.emplace_back(QStringLiteral("picture%1.jpg").arg(n), QByteArray::number(n));
    const QByteArray archive = platform::makeZip(items, QStringLiteral("#tkW38R%")).value_or(QByteArray());
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "done");
        CompiledDeckFiles files(QStringLiteral("Capitals.qzz"), ckStudy);
        files.writeSource(archive);
        RecordedProgress progress(cancel ? 1 : 0);
        EXPECT_EQ(files.load(), !cancel);
        EXPECT_EQ(
            progress.started, QStringList{QStringLiteral("Opening Capitals.qzz|Unpacking the 2001 items of Capitals.qzz|2000")});
        ASSERT_FALSE(progress.advanced.empty());
        if (!cancel) {
            EXPECT_EQ(progress.advanced.back(), Pictures);
        }
        // finish is called once whether the unpacking ends or is cancelled, and the Unpacking flag
        // is cleared in both cases.
        EXPECT_EQ(progress.finished, 1);
        EXPECT_FALSE(Deck().Unpacking);
        // A cancel says nothing more (the scripted prompt expects nothing).
        EXPECT_EQ(files.unpacked().size(), cancel ? 0 : qsizetype(Pictures));
    }
}
