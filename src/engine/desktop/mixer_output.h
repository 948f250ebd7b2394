// Sound through SDL_mixer. Without an audio device it stays silent; a file that is missing or
// cannot be decoded is silent too, told once.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

namespace eng::desktop {

// Where a sound device could be found: an audio driver asked for by name, a sound server's socket,
// or an ALSA playback device.
struct AudioProbe {
    std::string sdlDriver;    // SDL_AUDIODRIVER
    std::string pulseServer;  // PULSE_SERVER
    std::string runtimeDir;   // XDG_RUNTIME_DIR
    std::string devSnd = "/dev/snd";
    static AudioProbe fromEnvironment();
};
// False when none of them is there: opening SDL's audio then only makes the ALSA library print
// errors of its own and costs about a tenth of a second.
bool audioDeviceLikely(const AudioProbe& probe);

class MixerOutput : public AudioOutput {
  public:
    explicit MixerOutput(const AudioProbe& probe = AudioProbe::fromEnvironment());
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // An audio device was opened.
    bool open() const { return open_; }

    double effectLength(const std::string& path) override;
    bool preload(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float v) override;

  private:
    Mix_Chunk* chunk(const std::string& path);
    // The channel playing effect id now, or -1.
    int channelOf(unsigned id) const;
    void reportOnce(const std::string& path, const char* what);

    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded
    std::vector<unsigned> channelOwner_;                  // effect id per channel
    std::vector<float> channelGain_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::set<std::string> reported_;
};

}  // namespace eng::desktop
