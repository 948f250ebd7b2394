// Breakfast and laundry played by their hints: the hub for every party (its bubbles, the cooking
// scene each opens and the return), each cooking scene alone, the laundry into the ironing and
// the ironing alone.
#pragma once

#include <string>
#include <vector>

#include "follow_support.h"

namespace follow {

// The hub with a party; it is followed until it runs again after `last`, the cooking scene of
// its last bubble (for one bubble, until the first return). The seed decides the dishes and, for
// a couple or a family, the lead the hub draws.
inline Case hub(std::string name, int kind, std::vector<std::pair<std::string, std::string>> more,
                uint64_t seed, std::string last = {}) {
    more.insert(more.begin(), {"whichlevelSelect", std::to_string(kind)});
    return {.name = std::move(name),
            .screen = "FoodCharacterView",
            .globals = std::move(more),
            .seed = seed,
            .ending = "pop",
            .untilScreen = "FoodCharacterView",
            .afterScreen = std::move(last)};
}

inline const std::vector<Case> kFoodCases = {
    // Single guests: leads 1 to 6; the seeds give the dishes toast (1 to 3), egg (4) and pancake
    // (5, 6).
    hub("HubSingleBoy", 1, {{"charcterSelction", "1"}}, 1),
    hub("HubSingleGirl", 1, {{"charcterSelction", "2"}}, 2),
    hub("HubSingleWomen", 1, {{"charcterSelction", "3"}}, 3),
    hub("HubSingleWomen2", 1, {{"charcterSelction", "4"}}, 4),
    hub("HubSingleOldMan", 1, {{"charcterSelction", "5"}}, 5),
    hub("HubSingleOldWoman", 1, {{"charcterSelction", "6"}}, 6),
    // Couples: the hub draws lead 1 with seeds 13, 20, 22 and 25, lead 2 with seed 10; lead 1
    // with each partner and with none set yet.
    hub("HubCoupleNoPartnerYet", 2, {{"CoupleVar", "0"}}, 13),
    hub("HubCoupleGirl", 2, {{"CoupleVar", "1"}}, 20),
    hub("HubCoupleWomen", 2, {{"CoupleVar", "2"}}, 22),
    hub("HubCoupleWomen2", 2, {{"CoupleVar", "3"}}, 25),
    hub("HubCoupleOldPair", 2, {}, 10),
    // Families, both bubbles: lead 1 with mother 1 (egg, pancake) and mother 2 (egg, toast;
    // pancake, toast), lead 2 (toast, egg; egg, pancake).
    hub("HubFamilyMother1", 3, {}, 20, "FoodView3"),
    hub("HubFamilyMother2", 3, {}, 22, "FoodView1"),
    hub("HubFamilyMother2PancakeFirst", 3, {}, 25, "FoodView1"),
    hub("HubFamilyOldPair", 3, {}, 24, "FoodView2"),
    hub("HubFamilyOldPairEggFirst", 3, {}, 21, "FoodView3"),
    // A flag left set by a cooking scene the room opened changes nothing the player sees.
    hub("HubSingleStaleFlag", 1, {{"charcterSelction", "4"}, {"FoodViewCmplt[1]", "1"}}, 4),
    hub("HubFamilyStaleFlag", 3, {{"FoodViewCmplt[1]", "1"}}, 20, "FoodView3"),
    {.name = "Egg", .screen = "FoodView2", .ending = "pop"},
    {.name = "Toast", .screen = "FoodView1", .ending = "pop"},
    {.name = "Pancake", .screen = "FoodView3", .ending = "pop"},
    {.name = "Laundry", .screen = "LaundryView", .ending = "replace IronView"},
    {.name = "Ironing", .screen = "IronView", .ending = "pop"},
};

}  // namespace follow
