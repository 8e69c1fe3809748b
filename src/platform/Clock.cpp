#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimeZone>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    SystemClock() { m_timer.start(); }
    // Local time through the C library checks the zone file on disk at every
    // read, several times per study step; the zone is read once per run.
    QDateTime now() const override { return QDateTime::currentDateTimeUtc().toTimeZone(m_zone); }
    qint64 monotonicMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
    const QTimeZone m_zone = QTimeZone::systemTimeZone();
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
