/*
 * Tests for loading a plain deck source through LoadQZSFile into the shared deck table and
 * session, and for writing it back with SaveQZSFile. Each test builds its own DeckFiles, writes or
 * copies a source, scripts the expected message boxes in order on a ScriptedPrompt, then loads.
 * LoadPairSide is called only after a successful load and fills CurrentPair and the side flags for
 * one question or answer. Several tests load, save and load again to show that what the loader
 * keeps is what the saver writes. They cover malformed tags, answer codes, the pair-count and
 * character limits, read-only decks and failing sources.
 */
#include "deck/DeckLoad.h"
#include "DeckFiles.h"
#include "deck/PairHistory.h"
#include "deck/PlainSource.h"
#include "deck/ProductInfo.h"
#include "platform/IniFile.h"
#include "support/ScriptedPrompt.h"
#include "support/SourceTree.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The sample deck ships in the source tree and is copied, never opened in place, so loads and
// saves cannot change it.
QString sampleDeck()
{
    // The path is resolved against the source tree, so the test does not depend on the working
    // directory.
    return SourceTreePath(QStringLiteral("examples/Sampler.qzs"));
}

// The exact text of the last prompt seen.
QString lastText(const ScriptedPrompt& prompt)
{
    // An empty seen list gives an empty string, so a test that expected a prompt and got none
    // fails on the comparison rather than on an out-of-range access.
    return prompt.seen().empty() ? QString() : prompt.seen().back().text;
}

// Builds a source of the given number of pairs, each numbered in both its key and its text, for
// example "Q7=question 7" and "A7=answer 7", so a test can tell which pair landed in which row.
QByteArray pairLines(int pairs, const QByteArray& question = "question", const QByteArray& answer = "answer")
{
    QByteArray bytes = "[Quorvane]\r\nIntroAudio=\r\n";
    // Forty bytes a pair is only a reserve estimate; the appends grow the buffer past it when
    // numbers get long.
    bytes.reserve(pairs * 40);
    for (int n = 1; n <= pairs; ++n) {
        const QByteArray number = QByteArray::number(n);
        // CR LF after both lines matches what SaveQZSFile writes, so the endsWith checks in the
        // oversize tests compare like with like.
        bytes += "Q" + number + "=" + question + " " + number + "\r\nA" + number + "=" + answer + " " + number + "\r\n";
    }
    return bytes;
}

} // namespace

// The sample deck pins the counts and the cell contents that the rest of the suite relies on.
TEST(DeckLoad, TheSampleDeckLoadsEveryPairWithItsCategory)
{
    DeckFiles files;
    ASSERT_TRUE(QFile::copy(sampleDeck(), files.source));
    ScriptedPrompt prompt;
    // The session is pointed at the files again inside load, so settings left by an earlier load
    // do not leak into this one.
    ASSERT_TRUE(files.load());
    const TDeckSession& deck = Deck();
    EXPECT_EQ(deck.LoadResult, lrLoaded);
    EXPECT_FALSE(deck.IsRichSource);
    EXPECT_FALSE(deck.LoadingDeck);
    // Thirteen pairs are read, while the arrays are sized to 24; PairArraySize is checked as a
    // fixed expectation of the loader, not computed here.
    ASSERT_EQ(deck.PairCount, 13);
    EXPECT_EQ(deck.PairArraySize, 24);
    // Categories are indexed by pair number starting at 1, while cell() subtracts one to get the
    // table row.
    EXPECT_EQ(deck.PairCategory[1], QStringLiteral("Geography"));
    EXPECT_EQ(deck.PairCategory[8], QStringLiteral("Mathematics"));
    EXPECT_EQ(deck.IntroAudio, QString());

    EXPECT_EQ(files.cell(1, pcQText), QStringLiteral("What is the capital of France?"));
    EXPECT_EQ(files.cell(1, pcHint2), QStringLiteral("Its nickname is the City of Light."));
    EXPECT_EQ(files.cell(1, pcComment1), QStringLiteral("Paris has been the capital for most of the last thousand years."));
    // The answer side carries its question's category.
    EXPECT_EQ(files.cell(1, pcACategory), QStringLiteral("Geography"));
    EXPECT_EQ(files.cell(2, pcMC4), QStringLiteral("Mississippi"));
    EXPECT_EQ(files.cell(6, pcQType), QStringLiteral("FCO"));
    EXPECT_EQ(files.cell(5, pcQType), QStringLiteral("FIB"));
    EXPECT_EQ(files.cell(6, pcFIB3), QStringLiteral("is"));
    EXPECT_EQ(files.cell(9, pcQText), QStringLiteral("What is 25% of 80?"));
    // A multi-line answer keeps its CR LF inside the cell text.
    EXPECT_EQ(files.cell(9, pcAText), QStringLiteral("20\r\n(25% is one quarter, and a quarter of 80 is 20.)"));
    EXPECT_EQ(files.cell(13, pcQText), QStringLiteral("Is it true that 2 < 3?"));
    EXPECT_EQ(files.cell(8, pcAnswerCode), QStringLiteral("100"));
    // A plain deck keeps its identifiers in the statistics only.
    EXPECT_EQ(files.cell(1, pcPairID), QString());
    // The table column for the identifier stays empty, yet the session still holds an identifier
    // for pair 1 at or above this floor.
    EXPECT_GE(deck.PairID[1], 10000000);

    const rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    // The question style sheet holds three text styles; style 1 is used for question text and the
    // Unicode style 2 for answer text, as the two item checks below confirm.
    ASSERT_EQ(sheet.TextStyles.size(), 3u);
    EXPECT_EQ(sheet.TextStyles[1].StyleName, QStringLiteral("Default Question Text"));
    EXPECT_TRUE(sheet.TextStyles[2].Unicode);
    EXPECT_EQ(DeckDocuments().DeckTable->Cell(0, pcQText).item(0).StyleNo, 1);
    EXPECT_EQ(DeckDocuments().DeckTable->Cell(0, pcAText).item(0).StyleNo, 2);
}

