// The room's cases' seeds between them draw every kind of dirt in both kinds of room, and the
// makeover alone, so that following them plays every variant.
#include <set>

#include "engine/director.h"
#include "engine/sprite.h"
#include "follow_room_cases.h"
#include "game/room/RoomCleaningView.h"

namespace {

TEST(FollowRoomCases, DrawEveryKindOfDirtInBothKindsOfRoomAndTheMakeoverAlone) {
    std::set<int> kinds[2];  // deluxe, VIP
    int makeoverAlone = 0;
    for (const follow::Case& c : follow::kRoomCases) {
        if (c.screen != "RoomCleaningView") continue;
        follow::launchGame(c.seed);
        app::EngineHost host;
        host.runFrame();
        for (const auto& [name, value] : c.globals) {
            app::Fields out;
            host.set(name, value, out);
        }
        ASSERT_EQ(host.requestScreen(c.screen, false), "");
        for (int f = 0; f < 30; ++f) host.runFrame();
        const RoomCleaningView* room = nullptr;
        for (const eng::Node* n : eng::Director::instance().getRunningScene()->getChildren()) {
            if (!room) room = dynamic_cast<const RoomCleaningView*>(n);
        }
        ASSERT_NE(room, nullptr) << c.name;
        if (room->phaseOrder == 2) ++makeoverAlone;
        for (int k = 0; k < 9; ++k) {
            if (room->kinds[k].first()->isVisible()) kinds[room->vip].insert(k);
        }
    }
    EXPECT_GT(makeoverAlone, 0);
    for (const std::set<int>& shown : kinds) EXPECT_EQ(shown.size(), 9u);
}

}  // namespace
