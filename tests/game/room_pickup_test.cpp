// What a pick-up does to the arrow markers already up: the window glass, the frame spray and the
// paint can clear all ten before anything else, popup or not; the others leave stale ones be.
#include "room_support.h"

namespace room_test {
namespace {

struct MarkerCase {
    const char* name;
    int kind;
    eng::Sprite* RoomCleaningView::*touched;
    bool clearsAll;
};

// clang-format off
const MarkerCase kMarkerCases[] = {
    {"window glass", Glass,  &RoomCleaningView::windowDirt,     true},
    {"frame spray",  Frame,  &RoomCleaningView::frameSprayTray, true},
    {"paint can",    Wall,   &RoomCleaningView::paintCan,       true},
    {"torn seat",    Seat,   &RoomCleaningView::tornSeat,       false},
    {"vacuum",       Vacuum, &RoomCleaningView::vacuumTray,     false},
};
// clang-format on

using RoomPickUpTest = RoomTest;

TEST_F(RoomPickUpTest, TheRowsThatClearEveryMarkerDoSoEvenWhenTheyOpenAPopup) {
    for (const MarkerCase& c : kMarkerCases) {
        SCOPED_TRACE(c.name);
        d.reset();
        const uint32_t k = static_cast<uint32_t>(c.kind);
        std::vector<uint32_t> shown{k};
        for (uint32_t other = 0; shown.size() < 5; ++other) {
            if (other != k) shown.push_back(other);
        }
        openRoom(1, 1, shown, {k});
        ASSERT_TRUE(served(1));
        RoomCleaningView* r = room();
        // Markers 2..10 left standing, as a step that pointed at several targets leaves them.
        for (int i = 2; i <= 10; ++i) hand()->Arrow2Indi({100.f * i, 400.f}, 0.f, 1.f, -1, i);
        press((r->*c.touched)->getPosition());
        ASSERT_EQ(r->stage, 1);
        for (int i = c.clearsAll ? 1 : 2; i <= 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(hand()->Arrow2[i]->isVisible(), !c.clearsAll);
        }
    }
}

}  // namespace
}  // namespace room_test