// Walks the sample deck's pairs kind by kind, loading each question side and then its answer side.
TEST(DeckLoad, EachPairKindSetsItsSideFlags)
{
    DeckFiles files;
    ASSERT_TRUE(QFile::copy(sampleDeck(), files.source));
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // Question-side fields (choices, fillIn, conjugate) are checked after loading 'Q', and
    // answer-side fields (blanks, code) after loading 'A', because each call resets the flags for
    // its own side.
    const struct {
        int pairNo;
        TPairKind kind;
        int choices;
        int blanks;
        bool fillIn;
        bool conjugate;
        // The code is the decoded form the answer is judged by; an empty string means the pair
        // carries no code.
        const char* code;
    } cases[] = {
        {1, pkStandard, 0, 0, false, false, ""},
        {2, pkMultipleChoice, 4, 0, false, false, "1"},
        {3, pkTrueFalse, 1, 0, false, false, "A"},
        {4, pkYesNo, 1, 0, false, false, "A"},
        {5, pkFillIn, 0, 1, true, false, ""},
        {6, pkConjugate, 0, 3, true, true, ""},
        {7, pkMultipleChoice, 4, 0, false, false, "50"},
        {8, pkMultipleChoice, 4, 0, false, false, "100"},
        {10, pkMultipleChoice, 3, 0, false, false, "A"},
        {11, pkTrueFalse, 1, 0, false, false, "N"},
        {12, pkConjugate, 0, 3, true, true, ""},
    };
    TDeckSession& deck = Deck();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // Pairs 9 and 13 are left out of the table; they are only checked by cell text in the first
    // test.
    for (const auto& c : cases) {
        EXPECT_EQ(PairKindOf(c.pairNo), c.kind) << c.pairNo;
        // Loading a side must come before reading the session flags and CurrentPair, which
        // describe only the most recently loaded side.
        ASSERT_TRUE(LoadPairSide(u'Q', c.pairNo));
        EXPECT_EQ(deck.ChoiceCount, c.choices) << c.pairNo;
        EXPECT_EQ(deck.IsFillIn, c.fillIn) << c.pairNo;
        EXPECT_EQ(deck.IsConjugate, c.conjugate) << c.pairNo;
        EXPECT_FALSE(deck.SideTextEmpty) << c.pairNo;
        EXPECT_TRUE(deck.SideHasNoPicture) << c.pairNo;
        // The displayed side text must match the table cell, so the side loader copies the text
        // instead of rebuilding it.
        EXPECT_EQ(pair.TextCell->plainText(), files.cell(c.pairNo, pcQText)) << c.pairNo;
        EXPECT_EQ(pair.Category, files.cell(c.pairNo, pcQCategory)) << c.pairNo;
        ASSERT_TRUE(LoadPairSide(u'A', c.pairNo));
        EXPECT_EQ(deck.BlankCount, c.blanks) << c.pairNo;
        EXPECT_EQ(pair.AnswerCode, QString::fromLatin1(c.code)) << c.pairNo;
        EXPECT_EQ(pair.TextCell->plainText(), files.cell(c.pairNo, pcAText)) << c.pairNo;
    }
    ASSERT_TRUE(LoadPairSide(u'Q', 6));
    EXPECT_EQ(pair.NoteCells[0]->plainText(), QStringLiteral("The present tense of \"to be\"."));
    ASSERT_TRUE(LoadPairSide(u'A', 6));
    EXPECT_EQ(pair.OptionCells[1]->plainText(), QStringLiteral("are"));
    // The first work cell pointer refers into the work table at WorkCellsFirst, so later code can
    // write through it into that table.
    EXPECT_EQ(DeckDocuments().WorkCells[0], &DeckDocuments().WorkTable->Cell(0, WorkCellsFirst));
    // Pair 0 is taken as pair 1; a pair beyond the deck is refused.
    ASSERT_TRUE(LoadPairSide(u'Q', 0));
    EXPECT_EQ(pair.TextCell->plainText(), files.cell(1, pcQText));
    // The sample holds 13 pairs, so 14 is the first number past the end and is refused.
    EXPECT_FALSE(LoadPairSide(u'Q', 14));
}

// Covers how picture tags, media tags and companion files next to the source decide whether a side
// uses the picture panel.
TEST(DeckLoad, PicturesMediaAndCompanionsSetThePictureFlags)
{
    DeckFiles files;
    // A <WAV> tag naming an .AVI file counts as video, and one naming a .wav file counts as sound;
    // the test depends on that difference.
    files.writeSource(DeckFiles::plainSource({"Q1=<BMP>map.jpg%Where?", "A1=<WAV>clip.AVI%Here.", "Q2=<WAV>sound.wav%Listen",
        "A2=heard", "Q3=plain", "A3=plain", "Q4=<BMP>only.bmp", "A4=<FIB>A"}));
    // Only the lower-case question companion for pair 3 is written; the answer companion name is
    // still expected below, as the name the loader builds.
    files.writeFile(QStringLiteral("decks/deckq3.jpg"), "jpeg");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    TDeckSession& deck = Deck();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;

    ASSERT_TRUE(LoadPairSide(u'Q', 1));
    EXPECT_FALSE(deck.SideHasNoPicture);
    EXPECT_EQ(pair.GraphicFile, QStringLiteral("map.jpg"));
    ASSERT_TRUE(LoadPairSide(u'A', 1));
    EXPECT_FALSE(deck.SideHasNoPicture) << "a video takes the picture panel";
    EXPECT_EQ(pair.MediaFile, QStringLiteral("clip.AVI"));
    // The video name goes to MediaFile and leaves GraphicFile empty even though it takes the
    // panel.
    EXPECT_EQ(pair.GraphicFile, QString());
    ASSERT_TRUE(LoadPairSide(u'Q', 2));
    EXPECT_TRUE(deck.SideHasNoPicture) << "a sound does not";
    // The companion picture is found whatever the case of its name.
    ASSERT_TRUE(LoadPairSide(u'Q', 3));
    EXPECT_FALSE(deck.SideHasNoPicture);
    EXPECT_EQ(pair.GraphicFile, files.path(QStringLiteral("decks/deckq3.jpg")));
    EXPECT_EQ(deck.QuestionJPGFile, files.path(QStringLiteral("decks/deckq3.jpg")));
    // DECKA3.JPG was never written, so this is the candidate name the loader builds for the answer
    // side, in upper case.
    EXPECT_EQ(deck.AnswerJPGFile, files.path(QStringLiteral("decks/DECKA3.JPG")));
    ASSERT_TRUE(LoadPairSide(u'Q', 4));
    // A side with only a picture tag and no text after it is flagged as text-empty.
    EXPECT_TRUE(deck.SideTextEmpty);

    // Turning pictures off hides them but keeps the names in the deck.
    ::SetUp().EnableGraphics = 0;
    ASSERT_TRUE(LoadPairSide(u'Q', 1));
    EXPECT_TRUE(deck.SideHasNoPicture);
    EXPECT_EQ(files.cell(1, pcQGraphic), QStringLiteral("map.jpg"));
    ::SetUp().ShowForAllQ = 1;
    ::SetUp().AllQGraphic = QStringLiteral("all.jpg");
    ASSERT_TRUE(LoadPairSide(u'Q', 1));
    EXPECT_FALSE(deck.SideHasNoPicture) << "the all-pairs picture";
}

