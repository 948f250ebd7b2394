// Every parser of outside input over the inputs its fuzz target found (kept under
// tests/data/fuzz/TARGET) and over the test files of its kind: none may crash, trip a check of
// its target or draw a sanitizer report.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int fuzz_script_line(const uint8_t*, size_t);
extern "C" int fuzz_manifest_line(const uint8_t*, size_t);
extern "C" int fuzz_png_header(const uint8_t*, size_t);
extern "C" int fuzz_sound_length(const uint8_t*, size_t);
extern "C" int fuzz_particle_plist(const uint8_t*, size_t);
extern "C" int fuzz_skeleton_json(const uint8_t*, size_t);
extern "C" int fuzz_skeleton_atlas(const uint8_t*, size_t);
extern "C" int fuzz_banner_height(const uint8_t*, size_t);

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
    std::vector<const char*> extensions;  // test files of its kind in tests/data
};

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, EveryParserTakesItsKeptInputsAndTestFiles) {
    const Target targets[] = {
        {"script_line", fuzz_script_line, {}},
        {"manifest_line", fuzz_manifest_line, {}},
        {"png_header", fuzz_png_header, {".png"}},
        {"sound_length", fuzz_sound_length, {".wav", ".mp3"}},
        {"particle_plist", fuzz_particle_plist, {".plist"}},
        {"skeleton_json", fuzz_skeleton_json, {".json"}},
        {"skeleton_atlas", fuzz_skeleton_atlas, {".atlas"}},
        {"banner_height", fuzz_banner_height, {}},
    };
    const fs::path data = BELLHOP_TEST_DATA;
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        std::vector<fs::path> inputs;
        if (fs::is_directory(data / "fuzz" / t.name)) {
            for (const auto& e : fs::directory_iterator(data / "fuzz" / t.name))
                inputs.push_back(e.path());
        }
        for (const auto& e : fs::directory_iterator(data)) {
            for (const char* ext : t.extensions) {
                if (e.path().extension() == ext) inputs.push_back(e.path());
            }
        }
        for (const fs::path& p : inputs) {
            SCOPED_TRACE(p.filename().string());
            const std::vector<uint8_t> bytes = bytesOf(p);
            EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0);
        }
        // The manifest target takes one line at a time.
        if (std::string(t.name) == "manifest_line") {
            std::ifstream in(data / "manifest" / "media_test.txt");
            for (std::string line; std::getline(in, line);) {
                EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(line.data()), line.size()), 0);
            }
        }
    }
}

}  // namespace
