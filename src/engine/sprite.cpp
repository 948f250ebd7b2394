/*
 * Shows a picture, or a rectangle of one, as a scene node: loading by file resets the rectangle to
 * the whole picture, swapping in a texture directly keeps it, and the rectangle sets the node's
 * content size.
 */
#include "engine/sprite.h"

namespace eng {
namespace {
// Gives pictureName something lasting to return by reference while no texture is set.
const std::string kNoPicture;
}

std::unique_ptr<Sprite> Sprite::create() {
    return createNode<Sprite>();
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = createNode<Sprite>();
    if (s) s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto s = createNode<Sprite>();
    if (s && texture != nullptr) {
        s->texture_ = texture;
        s->setTextureRect(Rect{Vec2{}, texture->getContentSize()});
    }
    return s;
}

const std::string& Sprite::pictureName() const {
    return texture_ ? texture_->name() : kNoPicture;
}

void Sprite::setTexture(const std::string& file) {
    texture_ = TextureCache::instance().addImage(file);
    setTextureRect(Rect{Vec2{}, texture_->getContentSize()});
}

void Sprite::setTexture(Texture* texture) {
    // A sprite that shows no picture yet has no rectangle to keep: it takes the whole picture.
    const bool hadPicture = texture_ != nullptr;
    texture_ = texture;
    if (!hadPicture && texture_ != nullptr)
        setTextureRect(Rect{Vec2{}, texture_->getContentSize()});
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    // A 40 by 30 part of a larger picture makes the node 40 by 30.
    setContentSize(r.size);
}

}  // namespace eng