// Turning graphics and audio-video off before the load must not drop the names from the table, so
// switching them back on later needs no reload.
TEST(DeckLoad, PictureNamesReachTheTableWhatTheDisplaySettingsSay)
{
    DeckFiles files;
    // One question carries both a picture and a sound; a sound does not claim the panel, so no
    // conflict prompt is expected.
    files.writeSource(DeckFiles::plainSource({"Q1=<BMP>map.jpg<WAV>s.wav%q", "A1=a", "Q2=q", "A2=a", "Q3=q", "A3=a"}));
    ::SetUp().EnableGraphics = 0;
    ::SetUp().EnableAudioVideo = 0;
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(files.cell(1, pcQGraphic), QStringLiteral("map.jpg"));
    EXPECT_EQ(files.cell(1, pcQMedia), QStringLiteral("s.wav"));
}

// Each malformed pair raises exactly one prompt, in file order, and the load still succeeds with
// what could be read.
TEST(DeckLoad, MalformedPairsAreReportedAndKeepWhatCouldBeRead)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({
        "Q1=<HC1>h1<HC2>h2<HC3>h3<HC4>h4%four hints",
        "A1=a1",
        "Q2=<MC1>1<MC2>2<MC3>3<MC4>4<MC5>5<MC6>6<MC7>7%seven choices",
        "A2=<FIB>2%two",
        "Q3=<MC1>one<MC2>two%which?",
        "A3=<FIB>3%three",
        "Q4=<XYZ>odd%unknown tag",
        "A4=<HC1>c1<HC2>c2<HC3>c3<HC4>c4%four comments",
        "Q5=<BMP>pic.jpg<WAV>clip.mpg%both",
        "A5=a5",
    }));
    // The expectations are queued in the order the loader reports: hints of Q1, choices of Q2, the
    // bad code of A3, the unknown tag of Q4, comments of A4, then the panel conflict of Q5.
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Too Many Hints or Comments"), MsgAnswer::OK);
    prompt.expectMessage(QStringLiteral("Too Many Multiple Choice or Fill-In Answers"), MsgAnswer::OK);
    prompt.expectMessage(QStringLiteral("Invalid Multiple Choice Answer Number"), MsgAnswer::OK);
    prompt.expectMessage(QStringLiteral("Unidentified Tag Encountered"), MsgAnswer::OK);
    prompt.expectMessage(QStringLiteral("Too Many Hints or Comments"), MsgAnswer::OK);
    prompt.expectMessage(QStringLiteral("Graphics Panel Conflict"), MsgAnswer::OK);
    ASSERT_TRUE(files.load());
    ASSERT_EQ(prompt.seen().size(), 6u);
    const auto text = [&](size_t i) { return prompt.seen()[i].text; };
    EXPECT_EQ(text(0),
        QStringLiteral(
            "Quorvane has found more than three Hints in Question     1.  Please limit the Hints or Comments to three "));
    EXPECT_EQ(text(1),
        QStringLiteral(
            "Quorvane has found more than six Multiple Choice possibilities in Question     2.  Please limit the number of "
            "choices to six "));
    EXPECT_EQ(text(2),
        QStringLiteral(
            "The indicated Multiple Choice Answer Number for Answer   3 did not have a corresponding choice in the Question "
            "section. "));
    const QString tagText = QStringLiteral(
        "Quorvane has found an unreadable Tag in Question     4.  A Tag (used in old-style .qzs files) is any sequence of "
        "characters beginning with the character \"<\". this character has special meaning in Quorvane.  Questions or "
        "Answers should not contain a _SINGLE_ instance of this character in the text portion of the Q or A.  The Quorvane "
        "Editor handles this automatically.  If, however, you make edits to the .QZS file with NotePad or other ANSII "
        "editor, you must use TWO <'s for each one you wish to appear in the text.  Single instances of < are used to "
        "indicate paths (<BMP>, <WAV>), to indicate Hints or Comments (<HI1>..<HI3>), to indicate Multiple Choice "
        "Questions or Fill-In-The-Blank Answers (<MC1>..<MC6>), to indicate Question Named Range (NAM), or to show a "
        "Fill-In-The-Blank Question or Multiple Choice Answer <FIB>. Please see the on-line Help under \"Tags\" for an "
        "in-depth discussion of their use.");
    // The unknown-tag message is held to its first 1000 characters, so the comparison cuts the
    // full text the same way.
    EXPECT_EQ(text(3), tagText.left(1000));
    EXPECT_EQ(text(4),
        QStringLiteral(
            "Quorvane has found more than three Comments in Answer     4.  Please limit the Hints or Comments to three "));
    EXPECT_EQ(text(5),
        QStringLiteral("Quorvane has found more than one file requiring the use of the right hand side graphics panel associated "
                       "with Question     5.  These cannot be displayed simultaneously since they use the same \"screen\". "
                       "Please modify the Question or Answer to contain only ONE Associated Graphic, Video or RTF File."));
    // Every report here offers only an OK button; none lets the user cancel the load.
    for (const auto& seen : prompt.seen())
        EXPECT_EQ(seen.buttons, platform::MsgButtons::OK);

    // What could be held is kept, the text above all.
    EXPECT_EQ(files.cell(1, pcHint3), QStringLiteral("h3"));
    EXPECT_EQ(files.cell(1, pcQText), QStringLiteral("four hints"));
    EXPECT_EQ(files.cell(2, pcMC6), QStringLiteral("6"));
    EXPECT_EQ(files.cell(2, pcQText), QStringLiteral("seven choices"));
    // The code is reported and not kept: it names no choice of the pair.
    EXPECT_EQ(files.cell(3, pcAnswerCode), QString());
    EXPECT_EQ(files.cell(3, pcAText), QStringLiteral("three"));
    EXPECT_EQ(files.cell(4, pcQText), QStringLiteral("unknown tag"));
    EXPECT_EQ(files.cell(4, pcComment3), QStringLiteral("c3"));
    // When two files compete for the panel, the picture named by <BMP> is the one kept.
    EXPECT_EQ(files.cell(5, pcQGraphic), QStringLiteral("pic.jpg"));
}

