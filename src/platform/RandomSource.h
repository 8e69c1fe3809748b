#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The run-time random generator: uniform reals in [0, 1). The system source
// seeds from the operating system's entropy once per process and stirs in
// something that changes at every reseed; tests install a seeded one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double uniform() = 0;
    // The next out.size() draws, in order, as uniform() would give them.
    virtual void fill(std::span<double> out)
    {
        for (double& x : out)
            x = uniform();
    }
};

RandomSource& randomSource();
// Installs a source (not owned) and returns the previous one; nullptr restores the system source.
RandomSource* setRandomSource(RandomSource* source);

} // namespace platform
