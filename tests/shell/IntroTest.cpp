/*
 * Tests the deck introduction window TFIntro and the free functions behind it. These include where
 * the introduction's sound is found, the caption and minimum size, text and background display,
 * the media buttons, damaged or missing files, full-screen display and links. The fixture installs
 * a media player factory that builds FakeMediaPlayer objects and restores the previous factory
 * afterwards. It also points the deck session at Decks/French.qzs as a source deck and writes
 * French.int beside it. A final test, built on AnswerFixture, checks that an introduction shown
 * during study pauses the pair's sound and hands it back when closed.
 */
#include "ShellTestEnvironment.h"
#include "UrlCatcher.h"
#include "study/AnswerFixture.h"

#include "richview/RichEdit.h"
#include "shell/TFIntro.h"
#include "shell/TFZoomRTF.h"
#include "support/FakeMediaPlayer.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

// An RTF introduction whose plain text contains "Welcome to French verbs.", which the display
// tests look for.
const QByteArray IntroRTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Welcome to {\\b French verbs}.\\par "
                            "Study a little every day.\\par}";

class Intro : public ::testing::Test {
protected:
    Intro()
        : m_previousPlayers(platform::setMediaPlayerFactory([this](QObject* parent) {
            player = new FakeMediaPlayer(parent);
            return player;
        }))
    {
        // The deck state is global, so each test starts from a source deck with an introduction
        // file beside it.
        Globals().SharedFolder = env.shared();
        Deck().SourceFile = env.path(QStringLiteral("Decks/French.qzs"));
        Deck().CompiledKind = ckSource;
        intro = env.writeFile(QStringLiteral("Decks/French.int"), IntroRTF);
    }
    // Puts the previous factory back so that later tests do not create fakes whose owner has gone.
    ~Intro() override { platform::setMediaPlayerFactory(m_previousPlayers); }
    // A window with a fake player, which the test keeps an eye on.
    std::unique_ptr<TFIntro> window() { return std::make_unique<TFIntro>(); }
    // Returns one letter per button, P for Play, S for Stop and R for Prev, with '-' for a
    // disabled button. "-S-" means that only Stop is enabled.
    QString enabledButtons(const TFIntro& w) const
    {
        return QString(w.BtnPlay->isEnabled() ? "P" : "-") + (w.BtnStop->isEnabled() ? "S" : "-")
            + (w.BtnPrev->isEnabled() ? "R" : "-");
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    QString intro;
    FakeMediaPlayer* player = nullptr;

private:
    // The factory that was in place before this fixture, returned by setMediaPlayerFactory.
    platform::MediaPlayerFactory m_previousPlayers;
};

TEST_F(Intro, TheSoundIsTheDecksOwnOrTheOneItNames)
{
    TDeckSession& deck = Deck();
    EXPECT_TRUE(IntroSoundFile().isEmpty());

    // The deck's own sound, found without regard to case; an .mp3 when there is no .WAV.
    const QString mp3 = env.writeFile(QStringLiteral("Decks/FrenchINT.mp3"), "mp3");
    // The deck's own sound is <deck>INT beside the deck. When both exist, the .wav wins over the
    // .mp3, whatever the case of either name.
    EXPECT_EQ(IntroSoundFile(), mp3);
    const QString wav = env.writeFile(QStringLiteral("Decks/frenchint.wav"), "wav");
    EXPECT_EQ(IntroSoundFile(), wav);

    // A named sound: as stored, beside the deck, in the sound folder.
    const QString sounds = env.path(QStringLiteral("Sounds"));
    const QString named = env.writeFile(QStringLiteral("Sounds/fanfare.wav"), "wav");
    deck.IntroAudio = QStringLiteral("fanfare.wav");
    // A bare name that is not found yet falls back to the deck's own sound.
    EXPECT_EQ(IntroSoundFile(), wav);
    ::SetUp().SoundDIR = sounds;
    // With the sound folder set, a named sound there wins over the deck's own sound.
    EXPECT_EQ(IntroSoundFile(), named);
    const QString beside = env.writeFile(QStringLiteral("Decks/fanfare.wav"), "wav");
    // The same name beside the deck wins over the sound folder.
    EXPECT_EQ(IntroSoundFile(), beside);
    deck.IntroAudio = named;
    // A full stored path that exists wins over a same-named file beside the deck.
    EXPECT_EQ(IntroSoundFile(), named);

    // A compiled deck's sound is in the unpacked folder.
    deck.CompiledKind = ckStudy;
    deck.IntroAudio = QStringLiteral("C:\\Decks\\fanfare.wav");
    const QString unpacked = env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/TEMP/QV/fanfare.wav"), "wav");
    // For a compiled deck, only the file name of the stored Windows path is used, looked up in the
    // unpacked folder.
    EXPECT_EQ(IntroSoundFile(), unpacked);

    // A named sound that is nowhere ends at the last choice, which opening then reports.
    QFile::remove(wav);
    QFile::remove(mp3);
    QFile::remove(unpacked);
    deck.CompiledKind = ckSource;
    deck.IntroAudio = QStringLiteral("gone.wav");
    // With no candidate present, the result is the last one tried, the deck's own .mp3 path, even
    // though it does not exist.
    EXPECT_EQ(IntroSoundFile(), env.path(QStringLiteral("Decks/FrenchINT.mp3")));
}

TEST_F(Intro, TheCaptionNamesTheDeckAsOpenedAndTheSizeFollowsTheScreen)
{
    const struct {
        int kind;
        const char* caption;
    } cases[] = {
        {ckSource, "Introduction for FRENCH.QZS"},
        {ckTest, "Introduction for FRENCH.QZT"},
        {ckStudy, "Introduction for FRENCH.QZZ"},
    };
    for (const auto& c : cases) {
        Deck().CompiledKind = c.kind;
        // The caption uses the upper-cased file name with the extension that matches the compiled
        // kind.
        EXPECT_EQ(IntroCaption(), QLatin1String(c.caption));
    }
    // At 96 and 107 the size stays 600x450. At 120 it scales by 120/96, so 600 becomes 750 and 450
    // becomes 562.5, rounded to 563.
    EXPECT_EQ(IntroMinimumSize(96), QSize(600, 450));
    EXPECT_EQ(IntroMinimumSize(107), QSize(600, 450));
    EXPECT_EQ(IntroMinimumSize(120), QSize(750, 563));
}

TEST_F(Intro, ShowsTheTextOnItsBackgroundAndPlaysTheSoundAtOnce)
{
    env.writeFile(QStringLiteral("Decks/FrenchINT.WAV"), "wav");
    ::SetUp().IntCurBkGndColor = 0xC0FFFF; // a Windows colour: light yellow
    ::SetUp().NoIntro = 1;
    auto w = window();
    w->FormShow(intro);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Introduction for FRENCH.QZS"));
    EXPECT_TRUE(w->RichView1->toPlainText().contains(QStringLiteral("Welcome to French verbs.")));
    // The colour is stored in BGR order: 0xC0FFFF has red FF in the low byte, green FF and blue
    // C0, hence QColor(FF, FF, C0).
    EXPECT_EQ(w->RichView1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    // NoIntro=1 shows as a ticked check box.
    EXPECT_TRUE(w->CBNoIntro->isChecked());
    // The sound opens and plays as soon as the window is shown, so only Stop is enabled.
    EXPECT_EQ(player->opened, QStringList{env.path(QStringLiteral("Decks/FrenchINT.WAV"))});
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("-S-"));
    EXPECT_GE(w->width(), 600);
    EXPECT_TRUE(testsupport::saveScreenshot(*w, QStringLiteral("FIntro"), QStringLiteral("text")));
    EXPECT_TRUE(testsupport::saveScreenshot(*w, QStringLiteral("FIntro"), QStringLiteral("text-200"), 2));

    // Stop keeps the place and enables Play and Prev; Prev goes to the start and
    // enables Play; the end of the sound enables Play and Prev.
    player->setPosition(400);
    w->INMP1Click(TFIntro::btStop);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), 400);
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("P-R"));
    w->INMP1Click(TFIntro::btPrev);
    EXPECT_EQ(player->position(), 0);
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("P-R"));
    w->INMP1Click(TFIntro::btPlay);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("-S-"));
    player->finish();
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("P-R"));

    // Closing keeps the check box and stops the sound.
    w->CBNoIntro->setChecked(false);
    w->BitBtn1->click();
    // Closing writes the unticked check box back to the setting.
    EXPECT_EQ(::SetUp().NoIntro, 0);
    // An empty file name shows that closing released the sound, not just paused it.
    EXPECT_TRUE(player->fileName().isEmpty());
}

