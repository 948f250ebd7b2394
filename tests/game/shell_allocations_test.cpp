// What runs on every touch move and every second of a screen left alone is recorded and traced
// without allocating, in the same words as ever.
#include "../counted_new.h"
#include "engine/audio.h"
#include "game/arrival/LiftView.h"
#include "shell_support.h"

namespace shell_test {
namespace {

class QuietRecordsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
#if !defined(COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in this build";
#endif
        // The records full, as after a long run: from then on each drops its older half when
        // full, and the trace's buffer has grown.
        for (size_t i = 0; i < eng::Audio::kMaxCalls; ++i) eng::Audio::instance().resumeEffect(0);
        for (size_t i = 0; i < VelmoraRecordingSdk::kMaxCalls; ++i) Velmora::getBannerHeight();
        // Lines kept in room made beforehand, so that keeping them allocates nothing.
        lines.reserve(1 << 20);
        eng::trace::setSink([this](std::string_view line) {
            lines += line;
            lines += '\n';
        });
    }
    std::string lines;
};

TEST_F(QuietRecordsTest, AResumedLoopIsRecordedAndTracedWithoutCopyingItsName) {
    eng::Audio& audio = eng::Audio::instance();
    // Longer than a string keeps in itself.
    const unsigned id = audio.playEffect("a_looping_tool_sound.mp3", true);
    audio.pauseEffect(id);
    lines.clear();
    const long allocations = counted_new::during([&] {
        for (int i = 0; i < 1000; ++i) {
            audio.resumeEffect(id);
            audio.pauseEffect(id);
        }
        audio.resumeEffect(id + 1);  // an unknown id
    });
    EXPECT_EQ(allocations, 0);
    const std::string resume =
        "{\"t\":0.000,\"f\":0,\"ev\":\"sfx\",\"op\":\"resume\",\"id\":" + std::to_string(id) +
        ",\"file\":\"a_looping_tool_sound.mp3\"}\n";
    EXPECT_EQ(lines.substr(0, resume.size()), resume);
    const std::string unknown =
        "{\"t\":0.000,\"f\":0,\"ev\":\"sfx\",\"op\":\"resume\",\"id\":" + std::to_string(id + 1) +
        ",\"file\":\"\"}\n";
    EXPECT_EQ(lines.substr(lines.size() - unknown.size()), unknown);
    const auto& calls = audio.calls();
    EXPECT_EQ(calls[calls.size() - 2].op, "pause");
    EXPECT_EQ(calls[calls.size() - 2].file, "a_looping_tool_sound.mp3");
    EXPECT_EQ(calls.back().file, "");
}

TEST_F(QuietRecordsTest, AScreenLeftAloneAsksForTheBannerHeightWithoutAllocating) {
    bareEngine();
    whichlevelSelect = 2;
    charcterSelction = 1;
    run(&LiftView::createScene);
    seconds(10.0);  // the guests have come in and the hand shows the door
    lines.clear();
    EXPECT_EQ(counted_new::during([&] { seconds(10.0); }), 0);
    const std::string poll =
        ",\"ev\":\"ad\",\"call\":\"bannerHeight\",\"args\":[],\"answer\":\"0\"}\n";
    size_t polls = 0;
    for (size_t at = lines.find(poll); at != std::string::npos; at = lines.find(poll, at + 1)) {
        ++polls;
    }
    EXPECT_EQ(polls, 10u);
    EXPECT_EQ(lines.rfind("{\"t\":", 0), 0u);
}

}  // namespace
}  // namespace shell_test
