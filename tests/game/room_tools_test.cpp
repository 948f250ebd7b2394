// Each scrubbing tool in each room class: what its pick-up starts, how many effective moves
// finish it (and that one fewer does not), what the finish marks and when it hands over.
#include <cmath>
#include <cstdio>

#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;

// One row of kTools, run once in a deluxe room and once in a VIP room. The kind picks the targets,
// the name tells apart two tools of one kind, and perTarget times the number of targets must be at
// least moves, or the work runs out before the finish.
struct ToolCase {
    const char* name;
    int kind;
    const char* loop;
    int perTarget;     // moves given to each target before the next
    int moves;         // effective moves that pass 99
    int chimes;        // "coloring_selected.mp3" at the finish
    int dirtAfter;     // the targets' opacity after the finish
    const char* next;  // the sound that starts the next step, 3 s after the finish
};

// hold brings the tool into the hand, targets lists what it works on and offset tells where it
// hits; a new tool has to fit all three.
class RoomToolsTest : public RoomTest {
  protected:
    // Brings the tool of c and holds it; returns its targets and the hit offset.
    void hold(const ToolCase& c, int bed) {
        const uint32_t k = static_cast<uint32_t>(c.kind);
        // Five different kinds are shown: the wanted one first, then the lowest other numbers. For
        // k = 2 the list becomes 2, 0, 1, 3, 4.
        std::vector<uint32_t> shown{k};
        for (uint32_t other = 0; shown.size() < 5; ++other) {
            if (other != k) shown.push_back(other);
        }
        openRoom(bed, 1, shown, {k});
        ASSERT_TRUE(served(1));
        RoomCleaningView* r = room();
        const std::string name = c.name;
        // The floor and the glass each take two tools in turn, so the kind alone does not tell
        // which is wanted. The mop comes after sweeping and phenyl, and the press must wait until
        // floorSub is 4 and the touch lock is open.
        if (name == "mop") {
            sweepFloor();
            pourPhenyl();
            ASSERT_TRUE(until([r] { return r->floorSub == 4 && r->touchLock == 0; }, 6.0));
            press(r->mopTray->getPosition());
        } else if (name == "glass spray" || name == "wiper") {
            tap(r->windowDirt->getPosition());
            ASSERT_TRUE(until([r] { return r->glassSub == 1 && r->touchLock == 0; }, 4.0));
            // The wiper is reached through the spray: the spray is rubbed on the close-up until
            // glassSub leaves 2, then lifted, and the wiper is pressed once glassSub is 3 and
            // touches are open again.
            if (name == "wiper") {
                press(r->glassSprayTray->getPosition());
                rub(
                    r->glassCloseUp->getPosition(), {50.f, 50.f}, [r] { return r->glassSub != 2; },
                    500);
                lift();
                ASSERT_TRUE(until([r] { return r->glassSub == 3 && r->touchLock == 0; }, 6.0));
                press(r->wiperTray->getPosition());
            } else {
                press(r->glassSprayTray->getPosition());
            }
        } else {
            eng::Sprite* tray = c.kind == Frame  ? r->frameSprayTray
                                : c.kind == Wall ? r->paintCan
                                                 : r->broomTray;
            press(tray->getPosition());
        }
    }
    std::vector<eng::Sprite*> targets(const ToolCase& c) {
        RoomCleaningView* r = room();
        switch (c.kind) {
            case Frame:
                return {r->crackedFrame};
            case Wall:
                return {r->damagedWall};
            case HighDirt:
                return {r->highDirt[1], r->highDirt[2], r->highDirt[3]};
            case Glass:
                return {r->glassCloseUp};
            default:
                return {r->floorSpots.begin(), r->floorSpots.end()};
        }
    }
    // The way from the finger to the tool's hit point. The test subtracts it from the target's
    // place: with the mop's {-30, -150} the finger goes 30 right of and 150 above a spot so that
    // the hit lands on it.
    Vec2 offset(const ToolCase& c) {
        const std::string name = c.name;
        if (name == "frame spray") return hitOffset({-80.f, 70.f}, {80.f, 70.f});
        if (name == "roller") return hitOffset({0.f, 10.f}, {80.f, 70.f});
        if (name == "floor broom") return {-30.f, -100.f};
        if (name == "upright broom") return hitOffset({50.f, 150.f}, {-50.f, 150.f});
        if (name == "mop") return {-30.f, -150.f};
        if (name == "glass spray") return {50.f, 50.f};
        return {0.f, 50.f};
    }
};