// Shows that content the loader dropped is also absent from the saved source, and that reloading
// the save gives the same cells without any report.
TEST(DeckLoad, ContentBeyondTheFormatsLimitsIsReportedAndNotWrittenBack)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({
        "Q1=<HC1>h1<HC2>h2<HC3>h3<HC4>h4<WAV>s.wav<BMP>p.jpg%four hints",
        "A1=a1",
        "Q2=<MC1>1<MC2>2<MC3>3<MC4>4<MC5>5<MC6>6<MC7>7%seven choices",
        "A2=<FIB>2%two",
        "Q3=<NAM>cat<XYZ>odd<C12>twelve%unknown tags",
        "A3=<HC1>c1<HC2>c2<HC3>c3<HC4>c4%four comments",
    }));
    // Collects every column before pcPairID for every row, leaving out the identifier column,
    // which a plain deck does not fill from the source.
    const auto allCells = [] {
        const rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        QStringList cells;
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col = 0; col < pcPairID; ++col)
                cells.append(table.cellText(row, col));
        return cells;
    };
    // The scripted prompt is scoped so that its expectations end before the save and the second
    // load.
    QStringList loaded;
    {
        ScriptedPrompt prompt;
        // The third argument tells the two "Too Many Hints or Comments" reports apart by the side
        // they name.
        prompt.expectMessage(QStringLiteral("Too Many Hints or Comments"), MsgAnswer::OK, QStringLiteral("Question     1"));
        prompt.expectMessage(QStringLiteral("Too Many Multiple Choice or Fill-In Answers"), MsgAnswer::OK);
        prompt.expectMessage(QStringLiteral("Unidentified Tag Encountered"), MsgAnswer::OK);
        prompt.expectMessage(QStringLiteral("Too Many Hints or Comments"), MsgAnswer::OK, QStringLiteral("Answer     3"));
        ASSERT_TRUE(files.load());
        loaded = allCells();
    }
    // DeckChanged is set so that SaveQZSFile rewrites the source; without it an unchanged deck is
    // left as it is on disk.
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray saved = files.sourceBytes();
    // The fourth hint is gone while <WAV> and <BMP> keep their order after the hints.
    EXPECT_TRUE(saved.contains("\r\nQ1=<HC1>h1<HC2>h2<HC3>h3<WAV>s.wav<BMP>p.jpg%four hints\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nQ2=<MC1>1<MC2>2<MC3>3<MC4>4<MC5>5<MC6>6%seven choices\r\n")) << saved.toStdString();
    // <NAM> survives as a known tag, while <XYZ> and <C12> are dropped along with their text.
    EXPECT_TRUE(saved.contains("\r\nQ3=<NAM>cat%unknown tags\r\nA3=<HC1>c1<HC2>c2<HC3>c3%four comments\r\n"))
        << saved.toStdString();
    // What was saved is what the deck held, and the format reads it without a complaint.
    ScriptedPrompt quiet;
    ASSERT_TRUE(files.load());
    // Equal cell lists prove that the save wrote back exactly what the first load held.
    EXPECT_EQ(allCells(), loaded);
}

// A companion .RTF beside the source competes with a <BMP> picture for the same panel.
TEST(DeckLoad, AnRTFCompanionClaimsThePicturePanel)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=<BMP>p.jpg%q", "A1=a", "Q2=", "A2=a", "Q3=q", "A3=a"}));
    // The companion for question 1 is written in upper case and the one for question 2 in mixed
    // case; both must be found, so the match ignores case.
    files.writeFile(QStringLiteral("decks/DECKQ1.RTF"), "{\\rtf1}");
    files.writeFile(QStringLiteral("decks/Deckq2.rtf"), "{\\rtf1}");
    ScriptedPrompt prompt;
    // Question 2 has empty text and no picture, so its RTF companion causes no conflict; only
    // question 1 is reported.
    prompt.expectMessage(QStringLiteral("Graphics Panel Conflict"), MsgAnswer::OK, QStringLiteral("Question     1."));
    ASSERT_TRUE(files.load());
    // After the load, QuestionRTFFile holds the upper-case name built for pair 3, the last
    // question read.
    EXPECT_EQ(Deck().QuestionRTFFile, files.path(QStringLiteral("decks/DECKQ3.RTF")));
}

TEST(DeckLoad, AnInvalidAnswerNumberIsNotReportedForAutomaticMultipleChoice)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=<MC1>a<MC2>b%q", "A1=<FIB>5%a", "Q2=q", "A2=a", "Q3=q", "A3=a"}));
    // AutoMCActive is set on the session before the load, because the loader reads it while
    // checking codes.
    Deck().AutoMCActive = 1;
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // The code 5 names no choice of a two-choice question; it is dropped silently here rather than
    // reported.
    EXPECT_EQ(files.cell(1, pcAnswerCode), QString());
}

// An answer code that names a choice the question lacks is dropped, so the pair falls back to
// standard whether or not it was reported.
TEST(DeckLoad, AnAnswerNumberWithoutItsChoiceLeavesAStandardPair)
{
    const struct {
        const char* answerLine;
        bool autoMC;
        bool reported;
    } cases[] = {
        {"A1=<FIB>3%a", false, true},
        {"A1=<FIB>50%a", false, true}, // choices 1 and 3
        {"A1=<FIB>5%a", true, false},
    };
    for (const auto& c : cases) {
        // A fresh DeckFiles for each case resets the deck documents, so no case inherits another's
        // table.
        DeckFiles files;
        files.writeSource(DeckFiles::plainSource({"Q1=<MC1>one<MC2>two%q", c.answerLine, "Q2=q", "A2=a", "Q3=q", "A3=a"}));
        // The flag is set after DeckFiles is built, because its constructor resets the session.
        Deck().AutoMCActive = c.autoMC ? 1 : 0;
        {
            ScriptedPrompt prompt;
            if (c.reported)
                prompt.expectMessage(QStringLiteral("Invalid Multiple Choice Answer Number"), MsgAnswer::OK);
            ASSERT_TRUE(files.load()) << c.answerLine;
        }
        EXPECT_EQ(files.cell(1, pcAnswerCode), QString()) << c.answerLine;
        EXPECT_EQ(PairKindOf(1), pkStandard) << c.answerLine;
        ASSERT_TRUE(LoadPairSide(u'Q', 1));
        ASSERT_TRUE(LoadPairSide(u'A', 1));
        EXPECT_EQ(DeckDocuments().CurrentPair.AnswerCode, QString()) << c.answerLine;
        // The choices stay; the code the format cannot use is not written back.
        Deck().DeckChanged = true;
        ASSERT_TRUE(SaveQZSFile(false));
        // The saved answer line has no <FIB> tag at all, because the dropped code leaves nothing
        // to write.
        EXPECT_TRUE(files.sourceBytes().contains("\r\nQ1=<MC1>one<MC2>two%q\r\nA1=a\r\n")) << c.answerLine;
        ScriptedPrompt quiet;
        ASSERT_TRUE(files.load()) << c.answerLine;
        EXPECT_EQ(files.cell(1, pcMC2), QStringLiteral("two")) << c.answerLine;
    }
}

