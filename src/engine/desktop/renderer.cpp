#include "engine/desktop/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "engine/button.h"
#include "engine/desktop/paint.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/render_texture.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

namespace eng::desktop {
namespace {

constexpr uint64_t kForgetAfterFrames = 120;
// A page of names no frame has drawn from for half a second holds the names of an earlier screen.
constexpr uint64_t kForgetNamesAfterFrames = 30;
// Placeholder boxes: the corner radius of the nine-piece texture, its rim, and how opaque a box
// and a faint frame are inside.
constexpr int kBoxRadius = 12;
constexpr int kBoxRim = 2;
constexpr Uint8 kBoxInside = 235;
constexpr Uint8 kFrameInside = 40;
// Boxes up to this many pixels a side on screen are painted whole (so that a screen's sizes of
// them fit one page); larger ones are drawn in nine pieces.
constexpr float kSmallBoxPx = 64.f;
// A placeholder's name is written at this many output pixels or more, at most the larger.
constexpr int kNameMinPx = SdlRenderer::kLegiblePx;
constexpr int kNameMaxPx = 18;
// A picture this large (of the design area) drawn over another is a faint frame.
constexpr float kLargeShare = 0.25f;
// A picture at least this opaque hides a name under it.
constexpr uint8_t kCoverOpacity = 128;
// The share of a figure's height its head takes; its name is written on the body below.
constexpr float kFigureHead = 0.24f;
// The narrower shape of a band breaks its words into lines about this wide.
constexpr int kNarrowBandPx = 64;
// Space either side of a name on its band, in pixels.
constexpr float kBandPad = 3.f;
// Places a name may take on its picture, and as many on a band beside it in each of two shapes.
constexpr int kPlacesOn = 5;
constexpr int kForms = 3;
// Frames a better place must stay free before a name moves there.
constexpr int kSettleFrames = 30;
// A name is let lie over a picture under it only when that is this many times the name's size.
constexpr float kSmallShare = 8.f;

// Text sizes and widths are chosen in steps, so that a pulsing box does not write its name anew
// every frame.
int stepDown(float px) {
    // The steps are 8, 12, 18, 27, 40, 60, 90 and so on, each one and a half times the last,
    // rounded down. A width of 92 gives 90, and so does anything from 90 up to just under 135.
    // Input below 12, negative values included, gives 8, so callers never get zero.
    int v = 8;
    while (v * 3 / 2 <= px) v = v * 3 / 2;
    return v;
}
constexpr float kPi = std::numbers::pi_v<float>;

SDL_Color tint(Color3B c, uint8_t opacity) {
    return {c.r, c.g, c.b, opacity};
}

// Resolution a stand-in is painted at: that of the output, bounded for large pictures.
float paintScale(Size s, float pixelScale) {
    // The upper bound keeps the longer side at 512 pixels or less: a 1024 x 512 picture at output
    // scale 1 gets 0.5 and is painted 512 x 256. The bound is applied after the clamp, so a very
    // large picture may go below 0.5. An empty size skips the division.
    const float longest = std::max(s.width, s.height);
    const float want = std::clamp(pixelScale, 0.5f, 2.f);
    if (longest <= 0.f) return want;
    return std::min(want, 512.f / longest);
}

// Rounds to whole pixels and gives at least 1, since a surface needs a positive size even for a
// picture with no extent.
int paintSize(float design, float scale) {
    return std::max(1, static_cast<int>(std::lround(design * scale)));
}

// Hashes of a particle's slot and cycle into [-1, 1], so a system looks the same every frame.
float spread(uint32_t slot, uint32_t cycle, uint32_t salt) {
    // The hash depends on nothing but its three inputs, so no state is kept per particle. Callers
    // pass a different salt for each property; with the same salt, angle and speed of one particle
    // would vary in step. The low 24 bits are scaled to 0..2 and then shifted down by 1.
    uint32_t h = slot * 0x9E3779B1u ^ (cycle + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.f;
}

// The visible part of a bar-type progress display, in fractions of its content.
void barExtent(Vec2 mid, Vec2 rate, float percent, Vec2& lo, Vec2& hi) {
    const float alpha = percent / 100.f;
    // An axis whose rate is 0 keeps its full extent, one whose rate is 1 shrinks with the
    // percentage. With midpoint (0, 0), rate (1, 0) and 25 percent, half is (0.125, 0.5).
    const Vec2 half{((1.f - rate.x) + alpha * rate.x) * 0.5f,
                    ((1.f - rate.y) + alpha * rate.y) * 0.5f};
    lo = mid - half;
    hi = mid + half;
    // A range that sticks out of the content is pushed back in without losing length, by giving
    // the overhang to the other end. In the example above x runs from -0.125 to 0.125 and becomes
    // 0 to 0.25, the left quarter, while y becomes 0 to 1.
    if (lo.x < 0.f) hi.x -= lo.x, lo.x = 0.f;
    if (hi.x > 1.f) lo.x -= hi.x - 1.f, hi.x = 1.f;
    if (lo.y < 0.f) hi.y -= lo.y, lo.y = 0.f;
    if (hi.y > 1.f) lo.y -= hi.y - 1.f, hi.y = 1.f;
}

// Where a ray from m in direction (sin a, cos a) leaves the unit square.
Vec2 squareExit(Vec2 m, float a) {
    const float dx = std::sin(a), dy = std::cos(a);
    // The smallest distance to a side the ray heads for wins. Directions nearly parallel to a side
    // skip it, which avoids dividing by almost zero. From (0.5, 0.5) at angle 0 only the top side
    // counts: t is 0.5 and the exit is (0.5, 1).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.f - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.f - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    return {m.x + dx * t, m.y + dy * t};
}

}  // namespace

// The SDL renderer is borrowed: it is never destroyed here, and it must outlive this object
// because the destructor still frees textures made from it.
SdlRenderer::SdlRenderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // A reported maximum of 0 sets no limit, so it must not shrink the page. Pages are square,
        // hence both limits apply to the one size.
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
    items_.reserve(512);
    // Room for 1024 quads at four vertices and six indices each; larger batches simply grow the
    // vectors.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderer::~SdlRenderer() {
    if (frame_ > 0) {
        logf(LogPriority::Info, "desktop", "%zu textures holding %.1f MB at the end",
             textureCount(), static_cast<double>(texturePixels()) * 4.0 / (1024.0 * 1024.0));
    }
    auto drop = [](Picture& p) {
        if (p.texture && !p.packed) SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
    };
    for (auto& [k, p] : pictures_) drop(p);
    for (auto& [k, p] : figures_) drop(p);
    for (auto& [k, t] : texts_) drop(t.picture);
    for (auto& [k, c] : canvases_) drop(c.picture);
    for (auto& [k, n] : names_) drop(n.picture);
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    for (Page& page : namePages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    for (Page& page : boxPages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
}

void SdlRenderer::layOutNames(Scene& scene) {
    int outW = 0, outH = 0;
    beginFrame(scene, outW, outH);
}

void SdlRenderer::beginFrame(Scene& scene, int& outW, int& outH) {
    ++frame_;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    Director& dir = Director::instance();
    const Size design = dir.hasDesignResolution() ? dir.getWinSize() : kDesignSize;
    const float sx = static_cast<float>(outW) / std::max(design.width, 1.f);
    const float sy = static_cast<float>(outH) / std::max(design.height, 1.f);
    view_ = Affine{sx, 0.f, 0.f, -sy, 0.f, static_cast<float>(outH)};
    pixelScale_ = sy;

    items_.clear();
    order_ = 0;
    collect(scene, Affine::identity());
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.globalZ != b.globalZ ? a.globalZ < b.globalZ : a.order < b.order;
    });
    prepare(outW, outH);
}

void SdlRenderer::drawScene(Scene& scene) {
    drawn_ = true;
    batches_ = 0;
    int outW = 0, outH = 0;
    beginFrame(scene, outW, outH);

    // Render textures are brought up to date first: that switches the render target.
    for (const Item& it : items_) {
        if (it.kind != NodeKind::RenderTexture) continue;
        const auto& rt = static_cast<const RenderTexture&>(*it.node);
        Canvas& c = canvases_[&rt];
        c.lastFrame = frame_;
        const Size size = rt.getContentSize();
        const int w = std::max(1, static_cast<int>(size.width));
        const int h = std::max(1, static_cast<int>(size.height));
        if (c.picture.texture && (c.picture.width != w || c.picture.height != h)) {
            SDL_DestroyTexture(c.picture.texture);
            c.picture = {};
        }
        if (!c.picture.texture) {
            c.picture.texture =
                SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!c.picture.texture) continue;
            SDL_SetTextureBlendMode(c.picture.texture, SDL_BLENDMODE_BLEND);
            c.picture.width = w;
            c.picture.height = h;
            c.revision = ~0ull;
        }
        if (c.revision == rt.revision()) continue;
        const auto& stamps = rt.stamps();
        // Only stamps added since the last update need drawing, unless it was cleared since.
        const bool appendOnly = c.revision != ~0ull && stamps.size() >= c.drawn &&
                                rt.revision() - c.revision == stamps.size() - c.drawn;
        SDL_SetRenderTarget(sdl_, c.picture.texture);
        if (!appendOnly) {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
            SDL_RenderClear(sdl_);
            c.drawn = 0;
        }
        const Affine toPixels{1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(h)};
        for (size_t i = c.drawn; i < stamps.size(); ++i) {
            const RenderTexture::Stamp& s = stamps[i];
            Texture* tex = TextureCache::instance().find(s.picture);
            if (!tex) tex = TextureCache::instance().addImage(s.picture);
            const Picture& pic = tex ? pictureFor(*tex) : placeholderPicture(s.picture, s.size);
            quad(pic, toPixels * s.transform, 0.f, 0.f, s.size.width, s.size.height, 0.f, 1.f, 1.f,
                 0.f, tint(s.color, s.opacity));
        }
        flush();
        SDL_SetRenderTarget(sdl_, nullptr);
        c.drawn = stamps.size();
        c.revision = rt.revision();
    }

