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

    // A name the last frame laid out, in output pixels from the top-left: the box its picture
    // (or figure) drew and where the name went, band included. Names are placed top-most
    // picture first, clear of the names already placed and of whatever is drawn over their
    // picture; one that finds no such place is not drawn.
    struct ShownName {
        const Node* node = nullptr;
        Rect box;
        Rect at;               // empty when not drawn
        int px = 0;            // the text's size
        bool figure = false;   // a guest's stand-in
        bool band = false;     // written beside its picture on a dark band
        bool covered = false;  // the middle of its picture lies under something drawn later
    };
    // The smallest text a name is written in, in output pixels.
    static constexpr int kLegiblePx = 12;
    const std::vector<ShownName>& lastNames() const { return shown_; }
    // Lays out the frame's names as drawScene does, drawing nothing: for checks over many frames.
    void layOutNames(Scene& scene);

  private:
    struct Item {
        const Node* node;
        Affine world;
        float globalZ;
        uint32_t order;
        NodeKind kind;
        int mark = -1;        // in marks_: a placeholder box or a figure, with its name
        bool covers = false;  // drawn opaque enough to hide a name under it, over cover
        Rect cover, cover2;
    };
    struct Name;
    struct Picture;
    struct SmallBox;
    // What a placeholder box or a figure draws this frame, worked out before anything is drawn
    // so that the names can be laid out first.
    struct Mark {
        bool figure = false, faint = false, painted = false;
        Affine at;  // the drawn part, in its own units, to output pixels
        Size size;  // the drawn part in its own units
        SDL_Color fill{};
        Rect box;                    // the drawn part on screen
        Rect inner;                  // where a name written on it may go (a figure's body)
        const Name* name = nullptr;  // written on it, or on a band where it does not fit
        // On it, on a band, on a narrow band (made when needed, from key where there is one).
        const Name* forms[3] = {};
        const std::string* key = nullptr;    // of the names (a placeholder's picture)
        const Name* shown = nullptr;         // the one drawn
        Rect nameAt;                         // empty: not drawn
        const Picture* picture = nullptr;    // a figure's
        const SmallBox* smallBox = nullptr;  // a box painted whole at its size
    };
    // The boxes of the frame's pictures (by item, in drawing order) and of the names placed,
    // kept by screen cell so that a frame of hundreds of names stays cheap.
    class ClearGrid {
      public:
        static constexpr uint32_t kName = UINT32_MAX;  // the item of a placed name
        void reset(int w, int h);
        // always: kept clear of by every name, whatever lies over it (names, figures).
        void add(const Rect& r, uint32_t item, bool always);
        // Whether a w x h name of the item, with its top at y, is clear of what it must not lie
        // over or under somewhere between left edges lo and hi: at x if it is there, else (x
        // moved there) at the nearest such spot. Within own (the item's picture, when it hides
        // what lies under it) it may lie over anything drawn before.
        bool clearAlong(float y, float h, float w, float lo, float hi, uint32_t item,
                        const Rect* own, float& x) const;
        // Whether a picture drawn after the item lies over the point.
        bool coveredAt(Vec2 p, uint32_t item) const;

      private:
        static constexpr int kCell = 64;
        struct Entry {
            Rect rect;
            uint32_t item;
            float area;
            uint32_t id;  // its add, for counting it once
            bool always;
        };
        bool cells(const Rect& r, int& c0, int& r0, int& c1, int& r1) const;
        int cols_ = 0, rows_ = 0;
        std::vector<std::vector<Entry>> cells_;
        // A stretch of left edges a name may not take, ends included.
        struct Span {
            float from, to;
        };
        mutable std::vector<Span> spans_;
        uint32_t entries_ = 0;
        mutable std::vector<uint32_t> seen_;  // by entry: the query that last met it
        mutable uint32_t query_ = 0;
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
        uint64_t lastUsed = 0;  // the frame that last drew from it (name and box pages)
        // A box page's box and faint box, drawn in nine pieces, and the dot of name and box
        // pages (a band's ground, a particle): neighbours in the drawing order then come from
        // one texture.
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

    // Counts the frame, sets the view for the output and lays out what the scene shows.
    void beginFrame(Scene& scene, int& outW, int& outH);
    void collect(const Node& node, const Affine& parentWorld);
    // Works out each item's box, name and cover, then places the names, top-most first.
    void prepare(int outW, int outH);
    void markPlaceholder(Item& item, const Texture& t, Size content, SDL_Color tint);
    void markFigure(Item& item, const SkeletonActor& actor);
    void placeName(Mark& mark, uint32_t item, int outW, int outH);
    void drawMark(const Mark& mark);
    void drawItem(const Item& item);
    void drawSprite(const Sprite& sprite, const Affine& m);
    void drawPicture(const Texture& t, const Rect& rect, Size content, bool flipX, const Affine& m,
                     SDL_Color color);
    void drawLabel(const Label& label, const Affine& m);
    void drawProgress(const ProgressBar& bar, const Affine& m);
    void drawParticles(const ParticleSystem& ps, const Affine& m);
    void drawCanvas(const RenderTexture& rt, const Affine& m);
    void drawNinePieces(const Picture& pic, const Affine& m, float w, float h, SDL_Color color);
    // A small box painted whole at its size on screen, in the box pages; null
    // when the box is to be drawn in nine pieces.
    const SmallBox* smallBoxFor(const Affine& m, Size content, bool faint);
    // The short name of a picture (a figure: its character and animation, key "character\n
    // animation") for a box of this size on screen, written on it at a readable size or, when
    // that does not fit or form is 1, for a band beside it (form 2: a narrow band); made once
    // (the page it fell in is the one to draw the box from); null where nothing is written.
    const Name* nameFor(const std::string& key, bool figure, const Rect& onScreen, SDL_Color fill,
                        bool atTop, int form = 0);
    size_t pageOf(const Name* n) const;
    void drawName(const Name* n, const Rect& at, SDL_Color fill);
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
    const Picture& figure(const std::string& character, bool facingLeft);
    // The marks of a name page (the newest one when the page is gone or there is none yet).
    // The page given, else the newest live one, else a new one; null when none can be had.
    Page* markOf(std::vector<Page>& pages, size_t page);
    // The dot of a page (a band's ground, a particle); the box of the newest box page.
    const Picture& dot(std::vector<Page>& pages, size_t page);
    const Picture& box(bool faint);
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
    void forgetOld(std::vector<Page>& pages);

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
        bool beside = false;  // too small a box: written beside it
        size_t page = 0;      // in namePages_
        int px = 0;           // the text's size
    };
    std::unordered_map<std::string, Name> names_;
    struct SmallBox {
        Picture picture;
        size_t page = 0;  // in boxPages_
    };
    std::unordered_map<uint64_t, SmallBox> smallBoxes_;  // by size on screen
    // The painted part of each missing picture, from its manifest line (none: all of it).
    std::unordered_map<std::string, std::optional<Rect>> painted_;
    std::vector<Mark> marks_;
    // What the last laid-out frame showed: a frame that shows the same keeps its names.
    struct Sig {
        const Node* node;
        Rect cover, cover2, box;
        const Name* name;
        bool operator==(const Sig& o) const {
            auto same = [](const Rect& a, const Rect& b) {
                return a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
                       a.size.width == b.size.width && a.size.height == b.size.height;
            };
            return node == o.node && name == o.name && same(cover, o.cover) &&
                   same(cover2, o.cover2) && same(box, o.box);
        }
    };
    std::vector<Sig> sig_, lastSig_;
    std::vector<Mark> lastMarks_;
    int lastW_ = 0, lastH_ = 0;
    bool settling_ = false;                               // a name waits to move to a better place
    std::vector<std::pair<size_t, uint32_t>> nameOrder_;  // (page, mark) of the names drawn
    std::vector<ShownName> shown_;
    ClearGrid clear_;
    // Where each name went last frame (a place among its candidates), tried first, so that a
    // name that stepped aside for a passing hand does not jump back and forth.
    struct Kept {
        int place = 0;
        float dx = 0.f;  // how far along its row it slid
        int better = 0;  // frames a better place has been free
        uint64_t frame = 0;
    };
    std::unordered_map<const Node*, Kept> kept_;
    std::vector<Page> pages_;
    std::vector<Page> namePages_;
    // The placeholders' boxes, apart from their names, which are drawn after every picture.
    std::vector<Page> boxPages_;
    // Small pages: a screen's names fill a few, and those of earlier screens go page by page.
    int pageSize_ = 512;
    std::set<std::string> reported_;
    std::string key_, figureKey_;  // scratch for lookups
};

}  // namespace eng::desktop
