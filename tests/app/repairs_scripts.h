// Driver script lines that play a repair the way a child does (design coordinates).
#pragma once

namespace repairs_script {

// The button panel from its first frame to its pop: each screw with its own pick-up of the
// screwdriver at (838.31, 158.4), whose tip sits 95 left of and 20 above the finger.
constexpr const char* kButtonPanel = R"(
wait 1.1
down 0 838.31 158.4
move 0 288.8 562
up 0 288.8 562
wait 2.6
down 0 838.31 158.4
move 0 746.72 563.2
up 0 746.72 563.2
wait 2.6
down 0 838.31 158.4
move 0 750.32 176.8
up 0 750.32 176.8
wait 2.6
down 0 838.31 158.4
move 0 288.8 176.8
up 0 288.8 176.8
wait 3.9
tap 422.76 376.8                 # the old button
wait 2.2
down 0 841.01 169.2              # the new button into the panel
move 0 424.56 375.6
up 0 424.56 375.6
wait 2.2
down 0 838.31 158.4
move 0 288.8 562
up 0 288.8 562
wait 2.7
down 0 838.31 158.4
move 0 746.72 563.2
up 0 746.72 563.2
wait 2.7
down 0 838.31 158.4
move 0 750.32 176.8
up 0 750.32 176.8
wait 2.7
down 0 838.31 158.4
move 0 288.8 176.8
up 0 288.8 176.8
)";

}  // namespace repairs_script
