// Every picture of the shell has a size, and the sizes keep each tap on one button.
#include <cmath>

#include "engine/sprite.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// Checks the sizes of the shell's pictures against the places where the screens put them. Tests
// build bounding boxes with box() and compare them with each other and with the 1024 by 768
// screen, without running a scene or stepping time. The coordinates are written out here, so when
// a screen moves a button, its numbers have to change here too, or the test goes on checking the
// old place.
class ManifestTest : public ShellTest {
  protected:
    // The sprite is never added to a scene and ends with the call; only its box is returned, by
    // value. Boxes can be compared as long as both pictures use the same coordinate space. The
    // anchor must be the one the screen uses, because it decides which way the picture extends
    // from its point.
    eng::Rect box(const char* picture, eng::Vec2 at, float scale = 1.f,
                  eng::Vec2 anchor = {0.5f, 0.5f}) {
        auto s = eng::Sprite::create(picture);
        s->setAnchorPoint(anchor);
        s->setScale(scale);
        s->setPosition(at);
        return s->getBoundingBox();
    }
};

TEST_F(ManifestTest, EveryShellPictureHasASize) {
    const char* pictures[] = {"CloseNormal.png",
                              "Progress_Bar_Up_Part.png",
                              "Progress_Bar_Down_Part.png",
                              "Hand_Indication.png",
                              "Arrow_indication.png",
                              "level_button.png",
                              "next_button.png",
                              "Moregames.png",
                              "black_bgqelb.png",
                              "exit_popupqelb.png",
                              "yes_btnqelb.png",
                              "no_btnqelb.png",
                              "more_games_btnqelb.png",
                              "Loding_Screen_Landscape_Bg.png",
                              "Loding_Screen_Title.png",
                              "loading_button_more_games_.png",
                              "Loding_Screen_Progress_2.png",
                              "Loding_Screen_Progress_1.png",
                              "loading_play_btn.png",
                              "loading_ani_1.png",
                              "loading_ani_2.png",
                              "loading_ani_3.png",
                              "bg45qelb.png",
                              "titleqelb.png",
                              "btnqelb.png",
                              "bg_level_screenqelb.png",
                              "Home_button.png",
                              "single_packageqelb1.png",
                              "single_packageqelb2.png",
                              "single_packageqelb3.png",
                              "loadingscreen_bgqelb.png",
                              "progrss_bar_backqelb.png",
                              "proress_bar_frontqelb.png",
                              "loading_textqelb.png",
                              "circle_bigqelb.png",
                              "VTQ_FV_1_bg.png"};
    // A missing size does not stop the loop, so one run names every picture that lacks one. The
    // list is kept by hand: a new shell picture is covered only once it is added.
    for (const char* p : pictures) EXPECT_TRUE(eng::Assets::manifestSize(p).has_value()) << p;
}

TEST_F(ManifestTest, PopupBackdropCoversTheScreenAndItsButtonsStandApart) {
    // The backdrop is centred on the screen, so it covers it only if the picture is at least 1024
    // wide and 768 high. A smaller one would leave a border where touches miss it.
    const eng::Rect back = box("black_bgqelb.png", {512.f, 384.f});
    EXPECT_LE(back.getMinX(), 0.f);
    EXPECT_LE(back.getMinY(), 0.f);
    EXPECT_GE(back.getMaxX(), 1024.f);
    EXPECT_GE(back.getMaxY(), 768.f);
    // The three buttons share one x and stand 150 apart, so half the heights of two neighbours
    // must fit into 150 together.
    const eng::Rect yes = box("yes_btnqelb.png", {905.999f, 600.f});
    const eng::Rect no = box("no_btnqelb.png", {905.999f, 450.f});
    const eng::Rect more = box("more_games_btnqelb.png", {905.999f, 300.f});
    EXPECT_FALSE(yes.intersectsRect(no));
    EXPECT_FALSE(no.intersectsRect(more));
    EXPECT_FALSE(more.intersectsRect(box("exit_popupqelb.png", {512.f, 118.f})));
}