    SDL_SetRenderDrawColor(sdl_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(sdl_);
    for (const Item& it : items_) drawItem(it);
    // The names last, page by page: a name lies under nothing drawn after its picture (it was
    // placed clear of that) and over no other name, so their order does not show.
    nameOrder_.clear();
    for (uint32_t i = 0; i < marks_.size(); ++i)
        if (marks_[i].shown && !marks_[i].nameAt.isEmpty())
            nameOrder_.emplace_back(pageOf(marks_[i].shown), i);
    std::sort(nameOrder_.begin(), nameOrder_.end());
    for (const auto& [page, i] : nameOrder_)
        drawName(marks_[i].shown, marks_[i].nameAt, marks_[i].fill);
    flush();

    if (frame_ % kForgetNamesAfterFrames == 0) forgetOldNames();
    if (frame_ % kForgetAfterFrames == 0) {
        for (auto it = kept_.begin(); it != kept_.end();) {
            if (it->second.frame + kForgetAfterFrames < frame_) {
                it = kept_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastFrame + kForgetAfterFrames < frame_) {
                if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = canvases_.begin(); it != canvases_.end();) {
            if (it->second.lastFrame + kForgetAfterFrames < frame_) {
                if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
                it = canvases_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SdlRenderer::collect(const Node& node, const Affine& parentWorld) {
    if (!node.isVisible()) return;
    // Finished bursts stay in their scenes, maybe thousands of them: they cost no drawing.
    if (node.kind() == NodeKind::Particles && node.getChildren().empty() &&
        static_cast<const ParticleSystem&>(node).finished())
        return;
    const Affine world = parentWorld * node.nodeToParentTransform();
    const std::vector<Node*>& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], world);

    const NodeKind kind = node.kind();
    if (kind != NodeKind::Node && kind != NodeKind::Layer && kind != NodeKind::Scene)
        items_.push_back(
            Item{&node, world, node.getGlobalZOrder(), order_++, kind, -1, false, Rect{}, Rect{}});

    for (; i < children.size(); ++i) collect(*children[i], world);
}

void SdlRenderer::drawItem(const Item& item) {
    if (item.mark >= 0) {
        drawMark(marks_[static_cast<size_t>(item.mark)]);
        return;
    }
    const Affine m = view_ * item.world;
    const Node& n = *item.node;
    switch (item.kind) {
        case NodeKind::Sprite:
            drawSprite(static_cast<const Sprite&>(n), m);
            break;
        case NodeKind::Button: {
            const auto& b = static_cast<const Button&>(n);
            const std::string& name = b.pictureName();
            Texture* t = b.getTexture();
            if (!t || t->name() != name) t = TextureCache::instance().find(name);
            if (!t) return;
            drawPicture(*t, Rect{}, b.getContentSize(), b.isFlippedX(), m,
                        tint(b.getColor(), b.getOpacity()));
            break;
        }
        case NodeKind::Label:
            drawLabel(static_cast<const Label&>(n), m);
            break;
        case NodeKind::Progress:
            drawProgress(static_cast<const ProgressBar&>(n), m);
            break;
        case NodeKind::Particles:
            drawParticles(static_cast<const ParticleSystem&>(n), m);
            break;
        case NodeKind::Skeleton:
            break;  // a figure is a mark
        case NodeKind::RenderTexture: {
            auto it = canvases_.find(&n);
            if (it == canvases_.end() || !it->second.picture.texture) return;
            const Size s = n.getContentSize();
            quad(it->second.picture, m, 0.f, 0.f, s.width, s.height, 0.f, 1.f, 1.f, 0.f,
                 tint(n.getColor(), n.getOpacity()));
            break;
        }
        case NodeKind::Node:
        case NodeKind::Layer:
        case NodeKind::Scene:
            break;  // nothing of their own to draw
    }
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Affine& m) {
    const Texture* t = sprite.getTexture();
    if (!t) return;
    drawPicture(*t, sprite.getTextureRect(), sprite.getContentSize(), sprite.isFlippedX(), m,
                tint(sprite.getColor(), sprite.getOpacity()));
}

void SdlRenderer::drawPicture(const Texture& t, const Rect& rect, Size content, bool flipX,
                              const Affine& m, SDL_Color color) {
    if (color.a == 0 || content.width == 0.f || content.height == 0.f) return;
    if (t.isPlaceholder()) return;  // a mark
    const Size pictureSize = t.getContentSize();
    const Picture& pic = pictureFor(t);
    if (!pic.texture) return;
    float u0 = 0.f, u1 = 1.f, vTop = 0.f, vBottom = 1.f;
    if (!rect.isEmpty() && pictureSize.width > 0.f && pictureSize.height > 0.f) {
        u0 = rect.getMinX() / pictureSize.width;
        u1 = rect.getMaxX() / pictureSize.width;
        vTop = rect.getMinY() / pictureSize.height;
        vBottom = rect.getMaxY() / pictureSize.height;
    }
    if (flipX) std::swap(u0, u1);
    quad(pic, m, 0.f, 0.f, content.width, content.height, u0, vBottom, u1, vTop, color);
}

void SdlRenderer::prepare(int outW, int outH) {
    marks_.clear();
    for (Item& it : items_) {
        const Node& n = *it.node;
        const Affine m = view_ * it.world;
        auto coverContent = [&] {
            const Size c = n.getContentSize();
            if (n.getOpacity() < kCoverOpacity || c.width == 0.f || c.height == 0.f) return;
            it.covers = true;
            it.cover = m.applyToRect(Rect{0.f, 0.f, c.width, c.height});
        };
        switch (it.kind) {
            case NodeKind::Sprite: {
                const auto& sprite = static_cast<const Sprite&>(n);
                const Texture* t = sprite.getTexture();
                if (t && t->isPlaceholder()) {
                    markPlaceholder(it, *t, sprite.getContentSize(),
                                    tint(sprite.getColor(), sprite.getOpacity()));
                } else if (t) {
                    coverContent();
                }
                break;
            }
            case NodeKind::Button: {
                const auto& b = static_cast<const Button&>(n);
                Texture* t = b.getTexture();
                if (!t || t->name() != b.pictureName())
                    t = TextureCache::instance().find(b.pictureName());
                if (t && t->isPlaceholder()) {
                    markPlaceholder(it, *t, b.getContentSize(), tint(b.getColor(), b.getOpacity()));
                } else if (t) {
                    coverContent();
                }
                break;
            }
            case NodeKind::Skeleton:
                markFigure(it, static_cast<const SkeletonActor&>(n));
                break;
            case NodeKind::Label:
                if (!static_cast<const Label&>(n).getString().empty()) coverContent();
                break;
            case NodeKind::Progress:
                if (static_cast<const ProgressBar&>(n).getPercentage() > 0.f) coverContent();
                break;
            default:
                break;
        }
    }

    // A frame that shows what the last one showed, where it showed it, keeps its names where
    // they were (unless one is waiting to move to a better place).
    sig_.clear();
    for (const Item& it : items_) {
        Sig g{it.node, it.covers ? it.cover : Rect{}, it.covers ? it.cover2 : Rect{}, {}, nullptr};
        if (it.mark >= 0) {
            const Mark& m = marks_[static_cast<size_t>(it.mark)];
            g.box = m.box;
            g.name = m.name;
        }
        sig_.push_back(g);
    }
    if (!settling_ && outW == lastW_ && outH == lastH_ && sig_ == lastSig_ &&
        lastMarks_.size() == marks_.size()) {
        for (size_t i = 0; i < marks_.size(); ++i) {
            std::copy(std::begin(lastMarks_[i].forms), std::end(lastMarks_[i].forms),
                      std::begin(marks_[i].forms));
            marks_[i].shown = lastMarks_[i].shown;
            marks_[i].nameAt = lastMarks_[i].nameAt;
        }
        return;
    }
    lastSig_.swap(sig_);
    lastW_ = outW;
    lastH_ = outH;
    settling_ = false;

    // Top-most first: a name goes where no name is yet, nothing drawn later hides it and it
    // hides no small picture or figure under it.
    shown_.clear();
    clear_.reset(outW, outH);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.covers) continue;
        const bool figure = it.kind == NodeKind::Skeleton;
        clear_.add(it.cover, static_cast<uint32_t>(i), figure);
        clear_.add(it.cover2, static_cast<uint32_t>(i), figure);
    }
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (it.mark >= 0)
            placeName(marks_[static_cast<size_t>(it.mark)], static_cast<uint32_t>(i), outW, outH);
    }
    lastMarks_.assign(marks_.begin(), marks_.end());
}

void SdlRenderer::markPlaceholder(Item& item, const Texture& t, Size content, SDL_Color tint) {
    if (tint.a == 0 || content.width == 0.f || content.height == 0.f) return;
    const std::string& name = t.name();
    const Size pictureSize = t.getContentSize();
    const SDL_Color base = placeholderColor(name);
    Mark mark;
    mark.fill = SDL_Color{static_cast<Uint8>(base.r * tint.r / 255),
                          static_cast<Uint8>(base.g * tint.g / 255),
                          static_cast<Uint8>(base.b * tint.b / 255), tint.a};
    mark.at = view_ * item.world;
    mark.size = content;
    auto it = painted_.find(name);
    if (it == painted_.end()) it = painted_.emplace(name, Assets::manifestPainted(name)).first;
    if (it->second && pictureSize.width > 0.f && pictureSize.height > 0.f) {
        // Only the painted part is drawn, as a box of its own; the rest of the picture is clear.
        const Rect& part = *it->second;
        const float sx = content.width / pictureSize.width,
                    sy = content.height / pictureSize.height;
        mark.at = mark.at * Affine{1.f,
                                   0.f,
                                   0.f,
                                   1.f,
                                   part.getMinX() * sx,
                                   (pictureSize.height - part.getMaxY()) * sy};
        mark.size = Size{part.size.width * sx, part.size.height * sy};
        mark.painted = true;
    } else {
        mark.faint = coversOthers(item);
    }
    mark.box = mark.at.applyToRect(Rect{0.f, 0.f, mark.size.width, mark.size.height});
    mark.inner = mark.box;
    mark.key = &name;
    mark.name = nameFor(name, false, mark.box, mark.fill, mark.faint);
    // Made right after its name, so that the two come from one page.
    if (!mark.painted) mark.smallBox = smallBoxFor(mark.at, mark.size, mark.faint);
    if (!mark.faint && tint.a >= kCoverOpacity) {
        item.covers = true;
        item.cover = mark.box;
    }
    item.mark = static_cast<int>(marks_.size());
    marks_.push_back(mark);
}

void SdlRenderer::markFigure(Item& item, const SkeletonActor& actor) {
    if (actor.getOpacity() == 0) return;
    Size c = actor.getContentSize();
    float x0 = 0.f, y0 = 0.f;
    if (c.width <= 0.f || c.height <= 0.f) {
        // No box: a figure standing on the node's origin.
        c = Size{120.f * actor.skeletonScale(), 240.f * actor.skeletonScale()};
        x0 = -c.width * 0.5f;
    }
    // A small bob shows that the animation plays.
    if (!actor.getAnimation(0).empty())
        y0 += c.height * 0.015f * std::sin(actor.animationTime() * 2.f * kPi);
    Mark mark;
    mark.figure = true;
    // A flipped figure faces the other way, with its name still readable.
    mark.picture = &figure(actor.characterName(), actor.isFlippedX());
    mark.at = view_ * item.world * Affine{1.f, 0.f, 0.f, 1.f, x0, y0};
    mark.size = c;
    mark.fill = tint(actor.getColor(), actor.getOpacity());
    mark.box = mark.at.applyToRect(Rect{0.f, 0.f, c.width, c.height});
    // Written on the body, under the head.
    mark.inner = mark.box;
    mark.inner.origin.y += mark.box.size.height * kFigureHead;
    mark.inner.size.height -= mark.box.size.height * kFigureHead;
    figureKey_.assign(actor.characterName());
    figureKey_.push_back('\n');
    figureKey_.append(actor.getAnimation(0));
    SDL_Color ink = placeholderColor(actor.characterName());
    ink.a = mark.fill.a;
    mark.name = nameFor(figureKey_, true, mark.inner, ink, false);
    // Its band made at once: the key does not outlive this call.
    if (mark.name && !mark.name->beside)
        mark.forms[1] = nameFor(figureKey_, true, mark.inner, ink, false, 1);
    if (actor.getOpacity() >= kCoverOpacity) {
        // Its head and its body, not the empty corners beside the head.
        item.covers = true;
        item.cover = mark.inner;
        const float head = mark.box.size.width * 0.25f;
        item.cover2 = Rect{mark.box.getMidX() - head, mark.box.getMinY(), 2.f * head,
                           mark.box.size.height - mark.inner.size.height};
    }
    item.mark = static_cast<int>(marks_.size());
    marks_.push_back(mark);
}

void SdlRenderer::placeName(Mark& mark, uint32_t item, int outW, int outH) {
    const Node* node = items_[item].node;
    if (!mark.name) return;
    const Rect screen{0.f, 0.f, static_cast<float>(outW), static_cast<float>(outH)};
    // A picture parked off screen is not named on its edge.
    if (!mark.box.intersectsRect(screen)) return;
    mark.forms[mark.name->beside ? 1 : 0] = mark.name;
    const Rect& b = mark.box;
    // Places 0 to 4 are on the picture, where it shows on screen: its middle, its top, its
    // bottom, between; a faint frame keeps its middle clear. Places 5 to 9 are on a band beside
    // it: below, above, left, right, and last over its own top; 10 to 14 the same with the
    // band's words in more, shorter lines. Each gives the name's left edge and top, and how far
    // along its row it may slide to keep clear.
    struct Place {
        float x, y, lo, hi;
    };
    auto placeOf = [&](int id, float w, float h, Place& p) {
        if (id < kPlacesOn) {
            if (mark.faint && id != 1 && id != 2) return false;
            const float x0 = std::max(mark.inner.getMinX(), 0.f);
            const float x1 = std::min(mark.inner.getMaxX(), screen.getMaxX());
            const float y0 = std::max(mark.inner.getMinY(), 0.f);
            const float y1 = std::min(mark.inner.getMaxY(), screen.getMaxY());
            const float edge = mark.faint ? 8.f : 4.f;
            const float top = y0 + edge, bottom = y1 - h - edge;
            static constexpr float kRow[kPlacesOn] = {0.5f, 0.f, 1.f, 0.25f, 0.75f};
            p.x = (x0 + x1 - w) * 0.5f;
            p.y = top + (bottom - top) * kRow[id];
            p.lo = std::min(p.x, x0);
            p.hi = std::max(p.x, x1 - w);
            return true;
        }
        const float x = b.getMidX() - w * 0.5f, y = b.getMidY() - h * 0.5f;
        // Above or below, it may slide while it still overlaps its picture by a third of the
        // narrower of the two (a figure's middle may stand behind another).
        const float overlap = std::min(w, b.size.width) / 3.f;
        const float lo = std::min(x, b.getMinX() + overlap - w),
                    hi = std::max(x, b.getMaxX() - overlap);
        switch (id - kPlacesOn) {
            case 0:
                p = {x, b.getMaxY() + 2.f, lo, hi};
                break;
            case 1:
                p = {x, b.getMinY() - 2.f - h, lo, hi};
                break;
            case 2:
                p.x = p.lo = p.hi = b.getMinX() - 2.f - w, p.y = y;
                break;
            case 3:
                p.x = p.lo = p.hi = b.getMaxX() + 2.f, p.y = y;
                break;
            default:
                p = {x, b.getMinY() + 2.f, lo, hi};
                break;
        }
        return true;
    };
    auto found = kept_.find(node);
    const int first = found != kept_.end() ? found->second.place : -1;
    struct Spot {
        const Name* name = nullptr;
        Rect at;
        float dx = 0.f;
    };
    // Whether the name fits at the place (where it stood last frame when it is the kept one).
    auto fit = [&](int id, Spot& out) {
        const int form = id / kPlacesOn;
        if (form > 0 && !mark.forms[form] && mark.key)
            mark.forms[form] =
                nameFor(*mark.key, mark.figure, mark.inner, mark.fill, mark.faint, form);
        const Name* n = mark.forms[form];
        if (!n) return false;
        const float w = static_cast<float>(n->picture.width) + (form > 0 ? 2.f * kBandPad : 0.f);
        const float h = static_cast<float>(n->picture.height);
        Place p{};
        if (!placeOf(id % kPlacesOn + (form > 0 ? kPlacesOn : 0), w, h, p)) return false;
        const float maxX = std::max(0.f, screen.getMaxX() - w);
        const float want = p.x + (id == first ? found->second.dx : 0.f);
        const float lo = std::clamp(p.lo, 0.f, maxX), hi = std::clamp(p.hi, 0.f, maxX);
        const float y = std::clamp(p.y, 0.f, std::max(0.f, screen.getMaxY() - h));
        float x = std::clamp(want, lo, hi);
        if (!clear_.clearAlong(y, h, w, lo, hi, item, mark.faint ? nullptr : &mark.box, x))
            return false;
        out = Spot{n, Rect{x, y, w, h}, x - p.x};
        return true;
    };
    Spot spot;
    int chosen = -1;
    for (int id = 0; id < kForms * kPlacesOn && chosen < 0; ++id)
        if (fit(id, spot)) chosen = id;
    // A name stays where it stood while that is clear, and goes to a better place only once
    // that has been free for a while: it does not jump back and forth as a hand passes.
    int better = 0;
    Spot kept;
    if (chosen >= 0 && first >= 0 && first != chosen && fit(first, kept)) {
        better = found->second.better + 1;
        settling_ = true;
        if (better < kSettleFrames) {
            spot = kept;
            chosen = first;
        } else {
            better = 0;
        }
    }
    const bool placed = chosen >= 0;
    if (placed) {
        mark.shown = spot.name;
        mark.nameAt = spot.at;
        clear_.add(spot.at, ClearGrid::kName, true);
        if (found != kept_.end()) {
            found->second = Kept{chosen, spot.dx, better, frame_};
        } else {
            kept_.emplace(node, Kept{chosen, spot.dx, 0, frame_});
        }
    }
    const Name* n = mark.shown ? mark.shown : mark.name;
    const bool covered = !placed && clear_.coveredAt({b.getMidX(), b.getMidY()}, item);
    shown_.push_back(ShownName{node, b, mark.nameAt, n->px, mark.figure, n->beside, covered});
}

void SdlRenderer::drawMark(const Mark& mark) {
    // Its names stay made, drawn or not, and so does the page its box comes from.
    for (const Name* n : mark.forms)
        if (n && n->picture.packed && n->page < namePages_.size())
            namePages_[n->page].lastUsed = frame_;
    if (mark.figure) {
        if (mark.picture && mark.picture->texture)
            quad(*mark.picture, mark.at, 0.f, 0.f, mark.size.width, mark.size.height, 0.f, 1.f, 1.f,
                 0.f, mark.fill);
    } else if (const SmallBox* b = mark.smallBox) {
        if (b->picture.packed && b->page < boxPages_.size()) boxPages_[b->page].lastUsed = frame_;
        quad(b->picture, mark.at, 0.f, 0.f, mark.size.width, mark.size.height, 0.f, 1.f, 1.f, 0.f,
             mark.fill);
    } else {
        drawNinePieces(box(mark.faint), mark.at, mark.size.width, mark.size.height, mark.fill);
    }
}

void SdlRenderer::ClearGrid::reset(int w, int h) {
    const int cols = std::max(1, (w + kCell - 1) / kCell),
              rows = std::max(1, (h + kCell - 1) / kCell);
    if (cols != cols_ || rows != rows_) {
        cols_ = cols;
        rows_ = rows;
        cells_.assign(static_cast<size_t>(cols * rows), {});
    }
    for (std::vector<Entry>& cell : cells_) cell.clear();
    entries_ = 0;
}

bool SdlRenderer::ClearGrid::cells(const Rect& r, int& c0, int& r0, int& c1, int& r1) const {
    c0 = std::max(0, static_cast<int>(std::floor(r.getMinX() / kCell)));
    r0 = std::max(0, static_cast<int>(std::floor(r.getMinY() / kCell)));
    c1 = std::min(cols_ - 1, static_cast<int>(std::floor(r.getMaxX() / kCell)));
    r1 = std::min(rows_ - 1, static_cast<int>(std::floor(r.getMaxY() / kCell)));
    return c0 <= c1 && r0 <= r1;
}

void SdlRenderer::ClearGrid::add(const Rect& r, uint32_t item, bool always) {
    int c0, r0, c1, r1;
    if (r.isEmpty() || !cells(r, c0, r0, c1, r1)) return;
    const Entry e{r, item, r.size.width * r.size.height, entries_++, always};
    if (seen_.size() < entries_) seen_.resize(entries_, 0);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) cells_[static_cast<size_t>(y * cols_ + x)].push_back(e);
}

