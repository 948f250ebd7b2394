// The pool and the camp fire played by their hints, for each party and the companions each
// shows; the pool's seeds give each of its three drinks.
#pragma once

#include <string>
#include <vector>

#include "follow_support.h"

namespace follow {

namespace pool_cases {

struct Party {
    const char* name;
    const char* level;              // whichlevelSelect
    const char* lead;               // charcterSelction
    const char* partner = nullptr;  // CoupleVar, when the party has one to choose
    uint64_t seed = 1;
};

inline std::vector<Case> casesOf(const char* screen, const char* ending,
                                 std::initializer_list<Party> parties) {
    std::vector<Case> cases;
    for (const Party& p : parties) {
        Case c{std::string(screen) + "_" + p.name,
               screen,
               {{"whichlevelSelect", p.level}, {"charcterSelction", p.lead}},
               p.seed,
               ending};
        if (p.partner) c.globals.emplace_back("CoupleVar", p.partner);
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace pool_cases

inline const std::vector<Case> kPoolCases = [] {
    using pool_cases::casesOf;
    // Seeds 1, 2 and 5 draw the lemon, orange and coconut drinks.
    std::vector<Case> cases = casesOf("Swimming_Pool", "pop",
                                      {{"SingleLead1", "1", "1", nullptr, 1},
                                       {"SingleLead5", "1", "5", nullptr, 2},
                                       {"CoupleLead1Partner2", "2", "1", "2", 5},
                                       {"CoupleLead1Alone", "2", "1", "0", 3},
                                       {"CoupleLead2", "2", "2", nullptr, 4},
                                       {"FamilyLead1Mother1", "3", "1", "1", 6},
                                       {"FamilyLead2", "3", "2", nullptr, 7}});
    // Each lead has a mouth of its own at the fire.
    const std::vector<Case> evening = casesOf("CampFireView", "replace",
                                              {{"SingleLead1", "1", "1"},
                                               {"SingleLead2", "1", "2"},
                                               {"SingleLead3", "1", "3"},
                                               {"SingleLead4", "1", "4"},
                                               {"SingleLead5", "1", "5"},
                                               {"SingleLead6", "1", "6"},
                                               {"CoupleLead1Partner1", "2", "1", "1"},
                                               {"CoupleLead1Partner2", "2", "1", "2"},
                                               {"CoupleLead1Partner3", "2", "1", "3"},
                                               {"CoupleLead1AnyPartner", "2", "1", "0"},
                                               {"CoupleLead2", "2", "2"},
                                               {"FamilyLead1", "3", "1"},
                                               {"FamilyLead2", "3", "2"}});
    cases.insert(cases.end(), evening.begin(), evening.end());
    return cases;
}();

}  // namespace follow
