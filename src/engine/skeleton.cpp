#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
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

// Each skeleton and atlas is read and parsed once per run (until the assets reload), kept by
// name: a later guest reads no file.
struct ParsedAtlas {
    bool good = false;
    std::vector<std::string> pages;
};

template <class T>
std::map<std::string, T, std::less<>>& cacheOf() {
    static std::map<std::string, T, std::less<>> cache;
    static uint64_t generation = 0;
    if (generation != Assets::generation()) {
        cache.clear();
        generation = Assets::generation();
    }
    return cache;
}

// The screens name their files in the assets folder; an absolute path (a test's own file) is
// taken as it is.
std::optional<std::string> readAsset(const std::string& file) {
    if (!file.empty() && file.front() != '/' && !Assets::isFlatName(file)) {
        logf(LogPriority::Warn, "skeleton", "\"%s\" is no flat name in the assets folder: refused",
             file.c_str());
        return std::nullopt;
    }
    if (!Assets::exists(file)) {
        Assets::reportMissing(file);
        return std::nullopt;
    }
    std::ifstream in(Assets::fullPath(file), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// The kept result for file, read and parsed by parse(text, out) the first time.
template <class T, class Parse>
const T& parsedOnce(const std::string& file, Parse parse) {
    auto& cache = cacheOf<T>();
    const std::string key = Assets::fullPath(file);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    T parsed;
    if (std::optional<std::string> text = readAsset(file)) parse(*text, parsed);
    return cache.emplace(key, std::move(parsed)).first->second;
}

const SkeletonData& skeletonData(const std::string& file) {
    return parsedOnce<SkeletonData>(file, [&file](const std::string& text, SkeletonData& data) {
        const char* why = "";
        if (!parseSkeletonJson(text, file, data, why)) {
            data = SkeletonData{};
            reportMalformed(file, why);
        }
    });
}

const ParsedAtlas& atlasData(const std::string& file) {
    return parsedOnce<ParsedAtlas>(file, [&file](const std::string& text, ParsedAtlas& atlas) {
        atlas.good = true;
        atlas.pages = parseAtlasPages(text, file);
    });
}

}  // namespace

bool parseSkeletonJson(std::string_view text, const std::string& file, SkeletonData& out,
                       const char*& why) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    if (doc.contains("animations") && !doc["animations"].is_object()) {
        why = "\"animations\" is not an object";
        return false;
    }
    out.good = true;
    if (doc.contains("animations")) {
        out.namesKnown = true;
        for (const auto& [name, value] : doc["animations"].items()) out.animations.push_back(name);
    }
    if (doc.contains("skeleton") && doc["skeleton"].is_object()) {
        const auto& sk = doc["skeleton"];
        if (sk.contains("width") && sk["width"].is_number() && sk.contains("height") &&
            sk["height"].is_number()) {
            const double w = sk["width"].get<double>(), h = sk["height"].get<double>();
            // A figure the engine can't draw keeps the placeholder's size.
            if (std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0 &&
                w <= Assets::kLargestSide && h <= Assets::kLargestSide) {
                out.figure = Size{static_cast<float>(w), static_cast<float>(h)};
            } else {
                logf(LogPriority::Warn, "skeleton",
                     "\"%s\": a size of %g by %g is no size above 0 and at most 16384: default "
                     "size",
                     file.c_str(), w, h);
            }
        }
    }
    return true;
}

std::vector<std::string> parseAtlasPages(std::string_view text, const std::string& file) {
    // A page starts with its picture's name, on the first line of the file or after a blank one.
    std::vector<std::string> pages;
    bool pageStart = true;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty()) {
            pageStart = true;
            continue;
        }
        if (!pageStart) continue;
        pageStart = false;
        if (line.find(':') != std::string_view::npos) continue;  // a header line, no page
        if (!Assets::isFlatName(line)) {
            logf(LogPriority::Warn, "skeleton",
                 "\"%s\": page \"%.*s\" is no flat name in the assets folder: refused",
                 file.c_str(), static_cast<int>(std::min<size_t>(line.size(), 80)), line.data());
            continue;
        }
        pages.emplace_back(line);
    }
    return pages;
}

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
    const SkeletonData& data = skeletonData(json_);
    const ParsedAtlas& atlas = atlasData(atlas_);
    namesKnown_ = data.namesKnown;
    animations_ = data.animations;
    atlasPages_ = atlas.pages;
    placeholder_ = !(data.good && atlas.good);
    // Without a size of its own, a stand-in figure takes its character's manifest line (so that
    // grown-ups and children keep their proportions), and stands on that line's origin.
    const std::optional<Size> listed = Assets::manifestSize(character_);
    const Size figure = data.figure ? *data.figure : listed.value_or(kPlaceholderFigure);
    if (!data.figure && listed) {
        if (const std::optional<Vec2> origin = Assets::manifestOrigin(character_))
            setAnchorPoint(Vec2{origin->x / figure.width, origin->y / figure.height});
    }
    setContentSize(Size{figure.width * scale_, figure.height * scale_});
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