bool SdlRenderer::ClearGrid::clearAlong(float y, float h, float w, float lo, float hi,
                                        uint32_t item, const Rect* own, float& x) const {
    // A pixel of space all round.
    const Rect row{lo - 1.f, y - 1.f, hi - lo + w + 2.f, h + 2.f};
    int c0, r0, c1, r1;
    if (!cells(row, c0, r0, c1, r1)) return true;
    // What is drawn after the item hides its name; what is drawn before it is hidden by the
    // name where the name leaves its own picture, which is let be only over a picture many
    // times the name's size (a backdrop). Each such box rules out a stretch of the row for the
    // name's left edge.
    const float small = kSmallShare * w * h;
    spans_.clear();
    // A box in several cells counts once.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx)
            for (const Entry& e : cells_[static_cast<size_t>(cy * cols_ + cx)]) {
                if (seen_[e.id] == query_) continue;
                seen_[e.id] = query_;
                if (e.item == item || !(e.item > item || e.always || e.area < small) ||
                    !e.rect.intersectsRect(row))
                    continue;
                const Rect& r = e.rect;
                const float a = r.getMinX() - w - 1.f, b = r.getMaxX() + 1.f;
                const bool under = e.item < item && e.item != kName;
                if (under && own && std::max(r.getMinY(), y - 1.f) >= own->getMinY() &&
                    std::min(r.getMaxY(), y + h + 1.f) <= own->getMaxY()) {
                    // Over what its own picture hides already, unless the name leaves it there.
                    if (r.getMinX() < own->getMinX())
                        spans_.push_back({a, std::min(b, own->getMinX() + 1.f)});
                    if (r.getMaxX() > own->getMaxX())
                        spans_.push_back({std::max(a, own->getMaxX() - w - 1.f), b});
                    continue;
                }
                spans_.push_back({a, b});
            }
    if (spans_.empty()) return true;
    // Merged into runs, in order along the row.
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& p, const Span& q) { return p.from < q.from; });
    size_t runs = 0;
    for (const Span& sp : spans_) {
        if (runs > 0 && sp.from <= spans_[runs - 1].to) {
            spans_[runs - 1].to = std::max(spans_[runs - 1].to, sp.to);
        } else {
            spans_[runs++] = sp;
        }
    }
    auto free = [&](float at) {
        for (size_t i = 0; i < runs; ++i)
            if (at >= spans_[i].from && at <= spans_[i].to) return false;
        return true;
    };
    if (free(x)) return true;
    // Else the nearest left edge in [lo, hi] just outside a run.
    constexpr float kOut = 0.5f;
    bool any = false;
    float best = x;
    auto consider = [&](float at) {
        if (at < lo || at > hi || !free(at)) return;
        if (!any || std::fabs(at - x) < std::fabs(best - x)) best = at;
        any = true;
    };
    for (size_t i = 0; i < runs; ++i) {
        consider(spans_[i].from - kOut);
        consider(spans_[i].to + kOut);
    }
    if (any) x = best;
    return any;
}

