// The leave-level popup: a modal layer over the paused game with a rectangle ad; yes leaves to the
// package selection, no resumes the level, more opens the more-apps page.
#pragma once

#include <memory>

#include "engine/button.h"
#include "engine/node.h"

class Exit_PopUp_Ad_View : public eng::Layer {
  public:
    static std::unique_ptr<Exit_PopUp_Ad_View> create() {
        return eng::createNode<Exit_PopUp_Ad_View>();
    }
    ~Exit_PopUp_Ad_View() override;
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    void touchEvent(eng::Button* sender, eng::Button::TouchEventType type);
    void Yes_touchEvent(eng::Button* sender, eng::Button::TouchEventType type);
    void No_touchEvent(eng::Button* sender, eng::Button::TouchEventType type);
    void More_touchEvent(eng::Button* sender, eng::Button::TouchEventType type);

    eng::Button* Backdrop = nullptr;
    eng::Button* PopupPanel = nullptr;
    eng::Button* YesButton = nullptr;
    eng::Button* NoButton = nullptr;
    eng::Button* MoreButton = nullptr;
    eng::Vec2 touchPoint;
};
