#pragma once

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/node.h"

namespace eng {

class Sprite : public Node {
  public:
    static std::unique_ptr<Sprite> create();
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(Texture* texture);
    NodeKind kind() const override { return NodeKind::Sprite; }
    const std::string& pictureName() const override;

    // Takes the new picture with its whole size.
    void setTexture(const std::string& file);
    // Takes a cached picture and keeps the sprite's current rectangle.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // The part of the picture shown, in picture coordinates.
    void setTextureRect(const Rect& r);
    const Rect& getTextureRect() const { return rect_; }

  private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

}  // namespace eng
