// The timed shapes the activity screens share, on a bare screen: slide, jump in place, squash,
// celebration and the drag with its snap back.
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// Filled by addHintLayer as the screen is built; the tests reach the hint hand through it.
Hand_Indication* g_hint = nullptr;

// A screen with a hint layer and one sprite, which lets the shapes in steps run on a real
// ActivityView with no game step around them.
class Bench : public ActivityView {
  public:
    static std::unique_ptr<Bench> create() { return eng::createNode<Bench>(); }
    const char* screenClass() const override { return "Bench"; }
    bool init() override {
        if (!eng::Layer::init() || !addHintLayer(g_hint)) return false;
        item = addChild(eng::Sprite::create("CloseNormal.png"));
        item->setPosition(kStart);
        return true;
    }
    static constexpr eng::Vec2 kStart{200.f, 300.f};
    eng::Sprite* item = nullptr;
};

class ShapesTest : public ShellTest {
  protected:
    // The frame between run and layer lets the new scene come in before it is looked up. Sounds
    // from the start are cleared last, as several tests compare the whole list of plays.
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&makeScreenScene<Bench>);
        frames(1);
        bench = layer<Bench>();
        ASSERT_NE(bench, nullptr);
        clearRecords();
    }
    eng::Vec2 at() const { return bench->item->getPosition(); }
    Bench* bench = nullptr;
};

// The delay holds back the sound as well as the move. The sound is heard by 0.55 s, and by 0.75 s
// the item stands at 200 - 100, 300 + 50 and the call-back has run.
TEST_F(ShapesTest, SlideWaitsSoundsMovesAndCallsBackAtItsEnd) {
    int ended = 0;
    steps::slideBy(bench->item, {-100.f, 50.f},
                   {.delay = 0.5f, .sound = true, .then = [&] { ++ended; }});
    seconds(0.45);
    EXPECT_EQ(at(), Bench::kStart);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 1);
    EXPECT_EQ(ended, 0);
    seconds(0.2);
    EXPECT_EQ(at(), (eng::Vec2{100.f, 350.f}));
    EXPECT_EQ(ended, 1);
    seconds(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 1);
}

