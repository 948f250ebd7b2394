// The room's data: places (deluxe and VIP, which show the room mirrored), per-room pictures, the
// tools and their timings, the gestures' values, the makeover's points and pictures, the guests
// and the wishes. The VIP places are constants of their own, not mirrored deluxe places.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/arrival/GuestParty.h"
#include "game/room/RoomCleaningView.h"

namespace room {

// One spot in both room classes. The choice is made when the place is used, through in(), e.g.
// kLevelButton.in(true) gives {55, 620}; the tables can therefore stay constant while the room is
// chosen at run time.
struct Place {
    eng::Vec2 deluxe;
    eng::Vec2 vip;
    constexpr eng::Vec2 in(bool vipRoom) const { return vipRoom ? vip : deluxe; }
};
// A drag to demonstrate, from the tool to the dirt. Both ends are resolved with the same room
// flag; mixing them would draw the hint across the mirrored room.
struct Hint {
    Place from;
    Place to;
};

using View = RoomCleaningView;
using SpriteOf = eng::Sprite* View::*;
using ParticlesOf = eng::ParticleSystem* View::*;
using Targets = std::span<eng::Sprite* const> (*)(const View&);

inline constexpr int kHintDepth = 10;
inline constexpr int kOverlayDepth = 10;
// One above the hint and overlay depths. The broom, the phenyl bottle and the mop are built with
// it.
inline constexpr int kHeldToolDepth = 11;
// Agrees with the z of 5 in the lead rows of kCast, whose rows carry their own z; the partners
// there use 4 and so stand behind the lead.
inline constexpr int kGuestDepth = 5;
inline constexpr int kThumbDepth = 110;
inline constexpr int kSpotBurstDepth = 100;
inline constexpr int kReminderDepth = 5000;
inline constexpr Place kLevelButton{{978.f, 620.f}, {55.f, 620.f}};
inline constexpr Place kMoreGames{{978.f, 700.f}, {55.f, 700.f}};
inline constexpr eng::Vec2 kCentre{512.f, 384.f};
inline constexpr eng::Vec2 kFar{10000.f, 10000.f};
inline constexpr eng::Vec2 kBarHomeDeluxe{40.f, 360.f};
inline constexpr eng::Vec2 kBarHomeVip{990.f, 360.f};
inline constexpr float kBarPark = 300.f;
inline constexpr eng::Vec2 kHitBoxPlace{523.f, 563.f};
inline constexpr float kHitBoxScale = 1.5f;
inline constexpr eng::Vec2 kBubblePlace{393.f, 588.f};
// Ties two tables together: a tray's layout place is its serving place moved out by this much. The
// vacuum tray is built at x 1410 and served at 910; in the VIP rooms it is built at -410 and
// served at 90. A serving place that moves needs its layout row moved as well.
inline constexpr float kTrayTravel = 500.f;  // trays wait this far off their place

// --- per room (Which_bed 1 single deluxe, 2 double deluxe, 3 single VIP, 4 double VIP) ---
struct RoomValues {
    // One entry of kRooms describes one room, in the order of Which_bed, so bed 1 is found at
    // index 0.
    const char* background = nullptr;
    const char* bedsheet = nullptr;
    eng::Vec2 bedsheetAt{};
    // Stays null in both deluxe entries, so it has to be tested before a sprite is made from it.
    const char* bedTop = nullptr;  // VIP rooms only
    eng::Vec2 bedTopAt{};
    const char* pillow = nullptr;
    eng::Vec2 pillowAt{};
    eng::Vec2 seatAt{};
    // Follows the size of the bed, not the room class: 0.4 in both single rooms and 0.6 in both
    // double rooms.
    float seatScale = 0.f;
    const char* popupFrame = nullptr;
    // Null in the deluxe entries, like bedTop, and needs the same test.
    const char* popupTop = nullptr;  // VIP rooms only
    // The needle's path depends on this place. Between the two deluxe rooms it differs by {-103,
    // -20}, which is exactly kSingleDeluxeShift.
    eng::Vec2 closeUpAt{};
    // New pictures of items 1..4 ("%d_%d" with item and thumbnail).
    const char* itemPicture[4] = {};
};
// clang-format off
inline constexpr RoomValues kRooms[4] = {
    {.background = "bg_single_deluxrzuto.png", .bedsheet = "bedshit_deluxvip_use_0rzuto.png", .bedsheetAt = {310.f, 249.f},
     .pillow = "pillow_deluxvip_use_0rzuto.png", .pillowAt = {185.f, 358.f}, .seatAt = {447.f, 259.f}, .seatScale = 0.4f,
     .popupFrame = "popup1rzuto.png", .closeUpAt = {399.f, 310.f},
     .itemPicture = {"LR_Change_Use_delux_%d_%d.png", "LR_Change_Use_deluxsingpi_%d_%d.png",
                     "LR_Change_Use_delux_%d_%d.png", "LR_Change_Use_deluxsingpi_%d_%d.png"}},
    {.background = "bg_deluxrzuto.png", .bedsheet = "bedshit_delux_usel_0rzuto.png", .bedsheetAt = {318.f, 256.f},
     .pillow = "pillow_delux_use_0rzuto.png", .pillowAt = {185.f, 358.f}, .seatAt = {492.f, 273.f}, .seatScale = 0.6f,
     .popupFrame = "popuprzuto.png", .closeUpAt = {502.f, 330.f},
     .itemPicture = {"LR_Change_Use_delux_%d_%d.png", "LR_Change_Use_delux_%d_%d.png",
                     "LR_Change_Use_delux_%d_%d.png", "LR_Change_Use_delux_%d_%d.png"}},
    {.background = "VIP_single_bedrzuto.png", .bedsheet = "bedshit_singlevip_use_0rzuto.png", .bedsheetAt = {702.f, 258.f},
     .bedTop = "VIP_single_bed_uprzuto.png", .bedTopAt = {603.f, 230.f},
     .pillow = "pillow_singlevip_use_0rzuto.png", .pillowAt = {826.f, 368.f}, .seatAt = {652.f, 252.f}, .seatScale = 0.4f,
     .popupFrame = "delux_singlele_bed_popup.png", .popupTop = "delux_singlele_bed_popup_up_part.png", .closeUpAt = {683.f, 296.f},
     .itemPicture = {"LR_Change_Use_vip_%d_%d.png", "LR_Change_Use_vipsingpi_%d_%d.png",
                     "LR_Change_Use_vip_%d_%d.png", "LR_Change_Use_vipsingpi_%d_%d.png"}},
    {.background = "VIP_double_bedrzuto.png", .bedsheet = "0_0000_0rzuto.png", .bedsheetAt = {709.f, 253.f},
     .bedTop = "VIP_double_bed_uprzuto.png", .bedTopAt = {603.f, 250.f},
     .pillow = "pillow_0_0000_pillow_0rzuto.png", .pillowAt = {832.f, 358.f}, .seatAt = {683.f, 246.f}, .seatScale = 0.6f,
     .popupFrame = "delux_double_bed_popup.png", .popupTop = "delux_double_bed_popup_up_part.png", .closeUpAt = {707.f, 294.f},
     .itemPicture = {"LR_Change_Use_vip_%d_%d.png", "LR_Change_Use_vip_%d_%d.png",
                     "LR_Change_Use_vip_%d_%d.png", "LR_Change_Use_vip_%d_%d.png"}},
};
// clang-format on

// --- layout rows built one by one (in the initialiser's order) ---
enum class Flip { Never, Vip, Always };
// A sprite to build, named by a pointer to the view's member that is to hold it, so a single
// routine can serve every row. Fields left out keep their defaults: visible, unflipped, depth 0
// and the same picture in both room classes.
struct SpriteRow {
    SpriteOf member = nullptr;
    const char* picture = nullptr;
    const char* vipPicture = nullptr;  // null: the same picture
    Place place{};
    // Set for dirt and for the in-use pictures of tools, which stay out of sight until a serving
    // or a pick-up shows them. Trays are not hidden; they wait off screen instead.
    bool hidden = false;
    // Vip is for pictures drawn for the deluxe rooms that must face the other way in the mirrored
    // ones; Always is for the glass spray, which comes from the left in every room.
    Flip flip = Flip::Never;
    int z = 0;
};
// clang-format off
inline constexpr SpriteRow kCurtain  {.member = &View::curtainTop, .picture = "deluxcurtain_uprzuto.png", .vipPicture = "viproomcurtain_uprzuto.png", .place = {{696.f, 686.f}, {340.f, 679.f}}};
inline constexpr SpriteRow kLamp     {.member = &View::lampSprite, .picture = "lamp_delux_use_0rzuto.png", .vipPicture = "1_0000_1rzuto.png", .place = {{182.f, 381.f}, {837.f, 400.f}}};
inline constexpr Place kCurtainItem{{695.f, 410.f}, {343.f, 411.f}};
inline constexpr const char* kCurtainPicture[2] = {"curtain_delux_use_0rzuto.png", "curtain_vip_use_0rzuto.png"};
inline constexpr Place kLampHitBox{{355.f, 388.f}, {665.f, 438.f}};
inline constexpr float kLampHitBoxScale = 3.f;

inline constexpr SpriteRow kDamagedWall {.member = &View::damagedWall, .picture = "damage_wallrzuto.png", .place = {{405.f, 506.f}, {602.f, 464.f}}, .hidden = true};
inline constexpr SpriteRow kWindowDirt  {.member = &View::windowDirt, .picture = "small_in_view_dirt_onglassrzuto.png", .place = {{802.f, 426.f}, {228.f, 428.f}}, .hidden = true, .flip = Flip::Vip};
inline constexpr SpriteRow kDustbin     {.member = &View::dustbin, .picture = "dustbin_close_1rzuto.png", .place = {{1390.f, 136.f}, {-430.f, 136.f}}};
// Shares its place with kDustbin, as the two pictures make up one bin around the thrown item. Move
// both rows together.
inline constexpr SpriteRow kDustbinFront{.member = &View::dustbinFront, .picture = "dustbin_open_front_partrzuto.png", .place = {{1390.f, 136.f}, {-430.f, 136.f}}, .hidden = true};
inline constexpr SpriteRow kDirtBall    {.member = &View::dirtBall, .picture = "dirt_ball_use_3rzuto.png", .place = {{235.f, 288.f}, {793.f, 298.f}}, .hidden = true};
inline constexpr SpriteRow kCrackedFrame{.member = &View::crackedFrame, .picture = "crack_framerzuto.png", .place = {{399.f, 615.f}, {642.f, 624.f}}, .hidden = true};
inline constexpr SpriteRow kVacuumTray  {.member = &View::vacuumTray, .picture = "vaccumcleaner_panel_1rzuto.png", .place = {{1410.f, 220.f}, {-410.f, 220.f}}, .flip = Flip::Vip};
// The back and front halves need equal places, or the cleaner comes apart; the tank copies sit
// inside the back one.
inline constexpr SpriteRow kVacuumBack  {.member = &View::vacuumBack, .picture = "vaccumcleaner_use_backrzuto.png", .place = {{910.f, 220.f}, {110.f, 220.f}}, .hidden = true, .flip = Flip::Vip};
inline constexpr SpriteRow kVacuumFront {.member = &View::vacuumFront, .picture = "vaccumcleaner_use_frontrzuto.png", .place = {{910.f, 220.f}, {110.f, 220.f}}, .hidden = true, .flip = Flip::Vip};
inline constexpr SpriteRow kBroomTray   {.member = &View::broomTray, .picture = "broom_panelrzuto.png", .place = {{1368.f, 181.f}, {-339.f, 181.f}}, .flip = Flip::Vip};
// The pick-up row has placeAtHome, which moves the broom to toolHome before showing it. The x of
// 48 in the VIP rooms, against the tray's serving place of 161, is therefore not where the broom
// appears.
inline constexpr SpriteRow kBroom       {.member = &View::broom, .picture = "broom_use_1rzuto.png", .place = {{868.f, 181.f}, {48.f, 181.f}}, .hidden = true, .flip = Flip::Vip, .z = kHeldToolDepth};
inline constexpr SpriteRow kPhenylTray  {.member = &View::phenylTray, .picture = "phynyle_panelrzuto.png", .place = {{1394.f, 112.f}, {-377.f, 112.f}}, .flip = Flip::Vip};
inline constexpr SpriteRow kPhenylBottle{.member = &View::phenylBottle, .picture = "phynyle_use_1rzuto.png", .place = {{894.f, 112.f}, {123.f, 112.f}}, .hidden = true, .flip = Flip::Vip, .z = kHeldToolDepth};
// The real starting points of the drop are in kPhenylPoses, one for each puddle, so a single place
// is enough here.
inline constexpr SpriteRow kFallingDrop {.member = &View::fallingDrop, .picture = "phynyle_use_droprzuto.png", .place = {{824.f, 163.f}, {824.f, 163.f}}, .hidden = true};
inline constexpr SpriteRow kMopTray     {.member = &View::mopTray, .picture = "mop_panel_waterrzuto.png", .place = {{1419.f, 220.f}, {-376.f, 220.f}}, .flip = Flip::Vip};
inline constexpr SpriteRow kMop         {.member = &View::mop, .picture = "water_mop_userzuto.png", .place = {{919.f, 220.f}, {124.f, 220.f}}, .hidden = true, .flip = Flip::Vip, .z = kHeldToolDepth};
inline constexpr SpriteRow kBlowerTray  {.member = &View::blowerTray, .picture = "bed_blower_panelrzuto.png", .place = {{1406.f, 79.f}, {-368.f, 72.f}}, .flip = Flip::Vip};
inline constexpr SpriteRow kBlowerNozzle{.member = &View::blowerNozzle, .picture = "bed_blower_nack_userzuto.png", .place = {{906.f, 79.f}, {132.f, 72.f}}, .hidden = true, .flip = Flip::Vip};
inline constexpr SpriteRow kBlowerBody  {.member = &View::blowerBody, .picture = "bed_blower_usedrzuto.png", .place = {{906.f, 79.f}, {132.f, 72.f}}, .hidden = true, .flip = Flip::Vip};
// Has no tray and is not hidden: the needle itself is touched and dragged. It waits 500 units from
// kNeedlePlace, 1299 against 799 in the deluxe rooms and -272 against 228 in the VIP ones.
inline constexpr SpriteRow kNeedle      {.member = &View::needle, .picture = "sewing_userzuto.png", .place = {{1299.f, 248.f}, {-272.f, 237.f}}, .flip = Flip::Vip};
// Both places are equal because the glass popup looks the same in each room. The tray waits to the
// left at -303 and is served at 197.
inline constexpr SpriteRow kGlassTray   {.member = &View::glassSprayTray, .picture = "glass_spray_panelrzuto.png", .place = {{-303.f, 141.f}, {-303.f, 141.f}}, .flip = Flip::Always};
inline constexpr SpriteRow kGlassSpray  {.member = &View::glassSpray, .picture = "glass_spray_userzuto.png", .place = {{197.f, 141.f}, {197.f, 141.f}}, .hidden = true, .flip = Flip::Always};
inline constexpr SpriteRow kWiperTray   {.member = &View::wiperTray, .picture = "wiper_panelrzuto.png", .place = {{-345.f, 118.f}, {-345.f, 118.f}}};
inline constexpr SpriteRow kWiper       {.member = &View::wiper, .picture = "wiper_use_glassrzuto.png", .place = {{155.f, 118.f}, {155.f, 118.f}}, .hidden = true};
inline constexpr SpriteRow kFrameTray   {.member = &View::frameSprayTray, .picture = "glass_spray_panelrzuto.png", .place = {{1417.f, 128.f}, {-374.f, 140.f}}, .flip = Flip::Vip};
inline constexpr SpriteRow kFrameSpray  {.member = &View::frameSpray, .picture = "glass_spray_userzuto.png", .place = {{917.f, 128.f}, {126.f, 140.f}}, .hidden = true, .flip = Flip::Vip};
inline constexpr SpriteRow kPaintCan    {.member = &View::paintCan, .picture = "color_can_panel_2rzuto.png", .place = {{1405.f, 150.f}, {-419.f, 150.f}}, .flip = Flip::Vip};
inline constexpr SpriteRow kRoller      {.member = &View::roller, .picture = "roller_use_1rzuto.png", .place = {{1405.f, 150.f}, {-419.f, 150.f}}, .hidden = true, .flip = Flip::Vip};
// clang-format on

// --- groups of dirt ---
inline constexpr Place kFloorSpots[8] = {
    {{326.f, 78.f}, {301.f, 127.f}},   {{770.f, 105.f}, {564.f, 54.f}},
    {{873.f, 109.f}, {1005.f, 108.f}}, {{696.f, 274.f}, {303.f, 286.f}},
    {{506.f, 117.f}, {130.f, 111.f}},  {{101.f, 117.f}, {457.f, 146.f}},
    {{965.f, 109.f}, {830.f, 66.f}},   {{781.f, 222.f}, {728.f, 111.f}},
};
// Index matters: entry i belongs to entry i of kPhenylPoses. The first deluxe puddle at x 678, for
// instance, is poured on by a drop that starts at 685, above it.
inline constexpr Place kPuddles[3] = {
    {{678.f, 270.f}, {469.f, 151.f}},
    {{513.f, 114.f}, {563.f, 62.f}},
    {{79.f, 118.f}, {833.f, 74.f}},
};
// Entry i goes with entry i of kTankCopies, the speck that stands for it in the tank. Both tables
// and kVacuumSpotCount must keep the same length.
inline constexpr Place kVacuumSpots[11] = {
    {{190.f, 73.f}, {319.f, 198.f}},  {{647.f, 219.f}, {568.f, 49.f}},
    {{851.f, 193.f}, {173.f, 196.f}}, {{883.f, 177.f}, {201.f, 195.f}},
    {{878.f, 144.f}, {202.f, 162.f}}, {{849.f, 141.f}, {183.f, 171.f}},
    {{826.f, 175.f}, {155.f, 170.f}}, {{857.f, 165.f}, {172.f, 151.f}},
    {{821.f, 141.f}, {219.f, 181.f}}, {{265.f, 108.f}, {767.f, 120.f}},
    {{197.f, 147.f}, {814.f, 150.f}},
};
// Inside the vacuum's back picture.
inline constexpr Place kTankCopies[11] = {
    {{104.f, 159.f}, {69.f, 159.f}}, {{113.f, 133.f}, {63.f, 133.f}},
    {{127.f, 160.f}, {77.f, 160.f}}, {{115.f, 160.f}, {80.f, 160.f}},
    {{111.f, 144.f}, {76.f, 144.f}}, {{98.f, 162.f}, {63.f, 162.f}},
    {{101.f, 168.f}, {66.f, 168.f}}, {{101.f, 148.f}, {66.f, 148.f}},
    {{110.f, 175.f}, {75.f, 175.f}}, {{107.f, 160.f}, {72.f, 160.f}},
    {{107.f, 146.f}, {72.f, 146.f}},
};
inline constexpr float kSmallTankCopy = 0.7f;  // copies 1 and 2
inline constexpr Place kTrash[5] = {
    {{655.f, 244.f}, {365.f, 255.f}}, {{628.f, 64.f}, {442.f, 57.f}},
    {{163.f, 96.f}, {891.f, 146.f}},  {{389.f, 284.f}, {609.f, 306.f}},
    {{435.f, 51.f}, {325.f, 179.f}},
};
// The view numbers these from 1, so highDirt[1] is the first entry. The first lies at the same
// place in both room classes, while the other two have VIP places of their own.
inline constexpr Place kHighDirt[3] = {
    {{485.f, 702.f}, {485.f, 702.f}},
    {{230.f, 609.f}, {237.f, 615.f}},
    {{470.f, 445.f}, {593.f, 414.f}},
};
// Indexed by dirt, then by room class with deluxe first. The middle one alone differs, since it
// lies behind the bed in one class and on the curtain in the other.
inline constexpr const char* kHighDirtPicture[3][2] = {
    {"net_dirt_use_1rzuto.png", "net_dirt_use_1rzuto.png"},
    {"bed_back_view_dirt.png", "curtain_dirt.png"},
    {"dirt_on_floor_8rzuto.png", "dirt_on_floor_8rzuto.png"},
};
// Two of the three pieces the blower removes; the dirt ball is the third and has its own layout
// row. kBedPieces counts all three.
inline constexpr Place kBedDirt[2] = {{{134.f, 282.f}, {862.f, 297.f}},
                                      {{298.f, 298.f}, {700.f, 306.f}}};

// --- children of the tools ---
inline constexpr eng::Vec2 kBroomDustAt{110.f, 72.f};
inline constexpr float kBroomDustScale = 0.8f;
inline constexpr eng::Vec2 kMopWaterAt{223.f, 189.f};
inline constexpr Place kNozzleBallAt{{70.f, 27.f}, {75.f, 27.f}};
inline constexpr eng::Vec2 kGlassMistAt{54.f, 147.f};
// Needs two places because the frame spray is flipped in the VIP rooms alone, which changes the
// side its nozzle is on. The glass spray is flipped everywhere and makes do with one in
// kGlassMistAt.
inline constexpr Place kFrameMistAt{{14.f, 148.f}, {59.f, 148.f}};
inline constexpr eng::Vec2 kGlassBackdropAt{512.f, 384.f};
inline constexpr eng::Vec2 kGlassCloseUpAt{780.f, 404.f};
inline constexpr eng::Vec2 kSewingPartsAt{512.f, 388.f};
inline constexpr float kRollerFrameSeconds = 1.f;

// --- serving a kind ---
inline constexpr int kKinds = 9;
// Fewer than kKinds, so a room shows a random five of the nine kinds and a kind may be missing
// from a whole visit. Nothing may rely on a certain kind having been served.
inline constexpr int kKindsPerRoom = 5;
inline constexpr float kServeSeconds = 1.f;  // before the served kind's tool takes a touch
inline constexpr float kDrawServesAfter = 1.f;
// What a dirt kind needs when its turn comes; the index in kServed is the kind's number and must
// agree with the view's kinds array. Kinds 4 and 6 have no tool, and their empty place and hint
// are not meant to be used.
struct ServedKind {
    SpriteOf tool;  // null: a tap on the dirt opens a popup
    Place place;
    Hint hint;
    // Set for exactly those tools that have a RoomScrub row, here the broom, the frame spray and
    // the paint can. The bin, the vacuum and the blower work piece by piece and have it off.
    bool bar;
};
inline constexpr eng::Vec2 kPopupMarkerRaise{0.f, 10.f};
// The blower blows 50 units left of the hand in every room, so in the VIP rooms, where it comes
// from the left, its way ends right of the dirt ball, from where it reaches the far piece too.
inline constexpr Hint kBlowerHint{{{897.f, 76.f}, {72.f, 139.f}}, {{245.f, 300.f}, {840.f, 300.f}}};
// clang-format off
inline constexpr ServedKind kServed[kKinds] = {
    {&View::dustbin,        {{890.f, 136.f}, {70.f, 136.f}},  {{{389.f, 283.f}, {600.f, 303.f}}, {{941.f, 208.f}, {130.f, 198.f}}}, false},
    {&View::vacuumTray,     {{910.f, 220.f}, {90.f, 220.f}},  {{{925.f, 157.f}, {72.f, 139.f}},  {{233.f, 136.f}, {786.f, 133.f}}}, false},
    {&View::broomTray,      {{868.f, 181.f}, {161.f, 181.f}}, {{{925.f, 157.f}, {72.f, 139.f}},  {{509.f, 106.f}, {786.f, 133.f}}}, true},
    {&View::blowerTray,     {{906.f, 79.f}, {132.f, 72.f}},   kBlowerHint,                                                        false},
    {nullptr,               {},                               {},                                                                 false},
    {&View::broomTray,      {{868.f, 181.f}, {161.f, 181.f}}, {{{925.f, 157.f}, {72.f, 139.f}},  {{272.f, 608.f}, {583.f, 400.f}}}, true},
    {nullptr,               {},                               {},                                                                 false},
    {&View::frameSprayTray, {{917.f, 128.f}, {126.f, 140.f}}, {{{937.f, 79.f}, {72.f, 139.f}},   {{380.f, 610.f}, {600.f, 622.f}}}, true},
    {&View::paintCan,       {{905.f, 150.f}, {81.f, 150.f}},  {{{930.f, 99.f}, {55.f, 100.f}},   {{399.f, 498.f}, {601.f, 457.f}}}, true},
};
// clang-format on
inline constexpr int kTrashKind = 0;
// This kind and kHighDirtKind are both served with broomTray. At pick-up cobwebMode decides
// between them, so it must be set before the tray can be touched, or the broom gets the wrong
// picture and markers.
inline constexpr int kFloorKind = 2;
inline constexpr int kHighDirtKind = 5;
inline constexpr int kHintRotation = 50;
inline constexpr float kTrashPulseAfter = 1.f;
// The reminder's first showing comes sooner than the later ones, which are kReminderEvery apart,
// so a player who hesitates at the start is helped early.
inline constexpr float kReminderFirst = 2.f;
inline constexpr float kReminderEvery = 10.f;
inline constexpr unsigned kReminderRepeats = 99;
inline constexpr float kReminderScale = 0.5f;

// --- second tools of a kind (ToolCome 1..4) ---
// The mop's way starts on the mop's tray, just above the bottle's place where the bottle's way
// starts (the bottle has left by then, and the swept spots beside that place would be taken).
inline constexpr Hint kMopHint{{{940.f, 165.f}, {82.f, 165.f}}, {{497.f, 109.f}, {574.f, 63.f}}};
// A tool that follows within a kind already begun. ToolCome counts from 1, so ToolCome(3), called
// after the window popup opens, means index 2, the glass spray.
struct SecondTool {
    SpriteOf panel;
    Place place;
    Hint hint;
    // The field that makes the tool ready, with readyValue as its value. The pair must equal sub
    // and subValue of the same tray in kPickUpsB, e.g. floorSub 4 for the mop; with any other
    // value the tool would arrive but ignore the touch.
    int View::*readyField;
    int readyValue;
    bool bar;
};
// clang-format off
inline constexpr SecondTool kSecondTools[4] = {
    {&View::phenylTray,     {{894.f, 112.f}, {123.f, 112.f}}, {{{940.f, 90.f}, {82.f, 92.f}},   {{497.f, 109.f}, {574.f, 63.f}}},  &View::floorSub, 1, false},
    {&View::mopTray,        {{919.f, 220.f}, {124.f, 220.f}}, kMopHint,                                                          &View::floorSub, 4, true},
    {&View::glassSprayTray, {{197.f, 141.f}, {197.f, 141.f}}, {{{175.f, 102.f}, {175.f, 102.f}}, {{787.f, 396.f}, {787.f, 396.f}}}, &View::glassSub, 1, true},
    {&View::wiperTray,      {{155.f, 118.f}, {155.f, 118.f}}, {{{183.f, 111.f}, {183.f, 111.f}}, {{787.f, 396.f}, {787.f, 396.f}}}, &View::glassSub, 3, true},
};
// clang-format on

// --- step endings (ToolOut) ---
inline constexpr Place kTrashBurstAt{{942.f, 196.f}, {122.f, 196.f}};
inline constexpr float kBinLeavesAfter = 1.5f;
inline constexpr float kBinClosesAfter = 1.f;
inline constexpr eng::Vec2 kVacuumBurstAt{611.f, 110.f};
inline constexpr eng::Vec2 kBlowerBurstAt{215.f, 301.f};
inline constexpr eng::Vec2 kPopupBurstAt{512.f, 384.f};
// The layout place of kNeedle brought in by 500 units, from the right in the deluxe rooms and from
// the left in the VIP ones.
inline constexpr Place kNeedlePlace{{799.f, 248.f}, {228.f, 237.f}};
// Used again by the needle's release row, so the same drag is shown after a failed try.
inline constexpr Hint kNeedleHint{{{813.f, 244.f}, {205.f, 236.f}},
                                  {{501.f, 330.f}, {672.f, 303.f}}};
inline constexpr float kNeedleLeaves = 1000.f;
inline constexpr float kPopupClosesAfter = 2.f;
// Must stay below the 1 s that openSewing and openGlass wait before their next step, or that step
// would begin while the popup is still growing.
inline constexpr float kPopupSeconds = 0.5f;
inline constexpr float kNextAfterVacuum = 2.f;
inline constexpr float kNextAfterStep = 3.f;

// --- gestures ---
inline constexpr Place kThrowAt{{943.f, 204.f}, {123.f, 204.f}};
inline constexpr Place kThrowEnd{{943.f, 59.f}, {123.f, 59.f}};
inline constexpr float kThrowSeconds = 0.6f;
inline constexpr float kThrowHeight = 100.f;
inline constexpr float kHandOverAfter = 0.5f;
inline constexpr eng::Vec2 kVacuumHit{0.f, -140.f};
// The same in all rooms, although the nozzle is flipped in the VIP ones; kBlowerHint ends past the
// dirt ball there to make up for it.
inline constexpr eng::Vec2 kBlowerHit{-50.f, 0.f};
inline constexpr eng::Vec2 kSuckedTo{10.f, 30.f};  // from the hit box
inline constexpr float kSuckSeconds = 0.5f;
inline constexpr float kBlowSeconds = 1.f;
// Equals the length of kVacuumSpots. A larger count could not be reached, and a smaller one would
// end the step with spots still on the floor.
inline constexpr int kVacuumSpotCount = 11;
// Two entries of kBedDirt and the dirt ball.
inline constexpr int kBedPieces = 3;
inline constexpr float kBinWobbleStep = 0.2f;
// One step of a squeeze or shake: the scale in x and y and the angle to arrive at. The values are
// targets, not changes, so each step is independent of the one before.
struct Wobble {
    float sx, sy, degrees;
};
// The last step is scale 1 and angle 0, which leaves the bin upright however often it wobbles.
// Four steps of kBinWobbleStep take 0.8 s.
inline constexpr Wobble kBinWobble[4] = {
    {1.f, 1.1f, -2.f}, {1.f, 1.2f, 0.f}, {1.f, 1.1f, 2.f}, {1.f, 1.f, 0.f}};
inline constexpr Place kBinMarker{{937.f, 228.f}, {117.f, 228.f}};

// The phenyl bottle's pour at each puddle place: where the drop starts and where the bottle
// stands.
struct PhenylPose {
    // The drop starts above the puddle, and the bottle stands to one side of it: right in the
    // deluxe rooms (751 against 685 at the first puddle), left in the VIP rooms (391 against 460).
    Place drop;
    Place bottle;
};
inline constexpr PhenylPose kPhenylPoses[3] = {
    {{{685.f, 388.f}, {460.f, 249.f}}, {{751.f, 325.f}, {391.f, 189.f}}},
    {{{514.f, 238.f}, {547.f, 109.f}}, {{584.f, 175.f}, {485.f, 109.f}}},
    {{{82.f, 235.f}, {829.f, 229.f}}, {{150.f, 169.f}, {759.f, 169.f}}},
};
// The sign changes with the room because the bottle stands on the other side of the puddle and is
// flipped. With one sign for both, the bottle would tip away from the puddle in one of them.
inline constexpr Place kPourTurn{{-50.f, 0.f}, {50.f, 0.f}};  // degrees in x
inline constexpr float kPourSeconds = 2.f;

// The needle's stitches: the jump's target first, then the moves.
inline constexpr eng::Vec2 kDeluxePath[20] = {
    {671.f, 402.f}, {671.f, 402.f}, {660.f, 411.f}, {657.f, 402.f}, {643.f, 410.f},
    {637.f, 399.f}, {622.f, 406.f}, {617.f, 398.f}, {604.f, 403.f}, {602.f, 393.f},
    {589.f, 402.f}, {579.f, 387.f}, {569.f, 397.f}, {569.f, 385.f}, {560.f, 398.f},
    {554.f, 385.f}, {546.f, 382.f}, {540.f, 391.f}, {530.f, 386.f}, {534.f, 378.f},
};
// Runs from left to right, the opposite of the deluxe path, and has two points more. Its jump and
// 21 moves take 0.5 + 21 * 0.25 = 5.75 s, against 5.25 s for the 19 moves of the deluxe path.
inline constexpr eng::Vec2 kVipPath[22] = {
    {533.f, 373.f}, {541.f, 379.f}, {546.f, 367.f}, {554.f, 379.f}, {558.f, 363.f}, {571.f, 374.f},
    {579.f, 357.f}, {586.f, 370.f}, {593.f, 351.f}, {603.f, 367.f}, {610.f, 351.f}, {625.f, 350.f},
    {628.f, 366.f}, {630.f, 344.f}, {635.f, 364.f}, {638.f, 345.f}, {645.f, 363.f}, {650.f, 348.f},
    {656.f, 362.f}, {659.f, 348.f}, {663.f, 356.f}, {667.f, 345.f},
};
// Added to each point of kDeluxePath in the single deluxe room, whose close-up lies that much
// further left and lower. The first stitch {671, 402} then lands at {568, 382}.
inline constexpr eng::Vec2 kSingleDeluxeShift{-103.f, -20.f};
inline constexpr float kStitchJump = 0.5f;
inline constexpr float kStitchJumpHeight = 50.f;
// Bounded by kSewnAfter: at 0.25 s the longer path is done after 5.75 s, but 0.3 s would already
// stretch it to 6.8 s and past the end of the step.
inline constexpr float kStitchSeconds = 0.25f;
inline constexpr float kSeatFrameSeconds = 1.f;
// Six frames of kSeatFrameSeconds fill the 6 s of kSewnAfter, so the seat closes while the needle
// works.
inline constexpr int kSeatFrames = 6;
inline constexpr float kSewnAfter = 6.f;

// --- the tools that scrub, and how each finishes in place ---
enum class Next { Kind, PhenylBottle, Wiper, GlassDone };
// What happens once a tool has done its work: the picture in the hand gives way to the panel,
// which leaves for its parking place, and next names what follows. The defaults mean no change, so
// a row lists just what its tool needs.
struct Finish {
    SpriteOf panel = nullptr;      // shows again and leaves
    bool stopsOwnActions = false;  // the broom's swing
    int chimes = 0;                // "coloring_selected.mp3" once, or twice with the marks between
    // 150 for the floor broom and the glass spray, since a second tool, the mop or the wiper,
    // takes the same sprites on from there to 0.
    int dirtValue = 0;             // the targets' opacity after the finish
    bool puddlesToo = false;
    int markers = 0;              // markers 1..n put away
    const char* burst = nullptr;  // at the first target, scale 1, 1 s
    // The rows use 3 or 10. As neither is 0 nor 1, group A cannot be picked up and no main-group
    // release matches until the stage is set anew.
    int stage = -1;               // -1: unchanged
    int lock = -1;                // -1: unchanged
    int View::*sub = nullptr;     // null: none
    // Moves the field past the held value, so lifting the finger afterwards finds no release row:
    // the mop goes from 5 to 6, the glass spray from 2 to 3 and the wiper from 4 to 5.
    int subValue = 0;
    // 250 is neither the ready 254 nor the held 253, so the panel can be neither picked up nor
    // released again on its way out.
    bool panelDone = false;       // the panel read 250
    bool progressDone = false;    // a "progressDone.plist" burst by the hint layer
    Place parked{};               // where the panel leaves to
    // Decides how parked is read. The paint can, served at 905 with an offset of 500, leaves to
    // 1405; the broom's 1368 is already the final place. Forgetting the flag on an offset would
    // send the panel to a point near the screen's corner.
    bool parkedRelative = false;  // parked is an offset from the panel's place
    Next next = Next::Kind;
};
inline constexpr eng::Vec2 kSweepBurstAt{523.718323f, 97.200226f};
// A tool that works by rubbing. It is held in one of two ways: main-group rows name a panel,
// sub-step rows name a field and value. Just one of the two is filled in, and these values must
// agree with the pick-up and release rows of the tool.
struct RoomScrub {
    SpriteOf panel = nullptr;  // main group: the panel reads 253 while held
    int cobweb = -1;           // -1 either mode
    int View::*sub = nullptr;  // sub-step tools: held while sub reads subValue
    int subValue = 0;
    SpriteOf picture = nullptr;
    eng::Vec2 pictureOffset{};
    // Shifts the point that does the cleaning away from the tool's picture, e.g. down to the
    // bristles with -100 for the floor broom but up by 150 when it is held upright.
    Place hitOffset{};
    // A lambda without captures, so the row can stay constexpr. The span it returns looks into the
    // view's own members and must not outlive the view; a single sprite is passed as a span of
    // length 1.
    Targets targets = nullptr;
    // Lies above finish.dirtValue in each row: 151 over 150 for the floor broom, 152 over 150 for
    // the glass spray and 11 over 0 for the others. Change the two together.
    int threshold = 0;
    // Set for the tools with several targets, the two brooms and the mop, where each spot is
    // finished on its own. The tools with one target leave it off.
    bool spotRule = false;
    int spotTrigger = -1;
    // 150 for the floor broom is the same limit that Markers::FloorAbove150 tests, so a spot swept
    // before the broom was dropped gets no marker at the next pick-up.
    int spotFinal = 0;
    double scrubStep = 0.0;
    bool lowers = false;
    ParticlesOf effect = nullptr;
    // Set for the mop alone, which wipes the puddles away along with the floor spots.
    bool fadesPuddles = false;
    Finish finish;
};
// Together with scrubStep this sets how long a tool must rub: steps of 0.41 pass 99 after 242 of
// them, steps of 0.21 after 472.
inline constexpr double kScrubLimit = 99.0;
inline constexpr float kSpotBurstScale = 0.5f;
// Sends a panel out on the side it came from, right in the deluxe rooms and left in the VIP ones.
// It is an offset, so it needs parkedRelative.
inline constexpr Place kRightOrLeft{{kTrayTravel, 0.f}, {-kTrayTravel, 0.f}};
inline constexpr Place kAlwaysLeft{{-kTrayTravel, 0.f}, {-kTrayTravel, 0.f}};
// clang-format off
inline constexpr RoomScrub kFrameSprayScrub{
    .panel = &View::frameSprayTray, .picture = &View::frameSpray, .hitOffset = {{-80.f, 70.f}, {80.f, 70.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(&v.crackedFrame, 1); },
    .threshold = 11, .scrubStep = 0.41, .lowers = true, .effect = &View::frameMist,
    .finish = {.panel = &View::frameSprayTray, .chimes = 2, .burst = "newParticles_4.plist", .stage = 10, .lock = 3, .panelDone = true, .parked = kRightOrLeft, .parkedRelative = true}};
inline constexpr RoomScrub kRollerScrub{
    .panel = &View::paintCan, .picture = &View::roller, .hitOffset = {{0.f, 10.f}, {80.f, 70.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(&v.damagedWall, 1); },
    .threshold = 11, .scrubStep = 0.41, .lowers = true,
    .finish = {.panel = &View::paintCan, .chimes = 2, .burst = "Cavity.plist", .stage = 10, .lock = 3, .panelDone = true, .parked = kRightOrLeft, .parkedRelative = true}};
// Shares its panel with kUprightBroomScrub; the cobweb value keeps the two apart. This one goes on
// to the phenyl bottle, while the upright one ends its kind.
inline constexpr RoomScrub kFloorBroomScrub{
    .panel = &View::broomTray, .cobweb = 0, .picture = &View::broom, .pictureOffset = {0.f, 50.f}, .hitOffset = {{-30.f, -100.f}, {-30.f, -100.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(v.floorSpots); },
    .threshold = 151, .spotRule = true, .spotTrigger = 151, .spotFinal = 150, .scrubStep = 0.12, .lowers = true, .effect = &View::broomDust,
    .finish = {.panel = &View::broomTray, .stopsOwnActions = true, .chimes = 1, .dirtValue = 150, .markers = 8, .stage = 3, .panelDone = true, .progressDone = true, .parked = {{1368.f, 181.f}, {-339.f, 181.f}}, .next = Next::PhenylBottle}};
inline constexpr RoomScrub kUprightBroomScrub{
    .panel = &View::broomTray, .cobweb = 1, .picture = &View::broom, .hitOffset = {{50.f, 150.f}, {-50.f, 150.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(v.highDirts); },
    .threshold = 11, .spotRule = true, .spotTrigger = 10, .scrubStep = 0.14, .lowers = true,
    .finish = {.panel = &View::broomTray, .stopsOwnActions = true, .chimes = 1, .markers = 3, .stage = 3, .panelDone = true, .progressDone = true, .parked = {{1368.f, 181.f}, {-339.f, 181.f}}}};
// Works on the floor spots the broom left at 150 and takes them to 0. Its held value 5 is the one
// set by the mop's pick-up row.
inline constexpr RoomScrub kMopScrub{
    .sub = &View::floorSub, .subValue = 5, .picture = &View::mop, .hitOffset = {{-30.f, -150.f}, {-30.f, -150.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(v.floorSpots); },
    .threshold = 11, .spotRule = true, .spotTrigger = 10, .scrubStep = 0.09, .lowers = true, .effect = &View::mopWater, .fadesPuddles = true,
    .finish = {.panel = &View::mopTray, .chimes = 1, .puddlesToo = true, .markers = 8, .sub = &View::floorSub, .subValue = 6, .panelDone = true, .progressDone = true, .parked = {{1419.f, 220.f}, {-376.f, 220.f}}}};
// Handles the same close-up as kWiperScrub. It stops at 150 so that something is left for the
// wiper, which starts from there.
inline constexpr RoomScrub kGlassSprayScrub{
    .sub = &View::glassSub, .subValue = 2, .picture = &View::glassSpray, .hitOffset = {{50.f, 50.f}, {50.f, 50.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(&v.glassCloseUp, 1); },
    .threshold = 152, .scrubStep = 0.21, .effect = &View::glassMist,
    .finish = {.panel = &View::glassSprayTray, .chimes = 2, .dirtValue = 150, .burst = "newParticles_4.plist", .sub = &View::glassSub, .subValue = 3, .parked = kAlwaysLeft, .parkedRelative = true, .next = Next::Wiper}};
inline constexpr RoomScrub kWiperScrub{
    .sub = &View::glassSub, .subValue = 4, .picture = &View::wiper, .hitOffset = {{0.f, 50.f}, {0.f, 50.f}},
    .targets = [](const View& v) { return std::span<eng::Sprite* const>(&v.glassCloseUp, 1); },
    .threshold = 11, .scrubStep = 0.21,
    .finish = {.panel = &View::wiperTray, .chimes = 2, .burst = "toolParticel_4.plist", .sub = &View::glassSub, .subValue = 5, .parked = kAlwaysLeft, .parkedRelative = true, .next = Next::GlassDone}};
// clang-format on
// The main group first, then the floor chain's mop, then the window glass.
inline constexpr const RoomScrub* kMainScrubs[4] = {&kFrameSprayScrub, &kRollerScrub,
                                                    &kFloorBroomScrub, &kUprightBroomScrub};

// --- pick-ups ---
enum class Markers { None, FloorAbove150, HighLeft, PuddlesLive, FloorLeft };
// One way to take hold of a tool, carried out by runPickUp. A row with sub is tested by its field;
// a row without it by stage 0 and opacity 254. The matching Release row must undo what is set
// here.
struct PickUp {
    SpriteOf touched = nullptr;  // the touch lies in its box
    int View::*sub = nullptr;    // null: stage 0 and the sprite at 254; else sub reads subValue
    int subValue = 0;
    // The same number must stand in the tool's release row and, for a scrubbing tool, in its
    // RoomScrub row: 5 for the mop in all three. Otherwise the tool would be taken but neither
    // clean nor return.
    int heldValue = 0;  // the sub-step's held value
    int cobweb = -1;    // -1 either mode
    bool hideAllMarkers = false;
    const char* loop = nullptr;  // null: no looping sound
    // Usually a second sprite stands in for the panel during the drag. The needle has none and is
    // moved itself, which is why its row hides no panel.
    SpriteOf picture = nullptr;  // shown (null: the touched sprite itself is dragged)
    SpriteOf picture2 = nullptr;
    bool placeAtHome = false;
    // Needed by the broom, whose two rows share one sprite: without it the broom would keep the
    // look of its last use.
    const char* pictureSwap = nullptr;
    // For the paint can, which stays in view while the roller is out and so changes its picture
    // instead of hiding. restoreCan swaps it back after a release.
    const char* panelSwap = nullptr;
    bool hidePanel = false;
    ParticlesOf effect = nullptr;  // shown with the picture
    Markers markers = Markers::None;
    // Starts an endless animation under a tag, so whatever ends the hold has to stop it:
    // stopsSwing on a release, stopsOwnActions on a finish.
    bool broomSwing = false;
    // When set, runPickUp heeds hideAllMarkers, calls the opener and returns, so the remaining
    // fields of such a row have no effect.
    void (View::*opens)() = nullptr;  // a tap that opens a popup instead
};
inline constexpr float kBroomFrameSeconds = 1.f;
// clang-format off
// Group A, while stage is 0 (the trash items come first, on their own).
inline constexpr PickUp kPickUpsA[8] = {
    {.touched = &View::vacuumTray, .loop = "dryer.mp3", .picture = &View::vacuumFront, .picture2 = &View::vacuumBack, .hidePanel = true},
    {.touched = &View::blowerTray, .loop = "dryer.mp3", .picture = &View::blowerBody, .picture2 = &View::blowerNozzle, .hidePanel = true},
    {.touched = &View::broomTray, .cobweb = 0, .loop = "Dorev_broom1.mp3", .picture = &View::broom, .placeAtHome = true, .pictureSwap = "broom_use_1rzuto.png", .hidePanel = true, .markers = Markers::FloorAbove150, .broomSwing = true},
    {.touched = &View::broomTray, .cobweb = 1, .loop = "Dorev_broom1.mp3", .picture = &View::broom, .placeAtHome = true, .pictureSwap = "broom_use_uprzuto.png", .hidePanel = true, .markers = Markers::HighLeft},
    {.touched = &View::tornSeat, .opens = &View::openSewing},
    {.touched = &View::windowDirt, .hideAllMarkers = true, .opens = &View::openGlass},
    {.touched = &View::frameSprayTray, .hideAllMarkers = true, .loop = "cleaningSpray.mp3", .picture = &View::frameSpray, .hidePanel = true, .effect = &View::frameMist},
    {.touched = &View::paintCan, .hideAllMarkers = true, .loop = "ZW_color_paint.mp3", .picture = &View::roller, .panelSwap = "color_can_panel_1rzuto.png"},
};
// Group B, whatever the stage, by sub-step.
inline constexpr PickUp kPickUpsB[5] = {
    {.touched = &View::phenylTray, .sub = &View::floorSub, .subValue = 1, .heldValue = 2, .picture = &View::phenylBottle, .placeAtHome = true, .hidePanel = true, .markers = Markers::PuddlesLive},
    {.touched = &View::mopTray, .sub = &View::floorSub, .subValue = 4, .heldValue = 5, .loop = "mop.mp3", .picture = &View::mop, .placeAtHome = true, .hidePanel = true, .markers = Markers::FloorLeft},
    {.touched = &View::needle, .sub = &View::seatSub, .subValue = 1, .heldValue = 2, .loop = "taka_levena.mp3"},
    {.touched = &View::glassSprayTray, .sub = &View::glassSub, .subValue = 1, .heldValue = 2, .loop = "cleaningSpray.mp3", .picture = &View::glassSpray, .placeAtHome = true, .hidePanel = true, .effect = &View::glassMist},
    {.touched = &View::wiperTray, .sub = &View::glassSub, .subValue = 3, .heldValue = 4, .loop = "wipe_window_rub_2.mp3", .picture = &View::wiper, .placeAtHome = true, .hidePanel = true},
};
// clang-format on

// --- releases, tested in this order; the first that matches runs ---
struct Release {
    // The counterpart of PickUp. A row matches by sub, or by held with stage 1; with neither it is
    // the trash row, which comes last and is handled by its extra alone.
    int View::*sub = nullptr;  // sub-step rows: sub reads subValue, and goes back to backTo
    int subValue = 0;
    // Must be the subValue of the tool's row in kPickUpsB, or the tool could not be taken a second
    // time.
    int backTo = 0;
    SpriteOf held = nullptr;     // stage-1 rows: stage 1 and this sprite at 253
    int cobweb = -1;             // -1 either mode
    SpriteOf picture = nullptr;  // what returns
    SpriteOf picture2 = nullptr;
    // Shown again 0.5 s after the release (null: the picture is not hidden).
    SpriteOf panel = nullptr;
    ParticlesOf effect = nullptr;
    // Covers the markers its pick-up may have set: 3 for the high dirt, 8 for the floor spots.
    int markersAway = 0;  // markers 1..n put away one by one
    bool stopsSwing = false;
    bool hint = false;
    // Resolved for the room at release and copied into the delayed call when hintNextFrame is set.
    // It is read just when hint is true, so rows without a hint leave it empty.
    Hint drag{};
    bool hintNextFrame = false;
    // For a row with a picture it runs after the common return, as for the paint can; without a
    // picture it replaces that return.
    void (View::*extra)() = nullptr;
};
inline constexpr float kReleaseHintDelay = 0.5f;
// A little longer than the 0.5 s flight home, so the tool is back in its place before it can be
// taken again. Shortened below that, a pick-up could start from a point in mid-flight.
inline constexpr float kReleaseUnlock = 0.6f;
inline constexpr float kCanSwapBack = 0.5f;
// clang-format off
inline constexpr Release kReleases[12] = {
    {.sub = &View::glassSub, .subValue = 4, .backTo = 3, .picture = &View::wiper, .panel = &View::wiperTray, .hint = true, .drag = {{{183.f, 111.f}, {183.f, 111.f}}, {{787.f, 396.f}, {787.f, 396.f}}}},
    {.sub = &View::glassSub, .subValue = 2, .backTo = 1, .picture = &View::glassSpray, .panel = &View::glassSprayTray, .effect = &View::glassMist, .hint = true, .drag = {{{175.f, 102.f}, {175.f, 102.f}}, {{787.f, 396.f}, {787.f, 396.f}}}},
    {.sub = &View::seatSub, .subValue = 2, .backTo = 1, .picture = &View::needle, .hint = true, .drag = kNeedleHint, .hintNextFrame = true},
    {.sub = &View::floorSub, .subValue = 5, .backTo = 4, .picture = &View::mop, .panel = &View::mopTray},
    {.sub = &View::floorSub, .subValue = 2, .backTo = 1, .picture = &View::phenylBottle, .panel = &View::phenylTray},
    {.held = &View::paintCan, .picture = &View::roller, .panel = &View::paintCan, .hint = true, .drag = {{{930.f, 99.f}, {55.f, 100.f}}, {{399.f, 498.f}, {601.f, 457.f}}}, .extra = &View::restoreCan},
    {.held = &View::frameSprayTray, .picture = &View::frameSpray, .panel = &View::frameSprayTray, .hint = true, .drag = {{{937.f, 79.f}, {72.f, 139.f}}, {{380.f, 610.f}, {600.f, 622.f}}}},
    {.held = &View::broomTray, .cobweb = 1, .picture = &View::broom, .panel = &View::broomTray, .markersAway = 3, .stopsSwing = true},
    {.held = &View::broomTray, .cobweb = 0, .picture = &View::broom, .panel = &View::broomTray, .markersAway = 8, .stopsSwing = true},
    {.held = &View::blowerTray, .picture = &View::blowerBody, .picture2 = &View::blowerNozzle, .panel = &View::blowerTray, .hint = true, .drag = kBlowerHint},
    {.held = &View::vacuumTray, .picture = &View::vacuumFront, .picture2 = &View::vacuumBack, .panel = &View::vacuumTray},
    {.extra = &View::releaseTrash},
};
// clang-format on

// --- makeover ---
// clang-format off
inline constexpr Place kItemPoint[4] = {
    {{841.f, 512.f}, {190.f, 457.f}}, {{389.f, 266.f}, {693.f, 288.f}},
    {{354.f, 392.f}, {667.f, 439.f}}, {{248.f, 367.f}, {868.f, 354.f}},
};
// Indexed by item and thumbnail from 0, while the view's thumbSlot counts both from 1. Items 1 and
// 3 stack their thumbnails downwards 110 apart, item 4 lines them up to the left 100 apart, and
// item 2 has them along a curve.
inline constexpr Place kThumbSlot[4][4] = {
    {{{713.f, 620.f}, {295.f, 634.f}}, {{713.f, 510.f}, {295.f, 524.f}}, {{713.f, 400.f}, {295.f, 414.f}}, {{713.f, 290.f}, {295.f, 304.f}}},
    {{{393.f, 147.f}, {575.f, 148.f}}, {{496.f, 183.f}, {468.f, 183.f}}, {{594.f, 241.f}, {366.f, 248.f}}, {{633.f, 344.f}, {336.f, 363.f}}},
    {{{467.f, 651.f}, {545.f, 668.f}}, {{467.f, 541.f}, {545.f, 558.f}}, {{467.f, 431.f}, {545.f, 448.f}}, {{467.f, 321.f}, {545.f, 338.f}}},
    {{{350.f, 493.f}, {938.f, 448.f}}, {{250.f, 493.f}, {838.f, 448.f}}, {{150.f, 493.f}, {738.f, 448.f}}, {{50.f, 493.f}, {638.f, 448.f}}},
};
// clang-format on
inline constexpr eng::Vec2 kItemHintOffset{-70.f, -40.f};
inline constexpr const char* kSparkle[4] = {"shoes_particle.plist", "bigSparkles7.plist",
                                            "toolParticel_4.plist", "bigSparkles7.plist"};
inline constexpr int kTappable = -1;
inline constexpr int kNotTappable = 10;
inline constexpr float kThumbFlight = 0.5f;
// As long as kThumbFlight; a shorter time would let a tap reach a thumbnail that is still flying
// out.
inline constexpr float kBusyAfterOpen = 0.5f;
// Equals kThumbsAwayAfter plus kThumbFlight, 0.5 + 0.5 s, which covers the wait and the flight
// back.
inline constexpr float kBusyAfterChoice = 1.f;
inline constexpr float kThumbsAwayAfter = 0.5f;
inline constexpr float kThumbPulse = 0.2f;
// Reuses Wobble with the angle left at 0. It passes through scale 1 halfway and ends there, so the
// item keeps its size; six steps of kSquashStep take 0.6 s.
inline constexpr Wobble kSquash[6] = {{0.8f, 1.f, 0.f},  {1.f, 0.8f, 0.f}, {1.f, 1.f, 0.f},
                                      {1.1f, 0.9f, 0.f}, {0.9f, 1.f, 0.f}, {1.f, 1.f, 0.f}};
inline constexpr float kSquashStep = 0.1f;

// --- guests (3-s walks straight left) ---
inline constexpr eng::Vec2 kStandardStart{1239.9437f, 28.4002f};
// Goes with the stems "women" and "old_woman" wherever they appear in kCast; their start is much
// higher than that of the other adults.
inline constexpr eng::Vec2 kWomanStart{1180.4507f, 551.2004f};
// clang-format off
inline constexpr GuestCast kCast{
    .singleLead = {
        {.stem = "boy",       .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "girl",      .scale = 1.0f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "women",     .scale = 0.3f, .start = kWomanStart,    .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "women_2",   .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "old_man",   .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "old_woman", .scale = 0.3f, .start = kWomanStart,    .delay = 0.5f, .distance = 700.f, .z = 5},
    },
    .partyLead = {
        {.stem = "boy",       .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
        {.stem = "old_man",   .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 700.f, .z = 5},
    },
    .partner = {
        {.stem = "girl",      .scale = 0.8f, .start = kStandardStart, .delay = 0.5f, .distance = 500.f, .z = 4},
        {.stem = "women",     .scale = 0.3f, .start = kWomanStart,    .delay = 0.5f, .distance = 500.f, .z = 4},
        {.stem = "women_2",   .scale = 0.3f, .start = kStandardStart, .delay = 0.5f, .distance = 500.f, .z = 4},
    },
    .partnerOfLead2 =
        {.stem = "old_woman", .scale = 0.3f, .start = kWomanStart,    .delay = 0.5f, .distance = 500.f, .z = 4},
    .daughter =
        {.stem = "girl",      .scale = 0.8f, .start = kStandardStart, .delay = 0.f,  .distance = 600.f, .z = 5},
    .daughterOfLead2 =
        {.stem = "girl_2",    .scale = 0.3f, .start = {1239.9437f, 590.f}, .delay = 0.f, .distance = 650.f, .z = 5},
    .son =
        {.stem = "boy_2",     .scale = 0.8f, .start = {1239.9437f, 46.4003f}, .delay = 0.5f, .distance = 500.f, .z = 5},
    .mother = {
        {.stem = "women",     .scale = 0.3f, .start = kWomanStart,    .delay = 1.f,  .distance = 380.f, .z = 4},
        {.stem = "women_2",   .scale = 0.3f, .start = kStandardStart, .delay = 1.f,  .distance = 380.f, .z = 4},
    },
    .motherOfLead2 =
        {.stem = "old_woman", .scale = 0.3f, .start = kWomanStart,    .delay = 1.f,  .distance = 380.f, .z = 5},
    .walkSeconds = 3.f,
    .coupleDraw = 0,
    .familyDraws = false,
};
// clang-format on
inline constexpr float kLeadWalkDelay = 0.5f;
// Check_View_Done takes the lead's walk from here and from kLeadWalkDelay, not from the cast row.
// Both hold 700 and 0.5 s, so a change in one place must be made in the other.
inline constexpr float kLeadWalk = 700.f;
// Partners and children are not created until this moment; the delay in their own rows counts from
// then on.
inline constexpr float kCompanionsAfter = 1.f;
// Fits the slowest guest: the mother is created after 1 s, waits 1 s and walks 3 s, so she arrives
// just as the first bubble comes. Longer delays or walks need a later wish.
inline constexpr float kFirstWishAfter = 5.f;
// Until this has passed the tapped bubble stays at opacity 254, which wishTap refuses, so a second
// tap cannot open the activity twice.
inline constexpr float kNextWishAfter = 1.f;
// wishTap wants a scale of exactly 1, so the bubble takes no tap while it grows.
inline constexpr float kBubbleGrows = 0.5f;

}  // namespace room
