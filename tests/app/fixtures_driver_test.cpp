// The wash basin played by a driver script: pushed over the splash, four pours, the sponge's
// rubbing, and its pop; the state answers the pours and the trace shows the scene changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver_run.h"

namespace {

using nlohmann::json;

std::string washBasinScript() {
    const double spots[4][2] = {{500, 289}, {216, 477}, {489, 644}, {735, 469}};
    const double dirt[4][2] = {{261.408356, 494.40036},
                               {741.859253, 482.40033},
                               {521.915466, 669.600403},
                               {497.577454, 288.000275}};
    std::ostringstream s;
    s << "push Wash_Basin_view\nwait 1.1\nstate\n";
    // Straight onto each spot: a path across the basin could pour another on the way.
    for (const auto& p : spots) {
        s << "down 0 911 187\nmove 0 " << p[0] << ' ' << p[1] << "\nup 0 " << p[0] << ' ' << p[1]
          << "\nwait 3\n";
    }
    s << "wait 2.1\nstate\ndown 0 880 139\n";
    // The hit box lies 20 above the finger; 245 moves clear a patch, the fourth ends the step.
    for (int i = 0; i < 4; ++i) {
        for (int m = 0; m < 245; ++m) {
            s << "move 0 " << dirt[i][0] + 0.5 * (m % 2) << ' ' << dirt[i][1] - 20 << '\n';
        }
    }
    s << "up 0 512 300\nstate\nuntil screen loading_screen 8\nquit\n";
    return s.str();
}

TEST(FixturesDriver, APushedWashBasinIsPlayedToItsPop) {
    const driver_run::Run run = driver_run::runScript("fixtures", washBasinScript());
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const json& a : run.answersTo("push")) EXPECT_EQ(a["ok"], true) << a;
    for (const json& a : run.answersTo("until")) EXPECT_EQ(a["ok"], true) << a;
    const std::vector<json> states = run.answersTo("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["screen"], "Wash_Basin_view");
    EXPECT_EQ(states[0]["stage"], 1);
    EXPECT_EQ(states[0]["pourCount"], 0);
    EXPECT_EQ(states[1]["stage"], 4);
    EXPECT_EQ(states[1]["pourCount"], 4);
    EXPECT_EQ(states[2]["stage"], 6);

    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"run loading_screen 1", "push Wash_Basin_view 2",
                                        "pop loading_screen 1"}));
    int drops = 0, loops = 0, cheers = 0;
    for (const json& e : run.trace) {
        if (e["ev"] != "sfx" || e["op"] != "play") continue;
        drops += e["file"] == "drop.mp3" ? 1 : 0;
        loops += e["file"] == "rubbing_soap.mp3" ? 1 : 0;
        cheers += e["file"] == "cheer.mp3" ? 1 : 0;
    }
    EXPECT_EQ(drops, 4);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(cheers, 1);
}

}  // namespace
