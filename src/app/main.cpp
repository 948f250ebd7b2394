// The bellhop program: a window by default, --headless for scripts and the monkey.
#include <cstdio>
#include <string_view>

#include "app/headless.h"
#include "app/output.h"
#if defined(BELLHOP_HAVE_DESKTOP)
#include "app/desktop.h"
#endif

int main(int argc, char** argv) {
    app::ignoreBrokenPipes();
    // Help is looked for in a pass of its own, so it wins wherever it stands, even after
    // --headless or in the place of an option's value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--help" || a == "-h") {
#if defined(BELLHOP_HAVE_DESKTOP)
            std::fputs("In a window:\n", stdout);
            std::fputs(app::desktopUsage(), stdout);
            std::fputs("Without a window:\n", stdout);
#endif
            std::fputs(app::headlessUsage(), stdout);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        // The mode word may stand anywhere; the full argument list is passed on, and the headless
        // parser skips the word itself.
        if (std::string_view(argv[i]) == "--headless") return app::headlessMain(argc, argv);
    }
#if defined(BELLHOP_HAVE_DESKTOP)
    return app::runDesktop(argc, argv);
#else
    std::fprintf(stderr, "bellhop: the desktop back end is not built; run with --headless\n");
    return 2;
#endif
}
