#pragma once

#include <QDateTime>

namespace platform {

// The wall clock and a monotonic clock; tests install a fake.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start, never going back.
    virtual qint64 monotonicMs() const = 0;
};

const Clock& clock();
// Installs a clock (not owned) and returns the previous one; nullptr restores the system clock.
const Clock* setClock(const Clock* clock);

} // namespace platform
