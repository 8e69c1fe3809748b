#pragma once

#include "platform/gui/MediaPlayer.h"

#include <QtPlugin>

namespace platform {

// What the media module gives the program. The module alone links the media
// framework, whose libraries take long to load, so a start that plays nothing
// never loads them.
class MediaModule {
public:
    virtual ~MediaModule() = default;
    virtual MediaPlayer* createPlayer(QObject* parent) = 0;
    // Whether the media framework finds a backend on this machine.
    virtual bool available() = 0;
};

// The module in the file; nullptr, after saying why on standard error, when it
// cannot be loaded. Media then does not play; everything else works.
MediaModule* loadMediaModule(const QString& file);
// The program's module, loaded on the first call.
MediaModule* mediaModule();

} // namespace platform

#define QV_MEDIA_MODULE_IID "quorvane.MediaModule/1"
Q_DECLARE_INTERFACE(platform::MediaModule, QV_MEDIA_MODULE_IID)
