/*
 * Plays music and effects through SDL_mixer once the constructor has found and opened a device. If
 * that fails, open_ stays false and the calls do nothing, apart from remembering volumes. Effects
 * go from a file path through the chunk cache to a mixer channel, and channelOwner_ ties that
 * channel to the caller's id so that later pause, resume and stop calls can find it. Music has a
 * single slot of its own.
 */
#include "engine/desktop/mixer_output.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace eng::desktop {
namespace {

constexpr int kChannels = 32;

// Scales to SDL_mixer's 0 to 128 with rounding: 0.7 gives 89.6 + 0.5, cut to 90. Values outside 0
// to 1 are clamped.
int mixVolume(float v) {
    return std::clamp(static_cast<int>(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

AudioProbe AudioProbe::fromEnvironment() {
    AudioProbe p;
    p.sdlDriver = env("SDL_AUDIODRIVER");
    p.pulseServer = env("PULSE_SERVER");
    p.runtimeDir = env("XDG_RUNTIME_DIR");
    return p;
}

// Checks the cheap hints first: a driver or server named in the environment settles it without
// looking at the disk. The error_code overloads make an unreadable or missing path count as not
// found instead of throwing.
bool audioDeviceLikely(const AudioProbe& probe) {
    namespace fs = std::filesystem;
    if (!probe.sdlDriver.empty() || !probe.pulseServer.empty()) return true;
    std::error_code ec;
    if (!probe.runtimeDir.empty()) {
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(fs::path(probe.runtimeDir) / socket, ec)) return true;
        }
    }
    for (fs::directory_iterator it(probe.devSnd, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ALSA names playback devices like pcmC0D0p and capture devices like pcmC0D0c, so the last
        // letter tells them apart.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

MixerOutput::MixerOutput(const AudioProbe& probe) {
    if (!audioDeviceLikely(probe)) {
        logf(LogPriority::Info, "desktop", "no audio device, running silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf(LogPriority::Info, "desktop", "no audio, running silently: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        logf(LogPriority::Info, "desktop", "no audio device, running silently: %s", Mix_GetError());
        // Undoes the steps above, since the destructor skips its cleanup when open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The device may differ from what was asked for; effectLength() needs the real values.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    channelGain_.assign(kChannels, 1.f);
}

MixerOutput::~MixerOutput() {
    if (!open_) return;
    // Playback stops before the sounds are freed, and the device closes after them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::reportOnce(const std::string& path, const char* what) {
    if (reported_.insert(path).second)
        logf(LogPriority::Warn, "desktop", "%s %s, silent: %s", what, path.c_str(), Mix_GetError());
}

// Loads a sound at its first use and keeps it until the destructor. A failed load is cached as
// null, so later calls neither read the file again nor report it.
Mix_Chunk* MixerOutput::chunk(const std::string& path) {
    if (!open_) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The file is opened and closed here: SDL_mixer keeps the handle of a file it cannot decode.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        c = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!c) reportOnce(path, "cannot play sound");
    chunks_.emplace(path, c);
    return c;
}

// An owner id stays in its slot after a one-shot ends, so the channel must also be in use.
// SDL_mixer counts a paused channel as playing, which lets resumeEffect() find it. Id 0 marks a
// free slot.
int MixerOutput::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        if (channelOwner_[ch] == id && Mix_Playing(ch)) return ch;
    return -1;
}

double MixerOutput::effectLength(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (!c || frequency_ <= 0 || channels_ <= 0) return -1.0;
    const int bytes = SDL_AUDIO_BITSIZE(format_) / 8;
    if (bytes <= 0) return -1.0;
    // Bytes divided by bytes per second: at 44100 Hz with two 16-bit channels, 176400 bytes last
    // one second.
    return static_cast<double>(c->alen) / (static_cast<double>(frequency_) * channels_ * bytes);
}

bool MixerOutput::preload(const std::string& path) {
    // Running without a device is not a failure, so preloading then succeeds.
    return !open_ || chunk(path) != nullptr;
}

void MixerOutput::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // The same path restarts the loaded music; after a failed load music_ is null, so the next
    // call tries again.
    if (!music_ || path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);  // halts it
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = path;
        if (!music_) {
            reportOnce(path, "cannot play music");
            return;
        }
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerOutput::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerOutput::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void MixerOutput::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerOutput::setMusicVolume(float v) {
    musicVolume_ = v;
    if (open_) Mix_VolumeMusic(mixVolume(v));
}

// SDL_mixer has no pitch control; effects play at their own pitch.
void MixerOutput::playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                             float pan, float gain) {
    (void)pitch;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    // The last argument counts extra repeats, so 0 plays once, whereas Mix_PlayMusic() takes 1 for
    // that.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channelOwner_.size())) return;  // all channels busy
    channelOwner_[ch] = id;
    channelGain_[ch] = gain;
    // Channels are reused, so volume and panning are set anew for each effect.
    Mix_Volume(ch, mixVolume(gain * effectsVolume_));
    pan = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: 0.5 gives left 127 and right 255, and 0 leaves both at
    // 255.
    const auto left = static_cast<Uint8>(255.f * (pan > 0.f ? 1.f - pan : 1.f));
    const auto right = static_cast<Uint8>(255.f * (pan < 0.f ? 1.f + pan : 1.f));
    Mix_SetPanning(ch, left, right);
}

void MixerOutput::pauseEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void MixerOutput::resumeEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void MixerOutput::stopEffect(unsigned id) {
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[ch] = 0;
    }
}

void MixerOutput::setEffectsVolume(float v) {
    effectsVolume_ = v;
    // Each effect's own gain is multiplied in again, so their relative loudness survives a change
    // of the overall volume.
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        Mix_Volume(ch, mixVolume(channelGain_[ch] * v));
}

}  // namespace eng::desktop
