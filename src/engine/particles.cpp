/*
 * Turns property-list text into a particle configuration and runs the clock that a particle system
 * is drawn from. A system's init() asks the cache for its file's parsed settings and copies them,
 * so a file in use several times is parsed once and a later change to one system leaves the others
 * alone. No particle is stored or moved here: the state is the seconds since the start, the moment
 * emission ended and whether it still emits. The per-frame update advances that clock and pauses
 * itself once the last particle must be gone, and a reset sets it going again.
 */
#include "engine/particles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/log.h"

namespace eng {
namespace {
constexpr float kMostParticles = 100000.f;

// The set outlives an asset reload, so a file name is reported at most once per run even if it is
// parsed again.
void reportMalformed(const std::string& file, const char* why) {
    static std::set<std::string> reported;
    if (!reported.insert(file).second) return;
    logf(LogPriority::Warn, "particles", "malformed particle file \"%s\" (%s): default burst",
         file.c_str(), why);
}

// Property-list booleans carry their value in the element's name, so they are settled before any
// text is read. Trailing blanks pass, other trailing text does not: "12 " reads as 12, "12px"
// fails. out may already be overwritten when this returns false.
bool readNumber(const tinyxml2::XMLElement* value, float& out) {
    const char* name = value->Name();
    if (std::strcmp(name, "true") == 0) {
        out = 1.f;
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = 0.f;
        return true;
    }
    if (std::strcmp(name, "real") != 0 && std::strcmp(name, "integer") != 0 &&
        std::strcmp(name, "string") != 0) {
        return false;
    }
    const char* text = value->GetText();
    if (text == nullptr) return false;
    char* end = nullptr;
    out = std::strtof(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // "nan" and "inf" read as numbers but are no value a particle can have.
    return *end == '\0' && std::isfinite(out);
}

void reportValue(const std::string& file, const char* key, const char* why) {
    logf(LogPriority::Warn, "particles", "\"%s\": %s %s: default value", file.c_str(), key, why);
}

// Values the engine can't draw take their default, each with a log line.
void checkValues(const std::string& file, ParticleSystem::Config& cfg, float& maxParticles) {
    const ParticleSystem::Config defaults;
    // Tested while still a float, before the caller's clamp: a count of -5 becomes the default 50,
    // where the clamp alone would make it 0.
    if (maxParticles < 0.f) {
        reportValue(file, "maxParticles", "is negative");
        maxParticles = static_cast<float>(defaults.maxParticles);
    }
    struct SizeKey {
        const char* name;
        float* value;
        float fallback;
    };
    const SizeKey sizes[] = {
        {"startParticleSize", &cfg.startSize, defaults.startSize},
        {"finishParticleSize", &cfg.endSize, defaults.endSize},
    };
    for (const SizeKey& k : sizes) {
        // A size of 0 passes, since particles may shrink to nothing. The message spells the limit
        // out, so it has to change along with kLargestSide.
        if (*k.value < 0.f || *k.value > Assets::kLargestSide) {
            reportValue(file, k.name, *k.value < 0.f ? "is negative" : "is over 16384");
            *k.value = k.fallback;
        }
    }
    if (!cfg.textureFile.empty() && !Assets::isFlatName(cfg.textureFile)) {
        logf(LogPriority::Warn, "particles",
             "\"%s\": texture \"%s\" is no flat name in the assets folder: refused", file.c_str(),
             cfg.textureFile.c_str());
        cfg.textureFile.clear();
    }
}

}  // namespace

// Keys absent from the text leave cfg as the caller filled it. On failure cfg may hold the values
// read so far, so the caller must discard it; why is set only then.
bool parseParticleConfig(std::string_view text, const std::string& file,
                         ParticleSystem::Config& cfg, const char*& why) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        why = "not readable as XML";
        return false;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (dict == nullptr) {
        why = "no <plist><dict>";
        return false;
    }
    struct Key {
        const char* name;
        float* target;
    };
    // The key table holds float pointers, so the int count takes a detour through this local and
    // is written back at the end.
    float maxParticles = static_cast<float>(cfg.maxParticles);
    const Key keys[] = {
        {"maxParticles", &maxParticles},
        {"duration", &cfg.duration},
        {"particleLifespan", &cfg.life},
        {"particleLifespanVariance", &cfg.lifeVariance},
        {"speed", &cfg.speed},
        {"speedVariance", &cfg.speedVariance},
        {"angle", &cfg.angle},
        {"angleVariance", &cfg.angleVariance},
        {"startParticleSize", &cfg.startSize},
        {"finishParticleSize", &cfg.endSize},
        {"startColorRed", &cfg.startColor[0]},
        {"startColorGreen", &cfg.startColor[1]},
        {"startColorBlue", &cfg.startColor[2]},
        {"startColorAlpha", &cfg.startColor[3]},
        {"finishColorRed", &cfg.endColor[0]},
        {"finishColorGreen", &cfg.endColor[1]},
        {"finishColorBlue", &cfg.endColor[2]},
        {"finishColorAlpha", &cfg.endColor[3]},
        {"gravityx", &cfg.gravityX},
        {"gravityy", &cfg.gravityY},
        {"sourcePositionVariancex", &cfg.sourceVarianceX},
        {"sourcePositionVariancey", &cfg.sourceVarianceY},
    };
    // Keys and values are siblings in alternation. Each pass takes a pair: for a "speed" key
    // followed by a real, k moves onto the real at the bottom, and the loop's own step then
    // reaches the next key.
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement(); k != nullptr;
         k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0) {
            why = "a value without its key";
            return false;
        }
        const tinyxml2::XMLElement* value = k->NextSiblingElement();
        if (value == nullptr) {
            why = "a key without its value";
            return false;
        }
        const char* name = k->GetText() ? k->GetText() : "";
        if (std::strcmp(name, "textureFileName") == 0) {
            cfg.textureFile = value->GetText() ? value->GetText() : "";
        } else {
            // A key not in the table is skipped with its value unread, so a nested array or dict
            // under it does no harm. When a key appears twice, the later value wins.
            for (const Key& key : keys) {
                if (std::strcmp(name, key.name) != 0) continue;
                if (!readNumber(value, *key.target)) {
                    why = "a number that does not read";
                    return false;
                }
                break;
            }
        }
        k = value;
    }
    checkValues(file, cfg, maxParticles);
    // A count beyond any sensible burst would not fit an int.
    cfg.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.f, kMostParticles));
    return true;
}

