// The guests who check in together, shown as skeleton actors in each guest scene. Each scene
// supplies a GuestCast (its sizes, start points and walks); the roster rules live here once.
#pragma once

#include "engine/geometry.h"

namespace eng {
class Node;
class SkeletonActor;
}  // namespace eng

// Party kinds as the package selection writes them into whichlevelSelect.
inline constexpr int kSinglePackage = 1;
inline constexpr int kCouplePackage = 2;
inline constexpr int kFamilyPackage = 3;

// How one guest enters one scene.
struct GuestPlacement {
    const char* stem = nullptr;  // "boy" names "boy.json" and "boy.atlas"
    float scale = 1.f;
    eng::Vec2 start{};     // off the right edge
    float delay = 0.f;     // before the walk, from the actor's creation
    float distance = 0.f;  // walked to the left
    int z = 0;
    float timeScale = 1.f;
    eng::Vec2 stepIn{};  // the lift doors' step into the car
};

// Every way a scene can show the party. The single girl and the daughter are whatever stem the
// scene's rows name.
struct GuestCast {
    GuestPlacement singleLead[6];    // charcterSelction 1 to 6
    GuestPlacement partyLead[2];     // couple or family, lead 1 or 2
    GuestPlacement familyLead[2]{};  // a family's own lead rows, where the scene has them
    GuestPlacement partner[3];       // couple led by 1, by CoupleVar 1 to 3
    GuestPlacement partnerOfLead2;
    GuestPlacement daughter;           // the family's daughter; of a lead-2 family too unless
    GuestPlacement daughterOfLead2{};  // this row names a stem of its own
    GuestPlacement son;
    GuestPlacement sonOfLead2{};  // the son of a lead-2 family, where this row names a stem
    GuestPlacement mother[2];     // family led by 1, by CoupleVar 1 to 2
    GuestPlacement motherOfLead2;
    float walkSeconds = 3.f;
    int coupleDraw = 0;        // the couple set-up draws CoupleVar 1..coupleDraw; 0 reads it
    bool familyDraws = false;  // the family set-up draws CoupleVar 1..2
};

// The lead's row (a family's own row where the scene has one); null for a party value outside
// the roster.
const GuestPlacement* leadPlacement(const GuestCast& cast, int party, int lead);
// The couple's partner; draws coupleVar first where the scene draws it. A variant outside 1..3
// still gives a partner (the first variant's), so a couple is never left without one.
const GuestPlacement* partnerPlacement(const GuestCast& cast, int lead, int& coupleVar);
// The family's mother, drawn and guarded the same way within 1..2.
const GuestPlacement* motherPlacement(const GuestCast& cast, int lead, int& coupleVar);

// The family's daughter for a lead: the lead-2 row where the scene has one.
const GuestPlacement* daughterPlacement(const GuestCast& cast, int lead);
// The family's son for a lead, the same way.
const GuestPlacement* sonPlacement(const GuestCast& cast, int lead);

// Creates the actor of a row playing "walk" on the spot at its start and adds it to the scene;
// null row, null actor.
eng::SkeletonActor* createGuest(eng::Node& scene, const GuestPlacement* row);
// The same, and starts its walk in.
eng::SkeletonActor* addGuest(eng::Node& scene, const GuestPlacement* row, float walkSeconds);

// Walks the actor left by distance over duration after delay, then plays "normal" for good.
void walkIn(eng::SkeletonActor& actor, float delay, float distance, float duration);
