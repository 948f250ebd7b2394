// The makeover: a hint on each item still to do; a tap on an item brings out four thumbnails; a
// tap on a thumbnail gives the item its new picture.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/room/RoomTables.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"
#include "game/services/SoundAction.h"

using namespace room;
using steps::hit;
using steps::play;
using steps::runAfter;

namespace {
// The format must hold exactly two %d, item first and thumbnail second. Item 2 with thumbnail 3 in
// room 1 gives LR_Change_Use_deluxsingpi_2_3.png. A name longer than 95 characters would be cut.
std::string pictureOf(const char* format, int item, int thumb) {
    char name[96];
    std::snprintf(name, sizeof name, format, item, thumb);
    return name;
}
}  // namespace

// Makes the items still to do tappable again after makeoverTap has locked all four. Changed items
// are skipped, so they stay locked, and after the fourth choice this does nothing.
void RoomCleaningView::Show_Change_Item_Hint() {
    for (int k = 1; k <= 4; ++k) {
        if (itemChanged[k]) continue;
        itemTarget[k]->setTag(kTappable);
        hand_->TapEffect(itemPoint[k] + kItemHintOffset, 1.f, 1.f, -1, 0);
    }
}

// chosenItem must be 1 to 4 before the call, since it indexes the points and slots. Each thumbnail
// is reset, parked out of sight and then flown from the item to its slot.
void RoomCleaningView::Open_Change_Thumb() {
    const int k = chosenItem;
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* thumb = thumbSprite[n];
        thumb->stopAllActions();
        thumb->setScale(1.f);
        thumb->setPosition(kFar);
        thumb->setTexture(pictureOf("LR_Change_Thumb_%d_%d.png", k, n));
        thumb->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.f), eng::Place::create(itemPoint[k]),
            eng::Spawn::create(
                eng::easeBounceOut(eng::MoveTo::create(kThumbFlight, thumbSlot[k][n])),
                SoundAction::create("Entry_SFX.mp3", kThumbFlight))));
    }
    // changeTimer serves as a clock: while it has an action running, taps on items and thumbnails
    // are refused. The 0.5 s here match the flight, so thumbnails become tappable as they land.
    changeTimer->runAction(eng::DelayTime::create(kBusyAfterOpen));
    runAfter(this, kBusyAfterOpen, [this] { thumbsReady = 1; });
}

// Parks the thumbnails after the delay and stops the endless pulse of the chosen one. Each of the
// four callbacks clears chosenItem, which is harmless to repeat.
void RoomCleaningView::Hide_Change_Thumb(float delay) {
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* thumb = thumbSprite[n];
        thumb->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                               eng::CallFunc::create([this, thumb] {
                                                   thumb->stopAllActions();
                                                   thumb->setPosition(kFar);
                                                   chosenItem = 0;
                                               })));
    }
    // Runs after the same delay as the parking, so the hints return when the thumbnails go.
    scheduleOnce([this](float) { Show_Change_Item_Hint(); }, delay,
                 "RoomCleaningView.Show_Change_Item_Hint");
}

// Returns true when the tap was taken by an item. The chosen number is stored before
// Open_Change_Thumb, which reads it.
bool RoomCleaningView::makeoverTap() {
    for (int k = 1; k <= 4; ++k) {
        if (!hit(itemTarget[k], touchPoint) || changeTimer->getNumberOfRunningActions() != 0 ||
            chosenItem == k || itemTarget[k]->getTag() != kTappable) {
            continue;
        }
        touchLock = 1;
        play("tapbutton.mp3");
        chosenItem = k;
        Open_Change_Thumb();
        hand_->HideHand();
        // All four are locked, not only the one tapped, so a second set cannot be opened while
        // this one is out. Show_Change_Item_Hint unlocks those left.
        for (int i = 1; i <= 4; ++i) itemTarget[i]->setTag(kNotTappable);
        return true;
    }
    return false;
}

bool RoomCleaningView::thumbnailPick() {
    const int k = chosenItem;
    // Zero means that no thumbnails are out, so there is nothing to pick.
    if (k < 1 || k > 4) return false;
    for (int n = 1; n <= 4; ++n) {
        eng::Sprite* thumb = thumbSprite[n];
        if (!hit(thumb, touchPoint) || changeTimer->getNumberOfRunningActions() != 0 ||
            thumb->getNumberOfRunningActions() != 0 || thumb->getTag() != kTappable) {
            continue;
        }
        // Set before Hide_Change_Thumb schedules the hints, which skip an item by this flag.
        itemChanged[k] = true;
        play("tapbutton.mp3");
        for (int i = 1; i <= 4; ++i) {
            thumbSprite[i]->setScale(1.f);
            thumbSprite[i]->stopAllActions();
        }
        thumb->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(kThumbPulse, 1.05f), eng::ScaleTo::create(kThumbPulse, 1.f))));
        // Item 3 is tapped on one sprite and shown on another, so its new picture goes to the
        // lamp. The other three are their own tap targets.
        eng::Sprite* item = k == 3 ? lampSprite : itemTarget[k];
        item->setTexture(pictureOf(kRooms[bed - 1].itemPicture[k - 1], k, n));
        item->setVisible(true);
        std::vector<std::unique_ptr<eng::FiniteTimeAction>> squash;
        // The last step is 1 by 1, so the item ends undistorted after 6 x 0.1 = 0.6 s.
        for (const Wobble& w : kSquash)
            squash.push_back(eng::ScaleTo::create(kSquashStep, w.sx, w.sy));
        item->runAction(eng::Sequence::create(std::move(squash)));
        // The clock runs for 1 s, longer than the 0.5 s until the thumbnails leave. Neither a
        // second choice nor the next item can be taken in that time, although the hints are back
        // earlier.
        changeTimer->runAction(eng::DelayTime::create(kBusyAfterChoice));
        hand_->Particle(itemPoint[k], 1.f, 0.5f, kSparkle[k - 1]);
        Hide_Change_Thumb(kThumbsAwayAfter);
        Check_View_Done();
        return true;
    }
    return false;
}
