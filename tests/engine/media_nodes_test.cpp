// Particle systems, skeleton actors, the render texture and the wave effect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/effects.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "media_support.h"
#include "timing_support.h"

namespace {

using eng::ParticleSystem;
using eng::SkeletonActor;

// The base set-up resets the engine and clears the captured trace before each test, so the log
// counts below cover one test's own work. Tests that step time call runScene() first and keep raw
// pointers to nodes the scene owns.
class MediaNodes : public media_test::MediaTest {
  protected:
    // A scene pushed over the running one, so that the running one stands still.
    void pushCover() {
        eng::Director::instance().pushScene([] { return eng::Scene::create(); });
        // Running a frame here means that a value the caller reads afterwards already belongs to
        // the covered state, so a change made during the switch is not mistaken for time running
        // on.
        frames(1);
    }
};

// --- particles ---

TEST_F(MediaNodes, ParticleFilesAreReadOrGiveALoggedDefaultBurst) {
    struct Case {
        const char* file;
        bool fromFile;
        const char* logged;  // text of the log line, or nullptr
    };
    const Case cases[] = {
        {"media_burst.plist", true, nullptr},
        {"media_endless.plist", true, nullptr},
        {"media_missing.plist", false, "missing asset"},
        {"media_broken.plist", false, "malformed particle file"},
        {"media_bad_number.plist", false, "malformed particle file"},
        {"media_no_dict.plist", false, "malformed particle file"},
        {"media_not_a_png.png", false, "malformed particle file"},
    };
    // The fallback is compared with a default-constructed Config instead of written numbers, so
    // these checks follow a change of the engine's defaults.
    const ParticleSystem::Config defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto p = ParticleSystem::create(c.file);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->file(), c.file);
        EXPECT_EQ(p->config().fromFile, c.fromFile);
        EXPECT_TRUE(p->isActive());
        if (!c.fromFile) {
            EXPECT_EQ(p->getDuration(), defaults.duration);
            EXPECT_EQ(p->config().maxParticles, defaults.maxParticles);
        }
        if (c.logged) {
            // Both parts must stand in the same trace line, so a message about another file does
            // not count towards this one.
            EXPECT_EQ(countLines({c.logged, c.file}), 1);
            // Once per file, however often it is used.
            ParticleSystem::create(c.file);
            EXPECT_EQ(countLines({c.logged, c.file}), 1);
        } else {
            // A file that reads well must not be named in any trace line, whatever the message.
            EXPECT_EQ(countLines({c.file}), 0);
        }
    }
}

// Numbers that read but are no finite value make the file malformed too.
TEST_F(MediaNodes, ParticleFilesWithNonFiniteNumbersGiveTheDefaultBurst) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"maxParticles", "nan"},
                          {"maxParticles", "inf"},
                          {"duration", "-inf"},
                          {"particleLifespan", "NAN"}};
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("bellhop_particles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const ParticleSystem::Config defaults;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // Each case gets a name of its own, odd0.plist to odd3.plist. The malformed line is logged
        // once per file, so under one shared name the count of 1 below would say nothing about the
        // later cases.
        const std::string file = (dir / ("odd" + std::to_string(n++) + ".plist")).string();
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before create() reads it.
        std::ofstream(file) << "<plist><dict><key>" << c.key << "</key><real>" << c.value
                            << "</real></dict></plist>";
        auto p = ParticleSystem::create(file);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->config().fromFile);
        EXPECT_EQ(p->config().maxParticles, defaults.maxParticles);
        EXPECT_EQ(p->getDuration(), defaults.duration);
        EXPECT_EQ(p->config().life, defaults.life);
        EXPECT_EQ(countLines({"malformed particle file", file}), 1);
    }
    std::filesystem::remove_all(dir);
}

// A count too large for any burst is held to the largest one rather than overflowing an int.
TEST_F(MediaNodes, AHugeParticleCountIsHeldToTheLargest) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("bellhop_many_" + std::to_string(::getpid()) + ".plist");
    std::ofstream(file) << "<plist><dict><key>maxParticles</key><real>1e20</real></dict></plist>";
    auto p = ParticleSystem::create(file.string());
    ASSERT_NE(p, nullptr);
    // Unlike nan or inf, 1e20 is a finite number, so the file still counts as read and only the
    // count is lowered.
    EXPECT_TRUE(p->config().fromFile);
    EXPECT_EQ(p->config().maxParticles, 100000);
    std::filesystem::remove(file);
}

