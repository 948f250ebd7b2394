// The game's application object: sets up the window, the design space, the first screen and the
// sound at launch; background and foreground only stop and restart the frame loop.
#pragma once

#include "engine/director.h"

class GameApplication : public eng::Application {
  public:
    static constexpr const char* kWindowName = "kalvitorena";
    static constexpr const char* kMusic = "background_music_02.mp3";
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kEffectsVolume = 1.0f;
    static constexpr const char* kPreloaded[17] = {
        "door_open.mp3",      "tapbutton.mp3",      "cheer.mp3",
        "clocksound.mp3",     "Entry_SFX_1.mp3",    "tool_back_to_place.mp3",
        "bubble_pop.mp3",     "Tea Pour.mp3",       "return_tool.mp3",
        "coffee_pouring.mp3", "egg_crack 2.mp3",    "making_coconut_oil_pouring.mp3",
        "juice-pouring.mp3",  "Iron.mp3",           "washing-machine-3.mp3",
        "washing_powder.mp3", "machine_button.mp3",
    };

    ~GameApplication() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
