// The room played by a driver script: the arrival's road into the double VIP room, whose seed
// draws the makeover first, the four new furnishings and the first wish's push.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arrival_scripts.h"
#include "driver_run.h"

namespace {

using nlohmann::json;

// Seed 6 draws phase order 2 for this road: the room is made over first.
const std::string kSeed = "--seed 6";

const std::string kScript = arrival_script::kRoadIntoTheRoom + R"(
frames 2
state
wait 1.2
tap 343 411     # the curtain
wait 0.6
tap 295 634     # its first thumbnail
wait 1.1
tap 709 253     # the bedsheet
wait 0.6
tap 575 148
wait 1.1
tap 665 438     # the lamp
wait 0.6
tap 545 668
wait 1.1
tap 832 358     # the pillow
wait 0.6
tap 938 448
wait 5.6
state
tap 393 588     # the first wish
until screen FoodView2 2
quit
)";

TEST(RoomDriver, TheRoadIntoARoomMadeOverFirstAndItsFirstWish) {
    const driver_run::Run run = driver_run::runScript("room", kScript, kSeed);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const json& a : run.answersTo("until")) EXPECT_EQ(a["ok"], true) << a;
    const std::vector<json> states = run.answersTo("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].dump().find("\"phaseOrder\":2") != std::string::npos, true) << states[0];
    EXPECT_NE(states[1].dump().find("\"itemsChanged\":4"), std::string::npos) << states[1];
    EXPECT_NE(states[1].dump().find("\"makeoverOn\":0"), std::string::npos) << states[1];
    const std::vector<std::string> scenes = run.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "replace RoomCleaningView 1");
    EXPECT_EQ(scenes.back(), "push FoodView2 2");
    // The makeover's sounds in the trace: a tap and four thumbnails per item, a chime per
    // choice, the bubble's growth and its tap.
    int taps = 0, entries = 0, pops = 0;
    bool inRoom = false;
    for (const json& e : run.trace) {
        if (e["ev"] == "scene") inRoom = e.value("screen", "") == "RoomCleaningView";
        if (!inRoom || e["ev"] != "sfx" || e.value("op", "") != "play") continue;
        const std::string file = e.value("file", "");
        taps += file == "tapbutton.mp3" ? 1 : 0;
        entries += file == "Entry_SFX.mp3" ? 1 : 0;
        pops += file == "pop_up_open.mp3" ? 1 : 0;
    }
    EXPECT_EQ(taps, 9);
    EXPECT_EQ(entries, 16);
    EXPECT_EQ(pops, 1);
}

}  // namespace
