// The program's outputs (trace, answers, the monkey's summary): a write that fails (a full disk,
// a reader that has gone) is reported once, and nothing is written after it, so that no line
// tells of success after one was lost.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace app {

class OutputGuard {
  public:
    // Writes and, when flush is set, flushes; what names the output in the message.
    bool write(std::FILE* out, std::string_view text, const char* what, bool flush = false);
    bool flush(std::FILE* out, const char* what);
    // A write has failed; the run ends with status 1.
    bool lost() const { return lost_; }

  private:
    bool fail(const char* what);
    bool lost_ = false;
};

// Header only: the parser's fuzz target builds the script runner without the program.
inline bool OutputGuard::fail(const char* what) {
    const int e = errno;
    if (!lost_) {
        lost_ = true;
        std::fprintf(stderr, "bellhop: cannot write %s: %s\n", what,
                     e != 0 ? std::strerror(e) : "write error");
    }
    return false;
}

inline bool OutputGuard::write(std::FILE* out, std::string_view text, const char* what,
                               bool flush) {
    if (lost_) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::ferror(out)) {
        return fail(what);
    }
    return !flush || this->flush(out, what);
}

inline bool OutputGuard::flush(std::FILE* out, const char* what) {
    if (lost_) return false;
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) return fail(what);
    return true;
}

// Writes that fail raise an error instead of a signal (a closed pipe).
inline void ignoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace app