bool SdlRenderer::ClearGrid::coveredAt(Vec2 p, uint32_t item) const {
    int c0, r0, c1, r1;
    if (!cells(Rect{p.x, p.y, 0.f, 0.f}, c0, r0, c1, r1)) return false;
    for (const Entry& e : cells_[static_cast<size_t>(r0 * cols_ + c0)])
        if (e.item != kName && e.item > item && e.rect.containsPoint(p)) return true;
    return false;
}

const SdlRenderer::SmallBox* SdlRenderer::smallBoxFor(const Affine& m, Size content, bool faint) {
    // A small box is painted whole at its size on screen (in 4-pixel steps): one piece to draw
    // instead of nine, as sharp, from the pages of boxes.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const float pw = std::fabs(content.width) * sx, ph = std::fabs(content.height) * sy;
    if (pw < 4.f || ph < 4.f || pw > kSmallBoxPx || ph > kSmallBoxPx) return nullptr;
    const int w = static_cast<int>(std::lround(pw / 4.f)) * 4,
              h = static_cast<int>(std::lround(ph / 4.f)) * 4;
    const uint64_t key = static_cast<uint64_t>(w) << 16 | static_cast<uint64_t>(h) << 1 | faint;
    auto it = smallBoxes_.find(key);
    if (it == smallBoxes_.end()) {
        const float r =
            std::min(static_cast<float>(kBoxRadius), 0.25f * static_cast<float>(std::min(w, h)));
        SmallBox entry;
        entry.picture =
            packPicture(paintBox(w, h, r, kBoxRim, faint ? kFrameInside : kBoxInside), boxPages_);
        entry.page = boxPages_.empty() ? 0 : boxPages_.size() - 1;
        it = smallBoxes_.emplace(key, entry).first;
    }
    return it->second.picture.texture ? &it->second : nullptr;
}

