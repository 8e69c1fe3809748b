#include "platform/RandomSource.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// The engine's output with a stirring word mixed in; a fixed word keeps every
// output uniform, and each reseed changes it.
class StirredEngine {
public:
    using result_type = std::mt19937_64::result_type;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() { return engine() ^ stir; }

    std::mt19937_64 engine;
    result_type stir = 0;
};

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t Mixed(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Seeded from the operating system's entropy once per process. Reading the
// entropy source costs tens of microseconds on a virtual machine, where every
// read traps, so a reseed only stirs in a counter and the monotonic clock.
class SystemRandom final : public RandomSource {
public:
    SystemRandom()
    {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        m_stirred.engine.seed(seed);
    }
    void reseed() override
    {
        const auto now = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        m_stirred.stir = Mixed(m_stirred.stir + Mixed(++m_reseeds) + now);
    }
    // The top 53 bits as the fraction of a double: every value of the grid
    // equally likely, and none of the distribution's long double arithmetic.
    double uniform() override { return fraction(m_stirred()); }
    // Without a call through the base class per draw.
    void fill(std::span<double> out) override
    {
        for (double& x : out)
            x = fraction(m_stirred());
    }

private:
    static double fraction(std::uint64_t bits) { return double(bits >> 11) * 0x1.0p-53; }

    StirredEngine m_stirred;
    std::uint64_t m_reseeds = 0;
};

RandomSource& systemRandom()
{
    static SystemRandom system;
    return system;
}

RandomSource*& installed()
{
    static RandomSource* source = &systemRandom();
    return source;
}

} // namespace

RandomSource& randomSource()
{
    return *installed();
}

RandomSource* setRandomSource(RandomSource* source)
{
    RandomSource* previous = installed();
    installed() = source ? source : &systemRandom();
    return previous;
}

} // namespace platform