TEST_F(Intro, WithoutASoundThePlayerStaysOffAndASoundThatCannotOpenIsReported)
{
    auto w = window();
    w->FormShow(intro);
    // With no sound, all three buttons stay disabled and the player is never asked to open
    // anything.
    EXPECT_EQ(enabledButtons(*w), QStringLiteral("---"));
    EXPECT_TRUE(player->opened.isEmpty());

    // gone.wav does not exist, so the lookup ends at FrenchINT.mp3, which the fake is told it
    // cannot open. The message names that file.
    Deck().IntroAudio = QStringLiteral("gone.wav");
    auto again = window();
    player->unplayable.append(env.path(QStringLiteral("Decks/FrenchINT.mp3")));
    prompt.expectMessage(QStringLiteral("Can't Open File"), MsgAnswer::OK, QStringLiteral("FrenchINT.mp3"));
    again->FormShow(intro);
    EXPECT_EQ(enabledButtons(*again), QStringLiteral("---"));

    // A sound that opened but cannot be played.
    auto third = window();
    // Here the file exists, so opening succeeds and the error arrives later, through the player's
    // failed signal.
    env.writeFile(QStringLiteral("Decks/gone.wav"), "not a sound");
    third->FormShow(intro);
    // Queued before the signal is emitted, because the message is shown while the signal is
    // handled.
    prompt.expectMessage(QStringLiteral("Can't Open File"), MsgAnswer::OK, QStringLiteral("gone.wav"));
    emit player->failed(QStringLiteral("Could not decode"));
    EXPECT_EQ(enabledButtons(*third), QStringLiteral("---"));
}

