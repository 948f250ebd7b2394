// A single guest's arrival played by a driver script through the headless program: the trace
// shows the day's scene changes from the splash to the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "arrival_scripts.h"
#include "driver_run.h"

namespace {

using nlohmann::json;

const std::string kScript = arrival_script::kRoadIntoTheRoom + R"(
globals
quit
)";

TEST(ArrivalDriver, AScriptedSingleGuestRidesFromTheSplashIntoTheRoom) {
    const driver_run::Run run = driver_run::runScript("arrival", kScript);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const json& a : run.answersTo("until")) EXPECT_EQ(a["ok"], true) << a;
    std::ostringstream g;
    for (const json& a : run.answersTo("globals")) g << a;
    EXPECT_NE(g.str().find("\"Which_Room\":2"), std::string::npos) << g.str();
    EXPECT_NE(g.str().find("\"Which_bed\":4"), std::string::npos) << g.str();
    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{
                  "run loading_screen 1", "replace MainScreen 1", "replace Level_Screen 1",
                  "replace ReceptionView 1", "replace LiftView 1", "replace LiftMovementView 1",
                  "push ButtonFixing 2", "pop LiftMovementView 1", "replace RoomCleaningView 1"}));
}

}  // namespace
