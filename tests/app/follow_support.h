// The hint follower on one screen: the game launched in-process, a party set, the screen pushed
// over the splash and played by its hints to its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_host.h"
#include "app/follower.h"
#include "engine/assets.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/game.h"

namespace follow {

struct Case {
    std::string name{};  // the test's name: letters, digits and _
    std::string screen{};
    std::vector<std::pair<std::string, std::string>> globals{};
    uint64_t seed = 1;
    // The ending the case must reach ("pop" for a screen that pops; "" for any ending).
    std::string ending{};
    // Where the follow stops, when it goes on through the screens after the first.
    std::string untilScreen{};
    std::string afterScreen{};
    // Game time before the follower gives up (a whole day takes more than a screen).
    double maxSeconds = 1200;
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

inline std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Launches the game as the headless program does.
inline void launchGame(uint64_t seed) {
    eng::setLogToStderr(false);
    eng::resetEngine(eng::Reset::Everything);
    eng::Assets::setRoot(BELLHOP_ASSET_DIR);
    eng::seedRandom(seed);
    eng::Director& d = eng::Director::instance();
    d.setOpenGLView(std::make_unique<eng::GLView>("bellhop", eng::Size(1024.f, 768.f)));
    game::useRecordingSdk();
    game::setBannerAnswer("0");
    game::startupEntry();
    eng::launchApplication(*game::application());
}

// Sets the party, opens the screen and follows its hints; the result says how it went.
inline app::FollowResult play(const Case& c, const app::FollowOptions& options = {}) {
    launchGame(c.seed);
    app::EngineHost host;
    host.runFrame();
    for (const auto& [name, value] : c.globals) {
        app::Fields out;
        host.set(name, value, out);
        bool ok = false;
        for (const auto& [k, v] : out) ok = ok || (k == "ok" && v == "true");
        EXPECT_TRUE(ok) << "set " << name << " " << value;
    }
    const std::string refused = host.requestScreen(c.screen, false);
    EXPECT_EQ(refused, "") << "push " << c.screen;
    host.runFrame();
    EXPECT_EQ(host.screen(), c.screen);
    app::FollowOptions o = options;
    if (!c.untilScreen.empty()) o.untilScreen = c.untilScreen;
    if (!c.afterScreen.empty()) o.afterScreen = c.afterScreen;
    o.maxSeconds = c.maxSeconds;
    return app::followHints(host, o);
}

inline std::string logText(const app::FollowResult& r) {
    std::string all;
    for (const std::string& line : r.log) all += "  " + line + "\n";
    return all;
}

// Follows the case and fails with what the follower saw and did.
inline void runCase(const Case& c) {
    const app::FollowResult r = play(c);
    if (std::getenv("FOLLOW_LOG"))
        std::fprintf(stderr, "%s ended %s in %.1f s\n%s", c.name.c_str(), r.ending.c_str(),
                     r.seconds, logText(r).c_str());
    EXPECT_TRUE(r.finished) << r.failure << "\nwhat it did:\n" << logText(r);
    if (r.finished && !c.ending.empty()) {
        EXPECT_EQ(r.ending.substr(0, c.ending.size()), c.ending) << logText(r);
    }
}

}  // namespace follow
