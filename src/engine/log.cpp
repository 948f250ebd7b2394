/*
 * Formats messages and sends each one to two sinks: standard error, which g_stderr can switch off,
 * and the trace, which gets the message either way but without its priority.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/trace.h"

namespace eng {
namespace {
bool g_stderr = true;

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return '?';
}
}  // namespace

void setLogToStderr(bool on) {
    g_stderr = on;
}

void log(LogPriority priority, std::string_view tag, std::string_view text) {
    if (g_stderr) {
        // A string_view need not end in a zero byte, so the lengths go along as precisions.
        std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(priority),
                     static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                     text.data());
    }
    trace::log(tag, text);
}

void logf(LogPriority priority, std::string_view tag, const char* format, ...) {
    // Longer text is cut to 1023 characters plus the closing zero.
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    log(priority, tag, buf);
}

}  // namespace eng
