#pragma once

#include "platform/gui/MediaPlayer.h"

#include <QStringList>

#include <vector>

// A media player that plays nothing: it records what it was asked and plays a
// file to its end at once. Files whose names are listed in unplayable do not open.
class FakeMediaPlayer final : public platform::MediaPlayer {
public:
    explicit FakeMediaPlayer(QObject* parent = nullptr)
        : MediaPlayer(parent)
    {
    }

    bool open(const QString& file) override
    {
        opened << file;
        m_file = unplayable.contains(file) ? QString() : file;
        m_position = 0;
        m_playing = false;
        return !m_file.isEmpty();
    }
    void close() override
    {
        m_file.clear();
        m_playing = false;
    }
    QString fileName() const override { return m_file; }
    bool hasVideo() const override { return video; }
    void play() override
    {
        if (m_file.isEmpty())
            return;
        played << m_file;
        m_playing = true;
    }
    void pause() override { m_playing = false; }
    void stop() override
    {
        m_playing = false;
        m_position = 0;
    }
    bool isPlaying() const override { return m_playing; }
    qint64 position() const override { return m_position; }
    void setPosition(qint64 position) override { m_position = position; }
    qint64 length() const override { return m_file.isEmpty() ? 0 : fileLength; }
    bool playToEnd() override
    {
        play();
        if (!m_playing)
            return false;
        finish();
        return true;
    }
    void setVideoSurface(platform::VideoSurface* surface) override { this->surface = surface; }

    // The file plays to its end now.
    void finish()
    {
        m_playing = false;
        m_position = fileLength;
        emit finished();
    }

    QStringList opened;
    QStringList played;
    QStringList unplayable;
    bool video = false;
    qint64 fileLength = 1000;
    platform::VideoSurface* surface = nullptr;

private:
    QString m_file;
    qint64 m_position = 0;
    bool m_playing = false;
};

// Every player made while it lives is a fake one, kept here.
class FakeMediaPlayers {
public:
    FakeMediaPlayers()
        : m_previous(platform::setMediaPlayerFactory([this](QObject* parent) {
            auto* player = new FakeMediaPlayer(parent);
            players.push_back(player);
            return player;
        }))
    {
    }
    ~FakeMediaPlayers() { platform::setMediaPlayerFactory(m_previous); }
    FakeMediaPlayers(const FakeMediaPlayers&) = delete;
    FakeMediaPlayers& operator=(const FakeMediaPlayers&) = delete;

    std::vector<FakeMediaPlayer*> players;

private:
    platform::MediaPlayerFactory m_previous;
};
