/*
 * Runs the check-in desk as a state machine on stage, from 0 to 14: luggage onto the trolley,
 * passport into the scanner, the popup, passport back to the guest, then the room key and the
 * change to the lift hall. The touch handlers pick a method by stage; a take method starts a drag,
 * the move handler tests for the target, and lifting the finger early sends the item back to
 * toolHome. touchLock keeps new touches out during animations and stays set throughout a drag.
 * hitBox is one unseen target that is moved for each part: trolley, pen, guest's hand, key.
 */
#include "game/arrival/ReceptionView.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/arrival/LiftView.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::meets;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButtonPlace{50.f, 680.f};
constexpr eng::Vec2 kMoreGamesPlace{50.f, 580.f};

constexpr eng::Vec2 kScreenCentre{512.f, 384.f};
constexpr eng::Vec2 kTrolleyPlace{152.f, 445.f};
// The screen's centre at x 512 implies a width of 1024, so parked luggage lies beyond the right
// edge, out of sight and out of the finger's reach.
constexpr eng::Vec2 kLuggageParked{1389.521118f, 393.600342f};
constexpr eng::Vec2 kPrinterPlace{134.309738f, 109.200241f};
constexpr eng::Vec2 kKeyInPrinter{127.99984f, 80.400162f};
// The key slides straight down from y 80.4 to y 30, out of the printer.
constexpr eng::Vec2 kKeyOut{127.99984f, 30.000183f};
constexpr eng::Vec2 kLcdPlace{532.732422f, 204.000244f};
constexpr eng::Vec2 kScannerPlace{906.817078f, 152.400177f};
constexpr eng::Vec2 kTrolleyTarget{140.619553f, 403.200317f};
constexpr eng::Vec2 kScannerSlot{905.915649f, 122.400177f};
constexpr eng::Vec2 kGuestHand{612.957825f, 417.600342f};
constexpr eng::Vec2 kKeyTarget{533.f, 414.f};
constexpr eng::Vec2 kPrintLabelPlace{125.295639f, 128.400177f};

// Luggage piece k and trolley slot k at index k - 1.
constexpr eng::Vec2 kLuggageByGuests[4] = {{475.042267f, 516.000366f},
                                           {383.098541f, 507.600372f},
                                           {450.704193f, 450.000336f},
                                           {372.281616f, 454.800323f}};
constexpr eng::Vec2 kTrolleySlots[4] = {{185.690002f, 488.40033f},
                                        {158.647766f, 478.800354f},
                                        {133.408295f, 462.000336f},
                                        {100.957619f, 447.600372f}};

// Luggage tags and marks.
constexpr int kPieceFree = 0;
// A piece goes from free to held and then either back to free or on to loaded. A loaded piece
// cannot be picked again.
constexpr int kPieceHeld = 1;
constexpr int kPieceLoaded = 2;
// Opacity doubles as a mark: 254 looks the same as 255 but tells OneWayHand that this piece is in
// play and not yet loaded.
constexpr uint8_t kPieceChosen = 254;
// One above the desk and printer at 6, so a dragged piece is not hidden behind them.
constexpr int kHeldDepth = 7;
constexpr int kKeyHeldDepth = 8;

// The couple's second piece is drawn from a range set by the first, so the two always differ.
struct PieceRange {
    int lo, hi;
};
// Indexed by the first piece less 1, with both ends included. A first piece of 2 draws 3 or 4, and
// a first piece of 3 draws 1 or 2.
constexpr PieceRange kSecondPiece[4] = {{2, 4}, {3, 4}, {1, 2}, {1, 3}};

// Name tag of the lead: single by lead 1..6, couple or family by lead 1..2.
constexpr int kSingleTag[6] = {1, 8, 4, 5, 6, 7};
// The same lead number can mean a different tag by package: lead 2 has tag 8 alone but tag 6 in a
// couple or family.
constexpr int kPartyTag[2] = {1, 6};

