// The advertising bridge on its recording side, the banner fit and the sound action.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/action.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/SoundAction.h"
#include "game/shell/Level_Screen.h"
#include "shell_support.h"

namespace shell_test {
namespace {

using BridgeTest = ShellTest;

TEST_F(BridgeTest, EachOperationCallsItsJavaMethod) {
    // Twice the 1024 by 768 design size, so the icon box doubles too: centre (1024, 768), size 200
    // by 100, top left corner (924, 718).
    bareEngine({2048.f, 1536.f});
    // The lambdas capture nothing, so they convert to plain function pointers. Hiding the icon has
    // no Java method of its own: it is `showIconAd` again with a box of zero size.
    struct Case {
        void (*call)();
        const char* method;
        std::vector<int> args;
    };
    const Case cases[] = {
        {[] { Velmora::ShowOverlayAD(); }, "ShowAlertAD", {}},
        {[] { Velmora::showMoreApps(); }, "moreApps", {}},
        {[] { Velmora::showBannerAdsTop(); }, "bannerAdTop", {}},
        {[] { Velmora::showBannerAdsBottom(); }, "bannerAdBottom", {}},
        {[] { Velmora::hideBannerAds(); }, "hideBanner", {}},
        {[] { Velmora::showRectangleBanner(Velmora::kRectangleTop); }, "showRectangleBanner", {1}},
        {[] { Velmora::hideRectangleBanner(); }, "rectangleBannerHide", {}},
        {[] { Velmora::showInterstitialAds(); }, "interstitialAd", {}},
        {[] { Velmora::showRewardAds(); }, "RewardVideoAD", {}},
        // A design box centred at (512, 384), 100 by 50, on a frame twice the design size.
        {[] { Velmora::showIconAd(512.f, 384.f, 100.f, 50.f); },
         "showIconAd",
         {924, 718, 200, 100}},
        {[] { Velmora::hideIconAd(); }, "showIconAd", {0, 1536, 0, 0}},
        {[] { (void)Velmora::getBannerHeight(); }, "bannerHeight", {}},
        {[] { (void)Velmora::isOverlayADLoaded(); }, "isAlertLoaded", {}},
        {[] { (void)Velmora::isIconADLoaded(); }, "isIconLoaded", {}},
    };
    for (const Case& c : cases) {
        // The record is emptied first, so that each operation must account for exactly one call.
        ads->clearCalls();
        c.call();
        // Asserted, not just expected, because the next lines read the first element.
        ASSERT_EQ(ads->calls().size(), 1u) << c.method;
        EXPECT_EQ(ads->calls()[0].method, c.method);
        EXPECT_EQ(ads->calls()[0].args, c.args) << c.method;
    }
}

TEST_F(BridgeTest, CallsAppearInTheTraceUnderTheirJavaNames) {
    bareEngine();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);
    // The answer has to be set before the height is asked for, since the trace line records both
    // together.
    ads->setBannerAnswer("50");
    EXPECT_EQ(Velmora::getBannerHeight(), 50);
    // Each call writes one line, so the last two are the rectangle banner and then the height. The
    // size is asserted before indexing from the end.
    ASSERT_GE(trace.size(), 2u);
    const std::string& rect = trace[trace.size() - 2];
    const std::string& height = trace.back();
    EXPECT_NE(rect.find("\"ev\":\"ad\",\"call\":\"showRectangleBanner\",\"args\":[1]"),
              std::string::npos)
        << rect;
    EXPECT_NE(height.find("\"call\":\"bannerHeight\",\"args\":[],\"answer\":\"50\""),
              std::string::npos)
        << height;
}

TEST_F(BridgeTest, BannerHeightIsReadLikeAStream) {
    struct Case {
        const char* text;
        int height;
    };
    // Leading blanks are skipped, a sign is accepted and reading stops at the first character that
    // is no digit: "50px" gives 50. Text with no number in front gives 0.
    const Case cases[] = {{"50", 50}, {"50px", 50}, {"  \t50", 50}, {"-3", -3}, {"+7", 7},
                          {"", 0},    {"   ", 0},   {"abc", 0},     {"x50", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Velmora::parseBannerHeight(c.text), c.height) << '"' << c.text << '"';
    }
}

TEST_F(BridgeTest, ALongRunKeepsTheLatestCalls) {
    eng::trace::setSink(nullptr);  // only the record counts here
    // Ten calls over the limit, enough to force old ones out of the record.
    const size_t n = VelmoraRecordingSdk::kMaxCalls + 10;
    for (size_t i = 0; i < n; ++i) (void)Velmora::getBannerHeight();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);
    const auto& calls = ads->calls();
    EXPECT_LE(calls.size(), VelmoraRecordingSdk::kMaxCalls);
    // The record may drop old calls in a batch, so the test accepts a size from half the limit up
    // to the limit. What has to hold is that the newest calls survive in their order.
    EXPECT_GE(calls.size(), VelmoraRecordingSdk::kMaxCalls / 2);
    EXPECT_EQ(calls.back().method, "showRectangleBanner");
    EXPECT_EQ(calls[calls.size() - 2].method, "bannerHeight");
}

