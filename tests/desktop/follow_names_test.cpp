// Every area's hint-follower cases played again with the window's renderer laying out the names of
// a 1024 x 768 window at each change of stage and four times a second: no placeholder's name is
// drawn over another's, each is written at a legible size, and every guest figure in sight
// carries its name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/renderer.h"
#include "engine/director.h"
#include "engine/node.h"
#include "follow_arrival_cases.h"
#include "follow_fixes_cases.h"
#include "follow_food_cases.h"
#include "follow_pool_cases.h"
#include "follow_room_cases.h"

namespace {

using eng::desktop::SdlRenderer;

std::vector<follow::Case> everyArea() {
    std::vector<follow::Case> all;
    auto add = [&](const std::vector<follow::Case>& cases, const char* area) {
        for (follow::Case c : cases) {
            c.name = area + c.name;
            all.push_back(std::move(c));
        }
    };
    add(follow::kArrivalCases, "Arrival");
    add(follow::kRoomCases, "Room");
    add(follow::kFixesCases, "Fixes");
    add(follow::kFoodCases, "Food");
    add(follow::kPoolCases, "Pool");
    return all;
}

std::string describe(const SdlRenderer::ShownName& n) {
    char at[96];
    std::snprintf(at, sizeof at, " at %.0f,%.0f %.0fx%.0f (box %.0f,%.0f %.0fx%.0f, %d px)",
                  n.at.origin.x, n.at.origin.y, n.at.size.width, n.at.size.height, n.box.origin.x,
                  n.box.origin.y, n.box.size.width, n.box.size.height, n.px);
    return n.node->pictureName() + at;
}

// The names a player sees at 1024 x 768, as the window's renderer lays them out in memory.
class FollowNames : public testing::TestWithParam<follow::Case> {
  protected:
    static constexpr int kW = 1024, kH = 768;
    static constexpr int kEveryFrames = 15;
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The names of the frame on screen; one failure per kind of fault and stage is enough.
    void check(const std::string& screen, int stage) {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return;
        renderer_->layOutNames(*scene);
        const std::vector<SdlRenderer::ShownName>& names = renderer_->lastNames();
        const std::string where = screen + " stage " + std::to_string(stage) + ": ";
        const eng::Rect output{0.f, 0.f, static_cast<float>(kW), static_cast<float>(kH)};
        bool overlap = false, small = false, unnamed = false;
        for (size_t i = 0; i < names.size(); ++i) {
            const SdlRenderer::ShownName& a = names[i];
            if (a.at.isEmpty()) {
                // A figure in sight, with nothing drawn over its middle, is named.
                if (a.figure && !a.covered && !unnamed &&
                    output.containsPoint({a.box.getMidX(), a.box.getMidY()})) {
                    ADD_FAILURE() << where << "no name for the figure " << describe(a);
                    if (std::getenv("NAMES_DEBUG"))
                        for (const auto& n : names)
                            std::fprintf(stderr, "  %s\n", describe(n).c_str());
                    unnamed = true;
                }
                continue;
            }
            if (a.px < SdlRenderer::kLegiblePx && !small) {
                ADD_FAILURE() << where << "name written small: " << describe(a);
                small = true;
            }
            for (size_t j = i + 1; j < names.size() && !overlap; ++j) {
                const SdlRenderer::ShownName& b = names[j];
                if (b.at.isEmpty()) continue;
                const eng::Rect& r = a.at;
                const eng::Rect& o = b.at;
                // Touching edges are not an overlap.
                if (r.getMinX() < o.getMaxX() && o.getMinX() < r.getMaxX() &&
                    r.getMinY() < o.getMaxY() && o.getMinY() < r.getMaxY()) {
                    ADD_FAILURE() << where << "names over one another: " << describe(a) << " and "
                                  << describe(b);
                    overlap = true;
                }
            }
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_P(FollowNames, NamesStayApartAndReadableAtEveryStage) {
    app::FollowOptions options;
    options.onStage = [this](const std::string& screen, int stage) { check(screen, stage); };
    // And between stage changes, a few times a second: names move with what walks and slides.
    options.onFrame = [this, n = 0](const std::string& screen, int stage) mutable {
        if (++n % kEveryFrames == 0) check(screen, stage);
    };
    const app::FollowResult r = follow::play(GetParam(), options);
    // The name check means something only where the follower got through.
    EXPECT_TRUE(r.finished) << r.failure;
}

INSTANTIATE_TEST_SUITE_P(EveryArea, FollowNames, testing::ValuesIn(everyArea()), follow::caseName);

}  // namespace
