// The SDL renderer drawn into a memory surface (no display needed): where pictures land, which
// texels they show, what covers what, and that a steady frame allocates nothing.
#include "engine/desktop/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "../counted_new.h"
#include "../engine/timing_support.h"
#include "engine/assets.h"
#include "engine/desktop/paint.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/render_texture.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

namespace {

using eng::desktop::SdlRenderer;

// Channels are plain ints, not bytes, so that near() can subtract them and the blends can multiply
// them without wrapping.
struct Rgb {
    int r, g, b;
};

// A half-size output: 1024 x 768 design units land on 512 x 384 pixels.
class RendererTest : public ::testing::Test {
  protected:
    // Both axes shrink by the same factor, 0.5, so a distance in design units is twice the
    // distance in pixels.
    static constexpr int kW = 512, kH = 384;

    // The pictures are written before the root is set and the assets reloaded, so the files are
    // there by the time a test asks for them.
    static void SetUpTestSuite() {
        eng::setLogToStderr(false);
        // The process id in the name keeps test processes running side by side out of each other's
        // folder, which TearDownTestSuite deletes whole.
        dir_ = std::filesystem::temp_directory_path() /
               ("bellhop_desktop_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // white.png: plain white; lr.png: red left half, blue right half.
        writePng("white.png", 100, 20, [](int, int) { return Rgb{255, 255, 255}; });
        writePng("lr.png", 40, 20, [](int x, int) {
            return x < 20 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        });
        eng::Assets::setRoot(dir_.string());
        eng::Assets::reload();
    }
    // The cache is shared by the whole process, so it is emptied here, before the folder its
    // pictures came from goes away.
    static void TearDownTestSuite() {
        eng::TextureCache::instance().clear();
        std::filesystem::remove_all(dir_);
    }

    // Asks color(x, y) for each pixel, with row 0 at the top, and saves the result fully opaque
    // into dir_. It has to return void, because ASSERT_EQ leaves the function with a bare return.
    template <class F>
    static void writePng(const char* name, int w, int h, F color) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgb c = color(x, y);
                // Rows are stepped by pitch, the length of a row in bytes, which may be more than
                // w * 4. RGBA32 names the order of the bytes in memory, so q[0] to q[3] are red,
                // green, blue and alpha on any processor.
                Uint8* q = p + y * s->pitch + x * 4;
                q[0] = static_cast<Uint8>(c.r);
                q[1] = static_cast<Uint8>(c.g);
                q[2] = static_cast<Uint8>(c.b);
                q[3] = 255;
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
        SDL_FreeSurface(s);
    }

