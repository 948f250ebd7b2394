#include "engine/render_texture.h"

namespace eng {

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    auto rt = createNode<RenderTexture>();
    if (!rt) return nullptr;
    rt->setContentSize(Size{static_cast<float>(width), static_cast<float>(height)});
    return rt;
}

void RenderTexture::stamp(const Node& node) {
    // The node is drawn as if the texture were its parent: its position is read in the
    // texture's own coordinates (origin at the lower-left corner).
    Stamp s;
    s.picture = node.pictureName();
    s.transform = node.nodeToParentTransform();
    s.size = node.getContentSize();
    s.opacity = node.getOpacity();
    s.color = node.getColor();
    stamps_.push_back(std::move(s));
    ++revision_;
}

void RenderTexture::clear() {
    stamps_.clear();
    ++revision_;
}

}  // namespace eng