TEST_F(BridgeTest, LoadedOnlyForExactlyYes) {
    // Case and trailing blanks matter: "yes" and "YES " both count as not loaded, as does an empty
    // answer.
    for (const char* text : {"YES", "yes", "YES ", "NO", ""}) {
        ads->setLoadedAnswer(text);
        EXPECT_EQ(Velmora::isOverlayADLoaded(), std::string(text) == "YES") << text;
        EXPECT_EQ(Velmora::isIconADLoaded(), std::string(text) == "YES") << text;
    }
}

TEST_F(BridgeTest, WithoutAnSdkSideEveryCallDoesNothing) {
    // With no side installed the calls must still return, with 0 for the height and false for the
    // loaded questions.
    Velmora::setSdk(nullptr);
    Velmora::showBannerAdsTop();
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    EXPECT_FALSE(Velmora::isOverlayADLoaded());
    EXPECT_FALSE(Velmora::isIconADLoaded());
    // The recording side this pointer referred to was replaced above, so the fixture must not
    // reach through it any more.
    ads = nullptr;
}

// Notes each callback as 1, 2 or 3 together with the thread it ran on. The two lists grow in step,
// so an entry in one belongs to the same index in the other.
class CountingListener : public VelmoraRewardListener {
  public:
    void onRewardAdLoaded() override { record(1); }
    void onRewardAdFailedToLoad() override { record(2); }
    void onUserEarnedReward() override { record(3); }
    void record(int what) {
        heard.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> heard;
    std::vector<std::thread::id> threads;
};

// The Java VM loading the library installs its side on a thread of its own, maybe while the
// main thread is inside a call: that call finishes on the side it started with, which goes
// once the call is over.
TEST_F(BridgeTest, ASideSwappedDuringACallLivesUntilTheCallReturns) {
    // A side that gets itself replaced in the middle of its own call. Its destructor reports
    // through flags in the test, since the object's own members are gone by the time the test
    // looks.
    struct Swapped : VelmoraSdk {
        Swapped(bool* gone, bool* goneInCall) : gone_(gone), goneInCall_(goneInCall) {}
        ~Swapped() override { *gone_ = true; }
        bool callVoid(const char*, const char*, std::initializer_list<int>) override {
            // The join makes sure the swap is complete before the flag is read. It also means
            // `setSdk` may not wait for the running call: the two would then wait for each other
            // for good.
            std::thread loader([] { Velmora::setSdk(std::make_unique<VelmoraRecordingSdk>()); });
            loader.join();
            // Reads this side's members: freed by the swap, this would be a use after free.
            *goneInCall_ = *gone_;
            return true;
        }
        std::optional<std::string> callString(const char*, const char*) override { return ""; }
        bool* gone_;
        bool* goneInCall_;
    };
    // `goneInCall` starts as true, so the test fails too if `callVoid` is not reached at all.
    bool gone = false, goneInCall = true;
    Velmora::setSdk(std::make_unique<Swapped>(&gone, &goneInCall));
    Velmora::showMoreApps();
    EXPECT_FALSE(goneInCall);
    // After the call has returned nothing keeps the old side alive, so its destructor must have
    // run by now.
    EXPECT_TRUE(gone);
    EXPECT_NE(dynamic_cast<VelmoraRecordingSdk*>(Velmora::sdk()), nullptr);
}

TEST_F(BridgeTest, RewardCallbacksReachTheListenerOnTheMainThread) {
    bareEngine();
    d.runWithScene(eng::Scene::create());
    CountingListener listener;
    Velmora::setVelmoraRewardListener(&listener);
    EXPECT_EQ(velmoraRewardListener, &listener);
    // Posts from a foreign thread, as an SDK would. Joining first proves that the events are
    // already queued when the listener is found still empty.
    std::thread sdk([] {
        Velmora::postRewardEvent(Velmora::RewardEvent::Loaded);
        Velmora::postRewardEvent(Velmora::RewardEvent::FailedToLoad);
        Velmora::postRewardEvent(Velmora::RewardEvent::EarnedReward);
    });
    sdk.join();
    EXPECT_TRUE(listener.heard.empty());
    // Queued events are delivered during a frame, in the order they were posted and on the thread
    // that runs the frame.
    frames(1);
    EXPECT_EQ(listener.heard, std::vector<int>({1, 2, 3}));
    for (auto id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());

    // The listener lives on this test's stack, so it has to be unregistered before it goes. An
    // event posted afterwards is dropped and the count stays at 3.
    Velmora::removeVelmoraRewardListener();
    EXPECT_EQ(velmoraRewardListener, nullptr);
    Velmora::postRewardEvent(Velmora::RewardEvent::Loaded);
    frames(1);
    EXPECT_EQ(listener.heard.size(), 3u);
}

// The banner fit on a device 1000 pixels high.
class BannerFitTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A height of 1000 keeps the sums easy: a banner of 100 pixels leaves (1000 - 100) / 1000
        // = 0.9.
        bareEngine({1500.f, 1000.f});
    }
};

