// The headless program's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless.h"

namespace {

using app::parseHeadlessOptions;
using Args = std::vector<std::string>;

// Checks the defaults with only the mode flag given, then every option at once, then the monkey
// count alone and beside a script. The flag may come first, come last or be left out.
TEST(HeadlessOptions, DefaultsAndEveryOptionTakeEffect) {
    const app::HeadlessOptions d = parseHeadlessOptions({"--headless"});
    EXPECT_EQ(d.script, "");
    EXPECT_EQ(d.trace, "-");
    EXPECT_EQ(d.seed, app::kDefaultSeed);
    EXPECT_EQ(d.frameWidth, 1024);
    EXPECT_EQ(d.frameHeight, 768);
    EXPECT_EQ(d.banner, "0");
    EXPECT_EQ(d.assets, "");
    EXPECT_FALSE(d.monkey.has_value());

    const app::HeadlessOptions o = parseHeadlessOptions(
        {"--script", "day.txt", "--trace", "out.jsonl", "--seed", "18446744073709551615", "--frame",
         "1920x1080", "--banner", "100", "--assets", BELLHOP_ASSET_DIR, "--headless"});
    EXPECT_EQ(o.script, "day.txt");
    EXPECT_EQ(o.trace, "out.jsonl");
    // This is 2^64 - 1, the largest value a 64-bit seed can hold.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frameWidth, 1920);
    EXPECT_EQ(o.frameHeight, 1080);
    EXPECT_EQ(o.banner, "100");
    EXPECT_EQ(o.assets, BELLHOP_ASSET_DIR);

    const app::HeadlessOptions m = parseHeadlessOptions({"--headless", "--monkey", "0"});
    // An empty optional never equals a number, so this also proves that a count of 0 differs from
    // no count at all.
    EXPECT_EQ(m.monkey, 0);
    const app::HeadlessOptions both =
        parseHeadlessOptions({"--monkey", "10", "--script", "day.txt"});  // the script first
    EXPECT_EQ(both.monkey, 10);
    EXPECT_EQ(both.script, "day.txt");
    EXPECT_EQ(parseHeadlessOptions({"--banner", "--seed"}).banner,
              "--seed");  // a value, not an option
}

TEST(HeadlessOptions, BadOptionsAndValuesAreRefused) {
    // The seed ending in 616 is 2^64, one more than the largest accepted seed. "0x768" has a width
    // of 0, and "1024x768x2" has text left over after a valid size. The last three lists end
    // before the value their option needs.
    const Args bad[] = {
        {"--window"},
        {"-h"},
        {"headless"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "x"},
        {"--seed", "12three"},
        {"--seed", "18446744073709551616"},
        {"--frame", "1024"},
        {"--frame", "0x768"},
        {"--frame", "1024x-768"},
        {"--frame", "1024x"},
        {"--frame", "axb"},
        {"--frame", "1024.5x768"},
        {"--frame", "1024x768x2"},
        {"--monkey", "-5"},
        {"--monkey", "1.5"},
        {"--monkey", ""},
        {"--assets", "/nonexistent/bellhop-assets"},
        {"--assets", BELLHOP_ASSET_DIR "/missing"},
        {"--script"},
        {"--trace"},
        {"--banner"},
    };
    for (const Args& args : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        // Only an OptionError passes; an exception of another type fails the case.
        EXPECT_THROW(parseHeadlessOptions(args), app::OptionError);
    }
}

}  // namespace