TEST_F(MediaNodes, ParticleFileValuesAreTaken) {
    auto p = ParticleSystem::create("media_burst.plist");
    const ParticleSystem::Config& c = p->config();
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.life, 0.75f);
    EXPECT_FLOAT_EQ(c.angle, 45.f);
    EXPECT_FLOAT_EQ(c.startColor[3], 0.5f);
    EXPECT_FLOAT_EQ(c.gravityY, -300.f);
    EXPECT_EQ(c.textureFile, "media_spark.png");
    // Keys the engine does not use leave the defaults alone.
    EXPECT_FLOAT_EQ(c.speed, ParticleSystem::Config{}.speed);
    // A duration of -1 means emission without an end: the next test runs this file for 660 frames
    // and finds it still active.
    EXPECT_FLOAT_EQ(ParticleSystem::create("media_endless.plist")->getDuration(), -1.f);
}

TEST_F(MediaNodes, ParticleSystemEndsAfterItsDurationAndStaysInItsScene) {
    eng::Scene* scene = runScene();
    auto* burst = scene->addChild(ParticleSystem::create("media_missing.plist"));
    auto* endless = scene->addChild(ParticleSystem::create("media_endless.plist"));
    // The missing file gives the default burst. Setting the duration here frees the frame counts
    // below from that default: at 1/60 s a frame, 1 s ends on frame 60, and frame 59 is still
    // inside it.
    burst->setDuration(1.f);
    frames(59);
    EXPECT_TRUE(burst->isActive());
    // While the system emits, emissionEnd() reads -1; afterwards it holds the elapsed time at
    // which emission ended, whether by running out or by stopSystem().
    EXPECT_EQ(burst->emissionEnd(), -1.f);
    frames(1);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->emissionEnd(), 1.f);
    frames(600);
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_TRUE(endless->isActive());

    // Stopped, it waits; a reset starts it over from the beginning.
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(burst->elapsed(), 0.f);
    EXPECT_EQ(burst->resetCount(), 1);
    EXPECT_EQ(burst->emissionEnd(), -1.f);
    frames(30);
    burst->stopSystem();
    EXPECT_FALSE(burst->isActive());
    EXPECT_NEAR(burst->emissionEnd(), 0.5f, 1e-4f);
    frames(30);
    EXPECT_NEAR(burst->emissionEnd(), 0.5f, 1e-4f);
    EXPECT_NEAR(burst->elapsed(), 1.f, 1e-4f);  // what is in the air goes on
    // The reset gives back the whole second, not the half left over at the stop, and the duration
    // set above survives it: active after 59 frames, over after 60.
    burst->resetSystem();
    frames(59);
    EXPECT_TRUE(burst->isActive());
    frames(1);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->resetCount(), 2);
}

// A system is finished once it emits no more and its last particle has lived its longest life
// (its life and the whole variance); a stopped endless one draws nothing more at once.
TEST_F(MediaNodes, ABurstIsFinishedWhenItsLastParticleIsGone) {
    struct Case {
        const char* file;
        int stopAt;  // frame of stopSystem, or -1
        int stillAt, finishedAt;
    };
    // The end is the duration plus the longest life, in frames of 1/60 s: 0.25 + 0.75 = 1 s is
    // frame 60, and 0.5 + 0.5 + 0.25 = 1.25 s is frame 75. The checks stand a little to either
    // side, so rounding in the summed time cannot tip them. Stopping the varied system at frame 6
    // leaves its expected frames unchanged. The endless one must be finished straight after
    // stopSystem() on frame 30, with no further frame run.
    const Case cases[] = {
        {"media_burst.plist", -1, 58, 62},        // 0.25 s, life 0.75
        {"media_varied_life.plist", -1, 74, 78},  // 0.5 s, life 0.5 +- 0.25
        {"media_varied_life.plist", 6, 74, 78},   // what was sent out still flies
        {"media_endless.plist", 30, 29, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " stopped at " + std::to_string(c.stopAt));
        // Each case starts on a reset director, with the view set again as in the base set-up, so
        // that the frames counted below are the new scene's own.
        eng::Director::instance().reset();
        eng::Director::instance().setOpenGLView(eng::GLView::create("media"));
        eng::Scene* scene = runScene();
        auto* burst = scene->addChild(ParticleSystem::create(c.file));
        // Here f counts frames already run: the frame comes first, then the stop, then the check.
        // A stop at frame 6 therefore comes after six whole steps.
        for (int f = 1; f <= c.finishedAt; ++f) {
            frames(1);
            if (f == c.stopAt) burst->stopSystem();
            if (f == c.stillAt) {
                EXPECT_FALSE(burst->finished());
            }
        }
        EXPECT_TRUE(burst->finished());
        EXPECT_FALSE(burst->isActive());
    }
}