// DecodeAnswerCode is called directly: the stored string, the question's choice count, and an out
// flag that is set when the code names a choice past that count.
TEST(DeckLoad, AnswerCodesDecodeByTheirFirstCharacter)
{
    const struct {
        const char* stored;
        int choices;
        const char* code;
        bool invalid;
    } cases[] = {
        {"1", 4, "1", false},
        {"3", 2, "3", true},
        {"6", 6, "6", false},
        {"7", 2, "7", false},
        // Sum codes of several choices are taken whole and checked by their highest choice.
        {"30", 2, "30", false},
        {"50", 2, "50", true},
        {"50", 3, "50", false},
        {"100", 4, "100", false},
        {"100", 3, "100", true},
        {"630", 6, "630", false},
        {"1270", 6, "1270", true},
        // Other forms that start with a digit go by that digit.
        {"35", 2, "35", true},
        {"75", 2, "75", false},
        {"A", 0, "A", false},
        {"all", 0, "A", false},
        {"N", 0, "N", false},
        {"no", 0, "N", false},
        // Older forms give the code from their third character.
        {"MC3", 4, "3", false},
        {"0", 4, "", false},
        {"", 4, "", false},
    };
    for (const auto& c : cases) {
        // The flag is reset for each case because DecodeAnswerCode is only checked to set it, not
        // to clear it.
        bool invalid = false;
        EXPECT_EQ(DecodeAnswerCode(QString::fromLatin1(c.stored), c.choices, invalid), QString::fromLatin1(c.code)) << c.stored;
        EXPECT_EQ(invalid, c.invalid) << c.stored;
    }
}

// A first choice that is just the marker text makes the pair true-false or yes-no, and the answer
// letter is read in either case.
TEST(DeckLoad, TrueFalseAndYesNoCodesAreReadInEitherCase)
{
    const struct {
        const char* mark;
        TPairKind kind;
    } kinds[] = {{"TrueFalse Pair", pkTrueFalse}, {"YesNo Pair", pkYesNo}};
    // The letter as written, and the code the answer is judged by ("A" true or yes, "N" false or no).
    const std::pair<const char*, const char*> letters[] = {{"A", "A"}, {"a", "A"}, {"N", "N"}, {"n", "N"}};
    for (const auto& k : kinds) {
        for (const auto& [letter, code] : letters) {
            const QByteArray question = QByteArray("Q1=<MC1>") + k.mark + "%q";
            const QByteArray answer = QByteArray("A1=<FIB>") + letter + "%a";
            DeckFiles files;
            files.writeSource(DeckFiles::plainSource({question.constData(), answer.constData(), "Q2=q", "A2=a", "Q3=q", "A3=a"}));
            // Also after a save.
            for (int round = 0; round < 2; ++round) {
                ScriptedPrompt prompt;
                ASSERT_TRUE(files.load());
                EXPECT_EQ(PairKindOf(1), k.kind) << k.mark << " " << letter;
                ASSERT_TRUE(LoadPairSide(u'Q', 1));
                ASSERT_TRUE(LoadPairSide(u'A', 1));
                EXPECT_EQ(DeckDocuments().CurrentPair.AnswerCode, QString::fromLatin1(code)) << k.mark << " " << letter;
                Deck().DeckChanged = true;
                ASSERT_TRUE(SaveQZSFile(false));
            }
        }
    }
}

// The full text of the report is matched, so the answer number is checked in its padded form,
// three columns wide here.
TEST(DeckLoad, ASumCodeNamingAChoiceTheQuestionLacksIsReported)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=<MC1>a<MC2>b%q", "A1=<FIB>50%a", "Q2=q", "A2=a", "Q3=q", "A3=a"}));
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Invalid Multiple Choice Answer Number"), MsgAnswer::OK,
        QStringLiteral("The indicated Multiple Choice Answer Number for Answer   1 did not have a corresponding choice in the "
                       "Question section. "));
    ASSERT_TRUE(files.load());
}

// The answer-code column keeps the text exactly as stored, while CurrentPair.AnswerCode holds the
// decoded form used for judging.
TEST(DeckLoad, AnswerCodesKeepTheirStoredFormThroughASave)
{
    const struct {
        const char* answerLine;
        const char* stored; // in the answer-code column and written back
        const char* code; // judged by
    } cases[] = {
        {"A1=<FIB>xyzw%a", "xyzw", "zw"},
        {"A1=<FIB>MC3%a", "MC3", "3"},
        {"A1=<FInse35%a", "e35", "5"},
        {"A1=<FIB>all%a", "all", "A"},
        {"A1=<FIB>50%a", "50", "50"},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        files.writeSource(
            DeckFiles::plainSource({"Q1=<MC1>a<MC2>b<MC3>c<MC4>d<MC5>e%q", c.answerLine, "Q2=q", "A2=a", "Q3=q", "A3=a"}));
        // Three rounds show that the stored form does not drift across repeated saves.
        for (int round = 0; round < 3; ++round) {
            ScriptedPrompt prompt;
            ASSERT_TRUE(files.load());
            EXPECT_EQ(files.cell(1, pcAnswerCode), QString::fromLatin1(c.stored)) << c.answerLine << " round " << round;
            ASSERT_TRUE(LoadPairSide(u'Q', 1));
            ASSERT_TRUE(LoadPairSide(u'A', 1));
            EXPECT_EQ(DeckDocuments().CurrentPair.AnswerCode, QString::fromLatin1(c.code)) << c.answerLine;
            Deck().DeckChanged = true;
            ASSERT_TRUE(SaveQZSFile(false));
            // The written line is rebuilt from the stored form with a <FIB> tag.
            EXPECT_TRUE(files.sourceBytes().contains("\r\nA1=<FIB>" + QByteArray(c.stored) + "%a\r\n")) << c.answerLine;
        }
    }
}

// The choice count ends at the last choice with text; an empty choice before it still counts, and
// empty ones after it do not.
TEST(DeckLoad, ChoicesAreCountedUpToTheLastOneWithText)
{
    const struct {
        const char* questionLine;
        int choices;
        // The answer is always "<FIB>3", so it is reported exactly when fewer than three choices
        // are counted.
        bool reported; // "<FIB>3" names no choice
    } cases[] = {
        {"Q1=<MC1>a<MC2>b<MC3>%q", 2, true},
        {"Q1=<MC1>a<MC2><MC3>c%q", 3, false},
        {"Q1=<MC1>a<MC2>b<MC3><MC4>%q", 2, true},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        files.writeSource(DeckFiles::plainSource({c.questionLine, "A1=<FIB>3%a", "Q2=q", "A2=a", "Q3=q", "A3=a"}));
        // The same count before and after a save; a code reported on the
        // first load is not kept, so the second has nothing to report.
        for (int round = 0; round < 2; ++round) {
            ScriptedPrompt prompt;
            if (c.reported && round == 0)
                prompt.expectMessage(QStringLiteral("Invalid Multiple Choice Answer Number"), MsgAnswer::OK);
            ASSERT_TRUE(files.load());
            ASSERT_TRUE(LoadPairSide(u'Q', 1));
            EXPECT_EQ(Deck().ChoiceCount, c.choices) << c.questionLine;
            // A reported code is removed from the column, while a valid one keeps its stored "3".
            EXPECT_EQ(files.cell(1, pcAnswerCode), c.reported ? QString() : QStringLiteral("3")) << c.questionLine;
            Deck().DeckChanged = true;
            ASSERT_TRUE(SaveQZSFile(false));
        }
    }
}

