/*
 * Checks labels, progress bars and buttons on a fresh engine whose asset root is the test data
 * folder. The label tests and the plain bar tests set values and read them back, with the captured
 * trace lines showing which assets were reported missing. The timed tests put the bar into a
 * running scene and step it by frames, 60 to the second. The button tests call the button's own
 * touch listener, except the last, which sends device touches through the director's input to see
 * who receives them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "media_support.h"

namespace {

using eng::Button;
using eng::ProgressBar;
using eng::ProgressTo;
using eng::Sprite;

class MediaWidgets : public media_test::MediaTest {};

// --- labels ---

TEST_F(MediaWidgets, LabelsKeepTextFontAndSizeAndGrowWithTheirText) {
    auto ttf = eng::Label::createWithTTF("0%", "media_font.ttf", 50.f);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getString(), "0%");
    EXPECT_EQ(ttf->getFont(), "media_font.ttf");
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 50.f);
    EXPECT_FALSE(ttf->isSystemFont());
    // A font file that is not there is an asset like any other: logged, never fatal.
    EXPECT_EQ(countLines({"missing asset", "media_font.ttf"}), 1);

    // The system font name looks like a path, yet it must leave no missing-asset line.
    auto sys = eng::Label::createWithSystemFont("%", "fonts/Arial.ttf", 40.f);
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->isSystemFont());
    EXPECT_EQ(countLines({"missing asset", "Arial"}), 0);
    sys->setTextColor(eng::Color3B::white());
    EXPECT_EQ(sys->getColor(), eng::Color3B::white());

    // The old width has to be read before setString; two characters growing to four must widen the
    // label even though its font file is missing.
    const float narrow = ttf->getContentSize().width;
    ttf->setString("100%");
    EXPECT_EQ(ttf->getString(), "100%");
    EXPECT_GT(ttf->getContentSize().width, narrow);
    EXPECT_GT(ttf->getContentSize().height, 0.f);
}

// --- progress bars ---

std::unique_ptr<ProgressBar> makeBar() {
    // The sprite gives the bar its size and its picture name, so the test that expects 30 by 20
    // depends on this picture.
    auto bar = ProgressBar::create(Sprite::create("media_picture_30x20.png"));
    bar->setType(ProgressBar::Type::Bar);
    return bar;
}

TEST_F(MediaWidgets, BarPercentageIsHeldBetween0And100) {
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to be stored as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, stored;
    };
    const Case cases[] = {{-5.f, 0.f},       {0.f, 0.f},     {50.5f, 50.5f}, {100.f, 100.f},
                          {100.001f, 100.f}, {250.f, 100.f}, {nan, 0.f}};
    auto bar = makeBar();
    for (const Case& c : cases) {
        bar->setPercentage(c.in);
        EXPECT_EQ(bar->getPercentage(), c.stored) << "set " << c.in;
    }
}

TEST_F(MediaWidgets, BarTakesItsPictureAndKeepsMidpointAndRate) {
    auto bar = makeBar();
    EXPECT_EQ(bar->getContentSize(), (eng::Size{30.f, 20.f}));
    EXPECT_EQ(bar->pictureName(), "media_picture_30x20.png");
    bar->setMidpoint({1.f, 0.f});
    bar->setBarChangeRate({0.f, 1.f});
    EXPECT_EQ(bar->getMidpoint(), (eng::Vec2{1.f, 0.f}));
    EXPECT_EQ(bar->getBarChangeRate(), (eng::Vec2{0.f, 1.f}));
    EXPECT_EQ(bar->getType(), ProgressBar::Type::Bar);
}

// Scrubbing adds its step in double precision to the bar's float percentage; the move on which
// the bar passes its limit depends on that float storage.
TEST_F(MediaWidgets, ScrubbingPassesItsLimitOnTheMoveTheScreensCountOn) {
    struct Case {
        double step;
        float limit;
        int moves;
    };
    // The limit must be strictly passed: 98 / 0.14 is 700 steps, which only reaches it, so the
    // count is 701, while 97 / 0.14 is about 692.9 and gives 693.
    const Case cases[] = {
        {0.1, 97.f, 971},  // wash basin sponge
        {0.14, 97.f, 693},
        {0.14, 98.f, 701},  // aquarium hanky
        {0.082, 99.f, 1208},
    };
    for (const Case& c : cases) {
        auto bar = makeBar();
        int moves = 0;
        // The cap of 5000 turns a percentage that stops growing into a failed count instead of an
        // endless loop.
        while (!(bar->getPercentage() > c.limit) && moves < 5000) {
            bar->setPercentage(static_cast<float>(bar->getPercentage() + c.step));
            ++moves;
        }
        EXPECT_EQ(moves, c.moves) << "step " << c.step << " limit " << c.limit;
    }
}

TEST_F(MediaWidgets, ProgressToRunsFromTheCurrentValueAndEndsExactlyOnItsTarget) {
    eng::Scene* scene = runScene();
    auto* bar = scene->addChild(makeBar());
    bar->setPercentage(20.f);
    bar->runAction(ProgressTo::create(3.f, 100.f));
    // 90 frames are 1.5 s, half of the 3 s: 20 + (100 - 20) / 2 = 60.
    frames(90);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60.f);
    frames(90);
    // Compared exactly, because the last step must land on the target itself and not on a rounded
    // interpolation; the finished action must also be gone from the bar.
    EXPECT_EQ(bar->getPercentage(), 100.f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0);

    // Down again, from wherever it stands; a clone runs the same way.
    auto down = ProgressTo::create(1.f, 0.1f);
    // The bar stands at 100 now, so the clone has to take its start value from the bar when it
    // runs.
    bar->runAction(down->clone());
    frames(60);
    EXPECT_EQ(bar->getPercentage(), 0.1f);
    EXPECT_EQ(ProgressTo::create(-1.f, 50.f), nullptr);
}

TEST_F(MediaWidgets, AnEasedProgressToOvershootsOnTheWayAndEndsOnItsTarget) {
    eng::Scene* scene = runScene();
    auto* bar = scene->addChild(makeBar());
    // A target of 50 leaves the overshoot room below the bar's ceiling of 100; with a target of
    // 100 the clamp would hide it.
    bar->runAction(eng::easeBackOut(ProgressTo::create(0.5f, 50.f)));
    float highest = 0.f;
    // The peak comes before the end, so the value is sampled after each of the 30 frames that make
    // up the 0.5 s.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, bar->getPercentage());
    }
    EXPECT_GT(highest, 50.f);
    EXPECT_EQ(bar->getPercentage(), 50.f);
}

// --- buttons ---

struct Recorder {
    std::vector<Button::TouchEventType> events;
    Button::Callback callback() {
        // The lambda keeps a pointer to this Recorder, which must therefore still exist whenever
        // the button reports a touch.
        return [this](Button*, Button::TouchEventType t) { events.push_back(t); };
    }
};

eng::Touch touchAt(float x, float y) {
    eng::Touch t;
    t.location = t.previousLocation = t.startLocation = {x, y};
    return t;
}

TEST_F(MediaWidgets, ButtonReportsEveryPhaseOfATouchThatLandsOnIt) {
    using T = Button::TouchEventType;
    struct Case {
        const char* name;
        eng::Vec2 end;
        std::vector<T> expected;
    };
    // The 30 by 20 picture centred on (100, 100) spans x 85 to 115, so 105 is on it and 300 is
    // not. The move is reported in both cases; the place of release picks Ended or Canceled.
    const Case cases[] = {
        {"released on the button", {105.f, 100.f}, {T::Began, T::Moved, T::Ended}},
        {"released off the button", {300.f, 300.f}, {T::Began, T::Moved, T::Canceled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Button::create("media_picture_30x20.png");
        ASSERT_NE(b, nullptr);
        b->setPosition(100.f, 100.f);
        Recorder rec;
        b->addTouchEventListener(rec.callback());
        ASSERT_EQ(b->touchListeners().size(), 1u);
        eng::TouchListener& l = *b->touchListeners().front();
        EXPECT_TRUE(l.isSwallowTouches());

        ASSERT_TRUE(l.onTouchBegan(touchAt(100.f, 100.f)));
        EXPECT_TRUE(b->isHighlighted());
        l.onTouchMoved(touchAt(c.end.x, c.end.y));
        l.onTouchEnded(touchAt(c.end.x, c.end.y));
        EXPECT_FALSE(b->isHighlighted());
        EXPECT_EQ(rec.events, c.expected);
    }
}

TEST_F(MediaWidgets, ButtonClaimsOnlyTouchesOnItsBoxWhileEnabledAndShown) {
    auto parent = eng::Node::create();
    parent->setScale(2.f);  // the touch is read in the parent's space
    auto* b = parent->addChild(Button::create("media_picture_30x20.png"));
    b->setPosition(100.f, 100.f);  // box (85, 90)-(115, 110) in the parent, doubled on screen
    eng::TouchListener& l = *b->touchListeners().front();
    // Halved into the parent's space, (200, 200) is the centre (100, 100), (172, 182) is (86, 91),
    // just inside the corner, and (168, 200) is (84, 100), just past the left edge at 85. The
    // touch at (100, 100) becomes (50, 50) and would hit only if the parent's scale were ignored.
    EXPECT_TRUE(l.onTouchBegan(touchAt(200.f, 200.f)));
    EXPECT_TRUE(l.onTouchBegan(touchAt(172.f, 182.f)));
    EXPECT_FALSE(l.onTouchBegan(touchAt(168.f, 200.f)));
    EXPECT_FALSE(l.onTouchBegan(touchAt(100.f, 100.f)));

    // The refusals below reuse the point that was claimed above, so each one comes from the
    // changed state and not from the place.
    b->setEnabled(false);
    EXPECT_FALSE(l.onTouchBegan(touchAt(200.f, 200.f)));
    b->setEnabled(true);
    parent->setVisible(false);
    EXPECT_FALSE(l.onTouchBegan(touchAt(200.f, 200.f)));
    parent->setVisible(true);
    b->setPosition(10000.f, 10000.f);  // parked
    EXPECT_FALSE(l.onTouchBegan(touchAt(200.f, 200.f)));
}

// A full-screen button over a layer keeps the layer's listener from every touch on it, also
// when the button has no callback.
TEST_F(MediaWidgets, ButtonSwallowsTheTouchesItClaims) {
    eng::Scene* scene = runScene();
    auto* layer = scene->addChild(eng::Layer::create());
    int layerTouches = 0;
    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [&](const eng::Touch&) {
        ++layerTouches;
        return true;
    };
    layer->addTouchListener(std::move(listener));
    auto* backdrop = layer->addChild(Button::create("media_frame_tall.png"));
    backdrop->setPosition(512.f, 384.f);  // box (487, 349)-(537, 419)

    auto& input = eng::Director::instance().input();
    // Device pixels: the frame is the design size, y counted from the top.
    input.touchBegan(1, 512.f, 768.f - 384.f);
    input.touchEnded(1, 512.f, 768.f - 384.f);
    frames(1);
    EXPECT_EQ(layerTouches, 0);
    // This touch lies outside the button and must reach the layer, which proves that the listener
    // works and that the zero above came from swallowing.
    input.touchBegan(2, 100.f, 768.f - 100.f);
    input.touchEnded(2, 100.f, 768.f - 100.f);
    frames(1);
    EXPECT_EQ(layerTouches, 1);
}

}  // namespace
