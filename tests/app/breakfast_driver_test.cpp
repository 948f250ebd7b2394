// A cooking scene played by a driver script through the headless program: pushed over the room,
// played to its pop; the trace shows the push and the pop, the state query the scene's steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "bellhop_breakfast_" + std::to_string(::getpid()) + "_" + name;
}

// The waits leave each step time to finish before the next gesture. The state query stands before
// the wait for the room because it describes the running scene, which after the pop would no
// longer be FoodView2.
constexpr const char* kScript = R"(
replace RoomCleaningView
push FoodView2
wait 0.8
drag 800.45 267.6 305.58 458.4   # the egg into the pan
wait 9.8                         # the clock turns
drag 420 230 803.16 244.8        # the pan onto the plate
wait 2.9
drag 256.9 274.8 908.62 258      # the upper slice of bread
wait 0.9
drag 278.54 244.8 908.62 258     # the other slice
wait 3.0
drag 341.63 271.2 759.89 345.6   # the glass under the spout
wait 0.8
tap 838.31 408                   # the machine's button
wait 3.4
drag 749.07 298.8 341.63 271.2   # the full glass back
state
until screen RoomCleaningView 4
globals
quit
)";

TEST(BreakfastDriver, AScriptedFriedEggPlaysToItsPopOverTheRoom) {
    const std::string script = tempPath("script.txt"), trace = tempPath("trace.jsonl"),
                      out = tempPath("out.jsonl"), err = tempPath("err.txt");
    std::ofstream(script) << kScript;
    // The paths are quoted for the shell. Standard output carries one JSON answer per line and is
    // parsed below, so standard error goes to its own file.
    const std::string command = std::string("'") + BELLHOP_EXE + "' --headless --script '" +
                                script + "' --trace '" + trace + "' > '" + out + "' 2> '" + err +
                                "'";
    // Stops the test on a failed run, before its output is parsed, and prints what the program
    // wrote to standard error.
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(err).rdbuf();

    // If a query gets no answer its variable stays null and dumps as "null", so the searches below
    // fail instead of passing unnoticed.
    json state, globals;
    std::ifstream answerLines(out);
    for (std::string line; std::getline(answerLines, line);) {
        const json a = json::parse(line);
        if (a["q"] == "until" || a["q"] == "push") {
            EXPECT_EQ(a["ok"], true) << a;
        }
        if (a["q"] == "state") state = a;
        if (a["q"] == "globals") globals = a;
    }
    EXPECT_NE(state.dump().find("\"stage\":13"), std::string::npos) << state;
    // Matches the start of the array: the second entry is 1 and its neighbours are 0. Later
    // entries are not checked.
    EXPECT_NE(globals.dump().find("\"FoodViewCmplt\":[0,1,0"), std::string::npos) << globals;

    std::vector<std::string> scenes;
    std::ifstream traceLines(trace);
    for (std::string line; std::getline(traceLines, line);) {
        const json e = json::parse(line);
        if (e["ev"] == "scene") {
            scenes.push_back(e["op"].get<std::string>() + " " + e["screen"].get<std::string>() +
                             " " + std::to_string(e["depth"].get<int>()));
        }
    }
    // Guards the end() - 2 below. Only the last two changes are compared, so the scenes before the
    // push do not matter.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 2, scenes.end()),
              (std::vector<std::string>{"push FoodView2 2", "pop RoomCleaningView 1"}));
}

}  // namespace
