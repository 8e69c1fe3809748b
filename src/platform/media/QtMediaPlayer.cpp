#include "QtMediaPlayer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLayout>
#include <QTimer>
#include <QUrl>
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

bool settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia
        || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia;
}

// Runs the loop until it is told to quit or the time is up.
void runFor(QEventLoop& loop, int ms, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

// The sink of the surface's video widget, which is made when a player first
// shows a video there and stays for every player after it.
QVideoSink* videoSinkIn(VideoSurface* surface)
{
    if (!surface)
        return nullptr;
    auto* video = surface->findChild<QVideoWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!video) {
        video = new QVideoWidget(surface);
        surface->layout()->addWidget(video);
        video->show();
    }
    return video->videoSink();
}

} // namespace

QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : MediaPlayer(parent)
{
}

QtMediaPlayer::~QtMediaPlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->setVideoSink(nullptr);
    m_player.reset();
}

void QtMediaPlayer::renewPlayer()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        m_player->setVideoSink(nullptr);
    }
    if (!m_audio)
        m_audio = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audio.get());
    m_player->setVideoSink(videoSinkIn(m_surface));
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::onStatus);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::onError);
}

bool QtMediaPlayer::open(const QString& file)
{
    close();
    renewPlayer();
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
    m_opening = true;
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    if (!refused && !settled(m_player->mediaStatus())) {
        runFor(wait, OpenTimeoutMs, QEventLoop::ExcludeUserInputEvents);
    }
    m_opening = false;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (refused || status == QMediaPlayer::InvalidMedia || !settled(status)) {
        close();
        return false;
    }
    m_file = file;
    return true;
}

void QtMediaPlayer::close()
{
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
    if (isPlaying() || m_player->mediaStatus() != QMediaPlayer::EndOfMedia)
        runFor(wait, int(std::clamp<qint64>(left, PlayMarginMs, UnknownLengthWaitMs)));
    if (!reachedEnd)
        m_player->stop();
    return reachedEnd;
}

void QtMediaPlayer::setVideoSurface(VideoSurface* surface)
{
    m_surface = surface;
    if (m_player)
        m_player->setVideoSink(videoSinkIn(surface));
}

void QtMediaPlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia && !m_opening)
        emit finished();
}

void QtMediaPlayer::onError(QMediaPlayer::Error error, const QString& text)
{
    if (error != QMediaPlayer::NoError && !m_opening && !m_file.isEmpty())
        emit failed(text);
}

} // namespace platform
