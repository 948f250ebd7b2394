// The bellhop program in headless mode, run as another program would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/ScreenRegistry.h"

namespace {

using nlohmann::json;

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same file, so a later call overwrites what an earlier one left.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "bellhop_" + std::to_string(::getpid()) + "_" + name;
}

// Gives an empty string for a file that cannot be opened. Binary mode leaves carriage returns as
// they are.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so a program started next finds
    // the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

// A line feed at the very end adds no empty line, and empty text gives no lines; an empty line in
// the middle is kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> out;
    // parse throws on a line that is not JSON, so a stray message in the output fails the test
    // that reads it.
    for (const std::string& l : lines(text)) out.push_back(json::parse(l));
    return out;
}

struct Exit {
    // The program's own exit status, or 128 plus the signal number if a signal ended it.
    int status = -1;
    std::string out;  // standard output
    std::string err;
};

// Where the program's standard output goes.
enum class Stdout { File, Full, ClosedPipe };

// Runs the program with args (each passed as one argument) and stdin from a file.
Exit runProgram(const std::vector<std::string>& args, const std::string& input = "",
                Stdout to = Stdout::File) {
    const std::string in = tempPath("in.txt"), out = tempPath("out.txt"), err = tempPath("err.txt");
    writeFile(in, input);
    // With Full and ClosedPipe the program does not write to this file. Emptying it first keeps
    // the output of an earlier run from being read back as this one's.
    writeFile(out, "");
    int reader[2] = {-1, -1};
    // The reading end is closed before the fork, so neither process holds it and the program's
    // writes to the pipe fail from the first one on.
    if (to == Stdout::ClosedPipe) {
        EXPECT_EQ(::pipe(reader), 0);
        ::close(reader[0]);  // nobody reads
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int i = ::open(in.c_str(), O_RDONLY);
        // /dev/full opens like any other file, but a write to it fails as on a full disk. That
        // separates a failure to write from a failure to open.
        const int o = to == Stdout::ClosedPipe ? reader[1]
                      : to == Stdout::Full
                          ? ::open("/dev/full", O_WRONLY)
                          : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(i, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // execv wants pointers that are not const, though it leaves the strings alone. They point
        // into args, which stays in place until the program is replaced. If that fails, the child
        // leaves with 127, as a shell reports a command it cannot find.
        std::vector<char*> argv{const_cast<char*>(BELLHOP_EXE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(BELLHOP_EXE, argv.data());
        ::_exit(127);
    }
    // The child has its own copy of the writing end. The other modes leave -1 here.
    if (reader[1] >= 0) ::close(reader[1]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    Exit r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    // Read only after the wait above, when the program has written all it is going to.
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

// A program driven line by line through pipes, as a test client would.
class Driven {
  public:
    explicit Driven(const std::vector<std::string>& args) {
        // in carries commands to the program and out brings its lines back. The child closes its
        // copy of in[1], or it would hold its own input open and not see the end of it; the parent
        // closes out[1], or readLine would wait for ever after the program has gone.
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            // Messages are dropped here; the tests that look at them use runProgram.
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv{const_cast<char*>(BELLHOP_EXE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(BELLHOP_EXE, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    // Serves a test that stops before finish. The input is closed ahead of the wait, because the
    // program goes on until its input ends and waiting first would hang. After finish, to_ is null
    // and pid_ is -1, so neither step is done twice.
    ~Driven() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    // Sends one command and reads lines up to its answer (the trace lines are on stdout too).
    json ask(const std::string& command, const char* end = "\n") {
        std::fprintf(to_, "%s%s", command.c_str(), end);
        // A stream on a pipe is buffered in full. Unflushed, the command would stay here while
        // both sides wait for each other.
        std::fflush(to_);
        for (std::string l; readLine(l);) {
            json j = json::parse(l);
            // Answers carry "q" and trace lines do not. The trace lines passed on the way are kept
            // in the order they came.
            if (j.contains("q")) return j;
            trace.push_back(std::move(j));
        }
        // A null value means the output ended with no answer. Looking up a key in it gives null
        // again, so the caller's comparison fails and the test goes on.
        return json();
    }
    // Closes the input and waits for the exit status.
    int finish() {
        // The end of the input is what tells the program to stop. No ask may follow.
        std::fclose(to_);
        to_ = nullptr;
        // The rest is read before the wait: a program blocked on a full pipe would not exit. This
        // also catches lines written after the last answer, such as the end event.
        for (std::string l; readLine(l);) trace.push_back(json::parse(l));
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    std::vector<json> trace;

  private:
    // Waits for a whole line. At the end of the output, text without a line feed still counts as a
    // line, and the call after it returns false.
    bool readLine(std::string& l) {
        l.clear();
        // c is an int so that EOF stays distinct from a byte of value 255.
        for (int c; (c = std::fgetc(from_)) != EOF;) {
            if (c == '\n') return true;
            l.push_back(static_cast<char>(c));
        }
        return !l.empty();
    }
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// Every trace line carries t (f / 60, three decimals), f (growing from each launch on) and ev.
void expectWellFormedTrace(const std::string& text) {
    uint64_t lastF = 0;
    for (const std::string& l : lines(text)) {
        SCOPED_TRACE(l);
        const json j = json::parse(l);
        // An ASSERT leaves this function only; the calling test carries on.
        ASSERT_TRUE(j.contains("ev"));
        const uint64_t f = j.at("f");
        // The start of the line is rebuilt as text, since a parsed object no longer shows the
        // order of its keys or the number of decimals. For f 61 it must read
        // {"t":1.017,"f":61,"ev": to the letter.
        char t[32];
        std::snprintf(t, sizeof t, "{\"t\":%.3f,\"f\":%llu,\"ev\":", f / 60.0,
                      static_cast<unsigned long long>(f));
        EXPECT_EQ(l.rfind(t, 0), 0u);
        // Equal is allowed, as several events can fall in one frame.
        EXPECT_GE(f, lastF);
        lastF = f;
        if (j["ev"] == "end") lastF = 0;  // the monkey launches again
    }
}

std::vector<json> events(const std::vector<json>& trace, const std::string& ev) {
    std::vector<json> out;
    for (const json& j : trace) {
        // at throws where "ev" is missing, so this is for trace lines and not for answers.
        if (j.at("ev") == ev) out.push_back(j);
    }
    return out;
}

TEST(Headless, LaunchRunsTheSplashAndTracesWhatTheGameAsksOfThePlatform) {
    const std::string trace = tempPath("launch.jsonl");
    const Exit r =
        runProgram({"--headless", "--trace", trace, "--banner", "100", "--frame", "1280x1000"},
                   "frames 1\nstate\nstack\nwait 1\nglobals\nquit\nframes 5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<json> answers = jsonLines(r.out);
    // Seven commands but six answers: quit is answered and the frames after it is not run.
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], json::parse(R"({"q":"frames","t":0.017,"f":1})"));
    EXPECT_EQ(answers[1]["screen"], "loading_screen");
    EXPECT_EQ(answers[2]["scenes"], json::parse(R"([{"screen":"loading_screen","paused":false}])"));
    // The game took the window of the frame size asked for.
    EXPECT_EQ(answers[4]["values"]["ResolutionSize"], json::parse("[1280,1000]"));
    // One frame and then one second of 60.
    EXPECT_EQ(answers[5]["f"], 61);

    const std::string text = readFile(trace);
    expectWellFormedTrace(text);
    const std::vector<json> t = jsonLines(text);
    const auto scenes = events(t, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0], json::parse(R"({"t":0.0,"f":0,"ev":"scene","op":"run",
                                         "screen":"loading_screen","from":"","depth":1})"));
    const auto music = events(t, "music");
    ASSERT_GE(music.size(), 2u);
    // The order matters here: the music is started and then set to its volume.
    EXPECT_EQ(music[0]["op"], "play");
    EXPECT_EQ(music[0]["file"], "background_music_02.mp3");
    EXPECT_EQ(music[0]["loop"], true);
    EXPECT_EQ(music[1]["op"], "volume");
    EXPECT_FLOAT_EQ(music[1]["value"].get<float>(), 0.3f);
    int preloads = 0;
    for (const json& s : events(t, "sfx")) {
        // Preloads count only in frame 0, so one that slips to a later frame shows up as a wrong
        // total.
        if (s["op"] == "preload" && s["f"] == 0) ++preloads;
    }
    EXPECT_EQ(preloads, 17);
    bool bannerAsked = false;
    for (const json& a : events(t, "ad")) {
        if (a["call"] == "bannerHeight") {
            bannerAsked = true;
            // The trace holds the answer as text, though --banner was given a number.
            EXPECT_EQ(a["answer"], "100");
        }
    }
    EXPECT_TRUE(bannerAsked);
}

TEST(Headless, AClientDrivesTheGameLineByLineToTheTitleAndItsEnd) {
    // A frame of another shape: touches are converted from design coordinates.
    Driven game({"--headless", "--script", "-", "--frame", "1920x1080"});
    // 8 s at 60 frames a second.
    EXPECT_EQ(game.ask("wait 8")["f"], 480);
    const json found = game.ask("find loading_play_btn.png");
    ASSERT_EQ(found["nodes"].size(), 1u) << found;
    // The box is x, y, width and height, so the tap goes to the middle of the button wherever the
    // layout puts it.
    const json box = found["nodes"][0]["box"];
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    // A tap takes two frames, from 480 to 482.
    EXPECT_EQ(game.ask("tap " + std::to_string(x) + " " + std::to_string(y))["f"], 482);
    const json until = game.ask("until screen MainScreen 1");
    EXPECT_EQ(until["ok"], true) << until;
    EXPECT_EQ(game.ask("state")["screen"], "MainScreen");

    EXPECT_EQ(game.ask("wait 2")["q"], "wait");
    const json key = game.ask("key 6");  // any key ends the program on the title
    // Has to come before the checks on the trace, because it reads the lines written after the
    // answer to the key.
    EXPECT_EQ(game.finish(), 0);
    ASSERT_FALSE(game.trace.empty());
    // The end comes after everything else of its frame.
    const json& last = game.trace.back();
    EXPECT_EQ(last["ev"], "end");
    EXPECT_EQ(last["f"], key["f"]);
    EXPECT_EQ(events(game.trace, "end").size(), 1u);
}

TEST(Headless, TheBackgroundStopsTheClockAndTheGameHearsOfIt) {
    const std::string trace = tempPath("background.jsonl");
    const Exit r = runProgram({"--headless", "--trace", trace},
                              "wait 1\nbackground\nwait 5\ntap 500 70\nforeground\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<json> answers = jsonLines(r.out);
    ASSERT_EQ(answers.size(), 6u);
    // One second runs before the background. There the wait of 5 s and the tap, which would take
    // two frames, are answered without a frame being run; after foreground the clock goes on from
    // 60 to 120, with no catching up.
    const int expected[] = {60, 60, 60, 60, 60, 120};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(answers[i]["f"], expected[i]) << i;
    const auto engine = events(jsonLines(readFile(trace)), "engine");
    ASSERT_EQ(engine.size(), 2u);
    EXPECT_EQ(engine[0]["op"], "stop");
    EXPECT_EQ(engine[1]["op"], "start");
    EXPECT_EQ(engine[1]["f"], 60);
}

TEST(Headless, ExitStatusAndMessagesOfTheWaysARunEnds) {
    const std::string script = tempPath("script.txt");
    writeFile(script, "frames 2\nstack\n");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        // Counts the answers given before the run ended, which shows that the commands ahead of a
        // bad line were carried out and those after it were not.
        size_t answers;
        // Empty where no message is expected, and then it matches any output.
        std::string err;  // a part of standard error
    };
    const Case cases[] = {
        {{"--headless"}, "frames 2\n", 0, 1, ""},  // the end of the input
        {{"--headless", "--script", script}, "quit\n", 0, 2, ""},
        {{"--headless"}, "frames 1\ntap 1 2 3\nframes 1\n", 2, 1, "line 2:"},
        {{"--headless"}, "\n# c\nwait x\n", 2, 0, "line 3:"},
        {{"--headless"}, "until screen Nowhere 0.1\nframes 1\n", 1, 1, ""},
        {{"--headless", "--seed", "-3"}, "", 2, 0, "--seed"},
        {{"--headless", "--frame", "0x768"}, "", 2, 0, "--frame"},
        {{"--headless", "--monkey"}, "", 2, 0, "--monkey"},
        {{"--headless", "--window"}, "", 2, 0, "--window"},
        {{"--headless", "--script", tempPath("missing.txt")}, "", 2, 0, "missing.txt"},
        {{"--headless", "--trace", "/nonexistent/dir/t.jsonl"}, "", 2, 0, "t.jsonl"},
        // A folder, and a file that opens but cannot be read.
        {{"--headless", "--script", testing::TempDir()}, "", 2, 0, "cannot read the script"},
        {{"--headless", "--script", "/proc/self/mem"}, "", 2, 0, "cannot read the script"},
        {{"--headless", "--monkey", "10", "--script", "/proc/self/mem"}, "", 2, 0, "script"},
        // A lone carriage return ends a line; a CR LF pair ends one.
        {{"--headless"}, "frames 1\rframes 2\r\nstack\r\rwait x\n", 2, 3, "line 5:"},
        // A line that never ends, and a wait that would run for weeks.
        {{"--headless", "--script", "/dev/zero"},
         "",
         2,
         0,
         "script line 1: longer than 1048576 bytes"},
        {{"--headless"}, "frames 1\nwait 1e17\nframes 1\n", 2, 1, "line 2: out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.input);
        const Exit r = runProgram(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << r.err;
        size_t answers = 0;
        // The trace shares standard output here, so only lines that begin with "q" are counted.
        for (const std::string& l : lines(r.out)) answers += l.rfind("{\"q\":", 0) == 0;
        EXPECT_EQ(answers, c.answers) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
#if !defined(BELLHOP_HAVE_DESKTOP)
    // A build with no window cannot run without --headless, and its message has to name that
    // option.
    const Exit windowless = runProgram({"--seed", "1"});
    EXPECT_EQ(windowless.status, 2);
    EXPECT_NE(windowless.err.find("--headless"), std::string::npos) << windowless.err;
#endif
}

// The summary without its wall time.
json withoutSeconds(json summary) {
    summary.erase("seconds");
    return summary;
}

TEST(Headless, TheMonkeyRepeatsItselfForASeedAndCountsWhatItReached) {
    // Each run has a trace of its own, since the files are compared with one another after all
    // three runs.
    const std::string traceA = tempPath("monkey_a.jsonl"), traceB = tempPath("monkey_b.jsonl"),
                      traceC = tempPath("monkey_c.jsonl"), script = tempPath("to_the_end.txt");
    // The script ends the program on the title, so the monkey starts with a relaunch.
    writeFile(script, "wait 8\ntap 501 72\nuntil screen MainScreen 5\nkey 6\n");
    auto monkey = [&script](const char* seed, const std::string& trace) {
        return runProgram({"--headless", "--script", script, "--monkey", "3000", "--seed", seed,
                           "--trace", trace});
    };
    const Exit a = monkey("5", traceA), b = monkey("5", traceB), c = monkey("6", traceC);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(c.status, 0) << c.err;
    const std::vector<json> sa = jsonLines(a.out), sb = jsonLines(b.out);
    ASSERT_EQ(sa.size(), 5u);  // four answers, then the summary
    ASSERT_EQ(sb.size(), 5u);
    EXPECT_EQ(sa[2]["ok"], true);
    EXPECT_EQ(withoutSeconds(sa[4]), withoutSeconds(sb[4]));
    const std::string ta = readFile(traceA);
    // Compared byte for byte, which covers the order and frame of each event and not just the
    // totals.
    EXPECT_EQ(ta, readFile(traceB));
    EXPECT_NE(ta, readFile(traceC));

    const json& s = sa[4];
    EXPECT_EQ(s["q"], "monkey");
    EXPECT_EQ(s["events"], 3000);
    EXPECT_EQ(s["seed"], 5);
    EXPECT_TRUE(s["seconds"].is_number());
    // The summary agrees with the trace: every applied change counted, one launch per restart.
    expectWellFormedTrace(ta);
    // The counts below are worked out again from the trace and then held against the summary.
    std::map<std::string, int> reached;
    int launches = 0, ends = 0;
    bool endedSinceLaunch = false;
    size_t depth = 0;
    bool scripted = true;  // the script's program comes first
    for (const json& e : jsonLines(ta)) {
        if (scripted) {
            // The first end closes the script's program. It is skipped along with all before it,
            // so the counting starts at the monkey's first launch.
            scripted = e["ev"] != "end";
            continue;
        }
        if (e["ev"] == "end") {
            EXPECT_FALSE(endedSinceLaunch);  // once per program
            endedSinceLaunch = true;
            ++ends;
        }
        // A refused change put no screen up, so it does not count as reached.
        if (e["ev"] != "scene" || e["op"] == "refused") continue;
        ++reached[e["screen"].get<std::string>()];
        if (e["op"] == "run") {
            // For the first launch both sides are false, as the script's end was skipped. For
            // later ones an end must have come since the launch before.
            EXPECT_EQ(endedSinceLaunch, launches > 0);  // a new launch only after an end
            endedSinceLaunch = false;
            ++launches;
        }
        depth = std::max(depth, e["depth"].get<size_t>());
    }
    EXPECT_EQ(s["screens"], json(reached));
    EXPECT_EQ(s["max_depth"], depth);
    EXPECT_EQ(s["restarts"], launches);
    // Each launch but the last has its end. With three launches and the third still running there
    // are two ends; had the third ended as well, there would be three.
    EXPECT_EQ(ends, launches - (endedSinceLaunch ? 0 : 1));
    EXPECT_GE(launches, 1);
    // Looking up a missing name adds it to the map with 0, so this stays below the comparison with
    // the summary.
    EXPECT_GT(reached["MainScreen"], 0);  // it gets past the splash
}

// The answers to a script's commands, in order (the trace goes elsewhere).
std::vector<json> answers(const std::string& script, const std::vector<std::string>& extra = {}) {
    // Keeps trace lines out of standard output, so the index of an answer is the index of its
    // command.
    std::vector<std::string> args{"--headless", "--trace", "/dev/null"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Exit r = runProgram(args, script);
    EXPECT_EQ(r.status, 0) << r.err;
    return jsonLines(r.out);
}

TEST(Headless, PushAndReplaceOpenEveryScreenClassByItsName) {
    std::string script = "screens\n";
    // The script is built from the registry itself, so a class added there is tried here with no
    // change to the test.
    for (const ScreenEntry& e : screenEntries()) script += std::string("replace ") + e.name + "\n";
    std::vector<json> replaced = answers(script);
    ASSERT_EQ(replaced.size(), screenEntries().size() + 1);
    // Copied before the first answer is erased. After that, replaced[i] belongs to entry i.
    const json names = replaced[0]["names"];
    replaced.erase(replaced.begin());
    ASSERT_EQ(names.size(), screenEntries().size());
    for (size_t i = 0; i < replaced.size(); ++i) {
        const std::string name = screenEntries()[i].name;
        SCOPED_TRACE(name);
        EXPECT_EQ(names[i], name);
        EXPECT_EQ(replaced[i]["ok"], true);
        EXPECT_EQ(replaced[i]["screen"], name);
        EXPECT_EQ(replaced[i]["f"], i + 1);  // one frame each
        EXPECT_FALSE(replaced[i].contains("reason"));
    }

    // A built screen pushed over the splash, the breakfast hub (a stand-in so far) replacing it,
    // then an unknown class.
    const std::vector<json> a = answers(
        "push LiftView\nstack\nreplace FoodCharacterView\nstack\npush NoSuchView\n"
        "replace loading_screen2\nstack\n");
    // An unknown class does not end the script: it is answered with ok false, the commands after
    // it still run, and the exit status stays 0.
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0]["ok"], true);
    EXPECT_EQ(a[0]["screen"], "LiftView");
    const json paused = json::parse(R"({"screen":"loading_screen","paused":true})");
    // The splash stays beneath, paused. The replace further on swaps the top scene only, so the
    // depth is still two.
    EXPECT_EQ(a[1]["scenes"], json::array({paused, json::parse(R"({"screen":"LiftView",
                                                                    "paused":false})")}));
    EXPECT_EQ(a[2]["ok"], true);
    const json twoDeep = json::array({paused, json::parse(R"({"screen":"FoodCharacterView",
                                                              "paused":false})")});
    EXPECT_EQ(a[3]["scenes"], twoDeep);
    for (const json& unknown : {a[4], a[5]}) {
        EXPECT_EQ(unknown["ok"], false);
        EXPECT_EQ(unknown["reason"], "unknown screen class");
        // A refusal names the screen that is still on top, not the one asked for.
        EXPECT_EQ(unknown["screen"], "FoodCharacterView");
        EXPECT_EQ(unknown["f"], a[3]["f"]);  // no frame ran
    }
    EXPECT_EQ(a[6]["scenes"], twoDeep);
}

TEST(Headless, SetChangesAGameWideValueByItsNameAndReadsItBack) {
    struct Case {
        std::string line;
        json value;  // null: refused
        std::string reason;
    };
    std::vector<Case> cases = {
        {"set whichlevelSelect 3", 3, ""},
        {"set FoodViewCmplt[1] 1", 1, ""},
        {"set Device_Resosultion_Height 614", 614, ""},
        {"set ResolutionSize[1] 700", 700, ""},
        {"set LEVELNO 99999999999999999999999", nullptr, "out of range (0 to 2147483647)"},
        {"set Device_Resosultion_Height 614.25", nullptr,
         "out of range (whole pixels, 0 to 2147483647)"},
        {"set Device_Resosultion_Height 1e39", nullptr,
         "out of range (whole pixels, 0 to 2147483647)"},
        {"set Device_Resosultion_Height nan", nullptr, "not a number"},
        {"set Which_bed two", nullptr, "not an integer"},
        {"set Which_bed 2.5", nullptr, "not an integer"},
        {"set FoodViewCmplt[10] 1", nullptr, "no element 10 (0 to 9)"},
        {"set FoodViewCmplt 1", nullptr, "FoodViewCmplt is set by element: FoodViewCmplt[i]"},
        {"set LEVELNO[0] 1", nullptr, "unknown name"},
        {"set levelno 1", nullptr, "unknown name"},
        {"set velmoraRewardListener 1", nullptr, "velmoraRewardListener cannot be set"},
    };
    // Each value takes what it can hold in play, from its start value up, and nothing else.
    const struct {
        const char* name;
        // The highest value taken, or -1 for a size in pixels, which has a limit and a message of
        // its own.
        long long hi;
    } ranges[] = {
        {"whichlevelSelect", 3},   {"charcterSelction", 6},   {"CoupleVar", 3},
        {"Which_Room", 2},         {"Which_bed", 4},          {"poprandom", 2147483647},
        {"FoodViewCmplt[1]", 1},   {"FoodViewCmplt[0]", 0},   {"FoodViewCmplt[9]", 0},
        {"LEVELNO", 2147483647},   {"open_check", 1},         {"app_cnt", 10},
        {"ResolutionSize[0]", -1}, {"ResolutionSize[1]", -1}, {"Device_Resosultion_Height", -1},
    };
    for (const auto& r : ranges) {
        const bool pixels = r.hi < 0;
        const long long hi = pixels ? 2147483647 : r.hi;
        const std::string set = std::string("set ") + r.name + " ";
        // Builds the wording of the refusal: "0 to 3" for a top of 3, "only 0" where nothing else
        // fits, and "whole pixels, 0 to 2147483647" for a size.
        const std::string range =
            (pixels ? "whole pixels, " : "") + (hi == 0 ? "only 0" : "0 to " + std::to_string(hi));
        // 2147483647 has no float of its own and is stored as the nearest one, 2147483648. That
        // number typed in is refused all the same, so the limit applies to the value as written,
        // before it is rounded.
        const json top = pixels ? json(2147483648.0) : json(hi);  // a float holds 2^31
        cases.push_back({set + std::to_string(hi), top, ""});
        cases.push_back({set + std::to_string(hi + 1), nullptr, "out of range (" + range + ")"});
        cases.push_back({set + "-1", nullptr, "out of range (" + range + ")"});
        // Comes last for each name, so it leaves the value at 0. The checks on LEVELNO and app_cnt
        // at the end rest on that.
        cases.push_back({set + "0", 0, ""});
    }
    std::string script;
    for (const Case& c : cases) script += c.line + "\n";
    // Set once more, because the ranges above have put both back to 0.
    script += "set whichlevelSelect 3\nset Device_Resosultion_Height 614\nglobals\n";
    script +=
        "set LEVELNO -2147483648\nset app_cnt -1\nset Which_bed 1\nset Which_bed 5\nglobals\n";
    const std::vector<json> a = answers(script);
    // Three commands and then five follow the cases, a globals last in each group.
    ASSERT_EQ(a.size(), cases.size() + 8);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(a[i]["q"], "set");
        EXPECT_EQ(a[i]["ok"], !cases[i].value.is_null());
        if (cases[i].value.is_null()) {
            EXPECT_EQ(a[i]["reason"], cases[i].reason);
        } else {
            EXPECT_EQ(a[i]["value"], cases[i].value);
        }
    }
    // The first globals, after two sets that follow the cases.
    const json& g = a[cases.size() + 2]["values"];
    EXPECT_EQ(g["whichlevelSelect"], 3);
    EXPECT_EQ(g["Device_Resosultion_Height"], 614);
    // A refused value leaves the one before it.
    const json& after = a.back()["values"];
    EXPECT_EQ(after["LEVELNO"], 0);
    EXPECT_EQ(after["app_cnt"], 0);
    // 1 was taken and the 5 after it refused.
    EXPECT_EQ(after["Which_bed"], 1);
}

TEST(Headless, AScriptSetsAPartyOpensAScreenAndLetsTheMonkeyLooseOnIt) {
    const std::string script =
        "set whichlevelSelect 3\nset charcterSelction 2\npush LiftMovementView\nmonkey 2000\n";
    std::vector<json> runs[2];
    for (auto& run : runs) {
        // The same script and seed twice: apart from the seconds, all four answers must agree.
        run = answers(script, {"--seed", "3"});
        ASSERT_EQ(run.size(), 4u);
        EXPECT_EQ(run[2]["ok"], true);
        run[3].erase("seconds");
    }
    EXPECT_EQ(runs[0], runs[1]);
    const json& sum = runs[0][3];
    EXPECT_EQ(sum["q"], "monkey");
    EXPECT_EQ(sum["events"], 2000);
    EXPECT_EQ(sum["seed"], 3);
    EXPECT_GE(sum["screens"].value("LiftMovementView", 0), 1);
    // The screen was pushed over the splash, so two scenes were on the stack at the least.
    EXPECT_GE(sum["max_depth"], 2);
    json other = answers(script, {"--seed", "4"}).at(3);
    other.erase("seconds");
    EXPECT_NE(other, sum);

    // With --monkey the named script runs first, then the monkey's own summary line.
    const std::string file = tempPath("before_monkey.txt");
    writeFile(file, "set whichlevelSelect 2\npush LiftView\n");
    const std::vector<json> a = answers("", {"--script", file, "--monkey", "500", "--seed", "3"});
    // Two answers from the script in the file and one summary. The empty text given as standard
    // input adds none.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1]["screen"], "LiftView");
    EXPECT_EQ(a[2]["q"], "monkey");
    EXPECT_FALSE(a[2].contains("f"));
    EXPECT_EQ(a[2]["events"], 500);
    EXPECT_GE(a[2]["screens"].value("LiftView", 0), 1);
    // The script's launch is not counted, only the monkey's own relaunches.
    EXPECT_EQ(a[2]["screens"].value("loading_screen", 0), a[2]["restarts"]);
}

// Every line lost: the run ends with status 1 and one message, and no answer comes after it.
TEST(Headless, AnOutputThatCannotBeWrittenEndsTheRunWithOneMessage) {
    const std::string trace = tempPath("lost.jsonl");
    struct Case {
        std::vector<std::string> args;
        Stdout to;
        const char* what;
    };
    // The first write to fail decides the message. With no trace file, trace lines go to standard
    // output ahead of any answer, so the closed pipe is reported as the trace; with one, the same
    // pipe is reported as the answers.
    const Case cases[] = {
        {{"--trace", "/dev/full"}, Stdout::File, "the trace"},
        {{"--trace", trace}, Stdout::Full, "the answers"},
        {{}, Stdout::ClosedPipe, "the trace"},  // the trace comes first on standard output
        {{"--trace", trace}, Stdout::ClosedPipe, "the answers"},
        {{"--trace", "/dev/full", "--monkey", "300"}, Stdout::File, "the trace"},
        {{"--trace", trace, "--monkey", "300"}, Stdout::Full, "the monkey's summary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Exit r = runProgram(args, "wait 1\nstate\nframes 5\n", c.to);
        // A program killed by writing to the closed pipe would show 128 + 13 = 141 here, so 1 says
        // that it noticed the failure and ended by itself.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(std::string("cannot write ") + c.what), std::string::npos) << r.err;
        // This matters most where the trace is lost but standard output still works: the run must
        // stop before its first answer.
        EXPECT_EQ(r.out.find("\"q\":"), std::string::npos) << r.out;
    }
}

TEST(Headless, ABadWordIsQuotedCutAndEscapedAndNumbersOutOfRangeSayItAlike) {
    // 1e39 is too large for a float but not for a double, and 1e400 is too large for both, yet
    // they read alike. Long words are cut after 80 characters, not bytes: 79 ones and a two-byte
    // letter make 80 characters in 81 bytes, and the letter is kept whole. Readable letters stay
    // as they are, while control characters, broken bytes and marks that turn the writing
    // direction are written as \x codes.
    const struct {
        std::string line;
        std::string err;  // after "line 1: "
    } cases[] = {
        {"tap 1e39 2", "out of range: \"1e39\""},
        {"tap 1e400 2", "out of range: \"1e400\""},
        {"wait 2e17", "out of range: \"2e17\""},
        {"wait 1e39", "out of range: \"1e39\""},
        {"key 99999999999", "out of range: \"99999999999\""},
        {"frames 99999999999999999999", "out of range: \"99999999999999999999\""},
        {"tap nan 2", "not a number: \"nan\""},
        {"fl\xff\x01y\xc3\xa9\xe2\x80\xae\\\"",
         "unknown command \"fl\\xff\\x01y\xc3\xa9\\xe2\\x80\\xae\\\\\\\"\""},
        {std::string(100, 'a'), "unknown command \"" + std::string(80, 'a') + "\"..."},
        {"tap " + std::string(79, '1') + "\xc3\xa9" + std::string(9, '2') + " 1",
         "not a number: \"" + std::string(79, '1') + "\xc3\xa9\"..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Exit r = runProgram({"--headless", "--trace", "/dev/null"}, c.line + "\n");
        EXPECT_EQ(r.status, 2);
        // The whole of standard error is compared, so an extra line or a missing prefix fails too.
        EXPECT_EQ(r.err, "bellhop: script line 1: " + c.err + "\n");
    }
}

// A client that ends its lines with a carriage return alone is answered without sending more.
TEST(Headless, ALineEndedByACarriageReturnIsAnsweredAtOnce) {
    Driven p({"--headless", "--trace", "/dev/null"});
    // The answer must come without a look at the next byte. A program waiting to see whether a
    // line feed follows would hang here.
    EXPECT_EQ(p.ask("frames 2", "\r")["f"], 2);
    // The leading line feed completes the pair begun by the carriage return before it, so frames 1
    // is the next command and the count goes from 2 to 3.
    EXPECT_EQ(p.ask("\nframes 1", "\r\n")["f"], 3);  // the line feed of a pair ends no line
    EXPECT_EQ(p.ask("stack", "\r")["q"], "stack");
    EXPECT_EQ(p.finish(), 0);
}

}  // namespace
