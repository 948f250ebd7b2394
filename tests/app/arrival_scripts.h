// The arrival's road played by a driver script: a single guest from the splash through
// reception (double bed, VIP), the lift and the button-panel repair into the room.
#pragma once

#include <string>

#include "repairs_scripts.h"

namespace arrival_script {

// Whichever piece of luggage the draw chose: the script drags from each of the four places by
// the guests, and only the chosen one holds a piece.
inline const std::string kRoadIntoTheRoom = R"(
wait 10.5
tap 501.18 99.6
until screen MainScreen 2
wait 2
tap 410.14 271.2
until screen Level_Screen 2
wait 0.5
tap 216.34 500
until screen ReceptionView 2
wait 4
drag 475.04 516 140.62 403.2
wait 1
drag 383.1 507.6 140.62 403.2
wait 1
drag 450.7 450 140.62 403.2
wait 1
drag 372.28 454.8 140.62 403.2
wait 2.5
drag 612.96 417.6 905.92 122.4   # the passport into the scanner
wait 1.5
tap 532.73 204                   # the LCD panel opens the popup
wait 1.2
tap 744.56 415.2                 # double bed
wait 3.6
tap 560.68 304.8                 # VIP
wait 3.6
drag 600 350 720 350 10          # the signature
tap 777.01 259.2                 # done
wait 1.7
tap 906.82 152.4                 # open the scanner
wait 0.7
drag 905.92 122.4 612.96 417.6   # the passport back to the guest
wait 1.8
tap 134.31 109.2                 # print the key
wait 1.7
drag 128 40 533 414              # the key to the guest
until screen LiftView 5
wait 4.2
tap 367 384                      # the lift door
until screen LiftMovementView 12
wait 9.2
tap 213 151                      # the first repair spot
until screen ButtonFixing 1
)" + std::string(repairs_script::kButtonPanel) +
                                            R"(
until screen LiftMovementView 6
until screen RoomCleaningView 13
)";

}  // namespace arrival_script
