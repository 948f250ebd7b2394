/*
 * Checks which picture, size and rectangle a sprite has after its texture is swapped, by hand or
 * by an Animate action stepping through a list of names. The direct swaps compare setTexture()
 * with a name against setTexture() with a cached texture, and the bounding box is read before and
 * after a swap. The animation tests put a sprite in a running scene, start the action and step the
 * director to listed frame numbers, reading the picture at each. Time moves only through frames(),
 * at 1/60 s a frame, so a delay of 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "media_support.h"

namespace {

using eng::Animate;
using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::TextureCache;

class MediaSprite : public media_test::MediaTest {};

TEST_F(MediaSprite, TextureSwapsByNameTakeTheWholePictureAndByTextureKeepTheRectangle) {
    enum class Swap { ByName, ByTexture };
    struct Case {
        const char* name;
        const char* first;  // nullptr: a sprite without a picture
        Swap swap;
        const char* second;
        Size expected;
    };
    // A swap by name resizes the sprite to the new picture, even to the 33 x 44 of a placeholder.
    // A swap by texture changes the picture but keeps the old rectangle, unless the sprite had no
    // picture and so no size to keep.
    const Case cases[] = {
        {"by name, larger",
         "media_picture_30x20.png",
         Swap::ByName,
         "media_frame_tall.png",
         {50.f, 70.f}},
        {"by name, smaller",
         "media_frame_tall.png",
         Swap::ByName,
         "media_picture_30x20.png",
         {30.f, 20.f}},
        {"by name, to a placeholder",
         "media_picture_30x20.png",
         Swap::ByName,
         "media_listed_only.png",
         {33.f, 44.f}},
        {"by texture keeps the old size",
         "media_picture_30x20.png",
         Swap::ByTexture,
         "media_frame_tall.png",
         {30.f, 20.f}},
        {"by texture keeps a placeholder's size",
         "media_listed_only.png",
         Swap::ByTexture,
         "media_picture_30x20.png",
         {33.f, 44.f}},
        {"by texture on a bare sprite takes the picture",
         nullptr,
         Swap::ByTexture,
         "media_frame_tall.png",
         {50.f, 70.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.first ? Sprite::create(c.first) : Sprite::create();
        ASSERT_NE(s, nullptr);
        const Rect before = s->getTextureRect();
        if (c.swap == Swap::ByName) {
            // The explicit std::string selects the swap by name; the other branch hands over a
            // texture from the cache.
            s->setTexture(std::string(c.second));
        } else {
            s->setTexture(TextureCache::instance().addImage(c.second));
        }
        EXPECT_EQ(s->pictureName(), c.second);
        EXPECT_EQ(s->getContentSize(), c.expected);
        // The bare sprite is left out because its rectangle is meant to change when it takes its
        // first picture.
        if (c.swap == Swap::ByTexture && c.first) {
            EXPECT_EQ(s->getTextureRect(), before);
        }
    }
}

TEST_F(MediaSprite, BoundingBoxFollowsTheSwappedPicture) {
    auto s = Sprite::create("media_picture_30x20.png");
    s->setPosition(100.f, 100.f);
    s->setScale(2.f);
    // The box is centred on the position: 30 x 20 at scale 2 is 60 x 40, so its corner is at 100 -
    // 30 = 70 and 100 - 20 = 80.
    EXPECT_EQ(s->getBoundingBox(), (Rect{70.f, 80.f, 60.f, 40.f}));
    s->setTexture(std::string("media_frame_tall.png"));
    // Position and scale stay and only the size changes: 50 x 70 doubled is 100 x 140, with its
    // corner at 100 - 50 = 50 and 100 - 70 = 30.
    EXPECT_EQ(s->getBoundingBox(), (Rect{50.f, 30.f, 100.f, 140.f}));
}

// Gives the nine names in playing order: 1 to 9 for opening, and 10 - i, so 9 down to 1, for
// closing.
std::vector<std::string> doorPictures(bool opening) {
    std::vector<std::string> v;
    for (int i = 1; i <= 9; ++i) {
        v.push_back("Door_animation_" + std::to_string(opening ? i : 10 - i) + "liftzuto.png");
    }
    return v;
}

// Picture k of n shows from (k - 1) delays after the start: the first at once, the last for the
// whole final delay; the action still lasts n delays. The lift doors: nine pictures open in
// 0.5-s steps from a door that showed itself open, then close in 0.3-s steps.
TEST_F(MediaSprite, EachFrameShowsFromItsDelayAndTheLastForTheWholeFinalDelay) {
    eng::Scene* scene = runScene();
    auto* door = scene->addChild(Sprite::create("Door_animation_9liftzuto.png"));
    struct Step {
        int frame;  // frames since the action was started (it counts from the next frame)
        int picture;
        int running;  // running actions
    };
    struct Case {
        bool opening;
        float delay;
        std::vector<Step> steps;
    };
    // The steps sit on both sides of each change they test. At 0.5 s picture k starts on frame 30
    // * (k - 1), so picture 9 comes on 240 and the action ends on 270. At 0.3 s a picture lasts 18
    // frames: picture 1, the ninth shown, comes on 144 and the end is 162.
    const Case cases[] = {
        {true,
         0.5f,
         {{0, 1, 1},
          {29, 1, 1},
          {30, 2, 1},
          {209, 7, 1},
          {210, 8, 1},
          {239, 8, 1},
          {240, 9, 1},
          {269, 9, 1},
          {270, 9, 0},
          {400, 9, 0}}},
        {false,
         0.3f,
         {{0, 9, 1},
          {17, 9, 1},
          {18, 8, 1},
          {143, 2, 1},
          {144, 1, 1},
          {161, 1, 1},
          {162, 1, 0},
          {300, 1, 0}}},
    };
    // Both cases use the same door, so closing starts from the picture on which opening ended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening ? "opening" : "closing");
        door->runAction(Animate::create(doorPictures(c.opening), c.delay));
        int at = 0;
        for (const Step& s : c.steps) {
            // Steps hold frame numbers counted from the start, so only the difference is run. For
            // frame 0 that is none, which checks the first picture before time has moved.
            frames(s.frame - at);
            at = s.frame;
            EXPECT_EQ(door->pictureName(),
                      "Door_animation_" + std::to_string(s.picture) + "liftzuto.png")
                << "frame " << s.frame;
            EXPECT_EQ(door->getNumberOfRunningActions(), s.running) << "frame " << s.frame;
        }
    }
}

// A loop shows its first picture at once and starts each round again on it, n delays after the
// last round began; stopping keeps the picture shown.
TEST_F(MediaSprite, AnimationFramesChangeTheBoundingBoxAndLoopForEver) {
    eng::Scene* scene = runScene();
    auto* mop = scene->addChild(Sprite::create("media_frame_tall.png"));
    mop->runAction(eng::RepeatForever::create(
        Animate::create({"media_picture_30x20.png", "media_frame_tall.png"}, 0.25f)));
    struct Step {
        int frame;
        bool tall;
    };
    // Each picture lasts 15 frames and a round 30, so the tall one shows when frame modulo 30 is
    // 15 or more: 89 gives 29, tall. Frame 6000 begins round 201, where any drift summed over 200
    // rounds would show.
    const Step steps[] = {{0, false},  {14, false}, {15, true},    {29, true},
                          {30, false}, {44, false}, {45, true},    {60, false},
                          {89, true},  {90, false}, {6000, false}, {6015, true}};
    int at = 0;
    for (const Step& s : steps) {
        frames(s.frame - at);
        at = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(mop->pictureName(), s.tall ? "media_frame_tall.png" : "media_picture_30x20.png");
        EXPECT_EQ(mop->getContentSize().height, s.tall ? 70.f : 20.f);
    }
    mop->stopAllActions();
    frames(40);
    EXPECT_EQ(mop->pictureName(), "media_frame_tall.png");
}

TEST_F(MediaSprite, AnimateClonesAndRefusesABadDelay) {
    EXPECT_EQ(Animate::create({"a.png"}, -0.1f), nullptr);
    auto a = Animate::create({"a.png", "b.png", "c.png"}, 0.2f);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.6f);
    auto copy = a->clone();
    // The cast checks that the copy is still an Animate, which its own currentFrame() below needs.
    auto* animate = dynamic_cast<Animate*>(copy.get());
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    // A copy that has not been started has shown no picture yet, which reads as -1 because 0 would
    // be the first one.
    EXPECT_EQ(animate->currentFrame(), -1);
}

}  // namespace
