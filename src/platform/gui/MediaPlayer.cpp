/*
 * Gives every window a media player without loading the media framework at start.
 * createMediaPlayer returns a player from the installed factory when one is set, else a
 * ModulePlayer that forwards each call to a player made by the media module on its first open.
 * mediaModule loads that plugin once per process from a path next to the executable, and
 * loadMediaModule writes to standard error why it could not. PlayerSoundOutput opens a file on a
 * given player and starts it.
 */
#include "platform/gui/MediaModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPluginLoader>
#include <QPointer>
#include <QVBoxLayout>

namespace platform {
namespace {

// Empty until a factory is installed; empty means the module player is used.
MediaPlayerFactory& factory()
{
    static MediaPlayerFactory installed;
    return installed;
}

// The player every window gets. It loads the media module when its first file
// opens; until then, or when the module cannot be loaded, it is a player
// without a file.
class ModulePlayer final : public MediaPlayer {
public:
    using MediaPlayer::MediaPlayer;

    // open is the only call that loads the module; until then every other call acts as a player
    // with no file: false, zero, empty name.
    bool open(const QString& file) override { return loaded() && m_player->open(file); }
    void close() override
    {
        if (m_player)
            m_player->close();
    }
    QString fileName() const override { return m_player ? m_player->fileName() : QString(); }
    bool hasVideo() const override { return m_player && m_player->hasVideo(); }
    void play() override
    {
        if (m_player)
            m_player->play();
    }
    void pause() override
    {
        if (m_player)
            m_player->pause();
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    bool isPlaying() const override { return m_player && m_player->isPlaying(); }
    qint64 position() const override { return m_player ? m_player->position() : 0; }
    void setPosition(qint64 position) override
    {
        if (m_player)
            m_player->setPosition(position);
    }
    qint64 length() const override { return m_player ? m_player->length() : 0; }
    bool playToEnd() override { return m_player && m_player->playToEnd(); }
    void setVideoSurface(VideoSurface* surface) override
    {
        // Kept so that a player made later still gets the surface; the QPointer turns null if the
        // surface is destroyed first.
        m_surface = surface;
        if (m_player)
            m_player->setVideoSurface(surface);
    }

private:
    bool loaded()
    {
        if (m_player)
            return true;
        // The result is cached by mediaModule, so a module that failed to load is not tried again
        // and every open returns false.
        MediaModule* module = mediaModule();
        if (!module)
            return false;
        // Made a child of this wrapper, so it is deleted with it.
        m_player = module->createPlayer(this);
        // Forwarded so that anyone connected to the wrapper hears the inner player's signals.
        connect(m_player, &MediaPlayer::finished, this, &MediaPlayer::finished);
        connect(m_player, &MediaPlayer::failed, this, &MediaPlayer::failed);
        m_player->setVideoSurface(m_surface);
        return true;
    }

    MediaPlayer* m_player = nullptr;
    QPointer<VideoSurface> m_surface;
};

} // namespace

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // No margins, so the video widget later put in the layout fills the surface.
    layout->setContentsMargins(0, 0, 0, 0);
}

MediaModule* loadMediaModule(const QString& file)
{
    QPluginLoader loader(file);
    auto* module = qobject_cast<MediaModule*>(loader.instance());
    if (!module) {
        // The library loaded but its root object is not a MediaModule, so the loader's error text
        // would say nothing useful.
        const QString why = loader.isLoaded() ? QStringLiteral("it is not this program's media module") : loader.errorString();
        qWarning().noquote() << QStringLiteral("Sound and video files cannot play: the media module %1 did not load: %2")
                                    .arg(QDir::toNativeSeparators(file), why);
    }
    return module;
}

MediaModule* mediaModule()
{
    // Found as the shipped files are: <prefix>/bin/quorvane loads it from
    // <prefix>/lib/quorvane, and the build tree has the same folders.
    static MediaModule* const loaded = loadMediaModule(QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QV_MEDIA_MODULE_DIR "/" QV_MEDIA_MODULE_FILE))));
    // A null result is cached too; the function-local static is initialised once per process.
    return loaded;
}

MediaPlayer* createMediaPlayer(QObject* parent)
{
    // Tests of std::function for being non-empty.
    if (factory())
        return factory()(parent);
    return new ModulePlayer(parent);
}

MediaPlayerFactory setMediaPlayerFactory(MediaPlayerFactory replacement)
{
    // Passing an empty replacement restores the module player for later calls.
    MediaPlayerFactory previous = std::move(factory());
    factory() = std::move(replacement);
    return previous;
}

void PlayerSoundOutput::playSound(const QString& file)
{
    // A file that cannot be opened is skipped silently.
    if (m_player.open(file))
        m_player.play();
}

} // namespace platform
