// The pictures' sizes keep every gesture of the room sound, in each room: each target can be
// reached where its tool's gesture puts the hit box, and neighbours stay apart.
#include <algorithm>

#include "engine/assets.h"
#include "game/room/RoomTables.h"
#include "game/services/SceneSteps.h"
#include "room_support.h"

namespace room_test {
namespace {

using eng::Rect;
using eng::Vec2;
using RoomTargetsTest = RoomTest;

const Rect kScreen{0.f, 0.f, 1024.f, 768.f};

// An empty box is refused first, because one lying at 0,0 would otherwise pass every bound. The
// bounds are inclusive, so a box that just touches the screen's edge still counts as on screen.
bool onScreen(const Rect& r) {
    return !r.isEmpty() && r.getMinX() >= 0.f && r.getMaxX() <= 1024.f && r.getMinY() >= 0.f &&
           r.getMaxY() <= 768.f;
}
// A finger can't leave the screen, so a wanted position beyond an edge becomes the nearest point
// on it: y 840 gives 768.
Vec2 clampToScreen(Vec2 p) {
    return {std::clamp(p.x, 0.f, 1024.f), std::clamp(p.y, 0.f, 768.f)};
}

// Each group's first picture is the reference for the rest. The geometry test below measures
// sprites with one picture showing, so its results carry over to the others of a group only while
// the sizes agree.
TEST_F(RoomTargetsTest, SwappedPicturesShareOneSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"color_can_panel_1rzuto.png", "color_can_panel_2rzuto.png"},
        {"dustbin_close_1rzuto.png", "dustbin_open_back_partrzuto.png"},
        {"broom_use_1rzuto.png", "broom_use_2rzuto.png", "broom_use_uprzuto.png"},
        {"roller_use_1rzuto.png", "roller_use_2rzuto.png", "roller_use_3rzuto.png",
         "roller_use_4rzuto.png"},
        {"seat_sewing_popup_1rzuto.png", "seat_sewing_popup_2rzuto.png",
         "seat_sewing_popup_3rzuto.png", "seat_sewing_popup_4rzuto.png",
         "seat_sewing_popup_5rzuto.png", "seat_sewing_popup_6rzuto.png"},
        {"character_pop_1.png", "character_pop_2.png", "character_pop_3.png", "character_pop_4.png",
         "character_pop_5.png", "character_pop_6.png", "character_pop_7.png", "character_pop_8.png",
         "character_pop_9.png", "character_pop_10.png"},
    };
    for (const auto& group : groups) {
        const auto first = eng::Assets::manifestSize(group[0]);
        // A picture absent from the manifest has no size, so the test has to stop here before the
        // optional is dereferenced below.
        ASSERT_TRUE(first.has_value()) << group[0];
        for (const std::string& p : group) {
            const auto size = eng::Assets::manifestSize(p);
            ASSERT_TRUE(size.has_value()) << p;
            EXPECT_EQ(size->width, first->width) << p;
            EXPECT_EQ(size->height, first->height) << p;
        }
    }
}

