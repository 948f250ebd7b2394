// The twelve releases: a tool lifted before its work is done goes home, with or without its
// loop, hint and panel, the lock held 0.6 s; the bar and the dirt keep what was done.
#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;

// Lifts each tool in the middle of its work and compares the room before and after. A row names
// the tool, the kind of dirt it serves and what its release must show. hold opens a new room for
// that kind, goes through the earlier steps of the chain, makes some moves with the tool and
// returns the sprite that flies home. The test then notes bar, stage and opacities, lifts the
// finger and follows the return until the lock opens. The row's name is also the key on which hold
// branches, so the two must be changed together.
struct ReleaseCase {
    const char* name;
    int kind;
    bool hidden;    // the picture in the hand hides once home (a panel shows instead)
    bool loops;     // a looping sound to stop
    bool hint;      // a drag hint again
    Vec2 hintFrom;  // deluxe rooms
    bool popup;     // held in a popup: the stage stays 1
};

class RoomReleaseTest : public RoomTest {
  protected:
    // Holds the case's tool after a few working moves; returns the sprite that goes home.
    eng::Sprite* hold(const ReleaseCase& c) {
        const uint32_t k = static_cast<uint32_t>(c.kind);
        // Shows five kinds, the wanted one first and then the lowest numbers that differ from it:
        // for kind 3 that is 3, 0, 1, 2, 4. Only the wanted one is served.
        std::vector<uint32_t> shown{k};
        for (uint32_t other = 0; shown.size() < 5; ++other) {
            if (other != k) shown.push_back(other);
        }
        openRoom(1, 1, shown, {k});
        EXPECT_TRUE(served(1));
        RoomCleaningView* r = room();
        const std::string name = c.name;
        // The offset is the way from the finger to the working point, so the finger goes to target
        // minus offset: with {-30, -150} it is 30 right of and 150 above the spot. The one-unit
        // change in y makes every move a real one.
        auto work = [this](Vec2 target, Vec2 offset) {
            for (int m = 0; m < 5; ++m) moveTo(target - offset + Vec2{0.f, float(m % 2)});
        };
        if (name == "wiper" || name == "glass spray") {
            tap(r->windowDirt->getPosition());
            until([r] { return r->glassSub == 1 && r->touchLock == 0; }, 4.0);
            press(r->glassSprayTray->getPosition());
            if (name == "glass spray") {
                work(r->glassCloseUp->getPosition(), {50.f, 50.f});
                return r->glassSpray;
            }
            // The wiper comes only after a finished spray, so this rubs until glassSub leaves 2,
            // with 500 moves as the limit.
            rub(
                r->glassCloseUp->getPosition(), {50.f, 50.f}, [r] { return r->glassSub != 2; },
                500);
            lift();
            // glassSub is 3 as soon as the spray is done; the free lock is what tells that the
            // wiper can be taken.
            until([r] { return r->glassSub == 3 && r->touchLock == 0; }, 6.0);
            press(r->wiperTray->getPosition());
            work(r->glassCloseUp->getPosition(), {0.f, 50.f});
            return r->wiper;
        }
        if (name == "needle") {
            tap(r->tornSeat->getPosition());
            until([r] { return r->seatSub == 1 && r->touchLock == 0; }, 4.0);
            press(r->needle->getPosition());
            // Stays away from the close-up: on meeting it the needle would start to sew and follow
            // its path instead of the finger.
            moveTo({900.f, 600.f});
            return r->needle;
        }
        if (name == "mop" || name == "phenyl bottle") {
            // Both tools come after the broom on the same floor, and the mop also needs the three
            // pours.
            sweepFloor();
            if (name == "mop") {
                pourPhenyl();
                until([r] { return r->floorSub == 4 && r->touchLock == 0; }, 6.0);
                press(r->mopTray->getPosition());
                work(r->floorSpot[1]->getPosition(), {-30.f, -150.f});
                return r->mop;
            }
            until([r] { return r->floorSub == 1 && r->touchLock == 0; }, 6.0);
            press(r->phenylTray->getPosition());
            // Away from the puddles, since reaching one would pour a drop and move the chain on.
            moveTo({600.f, 600.f});
            return r->phenylBottle;
        }
        if (name == "paint can") {
            press(r->paintCan->getPosition());
            work(r->damagedWall->getPosition(), {0.f, 10.f});
            // The can is what gets pressed, but the roller is the picture carried and returned.
            return r->roller;
        }
        if (name == "frame spray") {
            press(r->frameSprayTray->getPosition());
            work(r->crackedFrame->getPosition(), {-80.f, 70.f});
            return r->frameSpray;
        }
        if (name == "upright broom" || name == "floor broom") {
            // One tray serves both brooms; the kind being served decides how the broom works.
            press(r->broomTray->getPosition());
            if (name == "floor broom") {
                work(r->floorSpot[1]->getPosition(), {-30.f, -100.f});
            } else {
                work(r->highDirt[1]->getPosition(), {50.f, 150.f});
            }
            return r->broom;
        }
        if (name == "bed blower") {
            press(r->blowerTray->getPosition());
            moveTo(r->bedDirt[1]->getPosition() + Vec2{50.f, 0.f});
            return r->blowerBody;
        }
        if (name == "vacuum") {
            press(r->vacuumTray->getPosition());
            moveTo(r->vacuumSpot[1]->getPosition() + Vec2{0.f, 140.f});
            return r->vacuumFront;
        }
        // Reached by any name not matched above, which in the table is the trash item alone.
        press(r->trashItem[2]->getPosition());
        moveTo({500.f, 500.f});
        return r->trashItem[2];
    }
};

