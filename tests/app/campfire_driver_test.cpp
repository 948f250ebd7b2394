// The camp fire opened over the splash by a driver script and played to its end: the trace shows
// the push, the evening's last sounds and the replace with the next day's package selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The process id and the test's own prefix keep these files apart from those of other driver
// tests.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "bellhop_campfire_" + std::to_string(::getpid()) + "_" + name;
}

// A single boy's evening, every gesture at the places the scene gives its items.
std::string evening() {
    // The two globals are set before the push, so they are in place when CampFireView is created.
    std::ostringstream s;
    s << "wait 0.5\n"
         "set whichlevelSelect 1\nset charcterSelction 1\n"
         "push CampFireView\nwait 1.2\n"
         "down 0 77.52 422.4\n";
    // The finger stays down through 245 moves. x alternates between 612 and 613, so no two moves
    // in a row name the same place.
    for (int i = 0; i < 245; ++i) s << "move 0 " << 612 + i % 2 << " 219\n";
    s << "up 0 612 219\nwait 0.7\n"
         "tap 73.92 261.6\nwait 1.7\n";
    // Each entry holds a drag's start and end, since every ring stone has its own place in the
    // ring.
    const char* ringStones[] = {"222.65 192 547.15 170.4",   "238.87 156 557.07 166.8",
                                "226.25 159.6 561.58 158.4", "233.46 115.2 548.96 158.4",
                                "257.8 156 558.87 142.8",    "257.8 177.6 565.18 150"};
    for (const char* r : ringStones) s << "drag " << r << " 1\nwait 0.7\n";
    // These hold only the start; all four stones are dropped at the same point, 552 109.
    const char* smallStones[] = {"941.07 337.2", "226.25 46.8", "278.54 260.4", "548.96 423.6"};
    for (const char* r : smallStones) s << "drag " << r << " 552 109 1\nwait 0.7\n";
    // The remaining steps build on one another, so their order matters. The state is asked for
    // before the last drag because that drag leads to Level_Screen, after which the query would
    // describe the wrong scene.
    s << "drag 984.34 259.2 552 109 1\nwait 0.7\n"
         "drag 186 246 552 109 1\nwait 4.2\n"
         "drag 74.82 132 534 486 1\nwait 3.2\n"
         "drag 81.13 418.8 161 422.4 1\nwait 1.9\n"
         "drag 81.13 418.8 467.48 320.4 1\nwait 1.9\n"
         "drag 81.13 418.8 715.37 417.6 1\nwait 5.9\n"
         "tap 75.72 265.2\nwait 1.2\n"
         "tap 73.01 141.6\nwait 2.1\n"
         "tap 886 217\nwait 1.2\n"
         "drag 867.16 220.8 132.51 210 1\nwait 0.7\n"
         "drag 891.49 184.8 77.52 230.4 1\nwait 0.7\n"
         "drag 164 162 548 222 1\nwait 1.2\n"
         "drag 566 187 530 516 1\nwait 0.7\n"
         "drag 512 210 530 516 1\nwait 2.4\n"
         "tap 74.82 415.2\nwait 1.7\n"
         "tap 944 164\nwait 1.2\n"
         "tap 843 343\nwait 1.7\n"
         "state\n"
         "drag 764 234 294 260 1\n"
         "until screen Level_Screen 7\n"
         "quit\n";
    return s.str();
}

TEST(CampFireDriver, APushedEveningPlaysToTheNextDaysPackageSelection) {
    const std::string script = tempPath("script.txt"), trace = tempPath("trace.jsonl"),
                      out = tempPath("out.jsonl"), err = tempPath("err.txt");
    std::ofstream(script) << evening();
    const std::string command = std::string("'") + BELLHOP_EXE + "' --headless --script '" +
                                script + "' --trace '" + trace + "' > '" + out + "' 2> '" + err +
                                "'";
    // A failed run ends the test here, with the program's error output as the message, before any
    // answer is parsed.
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(err).rdbuf();

    std::ifstream answerLines(out);
    // The stage is checked inside the loop, so a missing state answer would skip the check
    // silently; this flag turns that into a failure.
    bool sawState = false;
    for (std::string line; std::getline(answerLines, line);) {
        const json a = json::parse(line);
        // A refused set would leave the evening with the wrong globals, so it is checked along
        // with the push and the wait.
        if (a["q"] == "until" || a["q"] == "push" || a["q"] == "set") {
            EXPECT_EQ(a["ok"], true) << a;
        }
        if (a["q"] == "state") {
            sawState = true;
            EXPECT_NE(a.dump().find("\"stage\":31"), std::string::npos) << a;
        }
    }
    EXPECT_TRUE(sawState);

    // From here on the name evening means this list and hides the function, which has already
    // written the script.
    std::vector<std::string> scenes, evening;
    std::ifstream traceLines(trace);
    for (std::string line; std::getline(traceLines, line);) {
        const json e = json::parse(line);
        if (e["ev"] == "scene") {
            scenes.push_back(e["op"].get<std::string>() + " " + e["screen"].get<std::string>());
        }
        // Scene changes and sounds share one trace in order, so the last scene seen tells where a
        // sound was played. Sounds before the push or after the replace are left out.
        if (e["ev"] == "sfx" && e["op"] == "play" && !scenes.empty() &&
            scenes.back() == "push CampFireView") {
            const std::string file = e["file"].get<std::string>();
            if (file == "fire_burning.mp3" || file == "cheer.mp3" || file == "Claping.mp3") {
                evening.push_back(file);
            }
        }
    }
    // The next two checks index from the end, so a shorter trace must stop the test first.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "push CampFireView");
    EXPECT_EQ(scenes.back(), "replace Level_Screen");
    // The comparison is exact: each of the three sounds must be played once during the scene, in
    // this order. Other sound files were filtered out above.
    EXPECT_EQ(evening, (std::vector<std::string>{"fire_burning.mp3", "cheer.mp3", "Claping.mp3"}));
}

}  // namespace
