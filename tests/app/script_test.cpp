// The script runner against a recording host: frames, input timing, background, answers and the
// protocol's errors.
#include "app/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app::Fields;
using app::ScriptRunner;
using app::TouchPhase;
using nlohmann::json;

// Records input with the frame it was dispatched in; the screen and the end follow the frame
// count.
class FakeHost : public app::ScriptHost {
  public:
    // The count goes up before the end is checked, so with endAt = 10 the tenth frame is the one
    // that ends the program and frameCount() then reads 10. Once set, endedNow stays set.
    void runFrame() override {
        ++frames;
        if (endAt && frames >= endAt) endedNow = true;
    }
    // The frame in the entry is the number of frames already finished, so input sent ahead of the
    // first frame is logged @0. A tap therefore reads as down @0 and up @1: one whole frame runs
    // between them.
    void touch(TouchPhase phase, int id, double x, double y) override {
        const char* p = phase == TouchPhase::Down   ? "down"
                        : phase == TouchPhase::Move ? "move"
                                                    : "up";
        log.push_back(std::string(p) + " " + std::to_string(id) + " " + num(x) + " " + num(y) +
                      " @" + std::to_string(frames));
    }
    void key(int code) override {
        log.push_back("key " + std::to_string(code) + " @" + std::to_string(frames));
    }
    void enterBackground() override { log.push_back("background"); }
    void enterForeground() override { log.push_back("foreground"); }
    // The brackets make blanks at either end of the text visible in the log, so a case can show
    // that they were trimmed.
    void setBanner(const std::string& text) override { log.push_back("banner [" + text + "]"); }
    uint64_t frameCount() const override { return frames; }
    bool ended() const override { return endedNow; }
    // The screen depends on the frame count alone: with screenAt = 75 the name changes as soon as
    // frame 75 has run, with no call to switch it.
    std::string screen() const override {
        return screenAt && frames >= screenAt ? "MainScreen" : "loading_screen";
    }
    // A field's second half is JSON text that goes into the answer as it stands. Here null becomes
    // a JSON null, while a string value has to bring its own quotes, as in state().
    void dump(Fields& out) override { out.emplace_back("tree", "null"); }
    void find(const std::string& picture, Fields& out) override {
        log.push_back("find " + picture);
        out.emplace_back("nodes", "[]");
    }
    void globals(Fields& out) override { out.emplace_back("values", R"({"LEVELNO":0})"); }
    void stack(Fields& out) override { out.emplace_back("scenes", "[]"); }
    void state(Fields& out) override { out.emplace_back("screen", "\"loading_screen\""); }

    // A stream prints the shortest form at its default six significant digits, 25 or 767.5, where
    // std::to_string would give 25.000000. The expected log entries rely on that.
    static std::string num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    uint64_t frames = 0;
    uint64_t endAt = 0;     // the program ends in this frame (0: never)
    uint64_t screenAt = 0;  // the title runs from this frame on (0: never)
    bool endedNow = false;
    std::vector<std::string> log;
};

// A script run with its exit status, answers and error output.
struct ScriptRun {
    // 0 when the script ran to its end, to quit or to the end of the program; 1 when an until
    // failed; 2 when a line was refused.
    int status = 0;
    std::vector<json> answers;
    std::string err;
};

// Rewinding makes everything written so far readable from the start, and is also the repositioning
// that C requires between writing to a stream and reading from it. The file stays open; closing it
// is left to the caller.
std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

// Runs a whole script against the given host and collects what the runner wrote. The host is the
// caller's and keeps its frames and log afterwards, so a second run on the same host carries on
// from the first one's count.
ScriptRun runScript(FakeHost& host, const std::string& script,
                    const std::function<void(ScriptRunner&)>& setup = {}) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ScriptRunner runner(host, out);
    // Has to come before run(), so that the added commands are known when their lines are reached.
    if (setup) setup(runner);
    std::istringstream in(script);
    ScriptRun r;
    r.status = runner.run(in, err);
    std::istringstream lines(readAll(out));
    // Each output line must be a complete JSON value: json::parse throws on anything else, which
    // fails the test that called.
    for (std::string line; std::getline(lines, line);) r.answers.push_back(json::parse(line));
    r.err = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return r;
}