// Where one target takes the whole work, perTarget is just a cap above moves. The upright broom
// has 3 x 245 = 735 moves for its 708. The first tool on the floor or the glass leaves its targets
// at 150, and the second takes them to 0.
const ToolCase kTools[] = {
    {"frame spray", Frame, "cleaningSpray.mp3", 300, 242, 2, 0, "panel_come.mp3"},
    {"roller", Wall, "ZW_color_paint.mp3", 300, 242, 2, 0, "panel_come.mp3"},
    {"floor broom", Floor, "Dorev_broom1.mp3", 104, 825, 1, 150, "panel_come.mp3"},
    {"upright broom", HighDirt, "Dorev_broom1.mp3", 245, 708, 1, 0, "panel_come.mp3"},
    {"mop", Floor, "mop.mp3", 140, 1101, 1, 0, "panel_come.mp3"},
    {"glass spray", Glass, "cleaningSpray.mp3", 600, 472, 2, 150, "panel_come.mp3"},
    {"wiper", Glass, "wipe_window_rub_2.mp3", 600, 472, 2, 0, "popup_close.mp3"},
};

TEST_F(RoomToolsTest, EachToolFinishesAfterItsEffectiveMovesAndHandsOverOnTime) {
    for (const ToolCase& c : kTools) {
        for (int bed : {1, 3}) {
            SCOPED_TRACE(std::string(c.name) + (bed == 3 ? " VIP" : " deluxe"));
            d.reset();
            hold(c, bed);
            RoomCleaningView* r = room();
            // The pick-up: its sound, then the tool's loop started and paused at once.
            const auto& calls = eng::Audio::instance().calls();
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(calls[calls.size() - 3].file, "pick_up_tool.mp3");
            EXPECT_EQ(calls[calls.size() - 2].file, c.loop);
            EXPECT_TRUE(calls[calls.size() - 2].loop);
            EXPECT_EQ(calls.back().op, "pause");
            EXPECT_EQ(eng::Audio::instance().effectState(r->toolSoundId),
                      eng::Audio::State::Paused);

            const float start = r->progressFill->getPercentage();
            int effective = 0;
            bool finished = false;
            for (eng::Sprite* t : targets(c)) {
                const Vec2 finger = t->getPosition() - offset(c);
                for (int m = 0; m < c.perTarget && !finished; ++m) {
                    const float before = r->progressFill->getPercentage();
                    // Cleared before each move, so after the loop the list holds just what the
                    // finishing move caused. The counts of chimes and return sounds below rely on
                    // that.
                    eng::Audio::instance().clearCalls();
                    // The finger shifts by one unit up and down, so no two moves in a row on a
                    // target end at the same point.
                    moveTo(finger + Vec2{0.f, static_cast<float>(m % 2)});
                    const float after = r->progressFill->getPercentage();
                    if (after != before) ++effective;
                    finished = after == 100.f;
                    // For the frame spray this is the state after effective move 241: still
                    // unfinished, with the loop sounding.
                    if (effective == c.moves - 1) {
                        EXPECT_FALSE(finished) << "one move early";
                        EXPECT_EQ(eng::Audio::instance().effectState(r->toolSoundId),
                                  eng::Audio::State::Playing);
                    }
                }
                if (finished) break;
            }
            ASSERT_TRUE(finished);
            EXPECT_EQ(effective, c.moves);
            EXPECT_EQ(start, 0.f);
            std::printf("[ measure ] %s %s: %d effective moves\n", c.name,
                        bed == 3 ? "VIP" : "deluxe", effective);
            EXPECT_EQ(playedCount("coloring_selected.mp3"), c.chimes);
            EXPECT_EQ(playedCount("return_tool.mp3"), 1);
            EXPECT_EQ(eng::Audio::instance().effectState(r->toolSoundId), eng::Audio::State::None);
            for (eng::Sprite* t : targets(c)) EXPECT_EQ(t->getOpacity(), c.dirtAfter);

            // Hand-over: bar away at +1, panel away at +2, the next step at +3.
            const uint64_t finish = d.frameCount();
            // Frame of the nth play of a file since the finishing move, or -1 if there were fewer.
            // A -1 turns into a negative time below and fails the range check.
            auto frameOf = [](const char* file, int nth) -> int64_t {
                int seen = 0;
                for (const auto& call : eng::Audio::instance().calls()) {
                    if (call.op == "play" && call.file == file && ++seen == nth) {
                        return static_cast<int64_t>(call.frame);
                    }
                }
                return -1;
            };
            // Names the kind to be drawn after this one; it has to be in place before the
            // hand-over asks for it.
            draws.push_back(c.kind == Trash ? Vacuum : Trash);
            seconds(5.6);
            // The frame count is unsigned, so it is made signed before subtracting; otherwise a
            // sound that did not play would give a huge time.
            const double bar = (frameOf("tool_back_to_place.mp3", 1) - int64_t(finish)) / 60.0;
            const double panel = (frameOf("tool_back_to_place.mp3", 2) - int64_t(finish)) / 60.0;
            const double next = (frameOf(c.next, 1) - int64_t(finish)) / 60.0;
            std::printf("[ measure ]   bar away +%.3f s, panel away +%.3f s, next +%.3f s\n", bar,
                        panel, next);
            EXPECT_NEAR(bar, 1.0, 0.04);
            EXPECT_NEAR(panel, 2.0, 0.04);
            // The wiper is the exception to the 3 s: its next sound is popup_close.mp3, expected
            // at 5 s.
            EXPECT_NEAR(next, std::string(c.name) == "wiper" ? 5.0 : 3.0, 0.04);
        }
    }
}

}  // namespace
}  // namespace room_test

