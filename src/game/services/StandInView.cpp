/*
 * Builds the placeholder's layout from a Setup and turns a tap in its middle into one call of the
 * derived screen's hook.
 */
#include "game/services/StandInView.h"

#include "engine/label.h"
#include "game/services/BannerFit.h"

bool StandInView::initStandIn(const Setup& setup) {
    if (!eng::Layer::init()) return false;
    once_ = setup.once;
    addHintLayer(*setup.hintSlot, 10);
    addOverlay(*setup.overlaySlot, setup.overlayDepth, setup.levelButton, setup.moreGames);
    auto label = eng::Label::createWithSystemFont(setup.name, "Arial", 40.f);
    label->setPosition(512.f, 384.f);
    nameLabel = addChild(std::move(label));
    viewScale(this);
    listenForTouches(true);
    listenForKeys();
    return true;
}

bool StandInView::onTouchBegan(const eng::Touch&) {
    if (touchLock != 0 || !kTapZone.containsPoint(touchPoint)) return true;
    // Locking before the hook keeps a second tap from calling it again; with once false, this tap
    // sets no lock.
    if (once_) touchLock = 1;
    onStandInTap();
    return true;
}
