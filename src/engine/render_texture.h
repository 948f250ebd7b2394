#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

// A picture of a given size, placed and drawn like a sprite, that nodes can be stamped into.
class RenderTexture : public Node {
  public:
    struct Stamp {
        std::string picture;
        Affine transform;  // from the stamped node's content to this texture's content
        Size size;
        uint8_t opacity = 255;
        Color3B color;
    };

    static std::unique_ptr<RenderTexture> create(int width, int height);
    NodeKind kind() const override { return NodeKind::RenderTexture; }

    // Draws node into the texture as it stands now, as if the texture were its parent: its
    // position is read in the texture's own coordinates, origin at the lower-left corner.
    void stamp(const Node& node);
    void clear();
    const std::vector<Stamp>& stamps() const { return stamps_; }
    // Bumped on every change, so a back end knows when to redraw its copy.
    uint64_t revision() const { return revision_; }

  private:
    std::vector<Stamp> stamps_;
    uint64_t revision_ = 0;
};

}  // namespace eng
