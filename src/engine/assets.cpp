/*
 * Resolves picture names under one root folder, reads sizes from PNG headers or manifest lines,
 * and keeps one Texture per name. Everything hangs on one shared state: setRoot() ends in
 * reload(), which only marks the manifest stale, and the next lookup that needs the manifest reads
 * it again. TextureCache::add() asks the file's header first, then the manifest, then takes the
 * caller's size or the default, so a missing picture still gives a texture. A reload leaves the
 * texture cache alone, so textures already made keep their size until clear() retires them.
 */
#include "engine/assets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

#ifndef BELLHOP_ASSET_DIR
// Used when the build names no folder. It is a relative path, so it then depends on the working
// directory.
#define BELLHOP_ASSET_DIR "assets"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

// The three maps are keyed by the name as the manifest line gives it and are filled together by
// loadManifestDir(). The two sets hold names already logged, which keeps each warning to one until
// the next reload.
struct AssetState {
    std::string root;
    bool rootSet = false;
    bool manifestLoaded = false;
    std::unordered_map<std::string, Size> manifest;
    std::unordered_map<std::string, Rect> painted;
    std::unordered_map<std::string, Vec2> origins;
    std::set<std::string> reported;
    std::set<std::string> unsized;
    // Starts at 1 and goes up by one per reload, so a caller that remembers 0 finds itself out of
    // date at its first comparison.
    uint64_t generation = 1;
    bool strictSizes = false;
};

AssetState& state() {
    // Built on the first call, so code that runs during another file's static initialisation finds
    // it ready.
    static AssetState s;
    return s;
}

std::string trim(const std::string& s) {
    // getline leaves the '\r' of a CRLF line in place; counting it as a blank makes such manifests
    // read the same.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A side of a picture: a plain decimal number (digits, at most one point) above 0 and at most
// the largest side the engine draws. Words like "inf", "nan", "1e39" or "0x10" are no size.
std::optional<float> parseSide(std::string_view w) {
    bool digit = false, point = false;
    for (char c : w) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone ".", which passes the loop without a digit. "12." and ".5" are both fine.
    if (!digit || w.size() > 32) return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(w);
    const float v = std::strtof(text.c_str(), nullptr);
    // "0.00" gets past the character check and is turned away here. 16384 is still accepted,
    // 16384.5 is not.
    if (!(v > 0.f) || v > Assets::kLargestSide) return std::nullopt;
    return v;
}

// Adds to what the state already holds and clears nothing, so a folder loaded later overrides an
// earlier one name by name. A folder that is not there is no error.
void loadManifestDir(const std::string& dir, AssetState& state) {
    std::unordered_map<std::string, Size>& out = state.manifest;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes which line wins when two files name the same
    // picture: with a.txt and b.txt, the one in b.txt is read later and stands.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string raw;
        int lineNo = 0;
        while (std::getline(in, raw)) {
            ++lineNo;
            // A '#' at the start of a line or after a blank starts a comment.
            for (size_t i = 0; i < raw.size(); ++i) {
                // The blank is required so that a name may contain the sign: "tile#2.png 32 32" is
                // read whole.
                if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                    raw.resize(i);
                    break;
                }
            }
            const std::string line = trim(raw);
            if (line.empty()) continue;
            const ManifestLine parsed = Assets::parseManifestLine(line);
            if (parsed.name.empty()) {
                logf(LogPriority::Warn, "assets", "%s:%d: not \"name width height\"",
                     file.filename().c_str(), lineNo);
                continue;
            }
            const std::string& name = parsed.name;
            // A line with a name but an unusable size still lists the picture, at 64 by 64, so it
            // does not count as unsized later.
            Size size = Assets::kDefaultPlaceholder;
            if (parsed.size) {
                size = *parsed.size;
            } else {
                logf(LogPriority::Warn, "assets",
                     "%s:%d: the size of %s is no number above 0 and at most %g: default size",
                     file.filename().c_str(), lineNo, name.c_str(),
                     static_cast<double>(Assets::kLargestSide));
            }
            if (!parsed.problem.empty()) {
                logf(LogPriority::Warn, "assets", "%s:%d: %s of %s", file.filename().c_str(),
                     lineNo, parsed.problem.c_str(), name.c_str());
            }
            if (parsed.painted) state.painted[name] = *parsed.painted;
            if (parsed.origin) state.origins[name] = *parsed.origin;
            // emplace keeps an entry that is already there. A repeat with the same size passes
            // silently; a different size is logged and then replaces the old one, also when the
            // root's manifest overrides the built-in one.
            auto [it, inserted] = out.emplace(name, size);
            if (!inserted && !(it->second == size)) {
                logf(LogPriority::Warn, "assets", "%s:%d: %s given again with another size",
                     file.filename().c_str(), lineNo, name.c_str());
                it->second = size;
            }
        }
    }
}

