/*
 * Paints into fresh 32-bit RGBA surfaces that the caller takes over, or returns null when one
 * cannot be made. Boxes, heads, noses and bodies all go through one fill routine, which turns each
 * pixel's distance from a rounded outline into edge coverage and blends it in. Text goes on
 * afterwards: sizes are tried from large to small, and lines are broken anew for each, because
 * widths change with the font. A fill colour comes from a hash of a name and the ink from that
 * fill. No state is kept here between calls; fonts come from the Fonts object passed in.
 */
#include "engine/desktop/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/desktop/fonts.h"

namespace eng::desktop {
namespace {

// 32-bit FNV-1a. Unlike std::hash, its result is fixed by the algorithm, so a name keeps its
// colour from run to run and across platforms.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Takes h in degrees and s and v in 0 to 1. For h = 90, s = 0.5, v = 0.8: c = 0.4, hp = 1.5, x =
// 0.2 and m = 0.4, which gives (0.6, 0.8, 0.4), or 153, 204, 102.
SDL_Color hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h / 60.f, 6.f);
    const float x = c * (1.f - std::fabs(std::fmod(hp, 2.f) - 1.f));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const float m = v - c;
    auto u8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    return {u8(r + m), u8(g + m), u8(b + m), 255};
}

// Sizes below 1 are raised to 1, so painters must read s->w and s->h rather than trust what they
// asked for. The surface starts fully transparent.
SDL_Surface* newSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}

// Signed distance from (px, py) to a rounded box [x0, x1] x [y0, y1] with corner radius r.
float roundedDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half extents of the box shrunk by r; the distance to that inner box, less r, rounds the
    // corners. It is negative inside: a 10 x 10 box with r = 2 gives -5 at its centre and about
    // 0.83 at its square corner, which is thus left out.
    const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Source-over blending for straight (not premultiplied) alpha. It does not check bounds, so
// callers must clip x and y first.
void blendPixel(SDL_Surface* s, int x, int y, SDL_Color c, float coverage) {
    if (coverage <= 0.f) return;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const float a = coverage * c.a / 255.f;
    const float da = p[3] / 255.f;
    const float oa = a + da * (1.f - a);
    if (oa <= 0.f) return;
    auto mix = [&](Uint8 src, Uint8 dst) {
        // Dividing by the resulting alpha keeps the colour pure: white at half coverage over a
        // clear pixel stays 255 with alpha 128, while over opaque black it becomes 128 with alpha
        // 255.
        return static_cast<Uint8>((src * a + dst * da * (1.f - a)) / oa + 0.5f);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<Uint8>(oa * 255.f + 0.5f);
}

// Fills a rounded box with an antialiased edge and a darker rim.
void fillRounded(SDL_Surface* s, float x0, float y0, float x1, float y1, float radius, float rim,
                 SDL_Color fill, SDL_Color edge) {
    SDL_LockSurface(s);
    // Clipped to the surface, since blendPixel writes wherever it is told.
    const int ix0 = std::max(0, static_cast<int>(x0)), iy0 = std::max(0, static_cast<int>(y0));
    const int ix1 = std::min(s->w, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(s->h, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // Measured at the pixel's centre. Coverage then falls from 1 at half a pixel inside
            // the outline to 0 at half a pixel outside, which smooths the edge.
            const float d = roundedDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            const float cover = std::clamp(0.5f - d, 0.f, 1.f);
            if (cover <= 0.f) continue;
            blendPixel(s, x, y, d > -rim ? edge : fill, cover);
        }
    }
    SDL_UnlockSurface(s);
}

// f must lie in 0 to 1, or a channel could exceed what a Uint8 holds. Alpha is kept.
SDL_Color darker(SDL_Color c, float f) {
    return {static_cast<Uint8>(c.r * f), static_cast<Uint8>(c.g * f), static_cast<Uint8>(c.b * f),
            c.a};
}

// Breaks text after separators so that each line fits maxW with the font as it is sized now.
std::vector<std::string> wrap(TTF_Font* font, std::string_view text, int maxW) {
    // Pieces keep their separator at the end, so joining them again restores the text and a line
    // may end in '_' or '-'.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' || c == '.' || c == '-' || c == ' ' || c == '\n') {
            pieces.emplace_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& p : pieces) {
        const bool hardBreak = !p.empty() && p.back() == '\n';
        const std::string piece = hardBreak ? p.substr(0, p.size() - 1) : p;
        std::string candidate = line + piece;
        int cw = 0, ch = 0;
        TTF_SizeUTF8(font, candidate.c_str(), &cw, &ch);
        // A piece too wide by itself still gets a line, wider than maxW. Callers therefore measure
        // the lines again before accepting a size.
        if (!line.empty() && cw > maxW) {
            lines.push_back(line);
            line = piece;
        } else {
            line = std::move(candidate);
        }
        // Pushed even when empty, so a blank line in the text keeps its height.
        if (hardBreak) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Writes text centred in the box (x, y, w, h), in the largest size up to maxPx that fits.
void writeText(Fonts& fonts, SDL_Surface* s, std::string_view text, int x, int y, int w, int h,
               int maxPx, SDL_Color color) {
    if (text.empty() || w < 4 || h < 4) return;
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    int px = std::max(maxPx, 6);
    // Each step takes 85 % rounded down, so 48 goes to 40, 34, 28 and so on to 6. Size 6 is
    // accepted even when the text does not fit, which also ends the loop.
    for (;; px = std::max(6, static_cast<int>(px * 0.85f))) {
        font = fonts.fallback(px);
        if (!font) return;
        lines = wrap(font, text, w);
        int widest = 0;
        for (const std::string& l : lines) {
            int lw = 0, lh = 0;
            TTF_SizeUTF8(font, l.c_str(), &lw, &lh);
            widest = std::max(widest, lw);
        }
        const int tall = TTF_FontLineSkip(font) * static_cast<int>(lines.size());
        if ((widest <= w && tall <= h) || px == 6) break;
    }
    const int skip = TTF_FontLineSkip(font);
    int ty = y + (h - skip * static_cast<int>(lines.size())) / 2;
    for (const std::string& l : lines) {
        if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, l.c_str(), color)) {
            SDL_Rect dst{x + (w - t->w) / 2, ty, t->w, t->h};
            // Blended, so that the fill shows through between the letters.
            SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(t, nullptr, s, &dst);
            SDL_FreeSurface(t);
        }
        // Advances even when nothing was rendered, as for an empty line, so later lines keep their
        // rows.
        ty += skip;
    }
}

}  // namespace

