// The button-panel repair played by a driver script: the lift ride opened directly for a single
// guest, the first repair spot, the whole repair, and on into the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver_run.h"
#include "repairs_scripts.h"

namespace {

using nlohmann::json;

TEST(RepairsDriver, TheButtonPanelFromTheLiftRideIntoTheRoom) {
    const std::string script = std::string(R"(
set whichlevelSelect 1
set charcterSelction 1
replace LiftMovementView
wait 9.2
tap 213 151                      # the first repair spot
until screen ButtonFixing 1
state
)") + repairs_script::kButtonPanel +
                               R"(
state
until screen LiftMovementView 6
until screen RoomCleaningView 14
quit
)";
    const driver_run::Run run = driver_run::runScript("repairs", script);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const json& a : run.answersTo("until")) EXPECT_EQ(a["ok"], true) << a;
    const std::vector<json> states = run.answersTo("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["stage"], 10);
    EXPECT_EQ(states[1]["stage"], 34);  // the fourth screw back in: the finale runs

    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"run loading_screen 1", "replace LiftMovementView 1",
                                        "push ButtonFixing 2", "pop LiftMovementView 1",
                                        "replace RoomCleaningView 1"}));
    // Eight screw turns, the wood sound at the old button and twice as the new one settles.
    int turns = 0, wood = 0;
    for (const json& e : run.trace) {
        if (e["ev"] != "sfx" || e["op"] != "play") continue;
        turns += e["file"] == "K271_screw_rotate.mp3" ? 1 : 0;
        wood += e["file"] == "button_touch_Wood.mp3" ? 1 : 0;
    }
    EXPECT_EQ(turns, 8);
    EXPECT_EQ(wood, 3);
}

}  // namespace