TEST_F(BannerFitTest, SqueezesOnceTheFirstSecondABannerIsReported) {
    run(&Level_Screen::createScene);
    auto* l = layer<Level_Screen>();
    EXPECT_EQ(l->getScaleY(), 1.f);
    EXPECT_EQ(l->getAnchorPoint(), (eng::Vec2{0.5f, 0.f}));
    // Three requests by 2.5 s: one while the screen is built, then one at each full second. No
    // banner is reported yet, so the scale stays 1.
    seconds(2.5);
    EXPECT_EQ(l->getScaleY(), 1.f);
    EXPECT_EQ(adCount("bannerHeight"), 3);
    ads->setBannerAnswer("100");
    // The request at 3 s is the first to see the 100 pixels.
    seconds(0.5);
    EXPECT_FLOAT_EQ(l->getScaleY(), 0.9f);
    EXPECT_EQ(l->getScaleX(), 1.f);
    // Taken into account, this would give 0.7. The scale must stay at 0.9, because the first
    // squeeze is final.
    ads->setBannerAnswer("300");
    seconds(3.0);
    EXPECT_FLOAT_EQ(l->getScaleY(), 0.9f);
    EXPECT_EQ(adCount("bannerHeight"), 4);  // a squeezed screen asks no more
    // The bottom edge stays; the top 100 pixels show no scene.
    EXPECT_FLOAT_EQ(l->convertToWorldSpace({0.f, 0.f}).y, 0.f);
    EXPECT_FLOAT_EQ(l->convertToWorldSpace({0.f, 768.f}).y, 768.f * 0.9f);
}

TEST_F(BannerFitTest, AScreenBuiltAfterTheBannerIsSqueezedBeforeItsFirstFrame) {
    ads->setBannerAnswer("250");
    run(&Level_Screen::createScene);
    EXPECT_FLOAT_EQ(layer<Level_Screen>()->getScaleY(), 0.75f);
}

