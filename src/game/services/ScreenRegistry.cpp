/*
 * Maps screen class names to the functions that build their scenes, held in one constant table.
 * Callers either walk the whole table or look up one name, and both ways give access to the same
 * entries, not copies. No scene is built here: the caller runs the factory from the entry it got.
 * Since the table lives as long as the program, entries and spans stay valid and need no release.
 */
#include "game/services/ScreenRegistry.h"

#include "game/arrival/LiftMovementView.h"
#include "game/arrival/LiftView.h"
#include "game/arrival/ReceptionView.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/breakfast/FoodView1.h"
#include "game/breakfast/FoodView2.h"
#include "game/breakfast/FoodView3.h"
#include "game/campfire/CampFireView.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"
#include "game/laundry/IronView.h"
#include "game/laundry/LaundryView.h"
#include "game/pool/Swimming_Pool.h"
#include "game/repairs/ButtonFixing.h"
#include "game/repairs/LightFit.h"
#include "game/repairs/WireFix.h"
#include "game/room/DummyLevel.h"
#include "game/room/RoomCleaningView.h"
#include "game/shell/LevelScreen.h"
#include "game/shell/Level_Screen.h"
#include "game/shell/Loading_AD.h"
#include "game/shell/MainScreen.h"
#include "game/shell/loading_screen.h"

namespace {

// The driver checks that each name is the class its factory builds.
constexpr ScreenEntry kScreens[] = {
    {"loading_screen", &loading_screen::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LevelScreen", &LevelScreen::createScene},
    {"Level_Screen", &Level_Screen::createScene},
    {"Loading_AD", &Loading_AD::createScene},
    {"ReceptionView", &ReceptionView::createScene},
    {"LiftView", &LiftView::createScene},
    {"LiftMovementView", &LiftMovementView::createScene},
    {"ButtonFixing", &ButtonFixing::createScene},
    {"LightFit", &LightFit::createScene},
    {"WireFix", &WireFix::createScene},
    {"DummyLevel", &DummyLevel::createScene},
    {"RoomCleaningView", &RoomCleaningView::createScene},
    {"FoodCharacterView", &FoodCharacterView::createScene},
    {"FoodView1", &FoodView1::createScene},
    {"FoodView2", &FoodView2::createScene},
    {"FoodView3", &FoodView3::createScene},
    {"Aquarium_view", &Aquarium_view::createScene},
    {"AcReparing_View", &AcReparing_View::createScene},
    {"Bathtub_view", &Bathtub_view::createScene},
    {"Wash_Basin_view", &Wash_Basin_view::createScene},
    {"Swimming_Pool", &Swimming_Pool::createScene},
    {"LaundryView", &LaundryView::createScene},
    {"IronView", &IronView::createScene},
    {"CampFireView", &CampFireView::createScene},
};

}  // namespace

std::span<const ScreenEntry> screenEntries() {
    return kScreens;
}

// The match is exact and case-sensitive: "LevelScreen" and "Level_Screen" are two different
// screens, and "FoodView" finds nothing although "FoodView1" is there.
const ScreenEntry* findScreen(std::string_view name) {
    // e has to be a reference, since its address is returned; a copy would be gone after the loop.
    for (const ScreenEntry& e : kScreens) {
        // The string_view makes this compare characters, not pointers.
        if (name == e.name) return &e;
    }
    return nullptr;
}
