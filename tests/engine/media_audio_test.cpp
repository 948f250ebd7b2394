/*
 * Checks the audio engine by playing effects and music into a back end that only records what it
 * hears. Each test compares some of what a call leaves behind: the state the engine reports, the
 * commands that reached the back end, and the trace and log lines. Time passes only when a test
 * moves it, mostly by advancing the audio object directly and once through the director's frames.
 * The audio object is a single shared instance, so the fixture resets it around each test and
 * detaches the recorder before the recorder is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "media_support.h"

namespace {

using eng::Audio;
using State = eng::Audio::State;

// Records what reaches the back end; lengths by file: "media_long.mp3" 2 s, "media_click.mp3"
// 0.5 s, anything else unknown.
class RecordingOutput : public eng::AudioOutput {
  public:
    // A negative length means unknown, and the engine then uses its default of one second. The
    // match is on the end of the path, so the folder in front doesn't matter.
    double effectLength(const std::string& path) override {
        if (path.ends_with("media_long.mp3")) return 2.0;
        if (path.ends_with("media_click.mp3")) return 0.5;
        return -1.0;
    }
    // An effect with id 7 that loops gives "play 7 loop media_click.mp3". Only the part after the
    // last slash is kept; without a slash, npos + 1 wraps to 0 and the whole path stays.
    void playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        log.push_back("play " + std::to_string(id) + (loop ? " loop " : " ") +
                      path.substr(path.rfind('/') + 1));
    }
    void pauseEffect(unsigned id) override { log.push_back("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { log.push_back("resume " + std::to_string(id)); }
    void stopEffect(unsigned id) override { log.push_back("stop " + std::to_string(id)); }
    // Music has no id, as one track plays at a time: the lines read "music loop media_loop.mp3" or
    // "music media_loop.mp3".
    void playMusic(const std::string& path, bool loop) override {
        log.push_back(std::string("music ") + (loop ? "loop " : "") +
                      path.substr(path.rfind('/') + 1));
    }
    void pauseMusic() override { log.push_back("music pause"); }
    void resumeMusic() override { log.push_back("music resume"); }
    std::vector<std::string> log;
};

class MediaAudio : public media_test::MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The reset comes before the recorder is attached, so nothing it stops can show up in the
        // log of the new test.
        audio().reset();
        audio().setOutput(&out);
    }
    void TearDown() override {
        audio().reset();
        // The recorder is a member of the fixture and dies with it, so the shared audio object
        // must let go of its pointer here.
        audio().setOutput(nullptr);
        MediaTest::TearDown();
    }
    static Audio& audio() { return Audio::instance(); }
    // Moves only the audio clock, one frame's worth at a time, without running the director or
    // needing a scene.
    static void advanceFrames(int n) {
        for (int i = 0; i < n; ++i) audio().advance(eng::kUnitsPerFrame);
    }
    // Trace lines from "ev" on (time and frame left out).
    std::vector<std::string> events() const {
        std::vector<std::string> v;
        for (const std::string& l : lines) {
            // Everything before "ev" is cut and the opening brace put back, so a line compares
            // equal whatever its time. Engine log lines, such as those for a missing asset, are
            // skipped, as they aren't calls.
            const auto at = l.find("\"ev\"");
            // Appended rather than "{" + ...: GCC 12 warns falsely (-Wrestrict) about the latter.
            if (at != std::string::npos && l.find("\"log\"") == std::string::npos)
                v.push_back(std::string("{").append(l, at));
        }
        return v;
    }
    RecordingOutput out;
};

// The id counter goes on across a reset, so an id kept from before it can't match an effect
// started later.
TEST_F(MediaAudio, EffectIdsAreNeverZeroAndNeverHandedOutTwice) {
    const unsigned a = audio().playEffect("media_click.mp3");
    const unsigned b = audio().playEffect("media_click.mp3");
    audio().stopEffect(a);
    audio().reset();  // a new launch in the same process
    const unsigned c = audio().playEffect("media_click.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST_F(MediaAudio, EffectLifeCycleByIdIgnoresCallsThatDoNotFit) {
    struct Step {
        // An op that isn't in this list would run nothing, as the loop below has no branch for
        // unknown names.
        const char* op;  // pause, resume, stop, pauseAll, resumeAll, stopAll, frames
        State expected;
        const char* reaches;  // what the back end hears, or "" for nothing
    };
    struct Case {
        const char* name;
        bool loop;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"pause, resume, stop",
         false,
         {{"pause", State::Paused, "pause"},
          {"pause", State::Paused, ""},
          {"resume", State::Playing, "resume"},
          {"resume", State::Playing, ""},
          {"stop", State::None, "stop"},
          {"stop", State::None, ""},
          {"resume", State::None, ""},
          {"pause", State::None, ""}}},
        {"paused alone, resumed by resume all",
         true,
         {{"pause", State::Paused, "pause"},
          {"pauseAll", State::Paused, ""},
          {"resumeAll", State::Playing, "resume"},
          {"stopAll", State::None, "stop"}}},
        {"a finished effect is unknown",
         false,
         {{"frames", State::None, ""}, {"pause", State::None, ""}, {"stop", State::None, ""}}},
        {"a looping effect never finishes by itself",
         true,
         {{"frames", State::Playing, ""}, {"pauseAll", State::Paused, "pause"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One effect is live in each case, so the "All" calls also give at most one command, and
        // it carries this id.
        const unsigned id = audio().playEffect("media_click.mp3", c.loop);
        EXPECT_EQ(audio().effectState(id), State::Playing);
        EXPECT_EQ(audio().effectFile(id), "media_click.mp3");
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.op);
            // Cleared before each step, so that the comparison sees only what this step sent.
            out.log.clear();
            const std::string op = s.op;
            if (op == "pause") audio().pauseEffect(id);
            if (op == "resume") audio().resumeEffect(id);
            if (op == "stop") audio().stopEffect(id);
            if (op == "pauseAll") audio().pauseAllEffects();
            if (op == "resumeAll") audio().resumeAllEffects();
            if (op == "stopAll") audio().stopAllEffects();
            // 600 frames are 10 s, twenty times the length of the half-second click: a one-shot is
            // long over, while a loop must still be playing.
            if (op == "frames") advanceFrames(600);
            EXPECT_EQ(audio().effectState(id), s.expected);
            // The step {"pause", State::Paused, "pause"} on id 4 expects the single line "pause
            // 4"; an empty text expects no line at all.
            const std::vector<std::string> expected =
                *s.reaches
                    ? std::vector<std::string>{std::string(s.reaches) + " " + std::to_string(id)}
                    : std::vector<std::string>{};
            EXPECT_EQ(out.log, expected);
        }
        // The last case leaves a paused loop behind. Without this stop it would be counted by the
        // check for no live effects at the end.
        audio().stopAllEffects();
    }
    // Calls on ids that were never handed out change nothing.
    out.log.clear();
    audio().pauseEffect(999999);
    audio().resumeEffect(999999);
    audio().stopEffect(0);
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(audio().liveEffects(), 0u);
}

TEST_F(MediaAudio, OneShotEffectsEndAfterTheirLengthButNotWhilePaused) {
    struct Case {
        const char* file;
        // The frames after which the effect is over: 0.5 s gives 30, 2 s gives 120, and an unknown
        // length gives 60.
        int frames;  // 60 a second
    };
    const Case cases[] = {
        {"media_click.mp3", 30},
        {"media_long.mp3", 120},
        {"media_loop.mp3", 60},     // length unknown: the default
        {"media_missing.mp3", 60},  // silent, but it lasts like any other
    };
    // The two rows of 60 frames hold only while the default is one second, so a change of it stops
    // the build here instead of failing those rows.
    static_assert(Audio::kDefaultEffectSeconds == 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const unsigned id = audio().playEffect(c.file);
        // For the click of 30 frames: 20 are played, the 500 under pause don't count, 9 more make
        // 29 and it still plays, and the 30th ends it.
        advanceFrames(c.frames - 10);
        audio().pauseEffect(id);
        advanceFrames(500);
        EXPECT_EQ(audio().effectState(id), State::Paused);
        audio().resumeEffect(id);
        advanceFrames(9);
        EXPECT_EQ(audio().effectState(id), State::Playing);
        advanceFrames(1);
        EXPECT_EQ(audio().effectState(id), State::None);
    }
}

// Without a back end the headless output reads the length from the file when it can.
TEST_F(MediaAudio, HeadlessOutputDecodesTheLengthOfWaveAndMpegFiles) {
    audio().setOutput(nullptr);
    struct Case {
        const char* file;
        int framesLeft;  // frames it still plays after it started
    };
    // A length that isn't a whole number of frames is rounded up: 0.25 s is exactly 15 frames, but
    // 0.6008 s is 36.05, so the effect still plays after 36 and ends with the 37th.
    const Case cases[] = {
        {"media_quarter.wav", 15},  // 2000 samples at 8 kHz
        {"media_frames.mp3", 37},   // 23 frames of 1152 samples at 44.1 kHz: 0.6008 s
        {"media_click.mp3", 60},    // no frames in it: the default second
        {"media_not_a_png.png", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const unsigned id = audio().playEffect(c.file);
        advanceFrames(c.framesLeft - 1);
        EXPECT_EQ(audio().effectState(id), State::Playing);
        advanceFrames(1);
        EXPECT_EQ(audio().effectState(id), State::None);
    }
}

TEST_F(MediaAudio, EffectsRunOnTheFrameLoop) {
    runScene();
    const unsigned id = audio().playEffect("media_click.mp3");
    // No direct advance here: the director's own frames must move the audio clock. The click's 0.5
    // s are 30 of them, so it ends on the last one.
    frames(29);
    EXPECT_EQ(audio().effectState(id), State::Playing);
    frames(1);
    EXPECT_EQ(audio().effectState(id), State::None);
}

TEST_F(MediaAudio, AMissingFilePlaysSilentlyWithOneLogLine) {
    // A missing file still gets an id, a state and a lifetime, so callers need no special case.
    // The back end hears nothing, and three uses of the effect's name give one log line between
    // them.
    const unsigned a = audio().playEffect("media_missing.mp3");
    const unsigned b = audio().playEffect("media_missing.mp3", true);
    audio().preloadEffect("media_missing.mp3");
    audio().playBackgroundMusic("media_missing_music.mp3", true);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio().effectState(b), State::Playing);
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(countLines({"missing asset", "media_missing.mp3"}), 1);
    EXPECT_EQ(countLines({"missing asset", "media_missing_music.mp3"}), 1);
    // The music counts as playing although there is no file to hear.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(MediaAudio, PopupPausesAndResumesEverythingAndANewEffectStillPlays) {
    const unsigned tool = audio().playEffect("media_click.mp3", true);
    audio().pauseEffect(tool);  // a picked-up tool's loop, paused at once
    const unsigned voice = audio().playEffect("media_long.mp3");
    audio().playBackgroundMusic("media_loop.mp3", true);
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Pausing all acts on the effects live at that moment; it isn't a mode, so an effect started
    // afterwards plays at once.
    const unsigned tap = audio().playEffect("media_click.mp3");
    EXPECT_EQ(audio().effectState(tap), State::Playing);
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    // Resuming all makes no difference between effects paused one by one and those paused
    // together, so the tool's loop starts too.
    EXPECT_EQ(audio().effectState(tool), State::Playing);
    EXPECT_EQ(audio().effectState(voice), State::Playing);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusic(), "media_loop.mp3");
    // The tool, the voice and the tap. No frame has run, so neither one-shot can have ended.
    EXPECT_EQ(audio().liveEffects(), 3u);
}

TEST_F(MediaAudio, EveryCallIsTracedAsTheGameMadeIt) {
    audio().setBackgroundMusicVolume(0.3f);
    audio().setEffectsVolume(1.f);
    audio().preloadEffect("media_click.mp3");
    const unsigned id = audio().playEffect("media_click.mp3", true);
    audio().pauseEffect(id);
    audio().stopEffect(id);
    // The engine no longer knows the id, so the trace line for this call has an empty file name.
    audio().stopEffect(id);  // already gone: traced, nothing done
    audio().pauseAllEffects();
    audio().playBackgroundMusic("media_loop.mp3", true);
    audio().pauseBackgroundMusic();
    const std::string n = std::to_string(id);
    const std::vector<std::string> expected = {
        R"({"ev":"music","op":"volume","value":0.3})",
        R"({"ev":"sfx","op":"volume","value":1})",
        R"({"ev":"sfx","op":"preload","file":"media_click.mp3"})",
        R"({"ev":"sfx","op":"play","file":"media_click.mp3","id":)" + n + R"(,"loop":true})",
        R"({"ev":"sfx","op":"pause","id":)" + n + R"(,"file":"media_click.mp3"})",
        R"({"ev":"sfx","op":"stop","id":)" + n + R"(,"file":"media_click.mp3"})",
        R"({"ev":"sfx","op":"stop","id":)" + n + R"(,"file":""})",
        R"({"ev":"sfx","op":"pauseAll"})",
        R"({"ev":"music","op":"play","file":"media_loop.mp3","loop":true})",
        R"({"ev":"music","op":"pause","file":"media_loop.mp3"})",
    };
    // The whole list is compared, so an extra, missing or reordered line fails as well as a wrong
    // field.
    EXPECT_EQ(events(), expected);
    // Asserted, not just expected, because the lines below index into the record: entry 0 is the
    // music volume and entry 3 the play call.
    ASSERT_EQ(audio().calls().size(), expected.size());
    EXPECT_EQ(audio().calls()[3].op, "play");
    EXPECT_EQ(audio().calls()[3].id, id);
    EXPECT_TRUE(audio().calls()[3].loop);
    EXPECT_FLOAT_EQ(audio().calls()[0].value, 0.3f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
}

}  // namespace

namespace {

// Of the six calls only three reach the back end: the first pause finds no music, and the second
// pause and second resume find nothing left to change. All six are still traced.
TEST_F(MediaAudio, MusicPausesAndResumesOnlyWhenThatChangesSomething) {
    audio().pauseBackgroundMusic();  // nothing plays yet
    audio().playBackgroundMusic("media_loop.mp3", true);
    audio().pauseBackgroundMusic();
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().resumeBackgroundMusic();
    const std::vector<std::string> expected = {"music loop media_loop.mp3", "music pause",
                                               "music resume"};
    EXPECT_EQ(out.log, expected);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(countLines({"\"ev\":\"music\""}), 6);
}

TEST_F(MediaAudio, ALongRunKeepsItsLatestCalls) {
    eng::trace::setSink(nullptr);  // only the record counts here
    // Ten calls more than the record holds, so it must drop old ones at least once. Each call's
    // volume is its own number, which tells later which calls were kept.
    const int n = static_cast<int>(Audio::kMaxCalls) + 10;
    for (int i = 0; i < n; ++i) audio().setEffectsVolume(static_cast<float>(i));
    const auto& calls = audio().calls();
    EXPECT_LE(calls.size(), Audio::kMaxCalls);
    // The record may drop old calls in blocks, but never so many that less than half the limit is
    // left.
    EXPECT_GE(calls.size(), Audio::kMaxCalls / 2);
    EXPECT_EQ(calls.back().value, static_cast<float>(n - 1));
    // The last two entries together show that the newest calls are kept in order, with none lost
    // between them.
    EXPECT_EQ(calls[calls.size() - 2].value, static_cast<float>(n - 2));
}

}  // namespace
