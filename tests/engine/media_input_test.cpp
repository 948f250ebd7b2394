// Asset files are outside input: a value the engine can't take is logged with its file and
// replaced by its default, a name read from inside a file stays in the assets folder, and each
// particle or skeleton file is read once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/particles.h"
#include "engine/skeleton.h"
#include "media_support.h"

namespace {

using eng::Assets;
using eng::ParticleSystem;
using eng::Size;
using eng::SkeletonActor;

// Gives each test a folder of its own outside the assets, for files whose text the test chooses.
// Those files are handed to the engine by absolute path.
class MediaInput : public media_test::MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Within one process the folder is removed after each test, so the next one starts empty.
        dir_ = std::filesystem::temp_directory_path() /
               ("bellhop_input_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        MediaTest::TearDown();
    }
    // Writes a file in the test's own folder and returns its absolute name.
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete when the path is returned. Writing a name again replaces the old text.
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The body goes in as it is, without escaping, so it must already be valid inside the dict.
    static std::string plist(const std::string& body) {
        return "<plist><dict>" + body + "</dict></plist>";
    }

  private:
    std::filesystem::path dir_;
};

TEST_F(MediaInput, ManifestSizesArePlainDecimalsAboveZeroAndAtMostTheLargestSide) {
    struct Case {
        const char* line;
        // A line with a name but a bad size keeps its name, so that the warning can say which
        // picture it was. A line with fewer than two sizes, such as "b.png 10", gives no name at
        // all.
        const char* name;  // "" when the line is no entry
        std::optional<Size> size;
    };
    // The two numbers are taken from the end of the line, so a name may contain spaces. 16384 is
    // the largest side accepted and 16385 is refused; 1e39 is more than a float can hold. One bad
    // side refuses the whole size.
    const Case cases[] = {
        {"a.png 12.5 7", "a.png", Size{12.5f, 7.f}},
        {"with space.png 16384 1", "with space.png", Size{16384.f, 1.f}},
        {"b.png inf 10", "b.png", std::nullopt},
        {"b.png 10 nan", "b.png", std::nullopt},
        {"b.png 1e39 10", "b.png", std::nullopt},
        {"b.png 0x10 10", "b.png", std::nullopt},
        {"b.png -5 10", "b.png", std::nullopt},
        {"b.png 0 10", "b.png", std::nullopt},
        {"b.png 16385 10", "b.png", std::nullopt},
        {"b.png 1.2.3 10", "b.png", std::nullopt},
        {"b.png 10", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const eng::ManifestLine got = Assets::parseManifestLine(c.line);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.size, c.size);
    }
}

TEST_F(MediaInput, ABadManifestSizeIsAWarningWithItsLineAndGivesTheDefaultSize) {
    const Size s = eng::TextureCache::instance().addImage("media_inf.png")->getContentSize();
    EXPECT_EQ(s, Assets::kDefaultPlaceholder);
    EXPECT_EQ(countLines({"media_test.txt:8", "media_inf.png", "default size"}), 1);
    // Only media_inf.png was asked for, yet the line of media_huge.png is reported too: the
    // manifest is read as a whole, not line by line on demand.
    EXPECT_EQ(countLines({"media_test.txt:9", "media_huge.png", "default size"}), 1);
    // The line gave it a (default) size, so it is not an unsized picture.
    EXPECT_EQ(countLines({"no size for media_inf.png"}), 0);
}

TEST_F(MediaInput, APictureWithNeitherFileNorManifestLineIsLoggedOnceAsUnsized) {
    auto& cache = eng::TextureCache::instance();
    EXPECT_EQ(cache.addImage("media_misspelt.png")->getContentSize(), Assets::kDefaultPlaceholder);
    // Without this the second request would be answered from the cache and couldn't show that the
    // report is made once per name.
    cache.clear();
    cache.addImage("media_misspelt.png");
    cache.addImage("media_listed_only.png");
    EXPECT_EQ(countLines({"no size for media_misspelt.png"}), 1);
    // Counts the message for any picture, so it also shows that the listed picture wasn't reported
    // as unsized.
    EXPECT_EQ(countLines({"no size for"}), 1);

    // A numbered series past its last picture takes the size it is given, unreported; a
    // picture the manifest lists keeps its own.
    const eng::Texture* past = cache.addImage("media_series_12.png", {160.f, 120.f});
    EXPECT_EQ(past->getContentSize(), (Size{160.f, 120.f}));
    EXPECT_TRUE(past->isPlaceholder());
    EXPECT_EQ(cache.addImage("media_listed_only.png", {1.f, 1.f})->getContentSize(),
              (Size{33.f, 44.f}));
    EXPECT_EQ(countLines({"no size for"}), 1);
}

