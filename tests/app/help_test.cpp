// The program's help: both modes' options on standard output, exit status 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the program through the shell once for each help flag, sends its standard output to a
// temporary file, and checks the exit status and the option text found there.
TEST(Help, ListsBothModesOptionsAndSucceeds) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's output.
    const std::string out = testing::TempDir() + "bellhop_help_" + std::to_string(::getpid());
    for (const char* flag : {"--help", "-h"}) {
        const std::string command =
            std::string("'") + BELLHOP_EXE + "' " + flag + " > '" + out + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << flag;
        std::ostringstream text;
        text << std::ifstream(out).rdbuf();
        EXPECT_NE(text.str().find("bellhop --headless [--script"), std::string::npos) << flag;
        EXPECT_NE(text.str().find("--monkey N"), std::string::npos) << flag;
#if defined(BELLHOP_HAVE_DESKTOP)
        EXPECT_NE(text.str().find("[--window WxH]"), std::string::npos) << flag;
#endif
    }
    std::remove(out.c_str());
}

}  // namespace
