// A manifest line may give, after the size, the painted part of a picture and the origin of a
// skeleton's stand-in figure; a part that can't be used is a warning and the whole picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/skeleton.h"
#include "media_support.h"

namespace {

using eng::Assets;
using eng::Rect;
using eng::Size;
using eng::Vec2;

using MediaManifestParts = media_test::MediaTest;

TEST_F(MediaManifestParts, PaintedPartAndOriginFollowTheSizeAndAreCheckedAgainstIt) {
    struct Case {
        const char* line;
        const char* name;
        std::optional<Size> size;
        std::optional<Rect> painted;
        std::optional<Vec2> origin;
        bool problem;
    };
    const Case cases[] = {
        {"desk.png 1024 768 paint 0 508 1024 260", "desk.png", Size{1024, 768},
         Rect{0, 508, 1024, 260}, std::nullopt, false},
        {"with space.png 100 50 paint 10 10 80 30", "with space.png", Size{100, 50},
         Rect{10, 10, 80, 30}, std::nullopt, false},
        {"women 500 1500 origin 250 1750", "women", Size{500, 1500}, std::nullopt, Vec2{250, 1750},
         false},
        {"both 100 100 origin 50 0 paint 0 0 100 50", "both", Size{100, 100}, Rect{0, 0, 100, 50},
         Vec2{50, 0}, false},
        {"out.png 100 100 paint 50 50 60 10", "out.png", Size{100, 100}, std::nullopt, std::nullopt,
         true},
        {"neg.png 100 100 paint -1 0 10 10", "neg.png", Size{100, 100}, std::nullopt, std::nullopt,
         true},
        {"word.png 100 100 paint 0 0 ten 10", "word.png", Size{100, 100}, std::nullopt,
         std::nullopt, true},
        {"empty.png 100 100 paint 0 0 0 10", "empty.png", Size{100, 100}, std::nullopt,
         std::nullopt, true},
        {"origin.png 100 100 origin x 1", "origin.png", Size{100, 100}, std::nullopt, std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const eng::ManifestLine got = Assets::parseManifestLine(c.line);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.size, c.size);
        EXPECT_EQ(got.painted, c.painted);
        EXPECT_EQ(got.origin, c.origin);
        EXPECT_EQ(!got.problem.empty(), c.problem);
    }
}

TEST_F(MediaManifestParts, TheRepositorysGuestsGrowUpAndStandWhereTheirLinesSay) {
    // The stand-in figures take their size by the skeleton's stem, before the scene's scale.
    auto figure = [](const char* stem) {
        return eng::SkeletonActor::create(std::string(stem) + ".json", std::string(stem) + ".atlas",
                                          1.f);
    };
    const auto boy = figure("boy"), girl = figure("girl"), women = figure("women");
    ASSERT_TRUE(boy && girl && women);
    // At the reception grown-ups are scaled by 0.2 and children by up to 0.8: about 300 units
    // against a child a good head shorter; at the lift doors 0.3 against 0.8, not twice as tall.
    EXPECT_NEAR(boy->getContentSize().height * 0.2f, 300.f, 30.f);
    EXPECT_GT(boy->getContentSize().height * 0.2f, 1.25f * girl->getContentSize().height * 0.8f);
    EXPECT_LT(boy->getContentSize().height * 0.3f, 2.1f * girl->getContentSize().height * 0.8f);
    // "women" hangs below its origin, so that its higher starting places put it on the floor.
    EXPECT_FLOAT_EQ(boy->getAnchorPoint().y, 0.f);
    EXPECT_GT(women->getAnchorPoint().y, 1.f);
    EXPECT_EQ(Assets::manifestPainted("RCVL_Desk_use.png"), (Rect{0, 508, 1024, 260}));
}

}  // namespace