namespace {

// Each file is read and parsed once per run (until the assets reload): a later burst reads none.
struct Parsed {
    bool good = false;
    ParticleSystem::Config config;
};

// Null means the file is missing; that result is not kept, so the next call looks again. A
// malformed file is kept, with good false. The pointer leads into the map, whose entries stay put
// on insertion, but a reload clears them: copy the config, don't hold the pointer.
const Parsed* parsedFile(const std::string& file) {
    static std::map<std::string, Parsed, std::less<>> cache;
    static uint64_t generation = 0;
    if (generation != Assets::generation()) {
        cache.clear();
        generation = Assets::generation();
    }
    const std::string path = Assets::fullPath(file);
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    if (!Assets::exists(file)) {
        Assets::reportMissing(file);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Parsed p;
    const char* why = "";
    if (!in.bad() && parseParticleConfig(text, file, p.config, why)) {
        p.good = true;
        p.config.fromFile = true;
    } else {
        // Drops whatever the parser had written before it gave up, so no half-read mixture is
        // used.
        p.config = ParticleSystem::Config{};
        reportMalformed(file, in.bad() ? "not readable" : why);
    }
    return &cache.emplace(path, std::move(p)).first->second;
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    std::unique_ptr<ParticleSystem> p(new ParticleSystem);
    // Must come before init(), which loads the file by this name.
    p->file_ = plistFile;
    if (!p->init()) return nullptr;
    return p;
}

// The property list's name stands for the picture, not the texture named inside it;
// RenderTexture::stamp() records this string.
const std::string& ParticleSystem::pictureName() const {
    return file_;
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    config_ = Config{};
    if (const Parsed* parsed = parsedFile(file_); parsed != nullptr && parsed->good) {
        config_ = parsed->config;
    }
    active_ = true;
    elapsed_ = 0.f;
    emissionEnd_ = -1.f;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Stepped by the per-frame callback, so the system stands still while its scene is paused.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    // Only the first stop counts: a burst that ended at 0.5 s keeps that time when stopped again
    // at 0.9 s.
    if (active_) emissionEnd_ = elapsed_;
    active_ = false;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emissionEnd_ = -1.f;
    ++resets_;
    // update() pauses itself once finished; without this the restarted clock would stay at 0.
    resumeUpdate();
}

bool ParticleSystem::finished() const {
    if (active_) return false;
    // What a stopped endless system had in the air is not drawn; a burst sends particles out
    // until its duration, each living at most its life and the whole variance.
    if (config_.duration < 0.f) return true;
    // With the default burst (duration 0.5, life 1, no variance) the system is finished at 1.5 s
    // plus kFrameSeconds.
    const float longest =
        std::max(kShortestLife, config_.life + std::fabs(config_.lifeVariance)) + kFrameSeconds;
    return elapsed_ >= config_.duration + longest;
}

void ParticleSystem::update(float dt) {
    elapsed_ += dt;
    // The tolerance absorbs the rounding of summed frame times, so a 1-s system ends on frame 60.
    if (active_ && config_.duration >= 0.f && elapsed_ + 1e-4f >= config_.duration) {
        active_ = false;
        // The nominal end, not the frame's time: a 0.5-s burst noticed at 0.51 s still records
        // 0.5, so the end doesn't depend on frame length.
        emissionEnd_ = config_.duration;
    }
    // Until a restart there is nothing more to step.
    if (finished()) pauseUpdate();
}

}  // namespace eng
