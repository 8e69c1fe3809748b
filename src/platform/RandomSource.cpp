#include "platform/RandomSource.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t Mixed(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// xoshiro256++: a reseed refills the picker's 197-slot table, and pair
// identifiers reseed once each, so a deck without records draws about a
// million values at its first open; this engine makes each a few instructions.
class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed)
    {
        // Expanded by SplitMix64, which never yields the all-zero state.
        for (std::uint64_t& word : m_state) {
            seed += 0x9e3779b97f4a7c15ULL;
            word = Mixed(seed);
        }
    }
    std::uint64_t operator()()
    {
        const std::uint64_t result = std::rotl(m_state[0] + m_state[3], 23) + m_state[0];
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = std::rotl(m_state[3], 45);
        return result;
    }

private:
    std::array<std::uint64_t, 4> m_state{};
};

std::uint64_t EntropySeed()
{
    std::random_device device;
    std::uint64_t seed = 0;
    for (int i = 0; i < 2; ++i)
        seed = (seed << 32) ^ device();
    return seed;
}

// Seeded from the operating system's entropy once per process. Reading the
// entropy source costs tens of microseconds on a virtual machine, where every
// read traps, so a reseed only stirs in a counter and the monotonic clock:
// the stirring word is XOR-ed into every output, which keeps it uniform.
class SystemRandom final : public RandomSource {
public:
    SystemRandom()
        : m_engine(EntropySeed())
    {
    }
    void reseed() override
    {
        const auto now = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        m_stir = Mixed(m_stir + Mixed(++m_reseeds) + now);
    }
    // The top 53 bits as the fraction of a double: every value of the grid
    // equally likely, and none of the distribution's long double arithmetic.
    double uniform() override { return fraction(next()); }
    // Without a call through the base class per draw.
    void fill(std::span<double> out) override
    {
        for (double& x : out)
            x = fraction(next());
    }

private:
    std::uint64_t next() { return m_engine() ^ m_stir; }
    static double fraction(std::uint64_t bits) { return double(bits >> 11) * 0x1.0p-53; }

    Xoshiro256 m_engine;
    std::uint64_t m_stir = 0;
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
