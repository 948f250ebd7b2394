// The room chooser and the room played by their hints: every room with the makeover alone for
// each party and companion, and the cleaning first with each kind of dirt. The wish count is set
// back for each case, so the room's ending is the first wish's push.
#pragma once

#include <string>
#include <vector>

#include "follow_support.h"

namespace follow {

namespace room_cases {

// Seeds whose room draws the makeover alone.
inline constexpr uint64_t kMakeoverAlone = 1;

inline Case room(std::string name, int bed, uint64_t seed, int level, int lead, int companion) {
    return {.name = std::move(name),
            .screen = "RoomCleaningView",
            .globals = {{"whichlevelSelect", std::to_string(level)},
                        {"charcterSelction", std::to_string(lead)},
                        {"CoupleVar", std::to_string(companion)},
                        {"Which_bed", std::to_string(bed)},
                        {"poprandom", "0"}},
            .seed = seed,
            .ending = "push FoodView2"};
}

}  // namespace room_cases

inline const std::vector<Case> kRoomCases = {
    // The makeover alone: the six single leads, the couples and the families, across the rooms.
    room_cases::room("Room1Boy", 1, room_cases::kMakeoverAlone, 1, 1, 0),
    room_cases::room("Room2Girl", 2, room_cases::kMakeoverAlone, 1, 2, 0),
    room_cases::room("Room3Women", 3, room_cases::kMakeoverAlone, 1, 3, 0),
    room_cases::room("Room4Women2", 4, room_cases::kMakeoverAlone, 1, 4, 0),
    room_cases::room("Room1OldMan", 1, room_cases::kMakeoverAlone, 1, 5, 0),
    room_cases::room("Room2OldWoman", 2, room_cases::kMakeoverAlone, 1, 6, 0),
    room_cases::room("Room3CoupleGirl", 3, room_cases::kMakeoverAlone, 2, 1, 1),
    room_cases::room("Room4CoupleWomen", 4, room_cases::kMakeoverAlone, 2, 1, 2),
    room_cases::room("Room1CoupleWomen2", 1, room_cases::kMakeoverAlone, 2, 1, 3),
    room_cases::room("Room2CoupleOld", 2, room_cases::kMakeoverAlone, 2, 2, 0),
    room_cases::room("Room3FamilyWomen", 3, room_cases::kMakeoverAlone, 3, 1, 1),
    room_cases::room("Room4FamilyWomen2", 4, room_cases::kMakeoverAlone, 3, 1, 2),
    room_cases::room("Room1FamilyOld", 1, room_cases::kMakeoverAlone, 3, 2, 0),
    // The cleaning first, with the five kinds of dirt each seed draws; between them every kind
    // in the deluxe rooms and in the VIP rooms.
    room_cases::room("Room1TrashVacuumSeatCobwebWall", 1, 3, 1, 1, 0),
    room_cases::room("Room2FloorSeatGlassFrameWall", 2, 19, 2, 1, 1),
    room_cases::room("Room1VacuumBedSeatCobwebFrame", 1, 16, 3, 1, 2),
    room_cases::room("Room3VacuumFloorBedFrameWall", 3, 26, 1, 6, 0),
    room_cases::room("Room4TrashSeatCobwebFrameWall", 4, 45, 2, 2, 0),
    room_cases::room("Room3TrashBedSeatGlassFrame", 3, 58, 3, 2, 0),
    // The chooser opens the room it is tapped for, which plays on to its first wish.
    {.name = "ChooserIntoTheRoom",
     .screen = "DummyLevel",
     .globals = {{"whichlevelSelect", "1"}, {"charcterSelction", "1"}, {"poprandom", "0"}},
     .seed = room_cases::kMakeoverAlone,
     .untilScreen = "FoodView2"},
};

}  // namespace follow