// clang-format off
constexpr GuestCast kCast{
    .singleLead = {
        {.stem = "boy",       .scale = 0.2f,  .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "girl_2",    .scale = 0.2f,  .start = {1239.943665f, 601.f},       .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "women",     .scale = 0.2f,  .start = {1180.450714f, 601.200378f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "women_2",   .scale = 0.2f,  .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "old_man",   .scale = 0.22f, .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "old_woman", .scale = 0.22f, .start = {1180.450714f, 601.200378f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
    },
    .partyLead = {
        {.stem = "boy",       .scale = 0.2f,  .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
        {.stem = "old_man",   .scale = 0.22f, .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 700.f, .z = 5, .timeScale = 0.5f},
    },
    .partner = {
        {.stem = "girl_2",    .scale = 0.2f,  .start = {1239.943665f, 601.f},       .delay = 0.5f, .distance = 600.f, .z = 4},
        {.stem = "women",     .scale = 0.2f,  .start = {1239.943665f, 590.400452f}, .delay = 0.5f, .distance = 600.f, .z = 4},
        {.stem = "women_2",   .scale = 0.2f,  .start = {1239.943665f, 248.400223f}, .delay = 0.5f, .distance = 600.f, .z = 4},
    },
    .partnerOfLead2 =
        {.stem = "old_woman", .scale = 0.22f, .start = {1220.f, 601.200378f},       .delay = 0.5f, .distance = 600.f, .z = 4},
    .daughter =
        {.stem = "girl",      .scale = 0.7f,  .start = {1239.943665f, 266.400269f}, .delay = 0.f,  .distance = 600.f, .z = 5},
    .son =
        {.stem = "boy_2",     .scale = 0.8f,  .start = {1239.943665f, 266.400269f}, .delay = 0.5f, .distance = 500.f, .z = 5},
    .mother = {
        {.stem = "women",     .scale = 0.2f,  .start = {1239.943665f, 590.400452f}, .delay = 1.f,  .distance = 400.f, .z = 4},
        {.stem = "women_2",   .scale = 0.2f,  .start = {1239.943665f, 248.400223f}, .delay = 1.f,  .distance = 400.f, .z = 4},
    },
    .motherOfLead2 =
        {.stem = "old_woman", .scale = 0.22f, .start = {1180.450714f, 601.200378f}, .delay = 1.f,  .distance = 380.f, .z = 5},
    .walkSeconds = 3.f,
    .coupleDraw = 3,
    .familyDraws = true,
};
// clang-format on

// --- timings (seconds) ---
constexpr float kCompanionsAfter = 1.f;
constexpr float kFirstHintAfter = 3.8f;  // the lead's walk has ended 0.3 s earlier
// As long as the jump, so the trolley's copy appears just as the dropped piece hides.
constexpr float kDropSettle = 0.5f;
constexpr float kSnapBack = 0.5f;
constexpr float kJump = 0.5f;
constexpr float kJumpHeight = 100.f;
constexpr float kBurstDelay = 0.5f;
constexpr float kPassportWait = 1.f;
constexpr float kPassportGrow = 0.5f;
// The passport waits 1 s and grows for 0.5 s, so it can be taken once it has reached full size.
constexpr float kPassportUnlock = 1.5f;
constexpr float kScannerLidDelay = 0.3f;
constexpr float kScannerHintDelay = 0.3f;
constexpr float kScannerShowsPassport = 0.5f;
constexpr float kScannerOpenHint = 0.5f;
constexpr float kScannerOpenBurst = 0.3f;
constexpr float kHandOverPause = 0.3f;
constexpr float kHandOverShrink = 0.5f;
constexpr float kPrintLabelShows = 1.5f;
constexpr float kKeyWait = 0.3f;
constexpr float kKeySlide = 1.2f;
// handOver takes 0.5 + 0.3 + 0.5 + 0.3 = 1.6 s, so the key is long gone when the scene changes.
constexpr float kLiftDoorsAfter = 4.f;

// The pattern must hold exactly one %d. A name longer than 63 characters would be cut off by
// snprintf.
std::string numbered(const char* pattern, int k) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}

// The hand-over of the passport and the key: a hop, a pause, shrink while fading, a pause.
std::unique_ptr<eng::Sequence> handOver(std::function<void()> then) {
    // The jump has no offset, so the item lands where it was. The callback runs last and must not
    // be empty, so callers with nothing to do pass an empty lambda.
    return eng::Sequence::create(eng::JumpBy::create(kJump, eng::Vec2{}, kJumpHeight, 1),
                                 eng::DelayTime::create(kHandOverPause),
                                 eng::Spawn::create(eng::ScaleTo::create(kHandOverShrink, 0.f),
                                                    eng::FadeOut::create(kHandOverShrink)),
                                 eng::DelayTime::create(kHandOverPause),
                                 eng::CallFunc::create(std::move(then)));
}

}  // namespace

std::unique_ptr<eng::Scene> ReceptionView::createScene() {
    return makeScreenScene<ReceptionView>();
}

bool ReceptionView::init() {
    if (!eng::Layer::init()) return false;

    addHintLayer(Hand_Reception_View, kHintDepth);
    addOverlay(coin_Reception_View, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);

    // Locked until the first hint at 3.8 s. By then the companions, created at 1 s, have also set
    // the luggage count and placed the couple's second piece.
    touchLock = 1;
    stage = 0;
    buildLayout();
    viewScale(this);
    // Must come after buildLayout, since it shows a name tag and moves luggage that are created
    // there.
    seatParty();

    scheduleOnce(
        [this](float) {
            OneWayHand(1);
            touchLock = 0;
        },
        kFirstHintAfter, "firstHint");

    listenForTouches(true);
    listenForKeys();
    return true;
}

void ReceptionView::buildLayout() {
    addSprite(this, "RCVL_N_Reception_bg.png", kScreenCentre, 0);
    addSprite(this, "RCVL_N_trooly.png", kTrolleyPlace, 0);
    // Slots and pieces are numbered from 1, like their image files, while the place tables start
    // at 0.
    for (int k = 1; k <= 4; ++k) {
        trolleySlots[k] = addSprite(this, numbered("RCVL_Default_Luggage_%d_use.png", k),
                                    kTrolleySlots[k - 1], 0);
        trolleySlots[k]->setVisible(false);
        trolleySlots[k]->setTag(kPieceFree);
    }
    for (int k = 1; k <= 4; ++k) {
        // Each piece gets its own number as depth. returnLuggage restores that depth after a drag.
        luggagePieces[k] =
            addSprite(this, numbered("RCVL_Luggage_%d_use.png", k), kLuggageParked, k);
        luggagePieces[k]->setTag(kPieceFree);
    }
    addSprite(this, "RCVL_Desk_use.png", kScreenCentre, 6);
    printerBack = addSprite(this, "RCVL_Printer_part_2.png", kPrinterPlace, 6);
    // The key is added between the printer's back and front at the same depth, so the front part
    // hides it until it is printed.
    roomKey = addSprite(this, "RCVL_Key.png", kKeyInPrinter, 6);
    printerFront = addSprite(this, "RCVL_Printer_part_1.png", kPrinterPlace, 6);
    lcdPanel = addSprite(this, "Lcd_Panel.png", kLcdPlace, 6);
    scanner = addSprite(this, "RCVL_Scanner_Close.png", kScannerPlace, 6);
    hitBox = addSprite(this, "CloseNormal.png", kTrolleyTarget, 0);
    // The marker image is never meant to be seen. Its position and bounds still serve the meets
    // tests and the hints.
    hitBox->setVisible(false);
    hitBox->setTag(0);
    scannerPassport = addSprite(this, "RCVL_use_passport.png", kScannerSlot, 7);
    scannerPassport->setVisible(false);
    guestPassport = addSprite(this, "RCVL_Panel_passport.png", kGuestHand, 7);
    // The guest's passport starts at scale 0 and opacity 0. ToolCome(1) grows and fades it in when
    // the luggage is done.
    guestPassport->setScale(0.f);
    guestPassport->setOpacity(0);
    buildPopup();
    printLabel = addSprite(this, "RCVL_text.png", kPrintLabelPlace, 8);
    printLabel->setVisible(false);
}

void ReceptionView::chooseLuggage(int piece) {
    // Marks the piece as in play and brings it from its parking place to its spot beside the
    // guests.
    luggagePieces[piece]->setOpacity(kPieceChosen);
    luggagePieces[piece]->setPosition(kLuggageByGuests[piece - 1]);
}

void ReceptionView::seatParty() {
    const GuestPlacement* lead = leadPlacement(kCast, whichlevelSelect, charcterSelction);
    int tag = 0;
    if (whichlevelSelect == kSinglePackage) {
        // luggageCount starts high and loading ends when it reaches 5: from 4 a single guest loads
        // one piece, from 3 a couple loads two. A family gets 0 here and 1 in FamilyCreate, which
        // makes four.
        luggageCount = 4;
        if (charcterSelction >= 1 && charcterSelction <= 6) tag = kSingleTag[charcterSelction - 1];
    } else if (whichlevelSelect == kCouplePackage || whichlevelSelect == kFamilyPackage) {
        luggageCount = whichlevelSelect == kCouplePackage ? 3 : 0;
        if (charcterSelction >= 1 && charcterSelction <= 2) tag = kPartyTag[charcterSelction - 1];
    }
    // Tag 0 stands for a lead outside the known range; then no name is shown.
    if (tag != 0) nameTags[tag]->setVisible(true);

    if (whichlevelSelect == kSinglePackage || whichlevelSelect == kCouplePackage) {
        // Kept in firstPiece because CoupleCreate draws the second piece from a range that depends
        // on it.
        firstPiece = eng::randomInt(1, 4);
        chooseLuggage(firstPiece);
    } else if (whichlevelSelect == kFamilyPackage) {
        for (int k = 1; k <= 4; ++k) chooseLuggage(k);
    }

    leadActor = addGuest(*this, lead, kCast.walkSeconds);
    if (whichlevelSelect == kCouplePackage) {
        runAfter(this, kCompanionsAfter, [this] { CoupleCreate(); });
    } else if (whichlevelSelect == kFamilyPackage) {
        runAfter(this, kCompanionsAfter, [this] { FamilyCreate(); });
    }
}

void ReceptionView::CoupleCreate() {
    if (whichlevelSelect != kCouplePackage) return;
    partnerActor =
        addGuest(*this, partnerPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
    luggageCount = 3;
    // The check keeps the table index within 0 to 3, should no first piece have been drawn.
    if (firstPiece >= 1 && firstPiece <= 4) {
        const PieceRange range = kSecondPiece[firstPiece - 1];
        chooseLuggage(eng::randomInt(range.lo, range.hi));
    }
}

void ReceptionView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    // The partner slot holds the daughter here. She and the son do not depend on the lead, but the
    // mother does.
    partnerActor = addGuest(*this, &kCast.daughter, kCast.walkSeconds);
    sonActor = addGuest(*this, &kCast.son, kCast.walkSeconds);
    motherActor =
        addGuest(*this, motherPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
    // Counting from 1, the four pieces bring the total to 5. This is set 1 s after the start,
    // while touches are still locked, so no load can come before it.
    luggageCount = 1;
}

void ReceptionView::OneWayHand(int n) {
    const eng::Vec2 aside{-20.f, 0.f};
    const eng::Vec2 belowAside{-20.f, -10.f};
    switch (n) {
        case 1:
            for (int k = 1; k <= 4; ++k) {
                // Points at the lowest-numbered piece still to be loaded. Loaded pieces are back
                // at 255 and unplayed ones were never set to 254, so both are passed over.
                if (luggagePieces[k]->getOpacity() == kPieceChosen) {
                    hand_->OneWayMove(luggagePieces[k]->getPosition(), hitBox->getPosition(), 0,
                                      0.f, 1.f, -1);
                    return;
                }
            }
            return;
        case 2:
            hand_->OneWayMove(guestPassport->getPosition() + aside,
                              scanner->getPosition() + belowAside, 0, 0.f, 1.f, -1);
            return;
        case 3:
            hand_->TapEffect(lcdPanel->getPosition(), 0.f, 1.f, -1, 0);
            return;
        case 4:
            // tapSignButtons has moved hitBox to the guest's hand by now, so the hint leads from
            // the scanner to the guest.
            hand_->OneWayMove(scannerPassport->getPosition() + aside,
                              hitBox->getPosition() + belowAside, 0, 0.f, 1.f, -1);
            return;
        case 5:
            // printKey sets hitBox to the key's target before this hint is shown.
            hand_->OneWayMove(roomKey->getPosition(), hitBox->getPosition() + belowAside, 0, 0.f,
                              1.f, -1);
            return;
        default:
            return;
    }
}

// --- the luggage (stages 0 to 2) ---

void ReceptionView::pickLuggage() {
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* piece = luggagePieces[k];
        // Pieces that are not in play are free too, but they are parked off the screen. Where two
        // pieces overlap, the lower number is taken.
        if (piece->getTag() != kPieceFree || !hit(piece, touchPoint)) continue;
        play("tapbutton.mp3");
        touchLock = 1;
        stage = 1;
        pickedPiece = k;
        piece->setTag(kPieceHeld);
        // Depth and place must be saved before the first move, which changes both. returnLuggage
        // needs them to put the piece back.
        savedDrawOrder = piece->getLocalZOrder();
        toolHome = piece->getPosition();
        hand_->HideHand();
        hand_->Arrow2Indi(hitBox->getPosition(), 0.f, 1.f, -1, 1);
        return;
    }
}

void ReceptionView::dragLuggage() {
    eng::Sprite* piece = luggagePieces[pickedPiece];
    if (piece->getTag() != kPieceHeld) return;
    piece->setPosition(touchPoint);
    piece->setLocalZOrder(kHeldDepth);
    // Until the piece touches the target it just follows the finger. The drop happens during the
    // move, without waiting for the finger to lift.
    if (!meets(piece, hitBox)) return;

    play("bubble_pop.mp3");
    // Leaving stage 1 keeps the coming touch end from sending the piece back. The lock is still
    // on, so stage 2 does not accept the passport yet.
    stage = 2;
    ++loadedCount;
    ++luggageCount;
    piece->setTag(kPieceLoaded);
    // Full opacity removes the in-play mark, so the next hint skips this piece.
    piece->setOpacity(255);
    hand_->HideArrow2(1);

    // Slots fill in the order of loading, not by piece number: if piece 3 is loaded first, slot 1
    // takes its image.
    eng::Sprite* slot = trolleySlots[loadedCount];
    piece->setPosition(slot->getPosition());
    piece->runAction(eng::Sequence::create(eng::JumpBy::create(kJump, eng::Vec2{}, kJumpHeight, 1),
                                           eng::Hide::create()));
    slot->setTexture(numbered("RCVL_Default_Luggage_%d_use.png", pickedPiece));
    slot->runAction(
        eng::Sequence::create(eng::DelayTime::create(kDropSettle), eng::Show::create()));
    hand_->Particle(slot->getPosition(), 1.f, kBurstDelay, "clean.plist");

    runAfter(this, kDropSettle, [this] {
        // A couple goes from 3 to 4 on the first piece, which returns to stage 0, and to 5 on the
        // second, which brings out the passport and leaves stage at 2.
        if (luggageCount == 5) {
            luggageCount = 0;
            ToolCome(1);
        } else {
            OneWayHand(1);
            touchLock = 0;
            stage = 0;
        }
    });
}

void ReceptionView::returnLuggage() {
    eng::Sprite* piece = luggagePieces[pickedPiece];
    if (piece->getTag() != kPieceHeld) return;
    play("return_tool.mp3");
    // The stage steps back at once, but the lock is left to touchmanage after 0.5 s, so the piece
    // cannot be grabbed while it slides home.
    stage = 0;
    piece->setTag(kPieceFree);
    hand_->HideArrow2(1);
    piece->runAction(eng::Sequence::create(eng::MoveTo::create(kSnapBack, toolHome),
                                           eng::CallFunc::create([this, piece] {
                                               OneWayHand(1);
                                               // The old depth returns once the piece is home, so
                                               // it stays above the desk while sliding.
                                               piece->setLocalZOrder(savedDrawOrder);
                                           })));
    scheduleOnce(&ActivityView::touchmanage, kSnapBack);
}

// --- the passport into the scanner (stages 2 to 4) ---

void ReceptionView::ToolCome(int n) {
    // This screen has a single step here: bringing out the passport. Other numbers are ignored.
    if (n != 1) return;
    guestPassport->runAction(
        eng::Sequence::create(eng::DelayTime::create(kPassportWait),
                              eng::CallFunc::create([] { play("Entry_SFX_1.mp3"); }),
                              eng::Spawn::create(eng::FadeTo::create(kPassportGrow, 255),
                                                 eng::ScaleTo::create(kPassportGrow, 1.f)),
                              eng::CallFunc::create([this] { OneWayHand(2); })));
    scheduleOnce(&ActivityView::touchmanage, kPassportUnlock);
}

void ReceptionView::takePassport() {
    if (!hit(guestPassport, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    stage = 3;
    // Remembered for returnPassportToGuest, in case the finger lifts before reaching the scanner.
    toolHome = guestPassport->getPosition();
    hand_->HideHand();
    hand_->Arrow2Indi(scanner->getPosition(), 0.f, 1.f, -1, 1);
    scanner->setTexture("RCVL_Scanner_Open.png");
}

void ReceptionView::dragPassportToScanner() {
    guestPassport->setPosition(touchPoint);
    // scannerPassport is still hidden, but its place in the slot is what the drag is tested
    // against.
    if (!meets(guestPassport, scannerPassport)) return;
    play("bubble_pop.mp3");
    stage = 4;
    hand_->HideArrow2(1);
    // The passport lands at 0.5 s, the lid closes 0.3 s later, and the hint and unlock follow
    // after another 0.3 s, at 1.1 s.
    guestPassport->runAction(eng::Sequence::create(
        eng::JumpTo::create(kJump, scannerPassport->getPosition(), kJumpHeight, 1),
        eng::Hide::create(), eng::DelayTime::create(kScannerLidDelay),
        eng::CallFunc::create([this] {
            play("machine_button.mp3");
            scanner->setTexture("RCVL_Scanner_Close.png");
            scannerPassport->setVisible(false);
        }),
        eng::DelayTime::create(kScannerHintDelay), eng::CallFunc::create([this] {
            OneWayHand(3);
            touchLock = 0;
        })));
    // The copy in the slot appears at 0.5 s, as the carried passport hides, and goes again when
    // the lid shuts at 0.8 s.
    scannerPassport->runAction(
        eng::Sequence::create(eng::DelayTime::create(kScannerShowsPassport), eng::Show::create()));
    hand_->Particle(scannerPassport->getPosition(), 1.f, kBurstDelay, "clean.plist");
}

void ReceptionView::returnPassportToGuest() {
    play("return_tool.mp3");
    stage = 2;
    // takePassport opened the lid, so a missed drop has to close it again before the player
    // retries from stage 2.
    scanner->setTexture("RCVL_Scanner_Close.png");
    hand_->HideArrow2(1);
    guestPassport->runAction(
        eng::Sequence::create(eng::MoveTo::create(kSnapBack, toolHome),
                              eng::CallFunc::create([this] { OneWayHand(2); })));
    scheduleOnce(&ActivityView::touchmanage, kSnapBack);
}

// --- the passport back to the guest (stages 8 to 11) ---

void ReceptionView::openScanner() {
    if (!hit(scanner, touchPoint)) return;
    play("machine_button.mp3");
    stage = 9;
    touchLock = 1;
    scanner->setTexture("RCVL_Scanner_Open.png");
    // The copy in the slot was hidden when the lid closed. It has to be back before stage 9 can be
    // tapped.
    scannerPassport->setVisible(true);
    hand_->HideArrow2(1);
    runAfter(this, kScannerOpenHint, [this] {
        OneWayHand(4);
        touchLock = 0;
    });
    hand_->Particle(scannerPassport->getPosition(), 1.f, kScannerOpenBurst, "clean.plist");
}

void ReceptionView::takeScannedPassport() {
    if (!hit(scannerPassport, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    stage = 10;
    toolHome = scannerPassport->getPosition();
    // The copy in the slot is swapped for the movable passport at the same point, so the player
    // seems to lift it out of the scanner.
    scannerPassport->setVisible(false);
    guestPassport->setPosition(toolHome);
    guestPassport->setVisible(true);
    // Visibility, opacity and scale are all reset, because the passport was hidden after it
    // entered the scanner and must be drawn in full here.
    guestPassport->setOpacity(255);
    guestPassport->setScale(1.f);
    hand_->HideHand();
    hand_->Arrow2Indi(hitBox->getPosition(), 0.f, 1.f, -1, 1);
}

void ReceptionView::dragPassportToGuest() {
    guestPassport->setPosition(touchPoint);
    if (!meets(guestPassport, hitBox)) return;
    play("bubble_pop.mp3");
    stage = 11;
    scanner->setTexture("RCVL_Scanner_Close.png");
    hand_->HideArrow2(1);
    // Snapped to the hand first, since the hop in handOver stays in place and would otherwise play
    // wherever the finger was.
    guestPassport->setPosition(hitBox->getPosition());
    // The printer's arrow and the unlock come when the hand-over ends, after 1.6 s. Until then
    // stage 11 ignores taps.
    guestPassport->runAction(handOver([this] {
        hand_->Arrow2Indi(printerFront->getPosition(), 0.f, 1.f, -1, 1);
        touchLock = 0;
    }));
    hand_->Particle(hitBox->getPosition(), 1.f, kBurstDelay, "clean.plist");
}

void ReceptionView::returnPassportToScanner() {
    play("return_tool.mp3");
    stage = 9;
    hand_->HideArrow2(1);
    // The swap is undone in order: the passport slides home and hides, then the slot's copy shows
    // again, ready for another try from stage 9.
    guestPassport->runAction(eng::Sequence::create(eng::MoveTo::create(kSnapBack, toolHome),
                                                   eng::Hide::create(),
                                                   eng::CallFunc::create([this] {
                                                       scannerPassport->setVisible(true);
                                                       OneWayHand(4);
                                                   })));
    scheduleOnce(&ActivityView::touchmanage, kSnapBack);
}

// --- the key (stages 11 to 14) ---

void ReceptionView::printKey() {
    if (!hit(printerFront, touchPoint)) return;
    // The sound's id is kept because it must be stopped by hand when the key has slid out.
    toolSoundId = eng::Audio::instance().playEffect("Printer.mp3", true);
    touchLock = 1;
    stage = 12;
    hand_->HideAllArrow2(1);
    // The guest's hand was the passport's target. The key has its own, and it must be set before
    // OneWayHand(5) and dragKey use it.
    hitBox->setPosition(kKeyTarget);
    printLabel->setOpacity(255);
    printLabel->setScale(1.f);
    printLabel->runAction(eng::Sequence::create(
        eng::Show::create(), eng::DelayTime::create(kPrintLabelShows), eng::Hide::create()));
    roomKey->setPosition(kKeyInPrinter);
    roomKey->setLocalZOrder(6);
    roomKey->setOpacity(255);
    roomKey->setScale(1.f);
    // Lifts the front of the printer above the key at 6, so the key comes out from behind it.
    printerFront->setLocalZOrder(7);
    // The key waits 0.3 s and slides for 1.2 s, so it is out at 1.5 s, when the print label also
    // hides. Then the sound stops and the key can be taken.
    roomKey->runAction(eng::Sequence::create(eng::DelayTime::create(kKeyWait), eng::Show::create(),
                                             eng::MoveTo::create(kKeySlide, kKeyOut),
                                             eng::CallFunc::create([this] {
                                                 eng::Audio::instance().stopEffect(toolSoundId);
                                                 touchLock = 0;
                                                 OneWayHand(5);
                                             })));
    hand_->Particle(kKeyInPrinter, 1.f, kBurstDelay, "clean.plist");
}

void ReceptionView::takeKey() {
    if (!hit(roomKey, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    stage = 13;
    toolHome = roomKey->getPosition();
    hand_->HideHand();
    hand_->Arrow2Indi(hitBox->getPosition(), 0.f, 1.f, -1, 1);
}

void ReceptionView::dragKey() {
    roomKey->setPosition(touchPoint);
    // Above the printer's front at 7, so the held key is drawn over it.
    roomKey->setLocalZOrder(kKeyHeldDepth);
    if (!meets(roomKey, hitBox)) return;
    play("bubble_pop.mp3");
    stage = 14;
    hand_->HideArrow2(1);
    for (int k = 1; k <= 8; ++k) nameTags[k]->setVisible(false);
    roomKey->setPosition(hitBox->getPosition());
    // The empty callback is deliberate here: the timer below changes the scene, and touchLock
    // stays set so no tap can interfere before then.
    roomKey->runAction(handOver([] {}));
    hand_->Particle(hitBox->getPosition(), 1.f, kBurstDelay, "clean.plist");
    runAfter(this, kLiftDoorsAfter,
             [] { eng::Director::instance().replaceScene(&LiftView::createScene); });
}

void ReceptionView::returnKey() {
    play("return_tool.mp3");
    // Back to the stage where the key lies ready. The printer does not run again, and the key
    // returns to where it was picked up.
    stage = 12;
    hand_->HideArrow2(1);
    roomKey->runAction(eng::Sequence::create(eng::MoveTo::create(kSnapBack, toolHome),
                                             eng::CallFunc::create([this] { OneWayHand(5); })));
    scheduleOnce(&ActivityView::touchmanage, kSnapBack);
}

// --- touch handlers ---

bool ReceptionView::onTouchBegan(const eng::Touch&) {
    // The lock is checked here for every stage. The move and end handlers check it in stage 7
    // only, as drags run with the lock on.
    if (touchLock != 0) return true;
    switch (stage) {
        case 0:
            pickLuggage();
            break;
        // Stage 2 is also entered while a dropped piece settles, but the lock is on then. It opens
        // when the passport has come out.
        case 2:
            takePassport();
            break;
        case 4:
            openPopup();
            break;
        case 5:
            chooseBed();
            break;
        case 6:
            chooseClass();
            break;
        case 7:
            tapSignButtons();
            break;
        case 8:
            openScanner();
            break;
        case 9:
            takeScannedPassport();
            break;
        case 11:
            printKey();
            break;
        case 12:
            takeKey();
            break;
        // Stages 1, 3, 10 and 13 are drags already under way and 14 is the end, so a new touch has
        // nothing to start.
        default:
            break;
    }
    return true;
}

void ReceptionView::onTouchMoved(const eng::Touch& touch) {
    switch (stage) {
        case 1:
            dragLuggage();
            break;
        case 3:
            dragPassportToScanner();
            break;
        case 7:
            // The lock is off here while the player may sign, unlike in the drag stages. It is on
            // while the sign board is still fading in.
            if (touchLock == 0) signStroke(touch);
            break;
        case 10:
            dragPassportToGuest();
            break;
        case 13:
            dragKey();
            break;
        default:
            break;
    }
}

void ReceptionView::onTouchEnded(const eng::Touch&) {
    // After a successful drop the stage has already moved on, so no case matches and nothing is
    // sent back. A case that does match means the finger lifted too soon, or a pen stroke ended.
    switch (stage) {
        case 1:
            returnLuggage();
            break;
        case 3:
            returnPassportToGuest();
            break;
        case 7:
            if (touchLock == 0) endStroke();
            break;
        case 10:
            returnPassportToScanner();
            break;
        case 13:
            returnKey();
            break;
        default:
            break;
    }
}
