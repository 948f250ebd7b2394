// How the hint follower reads hands and markers that are not one hint hand on one picture: a
// screen's own hand that hops or goes slowly, small hands over targets, a row of like items
// shown once, markers standing on the items, a marker that comes up only while an item is held,
// a tool that slides in for markers, a guest standing by, a blink that is no sign of progress,
// and a hand anchored elsewhere than at its fingertip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/engine_host.h"
#include "app/follower.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "follower_probe.h"
#include "game/services/Hand_Indication.h"

namespace {

// Items (64 x 64 placeholders) to carry onto targets, or a picture to tap; the screen pops once
// every target has had an item, or once the picture has been tapped without moving.
class WaysScreen : public eng::Layer {
  public:
    const char* screenClass() const override { return "Ways"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override {
        // The count of targets reached so far. The expected failure text of the last case, "Ways
        // stage 0", names this value.
        out.emplace_back("stage", done_);
    }
    bool init() override {
        hints = addChild(Hand_Indication::create(), 20);
        auto l = eng::TouchListener::create();
        // Picks the first item, in the order of adding, that is visible and under the finger; a
        // hidden one is passed over for the next. With none there, held_ stays -1 and the touch is
        // claimed all the same, because a tap on tapZone is judged only when the touch ends.
        l->onTouchBegan = [this](const eng::Touch& t) {
            moved_ = false;
            held_ = -1;
            for (size_t k = 0; k < items.size() && held_ < 0; ++k) {
                if (items[k]->isVisible() &&
                    items[k]->getBoundingBox().containsPoint(t.getLocation()))
                    held_ = static_cast<int>(k);
            }
            if (held_ >= 0 && onPick) onPick(held_);
            return true;
        };
        // The held item goes to the finger and is then tried against the targets not yet reached.
        // One move event scores one target at most, even where several targets share the same box.
        l->onTouchMoved = [this](const eng::Touch& t) {
            moved_ = true;
            if (held_ < 0) return;
            eng::Sprite* item = items[static_cast<size_t>(held_)];
            item->setPosition(t.getLocation());
            for (size_t k = 0; k < targets.size(); ++k) {
                if (reached_[k] || !item->getBoundingBox().intersectsRect(targets[k]())) continue;
                reached_[k] = true;
                ++done_;
                // This runs before the visibility test below, so a case uses up an item by hiding
                // it in onReach: the item is let go at once, is not sent home, and gets no
                // onRelease. An item left visible stays in the hand and can reach further targets
                // in the same drag.
                if (onReach) onReach(static_cast<int>(k), held_);
                if (done_ == static_cast<int>(targets.size())) leave();
                if (!item->isVisible()) held_ = -1;
                break;
            }
        };
        l->onTouchEnded = [this](const eng::Touch& t) {
            // One move event is enough to spoil a tap, however short the way.
            if (tapZone && !moved_ && tapZone->getBoundingBox().containsPoint(t.getLocation()))
                leave();
            if (held_ < 0) return;
            const size_t k = static_cast<size_t>(held_);
            // Home is the place given to addItem, whatever action has moved the item since.
            items[k]->setPosition(homes_[k]);
            if (onRelease) onRelease(held_);
            held_ = -1;
        };
        addTouchListener(std::move(l));
        return true;
    }
    // items and homes_ share one index, so an item has to be added here. One pushed straight into
    // the public vector would have no home for onTouchEnded to read.
    eng::Sprite* addItem(const std::string& picture, eng::Vec2 at) {
        eng::Sprite* s = addChild(eng::Sprite::create(picture));
        s->setPosition(at);
        items.push_back(s);
        homes_.push_back(at);
        return s;
    }
    // The box is a function because it is asked for again at each move of a held item until the
    // target is reached, so it can follow a node that shows up or moves later. reached_ must stay
    // as long as targets.
    void addTarget(std::function<eng::Rect()> box) {
        targets.push_back(std::move(box));
        reached_.push_back(false);
    }
    // The screen's own hint hand (anchored at its middle, as a plain sprite is).
    eng::Sprite* addHand(eng::Vec2 at) {
        eng::Sprite* h = addChild(eng::Sprite::create("Hand_Indication.png"), 30);
        h->setPosition(at);
        return h;
    }
    void leave() {
        // A second pop would take away the scene beneath this one.
        if (!left_) eng::Director::instance().popScene();
        left_ = true;
    }

    Hand_Indication* hints = nullptr;
    std::vector<eng::Sprite*> items;
    std::vector<std::function<eng::Rect()>> targets;
    // Null in the cases that carry items, which end by their targets alone.
    eng::Sprite* tapZone = nullptr;
    std::function<void(int)> onPick, onRelease;
    std::function<void(int target, int item)> onReach;

  private:
    std::vector<eng::Vec2> homes_;
    std::vector<bool> reached_;
    int done_ = 0;
    // An index into items and homes_, or -1 while nothing is held.
    int held_ = -1;
    bool moved_ = false;
    bool left_ = false;
};

eng::Rect around(eng::Vec2 p, float half) {
    // around({900, 300}, 10) gives a box from (890, 290), 20 wide and 20 high.
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

void bob(eng::Node* hand, float by) {
    // The two moves cancel out, so the hand is back at its start after each second and does not
    // drift.
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, {0.f, by}), eng::MoveBy::create(0.5f, {0.f, -by}))));
}

