#pragma once

#include <QString>

// Where code below the windows plays a short sound (a cheer or a jeer): the
// answer window installs its media player; until then, and in tests that
// install nothing, sounds go nowhere.
namespace platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Opens the file and starts it playing without waiting. Failures are the
    // output's own affair: the caller goes on either way.
    virtual void playSound(const QString& file) = 0;
};

SoundOutput& soundOutput();
// Installs an output (not owned) and returns the previous one; nullptr restores
// the silent one.
SoundOutput* setSoundOutput(SoundOutput* output);

} // namespace platform
