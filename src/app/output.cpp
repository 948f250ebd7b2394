/*
 * Sends text to a stream and remembers the first failure: fail() prints one message on stderr and
 * sets lost_, after which write() and flush() return false without touching the stream. Both clear
 * errno first, so the message can't quote an error left by earlier calls.
 */
#include "app/output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {

bool OutputGuard::fail(const char* what) {
    const int e = errno;
    if (!lost_) {
        lost_ = true;
        std::fprintf(stderr, "bellhop: cannot write %s: %s\n", what,
                     e != 0 ? std::strerror(e) : "write error");
    }
    return false;
}

bool OutputGuard::write(std::FILE* out, std::string_view text, const char* what, bool flush) {
    if (lost_) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::ferror(out)) {
        return fail(what);
    }
    return !flush || this->flush(out, what);
}

bool OutputGuard::flush(std::FILE* out, const char* what) {
    if (lost_) return false;
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) return fail(what);
    return true;
}

void ignoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace app