void SdlRenderer::drawNinePieces(const Picture& pic, const Affine& m, float w, float h,
                                 SDL_Color color) {
    if (!pic.texture) return;
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0.f || sy <= 0.f) return;
    // Corners are sized in output pixels and then turned back into local units per axis, so they
    // stay round when the node is scaled unevenly. A box of 400 x 24 pixels at scale 2 gets
    // corners of 6 pixels, which is 3 local units.
    const float cornerPx = std::min(static_cast<float>(kBoxRadius),
                                    0.25f * std::min(std::fabs(w) * sx, std::fabs(h) * sy));
    const float rx = cornerPx / sx, ry = cornerPx / sy;
    const float xs[4] = {0.f, rx, w - rx, w}, ys[4] = {0.f, ry, h - ry, h};
    const float side = static_cast<float>(2 * kBoxRadius + 2);
    // The texture is 26 texels a side: 12 for each corner and 2 in the middle. Only those middle
    // texels are stretched, so the rim and the corners stay sharp.
    const float uv[4] = {0.f, kBoxRadius / side, (kBoxRadius + 2) / side, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad(pic, m, xs[i], ys[j], xs[i + 1], ys[j + 1], uv[i], uv[j], uv[i + 1], uv[j + 1],
                 color);
}

const SdlRenderer::Name* SdlRenderer::nameFor(const std::string& key, bool figure,
                                              const Rect& onScreen, SDL_Color fill, bool atTop,
                                              int form) {
    if (onScreen.size.width < 2.f || onScreen.size.height < 2.f) return nullptr;
    const int inW = stepDown(onScreen.size.width - 8.f), inH = stepDown(onScreen.size.height - 6.f);
    const int maxPx = std::clamp(atTop ? inH / 12 : inH / 3, kNameMinPx, kNameMaxPx);
    key_.assign(key);
    key_.push_back('\n');
    key_.append(std::to_string(inW));
    key_.push_back('x');
    key_.append(std::to_string(inH));
    if (atTop) key_.push_back('^');
    if (form > 0) key_.push_back(form == 1 ? '|' : '!');
    auto it = names_.find(key_);
    if (it == names_.end()) {
        // A figure shows its character and animation on its body, its character alone beside.
        const size_t cut = figure ? key.find('\n') : std::string::npos;
        std::string text = figure ? key : shortName(key);
        if (cut != std::string::npos) text[cut] = ' ';
        const std::string_view bandText =
            cut != std::string::npos ? std::string_view(text).substr(0, cut) : text;
        Name entry;
        SDL_Surface* s = form > 0 ? nullptr
                                  : paintText(fonts_, text, inW, inH, kNameMinPx, maxPx,
                                              inkFor(fill), &entry.px);
        entry.beside = s == nullptr;
        // Too small to hold its name: written beside it, on a dark band, in one line or, for a
        // crowded place, in lines as narrow as the box.
        if (!s)
            s = paintText(fonts_, bandText, std::max(inW, form == 2 ? kNarrowBandPx : 160), 3 * 16,
                          kNameMinPx, kNameMinPx, SDL_Color{250, 250, 250, 255}, &entry.px);
        // Kept for good, in a page: names are small and come in a few sizes each.
        if (s) {
            entry.picture = packPicture(s, namePages_);
            entry.page = namePages_.empty() ? 0 : namePages_.size() - 1;
        }
        it = names_.emplace(key_, entry).first;
    }
    return it->second.picture.texture ? &it->second : nullptr;
}

// Without a packed name the newest page is chosen. With no pages yet the result is 0, which is not
// a valid index; markedPage copes with that by making a page.
size_t SdlRenderer::pageOf(const Name* n) const {
    if (n && n->picture.packed) return n->page;
    return namePages_.empty() ? 0 : namePages_.size() - 1;
}

