// The app's assets, read by flat file name from one folder. A missing picture becomes a
// placeholder whose size comes from the manifest (assets/manifest/*.txt: "name width height" per
// line) or from a default; each missing file is logged once, never fatal. The repository's
// manifest applies under any root; a root's own manifest folder can override its lines.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"

namespace eng {

class Assets {
public:
    // Folder of the assets; BELLHOP_ASSETS, else the folder the build was made with.
    static void setRoot(const std::string& dir);
    static const std::string& root();
    static std::string fullPath(const std::string& file);
    static bool exists(const std::string& file);
    // Logs "missing asset" for file the first time it is asked for.
    static void reportMissing(const std::string& file);
    // Size of a picture: the real one when the file is there, else the manifest's.
    static std::optional<Size> manifestSize(const std::string& file);
    static constexpr Size kDefaultPlaceholder{64.f, 64.f};
    // Reloads the manifest and forgets what was reported (tests, a new root).
    static void reload();
};

// A picture in the cache; a placeholder when the file is not there.
class Texture {
public:
    Texture(std::string name, Size size, bool placeholder)
        : name_(std::move(name)), size_(size), placeholder_(placeholder) {}
    const std::string& name() const { return name_; }
    Size getContentSize() const { return size_; }
    bool isPlaceholder() const { return placeholder_; }
    // Back ends keep their own data here (an SDL texture); not owned.
    void* backendData = nullptr;

private:
    std::string name_;
    Size size_;
    bool placeholder_;
};

class TextureCache {
public:
    static TextureCache& instance();
    // Never null: a missing picture gives a placeholder of its manifest size.
    Texture* addImage(const std::string& file);
    Texture* find(const std::string& file) const;
    void clear();
};

}  // namespace eng