// clang-format off
const ReleaseCase kReleases[] = {
    {"wiper",         Glass,    true,  true,  true,  {183.f, 111.f}, true},
    {"glass spray",   Glass,    true,  true,  true,  {175.f, 102.f}, true},
    {"needle",        Seat,     false, true,  true,  {813.f, 244.f}, true},
    {"mop",           Floor,    true,  true,  false, {}, false},
    {"phenyl bottle", Floor,    true,  false, false, {}, false},
    {"paint can",     Wall,     true,  true,  true,  {930.f, 99.f}, false},
    {"frame spray",   Frame,    true,  true,  true,  {937.f, 79.f}, false},
    {"upright broom", HighDirt, true,  true,  false, {}, false},
    {"floor broom",   Floor,    true,  true,  false, {}, false},
    {"bed blower",    Bed,      true,  true,  true,  {897.f, 76.f}, false},
    {"vacuum",        Vacuum,   true,  true,  false, {}, false},
    {"trash item",    Trash,    false, false, false, {}, false},
};
// clang-format on

TEST_F(RoomReleaseTest, EachReleaseReturnsItsToolAndKeepsTheWorkDone) {
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.name);
        d.reset();
        eng::Sprite* picture = hold(c);
        RoomCleaningView* r = room();
        ASSERT_EQ(r->touchLock, 1);
        // Home, sound id, bar and stage are read while the tool is still held, as the release may
        // change them.
        const Vec2 home = r->toolHome;
        const unsigned loop = r->toolSoundId;
        const float bar = r->progressFill->getPercentage();
        const int stage = r->stage;
        // One flat list over all groups in order; index 1 is the second sprite of the first group,
        // which is trash item 2.
        std::vector<int> opacities;
        for (const auto& group : r->kinds) {
            for (eng::Sprite* s : group.all()) opacities.push_back(s->getOpacity());
        }
        // The trash item itself is ready again; everything else keeps its mark.
        if (picture == r->trashItem[2]) opacities[1] = 254;
        // Empties the record so that the next check sees only what the release itself plays.
        eng::Audio::instance().clearCalls();
        lift();
        EXPECT_EQ(played(), std::vector<std::string>({"tool_back_to_place.mp3"}));
        if (c.loops) {
            EXPECT_EQ(eng::Audio::instance().effectState(loop), eng::Audio::State::None);
        }
        if (c.hint) {
            frames(1);
            EXPECT_EQ(r->hand_->Hand->getPosition(), c.hintFrom);
            EXPECT_FLOAT_EQ(r->hand_->Hand->getRotation(), 50.f);
        } else {
            EXPECT_EQ(r->hand_->Hand->getPosition(), Hand_Indication::kFarPoint);
        }
        // The tool is home after 0.5 s but the lock holds on; the next 0.1 s opens it. The extra
        // frame of the hinted cases fits within that margin.
        seconds(0.5);
        EXPECT_EQ(picture->getPosition(), home);
        EXPECT_EQ(picture->isVisible(), !c.hidden);
        EXPECT_EQ(r->touchLock, 1);
        seconds(0.1);
        EXPECT_EQ(r->touchLock, 0);
        // The condition groups as (popup or stage not 1), then stage, else 0. A vacuum lifted at
        // stage 1 goes back to 0, a mop lifted at stage 3 stays at 3, and a popup tool stays at 1.
        EXPECT_EQ(r->stage, c.popup || stage != 1 ? stage : 0);
        EXPECT_FLOAT_EQ(r->progressFill->getPercentage(), bar);
        std::vector<int> after;
        for (const auto& group : r->kinds) {
            for (eng::Sprite* s : group.all()) after.push_back(s->getOpacity());
        }
        EXPECT_EQ(after, opacities);
        // A second lift returns nothing more.
        eng::Audio::instance().clearCalls();
        // No tool is in the hand any more, so this lift must not play the return sound again.
        lift();
        EXPECT_TRUE(played().empty());
    }
}

}  // namespace
}  // namespace room_test
