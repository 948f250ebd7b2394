// The reception, the lift doors and the lift ride played by their hints for every party: the six
// single leads, the couple led by the boy with each partner and by the old man, the family led by
// the boy and by the old man; and the road from the reception to the repair for each party kind,
// the companions drawn at the reception. The ride, and the road, end when a breakdown spot
// pushes the repair.
#pragma once

#include <string>
#include <vector>

#include "follow_support.h"

namespace follow {

namespace arrival_cases {

struct Party {
    const char* name;
    int level, lead, companion;  // companion: CoupleVar where the screen reads it
};

// The lift doors and the ride read the couple's partner from CoupleVar; the reception and the
// family set-ups draw it themselves.
inline constexpr Party kParties[] = {
    {"Boy", 1, 1, 0},        {"Girl", 1, 2, 0},        {"Women", 1, 3, 0},
    {"Women2", 1, 4, 0},     {"OldMan", 1, 5, 0},      {"OldWoman", 1, 6, 0},
    {"CoupleGirl", 2, 1, 1}, {"CoupleWomen", 2, 1, 2}, {"CoupleWomen2", 2, 1, 3},
    {"CoupleOld", 2, 2, 0},  {"FamilyBoy", 3, 1, 1},   {"FamilyOld", 3, 2, 0},
};

struct Screen {
    const char* name;
    const char* screen;
    const char* ending;
};

inline constexpr Screen kScreens[] = {
    {"Reception", "ReceptionView", "replace LiftView"},
    {"LiftDoors", "LiftView", "replace LiftMovementView"},
    {"LiftRide", "LiftMovementView", "push "},
};

inline std::vector<Case> all() {
    std::vector<Case> cases;
    for (const Screen& s : kScreens) {
        uint64_t seed = 1;
        for (const Party& p : kParties) {
            cases.push_back({.name = std::string(s.name) + p.name,
                             .screen = s.screen,
                             .globals = {{"whichlevelSelect", std::to_string(p.level)},
                                         {"charcterSelction", std::to_string(p.lead)},
                                         {"CoupleVar", std::to_string(p.companion)}},
                             .seed = seed++,
                             .ending = s.ending});
        }
    }
    // The road: the reception draws the couple's partner, which the doors and the ride read.
    const Party road[] = {
        {"Single", 1, 1, 0}, {"Couple", 2, 1, 0}, {"Family", 3, 1, 0}, {"FamilyOld", 3, 2, 0}};
    for (const Party& p : road) {
        cases.push_back({.name = std::string("Road") + p.name,
                         .screen = "ReceptionView",
                         .globals = {{"whichlevelSelect", std::to_string(p.level)},
                                     {"charcterSelction", std::to_string(p.lead)}},
                         .seed = 7,
                         .untilScreen = "ButtonFixing"});
    }
    return cases;
}

}  // namespace arrival_cases

inline const std::vector<Case> kArrivalCases = arrival_cases::all();

}  // namespace follow
