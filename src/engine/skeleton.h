#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace eng {

// A skeleton-animated character from a JSON skeleton and an atlas at a scale. When the files are
// missing or malformed it is a placeholder figure of a sensible size (logged once).
class SkeletonActor : public Node {
  public:
    static std::unique_ptr<SkeletonActor> create(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale);
    NodeKind kind() const override { return NodeKind::Skeleton; }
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
    // The pictures the atlas names (flat names only).
    const std::vector<std::string>& atlasPages() const { return atlasPages_; }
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
    std::vector<std::string> atlasPages_;
    std::vector<Track> tracks_;
};

// What a skeleton file gives the engine.
struct SkeletonData {
    bool good = false;        // a JSON object of the expected shape
    bool namesKnown = false;  // it lists its animations
    std::vector<std::string> animations;
    std::optional<Size> figure;  // at scale 1, when the file gives a drawable one
};

// Parses a skeleton's JSON text; false (with why) when it is malformed. A size the engine can't
// draw is logged (naming file) and left out.
bool parseSkeletonJson(std::string_view text, const std::string& file, SkeletonData& out,
                       const char*& why);
// The page pictures an atlas names; a name that is not flat is refused with a log line.
std::vector<std::string> parseAtlasPages(std::string_view text, const std::string& file);

}  // namespace eng