TEST_F(ShapesTest, SlideCanHoldItsCallBackAfterTheMoveHasEnded) {
    int ended = 0;
    // The move is over by 0.45 s, yet the call-back waits for the hold of 0.3 s and comes between
    // 0.45 and 0.55 s after the start.
    steps::slideBy(bench->item, {10.f, 0.f}, {.then = [&] { ++ended; }, .hold = 0.3f});
    seconds(0.45);
    EXPECT_EQ(at(), (eng::Vec2{210.f, 300.f}));
    EXPECT_EQ(ended, 0);
    seconds(0.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(ShapesTest, SlideToOvershootsWithBackOutAndRunsStraightWithoutIt) {
    struct Case {
        bool eased;
        bool beyondHalfway;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        bench->item->setPosition(Bench::kStart);
        steps::slideTo(bench->item, {400.f, 300.f}, {.time = 1.f, .eased = c.eased});
        // The middle of 200 to 400 is 300; the bound of 320 leaves the straight move some room for
        // a frame more or less.
        seconds(0.5);
        // Back-out is well past the middle at half time; the straight move is on it.
        EXPECT_EQ(at().x > 320.f, c.beyondHalfway) << at().x;
        seconds(0.55);
        EXPECT_EQ(at(), (eng::Vec2{400.f, 300.f}));
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(ShapesTest, JumpInPlaceRisesByItsHeightAndLandsWhereItStarted) {
    struct Case {
        float time, height;
        int jumps;
        // The time divided by twice the jumps: 1 s with 2 jumps gives 0.25 s.
        float topAt;  // seconds to the first top
    };
    for (const Case c :
         {Case{0.5f, 100.f, 1, 0.25f}, Case{0.3f, 50.f, 1, 0.15f}, Case{1.f, 100.f, 2, 0.25f}}) {
        // The 0.5 s case calls it without arguments and so fixes the defaults: 0.5 s, a height of
        // 100 and one jump.
        bench->item->runAction(c.time == 0.5f ? steps::jumpInPlace()
                                              : steps::jumpInPlace(c.time, c.height, c.jumps));
        seconds(c.topAt);
        EXPECT_NEAR(at().y, Bench::kStart.y + c.height, 2.f);
        EXPECT_FLOAT_EQ(at().x, Bench::kStart.x);
        seconds(c.time - c.topAt + 0.05);
        EXPECT_EQ(at(), Bench::kStart);
    }
}

TEST_F(ShapesTest, SquashTakesSixScaleStepsOfATenthOfASecond) {
    const float want[6][2] = {{0.8f, 1.f},  {1.f, 0.8f}, {1.f, 1.f},
                              {1.1f, 0.9f}, {0.9f, 1.f}, {1.f, 1.f}};
    auto squash = steps::squash();
    // Read before runAction, which takes the action over.
    EXPECT_FLOAT_EQ(squash->getDuration(), 0.6f);
    bench->item->runAction(std::move(squash));
    for (const auto& w : want) {
        // Six frames are a tenth of a second, so every row of want is read at the end of its step.
        frames(6);
        EXPECT_NEAR(bench->item->getScaleX(), w[0], 1e-4);
        EXPECT_NEAR(bench->item->getScaleY(), w[1], 1e-4);
    }
    EXPECT_EQ(bench->item->getNumberOfRunningActions(), 0);
}

TEST_F(ShapesTest, CelebrationCheersAndKeepsItsBurstAboveTheScreen) {
    eng::ParticleSystem* burst = steps::celebrate(bench);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(played(), std::vector<std::string>{"cheer.mp3"});
    EXPECT_EQ(burst->getParent(), bench);
    EXPECT_EQ(burst->file(), "paperparticle.plist");
    EXPECT_EQ(burst->getPosition(), (eng::Vec2{512.f, 1024.f}));
    EXPECT_FLOAT_EQ(burst->getScale(), 1.f);
    EXPECT_EQ(burst->getLocalZOrder(), 22);
    EXPECT_TRUE(burst->isActive());
    // The burst must still be on the screen after half a minute: it does not remove itself in that
    // time.
    seconds(30);
    EXPECT_EQ(burst->getParent(), bench);
}

TEST_F(ShapesTest, PickRemembersThePlaceLocksAndPutsTheHandAway) {
    g_hint->TapEffect({600.f, 600.f}, 0.f, 1.f, -1, 0);
    bench->item->setPosition(320.f, 240.f);
    steps::pickItem(*bench, bench->item);
    EXPECT_EQ(played(), std::vector<std::string>{"tapbutton.mp3"});
    EXPECT_EQ(bench->touchLock, 1);
    EXPECT_EQ(bench->toolHome, (eng::Vec2{320.f, 240.f}));
    EXPECT_EQ(g_hint->Hand->getPosition(), Hand_Indication::kFarPoint);

    // The hand is shown again because the first pick sent it to kFarPoint. The false in the next
    // call leaves it where it is.
    g_hint->TapEffect({600.f, 600.f}, 0.f, 1.f, -1, 0);
    steps::pickItem(*bench, bench->item, "machine_button.mp3", false);
    EXPECT_EQ(played().back(), "machine_button.mp3");
    EXPECT_EQ(g_hint->Hand->getPosition(), (eng::Vec2{600.f, 600.f}));
}

TEST_F(ShapesTest, DropTestIsTheItemsBoxMeetingTheTarget) {
    const eng::Rect box = bench->item->getBoundingBox();
    struct Case {
        eng::Rect target;
        bool meets;
    };
    // Edges that touch count as meeting: a target beginning exactly at the box's right side is
    // reached, one half a unit further is not.
    for (const Case c :
         {Case{{box.getMaxX(), box.getMinY(), 10.f, 10.f}, true},
          Case{{box.getMaxX() + 0.5f, box.getMinY(), 10.f, 10.f}, false},
          Case{{0.f, 0.f, 1024.f, 768.f}, true}, Case{{10000.f, 10000.f, 60.f, 80.f}, false}}) {
        EXPECT_EQ(steps::reaches(bench->item, c.target), c.meets);
    }
}

TEST_F(ShapesTest, ReleaseSendsTheItemBackToWhereItWasTakenAndUnlocksHalfASecondLater) {
    struct Case {
        steps::Back ease;
        bool nearStartAtQuarter;  // back-in first pulls away from home
    };
    for (const Case c : {Case{steps::Back::BackIn, true}, Case{steps::Back::Linear, false}}) {
        bench->item->setPosition(300.f, 300.f);  // moved since its first place
        // The home is taken at the pick, so the item must return to 300, 300 and not to kStart.
        steps::pickItem(*bench, bench->item);
        bench->item->setPosition(700.f, 300.f);  // carried
        clearRecords();
        int back = 0;
        eng::Vec2 whenBack;
        steps::returnItem(*bench, bench->item, c.ease, [&] {
            ++back;
            whenBack = at();
        });
        EXPECT_EQ(played(), std::vector<std::string>{"return_tool.mp3"});
        // Home is 300 and the item is let go at 700. The straight way back has used 0.15 of about
        // 0.5 s, so it is near 700 - 0.3 x 400 = 580, below 640; back-in is still above it.
        seconds(0.15);
        EXPECT_EQ(at().x > 640.f, c.nearStartAtQuarter) << at().x;
        EXPECT_EQ(back, 0);
        seconds(0.3);
        EXPECT_EQ(bench->touchLock, 1);
        seconds(0.1);
        EXPECT_EQ(back, 1);
        EXPECT_EQ(whenBack, (eng::Vec2{300.f, 300.f}));
        EXPECT_EQ(bench->touchLock, 0);
    }
}

TEST_F(ShapesTest, CompanionGoesBackBesideTheItemWithoutSoundOrUnlock) {
    // Set by hand, so that an unlock by returnAlong would show.
    bench->touchLock = 1;
    steps::returnAlong(bench->item, {50.f, 60.f}, steps::Back::BackIn);
    seconds(0.6);
    EXPECT_EQ(at(), (eng::Vec2{50.f, 60.f}));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(bench->touchLock, 1);
}

}  // namespace
}  // namespace shell_test