TEST_F(Intro, ADamagedOrMissingIntroductionShowsWhatItCan)
{
    const struct {
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"{\\rtf1\\ansi Half an introduction\\par {\\b never clo", "Half an introduction"},
        {QByteArray("Plain words\x01\x02 and more\r\n", 26), "Plain words and more"},
        {QByteArray(), ""},
    };
    // Each case rewrites the same file and uses a fresh window. A truncated RTF shows the text
    // read so far, and stray control bytes are dropped from plain text.
    for (const auto& c : cases) {
        const QString file = env.writeFile(QStringLiteral("Decks/Damaged.int"), c.bytes);
        auto w = window();
        w->FormShow(file);
        EXPECT_TRUE(w->RichView1->toPlainText().contains(QLatin1String(c.shown))) << c.shown;
    }
    auto w = window();
    w->FormShow(env.path(QStringLiteral("Decks/Gone.int")));
    // A missing file shows a message that ends with its name, instead of showing an empty window.
    EXPECT_TRUE(w->RichView1->toPlainText().endsWith(QStringLiteral("Gone.int could not be read.")));
}

TEST_F(Intro, FullScreenShowsTheSameTextUntilAClick)
{
    ::SetUp().IntCurBkGndColor = 0xFF8080;
    auto w = window();
    w->FormShow(intro);
    w->show();
    w->BitBtn2->click();
    // The full-screen window is created as a child of the introduction window and covers its whole
    // screen.
    auto* zoom = w->findChild<TFZoomRTF*>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_TRUE(zoom->RichView1->toPlainText().contains(QStringLiteral("Welcome to French verbs.")));
    // 0xFF8080 in BGR order is red 80, green 80, blue FF.
    EXPECT_EQ(zoom->RichView1->palette().color(QPalette::Base), QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(zoom->geometry(), zoom->screen()->geometry());
    EXPECT_TRUE(testsupport::saveScreenshot(*zoom, QStringLiteral("FZoomRTF"), QStringLiteral("intro")));
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // A mouse release on the text's viewport closes the full-screen window.
    QCoreApplication::sendEvent(zoom->RichView1->viewport(), &click);
    EXPECT_FALSE(zoom->isVisible());

    // The program's own full-screen window takes over once it exists.
    TFZoomRTF program;
    w->BitBtn2->click();
    EXPECT_TRUE(program.isVisible());
    EXPECT_FALSE(zoom->isVisible());
}

TEST_F(Intro, LinksOpenOnlyWhileTheDeckAllowsThem)
{
    UrlCatcher catcher;
    const QString notes = env.writeFile(QStringLiteral("Decks/Notes.txt"), "notes");
    auto w = window();
    w->FormShow(intro);
    ::SetUp().EnableRTFLinks = 0;
    w->RichView1Jump(QStringLiteral("https://www.palvarine.example/"));
    EXPECT_TRUE(catcher.opened.isEmpty());

    ::SetUp().EnableRTFLinks = 1;
    w->RichView1Jump(QStringLiteral("https://www.palvarine.example/"));
    // A document is found beside the deck, without regard to case; one that is not there opens nothing.
    w->RichView1Jump(QStringLiteral("NOTES.TXT"));
    w->RichView1Jump(QStringLiteral("missing.txt"));
    // Only the web address and the matching local file reach the URL handler. The missing document
    // opens nothing.
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.palvarine.example/")), QUrl::fromLocalFile(notes)}));
}

} // namespace

