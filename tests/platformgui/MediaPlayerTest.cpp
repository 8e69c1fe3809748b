/*
 * Tests media playback and sound. RealPlayer uses the program's own player on generated WAV tones,
 * and skips when no Qt Multimedia backend loads. The remaining tests swap in a FakeMediaPlayer
 * through setMediaPlayerFactory or setSoundOutput, and put the previous one back afterwards.
 */
#include "platform/gui/MediaModule.h"
#include "support/FakeMediaPlayer.h"
#include "support/TestEnvironment.h"

#include <QDataStream>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A mono 16-bit WAV file of a sine tone.
QByteArray toneWav(int milliseconds, int rate = 22050)
{
    // For 200 ms at 22050 Hz this gives 4410 samples, or 8820 data bytes at two bytes each.
    const int samples = rate * milliseconds / 1000;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&out](const char* fourCC) { out.writeRawData(fourCC, 4); };
    tag("RIFF");
    // The RIFF size counts everything after its own eight bytes: the 36 bytes of header that
    // follow plus the data.
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // Format chunk: 16 bytes long, PCM (1), one channel, the sample rate, bytes per second (rate ×
    // 2), two bytes per frame and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(6000 * std::sin(2 * M_PI * 440.0 * i / rate));
    return bytes;
}

// Runs the event loop until the player finishes or the time is up; whether it finished.
bool waitForFinished(platform::MediaPlayer& player, int ms)
{
    QEventLoop loop;
    bool done = false;
    QObject::connect(&player, &platform::MediaPlayer::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    // The timer has the loop as its context, so it cannot fire after the loop is gone. If playback
    // never finishes, the loop ends after ms and done stays false.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

class RealPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MediaModule* module = platform::mediaModule();
        ASSERT_NE(module, nullptr) << "the media module is not in the build tree";
        if (!module->available())
            GTEST_SKIP() << "no Qt Multimedia backend loads on this machine";
    }
    TestEnvironment env;
    QObject owner;
    // The program's own player, which loads the media module for its first file.
    platform::MediaPlayer& player = *platform::createMediaPlayer(&owner);
};

} // namespace

TEST_F(RealPlayer, PlaysAWavFileToItsEnd)
{
    const QString file = env.writeFile(QStringLiteral("tone.wav"), toneWav(200));
    ASSERT_TRUE(player.open(file));
    EXPECT_EQ(player.fileName(), file);
    // A 200 ms tone may be reported up to 30 ms out.
    EXPECT_NEAR(double(player.length()), 200.0, 30.0);
    EXPECT_FALSE(player.hasVideo());
    int finished = 0;
    QObject::connect(&player, &platform::MediaPlayer::finished, [&finished] { ++finished; });
    player.play();
    ASSERT_TRUE(waitForFinished(player, 5000));
    EXPECT_FALSE(player.isPlaying());
    // Played once more, to the end, waiting.
    player.setPosition(0);
    EXPECT_TRUE(player.playToEnd());
    // Two: one for play() and one for playToEnd(). The counter is connected apart from
    // waitForFinished's own connection.
    EXPECT_EQ(finished, 2);
}

TEST_F(RealPlayer, FilesThatCannotPlayAreRefusedWithoutWaitingLong)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // Each file has a media extension but content that cannot play: noise, nothing at all, or
    // text.
    const Case cases[] = {
        {"noise.wav", QByteArray(4000, '\x5a')},
        {"empty.mp3", QByteArray()},
        {"text.mid", QByteArray("this is not a MIDI file")},
    };
    for (const Case& c : cases) {
        const QString file = env.writeFile(QString::fromLatin1(c.name), c.content);
        EXPECT_FALSE(player.open(file)) << c.name;
        // A failed open leaves no file name behind, and playToEnd then fails at once.
        EXPECT_TRUE(player.fileName().isEmpty()) << c.name;
        EXPECT_FALSE(player.playToEnd()) << c.name;
    }
    EXPECT_FALSE(player.open(env.path(QStringLiteral("missing.wav"))));
    // A good file still opens after the failures.
    EXPECT_TRUE(player.open(env.writeFile(QStringLiteral("ok.wav"), toneWav(50))));
}

TEST(MediaPlayerFactory, WindowsGetTheInstalledPlayer)
{
    QObject owner;
    // setMediaPlayerFactory hands back the factory it replaces. Passing that back in restores real
    // players, which the second half of the test checks.
    const platform::MediaPlayerFactory previous
        = platform::setMediaPlayerFactory([](QObject* parent) { return new FakeMediaPlayer(parent); });
    platform::MediaPlayer* player = platform::createMediaPlayer(&owner);
    EXPECT_NE(dynamic_cast<FakeMediaPlayer*>(player), nullptr);
    EXPECT_EQ(player->parent(), &owner);
    platform::setMediaPlayerFactory(previous);
    platform::MediaPlayer* real = platform::createMediaPlayer(&owner);
    EXPECT_EQ(dynamic_cast<FakeMediaPlayer*>(real), nullptr);
    EXPECT_EQ(real->parent(), &owner);
}

TEST(MediaModule, FilesThatAreNotAWorkingModuleGiveNone)
{
    TestEnvironment env;
    EXPECT_EQ(platform::loadMediaModule(env.path(QStringLiteral("missing.so"))), nullptr);
    // A missing file and a file that is not a shared library both give no module.
    EXPECT_EQ(platform::loadMediaModule(env.writeFile(QStringLiteral("text.so"), "not a shared library")), nullptr);
}

TEST(PlayerSoundOutput, StartsTheSoundAndIgnoresFailures)
{
    FakeMediaPlayer player;
    player.unplayable << QStringLiteral("broken.wav");
    platform::PlayerSoundOutput output(player);
    platform::SoundOutput* previous = platform::setSoundOutput(&output);
    platform::soundOutput().playSound(QStringLiteral("cheer.wav"));
    platform::soundOutput().playSound(QStringLiteral("broken.wav"));
    platform::setSoundOutput(previous);
    // Both sounds were opened, but only the one the fake can play was started. The failure on
    // broken.wav is not passed on.
    EXPECT_EQ(player.opened, (QStringList{QStringLiteral("cheer.wav"), QStringLiteral("broken.wav")}));
    EXPECT_EQ(player.played, QStringList{QStringLiteral("cheer.wav")});
    // Nothing installed: sounds go nowhere.
    platform::soundOutput().playSound(QStringLiteral("cheer.wav"));
    EXPECT_EQ(player.opened.size(), 2);
}
