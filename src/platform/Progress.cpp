/*
 * Keeps the one installed Progress, and falls back to a NoProgress that shows nothing and lets
 * every advance go on. Callers of progress() therefore never meet a null pointer.
 */
#include "platform/Progress.h"

namespace platform {
namespace {

class NoProgress final : public Progress {
public:
    void start(const QString&, const QString&, qint64) override { }
    bool advance(qint64) override { return true; }
    void finish() override { }
};

Progress& none()
{
    static NoProgress progress;
    return progress;
}

Progress*& installed()
{
    static Progress* progress = &none();
    return progress;
}

} // namespace

Progress& progress()
{
    return *installed();
}

Progress* setProgress(Progress* progress)
{
    Progress* previous = installed();
    installed() = progress ? progress : &none();
    return previous;
}

} // namespace platform
