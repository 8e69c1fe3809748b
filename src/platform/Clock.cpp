#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    SystemClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

const Clock& systemClock()
{
    static const SystemClock system;
    return system;
}

const Clock*& installed()
{
    static const Clock* clock = &systemClock();
    return clock;
}

} // namespace

const Clock& clock()
{
    return *installed();
}

const Clock* setClock(const Clock* clock)
{
    const Clock* previous = installed();
    installed() = clock ? clock : &systemClock();
    return previous;
}

} // namespace platform
