#include "game/shell/GameApplication.h"

#include "engine/assets.h"
#include "engine/audio.h"
#include "game/services/GameState.h"
#include "game/shell/loading_screen.h"

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    eng::SurfaceAttributes attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.samples = 0;
    eng::Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // A relaunch in a living process: no popup outlives the scenes it stood in (the title's
    // back key can open one and end the program in the same release).
    open_check = 0;
    eng::Assets::armStrictSizes();
    // The platform has normally made the window already.
    if (!director.getOpenGLView()) director.setOpenGLView(eng::GLView::create(kWindowName));

    // Before the design size is set this is the device frame in pixels.
    ResolutionSize = director.getWinSize();
    Device_Resosultion_Height = ResolutionSize.height;

    director.setDesignResolutionSize(eng::kDesignSize.width, eng::kDesignSize.height,
                                     eng::ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(loading_screen::createScene());

    eng::Audio& audio = eng::Audio::instance();
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
    audio.setEffectsVolume(kEffectsVolume);
    for (const char* effect : kPreloaded) audio.preloadEffect(effect);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
}
