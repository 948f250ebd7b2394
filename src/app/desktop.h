// The desktop back end's program: a window, drawing, sound, mouse as touch.
#pragma once

namespace app {
// The options of the window mode, as printed with a bad option.
const char* desktopUsage();

// Runs the game in a window until it ends; returns the exit status.
int runDesktop(int argc, char** argv);
}  // namespace app
