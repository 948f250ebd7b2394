// The program's outputs (trace, answers, the monkey's summary): a write that fails (a full disk,
// a reader that has gone) is reported once, and nothing is written after it, so that no line
// tells of success after one was lost.
#pragma once

#include <cstdio>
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

// Writes that fail raise an error instead of a signal (a closed pipe).
void ignoreBrokenPipes();

}  // namespace app
