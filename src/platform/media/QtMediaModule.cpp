/*
 * Qt plugin that creates Qt Multimedia players; available() builds a throwaway QMediaPlayer to
 * report whether the framework can play media.
 */
#include "QtMediaPlayer.h"
#include "platform/gui/MediaModule.h"

namespace platform {

class QtMediaModule final : public QObject, public MediaModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QV_MEDIA_MODULE_IID)
    Q_INTERFACES(platform::MediaModule)
public:
    MediaPlayer* createPlayer(QObject* parent) override { return new QtMediaPlayer(parent); }
    bool available() override
    {
        QMediaPlayer probe;
        return probe.isAvailable();
    }
};

} // namespace platform

#include "QtMediaModule.moc"
