// The repairs and the fixture cleanings, each played by its hints for the three parties (none of
// these screens shows the guests, so the party must change nothing).
#pragma once

#include <vector>

#include "follow_support.h"

namespace follow {

inline const std::vector<Case> kFixesCases = [] {
    const char* screens[] = {"ButtonFixing",  "WireFix",      "LightFit",       "AcReparing_View",
                             "Aquarium_view", "Bathtub_view", "Wash_Basin_view"};
    struct Party {
        const char* name;
        const char* level;
        const char* lead;
    };
    const Party parties[] = {{"Single", "1", "2"}, {"Couple", "2", "1"}, {"Family", "3", "2"}};
    std::vector<Case> cases;
    uint64_t seed = 1;
    for (const char* screen : screens) {
        for (const Party& p : parties) {
            cases.push_back({std::string(screen) + "_" + p.name,
                             screen,
                             {{"whichlevelSelect", p.level}, {"charcterSelction", p.lead}},
                             seed++,
                             "pop"});
        }
    }
    return cases;
}();

}  // namespace follow
