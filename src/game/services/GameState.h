// The game-wide values that the screens hand to one another, and the per-screen slots that point
// at each screen's hint layer and overlay. The slots do not own what they point to: the scene
// graph does, and a screen's destructor clears its own slots.
#pragma once

#include "engine/geometry.h"

class Hand_Indication;
class coin_panal;
class VelmoraRewardListener;

// --- the guest party and the day's choices ---
extern int whichlevelSelect;  // 1 single, 2 couple, 3 family
extern int charcterSelction;  // lead guest
extern int CoupleVar;         // companion variant, drawn only for lead 1
extern int Which_Room;        // 1 single, 2 double
extern int Which_bed;         // 1..4: single/double deluxe, single/double VIP
extern int poprandom;         // wishes shown since the day began
extern unsigned char FoodViewCmplt[10];
extern int LEVELNO;     // chapter counter, raised by every NEXT
extern int open_check;  // 1 while a leave-level popup is open
extern int app_cnt;     // praise-voice cycle, 1..10

// --- device ---
extern eng::Size ResolutionSize;  // frame size in pixels
extern float Device_Resosultion_Height;

extern VelmoraRewardListener* velmoraRewardListener;

// --- per-screen slots (non-owning) ---
extern coin_panal* Coin_Main;
extern coin_panal* Coin_Level;
extern Hand_Indication* Hand_Reception_View;
extern coin_panal* coin_Reception_View;
extern Hand_Indication* Hand_LiftView_View;
extern coin_panal* coin_LiftView_View;
extern Hand_Indication* Hand_LiftMovementView_View;
extern coin_panal* coin_LiftMovementView_View;
extern Hand_Indication* Hand_RoomCleaningView_View;
extern coin_panal* coin_RoomCleaningView_View;
extern Hand_Indication* Hand_ButtonFixing;
extern coin_panal* Coin_ButtonFixing;
extern Hand_Indication* Hand_Light_view;
extern coin_panal* coin_Light_view;
extern Hand_Indication* Hand_Wire_view;
extern coin_panal* coin_Wire_view;
extern Hand_Indication* Hand_AcReparing_View_View;
extern coin_panal* coin_AcReparing_View_View;
extern Hand_Indication* Hand_Aquarium_view_View;
extern coin_panal* coin_Aquarium_view_View;
extern Hand_Indication* Hand_Bathtub_view_View;
extern coin_panal* coin_Bathtub_view_View;
extern Hand_Indication* Hand_Wash_Basin_view_View;
extern coin_panal* coin_Wash_Basin_view_View;
extern Hand_Indication* Hand_FoodThinking_View;
extern coin_panal* coin_FoodThinking_View;
extern Hand_Indication* Hand_Food1_View;
extern coin_panal* coin_Food1_View;
extern Hand_Indication* Hand_Food2_View;
extern coin_panal* coin_Food2_View;
extern Hand_Indication* Hand_Food3_View;
extern coin_panal* coin_Food3_View;
extern Hand_Indication* Hand_Laundry_View;
extern coin_panal* coin_Laundry_View;
extern Hand_Indication* Hand_Iron_View;
extern coin_panal* coin_Iron_View;
extern Hand_Indication* Hand_Swimming_Pool;
extern coin_panal* Coin_Swimming_Pool;
extern Hand_Indication* Hand_Camp_View;
extern coin_panal* coin_Camp_view;

// A screen's destructor lets go of its slot, unless a newer instance has taken it over already.
template <class T>
void releaseSlot(T*& slot, const T* mine) {
    if (slot == mine) slot = nullptr;
}

// Every value back to its start (a new launch in the same process: tests, the driver).
void resetGameState();
