#include "engine/skeleton.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets.h"
#include "engine/log.h"

namespace eng {
namespace {

// Placeholder figure, in design units at skeleton scale 1: about a standing grown-up.
constexpr Size kPlaceholderFigure{120.f, 300.f};

const std::string kNoAnimation;

void reportMalformed(const std::string& file, const char* why) {
    static std::set<std::string> reported;
    if (!reported.insert(file).second) return;
    logf(LogPriority::Warn, "skeleton", "malformed skeleton \"%s\" (%s): placeholder figure",
         file.c_str(), why);
}

}  // namespace

std::unique_ptr<SkeletonActor> SkeletonActor::create(const std::string& jsonFile,
                                                     const std::string& atlasFile, float scale) {
    std::unique_ptr<SkeletonActor> a(new SkeletonActor);
    a->json_ = jsonFile;
    a->atlas_ = atlasFile;
    a->scale_ = scale;
    if (!a->init()) return nullptr;
    return a;
}

bool SkeletonActor::init() {
    if (!Node::init()) return false;
    character_ = json_;
    if (character_.size() > 5 && character_.compare(character_.size() - 5, 5, ".json") == 0) {
        character_.resize(character_.size() - 5);
    }
    // Stands on its feet at its position, as a skeleton's origin does.
    setAnchorPoint(Vec2{0.5f, 0.f});
    placeholder_ = true;
    namesKnown_ = false;
    animations_.clear();
    Size figure{kPlaceholderFigure.width * scale_, kPlaceholderFigure.height * scale_};

    bool jsonGood = false;
    if (!Assets::exists(json_)) {
        Assets::reportMissing(json_);
    } else {
        std::ifstream in(Assets::fullPath(json_), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            reportMalformed(json_, "not a JSON object");
        } else if (doc.contains("animations") && !doc["animations"].is_object()) {
            reportMalformed(json_, "\"animations\" is not an object");
        } else {
            jsonGood = true;
            if (doc.contains("animations")) {
                namesKnown_ = true;
                for (const auto& [name, value] : doc["animations"].items())
                    animations_.push_back(name);
            }
            if (doc.contains("skeleton") && doc["skeleton"].is_object()) {
                const auto& sk = doc["skeleton"];
                if (sk.contains("width") && sk["width"].is_number() && sk.contains("height") &&
                    sk["height"].is_number()) {
                    const float w = sk["width"].get<float>(), h = sk["height"].get<float>();
                    if (w > 0.f && h > 0.f) figure = Size{w * scale_, h * scale_};
                }
            }
        }
    }
    const bool atlasGood = Assets::exists(atlas_);
    if (!atlasGood) Assets::reportMissing(atlas_);
    placeholder_ = !(jsonGood && atlasGood);
    setContentSize(figure);
    return true;
}

void SkeletonActor::setAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return;
    if (namesKnown_ &&
        std::find(animations_.begin(), animations_.end(), name) == animations_.end()) {
        logf(LogPriority::Warn, "skeleton", "\"%s\" has no animation \"%s\"", json_.c_str(),
             name.c_str());
        return;
    }
    if (tracks_.size() <= static_cast<size_t>(track))
        tracks_.resize(static_cast<size_t>(track) + 1);
    tracks_[static_cast<size_t>(track)] = Track{name, loop};
    if (track == 0) time_ = 0.f;
}

const std::string& SkeletonActor::getAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return kNoAnimation;
    return tracks_[static_cast<size_t>(track)].name;
}

bool SkeletonActor::isLooping(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
    return tracks_[static_cast<size_t>(track)].loop;
}

void SkeletonActor::onEnter() {
    Node::onEnter();
    // Animation time runs in the per-frame callback, so it stands still with a paused scene.
    scheduleUpdate();
}

void SkeletonActor::update(float dt) {
    if (!getAnimation(0).empty()) time_ += dt * timeScale_;
}

}  // namespace eng
