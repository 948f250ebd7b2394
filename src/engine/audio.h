// The sound engine. Its bookkeeping (ids, pause and resume, effect lengths, the trace) lives
// here; a back end (silent for headless runs, SDL_mixer on the desktop) makes the noise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/trace.h"

namespace eng {

// Length in seconds of a RIFF WAVE or MPEG audio (MP3) file's bytes; < 0 when they are neither.
double soundLength(const std::vector<unsigned char>& bytes);

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Length of an effect in seconds when the file can be decoded; < 0 when unknown.
    virtual double effectLength(const std::string& path) {
        (void)path;
        return -1.0;
    }
    virtual bool preload(const std::string& path) {
        (void)path;
        return true;
    }
    virtual void playMusic(const std::string& path, bool loop) {
        (void)path;
        (void)loop;
    }
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void stopMusic() {}
    virtual void setMusicVolume(float v) { (void)v; }
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
        (void)id;
        (void)path;
        (void)loop;
        (void)pitch;
        (void)pan;
        (void)gain;
    }
    virtual void pauseEffect(unsigned id) { (void)id; }
    virtual void resumeEffect(unsigned id) { (void)id; }
    virtual void stopEffect(unsigned id) { (void)id; }
    virtual void setEffectsVolume(float v) { (void)v; }
};

class Audio {
  public:
    enum class State { None, Playing, Paused };
    // One call the game made, for tests and the trace. Its words are kept for the whole run.
    struct Call {
        std::string_view op;  // preload, play, pause, resume, stop, pauseAll, resumeAll,
                              // stopAll, volume, musicPlay, musicPause, musicResume, musicVolume
        std::string_view file;
        unsigned id = 0;
        bool loop = false;
        float value = 0.f;
        uint64_t frame = 0;
    };

    static Audio& instance();
    // Not owned; null restores the silent output.
    void setOutput(AudioOutput* out);

    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    std::string_view backgroundMusic() const { return musicFile_; }

    void preloadEffect(const std::string& file);
    // Ids are never reused within a run; 0 is never an id.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    // Unknown or finished ids are ignored; resuming one that plays does nothing.
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    // Resumes every paused effect, also those paused one by one.
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }

    State effectState(unsigned id) const;
    std::string_view effectFile(unsigned id) const;
    // Effects that play or are paused now.
    size_t liveEffects() const;

    // Advances effect time by one frame's worth (called by the frame loop while it runs): a
    // one-shot effect ends after its length.
    void advance(Units dt);
    static constexpr double kDefaultEffectSeconds = 1.0;

    // The calls made, oldest first; a long run keeps the latest ones (at least kMaxCalls / 2).
    const std::vector<Call>& calls() const { return calls_; }
    static constexpr size_t kMaxCalls = 1u << 16;
    void clearCalls() { calls_.clear(); }
    // Forgets every effect, the music and the calls (a new launch in the same process).
    void reset();

  private:
    Audio();
    void record(Call&& call);
    // Records a call the game made (at this frame) and traces it as ev with the fields given.
    void note(std::string_view ev, Call call, std::initializer_list<trace::Field> fields);
    // Records and traces a call on one effect; returns the effect, or null for an unknown id.
    struct Effect;
    Effect* noteEffect(const char* op, unsigned id);
    // The back end set, or the silent one.
    AudioOutput& output() const;
    std::vector<Effect> effects_;
    std::vector<Call> calls_;
    AudioOutput* output_ = nullptr;
    unsigned nextId_ = 1;
    std::string_view musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace eng
