// Software painting of the pictures the back end makes itself: labelled placeholder boxes, the
// skeleton stand-in figure and the particle dot. Everything here runs once per picture, never
// per frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>

namespace eng::desktop {

class Fonts;

// Fill colour of a placeholder: a stable hue from the name, light enough for dark text.
SDL_Color placeholderColor(std::string_view name);

// A w x h RGBA surface with a rounded box in the name's colour and the text written on it, as
// large as fits (broken into lines at '_', '.', '-' and spaces when that lets it grow). The
// caller owns the surface.
SDL_Surface* paintPlaceholder(Fonts& fonts, std::string_view name, std::string_view text, int w,
                              int h);

// A stand-in figure (head with a nose on the side it faces, and body) in the character's
// colour, with the text on the body.
SDL_Surface* paintFigure(Fonts& fonts, std::string_view character, std::string_view text, int w,
                         int h, bool facingLeft);

// A (2r + 2)-pixel square rounded box for drawing in nine pieces: white inside (at centreAlpha),
// a grey rim of `rim` pixels, corners of radius r. Stretching its middle row and column keeps it
// sharp at any size.
SDL_Surface* paintBox(int r, int rim, Uint8 centreAlpha);
// The same box painted whole at w x h pixels (corner radius r), for boxes drawn at that size.
SDL_Surface* paintBox(int w, int h, float r, int rim, Uint8 centreAlpha);

// What a placeholder shows of its picture's name: no extension, no leading all-capital prefixes
// ("RCVL_Desk_use.png": "Desk use"), words apart at underscores.
std::string shortName(std::string_view file);

// The text on a transparent surface in ink, broken at spaces to fit w x h, in the largest size
// from maxPx down to minPx that fits (written to px); null when it does not fit even at minPx.
SDL_Surface* paintText(Fonts& fonts, std::string_view text, int w, int h, int minPx, int maxPx,
                       SDL_Color ink, int* px = nullptr);

// Dark or light ink, whichever reads on the fill.
SDL_Color inkFor(SDL_Color fill);

// A white dot of diameter d fading out to its edge.
SDL_Surface* paintDot(int d);

}  // namespace eng::desktop