TEST_F(BannerFitTest, OnlyAStripInsideTheScreenCountsAsABanner) {
    struct Case {
        const char* answer;
        float scale;
    };
    // Only heights above 0 and below 1000 squeeze: 999 still gives 0.001, while 1000 would leave
    // nothing and is ignored. The anchor moves to the bottom centre in all cases, squeezed or not.
    const Case cases[] = {{"abc", 1.f},  {"", 1.f},     {"0", 1.f},      {"-3", 1.f},
                          {"1000", 1.f}, {"5000", 1.f}, {"999", 0.001f}, {"1", 0.999f}};
    for (const Case& c : cases) {
        auto node = eng::Node::create();
        ads->setBannerAnswer(c.answer);
        GetBannerHeight(node.get());
        EXPECT_NEAR(node->getScaleY(), c.scale, 1e-6f) << c.answer;
        EXPECT_EQ(node->getAnchorPoint(), (eng::Vec2{0.5f, 0.f})) << c.answer;
    }
}

TEST_F(BannerFitTest, NoDeviceHeightMeansNoSqueeze) {
    // With a height of 0 there is no share to work out, and dividing by it would give no usable
    // scale, so the node must stay at 1.
    Device_Resosultion_Height = 0.f;
    ads->setBannerAnswer("100");
    auto node = eng::Node::create();
    GetBannerHeight(node.get());
    EXPECT_EQ(node->getScaleY(), 1.f);
}

TEST_F(BannerFitTest, TapsStayOnTargetOnASqueezedScreen) {
    ads->setBannerAnswer("100");
    run(&Level_Screen::createScene);
    frames(1);
    // The home button at (111.77, 711.6) of the layer now stands lower on the screen.
    tap({111.77f, 711.6f * 0.9f});
    EXPECT_EQ(screen(), "MainScreen");
}

// Sound lengths for the sound-action tests.
class Lengths : public eng::AudioOutput {
  public:
    // Looks for the file name within the path, as the audio side may pass a longer path than the
    // test gave. Any other sound is reported as -1.
    double effectLength(const std::string& path) override {
        if (path.find("sa_long.mp3") != std::string::npos) return 2.0;
        if (path.find("sa_short.mp3") != std::string::npos) return 0.2;
        return -1.0;
    }
};

// Runs real sound actions on a node of a running scene, with sound files made for the test and an
// output that reports fixed lengths: 2 s for the long sound and 0.2 s for the short.
class SoundActionTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        // Two sound files whose lengths the output below reports.
        dir = std::filesystem::temp_directory_path() /
              ("bellhop_sound_action_" + std::to_string(getpid()));
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        std::filesystem::create_directories(dir);
        // The content is no audio. The files only have to exist, as their lengths come from
        // `lengths`.
        for (const char* f : {"sa_long.mp3", "sa_short.mp3"}) std::ofstream(dir / f) << "sound";
        eng::Assets::setRoot(dir.string());
        eng::Assets::reload();
        eng::Audio::instance().setOutput(&lengths);
        auto scene = eng::Scene::create();
        node = scene->addChild(eng::Node::create());
        d.runWithScene(std::move(scene));
        frames(1);
    }
    void TearDown() override {
        // The output is a member of this fixture, so it is detached before the fixture is
        // destroyed.
        eng::Audio::instance().setOutput(nullptr);
        ShellTest::TearDown();
        // The asset root is shared by the whole process, so it goes back to the real assets for
        // later tests, and before the temporary folder is removed.
        eng::Assets::setRoot(BELLHOP_ASSET_DIR);
        eng::Assets::reload();
        std::filesystem::remove_all(dir);
    }
    eng::Audio::State state(unsigned id) const { return eng::Audio::instance().effectState(id); }
    Lengths lengths;
    std::filesystem::path dir;
    eng::Node* node = nullptr;
};

