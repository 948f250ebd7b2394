#include "engine/audio.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace eng {

struct Audio::Effect {
    unsigned id = 0;
    std::string file;
    bool loop = false;
    bool silent = false;  // the file is missing: it keeps its id and length but makes no noise
    State state = State::Playing;
    Units remaining = 0;
};

namespace {

AudioOutput& silentOutput() {
    static AudioOutput out;
    return out;
}

std::string jsonNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

const char* jsonBool(bool b) {
    return b ? "true" : "false";
}

// Lengths of the effects decoded so far, by file.
std::unordered_map<std::string, double>& lengthCache() {
    static std::unordered_map<std::string, double> cache;
    return cache;
}

const std::string kNoFile;

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    effects_.reserve(32);
    Director::instance().frameHooks.push_back([](Units dt) { Audio::instance().advance(dt); });
}

void Audio::setOutput(AudioOutput* out) {
    output_ = out;
    lengthCache().clear();
}

// --- music ---

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back(Call{"musicPlay", file, 0, loop, 0.f, Director::instance().frameCount()});
    trace::event(
        "music",
        {{"op", trace::quote("play")}, {"file", trace::quote(file)}, {"loop", jsonBool(loop)}});
    AudioOutput& out = output_ ? *output_ : silentOutput();
    if (musicPlaying_) out.stopMusic();
    musicFile_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (Assets::exists(file)) {
        out.playMusic(Assets::fullPath(file), loop);
    } else {
        Assets::reportMissing(file);
    }
}

void Audio::pauseBackgroundMusic() {
    calls_.push_back(
        Call{"musicPause", musicFile_, 0, false, 0.f, Director::instance().frameCount()});
    trace::event("music", {{"op", trace::quote("pause")}, {"file", trace::quote(musicFile_)}});
    if (!musicPlaying_ || musicPaused_) return;
    musicPaused_ = true;
    (output_ ? *output_ : silentOutput()).pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    calls_.push_back(
        Call{"musicResume", musicFile_, 0, false, 0.f, Director::instance().frameCount()});
    trace::event("music", {{"op", trace::quote("resume")}, {"file", trace::quote(musicFile_)}});
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    (output_ ? *output_ : silentOutput()).resumeMusic();
}

void Audio::stopBackgroundMusic() {
    calls_.push_back(
        Call{"musicStop", musicFile_, 0, false, 0.f, Director::instance().frameCount()});
    trace::event("music", {{"op", trace::quote("stop")}, {"file", trace::quote(musicFile_)}});
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = false;
    (output_ ? *output_ : silentOutput()).stopMusic();
}

void Audio::setBackgroundMusicVolume(float v) {
    calls_.push_back(Call{"musicVolume", "", 0, false, v, Director::instance().frameCount()});
    trace::event("music", {{"op", trace::quote("volume")}, {"value", jsonNumber(v)}});
    musicVolume_ = v;
    (output_ ? *output_ : silentOutput()).setMusicVolume(v);
}

// --- effects ---

void Audio::preloadEffect(const std::string& file) {
    calls_.push_back(Call{"preload", file, 0, false, 0.f, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("preload")}, {"file", trace::quote(file)}});
    if (!Assets::exists(file)) {
        Assets::reportMissing(file);
        return;
    }
    (output_ ? *output_ : silentOutput()).preload(Assets::fullPath(file));
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    calls_.push_back(Call{"play", file, id, loop, 0.f, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("play")},
                         {"file", trace::quote(file)},
                         {"id", std::to_string(id)},
                         {"loop", jsonBool(loop)}});
    AudioOutput& out = output_ ? *output_ : silentOutput();
    Effect e;
    e.id = id;
    e.file = file;
    e.loop = loop;
    e.silent = !Assets::exists(file);
    double length = kDefaultEffectSeconds;
    if (e.silent) {
        Assets::reportMissing(file);
    } else {
        const std::string path = Assets::fullPath(file);
        auto& cache = lengthCache();
        auto it = cache.find(file);
        if (it == cache.end()) {
            const double decoded = out.effectLength(path);
            it = cache.emplace(file, decoded >= 0.0 ? decoded : kDefaultEffectSeconds).first;
        }
        length = it->second;
        out.playEffect(id, path, loop, pitch, pan, gain);
    }
    e.remaining = toUnits(length);
    effects_.push_back(std::move(e));
    return id;
}

