// The pool played by a driver script through the headless program: pushed over the splash,
// played from the dustbin to the ice box, and popped back; the trace shows the scene changes and
// the state answers the pool's counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver_run.h"

namespace {

using nlohmann::json;

// A place in the coordinates the driver script uses, kept as doubles so that offsets can be added
// before it is printed.
struct Point {
    double x, y;
};

// Writes "x y" as the script's commands expect it. The stream's default of six significant digits
// is enough for these places: 483.15 + 100 prints as 583.15.
std::string at(Point p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

// Builds the whole script in the order the pool is played. A wait follows each group of gestures
// before the next group begins, and six state queries mark the points whose stages the test
// compares, so adding or removing a query shifts its table.
std::string poolScript() {
    const Point garbage[9] = {{484.06, 90.0},  {344.34, 284.4}, {504.79, 322.8},
                              {665.24, 206.4}, {668.85, 308.4}, {804.06, 100.8},
                              {171.27, 128.4}, {867.16, 262.8}, {446.2, 212.4}};
    const Point leaves[6] = {{205.52, 273.6}, {406.54, 339.6}, {310.99, 176.4},
                             {577.8, 266.4},  {581.41, 86.4},  {101.86, 214.8}};
    const Point patchBoxes[4] = {{483.15, 242.4}, {68.51, 36.0}, {795.94, 325.2}, {710.31, 32.4}};
    const int strokes[4] = {62, 62, 62, 52};
    std::ostringstream s;
    s << "set whichlevelSelect 2\nset charcterSelction 1\nset CoupleVar 2\n";
    s << "push Swimming_Pool\nwait 0.1\nstate\n";
    s << "tap 298.37 631.2\nwait 1.2\n";
    // Nine separate drags, each with its own press and release, all ending at the same place. The
    // last number is the count of move steps.
    for (const Point& g : garbage) s << "drag " << at(g) << " 293.86 578.4 5\n";
    s << "state\nwait 3.2\n";
    // One press is held across all six leaves and released only after the last. The finger goes
    // 100 to the right of each listed place, so the first move is to 305.52 273.6.
    s << "down 0 896.9 194.4\n";
    for (const Point& l : leaves) s << "move 0 " << at({l.x + 100.0, l.y}) << "\n";
    s << "up 0 500 500\nwait 2.2\nstate\n";
    s << "tap 320.9 93.6\nwait 3.2\n";
    s << "down 0 946.48 212.4\n";
    for (int i = 0; i < 4; ++i) {
        for (int m = 0; m < strokes[i]; ++m) {
            // The remainder shifts x by 1 on every second move, so the finger keeps moving over a
            // patch: the first patch gets 583.15, 584.15, 583.15 and so on, at y 312.4. The four
            // patches take 62 + 62 + 62 + 52 = 238 moves under one press.
            s << "move 0 " << at({patchBoxes[i].x + 100.0 + m % 2, patchBoxes[i].y + 70.0}) << "\n";
        }
    }
    s << "up 0 500 500\nwait 3.2\nstate\n";
    s << "drag 956.39 447.6 321.8 87.6\nwait 1.2\n";
    s << "tap 457.01 374.4\nwait 2.2\n";
    s << "drag 836.51 219.6 421.86 414\nwait 7.2\n";    // chisel
    s << "drag 836.51 219.6 421.86 414\nwait 7.2\n";    // glue
    s << "drag 816.51 219.6 421.86 414\nwait 3.7\n";    // new tile
    s << "drag 914.93 181.2 592.82 198.8\nwait 5.2\n";  // hose
    s << "tap 891.49 507.6\nwait 2.2\n";                // the chair
    s << "drag 765.94 208.8 624.37 247.2\nwait 4.2\n";  // crack 1
    s << "drag 765.94 208.8 755.97 374.4\nwait 8.2\nstate\n";
    s << "drag 233.72 588 864.45 613.2\nwait 2.2\n";  // first umbrella
    s << "drag 203.72 588 656.23 651.6\nwait 6.7\n";  // the drawn drink
    s << "drag 233.72 588 889.69 608.4\nwait 2.2\n";  // second umbrella
    s << "drag 203.72 588 647.21 253.2\nwait 2.2\n";
    s << "drag 203.72 588 364.17 234\nwait 2.2\n";
    s << "drag 203.72 588 511.1 120\nwait 2.2\n";
    s << "drag 203.72 588 491.27 612\nwait 1.2\nstate\n";  // the ice box
    // Waits at most 3 seconds for the pool to give way to the loading screen; a failed wait would
    // end the run with a nonzero status.
    s << "until screen loading_screen 3\nquit\n";
    return s.str();
}

TEST(PoolDriver, PushedPoolIsPlayedToItsPop) {
    const driver_run::Run run = driver_run::runScript("pool", poolScript());
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* q : {"until", "push", "set"}) {
        for (const json& a : run.answersTo(q)) EXPECT_EQ(a["ok"], true) << a;
    }
    const std::vector<json> states = run.answersTo("state");
    // Must hold before the loop below, which indexes all six answers.
    ASSERT_EQ(states.size(), 6u);
    const int stages[6] = {0, 2, 6, 11, 32, 59};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(states[i]["screen"], "Swimming_Pool") << states[i];
        EXPECT_EQ(states[i]["stage"], stages[i]) << states[i];
    }
    // No drink is drawn at the start. By the last query it is one of 0, 1 or 2, and the test
    // accepts whichever was drawn.
    EXPECT_EQ(states[0]["drink"], -1);
    EXPECT_EQ(states[1]["thrown"], 9);
    EXPECT_EQ(states[2]["caught"], 6);
    EXPECT_EQ(states[4]["sprayed"], 2);
    EXPECT_GE(states[5]["drink"], 0);
    EXPECT_LE(states[5]["drink"], 2);

    const std::vector<std::string> scenes = run.scenes();
    ASSERT_GE(scenes.size(), 3u);
    // Only the first three changes are compared, so scenes that follow the pop do not matter. The
    // size check above keeps begin() + 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 3),
              (std::vector<std::string>{"run loading_screen 1", "push Swimming_Pool 2",
                                        "pop loading_screen 1"}));
}

}  // namespace