// A finished burst stands still and costs nothing per frame, in its scene; a restart, even from
// an action, steps it again in that very frame, as before it finished.
TEST_F(MediaNodes, AFinishedBurstStandsStillUntilItStartsAgain) {
    eng::Scene* scene = runScene();
    auto* burst = scene->addChild(ParticleSystem::create("media_burst.plist"));
    // The burst needs 60 frames to emit for 0.25 s and let its last particle live 0.75 s, so 70
    // leave a margin.
    frames(70);
    ASSERT_TRUE(burst->finished());
    const float at = burst->elapsed();
    frames(100);
    EXPECT_EQ(burst->elapsed(), at);
    EXPECT_EQ(burst->getParent(), scene);
    scene->runAction(eng::CallFunc::create([burst] { burst->resetSystem(); }));
    frames(1);
    EXPECT_TRUE(burst->isActive());
    // Had the restarted burst been stepped only from the next frame on, elapsed() would read 0
    // here.
    EXPECT_NEAR(burst->elapsed(), 1.f / 60.f, 1e-6f);
    frames(14);
    EXPECT_FALSE(burst->isActive());  // its 0.25 s are over on the 15th frame
    // Emission is over, but the particles live for up to 0.75 s more, so the system must still be
    // stepped.
    EXPECT_FALSE(burst->finished());

    // Thousands of finished bursts cost a frame what three do.
    std::vector<ParticleSystem*> bursts;
    // The scene owns the bursts; the vector only points at them, so that most can be taken out
    // again below.
    for (int i = 0; i < 3000; ++i)
        bursts.push_back(scene->addChild(ParticleSystem::create("media_burst.plist")));
    frames(70);
    auto hundredFrames = [] { frames(100); };
    const double overMany = timing_test::bestRunSeconds(hundredFrames);
    // The first three stay in the scene as the small load for the second timing. The pointers from
    // index 3 on must not be used after this loop.
    for (size_t i = 3; i < bursts.size(); ++i) bursts[i]->removeFromParent();
    // One frame is run outside the timing, so that anything the removals leave to the next frame
    // is not charged to the small load.
    frames(1);
    const double overFew = timing_test::bestRunSeconds(hundredFrames);
    // The factor of 2 leaves room for noise, yet a per-frame cost for each of 3000 bursts would be
    // expected to go well beyond it.
    EXPECT_LT(overMany, 2.0 * overFew)
        << "100 frames: " << overFew << " s with 3 finished bursts, " << overMany << " s with 3000";
}

