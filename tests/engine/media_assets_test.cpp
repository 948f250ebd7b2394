#include <gtest/gtest.h>

#include <string>

#include "engine/sprite.h"
#include "media_support.h"

namespace {

using eng::Assets;
using eng::Size;
using eng::Texture;
using eng::TextureCache;

class MediaAssets : public media_test::MediaTest {};

TEST_F(MediaAssets, PictureSizeComesFromTheFileThenTheManifestThenTheDefault) {
    struct Case {
        const char* file;
        Size size;
        bool placeholder;
    };
    const Case cases[] = {
        // The real size wins over the manifest's line for the same file.
        {"media_picture_30x20.png", {30.f, 20.f}, false},
        {"media_listed_only.png", {33.f, 44.f}, true},
        {"media_with space.png", {10.f, 12.f}, true},
        {"media_half.png", {12.5f, 7.25f}, true},
        // A line with a size of 0 is refused, so the default applies.
        {"media_zero.png", Assets::kDefaultPlaceholder, true},
        {"media_nowhere.png", Assets::kDefaultPlaceholder, true},
        // There, but no PNG: a placeholder of the default size.
        {"media_not_a_png.png", Assets::kDefaultPlaceholder, true},
        // The repository's manifest applies under another root too.
        {"CloseNormal.png", {40.f, 40.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Texture* t = TextureCache::instance().addImage(c.file);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), c.file);
        EXPECT_EQ(t->getContentSize(), c.size);
        EXPECT_EQ(t->isPlaceholder(), c.placeholder);
    }
}

TEST_F(MediaAssets, ManifestSizeIsEmptyForAnUnlistedMissingPicture) {
    EXPECT_FALSE(Assets::manifestSize("media_nowhere.png").has_value());
    EXPECT_EQ(Assets::manifestSize("media_picture_30x20.png"), (Size{30.f, 20.f}));
}

TEST_F(MediaAssets, BadManifestLinesAreLoggedWithTheirPlace) {
    (void)Assets::manifestSize("media_listed_only.png");
    EXPECT_EQ(countLines({"\"ev\":\"log\"", "media_test.txt:6"}), 1);
    EXPECT_EQ(countLines({"\"ev\":\"log\"", "media_test.txt:7"}), 1);
    EXPECT_EQ(countLines({"\"ev\":\"log\"", "media_test.txt:2"}), 0);
}

TEST_F(MediaAssets, EachMissingFileIsLoggedOnceUntilReload) {
    auto missingLines = [this] { return countLines({"missing asset", "media_nowhere.png"}); };
    TextureCache::instance().addImage("media_nowhere.png");
    TextureCache::instance().clear();
    TextureCache::instance().addImage("media_nowhere.png");
    Assets::reportMissing("media_nowhere.png");
    EXPECT_EQ(missingLines(), 1);
    EXPECT_EQ(countLines({"missing asset", "media_picture_30x20.png"}), 0);

    Assets::reload();
    Assets::reportMissing("media_nowhere.png");
    EXPECT_EQ(missingLines(), 2);
}

TEST_F(MediaAssets, RootNamesTheFolderFilesAreReadFrom) {
    Assets::setRoot(std::string(BELLHOP_TEST_DATA) + "/");
    EXPECT_EQ(Assets::root(), BELLHOP_TEST_DATA);
    EXPECT_EQ(Assets::fullPath("a.png"), std::string(BELLHOP_TEST_DATA) + "/a.png");
    EXPECT_TRUE(Assets::exists("media_picture_30x20.png"));
    EXPECT_FALSE(Assets::exists("media_nowhere.png"));
    EXPECT_FALSE(Assets::exists("manifest"));  // a folder is no asset

    Assets::setRoot(BELLHOP_ASSET_DIR);
    EXPECT_FALSE(Assets::exists("media_picture_30x20.png"));
}

TEST_F(MediaAssets, CacheGivesOneTextureANameAndKeepsOldOnesAliveAfterClear) {
    TextureCache& cache = TextureCache::instance();
    EXPECT_EQ(cache.find("media_picture_30x20.png"), nullptr);
    Texture* a = cache.addImage("media_picture_30x20.png");
    EXPECT_EQ(cache.addImage("media_picture_30x20.png"), a);
    EXPECT_EQ(cache.find("media_picture_30x20.png"), a);

    auto sprite = eng::Sprite::createWithTexture(a);
    cache.clear();
    EXPECT_EQ(cache.find("media_picture_30x20.png"), nullptr);
    // The sprite's texture is still a valid object (the sanitizer build checks this).
    EXPECT_EQ(sprite->getTexture()->getContentSize(), (Size{30.f, 20.f}));
    EXPECT_EQ(sprite->pictureName(), "media_picture_30x20.png");
}

// The hit box of every dragged tool: its size is what the screens' gestures are tuned for.
TEST_F(MediaAssets, HitBoxPictureSizeSuitsTheGesturesThatUseIt) {
    Assets::setRoot(BELLHOP_ASSET_DIR);
    const Size s = TextureCache::instance().addImage("CloseNormal.png")->getContentSize();
    EXPECT_EQ(s, (Size{40.f, 40.f}));
    for (float side : {s.width, s.height}) {
        EXPECT_GE(side, 30.f);  // the aquarium net reaches every flake
        EXPECT_LT(side, 60.f);  // the room chooser's buttons at scale 5 stay apart
        EXPECT_LT(side, 75.f);  // the wire ends stay apart
    }
}

}  // namespace
