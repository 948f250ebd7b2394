/*
 * Checks which picture a sprite shows and how large it is, first when a test swaps the texture
 * directly and then when an Animate action swaps it over time. A swap changes the content size or
 * keeps it, depending on how it is made, and the bounding box follows from that size. The timed
 * tests run a scene frame by frame at 60 frames a second and read the picture name just before and
 * just after a change is due. They rest on one rule: Animate shows a picture when its delay has
 * passed, not when it begins.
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
    // By name, the sprite takes the new picture's full size, even that of a placeholder. By
    // texture, the old rectangle stays, so a 50 by 70 picture put on a 30 by 20 sprite still
    // measures 30 by 20. A sprite that had no picture has no rectangle to keep and takes the new
    // one's size.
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
            s->setTexture(std::string(c.second));
        } else {
            s->setTexture(TextureCache::instance().addImage(c.second));
        }
        EXPECT_EQ(s->pictureName(), c.second);
        EXPECT_EQ(s->getContentSize(), c.expected);
        // The bare sprite is left out because its rectangle is expected to change.
        if (c.swap == Swap::ByTexture && c.first) {
            EXPECT_EQ(s->getTextureRect(), before);
        }
    }
}

TEST_F(MediaSprite, BoundingBoxFollowsTheSwappedPicture) {
    auto s = Sprite::create("media_picture_30x20.png");
    s->setPosition(100.f, 100.f);
    s->setScale(2.f);
    // The position is the centre of the box. At scale 2 the 30 by 20 picture covers 60 by 40, so
    // the corner is at 100 - 30 = 70 and 100 - 20 = 80. The 50 by 70 picture covers 100 by 140,
    // which puts the corner at 50 and 30.
    EXPECT_EQ(s->getBoundingBox(), (Rect{70.f, 80.f, 60.f, 40.f}));
    s->setTexture(std::string("media_frame_tall.png"));
    EXPECT_EQ(s->getBoundingBox(), (Rect{50.f, 30.f, 100.f, 140.f}));
}

// Names run from 1 to 9 for opening and from 9 down to 1 for closing, as 10 - i gives 9 for the
// first and 1 for the last.
std::vector<std::string> doorPictures(bool opening) {
    std::vector<std::string> v;
    for (int i = 1; i <= 9; ++i) {
        v.push_back("Door_animation_" + std::to_string(opening ? i : 10 - i) + "liftzuto.png");
    }
    return v;
}

// The lift doors: nine pictures open in 0.5 s steps, then close in 0.3 s steps and are fully
// closed exactly when the 2.7 s are over, never before.
TEST_F(MediaSprite, DoorFramesArriveOnTheTimesTheLiftSceneCountsOn) {
    eng::Scene* scene = runScene();
    auto* door = scene->addChild(Sprite::create("Door_animation_1liftzuto.png"));

    door->runAction(Animate::create(doorPictures(true), 0.5f));
    // 0.5 s = 30 frames a picture; the action counts from the frame after it was started.
    struct Step {
        int frame;
        const char* picture;
    };
    // Picture k arrives on frame 30 * k: the eighth on 240, the ninth on 270. Before frame 30 the
    // sprite still shows the picture it was created with.
    const Step opening[] = {
        {29, "Door_animation_1liftzuto.png"},  {60, "Door_animation_2liftzuto.png"},
        {239, "Door_animation_7liftzuto.png"}, {240, "Door_animation_8liftzuto.png"},
        {269, "Door_animation_8liftzuto.png"}, {270, "Door_animation_9liftzuto.png"},
        {400, "Door_animation_9liftzuto.png"},
    };
    int at = 0;
    for (const Step& s : opening) {
        // The table holds frames counted from the start, so only the difference from the last step
        // is run.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(door->pictureName(), s.picture) << "frame " << s.frame;
    }
    EXPECT_EQ(door->getNumberOfRunningActions(), 0);

    door->runAction(Animate::create(doorPictures(false), 0.3f));
    // Nine delays of 0.3 s are 18 frames each, 162 in all. One frame earlier the eighth name of
    // the closing list, picture 2, must still show.
    frames(161);  // 2.7 s less one frame
    EXPECT_EQ(door->pictureName(), "Door_animation_2liftzuto.png");
    frames(1);  // 2.7 s
    EXPECT_EQ(door->pictureName(), "Door_animation_1liftzuto.png");
    frames(100);
    EXPECT_EQ(door->pictureName(), "Door_animation_1liftzuto.png");
}

TEST_F(MediaSprite, AnimationFramesChangeTheBoundingBoxAndLoopForEver) {
    eng::Scene* scene = runScene();
    auto* mop = scene->addChild(Sprite::create("media_picture_30x20.png"));
    mop->runAction(eng::RepeatForever::create(
        Animate::create({"media_picture_30x20.png", "media_frame_tall.png"}, 0.25f)));
    // Every 15 frames the next picture; after the last the first comes again.
    const char* expected[] = {"media_picture_30x20.png", "media_frame_tall.png",
                              "media_picture_30x20.png", "media_frame_tall.png",
                              "media_picture_30x20.png"};
    for (int cycle = 0; cycle < 5; ++cycle) {
        frames(15);
        SCOPED_TRACE(cycle);
        EXPECT_EQ(mop->pictureName(), expected[cycle]);
        // The size changes with each picture, and five rounds show that the repeat neither skips a
        // picture nor slips by a frame when it starts over.
        EXPECT_EQ(mop->getContentSize().height, cycle % 2 == 0 ? 20.f : 70.f);
    }
    // Stopping keeps the picture shown.
    mop->stopAllActions();
    frames(40);
    EXPECT_EQ(mop->pictureName(), "media_picture_30x20.png");
}

// A negative delay gives null. The duration is delay times pictures, 3 * 0.2 = 0.6 s, and a clone
// has the same one.
TEST_F(MediaSprite, AnimateClonesAndRefusesABadDelay) {
    EXPECT_EQ(Animate::create({"a.png"}, -0.1f), nullptr);
    auto a = Animate::create({"a.png", "b.png", "c.png"}, 0.2f);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.6f);
    auto copy = a->clone();
    auto* animate = dynamic_cast<Animate*>(copy.get());
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    // The clone hasn't run, so no picture has been shown yet and the index is -1.
    EXPECT_EQ(animate->currentFrame(), -1);
}

}  // namespace