TEST_F(MediaInput, APngWiderThanTheLargestSideIsAnUnreadablePicture) {
    eng::Texture* t = eng::TextureCache::instance().addImage("media_too_wide.png");
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->getContentSize(), Assets::kDefaultPlaceholder);
    // The file's name appears in one line in all, and the next check shows which: the picture
    // isn't reported as missing or unsized on top of being unreadable.
    EXPECT_EQ(countLines({"media_too_wide.png"}), 1);
    EXPECT_EQ(countLines({"unreadable picture", "media_too_wide.png"}), 1);
}

TEST_F(MediaInput, ParticleValuesTheEngineCantDrawTakeTheirDefaultEach) {
    // The expected values come from a default Config, so the test stays right if the defaults
    // change.
    const ParticleSystem::Config defaults;
    // Three numbers out of range, one good number and one texture name that leads out of the
    // folder. Each is judged alone, so the bad ones must not cost the good one.
    const std::string file =
        write("values.plist", plist("<key>maxParticles</key><integer>-3</integer>"
                                    "<key>startParticleSize</key><real>-1</real>"
                                    "<key>finishParticleSize</key><real>20000</real>"
                                    "<key>particleLifespan</key><real>0.25</real>"
                                    "<key>textureFileName</key><string>../../etc/passwd</string>"));
    auto p = ParticleSystem::create(file);
    ASSERT_NE(p, nullptr);
    // The file still counts as read, even though most of its values were replaced.
    EXPECT_TRUE(p->config().fromFile);
    EXPECT_EQ(p->config().maxParticles, defaults.maxParticles);
    EXPECT_EQ(p->config().startSize, defaults.startSize);
    EXPECT_EQ(p->config().endSize, defaults.endSize);
    EXPECT_FLOAT_EQ(p->config().life, 0.25f);  // the good values are kept
    EXPECT_EQ(p->config().textureFile, "");
    // The warning names the key as it is written in the file, which differs from the field it
    // fills: startParticleSize goes to startSize.
    for (const char* key : {"maxParticles", "startParticleSize", "finishParticleSize"}) {
        EXPECT_EQ(countLines({file, key, "default value"}), 1) << key;
    }
    EXPECT_EQ(countLines({file, "etc/passwd", "refused"}), 1);
}