void SdlRenderer::drawName(const Name* name, const Rect& at, SDL_Color fill) {
    if (!name || at.isEmpty()) return;
    const Name& n = *name;
    if (n.picture.packed && n.page < namePages_.size()) namePages_[n.page].lastUsed = frame_;
    const Affine pixels{1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
    const float x0 = at.getMinX(), y0 = at.getMinY(), x1 = at.getMaxX(), y1 = at.getMaxY();
    if (n.beside) {
        quad(dot(namePages_, pageOf(name)), pixels, x0, y0, x1, y1, 0.5f, 0.5f, 0.5f, 0.5f,
             SDL_Color{0, 0, 0, 170});
        quad(n.picture, pixels, x0 + kBandPad, y0, x1 - kBandPad, y1, 0.f, 0.f, 1.f, 1.f,
             SDL_Color{255, 255, 255, fill.a});
        return;
    }
    quad(n.picture, pixels, x0, y0, x1, y1, 0.f, 0.f, 1.f, 1.f, SDL_Color{255, 255, 255, fill.a});
}

// Tells whether a large placeholder lies over something smaller that a solid box would hide. On a
// 1000 x 800 design an item must cover at least 200000 square units to count as large.
bool SdlRenderer::coversOthers(const Item& item) const {
    const Size c = item.node->getContentSize();
    const Rect box = item.world.applyToRect(Rect{0.f, 0.f, c.width, c.height});
    const Size design = Director::instance().hasDesignResolution()
                            ? Director::instance().getWinSize()
                            : kDesignSize;
    if (box.size.width * box.size.height < kLargeShare * design.width * design.height) return false;
    for (const Item& below : items_) {
        // items_ is in drawing order, so whatever comes before the item lies beneath it and the
        // search ends at the item itself. The comparison is by address: the item passed in must be
        // an element of items_, not a copy.
        if (&below == &item) return false;
        if (below.kind != NodeKind::Sprite && below.kind != NodeKind::Skeleton &&
            below.kind != NodeKind::Label)
            continue;
        const Size bc = below.node->getContentSize();
        const Rect b = below.world.applyToRect(Rect{0.f, 0.f, bc.width, bc.height});
        if (b.intersectsRect(box) &&
            b.size.width * b.size.height < box.size.width * box.size.height)
            return true;
    }
    return false;
}

void SdlRenderer::forgetOldNames() {
    forgetOld(namePages_);
    forgetOld(boxPages_);
}

void SdlRenderer::forgetOld(std::vector<Page>& pages) {
    // The newest page is still being filled; older ones go once unused.
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        Page& page = pages[i];
        if (!page.texture || page.lastUsed + kForgetNamesAfterFrames >= frame_) continue;
        for (auto it = names_.begin(); it != names_.end();) {
            if (it->second.picture.texture == page.texture) {
                it = names_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = smallBoxes_.begin(); it != smallBoxes_.end();) {
            if (it->second.picture.texture == page.texture) {
                it = smallBoxes_.erase(it);
            } else {
                ++it;
            }
        }
        SDL_DestroyTexture(page.texture);
        // The page's place stays (names refer to pages by index), empty.
        page = Page{};
    }
}

// Answers which picture lies under an output pixel, from the items and view of the last drawScene.
// The nodes drawn then must still exist. The search runs from the topmost item down and tests in
// the node's own coordinates, so rotated nodes are hit correctly; fully transparent ones are
// passed over.
const std::string& SdlRenderer::pictureAt(Vec2 pixel) const {
    static const std::string kNone;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->kind != NodeKind::Sprite && it->kind != NodeKind::Button) continue;
        const Size c = it->node->getContentSize();
        const Vec2 local = (view_ * it->world).inverse().apply(pixel);
        if (local.x >= 0.f && local.y >= 0.f && local.x <= c.width && local.y <= c.height &&
            it->node->getOpacity() > 0)
            return it->node->pictureName();
    }
    return kNone;
}

size_t SdlRenderer::textureCount() const {
    size_t n = pages_.size() + texts_.size() + canvases_.size();
    for (const Page& page : namePages_) n += page.texture != nullptr;
    for (const Page& page : boxPages_) n += page.texture != nullptr;
    for (const auto& [k, p] : pictures_) n += p.texture && !p.packed;
    for (const auto& [k, p] : figures_) n += p.texture && !p.packed;
    for (const auto& [k, nm] : names_) n += nm.picture.texture && !nm.picture.packed;
    return n;
}

size_t SdlRenderer::texturePixels() const {
    auto px = [](const Picture& p) {
        return p.texture && !p.packed ? static_cast<size_t>(p.width) * static_cast<size_t>(p.height)
                                      : 0;
    };
    size_t live = pages_.size();
    for (const Page& page : namePages_) live += page.texture != nullptr;
    for (const Page& page : boxPages_) live += page.texture != nullptr;
    size_t n = live * static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_);
    for (const auto& [k, t] : texts_) n += px(t.picture);
    for (const auto& [k, c] : canvases_) n += px(c.picture);
    for (const auto& [k, p] : pictures_) n += px(p);
    for (const auto& [k, p] : figures_) n += px(p);
    for (const auto& [k, nm] : names_) n += px(nm.picture);
    return n;
}

void SdlRenderer::drawLabel(const Label& label, const Affine& m) {
    if (label.getString().empty() || label.getOpacity() == 0) return;
    const int px = std::max(1, static_cast<int>(std::lround(label.getFontSize() * pixelScale_)));
    // The cache goes by the label's address. Text, font and pixel size are compared as well, so a
    // changed label, or another one at the same address, is painted again.
    Text& t = texts_[&label];
    t.lastFrame = frame_;
    if (!t.picture.texture || t.pixelSize != px || t.text != label.getString() ||
        t.font != label.getFont()) {
        if (t.picture.texture) SDL_DestroyTexture(t.picture.texture);
        t.picture = {};
        t.text = label.getString();
        t.font = label.getFont();
        t.pixelSize = px;
        if (TTF_Font* font = fonts_.get(t.font, label.isSystemFont(), px)) {
            // Painted in white so that the label's colour and opacity can be applied when drawing,
            // without a new texture for a fade. A wrap length of 0 breaks lines at newlines only.
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(),
                                                            SDL_Color{255, 255, 255, 255}, 0);
            if (s) t.picture = makePicture(s);
        }
    }
    if (!t.picture.texture) return;
    // Texture pixels go back to design units, undoing the scale used for the font size. In a box
    // 100 wide with anchor 0.5, text 80 wide starts at x = 10, which leaves its centre on the
    // anchor.
    const float tw = static_cast<float>(t.picture.width) / pixelScale_;
    const float th = static_cast<float>(t.picture.height) / pixelScale_;
    const Size c = label.getContentSize();
    const Vec2 a = label.getAnchorPoint();
    // The measured text keeps the anchor where the estimated content box has it.
    const float x0 = a.x * (c.width - tw), y0 = a.y * (c.height - th);
    quad(t.picture, m, x0, y0, x0 + tw, y0 + th, 0.f, 1.f, 1.f, 0.f,
         tint(label.getColor(), label.getOpacity()));
}

