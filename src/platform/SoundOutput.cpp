/*
 * Keeps one process-wide sound output behind a function-local pointer that starts at a silent
 * instance whose playSound does nothing; setSoundOutput never leaves it null, so soundOutput can
 * always dereference it.
 */
#include "platform/SoundOutput.h"

namespace platform {
namespace {

class SilentOutput final : public SoundOutput {
public:
    void playSound(const QString&) override { }
};

SoundOutput& silent()
{
    static SilentOutput output;
    return output;
}

SoundOutput*& installed()
{
    static SoundOutput* output = &silent();
    return output;
}

} // namespace

SoundOutput& soundOutput()
{
    return *installed();
}

SoundOutput* setSoundOutput(SoundOutput* output)
{
    SoundOutput* previous = installed();
    installed() = output ? output : &silent();
    return previous;
}

} // namespace platform
