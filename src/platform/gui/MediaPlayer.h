#pragma once

#include "platform/SoundOutput.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// The place in a window where a video file shows its pictures. The player
// puts its video widget in it when it first shows a video there, since making
// that widget starts the media framework.
class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);
};

// One sound or video file at a time, as the study windows, the introduction
// and the editor play them. Positions and lengths are in milliseconds.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the file, closing the one before. False when it cannot be opened or
    // decoded on this machine; the caller tells the learner (ShowCantOpenFile).
    // Waits a bounded time for the media framework to look at the file.
    virtual bool open(const QString& file) = 0;
    virtual void close() = 0;
    // The open file; empty when none.
    virtual QString fileName() const = 0;
    virtual bool hasVideo() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 position() const = 0;
    virtual void setPosition(qint64 position) = 0;
    // 0 while unknown.
    virtual qint64 length() const = 0;

    // Plays from the current position to the end and returns then, with the
    // event loop running meanwhile (callers check afterwards that their deck is
    // still open). False when playing failed; never waits past the file's length
    // by more than a bounded margin.
    virtual bool playToEnd() = 0;

    // Where a video shows; nullptr for nowhere. The surface must outlive the
    // player or be taken away first.
    virtual void setVideoSurface(VideoSurface* surface) = 0;

signals:
    // Playing reached the end of the file.
    void finished();
    // Playing stopped on an error; the text says what the media framework reported.
    void failed(const QString& message);
};

// Every window gets its player here, owned by the parent; tests install a
// factory of fakes.
using MediaPlayerFactory = std::function<MediaPlayer*(QObject* parent)>;
MediaPlayer* createMediaPlayer(QObject* parent);
// Installs a factory and returns the previous one; an empty one restores the
// player of the media module.
MediaPlayerFactory setMediaPlayerFactory(MediaPlayerFactory factory);

// A player as the sound output of the deck store: a cheer or jeer is opened in
// it and started, and any failure is ignored.
class PlayerSoundOutput final : public SoundOutput {
public:
    explicit PlayerSoundOutput(MediaPlayer& player)
        : m_player(player)
    {
    }
    void playSound(const QString& file) override;

private:
    MediaPlayer& m_player;
};

} // namespace platform
