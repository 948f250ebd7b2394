// Runs a driver script through the headless program and reads back its answers and its trace.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace driver_run {

struct Run {
    int status = -1;
    std::string errors;
    std::vector<nlohmann::json> answers;
    std::vector<nlohmann::json> trace;

    // "op screen depth" of every scene change in the trace.
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const nlohmann::json& e : trace) {
            if (e["ev"] != "scene") continue;
            out.push_back(e["op"].get<std::string>() + " " + e["screen"].get<std::string>() + " " +
                          std::to_string(e["depth"].get<int>()));
        }
        return out;
    }
    // The answers to one query, in order.
    std::vector<nlohmann::json> answersTo(const std::string& q) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& a : answers) {
            if (a["q"] == q) out.push_back(a);
        }
        return out;
    }
};

inline std::vector<nlohmann::json> readLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream lines(path);
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// name keeps the files of parallel tests apart; options go to the program as they are.
inline Run runScript(const std::string& name, const std::string& script,
                     const std::string& options = "") {
    const std::string base =
        testing::TempDir() + "bellhop_" + name + "_" + std::to_string(::getpid()) + "_";
    const std::string scriptFile = base + "script.txt", trace = base + "trace.jsonl",
                      out = base + "out.jsonl", err = base + "err.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string("'") + BELLHOP_EXE + "' --headless " + options +
                                " --script '" + scriptFile + "' --trace '" + trace + "' > '" + out +
                                "' 2> '" + err + "'";
    Run run;
    run.status = std::system(command.c_str());
    std::ostringstream errors;
    errors << std::ifstream(err).rdbuf();
    run.errors = errors.str();
    run.answers = readLines(out);
    run.trace = readLines(trace);
    return run;
}

}  // namespace driver_run
