/*
 * Holds the single definition of the state that outlives a screen. Screens write their choices
 * here for later screens to read, and publish their hint layer and overlay in the slots while they
 * exist. Plain values go back to their start through resetGameState, whereas a slot is emptied by
 * the screen that filled it.
 */
#include "game/services/GameState.h"

#include <algorithm>
#include <iterator>

int whichlevelSelect = 0;
int charcterSelction = 0;
int CoupleVar = 0;
int Which_Room = 0;
int Which_bed = 0;
int poprandom = 0;
unsigned char FoodViewCmplt[10] = {};
int LEVELNO = 0;
int open_check = 0;
int app_cnt = 0;

eng::Size ResolutionSize{0.f, 0.f};
// While this is 0, GetBannerHeight returns before dividing by it, since a positive banner height
// is never below 0.
float Device_Resosultion_Height = 0.f;

VelmoraRewardListener* velmoraRewardListener = nullptr;

coin_panal* Coin_Main = nullptr;
coin_panal* Coin_Level = nullptr;
Hand_Indication* Hand_Reception_View = nullptr;
coin_panal* coin_Reception_View = nullptr;
Hand_Indication* Hand_LiftView_View = nullptr;
coin_panal* coin_LiftView_View = nullptr;
Hand_Indication* Hand_LiftMovementView_View = nullptr;
coin_panal* coin_LiftMovementView_View = nullptr;
Hand_Indication* Hand_RoomCleaningView_View = nullptr;
coin_panal* coin_RoomCleaningView_View = nullptr;
Hand_Indication* Hand_ButtonFixing = nullptr;
coin_panal* Coin_ButtonFixing = nullptr;
Hand_Indication* Hand_Light_view = nullptr;
coin_panal* coin_Light_view = nullptr;
Hand_Indication* Hand_Wire_view = nullptr;
coin_panal* coin_Wire_view = nullptr;
Hand_Indication* Hand_AcReparing_View_View = nullptr;
coin_panal* coin_AcReparing_View_View = nullptr;
Hand_Indication* Hand_Aquarium_view_View = nullptr;
coin_panal* coin_Aquarium_view_View = nullptr;
Hand_Indication* Hand_Bathtub_view_View = nullptr;
coin_panal* coin_Bathtub_view_View = nullptr;
Hand_Indication* Hand_Wash_Basin_view_View = nullptr;
coin_panal* coin_Wash_Basin_view_View = nullptr;
Hand_Indication* Hand_FoodThinking_View = nullptr;
coin_panal* coin_FoodThinking_View = nullptr;
Hand_Indication* Hand_Food1_View = nullptr;
coin_panal* coin_Food1_View = nullptr;
Hand_Indication* Hand_Food2_View = nullptr;
coin_panal* coin_Food2_View = nullptr;
Hand_Indication* Hand_Food3_View = nullptr;
coin_panal* coin_Food3_View = nullptr;
Hand_Indication* Hand_Laundry_View = nullptr;
coin_panal* coin_Laundry_View = nullptr;
Hand_Indication* Hand_Iron_View = nullptr;
coin_panal* coin_Iron_View = nullptr;
Hand_Indication* Hand_Swimming_Pool = nullptr;
coin_panal* Coin_Swimming_Pool = nullptr;
Hand_Indication* Hand_Camp_View = nullptr;
coin_panal* coin_Camp_view = nullptr;

// The screen slots are left alone: a living screen still uses its own, and its destructor clears
// it. A new plain value above needs a line here too, or it would leak into the next run.
void resetGameState() {
    whichlevelSelect = 0;
    charcterSelction = 0;
    CoupleVar = 0;
    Which_Room = 0;
    Which_bed = 0;
    poprandom = 0;
    std::fill(std::begin(FoodViewCmplt), std::end(FoodViewCmplt), 0);
    LEVELNO = 0;
    open_check = 0;
    app_cnt = 0;
    ResolutionSize = eng::Size{0.f, 0.f};
    Device_Resosultion_Height = 0.f;
    // Only the pointer is dropped; the listener itself is not deleted here.
    velmoraRewardListener = nullptr;
}