TEST_F(MediaInput, NamesReadFromInsideAnAssetFileMustBeFlat) {
    struct Case {
        const char* name;
        bool flat;
    };
    // Separators of both kinds are refused, and so are an empty name and "..spark.png", which has
    // no separator but starts with two dots.
    const Case cases[] = {{"spark.png", true},   {"sub/spark.png", false}, {"..", false},
                          {"a\\b.png", false},   {"/etc/passwd", false},   {"", false},
                          {"..spark.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assets::isFlatName(c.name), c.flat);
        const std::string file =
            write("texture.plist",
                  plist(std::string("<key>textureFileName</key><string>") + c.name + "</string>"));
        // Each case writes to the same path and a parsed particle file is kept by name, so without
        // the reload every case would see the first one's texture.
        Assets::reload();  // the file is read again
        auto p = ParticleSystem::create(file);
        EXPECT_EQ(p->config().textureFile, c.flat ? c.name : "");
    }
    // An atlas's pages too; the atlas a screen names must lie in the folder as well.
    const std::string atlas = write("guest.atlas",
                                    "\nguest.png\nsize: 64,64\nhead\n  xy: 0, 0\n\n../other.png\n"
                                    "size: 8,8\n\nsecond.png\nformat: RGBA8888\n");
    // A page name is the first line after a blank one. The atlas has three pages; the middle one
    // is refused and the other two stay, so one bad page doesn't turn the actor into a
    // placeholder.
    auto a = SkeletonActor::create("media_guest.json", atlas, 1.f);
    EXPECT_EQ(a->atlasPages(), (std::vector<std::string>{"guest.png", "second.png"}));
    EXPECT_FALSE(a->isPlaceholder());
    // Captured lines are JSON, so the quotes around the page name appear in them with a backslash.
    EXPECT_EQ(countLines({"page \\\"../other.png\\\"", "refused"}), 1);
    auto outside = SkeletonActor::create("media_guest.json", "../media_guest.atlas", 1.f);
    // A refused atlas, unlike a refused page, leaves nothing to draw with, and the actor becomes a
    // placeholder.
    EXPECT_TRUE(outside->isPlaceholder());
    EXPECT_EQ(countLines({"../media_guest.atlas", "refused"}), 1);
}

TEST_F(MediaInput, SkeletonSizesTheEngineCantDrawKeepThePlaceholderSize) {
    // Each text is put in after "width": and brings the height along. The first gives {"width":
    // 1e39, "height": 10}, a width no float can hold; the others have a negative width and a
    // height one above the limit.
    const char* sizes[] = {"1e39, \"height\": 10", "-200, \"height\": 500",
                           "200, \"height\": 16385"};
    int n = 0;
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        // A new file name for each case, because a skeleton already parsed under a name wouldn't
        // be read again.
        const std::string json = write("odd" + std::to_string(n++) + ".json",
                                       std::string("{\"skeleton\": {\"width\": ") + size +
                                           "}, \"animations\": {\"walk\": {}}}");
        auto a = SkeletonActor::create(json, "media_guest.atlas", 1.f);
        EXPECT_EQ(a->getContentSize(), (Size{120.f, 300.f}));
        // Only the size is replaced; the animations of the same file are still taken.
        EXPECT_EQ(a->animationNames(), std::vector<std::string>{"walk"});
        EXPECT_EQ(countLines({json, "default size"}), 1);
    }
}

// A burst or a guest made again reads no file: changing or removing it changes nothing until
// the assets reload.
TEST_F(MediaInput, ParticleAndSkeletonFilesAreParsedOncePerName) {
    const std::string burst = write("once.plist", plist("<key>duration</key><real>2</real>"));
    const std::string json = write("once.json", R"({"animations": {"walk": {}, "normal": {}}})");
    const std::string atlas = write("once.atlas", "once.png\n");
    EXPECT_EQ(ParticleSystem::create(burst)->getDuration(), 2.f);
    EXPECT_FALSE(SkeletonActor::create(json, atlas, 1.f)->isPlaceholder());

    // From here the disk disagrees with what was parsed: the burst has another duration and both
    // skeleton files are gone. Only the kept results can still give 2 s and two animations.
    write("once.plist", plist("<key>duration</key><real>3</real>"));
    std::filesystem::remove(json);
    std::filesystem::remove(atlas);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ParticleSystem::create(burst)->getDuration(), 2.f);
        auto guest = SkeletonActor::create(json, atlas, 1.f);
        EXPECT_FALSE(guest->isPlaceholder());
        EXPECT_EQ(guest->animationNames().size(), 2u);
        EXPECT_EQ(guest->atlasPages(), std::vector<std::string>{"once.png"});
    }
    // The removed files weren't even looked for, or they would have been logged as missing.
    EXPECT_EQ(countLines({"missing asset"}), 0);

    // The reload drops what was parsed, so the new duration is seen at last, and the guest, with
    // its files gone, becomes a placeholder.
    Assets::reload();
    EXPECT_EQ(ParticleSystem::create(burst)->getDuration(), 3.f);
    EXPECT_TRUE(SkeletonActor::create(json, atlas, 1.f)->isPlaceholder());
}

}  // namespace
