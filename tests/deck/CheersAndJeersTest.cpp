/*
 * Tests the cheer and jeer sounds: CreateCheersAndJeers gathers .wav files whose names begin with
 * a cheer or jeer prefix from a chosen folder, the deck's folder or the user's Cheers folder, and
 * CheerIfDue or JeerIfDue plays one when the rate's count of answers comes due. RecordingOutput
 * takes over the platform sound output while it lives and records each played file's bare name, so
 * tests count plays instead of hearing them. The fixture points the deck and user folders into a
 * DeckTestEnvironment and turns both kinds on. Each test writes files, creates the object, drives
 * answers and reads the record.
 */
#include "deck/CheersAndJeers.h"
#include "DeckTestEnvironment.h"
#include "platform/SoundOutput.h"
#include "support/ScriptedPrompt.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace {

class RecordingOutput final : public platform::SoundOutput {
public:
    // Keeps the output it replaces so the destructor can put it back, and later tests are left
    // with no pointer to a destroyed recorder.
    RecordingOutput() { m_previous = platform::setSoundOutput(this); }
    ~RecordingOutput() override { platform::setSoundOutput(m_previous); }
    // QDir(file).dirName() yields the last path component, so expectations such as "CJC01.wav"
    // hold whatever temporary folder the files sit in.
    void playSound(const QString& file) override { played << QDir(file).dirName(); }
    QStringList played;

private:
    platform::SoundOutput* m_previous;
};

// A deck beside its sound files, the user's Cheers folder, cheers and jeers on.
class CheersFixture : public ::testing::Test {
protected:
    CheersFixture()
    {
        Deck().SourceFile = env.path(QStringLiteral("decks/Deck.qzs"));
        Globals().MyFilesFolder = env.path(QStringLiteral("My Quorvane Files"));
        QDir().mkpath(env.path(QStringLiteral("decks")));
        ::SetUp().EnableC = ::SetUp().EnableJ = 1;
    }
    // Runs before the members are destroyed, so the object is freed while the recorder is still
    // the installed output.
    ~CheersFixture() override { FreeCheersAndJeers(); }

    // Each name is the prefix plus a two-digit number: prefix "CJC" and count 3 give CJC01.wav,
    // CJC02.wav and CJC03.wav, each holding only "RIFF".
    void sounds(const QString& folder, const QString& prefix, int count)
    {
        for (int k = 1; k <= count; ++k)
            env.writeFile(folder + u'/' + prefix + QStringLiteral("%1.wav").arg(k, 2, 10, QChar(u'0')), "RIFF");
    }
    // Which right (or wrong) answers of the first n played a sound, counting from 1.
    std::vector<int> cheeredAnswers(int n, void (*answer)() = CheerIfDue)
    {
        std::vector<int> cheered;
        for (int k = 1; k <= n; ++k) {
            // The size is taken afresh before each answer, so answer k counts as played only if
            // that one call added to the record.
            const qsizetype before = output.played.size();
            answer();
            if (output.played.size() > before)
                cheered.push_back(k);
        }
        return cheered;
    }

    DeckTestEnvironment env;
    RecordingOutput output;
};

} // namespace

// A rate of 3 leaves exactly three answers between sounds, but where the first falls varies
// between creations, so twenty creations are run and both starts, the second and the third answer,
// must be seen.
TEST_F(CheersFixture, TheRateSetsHowOftenASoundPlays)
{
    sounds(QStringLiteral("decks"), QStringLiteral("CJC"), 2);
    sounds(QStringLiteral("decks"), QStringLiteral("CJJ"), 2);
    ::SetUp().CRate = 1;
    CreateCheersAndJeers();
    EXPECT_EQ(cheeredAnswers(4), (std::vector<int>{1, 2, 3, 4}));

    ::SetUp().CRate = 3;
    std::set<int> firsts;
    for (int run = 0; run < 20; ++run) {
        CreateCheersAndJeers();
        const std::vector<int> cheered = cheeredAnswers(12);
        // Twelve answers that start by the third at latest give at least four sounds (for example
        // 3, 6, 9, 12), so three is a floor that holds for either start.
        ASSERT_GE(cheered.size(), 3u);
        firsts.insert(cheered[0]);
        for (size_t k = 1; k < cheered.size(); ++k)
            EXPECT_EQ(cheered[k] - cheered[k - 1], 3);
    }
    EXPECT_EQ(firsts, (std::set<int>{2, 3})) << "the first cheer after two or three right answers";
}

TEST_F(CheersFixture, ARateLoweredBelowTheRunningCountPlaysAtTheNextAnswer)
{
    sounds(QStringLiteral("decks"), QStringLiteral("CJC"), 2);
    sounds(QStringLiteral("decks"), QStringLiteral("CJJ"), 2);
    ::SetUp().CRate = ::SetUp().JRate = 10;
    CreateCheersAndJeers();
    TCandJObj& object = *CheersAndJeers();
    const struct {
        int TDeckSetUp::*rate;
        int TCandJObj::*counter;
        void (*answer)();
        int counted, newRate;
        std::vector<int> played;
    } cases[] = {
        {&TDeckSetUp::CRate, &TCandJObj::CheerCounter, CheerIfDue, 7, 3, {1, 4, 7}},
        {&TDeckSetUp::CRate, &TCandJObj::CheerCounter, CheerIfDue, 7, 1, {1, 2, 3, 4, 5, 6, 7}},
        {&TDeckSetUp::JRate, &TCandJObj::JeerCounter, JeerIfDue, 9, 2, {1, 3, 5, 7}},
        // A count still within the new rate goes on as it was.
        {&TDeckSetUp::CRate, &TCandJObj::CheerCounter, CheerIfDue, 2, 4, {3, 7}},
        // A rate of 0 stays silent.
        {&TDeckSetUp::JRate, &TCandJObj::JeerCounter, JeerIfDue, 3, 0, {}},
    };
    for (const auto& c : cases) {
        // The member pointers set the counter as if that many answers had passed under the rate of
        // 10, then lower the rate; counted 7 with a rate of 3 is already past it, so the first
        // answer plays and every third after.
        object.*c.counter = c.counted;
        ::SetUp().*c.rate = c.newRate;
        EXPECT_EQ(cheeredAnswers(7, c.answer), c.played) << "counted " << c.counted << ", rate " << c.newRate;
    }
}

