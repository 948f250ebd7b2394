/*
 * Turns a command line into one run of the game without a window. The parsed options choose the
 * script source and the trace target, and a script, the monkey or both then drive the game through
 * one shared host and runner. launch() serves the first start as well as each restart the monkey
 * asks for. One output guard is shared by the trace writer, the runner and the summary, and it has
 * the last word on the exit status. The monkey has to exist before the first launch, and the trace
 * writer has to be gone before the engine is torn down.
 */
#include "app/headless.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/engine_host.h"
#include "app/json.h"
#include "app/monkey.h"
#include "app/option_values.h"
#include "app/script.h"
#include "engine/assets.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "game/game.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: bellhop --headless [--script FILE|-] [--trace FILE|-] [--seed N] [--frame WxH]\n"
    "                          [--banner TEXT] [--assets DIR] [--monkey N]\n"
    "(with --monkey and --script the script runs first, then the monkey)\n";

}  // namespace

const char* headlessUsage() {
    return kUsage;
}

namespace {

// The view, the recording SDK and the banner's answer are set before startupEntry(), so they are
// in place when the game's own code starts.
void launch(const HeadlessOptions& o) {
    eng::Director& d = eng::Director::instance();
    d.setOpenGLView(std::make_unique<eng::GLView>(
        "bellhop", eng::Size(static_cast<float>(o.frameWidth), static_cast<float>(o.frameHeight))));
    game::useRecordingSdk();
    game::setBannerAnswer(o.banner);
    game::startupEntry();
    eng::launchApplication(*game::application());
}

// A closed file on every way out.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

HeadlessOptions parseHeadlessOptions(const std::vector<std::string>& args) {
    HeadlessOptions o;
    std::vector<Option> options = sharedOptions(o);
    options.push_back({"--frame", [&o](const std::string& v) {
                           return takeSize(v, o.frameWidth, o.frameHeight);
                       }});
    // from_chars reads a minus sign into a signed type, hence the test for n < 0. Zero is taken
    // and still sets the optional: "--monkey 0" plays no events but prints a summary.
    options.push_back({"--monkey", [&o](const std::string& v) -> const char* {
                           int64_t n = 0;
                           if (!parseWhole(v, n) || n < 0) return "a whole number from 0 up";
                           o.monkey = n;
                           return nullptr;
                       }});
    parseOptions(args, options, "--headless");
    return o;
}

int runHeadless(const HeadlessOptions& o) {
    std::ifstream scriptFile;
    std::istream* script = &std::cin;
    // With --monkey a script runs only when it is named, before the monkey.
    const bool scripted = !o.monkey || !o.script.empty();
    if (scripted && !o.script.empty() && o.script != "-") {
        if (!openScript(o.script, scriptFile)) return 2;
        script = &scriptFile;
    }
    std::unique_ptr<std::FILE, FileCloser> traceFile;
    std::FILE* trace = stdout;
    if (o.trace != "-") {
        traceFile.reset(std::fopen(o.trace.c_str(), "w"));
        if (!traceFile) {
            std::fprintf(stderr, "bellhop: cannot write the trace to %s\n", o.trace.c_str());
            return 2;
        }
        trace = traceFile.get();
    }

    // The trace carries the log; standard error keeps the driver's own messages.
    eng::setLogToStderr(false);
    if (!o.assets.empty()) eng::Assets::setRoot(o.assets);
    eng::seedRandom(o.seed);
    OutputGuard output;
    // Held by pointer so that it can be destroyed before the game is torn down; the host keeps
    // only the raw pointer.
    auto writer = std::make_unique<TraceWriter>(trace, &output);
    EngineHost host(writer.get());
    ScriptRunner runner(host, stdout, &output);

    // The game is launched again whenever it has ended the program.
    Monkey monkey(runner, o.seed, [&o, &writer] {
        // The writer hears of the new program between reset and launch, so an end asked for during
        // the launch already counts as the new program's.
        eng::resetEngine(eng::Reset::Launch);
        writer->relaunched();
        launch(o);
    });
    // A script's monkey command starts its own count, so each answer covers that command's events
    // and not those of an earlier one.
    runner.setMonkey([&monkey](int64_t events, Fields& out) {
        monkey.startCount();
        const Fields sum = monkeyFields(monkey.run(events));
        out.insert(out.end(), sum.begin(), sum.end());
    });
    launch(o);
    // A script that returns a status other than 0 keeps the monkey from running.
    int status = scripted ? runner.run(*script) : 0;
    if (o.monkey && status == 0) {
        // Without a script the count goes on from the monkey's construction, which takes in the
        // scenes the launch itself opened.
        if (scripted) monkey.startCount();
        const MonkeySummary sum = monkey.run(*o.monkey);
        // Held trace lines go out first, so they stand before the summary when both use standard
        // output.
        host.flush();
        output.write(stdout, monkeyJson(sum) + "\n", "the monkey's summary", true);
    }
    host.flush();
    output.flush(stdout, "the answers");
    if (output.lost()) status = 1;

    // Nothing after the last answer goes to the trace; then the game is torn down in order.
    writer.reset();
    eng::resetEngine(eng::Reset::Launch);
    game::destroyApplication();
    return status;
}

int headlessMain(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HeadlessOptions o;
    try {
        o = parseHeadlessOptions(args);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "bellhop: %s\n%s", e.what(), kUsage);
        return 2;
    }
    return runHeadless(o);
}

}  // namespace app
