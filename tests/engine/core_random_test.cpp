// The engine's random integers and the arc4random stand-in: ranges, seeding, replacement.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace {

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

TEST(Random, Arc4randomUsesAll32Bits) {
    eng::seedRandom(2);
    uint32_t ored = 0;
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
    eng::seedRandom(5);
    EXPECT_EQ(eng::randomInt(0, 1000000), seededInt);
    EXPECT_EQ(eng::arc4random(), seededArc);
}

}  // namespace
