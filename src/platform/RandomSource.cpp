#include "platform/RandomSource.h"

#include <random>

namespace platform {
namespace {

class SystemRandom final : public RandomSource {
public:
    SystemRandom() { reseed(); }
    void reseed() override
    {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        m_engine.seed(seed);
    }
    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937_64 m_engine;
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
