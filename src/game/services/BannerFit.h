// The banner fit: once the SDK reports the top banner's height, a screen's layer is squeezed
// vertically about its bottom edge so that the banner covers none of it.
#pragma once

namespace eng {
class Node;
}

// One check now, then one every second for as long as the node lives.
void viewScale(eng::Node* node);
// One check: squeezes a node that is still at vertical scale 1 when a banner height is known.
void GetBannerHeight(eng::Node* node);
