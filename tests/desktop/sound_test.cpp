// SDL_mixer output on SDL's dummy audio driver: lengths of real files, silence and a single log
// line for a file that is not there, and no device as no error.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/desktop/mixer_output.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace {

// A mono 16-bit PCM file of the given length.
void writeWav(const std::string& path, int rate, double seconds) {
    // The count is cut down to whole samples: half a second at 22050 gives 11025 samples, or 22050
    // bytes of data.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t data = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write a number's bytes as the host stores them, and WAV wants the low byte
    // first, so they rely on a little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 8 + 16 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    // A sawtooth that rises from 0 to 99 * 300 = 29700 and so stays within a signed 16-bit sample.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
}

struct SoundTest : ::testing::Test {
    std::vector<std::string> logs;
    std::filesystem::path dir;

    void SetUp() override {
        eng::setLogToStderr(false);
        eng::trace::setSink([this](std::string_view line) {
            // Other trace events are passed over. Each line is copied into a string, so it can be
            // read after the sink has returned.
            if (line.find("\"ev\":\"log\"") != std::string_view::npos) logs.emplace_back(line);
        });
        dir =
            std::filesystem::temp_directory_path() / ("bellhop_sound_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        eng::trace::setSink({});
        std::filesystem::remove_all(dir);
        // The variable belongs to the whole process and would otherwise choose the driver for
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Counts lines, not mentions: a line naming the file twice still adds 1.
    int logsMentioning(const std::string& what) const {
        int n = 0;
        for (const std::string& l : logs) n += l.find(what) != std::string::npos;
        return n;
    }
};

TEST_F(SoundTest, DecodedLengthAndOneLineForAMissingFile) {
    // Must be set before open(), when the audio driver is chosen. The dummy driver needs no sound
    // hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::desktop::MixerOutput out;
    ASSERT_TRUE(out.open());
    const std::string tone = (dir / "tone.wav").string();
    writeWav(tone, 22050, 0.5);
    EXPECT_NEAR(out.effectLength(tone), 0.5, 0.01);
    out.playEffect(1, tone, false, 1.f, 0.f, 1.f);
    out.pauseEffect(1);
    out.resumeEffect(1);
    out.stopEffect(1);
    out.stopEffect(99);  // unknown: ignored

    const std::string missing = (dir / "gone.mp3").string();
    // A negative length stands for a file that cannot be read, which keeps it apart from a sound
    // of length 0.
    EXPECT_LT(out.effectLength(missing), 0.0);
    out.preload(missing);
    out.playEffect(2, missing, true, 1.f, 0.f, 1.f);
    out.playEffect(3, missing, false, 1.f, 0.f, 1.f);
    out.playMusic(missing, true);
    out.playMusic(missing, true);
    out.pauseMusic();
    out.resumeMusic();
    // Six calls named the missing file: one length, one preload, two effects and two pieces of
    // music. Together they may log a single line.
    EXPECT_EQ(logsMentioning("gone.mp3"), 1);
    EXPECT_EQ(logsMentioning("tone.wav"), 0);

    // Not a sound at all: silent, told once.
    const std::string junk = (dir / "junk.mp3").string();
    std::ofstream(junk) << "not a sound";
    out.playEffect(4, junk, false, 1.f, 0.f, 1.f);
    out.playEffect(5, junk, false, 1.f, 0.f, 1.f);
    EXPECT_EQ(logsMentioning("junk.mp3"), 1);
}

TEST_F(SoundTest, NoDeviceRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    eng::desktop::MixerOutput out;
    EXPECT_FALSE(out.open());
    const std::string tone = (dir / "tone.wav").string();
    writeWav(tone, 22050, 0.5);
    // The file is good, but without a device its length is unknown and comes back negative.
    // preload still reports success, so callers need not treat a silent machine as an error.
    EXPECT_LT(out.effectLength(tone), 0.0);
    EXPECT_TRUE(out.preload(tone));
    out.playEffect(1, tone, true, 1.f, 0.f, 1.f);
    out.stopEffect(1);
    out.playMusic(tone, true);
    out.setMusicVolume(0.3f);
    out.setEffectsVolume(1.f);
    EXPECT_EQ(logsMentioning("tone.wav"), 0);
}

}  // namespace

namespace {

// Without a driver asked for, a sound server or an ALSA playback device, SDL's audio is not
// opened at all: one line of ours and none from the ALSA library.
TEST_F(SoundTest, WithoutAnyDeviceTheMixerIsNotOpenedAndSaysSoOnce) {
    namespace fs = std::filesystem;
    const fs::path snd = dir / "snd", run = dir / "run";
    fs::create_directories(snd);
    fs::create_directories(run / "pulse");
    std::ofstream(snd / "controlC0") << "";
    // ALSA ends a capture device's name in c and a playback device's in p, so this folder has a
    // sound card that cannot play anything.
    std::ofstream(snd / "pcmC0D0c") << "";  // capture only

    struct Case {
        const char* what;
        eng::desktop::AudioProbe probe;
        bool likely;
    };
    const Case cases[] = {
        {"nothing", {"", "", run.string(), snd.string()}, false},
        {"no runtime folder", {"", "", "", (dir / "none").string()}, false},
        {"a driver by name", {"dummy", "", "", snd.string()}, true},
        {"a sound server", {"", "unix:/tmp/x", "", snd.string()}, true},
    };
    // These probes point at folders made by the test, so the answers do not depend on the machine
    // it runs on.
    for (const Case& c : cases) {
        EXPECT_EQ(eng::desktop::audioDeviceLikely(c.probe), c.likely) << c.what;
    }
    std::ofstream(run / "pulse" / "native") << "";
    EXPECT_TRUE(eng::desktop::audioDeviceLikely({"", "", run.string(), snd.string()}));
    // Removed again so that the playback device in the next check has to be enough by itself.
    fs::remove(run / "pulse" / "native");
    std::ofstream(snd / "pcmC0D0p") << "";
    EXPECT_TRUE(eng::desktop::audioDeviceLikely({"", "", run.string(), snd.string()}));

    fs::remove(snd / "pcmC0D0p");
    // With the playback device gone as well, nothing is left to find. Clearing the lines first
    // makes the count below that of this open() alone.
    logs.clear();
    eng::desktop::MixerOutput out({"", "", run.string(), snd.string()});
    EXPECT_FALSE(out.open());
    // An assertion that stops the test, since the next line reads logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("no audio device, running silently"), std::string::npos) << logs[0];
}

}  // namespace