void Audio::pauseEffect(unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(),
                           [id](const Effect& e) { return e.id == id; });
    calls_.push_back(Call{"pause", it != effects_.end() ? it->file : kNoFile, id, false, 0.f,
                          Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("pause")},
                         {"id", std::to_string(id)},
                         {"file", trace::quote(it != effects_.end() ? it->file : kNoFile)}});
    if (it == effects_.end() || it->state != State::Playing) return;
    it->state = State::Paused;
    if (!it->silent) (output_ ? *output_ : silentOutput()).pauseEffect(id);
}

void Audio::resumeEffect(unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(),
                           [id](const Effect& e) { return e.id == id; });
    calls_.push_back(Call{"resume", it != effects_.end() ? it->file : kNoFile, id, false, 0.f,
                          Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("resume")},
                         {"id", std::to_string(id)},
                         {"file", trace::quote(it != effects_.end() ? it->file : kNoFile)}});
    if (it == effects_.end() || it->state != State::Paused) return;
    it->state = State::Playing;
    if (!it->silent) (output_ ? *output_ : silentOutput()).resumeEffect(id);
}

void Audio::stopEffect(unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(),
                           [id](const Effect& e) { return e.id == id; });
    calls_.push_back(Call{"stop", it != effects_.end() ? it->file : kNoFile, id, false, 0.f,
                          Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("stop")},
                         {"id", std::to_string(id)},
                         {"file", trace::quote(it != effects_.end() ? it->file : kNoFile)}});
    if (it == effects_.end()) return;
    if (!it->silent) (output_ ? *output_ : silentOutput()).stopEffect(id);
    effects_.erase(it);
}

void Audio::pauseAllEffects() {
    calls_.push_back(Call{"pauseAll", "", 0, false, 0.f, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("pauseAll")}});
    AudioOutput& out = output_ ? *output_ : silentOutput();
    for (Effect& e : effects_) {
        if (e.state != State::Playing) continue;
        e.state = State::Paused;
        if (!e.silent) out.pauseEffect(e.id);
    }
}

void Audio::resumeAllEffects() {
    calls_.push_back(Call{"resumeAll", "", 0, false, 0.f, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("resumeAll")}});
    AudioOutput& out = output_ ? *output_ : silentOutput();
    for (Effect& e : effects_) {
        if (e.state != State::Paused) continue;
        e.state = State::Playing;
        if (!e.silent) out.resumeEffect(e.id);
    }
}

void Audio::stopAllEffects() {
    calls_.push_back(Call{"stopAll", "", 0, false, 0.f, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("stopAll")}});
    AudioOutput& out = output_ ? *output_ : silentOutput();
    for (const Effect& e : effects_) {
        if (!e.silent) out.stopEffect(e.id);
    }
    effects_.clear();
}

void Audio::setEffectsVolume(float v) {
    calls_.push_back(Call{"volume", "", 0, false, v, Director::instance().frameCount()});
    trace::event("sfx", {{"op", trace::quote("volume")}, {"value", jsonNumber(v)}});
    effectsVolume_ = v;
    (output_ ? *output_ : silentOutput()).setEffectsVolume(v);
}

Audio::State Audio::effectState(unsigned id) const {
    for (const Effect& e : effects_) {
        if (e.id == id) return e.state;
    }
    return State::None;
}

const std::string& Audio::effectFile(unsigned id) const {
    for (const Effect& e : effects_) {
        if (e.id == id) return e.file;
    }
    return kNoFile;
}

size_t Audio::liveEffects() const {
    return effects_.size();
}

void Audio::advance(Units dt) {
    // A one-shot effect that has played its length is over; a looping one never ends by itself.
    // Paused effects keep the time they have left.
    std::erase_if(effects_, [dt](Effect& e) {
        if (e.loop || e.state != State::Playing) return false;
        e.remaining -= dt;
        return e.remaining <= 0;
    });
}

void Audio::reset() {
    AudioOutput& out = output_ ? *output_ : silentOutput();
    for (const Effect& e : effects_) {
        if (!e.silent) out.stopEffect(e.id);
    }
    if (musicPlaying_) out.stopMusic();
    effects_.clear();
    calls_.clear();
    musicFile_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    // nextId_ keeps counting: ids are never handed out twice in one process.
}

}  // namespace eng