// The introduction shown during a session, over a study window that plays the pair's sound.
TEST_F(AnswerFixture, TheIntroductionTakesTheStudyWindowsSoundAndGivesItBack)
{
    // Runs once for the question stage and once for the answer stage. Each stage has its own pair
    // sound playing before the introduction opens.
    open();
    const QString introFile = env.writeFile(QStringLiteral("Decks/Sampler.int"), IntroRTF);
    const QString introSound = env.writeFile(QStringLiteral("Decks/SamplerINT.WAV"), "wav");
    const struct {
        const char* stage;
        TStudyWindow* window;
        const char* sound;
        QToolButton* play;
    } cases[] = {
        {"question", question, "Decks/SAMPLERQ1.WAV", question->MP1Play},
        {"answer", answer, "Decks/SAMPLERA1.WAV", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        const QString sound = env.writeFile(QString::fromLatin1(c.sound), "wav");
        ask(Standard);
        if (c.window == answer)
            answerShown(true);
        const auto playing
            = std::find_if(players.begin(), players.end(), [&sound](const FakeMediaPlayer* p) { return p->fileName() == sound; });
        ASSERT_NE(playing, players.end());
        FakeMediaPlayer& pairSound = **playing;
        ASSERT_TRUE(pairSound.isPlaying());
        {
            // The block ends the introduction's lifetime before the checks below, so they see the
            // state after the window is destroyed.
            TFIntro intro(main.get());
            intro.FormShow(introFile);
            // Showing the introduction pauses the pair's sound, and a new player, the last one
            // created, plays the introduction's sound.
            EXPECT_FALSE(pairSound.isPlaying());
            EXPECT_EQ(players.back()->fileName(), introSound);
            EXPECT_TRUE(players.back()->isPlaying());
            intro.BitBtn1->click();
        }
        // Back, ready to be played again.
        EXPECT_EQ(pairSound.fileName(), sound);
        EXPECT_FALSE(pairSound.isPlaying());
        EXPECT_TRUE((c.play ? c.play : answer->MP2Play)->isEnabled());
        if (c.window == answer)
            leave(true);
    }
}