SDL_Color inkFor(SDL_Color fill) {
    // The weights add up to 1000, so lum stays in 0 to 255. A fill of (200, 100, 50) gives 124 and
    // gets dark ink.
    const int lum = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return lum > 110 ? SDL_Color{20, 20, 20, 255} : SDL_Color{250, 250, 250, 255};
}

SDL_Color placeholderColor(std::string_view name) {
    // Hue, saturation and value are drawn from different shifts of one hash, so names of like hue
    // can still differ. Saturation spans 0.35 to 0.64 and value 0.75 to 0.94.
    const uint32_t h = fnv1a(name);
    const float hue = static_cast<float>(h % 360u);
    const float sat = 0.35f + static_cast<float>((h >> 12) % 30u) / 100.f;
    const float val = 0.75f + static_cast<float>((h >> 20) % 20u) / 100.f;
    SDL_Color c = hsv(hue, sat, val);
    c.a = 235;
    return c;
}

SDL_Surface* paintPlaceholder(Fonts& fonts, std::string_view name, std::string_view text, int w,
                              int h) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    const SDL_Color fill = placeholderColor(name);
    // Proportions follow the shorter side, so a long thin box keeps sensible corners. At 200 x 100
    // the radius is 15, the rim 3 and the padding 8, leaving 184 x 84 for text of at most 30
    // pixels.
    const float shortSide = static_cast<float>(std::min(s->w, s->h));
    const float radius = std::min(shortSide * 0.15f, 24.f);
    const float rim = std::max(1.f, shortSide * 0.03f);
    fillRounded(s, 0, 0, static_cast<float>(s->w), static_cast<float>(s->h), radius, rim, fill,
                darker(fill, 0.55f));
    const int pad = static_cast<int>(rim + radius * 0.3f) + 1;
    writeText(fonts, s, text, pad, pad, s->w - 2 * pad, s->h - 2 * pad,
              std::min(48, static_cast<int>(shortSide * 0.3f)), inkFor(fill));
    return s;
}

SDL_Surface* paintFigure(Fonts& fonts, std::string_view character, std::string_view text, int w,
                         int h, bool facingLeft) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    SDL_Color fill = placeholderColor(character);
    // Opaque, because the nose overlaps the head and a translucent fill would show the overlap.
    fill.a = 255;
    const SDL_Color edge = darker(fill, 0.5f);
    const float fw = static_cast<float>(s->w), fh = static_cast<float>(s->h);
    const float head = std::min(fw * 0.5f, fh * 0.22f);
    const float rim = std::max(1.f, std::min(fw, fh) * 0.02f);
    // Head on top (row 0 is the top of the picture), body below it.
    fillRounded(s, (fw - head) * 0.5f, 0, (fw + head) * 0.5f, head, head * 0.5f, rim, fill, edge);
    // The nose overlaps the head by 0.4 of its own width and sticks out by 0.6, mirrored for the
    // other side.
    const float nose = head * 0.3f;
    const float noseX =
        facingLeft ? (fw - head) * 0.5f - nose * 0.6f : (fw + head) * 0.5f - nose * 0.4f;
    fillRounded(s, noseX, head * 0.4f, noseX + nose, head * 0.4f + nose, nose * 0.5f, rim, fill,
                edge);
    const float bodyTop = head * 1.05f;
    fillRounded(s, fw * 0.05f, bodyTop, fw * 0.95f, fh, std::min(fw, fh) * 0.12f, rim, fill, edge);
    const int pad = static_cast<int>(rim) + 2;
    writeText(fonts, s, text, pad, static_cast<int>(bodyTop) + pad, s->w - 2 * pad,
              static_cast<int>(fh - bodyTop) - 2 * pad,
              std::min(40, static_cast<int>(std::min(fw, fh) * 0.18f)), inkFor(fill));
    return s;
}