TEST_F(RoomTargetsTest, EveryTargetCanBeHitAndNeighboursStayApart) {
    for (int bed = 1; bed <= 4; ++bed) {
        SCOPED_TRACE(bed);
        d.reset();
        // Sprites are placed by hand from here on and never put back, so each room is built afresh
        // and the order of the checks matters: a resting place must be checked before something
        // moves the sprite away from it.
        RoomCleaningView* r = openRoom(bed, 2);
        const bool vip = r->vip;
        eng::Sprite* box = r->hitBox;
        // The distances below build on this size: centred on a point, the box reaches 30 units to
        // each side.
        EXPECT_EQ(box->getBoundingBox().size, (eng::Size{60.f, 60.f}));

        // Spot by spot: the hit box centred on one touches no other of its group.
        auto apart = [box](const std::vector<eng::Sprite*>& group) {
            for (eng::Sprite* s : group) {
                // With spots at most 60 by 40, the centred hit box clears a neighbour whose centre
                // is more than 60 away across (30 + 30) or more than 50 away in height (30 + 20).
                EXPECT_LE(s->getBoundingBox().size.width, 60.f) << s->pictureName();
                EXPECT_LE(s->getBoundingBox().size.height, 40.f) << s->pictureName();
                box->setPosition(s->getPosition());
                for (eng::Sprite* other : group) {
                    // Checks both directions at once: the box must meet the spot it is centred on
                    // and must miss the others.
                    EXPECT_EQ(steps::meets(box, other), other == s)
                        << s->pictureName() << " / " << other->pictureName();
                }
            }
        };
        apart({r->floorSpots.begin(), r->floorSpots.end()});
        apart({r->bedDirt[1], r->bedDirt[2], r->dirtBall});

        // Each tool reaches each of its targets from a finger on the screen.
        struct Reach {
            std::vector<eng::Sprite*> targets;
            Vec2 offset;
        };
        // The offsets repeat those used by the gestures in room_support.h, so a change to one
        // needs the other. Floor spots appear twice because broom and mop hold the box at
        // different heights, and the glass close-up twice for spray and wiper. The pair of
        // vacuumSpot pointers is a half-open range, giving spots 1 to 11.
        const Reach reaches[] = {
            {{r->vacuumSpot + 1, r->vacuumSpot + 12}, {0.f, -140.f}},
            {{r->bedDirt[1], r->bedDirt[2], r->dirtBall}, {-50.f, 0.f}},
            {{r->crackedFrame}, vip ? Vec2{80.f, 70.f} : Vec2{-80.f, 70.f}},
            {{r->damagedWall}, vip ? Vec2{80.f, 70.f} : Vec2{0.f, 10.f}},
            {{r->floorSpots.begin(), r->floorSpots.end()}, {-30.f, -100.f}},
            {{r->highDirts.begin(), r->highDirts.end()},
             vip ? Vec2{-50.f, 150.f} : Vec2{50.f, 150.f}},
            {{r->floorSpots.begin(), r->floorSpots.end()}, {-30.f, -150.f}},
            {{r->glassCloseUp}, {50.f, 50.f}},
            {{r->glassCloseUp}, {0.f, 50.f}},
        };
        for (const Reach& reach : reaches) {
            for (eng::Sprite* t : reach.targets) {
                // Without clamping the box would land exactly on the target. With offset y -140, a
                // target at y 700 wants a finger at 840; clamped to 768 it leaves the box at 628,
                // 72 too low, so the target must extend more than 42 below its centre to be met.
                const Vec2 finger = clampToScreen(t->getPosition() - reach.offset);
                box->setPosition(finger + reach.offset);
                EXPECT_TRUE(steps::meets(box, t)) << t->pictureName();
            }
        }
        // The popups' taps and the seat, at its scale.
        EXPECT_TRUE(onScreen(r->tornSeat->getBoundingBox()));
        EXPECT_TRUE(onScreen(r->windowDirt->getBoundingBox()));

        // Trash: on screen, apart, clear of the bin's front at rest; a dragged item meets it.
        r->dustbinFront->setPosition(room::kServed[0].place.in(vip));
        EXPECT_TRUE(onScreen(r->dustbinFront->getBoundingBox()));
        for (int i = 1; i <= 5; ++i) {
            eng::Sprite* item = r->trashItem[i];
            EXPECT_TRUE(onScreen(item->getBoundingBox())) << i;
            EXPECT_FALSE(steps::meets(item, r->dustbinFront)) << i;
            // Starting at i + 1 compares each pair once.
            for (int j = i + 1; j <= 5; ++j) EXPECT_FALSE(steps::meets(item, r->trashItem[j]));
        }
        // Mirrors the drop in cleanTrash, which ends at the bin front's position. It has to follow
        // the loop above, which needs item 1 at its resting place.
        r->trashItem[1]->setPosition(r->dustbinFront->getPosition());
        EXPECT_TRUE(steps::meets(r->trashItem[1], r->dustbinFront));

        // Trays and tools on screen at their places.
        for (const auto& served : room::kServed) {
            // Entries without a tool have no tray to place.
            if (!served.tool) continue;
            // The table holds a pointer to member, so the same entry picks the tray out of
            // whichever room is open.
            eng::Sprite* tray = r->*served.tool;
            tray->setPosition(served.place.in(vip));
            EXPECT_TRUE(onScreen(tray->getBoundingBox())) << tray->pictureName();
        }
        for (const auto& second : room::kSecondTools) {
            eng::Sprite* tray = r->*second.panel;
            tray->setPosition(second.place.in(vip));
            EXPECT_TRUE(onScreen(tray->getBoundingBox())) << tray->pictureName();
        }
        // These are measured where the scene built them, so this comes before the bottle is moved
        // onto the puddles below.
        for (eng::Sprite* inHand :
             {r->vacuumBack, r->vacuumFront, r->phenylBottle, r->mop, r->blowerBody,
              r->blowerNozzle, r->glassSpray, r->wiper, r->frameSpray}) {
            EXPECT_TRUE(onScreen(inHand->getBoundingBox())) << inHand->pictureName();
        }
        r->needle->setPosition(room::kNeedlePlace.in(vip));
        EXPECT_TRUE(onScreen(r->needle->getBoundingBox()));
        // The needle must start clear of the close-up, so that only dragging it there, as sewSeat
        // does, brings the two together.
        EXPECT_FALSE(steps::meets(r->needle, r->seatCloseUp));
        for (int i = 1; i <= 3; ++i) {
            // The bottle itself is tested here instead of the hit box, with no offset from the
            // puddle.
            r->phenylBottle->setPosition(r->puddle[i]->getPosition());
            EXPECT_TRUE(steps::meets(r->phenylBottle, r->puddle[i])) << i;
        }

        // Makeover: each item takes a tap at its own place; no item's box holds the point or
        // the hint point of a later one; thumbnails stay apart in every slot column.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(steps::hit(r->itemTarget[k], r->itemTarget[k]->getPosition()));
            // Covers the items before k, using the sprites' real positions; the next loop covers
            // those after k, using the points in itemPoint.
            for (int j = 1; j < k; ++j) {
                EXPECT_FALSE(steps::hit(r->itemTarget[j], r->itemTarget[k]->getPosition()));
            }
            for (int later = k + 1; later <= 4; ++later) {
                const Vec2 point = r->itemPoint[later];
                EXPECT_FALSE(steps::hit(r->itemTarget[k], point)) << k << " holds " << later;
                EXPECT_FALSE(steps::hit(r->itemTarget[k], point + room::kItemHintOffset))
                    << k << " holds the hint of " << later;
            }
            // All four thumbnails must stand in item k's column before any are compared, hence the
            // separate loop below; otherwise some would still be at the previous item's slots.
            for (int n = 1; n <= 4; ++n) {
                r->thumbSprite[n]->setPosition(r->thumbSlot[k][n]);
                EXPECT_LT(r->thumbSprite[n]->getBoundingBox().size.width, 98.f);
            }
            for (int n = 1; n <= 4; ++n) {
                for (int m = n + 1; m <= 4; ++m) {
                    EXPECT_FALSE(steps::meets(r->thumbSprite[n], r->thumbSprite[m])) << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace room_test
