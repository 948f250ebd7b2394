// Stand-in for the Android log: priority, tag and text, to standard error and the trace.
#pragma once

#include <string_view>

namespace eng {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void log(LogPriority priority, std::string_view tag, std::string_view text);
// printf-style text.
void logf(LogPriority priority, std::string_view tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Standard error output on or off (tests switch it off to keep their output short).
void setLogToStderr(bool on);

}  // namespace eng