TEST_F(ManifestTest, OverlayButtonsStandApartInEveryPlacement) {
    struct Placement {
        eng::Vec2 level, more;
    };
    // Each pair holds the centres of the level button and of More Games on the same screen. The
    // tightest stands 80 apart, at (978, 620) and (978, 700): there 0.55 of the level button's
    // height plus half of the other's has to fit into 80.
    const Placement placements[] = {
        {{755.f, 704.f}, {855.f, 704.f}},     {{50.f, 680.f}, {50.f, 580.f}},
        {{65.f, 610.f}, {65.f, 700.f}},       {{965.f, 610.f}, {965.f, 700.f}},
        {{47.77f, 716.4f}, {47.77f, 616.4f}}, {{886.f, 708.f}, {972.f, 708.f}},
        {{978.f, 620.f}, {978.f, 700.f}},     {{55.f, 620.f}, {55.f, 700.f}},
    };
    for (const Placement& p : placements) {
        // The level button pulses to 1.1.
        EXPECT_FALSE(
            box("level_button.png", p.level, 1.1f).intersectsRect(box("Moregames.png", p.more)))
            << p.level.x << "," << p.level.y;
    }
    // NEXT is measured at 1.1 as well. It stands below More Games, 98 lower in this placement and
    // 100 lower in the next.
    const eng::Rect next = box("next_button.png", {48.675884f, 518.400391f}, 1.1f);
    EXPECT_FALSE(next.intersectsRect(box("Moregames.png", {47.77f, 616.4f})));
    EXPECT_FALSE(box("next_button.png", {50.f, 480.f}, 1.1f)
                     .intersectsRect(box("Moregames.png", {50.f, 580.f})));
}

TEST_F(ManifestTest, PackageSelectionButtonsStandApartWhileTheyBob) {
    const eng::Rect home = box("Home_button.png", {111.77f, 711.6f});
    EXPECT_FALSE(home.intersectsRect(box("Moregames.png", {211.77f, 711.6f})));
    const eng::Vec2 at[3] = {{216.34f, 592.8f}, {512.f, 436.8f}, {813.07f, 592.8f}};
    // Tests both ends of the bob and its middle. All three packages get the same offset, so they
    // are compared with each other moving in step, while the home button stays still.
    for (float bob : {-20.f, 0.f, 20.f}) {
        eng::Rect p[3];
        for (int i = 0; i < 3; ++i) {
            const std::string name = "single_packageqelb" + std::to_string(i + 1) + ".png";
            // Anchored at 0.9, a package hangs mostly below its point, with a tenth of its height
            // above it. The top end of the bob brings it nearest to the home button: the first
            // one's point rises from 592.8 to 612.8.
            p[i] = box(name.c_str(), at[i] + eng::Vec2{0.f, bob}, 1.f, {0.5f, 0.9f});
            EXPECT_FALSE(p[i].intersectsRect(home)) << i;
        }
        EXPECT_FALSE(p[0].intersectsRect(p[1]));
        EXPECT_FALSE(p[1].intersectsRect(p[2]));
    }
}

TEST_F(ManifestTest, SplashPlayButtonIsOffScreenUntilItRises) {
    const eng::Rect rest = box("loading_play_btn.png", {501.18f, 99.6f});
    // The top edge has to be below 0, not just the centre, or a strip of the button would show
    // before it rises.
    EXPECT_LT(box("loading_play_btn.png", {501.18f, -200.f}).getMaxY(), 0.f);
    EXPECT_GT(rest.getMinY(), 0.f);
    // More Games is drawn at 0.8 on this screen. At full size the box would be larger than the one
    // that takes the taps.
    EXPECT_FALSE(rest.intersectsRect(box("loading_button_more_games_.png", {74.f, 70.f}, 0.8f)));
    EXPECT_LT(box("btnqelb.png", {410.14f, -228.8f}).getMaxY(), 0.f);
}

}  // namespace
}  // namespace shell_test