// The two extra pixels are the stretchable middle: r = 12 gives a 26-pixel square, cut at 12 and
// 14.
SDL_Surface* paintBox(int r, int rim, Uint8 centreAlpha) {
    return paintBox(2 * r + 2, 2 * r + 2, static_cast<float>(r), rim, centreAlpha);
}

SDL_Surface* paintBox(int w, int h, float r, int rim, Uint8 centreAlpha) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    // White and grey serve as multipliers for the tint applied when drawing: the inside takes the
    // tint itself, the rim 120/255 of it.
    fillRounded(s, 0, 0, static_cast<float>(w), static_cast<float>(h), r, static_cast<float>(rim),
                SDL_Color{255, 255, 255, centreAlpha}, SDL_Color{120, 120, 120, 255});
    return s;
}

std::string shortName(std::string_view file) {
    // A dot in first position is not taken as the start of an extension, so such a name is not
    // emptied.
    if (const size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0)
        file = file.substr(0, dot);
    std::vector<std::string_view> words;
    for (size_t start = 0; start <= file.size();) {
        const size_t end = std::min(file.find('_', start), file.size());
        // Skips the empty words that leading, trailing or doubled underscores would give.
        if (end > start) words.push_back(file.substr(start, end - start));
        start = end + 1;
    }
    auto prefix = [](std::string_view w) {
        return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    // The last word is kept even in capitals, and a digit ends the prefixes: "HUD_A1_OK.png"
    // becomes "A1 OK".
    size_t first = 0;
    while (first + 1 < words.size() && prefix(words[first])) ++first;
    std::string out;
    for (size_t i = first; i < words.size(); ++i) {
        if (!out.empty()) out.push_back(' ');
        out.append(words[i]);
    }
    return out.empty() ? std::string(file) : out;
}

SDL_Surface* paintText(Fonts& fonts, std::string_view text, int w, int h, int minPx, int maxPx,
                       SDL_Color ink, int* usedPx) {
    if (text.empty() || w < 1 || h < 1) return nullptr;
    // Shrinks as writeText does, but gives up at minPx instead of accepting an overflow, so the
    // caller can place the text elsewhere.
    for (int px = std::max(maxPx, minPx);; px = std::max(minPx, static_cast<int>(px * 0.85f))) {
        TTF_Font* font = fonts.fallback(px);
        if (!font) return nullptr;
        const std::vector<std::string> lines = wrap(font, text, w);
        int widest = 0;
        for (const std::string& l : lines) {
            int lw = 0, lh = 0;
            TTF_SizeUTF8(font, l.c_str(), &lw, &lh);
            widest = std::max(widest, lw);
        }
        const int skip = TTF_FontLineSkip(font);
        const int tall = skip * static_cast<int>(lines.size());
        if (widest <= w && tall <= h) {
            // Cropped to the text rather than w x h, so the surface's size tells the caller how
            // much room the text takes.
            SDL_Surface* s = newSurface(widest, tall);
            if (!s) return nullptr;
            if (usedPx) *usedPx = px;
            int ty = 0;
            for (const std::string& l : lines) {
                if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, l.c_str(), ink)) {
                    SDL_Rect dst{(widest - t->w) / 2, ty, t->w, t->h};
                    // Copied, not blended: blending onto clear black would darken the soft edges
                    // of the letters.
                    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(t, nullptr, s, &dst);
                    SDL_FreeSurface(t);
                }
                ty += skip;
            }
            return s;
        }
        if (px == minPx) return nullptr;
    }
}

SDL_Surface* paintDot(int d) {
    SDL_Surface* s = newSurface(d, d);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const float r = d * 0.5f;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Falls from 1 at the centre to 0 at the radius and is squared for alpha, so halfway
            // out the dot has a quarter of full opacity.
            const float t = std::clamp(1.f - std::sqrt(dx * dx + dy * dy) / r, 0.f, 1.f);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // White even where alpha is 0, so filtering a scaled dot does not pull dark colour
            // into its edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(t * t * 255.f);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace eng::desktop
