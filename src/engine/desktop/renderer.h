// Draws the running scene with an SDL renderer: every node as textured triangles through its full
// transform, in global z, then tree order. Pictures, text and stand-ins are made once and kept;
// a steady frame allocates nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/desktop/fonts.h"
#include "engine/director.h"
#include "engine/geometry.h"

namespace eng {
class Texture;
class Label;
class ParticleSystem;
class ProgressBar;
class RenderTexture;
class SkeletonActor;
class Sprite;
}  // namespace eng

namespace eng::desktop {

class SdlRenderer : public Renderer {
  public:
    // What shows where nothing is drawn.
    static constexpr SDL_Color kBackground{24, 24, 28, 255};

    // The SDL renderer is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* sdl);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws the scene stretched over it (exact fit of the design size).
    void drawScene(Scene& scene) override;
    // Set when drawScene ran since the last call (the loop presents only then).
    bool takeDrawn() {
        const bool d = drawn_;
        drawn_ = false;
        return d;
    }
    SDL_Renderer* sdl() const { return sdl_; }
    // Geometry submissions of the last frame (consecutive pieces of one picture are merged).
    int lastBatches() const { return batches_; }
    // The picture of the topmost sprite drawn in the last frame under an output pixel (top-left
    // origin); empty where none is.
    const std::string& pictureAt(Vec2 pixel) const;
    // Textures the renderer holds now, and their pixels (placeholders, text, canvases, pages).
    size_t textureCount() const;
    size_t texturePixels() const;

  private:
    struct Item {
        const Node* node;
        Affine world;
        float globalZ;
        uint32_t order;
        NodeKind kind;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the picture in pixels
        // Where the picture lies in its texture (v from the top); part of a page when packed.
        float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
        bool packed = false;  // the page owns the texture
    };
    // A shared texture that the back end's own pictures are packed into, row by row, so that
    // neighbours in the drawing order fall into one submission.
    struct Page {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, rowHeight = 0;
        uint64_t lastUsed = 0;  // the frame that last drew from it (name pages only)
        // A name page's own box, faint box and dot: a placeholder's box and its name then come
        // from one texture, one submission, whichever page its name fell in.
        Picture box, faintBox, dot;
    };
    struct Text {
        std::string text, font;
        int pixelSize = 0;
        Picture picture;
        uint64_t lastFrame = 0;
    };
    struct Canvas {
        Picture picture;
        uint64_t revision = ~0ull;
        size_t drawn = 0;
        uint64_t lastFrame = 0;
    };

    void collect(const Node& node, const Affine& parentWorld);
    void drawItem(const Item& item);
    void drawSprite(const Sprite& sprite, const Affine& m);
    void drawPicture(const Texture& t, const Rect& rect, Size content, bool flipX, const Affine& m,
                     SDL_Color color);
    void drawLabel(const Label& label, const Affine& m);
    void drawProgress(const ProgressBar& bar, const Affine& m);
    void drawParticles(const ParticleSystem& ps, const Affine& m);
    void drawSkeleton(const SkeletonActor& actor, const Affine& m);
    void drawCanvas(const RenderTexture& rt, const Affine& m);
    // A missing picture: a box in its name's colour drawn in nine pieces (sharp at any size),
    // its short name written at a readable size on it or, when that does not fit, beside it.
    void drawPlaceholder(const std::string& name, Size pictureSize, Size content, const Affine& m,
                         SDL_Color tint, bool faint);
    void drawNinePieces(const Picture& pic, const Affine& m, float w, float h, SDL_Color color);
    bool drawSmallBox(const Affine& m, Size content, SDL_Color color, bool faint, size_t page);
    // The short name of a box of this size on screen, made once (the page it fell in is the one
    // to draw the box from); null where nothing is written.
    struct Name;
    const Name* nameFor(const std::string& name, const Rect& onScreen, SDL_Color fill, bool atTop);
    size_t pageOf(const Name* n) const;
    void drawName(const Name* n, const Rect& onScreen, SDL_Color fill, bool atTop);
    // Large pictures drawn over others are shown as a faint frame, so what lies under shows.
    bool coversOthers(const Item& item) const;

    // A quad of local rectangle (x0, y0)-(x1, y1) with texture coordinates (u0, v0)-(u1, v1);
    // v0 belongs to y0 (the bottom edge).
    void quad(const Picture& pic, const Affine& m, float x0, float y0, float x1, float y1, float u0,
              float v0, float u1, float v1, SDL_Color color);
    void flush();

    const Picture& pictureFor(const Texture& t);
    const Picture& picture(const std::string& name);
    const Picture& placeholderPicture(const std::string& name, Size size);
    const Picture& figure(const std::string& character, const std::string& animation,
                          bool facingLeft);
    // The marks of a name page (the newest one when the page is gone or there is none yet).
    const Picture& dot(size_t page);
    const Picture& box(bool faint, size_t page);
    Page* markedPage(size_t page);
    Picture makePicture(SDL_Surface* surface);
    // Packs a picture into a page (a texture of its own when it does not fit); frees surface.
    Picture packPicture(SDL_Surface* surface) { return packPicture(surface, pages_); }
    Picture packPicture(SDL_Surface* surface, std::vector<Page>& pages);
    // A new page at the end of pages (a name page comes with its marks); null if none can be had.
    Page* newPage(std::vector<Page>& pages);
    // Puts a picture in the page's next place (a texture of its own when full); frees surface.
    Picture placeIn(Page& page, SDL_Surface* surface);
    // Name pages that no frame has drawn from for a while go, with the names in them: the
    // pictures of earlier screens.
    void forgetOldNames();

    SDL_Renderer* sdl_;
    Fonts fonts_;
    bool software_ = false;
    bool drawn_ = false;
    uint64_t frame_ = 0;
    int batches_ = 0;
    Affine view_;  // design coordinates to output pixels
    float pixelScale_ = 1.f;

    std::vector<Item> items_;
    uint32_t order_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;

    // Pictures by file name (stand-ins by name and size), kept for the renderer's life: a
    // picture is looked up by name rather than through the engine's texture, which the cache may
    // drop at any time.
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<std::string, Picture> figures_;
    std::unordered_map<const Node*, Text> texts_;
    std::unordered_map<const Node*, Canvas> canvases_;
    // Short names by picture and size on screen; a failed fit is kept too (no texture).
    struct Name {
        Picture picture;
        bool beside = false;  // too small a box: written below it
        size_t page = 0;      // in namePages_
    };
    std::unordered_map<std::string, Name> names_;
    struct SmallBox {
        Picture picture;
        size_t page = 0;  // in namePages_
    };
    std::unordered_map<uint64_t, SmallBox> smallBoxes_;  // by name page and size on screen
    // The painted part of each missing picture, from its manifest line (none: all of it).
    std::unordered_map<std::string, std::optional<Rect>> painted_;
    const Item* drawing_ = nullptr;  // the item being drawn
    std::vector<Page> pages_;
    std::vector<Page> namePages_;
    // Small pages: a screen's names fill a few, and those of earlier screens go page by page.
    int pageSize_ = 512;
    std::set<std::string> reported_;
    std::string key_;  // scratch for lookups
};

}  // namespace eng::desktop
