#pragma once

#include "platform/gui/MediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>

#include <memory>

namespace platform {

// The media player on Qt Multimedia.
class QtMediaPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    explicit QtMediaPlayer(QObject* parent = nullptr);
    ~QtMediaPlayer() override;

    bool open(const QString& file) override;
    void close() override;
    QString fileName() const override { return m_file; }
    bool hasVideo() const override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    qint64 position() const override;
    void setPosition(qint64 position) override;
    qint64 length() const override;
    bool playToEnd() override;
    void setVideoSurface(VideoSurface* surface) override;

private:
    void onStatus(QMediaPlayer::MediaStatus status);
    void onError(QMediaPlayer::Error error, const QString& text);

    // A fresh framework player for every file: one that met a bad file refuses
    // every file after it. The framework's objects are made for the first
    // file, since the media framework takes long to start; until then the
    // player is as a framework player without a file is.
    void renewPlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    QPointer<VideoSurface> m_surface;
    QString m_file;
    bool m_opening = false;
};

} // namespace platform