void ensureManifest() {
    AssetState& s = state();
    if (s.manifestLoaded) return;
    // Set before reading, so a root without a manifest folder is not searched again on each
    // lookup; only reload() clears it.
    s.manifestLoaded = true;
    s.manifest.clear();
    // reload() empties just the sizes. The painted parts and origins are emptied here, before
    // their readers see them, because each reader calls this function first.
    s.painted.clear();
    s.origins.clear();
    // The repository's manifest always applies, so that a folder of real art that lacks a
    // picture still gives it a playable size; the folder's own manifest can override it.
    const std::string builtIn = BELLHOP_ASSET_DIR;
    loadManifestDir(builtIn + "/manifest", s);
    const std::string& r = Assets::root();
    if (r != builtIn) loadManifestDir(r + "/manifest", s);
}

uint32_t bigEndian32(const unsigned char* p) {
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Each byte is widened before
    // the shift, as a plain int could overflow at 24 bits.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::optional<Size> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, 4 of width and 4 of height. A shorter file fails the read and has no size.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    return Assets::pngHeaderSize(head, sizeof head);
}

}  // namespace

std::optional<Size> Assets::pngHeaderSize(const unsigned char* head, size_t n) {
    if (head == nullptr || n < 24) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return std::nullopt;
    // The chunk length in bytes 8 to 11 is not looked at. The type must be IHDR, since only then
    // do bytes 16 and 20 start the width and the height.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return std::nullopt;
    const uint32_t w = bigEndian32(head + 16);
    const uint32_t h = bigEndian32(head + 20);
    if (w == 0 || h == 0 || w > Assets::kLargestSide || h > Assets::kLargestSide)
        return std::nullopt;
    // Up to the largest side, whole numbers fit a float exactly, so the casts lose nothing.
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

// Reads from the end backwards. "big door.png 120 80 paint 10 0 100 80 origin 60 0" first loses
// its origin, then its paint part, then 80 as height and 120 as width; what is left, "big
// door.png", is the name.
ManifestLine Assets::parseManifestLine(std::string_view line) {
    // The size is the last two words, so a name may hold spaces.
    ManifestLine out;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    // Cuts the last word off `rest` and returns it as a view into the line, or an empty view once
    // nothing is left.
    auto lastWord = [&](std::string_view& rest) {
        while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
        size_t start = rest.size();
        while (start > 0 && !isBlank(rest[start - 1])) --start;
        std::string_view word = rest.substr(start);
        rest = rest.substr(0, start);
        return word;
    };
    std::string_view rest = line;
    // Trailing "paint X Y W H" and "origin X Y", in either order.
    std::string_view paintWords[4], originWords[2];
    bool paintGiven = false, originGiven = false;
    // Each round takes at most one part off the end, and the loop stops after a round that finds
    // none. That is what allows either order.
    for (bool more = true; more;) {
        more = false;
        // The words are taken from a copy, so a failed match leaves `rest` whole for the next
        // attempt.
        std::string_view probe = rest, words[5];
        for (int i = 4; i >= 0; --i) words[i] = lastWord(probe);
        if (!paintGiven && words[0] == "paint") {
            std::copy(words + 1, words + 5, paintWords);
            paintGiven = more = true;
            rest = probe;
            continue;
        }
        probe = rest;
        for (int i = 2; i >= 0; --i) words[i] = lastWord(probe);
        if (!originGiven && words[0] == "origin") {
            std::copy(words + 1, words + 3, originWords);
            originGiven = more = true;
            rest = probe;
        }
    }
    const std::string_view h = lastWord(rest);
    const std::string_view w = lastWord(rest);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // Fewer than three words: the empty name tells the caller that the line is unusable.
    if (h.empty() || w.empty() || rest.empty()) return out;
    // Set before the sizes are checked, so the caller can tell a bad size from a bad line.
    out.name = std::string(rest);
    const std::optional<float> width = parseSide(w), height = parseSide(h);
    if (width && height) out.size = Size{*width, *height};
    // A place in a picture: 0 or a side's number.
    auto place = [](std::string_view word) -> std::optional<float> {
        if (word == "0") return 0.f;
        return parseSide(word);
    };
    if (paintGiven) {
        std::optional<float> v[4];
        for (int i = 0; i < 4; ++i) v[i] = place(paintWords[i]);
        // Here the last two numbers are sides, so the 0 that place() allows is ruled out again.
        const bool numbers = v[0] && v[1] && v[2] && v[3] && *v[2] > 0.f && *v[3] > 0.f;
        // Without a valid size there is nothing to measure against. In a picture 100 wide, x 20
        // with width 80 just fits (100); width 81 does not.
        if (numbers && out.size && *v[0] + *v[2] <= out.size->width &&
            *v[1] + *v[3] <= out.size->height) {
            out.painted = Rect{*v[0], *v[1], *v[2], *v[3]};
        } else {
            out.problem = "the painted part is no rectangle inside the picture: all painted";
        }
    }
    if (originGiven) {
        const std::optional<float> x = place(originWords[0]), y = place(originWords[1]);
        if (x && y) {
            out.origin = Vec2{*x, *y};
        } else {
            out.problem = "the origin is no pair of numbers from 0 up: the feet";
        }
    }
    return out;
}

std::optional<Rect> Assets::manifestPainted(const std::string& file) {
    // A file that is there gives no painted part, whatever its manifest line says.
    if (exists(file)) return std::nullopt;
    ensureManifest();
    const auto& m = state().painted;
    if (auto it = m.find(file); it != m.end()) return it->second;
    return std::nullopt;
}

// Unlike manifestPainted(), this does not ask whether a file of that name exists.
std::optional<Vec2> Assets::manifestOrigin(const std::string& name) {
    ensureManifest();
    const auto& m = state().origins;
    if (auto it = m.find(name); it != m.end()) return it->second;
    return std::nullopt;
}

bool Assets::isFlatName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b.png" is no flat name either.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

uint64_t Assets::generation() {
    return state().generation;
}

// Marks the root as set, so the environment is not consulted afterwards. Trailing slashes go, but
// a lone "/" stays.
void Assets::setRoot(const std::string& dir) {
    AssetState& s = state();
    s.root = dir;
    while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
    s.rootSet = true;
    reload();
}

const std::string& Assets::root() {
    AssetState& s = state();
    if (!s.rootSet) {
        const char* env = std::getenv("BELLHOP_ASSETS");
        // A variable that is set but empty counts as not set. The choice is made once and kept.
        s.root = (env != nullptr && *env != '\0') ? env : BELLHOP_ASSET_DIR;
        while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
        s.rootSet = true;
    }
    return s.root;
}

std::string Assets::fullPath(const std::string& file) {
    // An absolute path bypasses the root.
    if (!file.empty() && file.front() == '/') return file;
    return root() + "/" + file;
}

bool Assets::exists(const std::string& file) {
    if (file.empty()) return false;
    std::error_code ec;
    // The error_code form answers false where a path cannot be examined, instead of throwing. The
    // disk is asked on each call, so a file added during a run is noticed.
    return fs::is_regular_file(fullPath(file), ec);
}

void Assets::reportUnsized(const std::string& file) {
    if (!state().unsized.insert(file).second) return;
    log(LogPriority::Warn, "assets", "no size for " + file);
    if (state().strictSizes) {
        std::fprintf(stderr,
                     "no size for %s: a picture with neither a file nor a manifest line "
                     "(BELLHOP_STRICT_SIZES is set)\n",
                     file.c_str());
        // abort() runs no exit handlers; the message goes to stderr, which is unbuffered, so it is
        // out by then.
        std::abort();
    }
}

void Assets::armStrictSizes() {
    // The end-to-end runs and the test command's monkey set it, so that a misspelt picture
    // name fails them loudly, with its name.
    const char* strict = std::getenv("BELLHOP_STRICT_SIZES");
    // Unset, empty and "0" mean off; any other text, even "no", means on.
    state().strictSizes = strict != nullptr && *strict != '\0' && std::string_view(strict) != "0";
}

void Assets::reportMissing(const std::string& file) {
    if (!state().reported.insert(file).second) return;
    log(LogPriority::Warn, "assets", "missing asset \"" + file + "\"");
}

std::optional<Size> Assets::manifestSize(const std::string& file) {
    if (exists(file)) {
        // A readable header wins over the manifest. A file without one falls through to its
        // manifest line.
        if (auto real = pngSize(fullPath(file))) return real;
    }
    ensureManifest();
    const auto& m = state().manifest;
    if (auto it = m.find(file); it != m.end()) return it->second;
    return std::nullopt;
}

// Reads nothing itself. The root and the strict setting survive; raising the generation tells
// holders of parsed files to read them again.
void Assets::reload() {
    AssetState& s = state();
    s.manifestLoaded = false;
    s.manifest.clear();
    s.reported.clear();
    s.unsized.clear();
    ++s.generation;
}

// --- texture cache ---

namespace {
// The map owns the textures through pointers, so the addresses handed out stay the same as it
// grows.
struct CacheState {
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
    // Textures forgotten by clear(): sprites may still point at them, so they are kept.
    std::vector<std::unique_ptr<Texture>> retired;
};
CacheState& cache() {
    static CacheState c;
    return c;
}
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache tc;
    return tc;
}

Texture* TextureCache::addImage(const std::string& file) {
    return add(file, std::nullopt);
}

Texture* TextureCache::addImage(const std::string& file, Size unlisted) {
    return add(file, unlisted);
}

Texture* TextureCache::add(const std::string& file, std::optional<Size> unlisted) {
    CacheState& c = cache();
    // The first request fixes the size for a name: asked with 20 by 30 and later with 40 by 40,
    // the cache returns the 20 by 30 texture both times.
    if (auto it = c.textures.find(file); it != c.textures.end()) return it->second.get();
    bool placeholder = true;
    std::optional<Size> size;
    if (Assets::exists(file)) {
        size = pngSize(Assets::fullPath(file));
        // A file that is there but has no usable header is a placeholder too.
        placeholder = !size.has_value();
        if (placeholder) {
            logf(LogPriority::Warn, "assets", "unreadable picture \"%s\"", file.c_str());
        }
    } else {
        Assets::reportMissing(file);
    }
    if (!size) size = Assets::manifestSize(file);
    // An unreadable file was already logged above, so it is not reported as unsized as well; it
    // takes the default size.
    if (!size && !Assets::exists(file)) {
        if (unlisted)
            size = unlisted;
        else
            Assets::reportUnsized(file);
    }
    auto tex =
        std::make_unique<Texture>(file, size.value_or(Assets::kDefaultPlaceholder), placeholder);
    Texture* raw = tex.get();
    c.textures.emplace(file, std::move(tex));
    return raw;
}

// Looks only in the cache and loads nothing; null means the name has not been added since the last
// clear().
Texture* TextureCache::find(const std::string& file) const {
    const CacheState& c = cache();
    auto it = c.textures.find(file);
    return it == c.textures.end() ? nullptr : it->second.get();
}

void TextureCache::clear() {
    CacheState& c = cache();
    // Only ownership moves, so old pointers stay good until the process ends. The next addImage()
    // of the same name makes a new texture at another address.
    for (auto& [name, tex] : c.textures) c.retired.push_back(std::move(tex));
    c.textures.clear();
}

}  // namespace eng