namespace room_test {
namespace {

// The tools that hand over to a step ending: when the ending runs, when the tool's panel comes
// back and leaves, and when the next kind comes, all timed from the move that finished the work.
TEST_F(RoomToolsTest, HandOversAreTimedFromTheFinishingMove) {
    // Seconds from the finishing move, in the order the sounds are expected. In both cases the
    // next panel comes one second after the old one leaves, while the bed's leaves a second later
    // than the vacuum's.
    struct HandOver {
        int kind;
        double toolOut;    // "return_tool.mp3" as the tool goes home
        double panelAway;  // its "tool_back_to_place.mp3"
        double next;       // the next kind's "panel_come.mp3"
    };
    const HandOver cases[] = {
        {Vacuum, 0.5, 1.5, 2.5},
        {Bed, 0.5, 2.5, 3.5},
    };
    for (const HandOver& c : cases) {
        for (int bed : {2, 4}) {
            SCOPED_TRACE(std::to_string(c.kind) + " in room " + std::to_string(bed));
            d.reset();
            const uint32_t k = static_cast<uint32_t>(c.kind);
            openRoom(bed, 1, {k, Trash, Frame, Wall, Seat}, {k, Frame});
            ASSERT_TRUE(served(1));
            if (c.kind == Vacuum) {
                cleanVacuum();
            } else {
                blowBed();
            }
            RoomCleaningView* r = room();
            EXPECT_EQ(r->stage, 2);
            EXPECT_EQ(r->touchLock, 2);
            // The finishing move was the one before the lift.
            const int64_t finish = static_cast<int64_t>(d.frameCount()) - 2;
            // The finish is already past but its first timed sound is due at 0.5 s, so clearing
            // here loses nothing that is measured and removes the tool's own panel_come.mp3, which
            // at() would otherwise find first.
            clearRecords();
            seconds(4.0);
            // Finds the first play since the clearing. A missing sound gives -1.0, which no
            // expected time is near.
            auto at = [finish](const char* file) {
                for (const auto& call : eng::Audio::instance().calls()) {
                    if (call.op == "play" && call.file == file) {
                        return (static_cast<int64_t>(call.frame) - finish) / 60.0;
                    }
                }
                return -1.0;
            };
            std::printf(
                "[ measure ] %s room %d: tool out +%.3f s, panel away +%.3f s, next +%.3f s\n",
                c.kind == Vacuum ? "vacuum" : "bed blower", bed, at("return_tool.mp3"),
                at("tool_back_to_place.mp3"), at("panel_come.mp3"));
            EXPECT_NEAR(at("return_tool.mp3"), c.toolOut, 0.04);
            EXPECT_NEAR(at("tool_back_to_place.mp3"), c.panelAway, 0.04);
            EXPECT_NEAR(at("panel_come.mp3"), c.next, 0.04);
            EXPECT_EQ(r->stepsBegun, 2);
        }
    }
}

}  // namespace
}  // namespace room_test