// Lines are matched by kind and order, not by the number in their key: a question waits for the
// next answer line, and other lines are skipped.
TEST(DeckLoad, LinesPairUpAsTheFormatSays)
{
    DeckFiles files;
    // This source mixes a comment line, a line that is not a pair, lower-case keys, and LF, CR and
    // CR LF line ends, with no ending after the last line.
    files.writeSource("[Quorvane]\r\nIntroAudio=intro.wav\r\n; a comment\r\nQ1=first\r\nQ2=second\r\nA1=answer one\r\n"
                      "A2=answer two\r\nq3=third\nrandom line\na3=answer three\rQ4=fourth");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // Four pairs are counted, although only three rows receive text, as the checks below show.
    ASSERT_EQ(Deck().PairCount, 4);
    EXPECT_EQ(Deck().IntroAudio, QStringLiteral("intro.wav"));
    EXPECT_EQ(files.cell(1, pcQText), QStringLiteral("first"));
    EXPECT_EQ(files.cell(1, pcAText), QStringLiteral("answer one"));
    // The second question line was skipped while looking for the first answer.
    EXPECT_EQ(files.cell(2, pcQText), QStringLiteral("third"));
    EXPECT_EQ(files.cell(2, pcAText), QStringLiteral("answer three"));
    EXPECT_EQ(files.cell(3, pcQText), QStringLiteral("fourth"));
    // The last question has no answer line before the end of the file, so its answer is empty.
    EXPECT_EQ(files.cell(3, pcAText), QString());
    EXPECT_EQ(files.cell(4, pcQText), QString());
}

// Exactly MaxPairCount pairs is at the limit and gives no prompt; the next test goes past it.
TEST(DeckLoad, FiveThousandPairsLoadWithoutAWarning)
{
    DeckFiles files;
    files.writeSource(pairLines(MaxPairCount));
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, MaxPairCount);
    // The last row's text proves that pair 5000 was read whole, not cut off.
    EXPECT_EQ(files.cell(MaxPairCount, pcAText), QStringLiteral("answer 5000"));
}

// Past the limit, the first MaxPairCount pairs are loaded and the rest of the file is kept aside
// to be written back unchanged.
TEST(DeckLoad, AnOversizeSourceLoadsItsFirst5000PairsAndKeepsTheRest)
{
    DeckFiles files;
    files.writeSource(pairLines(MaxPairCount + 2));
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Oversize Source File"), MsgAnswer::OK);
    ASSERT_TRUE(files.load());
    EXPECT_EQ(lastText(prompt),
        QStringLiteral("For performance considerations, Quorvane limits the file size to 5000 Question/Answer Pairs.  This file "
                       "exceeds that limit - only the first 5000 pairs will be loaded.  DO NOT MAKE ANY EDITS TO THIS FILE "
                       "WHILE IT IS OPEN - IF YOU DO, THE FILE WILL BE TRUNCATED TO THE FIRST 5000 PAIRS!!!!"));
    EXPECT_EQ(Deck().PairCount, MaxPairCount);
    // The arrays are sized to the loaded pairs plus PairArrayReserve, not to the pairs in the
    // file.
    EXPECT_EQ(Deck().PairArraySize, MaxPairCount + PairArrayReserve);
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    EXPECT_TRUE(
        files.sourceBytes().endsWith("Q5001=question 5001\r\nA5001=answer 5001\r\nQ5002=question 5002\r\nA5002=answer 5002\r\n"));
}

// Shows where the held-back tail starts when pair 5000 has no answer line of its own.
TEST(DeckLoad, TheLinesPastPair5000AreKeptWhenItsAnswerLineIsMissing)
{
    const struct {
        const char* tail; // after pair 4999
        const char* saved; // how the file ends after a save
    } cases[] = {
        // Pair 5000 takes the next answer line; question 5001 still needs it.
        {"Q5000=question 5000\r\nQ5001=question 5001\r\nA5001=answer 5001\r\nQ5002=question 5002\r\nA5002=answer 5002\r\n",
            "Q5000=question 5000\r\nA5000=answer 5001\r\nQ5001=question 5001\r\nA5001=answer 5001\r\n"
            "Q5002=question 5002\r\nA5002=answer 5002\r\n"},
        {"Q5000=question 5000\r\nQ5001=question 5001", "Q5000=question 5000\r\nA5000=\r\nQ5001=question 5001\r\n"},
        {"Q5000=question 5000\r\nA5000=answer 5000\r\n; note\r\nA9=stray\r\nQ5001=question 5001\r\n",
            "Q5000=question 5000\r\nA5000=answer 5000\r\nQ5001=question 5001\r\n"},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        // 4999 generated pairs plus the tail put pair 5000 inside the tail text.
        files.writeSource(pairLines(MaxPairCount - 1) + c.tail);
        ScriptedPrompt prompt;
        prompt.expectMessage(QStringLiteral("Oversize Source File"), MsgAnswer::OK);
        ASSERT_TRUE(files.load());
        EXPECT_EQ(files.cell(MaxPairCount, pcQText), QStringLiteral("question 5000"));
        Deck().DeckChanged = true;
        ASSERT_TRUE(SaveQZSFile(false));
        EXPECT_TRUE(files.sourceBytes().endsWith(c.saved)) << files.sourceBytes().right(200).toStdString();
        // The save reads back the same; a second save keeps the tail as it is.
        prompt.expectMessage(QStringLiteral("Oversize Source File"), MsgAnswer::OK);
        ASSERT_TRUE(files.load());
        const QByteArray once = files.sourceBytes();
        Deck().DeckChanged = true;
        ASSERT_TRUE(SaveQZSFile(false));
        // The second save must equal the first byte for byte, so a tail that was saved once stays
        // fixed.
        EXPECT_EQ(files.sourceBytes(), once);
    }
}

// A load followed by a save with DeckChanged unset leaves the source bytes as they were, comments
// and foreign sections included.
TEST(DeckLoad, ASourceThatNothingChangedIsNotWrittenAgain)
{
    const QByteArray source = "; my notes on this deck\r\n[Quorvane]\r\nIntroAudio=\r\nQ1=one\r\nA1=1\r\n; about pair 2\r\n"
                              "Q2=two\r\nA2=2\r\nQ3=three\r\nA3=3\r\n[Mine]\r\nKey=value\r\n";
    DeckFiles files;
    files.writeSource(source);
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // The change to CorrectSLC goes to the data file through WriteSetUp and survives the reload,
    // while the source stays the same.
    Deck().CorrectSLC[2] = 4;
    ASSERT_TRUE(WriteSetUp(false, false));
    ASSERT_TRUE(SaveQZSFile(false));
    EXPECT_EQ(files.sourceBytes(), source);
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().CorrectSLC[2], 4);
    // An edit writes the source as the format gives it.
    DeckDocuments().DeckTable->setCellText(1, pcQText, QStringLiteral("edited"), 1);
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    EXPECT_EQ(files.sourceBytes(),
        QByteArray("[Quorvane]\r\nIntroAudio=\r\nQ1=one\r\nA1=1\r\nQ2=edited\r\nA2=2\r\nQ3=three\r\nA3=3\r\n"));
}

