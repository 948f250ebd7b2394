/*
 * Picks the row of a GuestCast for each member of a party and turns rows into walking actors. The
 * placement functions return pointers into the cast, so the cast must outlive their use. addGuest
 * chains createGuest and walkIn; the scene takes ownership of the actor, and the pointer handed
 * back is only borrowed.
 */
#include "game/arrival/GuestParty.h"

#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/random.h"
#include "engine/skeleton.h"

const GuestPlacement* leadPlacement(const GuestCast& cast, int party, int lead) {
    if (party == kSinglePackage) {
        return lead >= 1 && lead <= 6 ? &cast.singleLead[lead - 1] : nullptr;
    }
    if (party == kCouplePackage || party == kFamilyPackage) {
        if (lead < 1 || lead > 2) return nullptr;
        // A family row without a stem counts as absent, and the family then uses the lead row it
        // shares with couples.
        const GuestPlacement& own = cast.familyLead[lead - 1];
        if (party == kFamilyPackage && own.stem != nullptr) return &own;
        return &cast.partyLead[lead - 1];
    }
    return nullptr;
}

const GuestPlacement* partnerPlacement(const GuestCast& cast, int lead, int& coupleVar) {
    if (lead == 2) return &cast.partnerOfLead2;
    if (lead != 1) return nullptr;
    // Reached for lead 1 only, and written back to the caller. With coupleDraw 0 the caller's
    // value stands: 3 picks partner[2], while 5 falls back to partner[0].
    if (cast.coupleDraw > 0) coupleVar = eng::randomInt(1, cast.coupleDraw);
    const bool known = coupleVar >= 1 && coupleVar <= 3;
    return &cast.partner[known ? coupleVar - 1 : 0];
}

const GuestPlacement* motherPlacement(const GuestCast& cast, int lead, int& coupleVar) {
    if (lead == 2) return &cast.motherOfLead2;
    if (lead != 1) return nullptr;
    if (cast.familyDraws) coupleVar = eng::randomInt(1, 2);
    const bool known = coupleVar >= 1 && coupleVar <= 2;
    return &cast.mother[known ? coupleVar - 1 : 0];
}

const GuestPlacement* daughterPlacement(const GuestCast& cast, int lead) {
    if (lead == 2 && cast.daughterOfLead2.stem != nullptr) return &cast.daughterOfLead2;
    return &cast.daughter;
}

const GuestPlacement* sonPlacement(const GuestCast& cast, int lead) {
    if (lead == 2 && cast.sonOfLead2.stem != nullptr) return &cast.sonOfLead2;
    return &cast.son;
}

eng::SkeletonActor* createGuest(eng::Node& scene, const GuestPlacement* row) {
    if (row == nullptr || row->stem == nullptr) return nullptr;
    const std::string stem = row->stem;
    auto actor = eng::SkeletonActor::create(stem + ".json", stem + ".atlas", 1.f);
    if (!actor) return nullptr;
    actor->setScale(row->scale);
    actor->setPosition(row->start);
    actor->setTimeScale(row->timeScale);
    actor->setAnimation(0, "walk", true);
    return scene.addChild(std::move(actor), row->z);
}

eng::SkeletonActor* addGuest(eng::Node& scene, const GuestPlacement* row, float walkSeconds) {
    eng::SkeletonActor* raw = createGuest(scene, row);
    if (raw) walkIn(*raw, row->delay, row->distance, walkSeconds);
    return raw;
}

void walkIn(eng::SkeletonActor& actor, float delay, float distance, float duration) {
    eng::SkeletonActor* self = &actor;
    // Left is negative x: a distance of 1030 from x 1239.9 ends near x 209.9.
    auto move = eng::MoveBy::create(duration, eng::Vec2{-distance, 0.f});
    // Runs once the move has ended and replaces the looping walk on the same track 0.
    auto settle = eng::CallFunc::create([self] { self->setAnimation(0, "normal", true); });
    if (delay > 0.f) {
        actor.runAction(eng::Sequence::create(eng::DelayTime::create(delay), std::move(move),
                                              std::move(settle)));
    } else {
        actor.runAction(eng::Sequence::create(std::move(move), std::move(settle)));
    }
}
