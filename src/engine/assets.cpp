#include "engine/assets.h"

#include <algorithm>
#include <cstdint>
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
#define BELLHOP_ASSET_DIR "assets"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

struct AssetState {
    std::string root;
    bool rootSet = false;
    bool manifestLoaded = false;
    std::unordered_map<std::string, Size> manifest;
    std::set<std::string> reported;
};

AssetState& state() {
    static AssetState s;
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Parses "name width height": the size is the last two words, so a name may hold spaces.
bool parseManifestLine(const std::string& line, std::string& name, Size& size) {
    const auto hSep = line.find_last_of(" \t");
    if (hSep == std::string::npos) return false;
    const std::string rest = trim(line.substr(0, hSep));
    const auto wSep = rest.find_last_of(" \t");
    if (wSep == std::string::npos) return false;
    name = trim(rest.substr(0, wSep));
    if (name.empty()) return false;
    const std::string w = rest.substr(wSep + 1);
    const std::string h = line.substr(hSep + 1);
    char* end = nullptr;
    const float width = std::strtof(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0') return false;
    const float height = std::strtof(h.c_str(), &end);
    if (end == h.c_str() || *end != '\0') return false;
    if (!(width > 0.f) || !(height > 0.f)) return false;
    size = Size{width, height};
    return true;
}

void loadManifestDir(const std::string& dir, std::unordered_map<std::string, Size>& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string raw;
        int lineNo = 0;
        while (std::getline(in, raw)) {
            ++lineNo;
            // A '#' at the start of a line or after a blank starts a comment.
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                    raw.resize(i);
                    break;
                }
            }
            const std::string line = trim(raw);
            if (line.empty()) continue;
            std::string name;
            Size size;
            if (!parseManifestLine(line, name, size)) {
                logf(LogPriority::Warn, "assets", "%s:%d: not \"name width height\"",
                     file.filename().c_str(), lineNo);
                continue;
            }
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
    s.manifestLoaded = true;
    s.manifest.clear();
    // The repository's manifest always applies, so that a folder of real art that lacks a
    // picture still gives it a playable size; the folder's own manifest can override it.
    const std::string builtIn = BELLHOP_ASSET_DIR;
    loadManifestDir(builtIn + "/manifest", s.manifest);
    const std::string& r = Assets::root();
    if (r != builtIn) loadManifestDir(r + "/manifest", s.manifest);
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Width and height from a PNG's IHDR chunk; nothing when the file is no PNG.
std::optional<Size> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return std::nullopt;
    const uint32_t w = bigEndian32(head + 16);
    const uint32_t h = bigEndian32(head + 20);
    if (w == 0 || h == 0) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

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
        s.root = (env != nullptr && *env != '\0') ? env : BELLHOP_ASSET_DIR;
        while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
        s.rootSet = true;
    }
    return s.root;
}

std::string Assets::fullPath(const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    return root() + "/" + file;
}

bool Assets::exists(const std::string& file) {
    if (file.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fullPath(file), ec);
}

void Assets::reportMissing(const std::string& file) {
    if (!state().reported.insert(file).second) return;
    log(LogPriority::Warn, "assets", "missing asset \"" + file + "\"");
}

std::optional<Size> Assets::manifestSize(const std::string& file) {
    if (exists(file)) {
        if (auto real = pngSize(fullPath(file))) return real;
    }
    ensureManifest();
    const auto& m = state().manifest;
    if (auto it = m.find(file); it != m.end()) return it->second;
    return std::nullopt;
}

void Assets::reload() {
    AssetState& s = state();
    s.manifestLoaded = false;
    s.manifest.clear();
    s.reported.clear();
}

// --- texture cache ---

namespace {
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
    CacheState& c = cache();
    if (auto it = c.textures.find(file); it != c.textures.end()) return it->second.get();
    bool placeholder = true;
    std::optional<Size> size;
    if (Assets::exists(file)) {
        size = pngSize(Assets::fullPath(file));
        placeholder = !size.has_value();
        if (placeholder) {
            logf(LogPriority::Warn, "assets", "unreadable picture \"%s\"", file.c_str());
        }
    } else {
        Assets::reportMissing(file);
    }
    if (!size) size = Assets::manifestSize(file);
    auto tex =
        std::make_unique<Texture>(file, size.value_or(Assets::kDefaultPlaceholder), placeholder);
    Texture* raw = tex.get();
    c.textures.emplace(file, std::move(tex));
    return raw;
}

Texture* TextureCache::find(const std::string& file) const {
    const CacheState& c = cache();
    auto it = c.textures.find(file);
    return it == c.textures.end() ? nullptr : it->second.get();
}

void TextureCache::clear() {
    CacheState& c = cache();
    for (auto& [name, tex] : c.textures) c.retired.push_back(std::move(tex));
    c.textures.clear();
}

}  // namespace eng
