// The bellhop program: a window by default, --headless for scripts and the monkey.
#include <cstdio>
#include <string_view>

#include "app/headless.h"
#if defined(BELLHOP_HAVE_DESKTOP)
#include "app/desktop.h"
#endif

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") return app::headlessMain(argc, argv);
    }
#if defined(BELLHOP_HAVE_DESKTOP)
    return app::runDesktop(argc, argv);
#else
    std::fprintf(stderr, "bellhop: the desktop back end is not built; run with --headless\n");
    return 2;
#endif
}