// A pair over the large limit stops the load and must leave no table behind and no file changed or
// added on disk.
TEST(DeckLoad, APairOverTheLargeLimitIsRefusedAndNothingChangesOnDisk)
{
    DeckFiles files;
    // Pair 3 has 3 + 4100 + 4 + 3 + 4093 = 8203 characters, over the 8200 limit; the next test
    // uses 4089 for 8199.
    const QByteArray source = DeckFiles::plainSource({"Q1=short", "A1=short", "Q2=x", "A2=y"}) + "Q3=" + QByteArray(4100, 'q')
        + "\r\nA3=" + QByteArray(4093, 'a') + "\r\n";
    files.writeSource(source);
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\n");
    // The folder listing is taken before the load so that any file the failed load created would
    // show up in the comparison.
    const QStringList before = files.folderEntries();
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::OK);
    EXPECT_FALSE(files.load());
    EXPECT_EQ(lastText(prompt),
        QStringLiteral(
            "Cannot load this file. Q&&A Pair 3 exceeds the maximum total character limit of 8200 characters.  This Pair "
            "was probably constructed outside the Quorvane Editor.  It must be reduced below the 8200 character limit "
            "before the file can be opened"));
    EXPECT_EQ(Deck().LoadResult, lrInvalidEntries);
    EXPECT_FALSE(Deck().LoadingDeck);
    // The deck table is released after the refusal, so no half-loaded deck remains.
    EXPECT_EQ(DeckDocuments().DeckTable, nullptr);
    EXPECT_EQ(files.sourceBytes(), source);
    EXPECT_EQ(files.dataBytes(), QByteArray("[QUORVANE]\r\nNoPriority=  1\r\n"));
    EXPECT_EQ(files.folderEntries(), before);
}

TEST(DeckLoad, ThePairJustUnderTheLargeLimitLoads)
{
    DeckFiles files;
    // Question line, the four-character split and answer line: 8199 characters.
    files.writeSource(DeckFiles::plainSource({"Q1=a", "A1=b", "Q2=c", "A2=d"}) + "Q3=" + QByteArray(4100, 'q')
        + "\r\nA3=" + QByteArray(4089, 'a') + "\r\n");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(files.cell(3, pcAText).size(), 4089);
}

// Under the 2000 limit, pair 2 has 3 + 1000 + 4 + 3 + 1093 = 2103 characters, so the loader offers
// to raise the limit with a Yes/No prompt and then follows with an OK message.
TEST(DeckLoad, TheSmallLimitOffersToRaiseItForTheNextOpen)
{
    const struct {
        MsgAnswer answer;
        const char* followUp;
        const char* limitAfter;
    } cases[] = {
        {MsgAnswer::Yes,
            "The Pair character limit has been increased to 4095 characters per Q AND/OR A.  You may now reopen this file to "
            "see if it will fit within the new limits",
            "0"},
        {MsgAnswer::No,
            "The Q&&A Pair 2 exceeds the currently-set character limit of 2000 characters.  It must be reduced below the 2000 "
            "character limit before the file can be opened",
            "1"},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        files.writeSource(DeckFiles::plainSource({"Q1=a", "A1=b"}) + "Q2=" + QByteArray(1000, 'q')
            + "\r\nA2=" + QByteArray(1093, 'a') + "\r\nQ3=c\r\nA3=d\r\n");
        files.writeData("[QUORVANE]\r\nTwoKLimit=  1\r\n");
        ScriptedPrompt prompt;
        prompt.expectMessage(QStringLiteral("Quorvane Vindale"), c.answer);
        prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::OK);
        EXPECT_FALSE(files.load());
        ASSERT_EQ(prompt.seen().size(), 2u);
        EXPECT_EQ(prompt.seen()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(prompt.seen()[0].text,
            QStringLiteral(
                "Cannot load this file. Q&&A Pair 2 exceeds the currently-set character limit of 2000 characters.  This "
                "Pair was probably constructed outside the Quorvane Editor.  Would you like to increase the size limit "
                "for this file to 4095 characters tor each Q AND A? IMPORTANT WARNING - FILES CREATED OR EDITED USING "
                "THE 4095 CHARACTER LIMIT CANNOT BE OPENED IN VERSIONS OF QUORVANE AND QUORVANE MARROWEL OLDER THAN "
                "V6.0!!"));
        EXPECT_EQ(prompt.seen()[1].text, QString::fromLatin1(c.followUp));
        EXPECT_EQ(
            platform::readProfileString(files.data, u"QUORVANE", u"TwoKLimit", QString()), QString::fromLatin1(c.limitAfter));
        // This load fails in both cases; only the next open sees the new limit.
        EXPECT_EQ(Deck().LoadResult, lrInvalidEntries);
    }
}

// When DataFile and StatsFile point at another file, the raised limit is still written to the
// deck's own .qzd and the other file stays as it was.
TEST(DeckLoad, TheRaisedLimitGoesToTheDecksOwnDataFile)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=a", "A1=b"}) + "Q2=" + QByteArray(2100, 'q') + "\r\nA2=a\r\nQ3=c\r\nA3=d\r\n");
    files.writeData("[QUORVANE]\r\nTwoKLimit=  1\r\n");
    const QString student = files.writeFile(QStringLiteral("decks/DeckABCD.QZD"), "[QUORVANE]\r\nNoPriority=  1\r\n");
    // The session is pointed at the files again before redirecting DataFile and StatsFile, so
    // DeckDataFile still names the deck's own .qzd.
    files.pointSessionAtFiles();
    Deck().DataFile = Deck().StatsFile = student;
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::Yes);
    prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::OK);
    EXPECT_FALSE(LoadQZSFile());
    EXPECT_EQ(platform::readProfileString(files.data, u"QUORVANE", u"TwoKLimit", QString()), QStringLiteral("0"));
    EXPECT_EQ(TestEnvironment::readFile(student), QByteArray("[QUORVANE]\r\nNoPriority=  1\r\n"));
}

TEST(DeckLoad, AfterRaisingTheLimitTheDeckOpens)
{
    DeckFiles files;
    // Q3 and A3 come before Q2 in the file; pairing goes by line order, so the long Q2 becomes the
    // third pair.
    files.writeSource(DeckFiles::plainSource({"Q1=a", "A1=b", "Q3=c", "A3=d"}) + "Q2=" + QByteArray(1000, 'q')
        + "\r\nA2=" + QByteArray(1093, 'a') + "\r\n");
    files.writeData("[QUORVANE]\r\nTwoKLimit=  1\r\n");
    {
        ScriptedPrompt prompt;
        prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::Yes);
        prompt.expectMessage(QStringLiteral("Quorvane Vindale"), MsgAnswer::OK);
        EXPECT_FALSE(files.load());
    }
    ScriptedPrompt prompt;
    // The second load reads TwoKLimit as 0 from the data file and opens all three pairs.
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_EQ(::SetUp().TwoKLimit, 0);
}