TEST_F(MediaNodes, ParticleSystemStandsStillWhileItsSceneIsPushedUnder) {
    eng::Scene* scene = runScene();
    auto* burst = scene->addChild(ParticleSystem::create("media_burst.plist"));
    burst->setDuration(1.f);
    burst->setPositionType(ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(burst->getPositionType(), ParticleSystem::PositionType::Grouped);
    frames(30);
    pushCover();
    const float at = burst->elapsed();
    // These 120 frames are 2 s, twice the burst's duration; if time ran on under the cover, the
    // burst would no longer be active below.
    frames(120);
    EXPECT_EQ(burst->elapsed(), at);
    EXPECT_TRUE(burst->isActive());
    eng::Director::instance().popScene();
    // With the 30 frames before the cover this makes 70, past the 60 that 1 s takes, with a margin
    // for the frames on which the scenes change.
    frames(40);
    EXPECT_FALSE(burst->isActive());
}

// --- skeletons ---

TEST_F(MediaNodes, SkeletonsLoadWhenTheirFilesAreGoodAndAreAPlaceholderOtherwise) {
    struct Case {
        const char* json;
        const char* atlas;
        bool placeholder;
        eng::Size size;  // at scale 0.5
        size_t animations;
        const char* logged;  // "malformed skeleton", or the missing file
    };
    // The skeleton file alone decides size and animation names. With only the atlas gone, the
    // placeholder keeps the guest's 100 x 250 and its two animations; without a usable skeleton
    // file it falls back to 60 x 150 and no names. At scale 0.5 these stand for 200 x 500 and 120
    // x 300 unscaled.
    const Case cases[] = {
        {"media_guest.json", "media_guest.atlas", false, {100.f, 250.f}, 2, nullptr},
        {"media_guest.json", "media_none.atlas", true, {100.f, 250.f}, 2, "media_none.atlas"},
        {"media_nobody.json", "media_guest.atlas", true, {60.f, 150.f}, 0, "media_nobody.json"},
        {"media_broken.json", "media_guest.atlas", true, {60.f, 150.f}, 0, "malformed skeleton"},
        {"media_array.json", "media_guest.atlas", true, {60.f, 150.f}, 0, "malformed skeleton"},
        {"media_bad_animations.json",
         "media_guest.atlas",
         true,
         {60.f, 150.f},
         0,
         "malformed skeleton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto a = SkeletonActor::create(c.json, c.atlas, 0.5f);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isPlaceholder(), c.placeholder);
        EXPECT_EQ(a->getContentSize(), c.size);
        EXPECT_EQ(a->animationNames().size(), c.animations);
        EXPECT_FLOAT_EQ(a->skeletonScale(), 0.5f);
        EXPECT_EQ(a->pictureName(), c.json);
        if (c.logged) {
            // The field logged holds either a message or a file name, so the other half of the
            // line is chosen here: "malformed skeleton" is paired with the json name, and a file
            // name such as media_none.atlas with "missing asset".
            const bool malformed = std::string(c.logged) == "malformed skeleton";
            EXPECT_EQ(countLines({c.logged, malformed ? c.json : "missing asset"}), 1);
        }
    }
    EXPECT_EQ(SkeletonActor::create("boy.json", "boy.atlas", 1.f)->characterName(), "boy");
}

TEST_F(MediaNodes, SkeletonAnimationNamesAreCheckedWhenTheFileListsThem) {
    auto a = SkeletonActor::create("media_guest.json", "media_guest.atlas", 1.f);
    a->setAnimation(0, "walk", true);
    EXPECT_EQ(a->getAnimation(0), "walk");
    EXPECT_TRUE(a->isLooping(0));
    // A name the file does not list is refused and logged, and index 0 goes on with the animation
    // it had.
    a->setAnimation(0, "dance", false);
    EXPECT_EQ(a->getAnimation(0), "walk");
    EXPECT_EQ(countLines({"no animation", "dance"}), 1);
    a->setAnimation(1, "normal", false);
    EXPECT_EQ(a->getAnimation(1), "normal");
    EXPECT_FALSE(a->isLooping(1));
    EXPECT_EQ(a->getAnimation(5), "");

    // A placeholder knows no names, so it takes any.
    auto p = SkeletonActor::create("media_nobody.json", "media_nobody.atlas", 1.f);
    p->setAnimation(0, "normal", true);
    EXPECT_EQ(p->getAnimation(0), "normal");
}

TEST_F(MediaNodes, SkeletonTimeRunsAtItsTimeScaleAndStandsStillUnderAPushedScene) {
    eng::Scene* scene = runScene();
    auto* a = scene->addChild(SkeletonActor::create("media_guest.json", "media_guest.atlas", 0.3f));
    frames(10);
    EXPECT_EQ(a->animationTime(), 0.f);  // nothing plays yet
    a->setAnimation(0, "walk", true);
    a->setTimeScale(0.5f);
    // Only time with an animation set counts, so the ten frames above add nothing: 60 frames are 1
    // s, and at time scale 0.5 that gives 0.5 s.
    frames(60);
    EXPECT_NEAR(a->animationTime(), 0.5f, 1e-4f);
    pushCover();
    const float at = a->animationTime();
    frames(60);
    EXPECT_EQ(a->animationTime(), at);
    eng::Director::instance().popScene();
    a->setAnimation(0, "normal", true);  // a new animation starts from its beginning
    // No frame has run since the new animation was set, which is why an exact 0 can be expected.
    EXPECT_EQ(a->animationTime(), 0.f);
}

// --- render texture ---

TEST_F(MediaNodes, RenderTextureRecordsStampsInItsOwnCoordinatesAndClears) {
    auto pad = eng::RenderTexture::create(319, 83);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getContentSize(), (eng::Size{319.f, 83.f}));
    // The pad is placed away from the origin so that its own position would show up in the stamps
    // if it were mixed into their transforms.
    pad->setPosition(656.f, 346.f);

    auto dot = eng::Sprite::create("media_picture_30x20.png");
    dot->setScale(0.3f);
    dot->setColor(eng::Color3B::black());
    dot->setPosition(12.f, 40.f);
    const uint64_t r0 = pad->revision();
    pad->stamp(*dot);
    // The sprite is changed after its first stamp; that stamp must keep the old place and the full
    // opacity, which the checks on stamps()[0] confirm.
    dot->setPosition(13.f, 40.f);
    dot->setOpacity(128);
    pad->stamp(*dot);
    dot.reset();  // the stamp outlives the sprite

    ASSERT_EQ(pad->stamps().size(), 2u);
    const auto& s = pad->stamps()[0];
    EXPECT_EQ(s.picture, "media_picture_30x20.png");
    EXPECT_EQ(s.size, (eng::Size{30.f, 20.f}));
    EXPECT_EQ(s.color, eng::Color3B::black());
    EXPECT_EQ(s.opacity, 255);
    // The dot's centre lands on its position in the pad, whatever the pad's own place.
    const eng::Vec2 centre = s.transform.apply({15.f, 10.f});
    EXPECT_FLOAT_EQ(centre.x, 12.f);
    EXPECT_FLOAT_EQ(centre.y, 40.f);
    // The point lies 15 units right of the picture's centre, and the sprite's scale of 0.3 makes
    // that 15 * 0.3 = 4.5 in the pad.
    EXPECT_FLOAT_EQ(s.transform.apply({30.f, 10.f}).x - centre.x, 4.5f);
    EXPECT_EQ(pad->stamps()[1].opacity, 128);
    // Only growth is checked, not its step: stamping and clearing must each raise the revision, so
    // comparing two values shows that the content changed.
    EXPECT_GT(pad->revision(), r0);

    const uint64_t r1 = pad->revision();
    pad->clear();
    EXPECT_TRUE(pad->stamps().empty());
    EXPECT_GT(pad->revision(), r1);
}

// --- wave effect ---

TEST_F(MediaNodes, WavesRunForTheirDurationWithoutMovingTheNode) {
    eng::Scene* scene = runScene();
    auto* grid = scene->addChild(eng::Node::create());
    grid->setPosition(10.f, 20.f);
    auto waves = eng::Waves::create(8.f, {15.f, 10.f}, 5, 5.f, true, false);
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->gridSize(), (eng::Size{15.f, 10.f}));
    EXPECT_FALSE(waves->vertical());
    // The node takes over the action and hands back a plain pointer. It is read only while the
    // action runs, not after the second half below.
    auto* running = static_cast<eng::Waves*>(grid->runAction(std::move(waves)));
    frames(240);
    // After 240 frames 4 of the 8 s are over, so the progress is 0.5 and the phase 2 * pi * 5 *
    // 0.5 = 5 pi, about 15.71.
    EXPECT_NEAR(running->phase(), 2.f * std::numbers::pi_v<float> * 5.f * 0.5f, 1e-3f);
    EXPECT_EQ(grid->getPosition(), (eng::Vec2{10.f, 20.f}));
    frames(240);
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0);
    EXPECT_EQ(eng::Waves::create(-1.f, {15.f, 10.f}, 5, 5.f, true, false), nullptr);
}

}  // namespace