    // Each test gets its own surface, renderer and scene. The software renderer draws straight
    // into surface_, which is what lets at() read the result back without a window.
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        scene_ = eng::Scene::create();
    }
    // Takes things down in the reverse of the order SetUp made them: the engine's renderer uses
    // sdl_, and sdl_ draws into surface_, so neither may go before its user.
    void TearDown() override {
        scene_.reset();
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    // SDL may hold drawing commands back in a queue. The flush carries them out, and without it
    // at() could read pixels from before the frame.
    void draw() {
        renderer_->drawScene(*scene_);
        SDL_RenderFlush(sdl_);
    }
    // The pixel at output (x, y), top-left origin.
    Rgb at(int x, int y) const {
        // Nothing checks the range: x must lie in 0..511 and y in 0..383. Alpha is left out of the
        // result.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixel under a design point (bottom-left origin).
    Rgb atDesign(float x, float y) const {
        // Halves both coordinates and turns y over: design (140, 110) becomes pixel (70, 384 - 55)
        // = (70, 329). Keep y above 0 and x below 1024, since y = 0 would give row 384, one past
        // the last.
        return at(static_cast<int>(x * kW / 1024.f), static_cast<int>(kH - y * kH / 768.f));
    }
    // Compares channel by channel, so a difference in one cannot be made up by another. The
    // default tolerance of 8 takes up rounding in scaling and blending.
    static bool near(Rgb a, Rgb b, int tol = 8) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol &&
               std::abs(a.b - b.b) <= tol;
    }
    // Held to a tolerance of 2, tighter than near()'s default, so that even a faint tint left by a
    // drawn picture counts as something drawn.
    static bool isBackground(Rgb c) {
        return near(
            c, {SdlRenderer::kBackground.r, SdlRenderer::kBackground.g, SdlRenderer::kBackground.b},
            2);
    }
    // Hands the sprite over to the parent, or to the scene when none is given, and returns a plain
    // pointer for setting it up. The pointer must not be used once TearDown has dropped the scene.
    eng::Sprite* add(const char* picture, eng::Node* parent = nullptr) {
        auto s = eng::Sprite::create(picture);
        return (parent ? parent : scene_.get())->addChild(std::move(s));
    }

    // Static, because the suite's set-up and tear-down run without a test object and the pictures
    // serve all the tests of the suite.
    static inline std::filesystem::path dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<eng::Scene> scene_;
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST_F(RendererTest, ParentScaleAndChildRotationPlaceThePicture) {
    auto* parent = scene_->addChild(eng::Node::create());
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    eng::Sprite* s = add("lr.png", parent);  // 40 x 20
    // With the anchor at the corner, the turn swings the picture about that corner and not about
    // its centre, which is what the ranges below rely on.
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 10);
    s->setRotation(90.f);  // clockwise about the anchor: the picture hangs below (10, 10)
    draw();
    // Content x in [0, 40] runs downwards, y in [0, 20] runs right: in the world x in
    // [120, 160], y in [40, 120]; the red half (content x < 20) is the upper one.
    EXPECT_TRUE(near(atDesign(140, 110), kRed));
    // World (140, 50) is (20, -25) in the parent's units, 10 right of the sprite's anchor and 35
    // below it. After the turn that is content x = 35, in the blue half.
    EXPECT_TRUE(near(atDesign(140, 50), kBlue));
    // The four background points lie 10 units outside the left, right, top and bottom edges in
    // turn, so a picture too large or shifted by more than that is caught.
    EXPECT_TRUE(isBackground(atDesign(110, 80)));
    EXPECT_TRUE(isBackground(atDesign(170, 80)));
    EXPECT_TRUE(isBackground(atDesign(140, 130)));
    EXPECT_TRUE(isBackground(atDesign(140, 30)));
}

TEST_F(RendererTest, NonUniformScaleStretchesAlongEachAxis) {
    eng::Sprite* s = add("white.png");  // 100 x 20, anchored at its centre
    s->setPosition(512, 384);
    s->setScale(0.5f, 4.f);  // 50 x 80
    draw();
    // The picture reaches 25 to each side and 40 up and down, so (20, 35) off the centre is
    // inside. With the two factors swapped it would be 400 x 10, and this check and the next would
    // fail.
    EXPECT_TRUE(near(atDesign(512 + 20, 384 + 35), kWhite));
    EXPECT_TRUE(isBackground(atDesign(512 + 30, 384)));
    EXPECT_TRUE(isBackground(atDesign(512, 384 + 45)));
}

TEST_F(RendererTest, FlipAndTextureRectChooseTheTexels) {
    eng::Sprite* plain = add("lr.png");
    plain->setPosition(200, 200);
    eng::Sprite* flipped = add("lr.png");
    // Mirrored about its own middle: the picture stays where it is and only the halves change
    // sides, so 390 is blue and 410 red.
    flipped->setPosition(400, 200);
    flipped->setFlippedX(true);
    eng::Sprite* cut = add("lr.png");
    cut->setPosition(600, 200);
    cut->setTextureRect(eng::Rect{20, 0, 20, 20});  // the blue half only
    cut->setScale(2.f);
    draw();
    EXPECT_TRUE(near(atDesign(190, 200), kRed));
    EXPECT_TRUE(near(atDesign(210, 200), kBlue));
    EXPECT_TRUE(near(atDesign(390, 200), kBlue));
    EXPECT_TRUE(near(atDesign(410, 200), kRed));
    // Both points must be blue. Were the whole picture shown here, the left one would fall in its
    // red half.
    EXPECT_TRUE(near(atDesign(585, 200), kBlue));
    EXPECT_TRUE(near(atDesign(615, 200), kBlue));
}

TEST_F(RendererTest, GlobalZThenTreeOrderDecideWhatIsOnTop) {
    eng::Sprite* a = add("white.png");
    a->setPosition(300, 300);
    // White texels times a colour give that colour, so one white picture serves for both the red
    // and the blue sprites.
    a->setColor({255, 0, 0});
    eng::Sprite* b = add("white.png");
    b->setPosition(300, 300);
    b->setColor({0, 0, 255});
    // A child with negative local z draws under its parent.
    eng::Sprite* parent = add("white.png");
    parent->setPosition(600, 300);
    parent->setColor({0, 0, 255});
    eng::Sprite* under = add("white.png", parent);
    // Anchored by its corner and left at its default position, the child overlaps the parent at
    // the point checked below, so one pixel tells which is on top.
    under->setAnchorPoint({0, 0});
    under->setColor({255, 0, 0});
    under->setLocalZOrder(-1);
    draw();
    // With equal z values the later sibling wins, so b covers a.
    EXPECT_TRUE(near(atDesign(300, 300), kBlue));
    EXPECT_TRUE(near(atDesign(600, 300), kBlue));

    // The global value outranks both the order in the tree, for a, and the negative local z, for
    // under. The same renderer draws again, so an order wrongly kept from the first frame would
    // show here.
    a->setGlobalZOrder(1.f);
    under->setGlobalZOrder(1.f);
    draw();
    EXPECT_TRUE(near(atDesign(300, 300), kRed));
    EXPECT_TRUE(near(atDesign(600, 300), kRed));
}

TEST_F(RendererTest, OpacityColourAndVisibility) {
    eng::Sprite* half = add("white.png");
    half->setPosition(200, 500);
    half->setOpacity(128);
    eng::Sprite* gone = add("white.png");
    gone->setPosition(500, 500);
    gone->setOpacity(0);
    // The child of the hidden node is itself visible, so its absence shows that hiding a node
    // hides what hangs below it.
    auto* hiddenParent = scene_->addChild(eng::Node::create());
    hiddenParent->setVisible(false);
    add("white.png", hiddenParent)->setPosition(800, 500);
    draw();
    const Rgb h = atDesign(200, 500);
    // Ordinary blending with weights 128 and 127 out of 255: white gives 255 * 128 / 255 = 128,
    // and the background adds a little under half its own value. The tolerance of 3 covers
    // rounding.
    const int expect = (255 * 128 + SdlRenderer::kBackground.r * 127) / 255;
    EXPECT_NEAR(h.r, expect, 3);
    EXPECT_TRUE(isBackground(atDesign(500, 500)));
    EXPECT_TRUE(isBackground(atDesign(800, 500)));
}

TEST_F(RendererTest, BarShowsOnlyItsPercentageFromTheMidpoint) {
    auto bar = eng::ProgressBar::create(eng::Sprite::create("white.png"));  // 100 x 20
    ASSERT_TRUE(bar);
    eng::ProgressBar* p = scene_->addChild(std::move(bar));
    p->setType(eng::ProgressBar::Type::Bar);
    // Midpoint x = 0 makes the bar grow from its left edge, and the change rate (1, 0) lets the
    // percentage cut the width but not the height.
    p->setMidpoint({0.f, 0.5f});
    p->setBarChangeRate({1.f, 0.f});
    p->setAnchorPoint({0, 0});
    p->setScale(4.f);  // 400 x 80 from (100, 100)
    p->setPosition(100, 100);
    // A quarter of 400 units shows x from 100 to 200: 190 is just inside and 210 just outside. The
    // point at y = 170, near the top edge at 180, confirms the full height.
    p->setPercentage(25.f);
    draw();
    EXPECT_TRUE(near(atDesign(110, 140), kWhite));
    EXPECT_TRUE(near(atDesign(190, 170), kWhite));
    EXPECT_TRUE(isBackground(atDesign(210, 140)));
    EXPECT_TRUE(isBackground(atDesign(480, 140)));

    // Looks again at a point that was white a frame ago, so it also shows that the old frame does
    // not shine through.
    p->setPercentage(0.f);
    draw();
    EXPECT_TRUE(isBackground(atDesign(110, 140)));
}

TEST_F(RendererTest, RadialSweepsClockwiseFromTwelve) {
    auto bar = eng::ProgressBar::create(eng::Sprite::create("white.png"));
    ASSERT_TRUE(bar);
    eng::ProgressBar* p = scene_->addChild(std::move(bar));
    p->setType(eng::ProgressBar::Type::Radial);
    // The factors differ to make a square of the 100 x 20 picture (100 * 2 and 20 * 10), which
    // gives the four quarters equal room.
    p->setScale(2.f, 10.f);  // 200 x 200 about (500, 400)
    p->setPosition(500, 400);
    p->setPercentage(25.f);
    draw();
    // 25 percent is the first 90 degrees from twelve o'clock. A sweep the other way would fill the
    // top left quarter instead.
    EXPECT_TRUE(near(atDesign(550, 450), kWhite));  // top right
    EXPECT_TRUE(isBackground(atDesign(450, 450)));  // top left
    EXPECT_TRUE(isBackground(atDesign(550, 350)));  // bottom right
    // 75 percent is 270 degrees, which leaves just the top left quarter empty.
    p->setPercentage(75.f);
    draw();
    EXPECT_TRUE(near(atDesign(450, 350), kWhite));  // bottom left
    EXPECT_TRUE(isBackground(atDesign(450, 450)));
}

TEST_F(RendererTest, MissingPictureIsARoundedBoxInItsNameColour) {
    eng::Sprite* s = add("no_such_picture.png");  // a placeholder of the default size
    ASSERT_TRUE(s->getTexture()->isPlaceholder());
    s->setAnchorPoint({0, 0});
    s->setPosition(400, 400);
    s->setScale(4.f);  // 256 x 256 design units
    draw();
    const SDL_Color c = eng::desktop::placeholderColor("no_such_picture.png");
    // Puts the placeholder's colour over the background by its own alpha, giving the colour
    // expected on screen and not the one stored in the picture.
    const auto blend = [&](int v, int bg) { return (v * c.a + bg * (255 - c.a)) / 255; };
    const Rgb fill{blend(c.r, SdlRenderer::kBackground.r), blend(c.g, SdlRenderer::kBackground.g),
                   blend(c.b, SdlRenderer::kBackground.b)};
    // The box covers 400 to 656 on both axes. These two points lie well inside opposite corners,
    // clear of the rounding and of the band with the name.
    EXPECT_TRUE(near(atDesign(440, 440), fill, 12));
    EXPECT_TRUE(near(atDesign(620, 620), fill, 12));
    EXPECT_TRUE(isBackground(atDesign(401, 401)));  // the corner is rounded off
    // The name is written on it: the middle band holds ink that is not the fill.
    int ink = 0;
    // Steps of 2 design units are one output pixel each, 118 x 30 = 3540 samples. The tolerance of
    // 40 keeps small shifts in the fill from being counted as writing.
    for (int x = 410; x < 646; x += 2)
        for (int y = 500; y < 560; y += 2)
            if (!near(atDesign(static_cast<float>(x), static_cast<float>(y)), fill, 40)) ++ink;
    EXPECT_GT(ink, 20);
    // Two names must differ in red or green at least; a difference in blue alone would not do.
    EXPECT_FALSE(
        eng::desktop::placeholderColor("a.png").r == eng::desktop::placeholderColor("b.png").r &&
        eng::desktop::placeholderColor("a.png").g == eng::desktop::placeholderColor("b.png").g);
}

TEST_F(RendererTest, LabelIsWrittenInItsColourAroundItsAnchor) {
    auto label = eng::Label::createWithSystemFont("HHHH", "Arial", 60.f);
    ASSERT_TRUE(label);
    eng::Label* l = scene_->addChild(std::move(label));
    l->setPosition(512, 384);
    l->setTextColor({255, 0, 0});
    draw();
    // Counts the nearly pure red pixels, leaving out the softened edges of the letters. Those more
    // than 100 pixels to the side of the output's middle, or 40 above or below it, are counted as
    // far and would mean that the text is misplaced.
    int red = 0, redFar = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Rgb c = at(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                ++red;
                if (std::abs(x - kW / 2) > 100 || std::abs(y - kH / 2) > 40) ++redFar;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(redFar, 0);
}

TEST_F(RendererTest, RenderTextureKeepsItsStampsUntilCleared) {
    auto made = eng::RenderTexture::create(200, 100);
    ASSERT_TRUE(made);
    eng::RenderTexture* rt = scene_->addChild(std::move(made));
    rt->setPosition(512, 384);                      // covers x 412..612, y 334..434
    // The brush stays outside the scene, owned by the test, and is stamped again below with
    // another colour and place.
    auto brush = eng::Sprite::create("white.png");  // 100 x 20
    brush->setColor({255, 0, 0});
    brush->setPosition(50, 80);  // texture x 0..100, y 70..90
    rt->stamp(*brush);
    draw();
    // Texture point (50, 80) lies at (412 + 50, 334 + 80) = (462, 414). The next line looks at
    // texture y = 20, where the stamp would be if the rows were turned over.
    EXPECT_TRUE(near(atDesign(462, 414), kRed));
    EXPECT_TRUE(isBackground(atDesign(462, 354)));  // the texture is not upside down

    // A frame has been drawn since the first stamp. The red one must outlast both that frame and
    // the brush's new colour.
    brush->setColor({0, 0, 255});
    brush->setPosition(150, 30);
    rt->stamp(*brush);
    draw();
    EXPECT_TRUE(near(atDesign(462, 414), kRed));
    EXPECT_TRUE(near(atDesign(562, 364), kBlue));

    // Clearing and stamping happen with no frame between them, so their order has to be kept: the
    // clear removes the earlier stamps but not the one that follows it.
    rt->clear();
    rt->stamp(*brush);
    draw();
    EXPECT_TRUE(isBackground(atDesign(462, 414)));
    EXPECT_TRUE(near(atDesign(562, 364), kBlue));
}

TEST_F(RendererTest, SteadyFrameAllocatesNothing) {
#if !defined(COUNTS_ALLOCATIONS)
    // Leaves the test here. Without the counting operator new the count would stay 0, and the last
    // check could not hold.
    GTEST_SKIP() << "allocations are not counted in this build";
#endif
    // Real and missing pictures take turns and each is rotated, so both kinds are covered by the
    // count.
    for (int i = 0; i < 20; ++i) {
        eng::Sprite* s = add(i % 2 ? "white.png" : "missing_piece.png");
        s->setPosition(40.f * i, 30.f * i);
        s->setRotation(10.f * i);
    }
    // The label must come right after the twenty sprites, because it is fetched as child 20 below
    // and cast without a check. Anything added before it would turn that cast onto another type.
    auto label = eng::Label::createWithSystemFont("42 %", "Arial", 30.f);
    scene_->addChild(std::move(label))->setPosition(100, 700);
    auto bar = eng::ProgressBar::create(eng::Sprite::create("white.png"));
    eng::ProgressBar* p = scene_->addChild(std::move(bar));
    p->setType(eng::ProgressBar::Type::Radial);
    p->setPercentage(60.f);
    p->setPosition(800, 600);
    scene_->addChild(eng::ParticleSystem::create("missing_burst.plist"))->setPosition(500, 300);
    scene_->addChild(eng::SkeletonActor::create("guest.json", "guest.atlas", 0.5f))
        ->setPosition(300, 100);
    // These two frames may allocate: textures, written text and buffers are made on first use and
    // should be reused from then on.
    draw();
    draw();
    // Only C++ operator new is counted; memory that SDL takes through malloc does not show.
    EXPECT_EQ(counted_new::during([&] { draw(); }), 0);

    // The count does see a frame that makes something anew: a label's new text.
    static_cast<eng::Label*>(scene_->getChildren()[20])->setString("43 %");
    EXPECT_GT(counted_new::during([&] { draw(); }), 0);
}

// Finished bursts stay in their scenes by the thousand; drawing one costs no more than passing
// a bare node does.
TEST_F(RendererTest, FinishedBurstsCostNoMoreThanBareNodes) {
    // Two scenes of the same size with nodes at the same places, so the times differ by what a
    // finished burst adds to passing a node.
    auto bursts = eng::Scene::create();
    auto bare = eng::Scene::create();
    for (int i = 0; i < 3000; ++i) {
        const eng::Vec2 at{static_cast<float>(i % 1000), static_cast<float>(i / 10)};
        eng::ParticleSystem* b =
            bursts->addChild(eng::ParticleSystem::create("missing_burst.plist"));
        b->setPosition(at);
        // One long step brings the burst to its end. The assertion guards the comparison, which
        // would say nothing about bursts still running.
        b->update(5.f);
        ASSERT_TRUE(b->finished());
        bare->addChild(eng::Node::create())->setPosition(at);
    }
    // Times drawScene alone, without the flush in draw(), so the pixel work SDL may still hold
    // back is not asked for.
    auto tenFrames = [this](eng::Scene& s) {
        return timing_test::bestRunSeconds([&] {
            for (int i = 0; i < 10; ++i) renderer_->drawScene(s);
        });
    };
    const double ofBursts = tenFrames(*bursts);
    const double ofBare = tenFrames(*bare);
    // The limit is a ratio to the bare nodes timed in the same process, not a number of seconds,
    // so it holds on slow and fast machines alike.
    EXPECT_LT(ofBursts, 2.0 * ofBare) << "10 frames: " << ofBare << " s over 3000 bare nodes, "
                                      << ofBursts << " s over 3000 finished bursts";
}

TEST_F(RendererTest, PlaceholdersSpillingOverPagesStillDrawInAFewSubmissions) {
    // Enough different names to fill more than one page: each page carries its own boxes, so a
    // box and the name on it never alternate between two textures.
    for (int i = 0; i < 400; ++i) {
        const std::string name = "crowd_piece_number_" + std::to_string(i) + ".png";
        eng::Sprite* s = add(name.c_str());
        // Twenty columns and twenty rows put the centres at x 60..972 and y 40..724, all within
        // the 1024 x 768 design area.
        s->setPosition(static_cast<float>(60 + (i % 20) * 48),
                       static_cast<float>(40 + (i / 20) * 36));
        s->setScale(i % 2 ? 0.7f : 1.4f);  // small boxes and nine-piece ones
    }
    // The first frame brings the new pictures in; the figures read below are those of the second,
    // settled one.
    draw();
    draw();
    const size_t textures = renderer_->textureCount();
    // Guards the test itself: if the names all fitted on one page, the limit below would not show
    // what happens across pages.
    EXPECT_GE(textures, 2u);
    // At most one submission for each texture. Going back to a page already left would start
    // another one and break the limit.
    EXPECT_LE(static_cast<size_t>(renderer_->lastBatches()), textures);
}

}  // namespace

namespace {

TEST(PlaceholderNames, DropTheExtensionCapitalPrefixesAndUnderscores) {
    struct Case {
        const char* file;
        const char* shown;
    };
    // Leading parts in capitals go one by one: VTQ and FV are dropped, and the 2 stops it. CFpanel
    // stays because it has small letters, and RCVL stays because nothing would be left without it.
    for (const Case& c :
         {Case{"RCVL_Desk_use.png", "Desk use"}, Case{"VTQ_FV_2_Egg.png", "2 Egg"},
          Case{"Moregames.png", "Moregames"}, Case{"CFpanel_tool_1.png", "CFpanel tool 1"},
          Case{"RCVL.png", "RCVL"}, Case{"bgliftzuto.png", "bgliftzuto"},
          Case{"no_extension", "no extension"}}) {
        EXPECT_EQ(eng::desktop::shortName(c.file), c.shown) << c.file;
    }
}

TEST_F(RendererTest, ALargePlaceholderOverAnotherPictureIsAFaintFrame) {
    eng::Sprite* under = add("white.png");
    under->setPosition(512, 384);
    eng::Sprite* over = add("no_such_backdrop.png");
    // A missing picture starts at the default size, so its rectangle and its content size are both
    // set to fill the design area.
    over->setTextureRect({0, 0, 1024, 768});
    over->setContentSize({1024, 768});
    over->setPosition(512, 384);
    draw();
    // The white picture shows through the middle of the frame, tinted only lightly.
    const Rgb c = atDesign(512, 384);
    // A sum above 600 means the channels average over 200, so the white below is still the main
    // thing seen.
    EXPECT_GT(c.r + c.g + c.b, 3 * 200) << c.r << "," << c.g << "," << c.b;
    // Without anything under it, the same picture is a box of its colour.
    under->setVisible(false);
    draw();
    const Rgb alone = atDesign(512, 300);
    // The wide tolerance asks for a colour clearly away from white, and the next line for one that
    // is not mere background.
    EXPECT_FALSE(near(alone, kWhite, 60));
    EXPECT_FALSE(isBackground(alone));
}

TEST_F(RendererTest, ALongPlaceholderStaysSharpAlongItsEdges) {
    eng::Sprite* shaft = add("no_such_shaft.png");
    shaft->setTextureRect({0, 0, 1024, 3100});
    shaft->setContentSize({1024, 3100});
    shaft->setAnchorPoint({0, 0});
    // The picture runs from y = -1000 to 2100, so its ends are out of sight and the window shows a
    // stretch of its middle, with the left edge at x = 0.
    shaft->setPosition(0, -1000);
    draw();
    const SDL_Color fill = eng::desktop::placeholderColor("no_such_shaft.png");
    // Three output pixels in from the left edge the rim has ended and the fill begins.
    const Rgb inside = at(3 + 2, kH / 2);
    // The weights 235 and 20 add up to 255: the fill is expected nearly opaque over the
    // background. A rim smeared as far as pixel 5 would miss this colour.
    const auto blend = [&](int v, int bg) { return (v * 235 + bg * 20) / 255; };
    EXPECT_TRUE(
        near(inside,
             {blend(fill.r, SdlRenderer::kBackground.r), blend(fill.g, SdlRenderer::kBackground.g),
              blend(fill.b, SdlRenderer::kBackground.b)},
             14))
        << inside.r << "," << inside.g << "," << inside.b;
}

TEST_F(RendererTest, ThePictureUnderAPixelIsTheTopmostDrawnThere) {
    eng::Sprite* low = add("white.png");
    low->setPosition(512, 384);
    eng::Sprite* high = add("lr.png");
    high->setPosition(512, 384);
    draw();
    // pictureAt takes output pixels from the top left, not design units, hence the halves of kW
    // and kH.
    EXPECT_EQ(renderer_->pictureAt({kW / 2.f, kH / 2.f}), "lr.png");
    // On the output lr.png reaches 10 pixels from the centre and white.png 25, so 20 pixels to the
    // right only the lower picture is left.
    EXPECT_EQ(renderer_->pictureAt({kW / 2.f + 20.f, kH / 2.f}), "white.png");  // beyond lr's 40
    EXPECT_EQ(renderer_->pictureAt({2.f, 2.f}), "");
}

}  // namespace

namespace {

TEST_F(RendererTest, APictureWithAPaintedPartIsClearElsewhere) {
    eng::Sprite* under = add("white.png");
    // Added before the desk and so drawn under it; the white can be seen only if the desk is clear
    // at that height.
    under->setPosition(512, 600);
    eng::Sprite* desk = add("RCVL_Desk_use.png");  // its line paints the bottom 260 rows
    ASSERT_TRUE(desk->getTexture()->isPlaceholder());
    desk->setPosition(512, 384);
    draw();
    EXPECT_TRUE(near(atDesign(512, 600), kWhite, 20));
    const SDL_Color c = eng::desktop::placeholderColor("RCVL_Desk_use.png");
    // Compared with the placeholder's colour itself, not blended with the background, so the
    // tolerance is wider here.
    EXPECT_TRUE(near(atDesign(300, 60), {c.r, c.g, c.b}, 30));
    EXPECT_TRUE(isBackground(atDesign(300, 400)));
}

}  // namespace

namespace {

// Strict comparisons, so rectangles that merely touch do not overlap: 0..10 and 10..20 fail at 10
// < 10. Both must be in the same coordinates.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST_F(RendererTest, NamesKeepClearOfEachOtherAndOfWhatIsDrawnOverOrUnderThem) {
    // Three small boxes side by side, too small to hold their names: three bands that must not
    // pile up, nor lie over a neighbour.
    const char* crowd[] = {"crowd_a_box.png", "crowd_b_box.png", "crowd_c_box.png"};
    // At half scale each box is 32 units wide and they stand 40 apart, which leaves 4 output
    // pixels between neighbours.
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* s = add(crowd[i]);
        s->setScale(0.5f);
        s->setPosition(400.f + 40.f * static_cast<float>(i), 400.f);
    }
    // A box big enough for its name, with a picture drawn over its middle: the name goes where
    // it shows.
    eng::Sprite* panel = add("covered_panel.png");
    panel->setScale(4.f);  // 256 x 256 design units
    panel->setPosition(512, 150);
    eng::Sprite* over = add("white.png");
    over->setPosition(512, 150);
    draw();