void SdlRenderer::drawProgress(const ProgressBar& bar, const Affine& m) {
    const Sprite* sprite = bar.getSprite();
    if (!sprite || !sprite->getTexture() || bar.getPercentage() <= 0.f) return;
    const Texture* tex = sprite->getTexture();
    const Picture& pic = pictureFor(*tex);
    if (!pic.texture) return;
    Size c = bar.getContentSize();
    if (c.width == 0.f || c.height == 0.f) c = sprite->getContentSize();
    const Size ps = tex->getContentSize();
    const Rect r = sprite->getTextureRect();
    float u0 = 0.f, u1 = 1.f, vTop = 0.f, vBottom = 1.f;
    if (!r.isEmpty() && ps.width > 0.f && ps.height > 0.f) {
        u0 = r.getMinX() / ps.width;
        u1 = r.getMaxX() / ps.width;
        vTop = r.getMinY() / ps.height;
        vBottom = r.getMaxY() / ps.height;
    }
    if (sprite->isFlippedX()) std::swap(u0, u1);
    const Color3B bc = bar.getColor(), sc = sprite->getColor();
    const SDL_Color color{static_cast<Uint8>(bc.r * sc.r / 255),
                          static_cast<Uint8>(bc.g * sc.g / 255),
                          static_cast<Uint8>(bc.b * sc.b / 255),
                          static_cast<Uint8>(bar.getOpacity() * sprite->getOpacity() / 255)};
    if (color.a == 0) return;
    // Both take a fraction of the content and return the place in the picture. The v one starts at
    // the bottom because local y points up, and a flipped sprite runs u backwards.
    auto u = [&](float fx) { return u0 + (u1 - u0) * fx; };
    auto v = [&](float fy) { return vBottom + (vTop - vBottom) * fy; };

    if (bar.getType() == ProgressBar::Type::Bar) {
        Vec2 lo, hi;
        barExtent(bar.getMidpoint(), bar.getBarChangeRate(), bar.getPercentage(), lo, hi);
        quad(pic, m, lo.x * c.width, lo.y * c.height, hi.x * c.width, hi.y * c.height, u(lo.x),
             v(lo.y), u(hi.x), v(hi.y), color);
        return;
    }

    // Radial: a fan from the midpoint, clockwise from twelve o'clock, through every corner the
    // sweep passes so that each triangle ends on one edge.
    if (pic.texture != batchTexture_) flush();
    batchTexture_ = pic.texture;
    const Vec2 mid{std::clamp(bar.getMidpoint().x, 0.f, 1.f),
                   std::clamp(bar.getMidpoint().y, 0.f, 1.f)};
    const float sweep = 2.f * kPi * std::min(bar.getPercentage(), 100.f) / 100.f;
    // Six places are enough: the start, at most four corners and the end of the sweep. At 30
    // percent from the centre the sweep is 108 degrees, only the corner at 45 lies inside it, and
    // the cuts 0, 45 and 108 make two triangles.
    float cuts[6];
    int n = 0;
    cuts[n++] = 0.f;
    float corners[4];
    const Vec2 cornerPts[4] = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}};
    for (int k = 0; k < 4; ++k) {
        // With x as the first argument the angle counts clockwise from straight up, matching
        // squareExit. Negative results move up by a full turn so that the corners sort in sweep
        // order.
        float a = std::atan2(cornerPts[k].x - mid.x, cornerPts[k].y - mid.y);
        if (a < 0.f) a += 2.f * kPi;
        corners[k] = a;
    }
    std::sort(corners, corners + 4);
    for (float a : corners)
        if (a > 0.f && a < sweep) cuts[n++] = a;
    cuts[n++] = sweep;
    auto vertex = [&](Vec2 f) {
        const Vec2 p = m.apply({f.x * c.width, f.y * c.height});
        const float pu = pic.u0 + (pic.u1 - pic.u0) * u(f.x);
        const float pv = pic.v0 + (pic.v1 - pic.v0) * v(f.y);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {pu, pv}});
        return static_cast<int>(vertices_.size() - 1);
    };
    const int centre = vertex(mid);
    int prev = vertex(squareExit(mid, cuts[0]));
    for (int k = 1; k < n; ++k) {
        const int next = vertex(squareExit(mid, cuts[k]));
        indices_.push_back(centre);
        indices_.push_back(prev);
        indices_.push_back(next);
        prev = next;
    }
}

void SdlRenderer::drawParticles(const ParticleSystem& ps, const Affine& m) {
    const ParticleSystem::Config& cfg = ps.config();
    if (cfg.maxParticles <= 0 || cfg.life <= 0.f || ps.getOpacity() == 0) return;
    // A stopped endless system has nothing left to show that can be told from its time alone.
    if (!ps.isActive() && cfg.duration < 0.f) return;
    const Picture* pic = nullptr;
    if (!cfg.textureFile.empty() && Assets::exists(cfg.textureFile))
        pic = &picture(cfg.textureFile);
    if (!pic || !pic->texture) pic = &dot(boxPages_, boxPages_.size());
    if (!pic->texture) return;

    const float t = ps.elapsed();
    const float lifeSpan = cfg.life;
    const float gap = lifeSpan / static_cast<float>(cfg.maxParticles);
    const uint32_t salt = static_cast<uint32_t>(ps.orderOfArrival());
    const float endSize = cfg.endSize < 0.f ? cfg.startSize : cfg.endSize;
    const float deg = kPi / 180.f;
    for (int i = 0; i < cfg.maxParticles; ++i) {
        const float first = static_cast<float>(i) * gap;
        if (t < first) break;
        // The newest particle of this slot: born at first + k * life.
        const float k = std::min(std::floor((t - first) / lifeSpan), 1e9f);
        const float born = first + k * lifeSpan;
        if (cfg.duration >= 0.f && born > cfg.duration) continue;
        const auto cycle = static_cast<uint32_t>(k);
        const float life = std::max(ParticleSystem::kShortestLife,
                                    lifeSpan + cfg.lifeVariance * spread(i, cycle, salt));
        const float age = t - born;
        if (age >= life) continue;
        const float f = age / life;
        const float angle = (cfg.angle + cfg.angleVariance * spread(i, cycle, salt + 1)) * deg;
        const float speed = cfg.speed + cfg.speedVariance * spread(i, cycle, salt + 2);
        const float x = cfg.sourceVarianceX * spread(i, cycle, salt + 3) +
                        std::cos(angle) * speed * age + 0.5f * cfg.gravityX * age * age;
        const float y = cfg.sourceVarianceY * spread(i, cycle, salt + 4) +
                        std::sin(angle) * speed * age + 0.5f * cfg.gravityY * age * age;
        const float size = std::max(0.f, cfg.startSize + (endSize - cfg.startSize) * f);
        if (size <= 0.f) continue;
        auto ch = [&](int j) {
            const float v = cfg.startColor[j] + (cfg.endColor[j] - cfg.startColor[j]) * f;
            return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f);
        };
        const Color3B nc = ps.getColor();
        const SDL_Color color{static_cast<Uint8>(ch(0) * nc.r / 255),
                              static_cast<Uint8>(ch(1) * nc.g / 255),
                              static_cast<Uint8>(ch(2) * nc.b / 255),
                              static_cast<Uint8>(ch(3) * ps.getOpacity() / 255)};
        const float h = size * 0.5f;
        quad(*pic, m, x - h, y - h, x + h, y + h, 0.f, 1.f, 1.f, 0.f, color);
    }
}

// Adds one rectangle to the batch. Corners are in the local space of m, and u and v are fractions
// of the picture, not of the texture. A change of texture sends the batch first, which keeps the
// drawing order intact.
void SdlRenderer::quad(const Picture& pic, const Affine& m, float x0, float y0, float x1, float y1,
                       float u0, float v0, float u1, float v1, SDL_Color color) {
    if (pic.texture != batchTexture_) {
        flush();
        batchTexture_ = pic.texture;
    }
    // Fractions are moved into the picture's part of its page. If that part spans u from 0.25 to
    // 0.5, a u of 0.5 becomes 0.375.
    u0 = pic.u0 + (pic.u1 - pic.u0) * u0;
    u1 = pic.u0 + (pic.u1 - pic.u0) * u1;
    v0 = pic.v0 + (pic.v1 - pic.v0) * v0;
    v1 = pic.v0 + (pic.v1 - pic.v0) * v1;
    const int base = static_cast<int>(vertices_.size());
    const Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x1, y0}), p2 = m.apply({x1, y1}),
               p3 = m.apply({x0, y1});
    vertices_.push_back(SDL_Vertex{{p0.x, p0.y}, color, {u0, v0}});
    vertices_.push_back(SDL_Vertex{{p1.x, p1.y}, color, {u1, v0}});
    vertices_.push_back(SDL_Vertex{{p2.x, p2.y}, color, {u1, v1}});
    vertices_.push_back(SDL_Vertex{{p3.x, p3.y}, color, {u0, v1}});
    // SDL's software renderer turns two triangles that share an edge and make an axis-aligned
    // box into a plain copy, which loses a quarter turn; unshared corners keep them triangles.
    if (software_ && std::fabs(p1.x - p0.x) < std::fabs(p1.y - p0.y)) {
        vertices_.push_back(vertices_[base]);
        vertices_.push_back(vertices_[base + 2]);
        const int idx[6] = {base, base + 1, base + 2, base + 4, base + 5, base + 3};
        indices_.insert(indices_.end(), idx, idx + 6);
        return;
    }
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