TEST(ScriptRunner, EachCommandRunsItsFramesWithInputAtTheStartOfTheRightFrame) {
    struct Case {
        const char* line;
        // Frames the command runs in total, including those for the down and the up of a gesture.
        uint64_t frames;
        std::vector<std::string> log;
    };
    // In the four-step drag, step k lands at k/4 of the way, so step 1 is at 25, 12.5 and step 4
    // at the target. With the down and the up that makes 4 + 2 = 6 frames. A rub swings between
    // the offset point and the start, beginning with the offset one, and lifts wherever the last
    // step left the finger: after 3 steps that is 105, 95.
    const Case cases[] = {
        {"down 3 10 20", 1, {"down 3 10 20 @0"}},
        {"move -1 0.25 767.5", 1, {"move -1 0.25 767.5 @0"}},
        {"up 2 1024 0", 1, {"up 2 1024 0 @0"}},
        {"key 6", 1, {"key 6 @0"}},
        {"tap 512 384", 2, {"down 0 512 384 @0", "up 0 512 384 @1"}},
        {"drag 0 0 100 50 4",
         6,
         {"down 0 0 0 @0", "move 0 25 12.5 @1", "move 0 50 25 @2", "move 0 75 37.5 @3",
          "move 0 100 50 @4", "up 0 100 50 @5"}},
        {"drag 1 1 2 2 0", 2, {"down 0 1 1 @0", "up 0 2 2 @1"}},
        {"rub 100 100 5 -5 3",
         5,
         {"down 0 100 100 @0", "move 0 105 95 @1", "move 0 100 100 @2", "move 0 105 95 @3",
          "up 0 105 95 @4"}},
        {"wait 0.5", 30, {}},
        {"wait 0.01", 1, {}},   // 0.6 frames round to 1
        {"wait 0.008", 0, {}},  // 0.48 frames round to 0
        {"frames 7", 7, {}},
        {"frames 0", 0, {}},
        {"dump", 0, {}},
        {"find hand.png", 0, {"find hand.png"}},
        {"globals", 0, {}},
        {"stack", 0, {}},
        {"state", 0, {}},
        {"banner 90", 0, {"banner [90]"}},
        {"banner  a b  # not the comment", 0, {"banner [a b]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new host for each case, since the expected frame numbers count from 0 and the log must
        // hold this command's input only.
        FakeHost host;
        const ScriptRun r = runScript(host, std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(host.frames, c.frames);
        EXPECT_EQ(host.log, c.log);
        // Commands that run no frame answer too.
        ASSERT_EQ(r.answers.size(), 1u);
    }

    FakeHost host;
    runScript(host, "drag 0 0 10 10\n");
    EXPECT_EQ(host.frames, 22u);  // 20 steps by default
    // One for the down and 20 for the moves have run before the up is sent, hence @21, and the
    // up's own frame makes 22.
    EXPECT_EQ(host.log.back(), "up 0 10 10 @21");
}

TEST(ScriptRunner, AnswersOneLinePerCommandWithTimeFrameAndQueryFields) {
    FakeHost host;
    const ScriptRun r = runScript(host,
                                  "# launch\n"
                                  "\n"
                                  "frames 100   # a comment after a command\n"
                                  "tap 1 2\n"
                                  "globals\n"
                                  "find x.png\n"
                                  "dump\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 5u);  // none for the comment and the blank line
    // The time is the frame count over 60, to three decimals: 100 / 60 = 1.667. Comparing parsed
    // values ignores the order of the keys.
    EXPECT_EQ(r.answers[0], json::parse(R"({"q":"frames","t":1.667,"f":100})"));
    EXPECT_EQ(r.answers[1]["q"], "tap");
    EXPECT_EQ(r.answers[1]["f"], 102);
    EXPECT_EQ(r.answers[2]["values"], json::parse(R"({"LEVELNO":0})"));
    EXPECT_EQ(r.answers[3]["nodes"], json::array());
    EXPECT_TRUE(r.answers[4].contains("tree"));
    // The raw line keeps the protocol's order of keys.
    FakeHost raw;
    std::FILE* out = std::tmpfile();
    ScriptRunner runner(raw, out);
    // A single line can be run without run(), and its answer goes to the same output.
    runner.runLine("wait 1");
    EXPECT_EQ(readAll(out), "{\"q\":\"wait\",\"t\":1.000,\"f\":60}\n");
    std::fclose(out);
}

TEST(ScriptRunner, InTheBackgroundNoFrameRunsAndInputIsIgnored) {
    FakeHost host;
    const ScriptRun r = runScript(host,
                                  "frames 2\n"
                                  "background\n"
                                  "background\n"
                                  "tap 1 1\n"
                                  "down 0 1 1\n"
                                  "key 6\n"
                                  "wait 5\n"
                                  "drag 0 0 9 9\n"
                                  "rub 1 1 2 2 50\n"
                                  "state\n"
                                  "foreground\n"
                                  "foreground\n"
                                  "tap 3 3\n");
    EXPECT_EQ(r.status, 0);
    // Two frames before the background and two for the last tap; the wait of 5 seconds in between
    // adds none.
    EXPECT_EQ(host.frames, 4u);
    // The repeated background and foreground lines do not reach the host a second time, and none
    // of the input sent in between is kept for later.
    EXPECT_EQ(host.log, (std::vector<std::string>{"background", "foreground", "down 0 3 3 @2",
                                                  "up 0 3 3 @3"}));
    ASSERT_EQ(r.answers.size(), 13u);
    // From the first background line to the first foreground line the frame count stands still,
    // though each line is still answered.
    for (size_t i = 1; i < 11; ++i) EXPECT_EQ(r.answers[i]["f"], 2) << i;
}

TEST(ScriptRunner, UntilRunsFramesToTheScreenOrFailsAfterItsLimit) {
    {
        FakeHost host;
        host.screenAt = 75;
        // The limit of 0 in the second line passes only because the screen is checked before any
        // frame runs.
        const ScriptRun r = runScript(host, "until screen MainScreen\nuntil screen MainScreen 0\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(host.frames, 75u);
        ASSERT_EQ(r.answers.size(), 2u);
        EXPECT_EQ(r.answers[0]["ok"], true);
        EXPECT_EQ(r.answers[0]["f"], 75);
        EXPECT_EQ(r.answers[1]["ok"], true);  // already there: no frame
        EXPECT_EQ(r.answers[1]["f"], 75);
    }
    {
        FakeHost host;
        const ScriptRun r = runScript(host, "until screen MainScreen 2.5\nframes 1\n");
        EXPECT_EQ(r.status, 1);
        // 2.5 seconds at 60 frames each. The frame asked for by the next line is not among them.
        EXPECT_EQ(host.frames, 150u);
        ASSERT_EQ(r.answers.size(), 1u);  // the run ends at the failed until
        EXPECT_EQ(r.answers[0]["q"], "until");
        EXPECT_EQ(r.answers[0]["ok"], false);
        EXPECT_EQ(r.answers[0]["screen"], "loading_screen");
    }
    {
        FakeHost host;  // the default limit is 30 s
        EXPECT_EQ(runScript(host, "until screen Nowhere\n").status, 1);
        EXPECT_EQ(host.frames, 1800u);
    }
    {
        FakeHost host;  // the program ends first
        host.endAt = 10;
        const ScriptRun r = runScript(host, "until screen MainScreen\n");
        // The end of the program counts as a failure here because the screen was not reached,
        // whereas other commands cut short by it leave the status at 0.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(host.frames, 10u);
        EXPECT_EQ(r.answers.at(0)["ok"], false);
    }
    {
        FakeHost host;  // the background stops the clock
        // With no frame running, the screen could not change and the limit in frames would not be
        // used up, so until has to give up at once instead of looping.
        const ScriptRun r = runScript(host, "background\nuntil screen MainScreen\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(host.frames, 0u);
    }
}

TEST(ScriptRunner, TheRunStopsAtQuitAndAfterTheFrameThatEndsTheProgram) {
    {
        FakeHost host;
        const ScriptRun r = runScript(host, "frames 3\nquit\nframes 3\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(host.frames, 3u);
        ASSERT_EQ(r.answers.size(), 2u);
        // Quit answers before the run stops, with the time of 3 / 60 seconds.
        EXPECT_EQ(r.answers[1], json::parse(R"({"q":"quit","t":0.050,"f":3})"));
    }
    struct Case {
        const char* script;
        uint64_t endAt;
        uint64_t frames;
    };
    // Each endAt falls inside the first command, or on its last frame for the key. The drag would
    // take 12 frames but stops after 4, and in the two-line scripts the second line is neither run
    // nor answered.
    const Case cases[] = {
        {"tap 1 1\ntap 1 1\n", 1, 1},  // the up of the tap never comes
        {"drag 0 0 5 5 10\n", 4, 4},       {"rub 0 0 5 5 100\n", 50, 50},
        {"wait 10\nframes 5\n", 100, 100}, {"key 6\nkey 6\n", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FakeHost host;
        host.endAt = c.endAt;
        const ScriptRun r = runScript(host, c.script);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(host.frames, c.frames);
        ASSERT_EQ(r.answers.size(), 1u);  // the command that ended it still answers
        EXPECT_EQ(r.answers[0]["f"], c.frames);
    }
}

TEST(ScriptRunner, ALineThatDoesNotParseEndsTheRunWithItsNumber) {
    // Each entry must be refused on its own. The numeric limits are those of a float, about
    // 3.4e38: 1e39 is beyond it as written, while in the rub 3e38 is a valid argument and only the
    // sum 3e38 + 3e38 is too large.
    const char* bad[] = {
        "fly 1 2",    // unknown command
        "Tap 1 2",    // commands are lower case
        "tap 1",      // too few arguments
        "tap 1 2 3",  // too many
        "tap x 2",    // not a number
        "tap 1,5 2",
        "tap 1 2x",
        "tap nan 2",  // not finite
        "tap 1 inf",
        "tap 1e39 2",    // beyond a float
        "down 0.5 1 2",  // ids are integers
        "down 99999999999 1 2",
        "move 1 2",
        "up",
        "key",
        "key back",
        "key 6 6",
        "drag 1 2 3",
        "drag 1 2 3 4 -1",  // negative steps
        "drag 1 2 3 4 2.5",
        "drag 1 2 3 4 5 6",
        "rub 1 2 3 4",  // N is required
        "rub 1 2 3 4 -2",
        "rub 3e38 0 3e38 0 2",  // the rubbed point leaves the float range
        "wait",
        "wait -1",
        "wait soon",
        "wait 1e300",  // too many frames to count
        "frames -1",
        "frames 1.5",
        "frames 99999999999999999999",
        "background now",
        "foreground 1",
        "banner",
        "banner # only a comment",
        "until",
        "until screen",
        "until scene MainScreen",
        "until screen MainScreen -1",
        "until screen MainScreen 1 2",
        "dump all",
        "find",
        "find a.png b.png",
        "globals x",
        "stack 1",
        "state x",
        "quit now",
        "push",
        "push A B",
        "replace",
        "set LEVELNO",  // the value is required
        "set LEVELNO 1 2",
        "monkey",
        "monkey -1",
        "monkey 1.5",
        "screens all",
        "shot out.png",  // only where a host program adds it
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        FakeHost host;
        const ScriptRun r =
            runScript(host, std::string("frames 1\n# fine so far\n") + line + "\nframes 9\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
        EXPECT_EQ(host.frames, 1u);
        EXPECT_EQ(r.answers.size(), 1u);  // the line before answered, the bad one did not
    }
}

// Every count and duration is at most three days of game time; one more is out of range.
TEST(ScriptRunner, CountsAndDurationsStopAtThreeDaysOfGameTime) {
    // 259200 seconds at 60 frames each, 15552000. Durations are rounded to whole frames before the
    // comparison: 259200.01 s is 15552000.6 frames, which becomes 15552001 and is refused, while
    // 259199.995 s is 15551999.7 and rounds up to exactly the maximum.
    constexpr int64_t kMax = 3 * 24 * 3600 * 60;
    ASSERT_EQ(app::kMaxFrames, kMax);
    const struct {
        const char* longest;  // its count is kMax
        const char* beyond;
    } cases[] = {
        {"wait 259200", "wait 259200.01"},
        {"frames 15552000", "frames 15552001"},
        {"drag 1 2 3 4 15552000", "drag 1 2 3 4 15552001"},
        {"rub 1 2 3 4 15552000", "rub 1 2 3 4 15552001"},
        {"until screen NoSuch 259200", "until screen NoSuch 259200.01"},
        {"monkey 15552000", "monkey 15552001"},
        // Lines that ran for ever.
        {"wait 259199.995", "wait 1e17"},
        {"frames 15552000", "frames 9223372036854775807"},
        {"drag 1 2 3 4 15552000", "drag 1 2 3 4 9223372036854775807"},
        {"until screen NoSuch 259200", "until screen NoSuch 1e16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beyond);
        // Parsing alone runs no frame, so the largest counts can be tested without playing three
        // days. For drag and rub the count is the number of steps, without the down and the up.
        EXPECT_EQ(app::parseCommand(c.longest).count, kMax);
        try {
            app::parseCommand(c.beyond);
            ADD_FAILURE() << "parsed";
        } catch (const app::ScriptError& e) {
            // Searching backwards from position 0 can only match at the start, so this tests the
            // prefix of the message.
            EXPECT_EQ(std::string(e.what()).rfind("out of range: ", 0), 0u) << e.what();
        }
    }
}

// A head, then bytes 'a' up to a size without a line end; counts the bytes handed out.
class EndlessLine : public std::streambuf {
  public:
    // The head must fit into the 4096-byte buffer, since underflow() copies it in one piece. The
    // size counts only the filler after it.
    EndlessLine(std::string head, size_t size) : head_(std::move(head)), left_(size) {}
    size_t taken = 0;

  protected:
    // The stream calls this when its buffer is used up. The head goes out first as a block of its
    // own, then the filler in blocks of at most 4096 bytes, and the end of the file once none is
    // left.
    int_type underflow() override {
        if (!head_.empty()) {
            std::copy(head_.begin(), head_.end(), buf_);
            setg(buf_, buf_, buf_ + head_.size());
            head_.clear();
        } else {
            if (left_ == 0) return traits_type::eof();
            const size_t n = std::min(left_, sizeof buf_);
            std::fill_n(buf_, n, 'a');
            left_ -= n;
            setg(buf_, buf_, buf_ + n);
        }
        // Counted when a block is handed over, not as its bytes are read, so the total can run
        // ahead of the reader by part of a block.
        taken += static_cast<size_t>(egptr() - eback());
        // The conversion keeps a byte value from being confused with the end-of-file value.
        return traits_type::to_int_type(buf_[0]);
    }

  private:
    std::string head_;
    size_t left_;
    char buf_[4096];
};

TEST(ScriptRunner, ALineLongerThanItsMaximumEndsTheRunWithoutReadingFurther) {
    constexpr size_t kMax = size_t{1} << 20;
    ASSERT_EQ(app::LineReader::kMaxLineBytes, kMax);
    FakeHost host;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ScriptRunner runner(host, out);
    // The second line could go on for 64 times the maximum, so a reader that looked for its end
    // before checking the length would show up in the count of bytes taken.
    EndlessLine bytes("frames 2\n", 64 * kMax);
    std::istream in(&bytes);
    EXPECT_EQ(runner.run(in, err), 2);
    EXPECT_EQ(host.frames, 2u);
    // The 9 bytes are the first line with its line end. The maximum is exactly 256 blocks of 4096,
    // so the first byte too many comes with block 257, which is the extra 4096.
    EXPECT_LE(bytes.taken, 9 + kMax + 4096);  // up to the first byte too many, in whole blocks
    EXPECT_EQ(readAll(err), "bellhop: script line 2: longer than 1048576 bytes\n");
    std::fclose(out);
    std::fclose(err);

    // A line of exactly the maximum is read whole.
    FakeHost whole;
    // The 8 characters of the command and the padding add up to exactly the maximum; the line end
    // is not counted. The trailing blanks do not change the command.
    const std::string longest = "frames 2" + std::string(kMax - 8, ' ');
    const ScriptRun r = runScript(whole, longest + "\nframes 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(whole.frames, 3u);
}

TEST(ScriptRunner, AHostProgramAddsCommands) {
    FakeHost host;
    std::vector<std::string> seen;
    auto setup = [&](ScriptRunner& runner) {
        // The handler fills in only its own fields; the runner puts the name, time and frame in
        // front. They are taken after the handler returns, so the frame it runs itself is already
        // in the answer: f is 1 and t is 1 / 60 = 0.017.
        runner.addCommand("shot", [&](const app::Command& c, Fields& out) {
            // An error thrown by a handler is treated like a line that does not parse: the run
            // ends with status 2 and the message gets the line number in front.
            if (c.args.size() != 1) throw app::ScriptError("usage: shot FILE");
            // The rest of the line arrives with the comment and the blanks before it already cut
            // off.
            seen.push_back(c.rest);
            host.runFrame();
            out.emplace_back("file", "\"" + c.args[0] + "\"");
        });
    };
    const ScriptRun ok = runScript(host, "shot a.png  # comment\nframes 1\n", setup);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"a.png"});
    ASSERT_EQ(ok.answers.size(), 2u);
    EXPECT_EQ(ok.answers[0], json::parse(R"({"q":"shot","t":0.017,"f":1,"file":"a.png"})"));

    const ScriptRun bad = runScript(host, "frames 1\nshot\n", setup);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2: usage: shot FILE"), std::string::npos) << bad.err;
}

}  // namespace
