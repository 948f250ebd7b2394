/*
 * Plays music and effects through a replaceable output while keeping its own account of what
 * sounds. The play, pause, resume, stop, volume and preload calls are first recorded and traced,
 * then change the state here, then reach the output if they have an effect. Live effects sit in
 * one vector under ids that count up; advance(), hooked into the director's frames, runs down
 * their time, so the end of a one-shot is decided here and not by the output. With no output set,
 * a silent one that can still measure files takes its place.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace eng {

// An effect in the list is either Playing or Paused; None is only the answer for an id that is not
// in it.
struct Audio::Effect {
    unsigned id = 0;
    std::string_view file;  // kept()
    bool loop = false;
    bool silent = false;  // the file is missing: it keeps its id and length but makes no noise
    State state = State::Playing;
    // Playing time left. It falls only while a one-shot is in the Playing state.
    Units remaining = 0;
};

namespace {

uint32_t le32(const unsigned char* p) {
    // Low byte first: 44 AC 00 00 is 44100. Widening before the shift keeps the top byte out of
    // the sign bit of an int.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Length of a RIFF WAVE file from its format and data chunks; < 0 when it is none.
double wavLength(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return -1.0;
    }
    uint32_t byteRate = 0;
    // A chunk is a 4-byte name, a 4-byte length and a body. Chunks other than the two wanted are
    // stepped over.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t len = le32(b.data() + pos + 4);
        const unsigned char* body = b.data() + pos + 8;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && len >= 16 && pos + 8 + 16 <= b.size()) {
            // The byte rate lies 8 bytes into the format body, after the format tag, the channel
            // count and the sample rate.
            byteRate = le32(body + 8);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            // Data ahead of a usable format chunk gives no length, and a rate of 0 never reaches
            // the division.
            if (byteRate == 0) return -1.0;
            // The stated length can exceed what the file holds, so the bytes really present set
            // the limit. 88200 bytes at 44100 a second make 2 s.
            const size_t avail = b.size() - (pos + 8);
            return static_cast<double>(std::min<size_t>(len, avail)) / byteRate;
        }
        // Bodies are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14.
        pos += 8 + static_cast<size_t>(len) + (len & 1u);
    }
    return -1.0;
}

// Length of an MPEG audio file (MP3) by walking its frame headers; < 0 when it is none.
double mpegLength(const std::vector<unsigned char>& b) {
    // In kbit/s. Column 0 is there only to keep the index direct; a header with bitrate index 0 is
    // refused below.
    static constexpr int kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    static constexpr int kRates[3][3] = {
        {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    size_t pos = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        // The tag size is four bytes of 7 bits each and leaves out the 10-byte header: 00 00 02 01
        // is 2 * 128 + 1 = 257, so the audio is looked for from byte 267.
        pos = 10 + ((size_t{b[6]} & 0x7f) << 21 | (size_t{b[7]} & 0x7f) << 14 |
                    (size_t{b[8]} & 0x7f) << 7 | (size_t{b[9]} & 0x7f));
        // The size leaves out the footer as well.
        if (b[5] & 0x10) pos += 10;  // footer
    }
    uint64_t samples = 0;
    int frames = 0;
    int rate = 0;
    // Bounds the hunt for a first frame, so a large file of another kind is given up after 64 KiB.
    const size_t searchEnd = pos + 65536;
    while (pos + 4 <= b.size()) {
        const unsigned char* h = b.data() + pos;
        const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
        const int bitrateIndex = h[2] >> 4;
        const int rateIndex = (h[2] >> 2) & 3;
        // Eleven set bits mark a frame. The reserved version, layer and rate values are refused,
        // as are bitrate indexes 0 and 15, which give no bitrate to compute a frame length from.
        const bool header = h[0] == 0xff && (h[1] & 0xe0) == 0xe0 && version != 1 && layer != 0 &&
                            bitrateIndex != 0 && bitrateIndex != 15 && rateIndex != 3;
        if (!header) {
            // Before the first frame the search moves on byte by byte; after it, anything that is
            // no header ends the walk and the frames counted so far stand.
            if (frames > 0) break;  // trailing tags
            if (++pos > searchEnd) return -1.0;
            continue;
        }
        const int v = version == 3 ? 0 : 1;
        const int l = 3 - layer;  // 0: I, 1: II, 2: III
        const int bitrate = kBitrates[v][l][bitrateIndex] * 1000;
        const int sr = kRates[version == 3 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
        const int padding = (h[2] >> 1) & 1;
        // Samples per frame: 384 for layer I, 576 for layer III of MPEG-2 and 2.5, else 1152.
        const int spf = l == 0 ? 384 : (l == 2 && v == 1 ? 576 : 1152);
        const size_t len = l == 0 ? static_cast<size_t>((12 * bitrate / sr + padding) * 4)
                                  : static_cast<size_t>(spf / 8 * bitrate / sr + padding);
        if (len < 4) return -1.0;
        samples += static_cast<uint64_t>(spf);
        rate = sr;
        ++frames;
        pos += len;
    }
    // One frame alone may be a chance match in other data.
    if (frames < 2 || rate == 0) return -1.0;
    // The last frame's rate is applied to all samples: 100 frames of 1152 at 44100 Hz last about
    // 2.61 s.
    return static_cast<double>(samples) / rate;
}

}  // namespace

// WAVE goes first because its fixed tags settle the matter at once, while the MPEG walk has to
// search. Negative when the bytes are neither.
double soundLength(const std::vector<unsigned char>& bytes) {
    const double wav = wavLength(bytes);
    return wav >= 0.0 ? wav : mpegLength(bytes);
}

namespace {

// The headless output: silent, but it knows how long a WAVE or MP3 effect lasts.
class SilentOutput : public AudioOutput {
  public:
    // Reads the whole file into memory; playEffect() keeps the answer per file, so this is not
    // repeated on each play.
    double effectLength(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return -1.0;
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        return soundLength(bytes);
    }
};

AudioOutput& silentOutput() {
    static SilentOutput out;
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
    // Emptied by setOutput(), since another output may measure the same file differently.
    static std::unordered_map<std::string, double> cache;
    return cache;
}

// Every file name the game has named, each kept once for the whole run: a record of a call on
// an effect views its name instead of copying it, so a resume per touch move costs nothing.
std::string_view kept(std::string_view file) {
    // A set never moves its elements and nothing is erased from this one, so the views stay valid
    // as names are added. The transparent comparison lets find() take a view without building a
    // string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(file);
    if (it == names.end()) it = names.emplace(file).first;
    return *it;
}

}  // namespace

void Audio::record(Call&& call) {
    // A long run keeps its latest calls: the older half goes when the record is full.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

void Audio::note(std::string_view ev, Call call, std::initializer_list<trace::Field> fields) {
    // The frame is stamped here, so callers leave it out of the Call they build.
    call.frame = Director::instance().frameCount();
    record(std::move(call));
    trace::event(ev, fields);
}

// Records the call even for an id that is no longer live, with an empty file name, and then
// returns null. The pointer leads into effects_, so it is good only until that vector changes.
Audio::Effect* Audio::noteEffect(const char* op, unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(),
                           [id](const Effect& e) { return e.id == id; });
    Effect* e = it != effects_.end() ? &*it : nullptr;
    const std::string_view file = e ? e->file : std::string_view{};
    note("sfx", Call{op, file, id},
         {trace::text("op", op), {"id", std::to_string(id)}, trace::text("file", file)});
    return e;
}

AudioOutput& Audio::output() const {
    // Asked anew for each call, so a changed output takes effect at once.
    return output_ ? *output_ : silentOutput();
}

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    effects_.reserve(32);
    // The hook fetches the instance when a frame runs, by which time construction is over; calling
    // instance() directly in here would re-enter its own initialisation.
    Director::instance().frameHooks.push_back([](Units dt) { Audio::instance().advance(dt); });
}

// Null brings back the silent output.
void Audio::setOutput(AudioOutput* out) {
    output_ = out;
    lengthCache().clear();
}

// --- music ---

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    note("music", Call{"musicPlay", kept(file), 0, loop},
         {trace::text("op", "play"), trace::text("file", file), {"loop", jsonBool(loop)}});
    AudioOutput& out = output();
    // A paused track still counts as playing, so it is stopped too before the new one starts.
    if (musicPlaying_) out.stopMusic();
    musicFile_ = kept(file);
    musicPlaying_ = true;
    musicPaused_ = false;
    // A missing track still leaves the music marked as playing, so later pauses and resumes change
    // the state as usual.
    if (Assets::exists(file)) {
        out.playMusic(Assets::fullPath(file), loop);
    } else {
        Assets::reportMissing(file);
    }
}

void Audio::pauseBackgroundMusic() {
    note("music", Call{"musicPause", musicFile_},
         {trace::text("op", "pause"), trace::text("file", musicFile_)});
    // The call is on record by now, but a repeated pause does not reach the output.
    if (!musicPlaying_ || musicPaused_) return;
    musicPaused_ = true;
    output().pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    note("music", Call{"musicResume", musicFile_},
         {trace::text("op", "resume"), trace::text("file", musicFile_)});
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    output().resumeMusic();
}

void Audio::stopBackgroundMusic() {
    note("music", Call{"musicStop", musicFile_},
         {trace::text("op", "stop"), trace::text("file", musicFile_)});
    if (!musicPlaying_) return;
    // musicFile_ is kept, so calls noted after the stop still carry the track's name.
    musicPlaying_ = false;
    musicPaused_ = false;
    output().stopMusic();
}

void Audio::setBackgroundMusicVolume(float v) {
    note("music", Call{"musicVolume", "", 0, false, v},
         {trace::text("op", "volume"), {"value", jsonNumber(v)}});
    musicVolume_ = v;
    output().setMusicVolume(v);
}

// --- effects ---

void Audio::preloadEffect(const std::string& file) {
    note("sfx", Call{"preload", kept(file)},
         {trace::text("op", "preload"), trace::text("file", file)});
    if (!Assets::exists(file)) {
        Assets::reportMissing(file);
        return;
    }
    output().preload(Assets::fullPath(file));
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Taken before anything can fail, so a missing file uses up an id as well.
    const unsigned id = nextId_++;
    note("sfx", Call{"play", kept(file), id, loop},
         {trace::text("op", "play"),
          trace::text("file", file),
          {"id", std::to_string(id)},
          {"loop", jsonBool(loop)}});
    AudioOutput& out = output();
    Effect e;
    e.id = id;
    e.file = kept(file);
    e.loop = loop;
    e.silent = !Assets::exists(file);
    // Stands for a missing file and, below, for one whose length the output cannot tell.
    double length = kDefaultEffectSeconds;
    if (e.silent) {
        Assets::reportMissing(file);
    } else {
        const std::string path = Assets::fullPath(file);
        auto& cache = lengthCache();
        auto it = cache.find(file);
        // Only the first play of a file measures it; a failed measurement is cached as the
        // default, so it is not tried again.
        if (it == cache.end()) {
            const double decoded = out.effectLength(path);
            it = cache.emplace(file, decoded >= 0.0 ? decoded : kDefaultEffectSeconds).first;
        }
        length = it->second;
        out.playEffect(id, path, loop, pitch, pan, gain);
    }
    // Seconds become the units that advance() counts down.
    e.remaining = toUnits(length);
    effects_.push_back(std::move(e));
    return id;
}

void Audio::pauseEffect(unsigned id) {
    Effect* e = noteEffect("pause", id);
    // An unknown or finished id, or an effect already paused, changes nothing.
    if (!e || e->state != State::Playing) return;
    e->state = State::Paused;
    // The output was never given a silent effect, so it hears nothing of it; the state above
    // changes all the same.
    if (!e->silent) output().pauseEffect(id);
}

void Audio::resumeEffect(unsigned id) {
    Effect* e = noteEffect("resume", id);
    if (!e || e->state != State::Paused) return;
    e->state = State::Playing;
    if (!e->silent) output().resumeEffect(id);
}

void Audio::stopEffect(unsigned id) {
    Effect* e = noteEffect("stop", id);
    if (!e) return;
    // Uses the entry before the erase below, which makes `e` invalid.
    if (!e->silent) output().stopEffect(id);
    // The distance from the start of the vector is the entry's index. The others keep their order.
    effects_.erase(effects_.begin() + (e - effects_.data()));
}

void Audio::pauseAllEffects() {
    note("sfx", Call{"pauseAll", ""}, {trace::text("op", "pauseAll")});
    AudioOutput& out = output();
    for (Effect& e : effects_) {
        if (e.state != State::Playing) continue;
        e.state = State::Paused;
        if (!e.silent) out.pauseEffect(e.id);
    }
}

void Audio::resumeAllEffects() {
    note("sfx", Call{"resumeAll", ""}, {trace::text("op", "resumeAll")});
    AudioOutput& out = output();
    for (Effect& e : effects_) {
        // Effects paused one by one with pauseEffect() are resumed here as well; nothing tells the
        // two kinds of pause apart.
        if (e.state != State::Paused) continue;
        e.state = State::Playing;
        if (!e.silent) out.resumeEffect(e.id);
    }
}

void Audio::stopAllEffects() {
    note("sfx", Call{"stopAll", ""}, {trace::text("op", "stopAll")});
    AudioOutput& out = output();
    for (const Effect& e : effects_) {
        if (!e.silent) out.stopEffect(e.id);
    }
    effects_.clear();
}

void Audio::setEffectsVolume(float v) {
    note("sfx", Call{"volume", "", 0, false, v},
         {trace::text("op", "volume"), {"value", jsonNumber(v)}});
    effectsVolume_ = v;
    output().setEffectsVolume(v);
}

Audio::State Audio::effectState(unsigned id) const {
    for (const Effect& e : effects_) {
        if (e.id == id) return e.state;
    }
    // Also the answer for an effect that has played to its end, since advance() removes it.
    return State::None;
}

std::string_view Audio::effectFile(unsigned id) const {
    for (const Effect& e : effects_) {
        // The view leads into the names held by kept(), so it outlives the effect.
        if (e.id == id) return e.file;
    }
    return {};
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
        // With 30 units left and frames of 16, the first leaves 14 and the second -2, which
        // removes the effect. The output is not told, as the sound has run its length.
        return e.remaining <= 0;
    });
}

// Goes to the output directly without noting anything, so the record is empty afterwards. The
// chosen output and the measured lengths stay.
void Audio::reset() {
    AudioOutput& out = output();
    for (const Effect& e : effects_) {
        if (!e.silent) out.stopEffect(e.id);
    }
    if (musicPlaying_) out.stopMusic();
    effects_.clear();
    calls_.clear();
    musicFile_ = {};
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    // nextId_ keeps counting: ids are never handed out twice in one process.
}

}  // namespace eng