// No source is written, so the load fails to read it; the session must end with no pairs, no
// statistics lines and no file created.
TEST(DeckLoad, ASourceThatCannotBeReadIsReportedAndNothingIsLeftLoaded)
{
    DeckFiles files;
    ScriptedPrompt prompt;
    // Said to be unreadable, not sent to a media player's help.
    prompt.expectMessage(QStringLiteral("Cannot Read File"), MsgAnswer::OK, QStringLiteral(" cannot be read."));
    EXPECT_FALSE(files.load());
    EXPECT_FALSE(Deck().LoadingDeck);
    EXPECT_EQ(Deck().PairCount, 0);
    EXPECT_TRUE(Deck().StatLines.empty());
    EXPECT_TRUE(files.folderEntries().isEmpty());
}

TEST(DeckLoad, ACompiledFileEndsInTheArchivePathsFailure)
{
    // A .qzz name makes the loader take the compiled path instead of the plain-source path.
    DeckFiles files(QStringLiteral("decks/Deck.qzz"));
    files.writeSource("PK\x03\x04");
    ScriptedPrompt prompt;
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("An error occurred opening ") + files.source);
    // CompiledKind is set after DeckFiles points the session at ckSource, so the failure must
    // reset it.
    Deck().CompiledKind = ckStudy;
    EXPECT_FALSE(LoadQZSFile());
    EXPECT_EQ(Deck().CompiledKind, ckSource);
    EXPECT_FALSE(Deck().LoadingDeck);
}

// Text with no pair lines is not an error: the load succeeds with lrNoPairs and zero pairs.
TEST(DeckLoad, AFileWithoutPairsLoadsAsADeckWithNoPairs)
{
    DeckFiles files;
    files.writeSource("This is not a deck at all.\r\n\x01\x02\x03");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, 0);
    EXPECT_EQ(Deck().LoadResult, lrNoPairs);
}

// A read-only deck gets its statistics copy in the shared folder's QVStats, named after the deck,
// and leaves the original data file untouched.
TEST(DeckLoad, ReadOnlyDecksKeepTheirStatisticsInTheSharedFolder)
{
    DeckFiles files;
    files.writeSource(pairLines(3));
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\n");
    // ReadOnlyDeck is set before LoadQZSFile, which is called directly rather than through load so
    // that pointing the session again does not reset it.
    Deck().ReadOnlyDeck = true;
    ScriptedPrompt prompt;
    ASSERT_TRUE(LoadQZSFile());
    const QString copy = files.path(QStringLiteral("CommonDocuments/Shared Quorvane Files/QVStats/Deck.qzd"));
    EXPECT_EQ(Deck().StatsFile, copy);
    EXPECT_EQ(Deck().DataFile, copy);
    EXPECT_TRUE(TestEnvironment::readFile(copy).startsWith("[QUORVANE]\r\nNoPriority=  1\r\n"));
    // The copy starts with the original data and then gains per-pair entries; "Q&A3=" shows that
    // pair 3 was recorded.
    EXPECT_TRUE(TestEnvironment::readFile(copy).contains("Q&A3="));
    EXPECT_EQ(files.dataBytes(), QByteArray("[QUORVANE]\r\nNoPriority=  1\r\n"));

    const QByteArray source = files.sourceBytes();
    // Saving a read-only deck leaves the source on disk as it was.
    ASSERT_TRUE(SaveQZSFile(false));
    EXPECT_EQ(files.sourceBytes(), source);
}

TEST(DeckLoad, FreeQZSFileReleasesThePairData)
{
    DeckFiles files;
    ASSERT_TRUE(QFile::copy(sampleDeck(), files.source));
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    Deck().DeckChanged = true;
    // FreeQZSFile releases the per-pair arrays, the plain store and the current side, and clears
    // DeckChanged, so no save is prompted for afterwards.
    FreeQZSFile();
    EXPECT_TRUE(Deck().StatLines.empty());
    EXPECT_TRUE(Deck().PairStatus.empty());
    EXPECT_TRUE(Deck().PairCategory.empty());
    EXPECT_FALSE(Deck().DeckChanged);
    EXPECT_EQ(DeckDocuments().PlainStore, nullptr);
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell, nullptr);
    // The deck table and edit documents stay until ClearDeckDocuments; FreeQZSFile alone does not
    // release them.
    ClearDeckDocuments();
    EXPECT_EQ(DeckDocuments().DeckTable, nullptr);
    EXPECT_TRUE(DeckDocuments().RichViewEdit1.isEmpty());
}

TEST(DeckLoad, ASourceWithCarriageReturnLineEndsKeepsItsIntroduction)
{
    DeckFiles files;
    // Every line ends in a bare CR; the IntroAudio line must still be read as such.
    files.writeSource("[Quorvane]\rIntroAudio=intro.wav\rQ1=one\rA1=1\rQ2=two\rA2=2\rQ3=three\rA3=3\r");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_EQ(Deck().IntroAudio, QStringLiteral("intro.wav"));
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    // The save writes CR LF endings, and the introduction is read again the same way after it.
    EXPECT_TRUE(files.sourceBytes().startsWith("[Quorvane]\r\nIntroAudio=intro.wav\r\n"));
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().IntroAudio, QStringLiteral("intro.wav"));
}

// Quotes around the introduction's name are removed once as the line is read, and what is left
// must stay the same over later saves.
TEST(DeckLoad, AnIntroductionInQuotesKeepsItsNameOverSaves)
{
    struct Case {
        const char* written; // the source's line after "IntroAudio="
        const char* read;
    } cases[] = {
        {"''''", "''"}, // a pair of quotes comes off as the line is read
        {"\"'intro.wav'\"", "'intro.wav'"},
        {"' intro.wav '", "intro.wav"}, // blanks at the ends of a file name go
        {"'it''s.wav", "'it''s.wav"},
        {"intro.wav", "intro.wav"},
    };
    for (const Case& c : cases) {
        DeckFiles files;
        files.writeSource(
            "[Quorvane]\r\nIntroAudio=" + QByteArray(c.written) + "\r\nQ1=one\r\nA1=1\r\nQ2=two\r\nA2=2\r\nQ3=three\r\nA3=3\r\n");
        ScriptedPrompt prompt;
        // Two load-and-save rounds check the name as first read and as read back from the deck's
        // own save.
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(files.load());
            EXPECT_EQ(Deck().IntroAudio, QString::fromLatin1(c.read)) << c.written << " after " << save << " saves";
            Deck().DeckChanged = true;
            ASSERT_TRUE(SaveQZSFile(false));
        }
    }
}