struct WaysCase {
    const char* name;
    std::function<void(WaysScreen&)> setUp;
    bool finishes;
    const char* failure;  // what a failure must say
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const WaysCase& c, std::ostream* os) {
    *os << c.name;
}

const WaysCase kCases[] = {
    {"AHandHoppingOnItsPlaceIsATap",
     [](WaysScreen& w) {
         w.tapZone = w.addChild(eng::Sprite::create("probe_bell.png"));
         w.tapZone->setPosition({300.f, 300.f});
         eng::Sprite* hand = w.addHand({300.f, 300.f});
         // The jump ends where it starts: x stays at 300 and the hand rises by up to 30, so there
         // is motion but no way to carry anything along.
         hand->runAction(
             eng::RepeatForever::create(eng::JumpTo::create(1.f, {300.f, 300.f}, 30.f, 1)));
     },
     true, ""},
    // Turned a quarter, a hand anchored at its middle points 40 to the left of where it stands.
    {"AHandPointsWithItsFingertipWhereverItIsAnchored",
     [](WaysScreen& w) {
         // The fingertip is at x 260, so the bell's middle is 20 from it and the item's is 75.
         // Measured from the hand's own middle at 300 the item would be nearer, 35 against 60, and
         // tapping it does nothing.
         w.tapZone = w.addChild(eng::Sprite::create("probe_bell.png"));
         w.tapZone->setPosition({240.f, 300.f});
         w.addChild(eng::Sprite::create("probe_item.png"))->setPosition({335.f, 300.f});
         w.addHand({300.f, 300.f})->setRotation(90.f);
     },
     true, ""},
    {"ASlowHandHiddenOnItsWayBackIsFollowedToItsEnd",
     [](WaysScreen& w) {
         w.addItem("probe_item.png", {200.f, 300.f});
         w.addTarget([] { return around({900.f, 300.f}, 10.f); });
         // First seen halfway, a way of 2 s and back unseen in 0.5 s.
         eng::Sprite* hand = w.addHand({550.f, 300.f});
         auto way = [] {
             return eng::Sequence::create(
                 eng::MoveTo::create(2.f, {900.f, 300.f}), eng::Hide::create(),
                 eng::MoveTo::create(0.5f, {200.f, 300.f}), eng::Show::create());
         };
         // From 550 to 900 in 1 s is the same speed as the full way, 700 in 2 s. The endless
         // repeat is started by the last step, as it has no end and so cannot be a step of a
         // sequence itself.
         hand->runAction(
             eng::Sequence::create(eng::MoveTo::create(1.f, {900.f, 300.f}), eng::Hide::create(),
                                   eng::MoveTo::create(0.5f, {200.f, 300.f}), eng::Show::create(),
                                   eng::CallFunc::create([hand, way] {
                                       hand->runAction(eng::RepeatForever::create(way()));
                                   })));
         w.onPick = [hand](int) {
             // Without this the running sequence would come to its Show and bring the hidden hand
             // back while the item is held.
             hand->stopAllActions();
             hand->setVisible(false);
         };
     },
     true, ""},
    {"SmallHandsBobbingOverTargetsAreWhereTheToolGoes",
     [](WaysScreen& w) {
         w.addItem("probe_net.png", {150.f, 450.f});
         const eng::Vec2 targets[] = {{400.f, 200.f}, {600.f, 250.f}, {800.f, 200.f}};
         std::vector<eng::Sprite*> pointers;
         for (const eng::Vec2& t : targets) {
             // t is copied, because the array is gone once setUp returns and the box is asked for
             // later.
             w.addTarget([t] { return around(t, 20.f); });
             eng::Sprite* h = w.addHand(t + eng::Vec2{0.f, 40.f});
             h->setScale(0.5f);
             bob(h, 20.f);
             pointers.push_back(h);
         }
         // The large hand leads only to the first target, though the screen closes after all
         // three. Once the net is picked up, the small hands over the targets still to be reached
         // are the only hint left.
         w.hints->OneWayMove({150.f, 450.f}, targets[0], 0, 0.5f, 1.f, -1);
         w.onPick = [&w](int) { w.hints->HideHand(); };
         w.onReach = [pointers](int target, int) {
             pointers[static_cast<size_t>(target)]->setVisible(false);
         };
     },
     true, ""},
    {"ARowShownOnceGoesWhereTheFirstWent",
     [](WaysScreen& w) {
         for (int k = 1; k <= 3; ++k) {
             // The stones stand at y 250, 400 and 550. The hand starts from the first and is
             // hidden for good at the first pick, so the other two must go by that one showing.
             w.addItem("probe_stone_" + std::to_string(k) + ".png",
                       {150.f, 100.f + 150.f * static_cast<float>(k)});
         }
         // Three targets on one box, 660 to 740 across and 260 to 340 up: each stone scores one of
         // them and is then hidden.
         for (int k = 0; k < 3; ++k) w.addTarget([] { return around({700.f, 300.f}, 40.f); });
         w.hints->OneWayMove({150.f, 250.f}, {700.f, 300.f}, 0, 0.5f, 1.f, -1);
         w.onPick = [&w](int) { w.hints->HideHand(); };
         w.onReach = [&w](int, int item) { w.items[static_cast<size_t>(item)]->setVisible(false); };
     },
     true, ""},
    {"MarkersOnTheItemsSayWhichNotWhere",
     [](WaysScreen& w) {
         const eng::Vec2 places[] = {{850.f, 500.f}, {300.f, 250.f}, {650.f, 600.f}};
         for (int k = 0; k < 3; ++k) {
             const eng::Vec2 at = places[k];
             w.addItem("probe_stone_" + std::to_string(k + 1) + ".png", at);
             // Markers are numbered from 1 and items from 0, so item k goes with marker k + 1 here
             // and in the callbacks below.
             w.hints->Arrow2Indi(at, 0.5f, 1.f, -1, k + 1);
         }
         for (int k = 0; k < 3; ++k) w.addTarget([] { return around({550.f, 150.f}, 40.f); });
         w.hints->OneWayMove(places[0], {550.f, 150.f}, 0, 0.5f, 1.f, -1);
         w.onPick = [&w](int item) {
             w.hints->HideHand();
             w.hints->HideArrow2(item + 1);
         };
         w.onReach = [&w](int, int item) { w.items[static_cast<size_t>(item)]->setVisible(false); };
         // Reached only by a stone dropped short of the target, which gets its marker back. One
         // that landed was hidden by onReach, so its marker stays away.
         w.onRelease = [&w, places](int item) {
             w.hints->Arrow2Indi(places[item], 0.5f, 1.f, -1, item + 1);
         };
     },
     true, ""},
    {"AMarkerThatComesUpWhileHeldIsWhereItGoes",
     [](WaysScreen& w) {
         w.addItem("probe_sweet.png", {800.f, 200.f});
         // Asked only during a drag, and by then onPick has put marker 1 up.
         w.addTarget([&w] { return w.hints->Arrow2[1]->getBoundingBox(); });
         w.hints->Blink({800.f, 200.f}, 0, 0.2f, 0.9f, -1);
         w.onPick = [&w](int) {
             w.hints->HideHand();
             w.hints->Arrow2Indi({200.f, 500.f}, 0.5f, 1.f, -1, 1);
         };
         // Undoes what onPick did, so a new try starts from the same picture as the first.
         w.onRelease = [&w](int) {
             w.hints->HideArrow2(1);
             w.hints->Blink({800.f, 200.f}, 0, 0.2f, 0.9f, -1);
         };
     },
     true, ""},
    {"AToolThatSlidesInIsBroughtToTheMarker",
     [](WaysScreen& w) {
         eng::Sprite* crack = w.addChild(eng::Sprite::create("probe_crack.png"));
         crack->setPosition({400.f, 300.f});
         w.addTarget([] { return around({400.f, 300.f}, 32.f); });
         eng::Sprite* tool = w.addItem("probe_spray.png", {1200.f, 300.f});
         // The tool travels 350 to the left in 1 s, so the place where it is first seen is not
         // where it has to be picked up.
         tool->runAction(eng::MoveTo::create(1.f, {850.f, 300.f}));
         w.hints->Arrow2Indi({400.f, 320.f}, 1.5f, 1.f, -1, 1);
     },
     true, ""},
    {"AThingByTheHandBeforeAGuestStandingNearer",
     [](WaysScreen& w) {
         w.tapZone = w.addChild(eng::Sprite::create("probe_bell.png"));
         w.tapZone->setPosition({300.f, 300.f});
         const eng::Vec2 tip{300.f, 345.f};  // 13 above the bell
         eng::SkeletonActor* guest =
             w.addChild(eng::SkeletonActor::create("probe_guest.json", "probe_guest.atlas", 1.f));
         // The box is measured where the guest first stands, and the guest is shifted by the
         // difference: its left edge ends 5 to the right of the tip, with its middle level with
         // it. By distance alone it would win over the bell.
         const eng::Rect b = guest->getBoundingBox();
         guest->setPosition(guest->getPosition() +
                            eng::Vec2{tip.x + 5.f - b.getMinX(), tip.y - b.getMidY()});
         w.hints->Blink(tip, 0, 0.2f, 0.9f, -1);
     },
     true, ""},
    {"ABlinkIsNoSignOfProgress",
     [](WaysScreen& w) {
         w.tapZone = w.addChild(eng::Sprite::create("probe_bell.png"));
         w.tapZone->setPosition({800.f, 600.f});
         // The hand points at a picture that takes no taps, while the bell that would close the
         // screen has no hint.
         eng::Sprite* dud = w.addChild(eng::Sprite::create("probe_dud.png"));
         dud->setPosition({300.f, 300.f});
         // A flame that goes through its pictures, and eyes that blink.
         eng::Sprite* flame = w.addChild(eng::Sprite::create("probe_flame_1.png"));
         flame->setPosition({600.f, 500.f});
         // The pictures change every 0.1 s, and the eyes below are away for 0.3 s of every 1.5 s,
         // so something on the screen keeps changing after each try. Taking that for progress
         // would hide the expected failure.
         flame->runAction(eng::RepeatForever::create(eng::Animate::create(
             {"probe_flame_1.png", "probe_flame_2.png", "probe_flame_3.png"}, 0.1f)));
         eng::Sprite* eyes = w.addChild(eng::Sprite::create("probe_eyes.png"));
         eyes->setPosition({700.f, 300.f});
         eyes->runAction(eng::RepeatForever::create(
             eng::Sequence::create(eng::DelayTime::create(1.2f), eng::Hide::create(),
                                   eng::DelayTime::create(0.3f), eng::Show::create())));
         w.hints->Blink({300.f, 300.f}, 0, 0.2f, 0.9f, -1);
     },
     false, "Ways stage 0: hand at (300, 300): nothing came of it after 3 tries"},
};

class FollowerWaysTest : public follow::ProbeTest<WaysCase> {};

TEST_P(FollowerWaysTest, FollowsWhatTheScreenShows) {
    const WaysCase& c = GetParam();
    eng::Director::instance().pushScene([&c] {
        auto scene = eng::Scene::create();
        auto layer = eng::createNode<WaysScreen>();
        // Must come before the move below, which gives the layer away to the scene.
        c.setUp(*layer);
        scene->addChild(std::move(layer));
        return scene;
    });
    host.runFrame();
    expectFollowed(240, c.finishes, c.failure);
}

INSTANTIATE_TEST_SUITE_P(Ways, FollowerWaysTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WaysCase>& i) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, which binds the names in kCases.
                             return std::string(i.param.name);
                         });

}  // namespace
