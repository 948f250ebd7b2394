#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

// A skeleton-animated character from a JSON skeleton and an atlas at a scale. When the files are
// missing or malformed it is a placeholder figure of a sensible size (logged once).
class SkeletonActor : public Node {
  public:
    static std::unique_ptr<SkeletonActor> create(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale);
    const char* kindName() const override { return "skeleton"; }
    const std::string& pictureName() const override { return json_; }

    // Sets a named animation on a track; an unknown name (when the skeleton lists its
    // animations) is logged and ignored.
    void setAnimation(int track, const std::string& name, bool loop);
    const std::string& getAnimation(int track = 0) const;
    bool isLooping(int track = 0) const;
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    bool isPlaceholder() const { return placeholder_; }
    // The character's name: the skeleton file without ".json".
    const std::string& characterName() const { return character_; }
    const std::vector<std::string>& animationNames() const { return animations_; }
    float skeletonScale() const { return scale_; }
    // Seconds the current animation has played (stands still when the scene is paused).
    float animationTime() const { return time_; }

    void update(float dt) override;
    void onEnter() override;
    bool init() override;

  private:
    struct Track {
        std::string name;
        bool loop = false;
    };
    std::string json_, atlas_, character_;
    float scale_ = 1.f;
    float timeScale_ = 1.f;
    float time_ = 0.f;
    bool placeholder_ = true;
    bool namesKnown_ = false;  // the skeleton file lists its animations
    std::vector<std::string> animations_;
    std::vector<Track> tracks_;
};

}  // namespace eng
