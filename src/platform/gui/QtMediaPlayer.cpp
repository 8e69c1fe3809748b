/*
 * Plays sound and video files through Qt Multimedia behind the MediaPlayer interface. open builds
 * a fresh QMediaPlayer each time, then runs a local event loop until the file's status settles, an
 * error arrives or ten seconds pass. play and playToEnd only act once a file is open. onStatus and
 * onError turn the framework's signals into finished and failed, and stay quiet while m_opening is
 * set. createMediaPlayer makes a QtMediaPlayer unless setMediaPlayerFactory has installed a
 * replacement. VideoSurface creates its video widget only when a sink is first asked for.
 */
#include "platform/gui/QtMediaPlayer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>

namespace platform {
namespace {

// How long the media framework may take to look at a file before it counts as
// one that cannot be opened.
constexpr int OpenTimeoutMs = 10000;
// How long a played file may run past its length before the wait gives up.
constexpr int PlayMarginMs = 5000;
// A file whose length the framework cannot tell is waited for at most this long.
constexpr int UnknownLengthWaitMs = 10 * 60 * 1000;

// A single factory for the whole process, built on first use and empty until one is set.
MediaPlayerFactory& factory()
{
    static MediaPlayerFactory installed;
    return installed;
}

// The statuses at which open stops waiting: ready, buffering, failed or already at the end.
// NoMedia, LoadingMedia and StalledMedia keep it waiting.
bool settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia
        || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia;
}

// Runs the loop until it is told to quit or the time is up.
void runFor(QEventLoop& loop, int ms, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    // The timer uses the loop as its context, so a timeout still pending when the loop is
    // destroyed is dropped.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

} // namespace

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QVideoSink* VideoSurface::videoSink()
{
    // The widget is made on the first request. Later calls return the same sink.
    if (!m_video) {
        m_video = new QVideoWidget(this);
        layout()->addWidget(m_video);
        m_video->show();
    }
    return m_video->videoSink();
}

MediaPlayer* createMediaPlayer(QObject* parent)
{
    // With no factory installed, the caller gets a QtMediaPlayer owned by parent.
    if (factory())
        return factory()(parent);
    return new QtMediaPlayer(parent);
}

MediaPlayerFactory setMediaPlayerFactory(MediaPlayerFactory replacement)
{
    // The previous factory is returned so a caller can put it back. An empty factory brings back
    // the default player.
    MediaPlayerFactory previous = std::move(factory());
    factory() = std::move(replacement);
    return previous;
}

void PlayerSoundOutput::playSound(const QString& file)
{
    // A file that cannot be opened plays nothing and reports nothing.
    if (m_player.open(file))
        m_player.play();
}

QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : MediaPlayer(parent)
{
}

QtMediaPlayer::~QtMediaPlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    // The video sink is detached before the player is destroyed.
    m_player->setVideoSink(nullptr);
    m_player.reset();
}

void QtMediaPlayer::renewPlayer()
{
    if (m_player) {
        // The old player is disconnected first, so its stop signals never reach onStatus. It is
        // destroyed when the new one replaces it, while the audio output is kept and shared.
        m_player->disconnect(this);
        m_player->stop();
        m_player->setVideoSink(nullptr);
    }
    if (!m_audio)
        m_audio = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audio.get());
    m_player->setVideoSink(m_surface ? m_surface->videoSink() : nullptr);
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::onStatus);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::onError);
}

bool QtMediaPlayer::available()
{
    QMediaPlayer probe;
    return probe.isAvailable();
}

bool QtMediaPlayer::open(const QString& file)
{
    close();
    renewPlayer();
    // Missing or unreadable files, and a missing media backend, fail without waiting.
    if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable() || !m_player->isAvailable())
        return false;
    // The framework keeps reporting an earlier file's error, so only what it
    // says about this file counts.
    bool refused = false;
    QEventLoop wait;
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &wait, [&wait](QMediaPlayer::MediaStatus status) {
        if (settled(status))
            wait.quit();
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, &wait, [&] {
        refused = true;
        wait.quit();
    });
    // While set, onStatus and onError emit nothing, and open reports the outcome only through its
    // return value.
    m_opening = true;
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // setSource can settle or fail before the loop runs. A quit sent before exec is lost, so
    // running the loop then would always wait the full ten seconds.
    if (!refused && !settled(m_player->mediaStatus())) {
        // Clicks and keys are held back so the user cannot act on the window during the wait.
        runFor(wait, OpenTimeoutMs, QEventLoop::ExcludeUserInputEvents);
    }
    m_opening = false;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // A timeout leaves the status unsettled, and that counts as failure.
    if (refused || status == QMediaPlayer::InvalidMedia || !settled(status)) {
        close();
        return false;
    }
    // A non-empty m_file marks a file as open. play, playToEnd and onError all check it.
    m_file = file;
    return true;
}

void QtMediaPlayer::close()
{
    // The player object is kept, and only its source is cleared.
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    m_file.clear();
}

bool QtMediaPlayer::hasVideo() const
{
    return m_player && m_player->hasVideo();
}

void QtMediaPlayer::play()
{
    if (!m_file.isEmpty())
        m_player->play();
}

void QtMediaPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void QtMediaPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool QtMediaPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 QtMediaPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

void QtMediaPlayer::setPosition(qint64 position)
{
    if (m_player)
        m_player->setPosition(position);
}

qint64 QtMediaPlayer::length() const
{
    return m_player ? m_player->duration() : 0;
}

bool QtMediaPlayer::playToEnd()
{
    // Blocks in a local loop until finished or failed arrives, or time runs out. With a length of
    // 30000 ms at position 5000, it waits 30000 ms. An unknown length of 0 waits 600000 ms. A
    // position past the end gives a negative value, which is clamped up to 5000.
    if (m_file.isEmpty())
        return false;
    bool reachedEnd = false;
    QEventLoop wait;
    connect(this, &MediaPlayer::finished, &wait, [&] {
        reachedEnd = true;
        wait.quit();
    });
    connect(this, &MediaPlayer::failed, &wait, &QEventLoop::quit);
    const qint64 left = length() > 0 ? length() - position() + PlayMarginMs : UnknownLengthWaitMs;
    m_player->play();
    // If the player is not playing and is already at the end, no finished signal will come, so the
    // wait is skipped and the call returns false.
    if (isPlaying() || m_player->mediaStatus() != QMediaPlayer::EndOfMedia)
        runFor(wait, int(std::clamp<qint64>(left, PlayMarginMs, UnknownLengthWaitMs)));
    // After a timeout or a failure, playback is stopped.
    if (!reachedEnd)
        m_player->stop();
    return reachedEnd;
}

void QtMediaPlayer::setVideoSurface(VideoSurface* surface)
{
    // The surface is remembered so a player made later by renewPlayer is attached to it. A null
    // surface detaches the video.
    m_surface = surface;
    if (m_player)
        m_player->setVideoSink(surface ? surface->videoSink() : nullptr);
}

void QtMediaPlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    // An end reached while a file is being opened is not reported.
    if (status == QMediaPlayer::EndOfMedia && !m_opening)
        emit finished();
}

void QtMediaPlayer::onError(QMediaPlayer::Error error, const QString& text)
{
    // Errors during opening, or from a player with no open file, are dropped. open reports its own
    // failures.
    if (error != QMediaPlayer::NoError && !m_opening && !m_file.isEmpty())
        emit failed(text);
}

} // namespace platform
