// The engine's random integers and the arc4random stand-in: ranges, seeding, replacement.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace {

// The widest range has 9 values, so 2000 draws practically cannot miss one, and the fixed seed
// gives the same draws on every run. The range 7 to 7 checks a span of one.
TEST(Random, IntegersCoverTheirRangeWithBothEndsIncluded) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 1}, {2, 10}, {-3, 3}, {7, 7}};
    eng::seedRandom(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = eng::randomInt(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
    }
}

// The generator's sequence is fixed by the standard, so the expected values hold with any
// standard library once the two words join in a written order: the first draw is the high word.
TEST(Random, IntegersJoinTwoDrawsHighWordFirst) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{INT_MIN, INT_MAX}, {0, 999999999}, {-5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        eng::seedRandom(9);
        std::mt19937 reference(9u);
        // Widened before subtracting, since INT_MAX - INT_MIN overflows an int. The full range
        // gives a span of 2^32, which needs 64 bits.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(c.hi) - c.lo) + 1;
        // Several draws in a row show that each call takes exactly two words; taking more or fewer
        // would put the reference out of step.
        for (int i = 0; i < 4; ++i) {
            // Two statements fix the order of the draws; within one expression the compiler could
            // call them either way round.
            const uint64_t high = reference();
            const uint64_t low = reference();
            // For -5 to 5 the span is 11, so the remainder 0 to 10 maps onto -5 to 5.
            const int64_t want = c.lo + static_cast<int64_t>(((high << 32) | low) % span);
            EXPECT_EQ(eng::randomInt(c.lo, c.hi), want);
        }
    }
}

TEST(Random, Arc4randomUsesAll32Bits) {
    eng::seedRandom(2);
    uint32_t ored = 0;
    // A bit that the source never sets stays 0 in the result; a 31-bit source, for example, would
    // leave the top bit clear.
    for (int i = 0; i < 200; ++i) ored |= eng::arc4random();
    EXPECT_EQ(ored, 0xffffffffu);
}

TEST(Random, ASeedRepeatsBothSources) {
    auto draw = [] {
        std::vector<uint64_t> v;
        for (int i = 0; i < 20; ++i) {
            v.push_back(static_cast<uint64_t>(eng::randomInt(0, 1000000)));
            v.push_back(eng::arc4random());
        }
        return v;
    };
    eng::seedRandom(42);
    const auto first = draw();
    eng::seedRandom(43);
    const auto other = draw();
    eng::seedRandom(42);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
}

TEST(Random, ReplacedSourcesAnswerUntilRestored) {
    eng::seedRandom(5);
    const int seededInt = eng::randomInt(0, 1000000);
    const uint32_t seededArc = eng::arc4random();
    std::vector<std::pair<int, int>> asked;
    // Captures a local by reference, so it must be removed before the test returns.
    eng::setRandomIntSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;
    });
    eng::setArc4randomSource([] { return 0xdeadbeefu; });
    EXPECT_EQ(eng::randomInt(2, 10), 10);
    EXPECT_EQ(eng::arc4random(), 0xdeadbeefu);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 10}}));
    eng::setRandomIntSource(nullptr);
    eng::setArc4randomSource(nullptr);
    // Seeding again makes the built-in sources repeat the two values drawn at the start, which
    // shows that they are back.
    eng::seedRandom(5);
    EXPECT_EQ(eng::randomInt(0, 1000000), seededInt);
    EXPECT_EQ(eng::arc4random(), seededArc);
}

}  // namespace