// Sends what has been collected and starts afresh. It has to run before the render target changes
// and before a waiting texture is destroyed. Vertices gathered without a texture are thrown away,
// so a quad of an empty picture draws nothing.
void SdlRenderer::flush() {
    if (!indices_.empty() && batchTexture_) {
        SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

// Takes over the surface and frees it whether or not the texture could be made. The result has a
// texture of its own, which whoever stores the picture must destroy; on failure the texture is
// null.
SdlRenderer::Picture SdlRenderer::makePicture(SDL_Surface* surface) {
    Picture p;
    if (!surface) return p;
    p.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    if (p.texture) {
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        p.width = surface->w;
        p.height = surface->h;
    }
    SDL_FreeSurface(surface);
    return p;
}

namespace {
constexpr int kGap = 2;  // clear texels between neighbours, against filtering bleed

// Where a w x h piece goes next in a page filled row by row; none when it is full.
std::optional<SDL_Point> nextPlace(int x, int y, int rowHeight, int w, int h, int pageSize) {
    // A piece that does not fit in the rest of the row goes to the start of the next one. On a
    // page of 1024 with x = 1000, y = 0 and row height 40, a piece 50 wide is placed at (0, 40).
    // The page itself is not changed.
    if (x + w > pageSize) {
        x = 0;
        y += rowHeight;
    }
    if (y + h > pageSize) return std::nullopt;
    return SDL_Point{x, y};
}
}  // namespace

// Takes over the surface. Only the last page of the list is tried, so gaps in earlier ones stay
// unused. A piece larger than a page, or one for which no page can be made, gets a texture of its
// own, and callers must look at packed to know who owns it.
SdlRenderer::Picture SdlRenderer::packPicture(SDL_Surface* surface, std::vector<Page>& pages) {
    if (!surface) return {};
    const int w = surface->w + kGap, h = surface->h + kGap;
    if (w > pageSize_ || h > pageSize_) return makePicture(surface);
    Page* page = pages.empty() || !pages.back().texture ? nullptr : &pages.back();
    if (!page || !nextPlace(page->x, page->y, page->rowHeight, w, h, pageSize_)) {
        page = newPage(pages);
        // Checked again because a new name page already holds the dot and the two boxes, which may
        // leave too little room for a very large piece.
        if (!page || !nextPlace(page->x, page->y, page->rowHeight, w, h, pageSize_))
            return makePicture(surface);
    }
    return placeIn(*page, surface);
}

SdlRenderer::Page* SdlRenderer::newPage(std::vector<Page>& pages) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pageSize_, pageSize_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Cleared a strip at a time: a whole page of zeros would be a page-sized heap spike.
    constexpr int kStrip = 16;
    std::vector<Uint8> clear(static_cast<size_t>(pageSize_) * kStrip * 4, 0);
    for (int y = 0; y < pageSize_; y += kStrip) {
        const SDL_Rect strip{0, y, pageSize_, std::min(kStrip, pageSize_ - y)};
        SDL_UpdateTexture(t, &strip, clear.data(), pageSize_ * 4);
    }
    pages.push_back(Page{});
    Page& page = pages.back();
    page.texture = t;
    if (&pages == &namePages_ || &pages == &boxPages_) page.dot = placeIn(page, paintDot(32));
    if (&pages == &boxPages_) {
        page.box = placeIn(page, paintBox(kBoxRadius, kBoxRim, kBoxInside));
        page.faintBox = placeIn(page, paintBox(kBoxRadius, kBoxRim, kFrameInside));
    }
    return &page;
}

// Copies the surface into the next free place and moves the page's position on. The surface is
// freed on each path, by makePicture where the piece cannot be placed or converted.
SdlRenderer::Picture SdlRenderer::placeIn(Page& page, SDL_Surface* surface) {
    if (!surface) return {};
    const int w = surface->w + kGap, h = surface->h + kGap;
    const std::optional<SDL_Point> at = nextPlace(page.x, page.y, page.rowHeight, w, h, pageSize_);
    if (!at) return makePicture(surface);
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return makePicture(surface);
    // A changed y means a new row has begun, whose height starts again from its own pieces.
    if (at->y != page.y) page.rowHeight = 0;
    page.x = at->x;
    page.y = at->y;
    const SDL_Rect rect{page.x, page.y, rgba->w, rgba->h};
    SDL_UpdateTexture(page.texture, &rect, rgba->pixels, rgba->pitch);
    Picture p;
    p.texture = page.texture;
    p.packed = true;
    p.width = rgba->w;
    p.height = rgba->h;
    // The picture covers the piece without its gap. A piece 32 wide at x = 100 on a page of 1024
    // spans u from 100/1024 to 132/1024, and the next one starts at x = 134.
    const float size = static_cast<float>(pageSize_);
    p.u0 = static_cast<float>(rect.x) / size;
    p.v0 = static_cast<float>(rect.y) / size;
    p.u1 = static_cast<float>(rect.x + rect.w) / size;
    p.v1 = static_cast<float>(rect.y + rect.h) / size;
    page.x += w;
    page.rowHeight = std::max(page.rowHeight, h);
    if (rgba != surface) SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    return p;
}

const SdlRenderer::Picture& SdlRenderer::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    // The file is decoded on first use. If that fails, a placeholder is stored under the same
    // name, so later calls find it and do not try the file again, and the caller gets a picture to
    // draw in its place.
    SDL_Surface* s = IMG_Load(Assets::fullPath(name).c_str());
    if (s) return pictures_.emplace(name, makePicture(s)).first->second;
    if (reported_.insert(name).second)
        logf(LogPriority::Warn, "desktop", "cannot decode %s: %s", name.c_str(), IMG_GetError());
    Texture* t = TextureCache::instance().find(name);
    return placeholderPicture(name, t ? t->getContentSize() : Assets::kDefaultPlaceholder);
}

const SdlRenderer::Picture& SdlRenderer::pictureFor(const Texture& t) {
    return t.isPlaceholder() ? placeholderPicture(t.name(), t.getContentSize()) : picture(t.name());
}

const SdlRenderer::Picture& SdlRenderer::placeholderPicture(const std::string& name, Size size) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    const float f = paintScale(size, pixelScale_);
    // No name on it: this picture is stretched (a bar, a stamp) where no name can be laid out.
    SDL_Surface* s =
        paintPlaceholder(fonts_, name, "", paintSize(size.width, f), paintSize(size.height, f));
    return pictures_.emplace(name, packPicture(s)).first->second;
}

const SdlRenderer::Picture& SdlRenderer::figure(const std::string& character, bool facingLeft) {
    key_.assign(character);
    key_.push_back(facingLeft ? '<' : '>');
    auto it = figures_.find(key_);
    if (it != figures_.end()) return it->second;
    // Its name is written over it at a readable size, as a placeholder's is.
    SDL_Surface* s = paintFigure(fonts_, character, "", 120, 240, facingLeft);
    return figures_.emplace(key_, packPicture(s)).first->second;
}

SdlRenderer::Page* SdlRenderer::markOf(std::vector<Page>& pages, size_t page) {
    if (page < pages.size() && pages[page].texture) return &pages[page];
    if (!pages.empty() && pages.back().texture) return &pages.back();
    return newPage(pages);
}

const SdlRenderer::Picture& SdlRenderer::dot(std::vector<Page>& pages, size_t page) {
    static const Picture kNone;
    const Page* p = markOf(pages, page);
    return p ? p->dot : kNone;
}

const SdlRenderer::Picture& SdlRenderer::box(bool faint) {
    static const Picture kNone;
    // Every box page has one: that of the page being drawn from, else the newest.
    Page* p = nullptr;
    for (Page& page : boxPages_)
        if (page.texture && page.texture == batchTexture_) p = &page;
    if (!p) p = markOf(boxPages_, boxPages_.size());
    if (!p) return kNone;
    p->lastUsed = frame_;
    return faint ? p->faintBox : p->box;
}

}  // namespace eng::desktop
