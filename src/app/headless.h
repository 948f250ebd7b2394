// bellhop --headless: the game without window or sound device, driven by a script or the monkey,
// tracing what it asks of the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/option_values.h"

namespace app {

inline constexpr uint64_t kDefaultSeed = 1;

struct HeadlessOptions {
    std::string script;       // empty or "-": standard input
    std::string trace = "-";  // "-": standard output
    uint64_t seed = kDefaultSeed;
    int frameWidth = 1024;
    int frameHeight = 768;
    std::string banner = "0";
    std::string assets;  // empty: the default folder
    std::optional<int64_t> monkey;
};

// The arguments after the program's name ("--headless" among them); throws OptionError.
HeadlessOptions parseHeadlessOptions(const std::vector<std::string>& args);

// Runs the game and returns the exit status.
int runHeadless(const HeadlessOptions& options);

// The options of the headless mode, as printed with a bad option.
const char* headlessUsage();

// Parses and runs; a bad option is reported on standard error with exit status 2.
int headlessMain(int argc, char** argv);

}  // namespace app
