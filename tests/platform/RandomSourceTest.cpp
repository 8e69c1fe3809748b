/*
 * Tests the process-wide random source after the fixture has selected the system's generator.
 * Draws must fall in [0, 1) and spread evenly, whether taken singly or by fill, with or without
 * reseeds. Reseeding must never repeat a first draw. The fixture saves the installed source on
 * construction and puts it back on destruction.
 */
#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

// The system's generator, whatever source a test installed before.
class SystemRandomSource : public ::testing::Test {
protected:
    // setRandomSource returns the source it replaces, which is kept so the destructor can hand it
    // back.
    SystemRandomSource()
        : m_previous(platform::setRandomSource(nullptr))
    {
    }
    ~SystemRandomSource() override { platform::setRandomSource(m_previous); }

private:
    platform::RandomSource* m_previous;
};

TEST_F(SystemRandomSource, DrawsStayUniformWithAndWithoutReseeds)
{
    platform::RandomSource& random = platform::randomSource();
    // Draws one at a time, and in tables of 197 as the random table is filled.
    for (const bool reseeding : {false, true}) {
        for (const bool inTables : {false, true}) {
            std::array<int, 10> buckets{};
            constexpr int Draws = 98500;
            std::array<double, 197> table{};
            for (int i = 0; i < Draws; ++i) {
                // Without tables every draw is preceded by a reseed; with tables only each refill
                // is, so one seeding yields a whole table of 197.
                if (reseeding && (!inTables || i % 197 == 0))
                    random.reseed();
                if (inTables && i % 197 == 0)
                    random.fill(table);
                const double x = inTables ? table[size_t(i % 197)] : random.uniform();
                ASSERT_GE(x, 0.0);
                ASSERT_LT(x, 1.0);
                // Because x is below 1, x * 10 truncates to a bucket index from 0 to 9.
                ++buckets[size_t(x * 10)];
            }
            for (int count : buckets) {
                // Each bucket expects 98500 / 10 = 9850 draws; with integer arithmetic the bounds
                // are 9850 * 95 / 100 = 9357 and 9850 * 105 / 100 = 10342.
                EXPECT_GT(count, Draws / 10 * 95 / 100) << "reseeding " << reseeding << " in tables " << inTables;
                EXPECT_LT(count, Draws / 10 * 105 / 100) << "reseeding " << reseeding << " in tables " << inTables;
            }
        }
    }
}

TEST_F(SystemRandomSource, AReseedNeverStartsTheSequenceOver)
{
    platform::RandomSource& random = platform::randomSource();
    std::set<double> firsts;
    for (int i = 0; i < 5000; ++i) {
        random.reseed();
        firsts.insert(random.uniform());
    }
    // 5000 distinct first draws show that no reseed put the generator back at an earlier starting
    // point.
    EXPECT_EQ(firsts.size(), 5000u);
}