    const auto& names = renderer_->lastNames();
    // Three crowd boxes and the panel. white.png exists as a file, so it is no placeholder and has
    // no entry.
    ASSERT_EQ(names.size(), 4u);
    for (const auto& n : names) {
        ASSERT_FALSE(n.at.isEmpty()) << n.node->pictureName();
        EXPECT_GE(n.px, SdlRenderer::kLegiblePx);
        for (const auto& other : names) {
            // A name may lie on its own box, so an entry is not compared with itself.
            if (&other == &n) continue;
            EXPECT_FALSE(overlaps(n.at, other.at))
                << n.node->pictureName() << " and " << other.node->pictureName();
            EXPECT_FALSE(overlaps(n.at, other.box))
                << n.node->pictureName() << " over " << other.node->pictureName();
        }
    }
    const auto& panelName = names[0];  // the top-most picture's name comes first
    ASSERT_EQ(panelName.node, panel);
    EXPECT_FALSE(panelName.band);
    // white.png in output pixels from the top left: its centre (512, 150) becomes (256, 309), and
    // its 100 x 20 becomes 50 x 10.
    const eng::Rect whiteBox{512.f / 2 - 25.f, 384.f - 150.f / 2 - 5.f, 50.f, 10.f};
    EXPECT_FALSE(overlaps(panelName.at, whiteBox));
    EXPECT_TRUE(panelName.box.containsPoint({panelName.at.getMidX(), panelName.at.getMidY()}));