TEST_F(SoundActionTest, BesideAMoveALongSoundIsCutAndAShortOnePlaysWhole) {
    auto longSound = SoundAction::create("sa_long.mp3", 0.5f);
    auto shortSound = SoundAction::create("sa_short.mp3", 0.5f);
    // `runAction` takes the actions over, so plain pointers are kept to look at them while they
    // run.
    SoundAction* l = longSound.get();
    SoundAction* s = shortSound.get();
    EXPECT_EQ(l->getID(), 0u);
    node->runAction(eng::Spawn::create(eng::MoveBy::create(0.5f, {100.f, 0.f}),
                                       std::move(longSound), std::move(shortSound)));
    frames(1);
    ASSERT_NE(l->getID(), 0u);
    EXPECT_EQ(l->getFileName(), "sa_long.mp3");
    EXPECT_EQ(state(l->getID()), eng::Audio::State::Playing);
    // Copied because the action may be gone once the spawn ends at 0.5 s; the id can still be
    // asked about then.
    const unsigned longId = l->getID();
    // After 0.3 s the 0.2 s sound is over, yet the spawn is still running, so `s` may be read.
    seconds(0.3);
    EXPECT_EQ(state(s->getID()), eng::Audio::State::None);  // ended by itself
    EXPECT_EQ(state(longId), eng::Audio::State::Playing);
    seconds(0.2);
    EXPECT_EQ(state(longId), eng::Audio::State::None);
    const auto& calls = eng::Audio::instance().calls();
    ASSERT_FALSE(calls.empty());
    // The long sound would last 2 s, so at 0.5 s it has to be stopped by the action. The last
    // audio call shows that this happened.
    EXPECT_EQ(calls.back().op, "stop");
}

TEST_F(SoundActionTest, InASequenceItStartsWhenReachedAndTheNextStepWaitsForIt) {
    bool after = false;
    auto sound = SoundAction::create("sa_short.mp3", 0.5f);
    SoundAction* s = sound.get();
    node->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), std::move(sound),
                                          eng::CallFunc::create([&] { after = true; })));
    // Just before the 1 s delay ends; an id of 0 means the sound has not been started yet.
    seconds(0.95);
    EXPECT_EQ(s->getID(), 0u);
    seconds(0.1);
    EXPECT_NE(s->getID(), 0u);
    EXPECT_EQ(playedCount("sa_short.mp3"), 1);
    // At 1.45 s the 0.2 s sound has long ended, but the next step waits for the action's full 0.5
    // s and runs only after 1.5 s.
    seconds(0.4);
    EXPECT_FALSE(after);
    seconds(0.1);
    EXPECT_TRUE(after);
}

TEST_F(SoundActionTest, StoppingTheNodesActionsStopsTheSoundAtOnce) {
    auto sound = SoundAction::create("sa_long.mp3", 1.5f);
    SoundAction* s = sound.get();
    node->runAction(std::move(sound));
    seconds(0.2);
    // Taken while the action still runs, as stopping the node's actions may destroy it. At 0.2 s
    // neither the 1.5 s action nor the 2 s sound could have ended by itself.
    const unsigned id = s->getID();
    EXPECT_EQ(state(id), eng::Audio::State::Playing);
    node->stopAllActions();
    EXPECT_EQ(state(id), eng::Audio::State::None);
}

TEST_F(SoundActionTest, CloneAndReversePlayTheirOwnCopy) {
    auto original = SoundAction::create("sa_long.mp3", 0.5f);
    SoundAction* o = original.get();
    node->runAction(std::move(original));
    frames(1);
    std::vector<std::unique_ptr<eng::Action>> copies;
    copies.push_back(o->clone());
    // For a sound, reversing means the same as cloning: same file, same duration, and not started
    // yet.
    copies.push_back(o->reverse());
    for (auto& copy : copies) {
        auto* c = dynamic_cast<SoundAction*>(copy.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getID(), 0u);
        EXPECT_EQ(c->getFileName(), "sa_long.mp3");
        EXPECT_FLOAT_EQ(c->getDuration(), 0.5f);
        node->runAction(std::move(copy));
        frames(1);
        EXPECT_NE(c->getID(), 0u);
        // The original is still within its 0.5 s after these few frames, so its id can be
        // compared. A copy gets a sound of its own and does not take over the running one.
        EXPECT_NE(c->getID(), o->getID());
    }
}

TEST_F(SoundActionTest, ARefusedDurationGivesNoAction) {
    // A negative duration yields null, which callers have to expect; a duration of 0 is accepted.
    EXPECT_EQ(SoundAction::create("sa_long.mp3", -1.f), nullptr);
    EXPECT_NE(SoundAction::create("sa_long.mp3", 0.f), nullptr);
}

}  // namespace
}  // namespace shell_test