TEST_F(CheersFixture, EverySoundPlaysOnceBeforeAnyPlaysAgain)
{
    sounds(QStringLiteral("decks"), QStringLiteral("CJC"), 3);
    sounds(QStringLiteral("decks"), QStringLiteral("cjj"), 1);
    CreateCheersAndJeers();
    // No rate is set here, yet nine answers must give nine sounds, so each group of three has to
    // be the three cheers in some order before any repeats.
    cheeredAnswers(9);
    ASSERT_EQ(output.played.size(), 9);
    for (int cycle = 0; cycle < 3; ++cycle) {
        const std::set<QString> once(output.played.begin() + 3 * cycle, output.played.begin() + 3 * cycle + 3);
        EXPECT_EQ(once.size(), 3u) << output.played.join(u' ').toStdString();
    }
    // The only jeer was written with a lowercase prefix, so its being played shows prefixes match
    // without case.
    JeerIfDue();
    EXPECT_EQ(output.played.back(), QStringLiteral("cjj01.wav")) << "names match without case";
}

TEST_F(CheersFixture, TheFolderIsTheChosenOneOrTheUsersCheers)
{
    sounds(QStringLiteral("decks"), QStringLiteral("CJC"), 2);
    sounds(QStringLiteral("My Quorvane Files/Cheers"), QStringLiteral("CJC"), 4);
    sounds(QStringLiteral("My Quorvane Files/Cheers"), QStringLiteral("CJJ"), 5);
    sounds(QStringLiteral("chosen"), QStringLiteral("CJC"), 6);
    sounds(QStringLiteral("chosen"), QStringLiteral("CJJ"), 7);
    // The deck's folder holds cheers but no jeers: both come from the user's folder.
    CreateCheersAndJeers();
    EXPECT_EQ(CheersAndJeers()->CheerList.size(), 4);
    EXPECT_EQ(CheersAndJeers()->JeerList.size(), 5);
    EXPECT_TRUE(CheersAndJeers()->CheerList.front().startsWith(env.path(QStringLiteral("My Quorvane Files/Cheers"))));
    ::SetUp().UseCJDIR = 1;
    ::SetUp().CJDIR = env.path(QStringLiteral("chosen")) + u'/';
    // With UseCJDIR set, the chosen folder, given with a trailing slash, supplies both kinds: its
    // 6 cheers and 7 jeers, with JeersLeft at the full count.
    CreateCheersAndJeers();
    EXPECT_EQ(CheersAndJeers()->CheerList.size(), 6);
    EXPECT_EQ(CheersAndJeers()->JeersLeft, 7);
}

TEST_F(CheersFixture, OnlyTheFirstFiftyAreUsed)
{
    sounds(QStringLiteral("decks"), QStringLiteral("CJC"), 60);
    sounds(QStringLiteral("decks"), QStringLiteral("CJJ"), 1);
    CreateCheersAndJeers();
    const TCandJObj& object = *CheersAndJeers();
    // The two-digit numbers make the sixty files sort as CJC01 to CJC60, so the fifty kept end at
    // CJC50 and all fifty are still left to play.
    ASSERT_EQ(object.CheerList.size(), MaxCheersOrJeers);
    EXPECT_EQ(object.CheersLeft, MaxCheersOrJeers);
    EXPECT_TRUE(object.CheerList.back().endsWith(u"CJC50.wav"));
}

TEST_F(CheersFixture, AKindWithoutSoundsIsSwitchedOffQuietlyAfterItsMessage)
{
    // Nothing anywhere, and files that are no sounds at all.
    env.writeFile(QStringLiteral("decks/notes.txt"), "x");
    ScriptedPrompt prompt;
    // The two messages are expected in this order, cheers first, each answered with OK and matched
    // by the given phrase.
    prompt.expectMessage(QStringLiteral("Cheers and Jeers"), platform::MsgAnswer::OK, QStringLiteral("at least one Cheer"))
        .expectMessage(QStringLiteral("Cheers and Jeers"), platform::MsgAnswer::OK, QStringLiteral("at least one Jeer"));
    CreateCheersAndJeers();
    EXPECT_EQ(::SetUp().EnableC, 0);
    EXPECT_EQ(::SetUp().EnableJ, 0);
    for (int k = 0; k < 5; ++k) {
        CheerIfDue();
        JeerIfDue();
    }
    EXPECT_TRUE(output.played.isEmpty());
    EXPECT_TRUE(CheersAndJeers()->Pick(u"Cheer").isEmpty());

    // A deck with only cheers on hears nothing about jeers.
    sounds(QStringLiteral("My Quorvane Files/Cheers"), QStringLiteral("CJC"), 1);
    ::SetUp().EnableC = 1;
    // EnableJ is still 0 from the first half, so no jeer message can come, and one cheer in the
    // user's folder keeps cheers on.
    CreateCheersAndJeers();
    EXPECT_EQ(::SetUp().EnableC, 1);
    CheerIfDue();
    EXPECT_EQ(output.played, QStringList{QStringLiteral("CJC01.wav")});
    // Without the object nothing plays.
    FreeCheersAndJeers();
    CheerIfDue();
    EXPECT_EQ(output.played.size(), 1);
}
