// The app's assets, read by flat file name from one folder. A missing picture becomes a
// placeholder whose size comes from the manifest (assets/manifest/*.txt: "name width height" per
// line) or from a default; each missing file is logged once, never fatal. The repository's
// manifest applies under any root; a root's own manifest folder can override its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace eng {

// One manifest line read: the name (empty when the line is no "name width height") and the
// size, when both words are sizes the engine takes. After the size a line may give
// "paint X Y W H", the part of the picture that is painted (in its own pixels, from the top-left;
// a missing picture is drawn clear outside it), and "origin X Y", the point of a skeleton's
// stand-in figure that stands at the actor's position (from the bottom-left). `problem` names a
// part that was given but cannot be used.
struct ManifestLine {
    std::string name;
    std::optional<Size> size;
    std::optional<Rect> painted;
    std::optional<Vec2> origin;
    std::string problem;
};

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
    // The painted part of a picture and the origin of a figure, when its manifest line gives them.
    static std::optional<Rect> manifestPainted(const std::string& file);
    static std::optional<Vec2> manifestOrigin(const std::string& name);
    static constexpr Size kDefaultPlaceholder{64.f, 64.f};
    // No picture side, in a file or a manifest, may be larger.
    static constexpr float kLargestSide = 16384.f;
    static ManifestLine parseManifestLine(std::string_view line);
    // Width and height from the first n bytes of a PNG (its IHDR chunk); nothing when they are
    // no PNG or give a side of 0 or over the largest.
    static std::optional<Size> pngHeaderSize(const unsigned char* head, size_t n);
    // Logs "no size for NAME" the first time a picture with neither a file nor a manifest line
    // is asked for; once armed with BELLHOP_STRICT_SIZES set, the program then stops.
    static void reportUnsized(const std::string& file);
    // Reads BELLHOP_STRICT_SIZES (the game arms it at launch).
    static void armStrictSizes();
    // A name read from inside an asset file must be a flat name in the assets folder: no path
    // separator, no "..".
    static bool isFlatName(std::string_view name);
    // Goes up with every reload: files parsed once and kept by name are read again after it.
    static uint64_t generation();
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
    // A picture of a numbered series that may run past the pictures there are: with neither a
    // file nor a manifest line it is a placeholder of the size given, and not reported.
    Texture* addImage(const std::string& file, Size unlisted);
    Texture* find(const std::string& file) const;
    void clear();

  private:
    Texture* add(const std::string& file, std::optional<Size> unlisted);
};

}  // namespace eng
