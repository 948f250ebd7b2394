// The option parser both programs share: its messages name the option and the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/option_values.h"

namespace {

// Feeds argument lists to the shared option parser and compares the exact error texts and the
// stored fields. Settings receives the values: sharedOptions builds an option list around one, and
// parseOptions walks the arguments and writes through that list. The helper errorOf adds a size
// option and turns a thrown OptionError into its text, so a table can hold good and bad lists side
// by side.
struct Settings {
    std::string script, trace, banner = "0", assets;
    uint64_t seed = 1;
    int w = 0, h = 0;
};

// Gives an empty string when the arguments parse. The mode is a flag accepted besides the options:
// "--headless" passes when it is the mode and is unknown when no mode is given.
std::string errorOf(const std::vector<std::string>& args, std::string_view mode = {}) {
    Settings s;
    std::vector<app::Option> options = app::sharedOptions(s);
    // The lambda keeps a reference to s, so the list must not outlive the settings.
    options.push_back(
        {"--size", [&s](const std::string& v) { return app::takeSize(v, s.w, s.h); }});
    try {
        app::parseOptions(args, options, mode);
    } catch (const app::OptionError& e) {
        return e.what();
    }
    return "";
}

TEST(OptionParser, MessagesNameTheOptionAndTheValue) {
    struct Case {
        std::vector<std::string> args;
        std::string_view mode;
        const char* message;
    };
    const Case cases[] = {
        {{"--seed", "7", "--size", "3x4"}, {}, ""},
        {{"--headless", "--seed", "7"}, "--headless", ""},
        {{"--headless"}, {}, "unknown option \"--headless\""},
        {{"--seed"}, {}, "--seed needs a value"},
        {{"--seed", "-1"}, {}, "bad value for --seed: \"-1\" (a whole number from 0 up)"},
        {{"--size", "3x"}, {}, "bad value for --size: \"3x\" (WxH in whole pixels, both above 0)"},
        {{"--assets", "/nonexistent/bellhop"},
         {},
         "bad value for --assets: \"/nonexistent/bellhop\" (not a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(errorOf(c.args, c.mode), c.message);
    }
}

TEST(OptionParser, SharedOptionsSetTheirFields) {
    Settings s;
    app::parseOptions({"--script", "a.txt", "--trace", "-", "--seed", "9", "--banner", "x",
                       "--assets", BELLHOP_ASSET_DIR},
                      app::sharedOptions(s));
    EXPECT_EQ(s.script, "a.txt");
    EXPECT_EQ(s.trace, "-");
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.banner, "x");
    EXPECT_EQ(s.assets, BELLHOP_ASSET_DIR);
}

}  // namespace