    // Laying out without drawing puts every name in the same place.
    std::vector<eng::Rect> drawnAt;
    // Copied out first, because names may refer to the renderer's own list, which the next layout
    // fills anew.
    for (const auto& n : names) drawnAt.push_back(n.at);
    renderer_->layOutNames(*scene_);
    ASSERT_EQ(renderer_->lastNames().size(), drawnAt.size());
    for (size_t i = 0; i < drawnAt.size(); ++i) {
        // Compared for exact equality: the same scene through the same sums must give the same
        // floats, not just close ones.
        EXPECT_EQ(renderer_->lastNames()[i].at.origin.x, drawnAt[i].origin.x);
        EXPECT_EQ(renderer_->lastNames()[i].at.origin.y, drawnAt[i].origin.y);
    }
}

TEST_F(RendererTest, ASmallFigureCarriesItsNameOnABandAtALegibleSize) {
    // A child in the lift: 27 x 77 design units, 13 x 38 pixels here.
    auto made = eng::SkeletonActor::create("girl.json", "girl.atlas", 1.f);
    ASSERT_TRUE(made);
    eng::SkeletonActor* girl = scene_->addChild(std::move(made));
    girl->setScale(0.8f / 3.f);
    girl->setPosition(300, 300);
    girl->setAnimation(0, "normal", true);
    draw();
    // The figure is the only thing in the scene, so index 0 below is its entry.
    ASSERT_EQ(renderer_->lastNames().size(), 1u);
    const auto& name = renderer_->lastNames()[0];
    EXPECT_TRUE(name.figure);
    EXPECT_TRUE(name.band);
    EXPECT_GE(name.px, SdlRenderer::kLegiblePx);
    ASSERT_FALSE(name.at.isEmpty());
    // The band belongs beside the figure; over it, the writing would hide the small figure it
    // names.
    EXPECT_FALSE(overlaps(name.at, name.box));
    // Light writing on the dark band.
    int light = 0;
    // The name's rectangle is already in output pixels from the top left, so it is read with at()
    // and not atDesign().
    for (int y = static_cast<int>(name.at.getMinY()); y < static_cast<int>(name.at.getMaxY()); ++y)
        for (int x = static_cast<int>(name.at.getMinX()); x < static_cast<int>(name.at.getMaxX());
             ++x) {
            const Rgb c = at(x, y);
            // The condition adds 1 or 0. All three channels must be bright, so a strongly coloured
            // pixel of the figure or band is not taken for writing.
            light += c.r > 180 && c.g > 180 && c.b > 180;
        }
    EXPECT_GT(light, 15);
}

}  // namespace
