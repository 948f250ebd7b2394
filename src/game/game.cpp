/*
 * Holds the process's single application object and gives a driver access to the game's global
 * variables as text. startupEntry creates the object, application lends it out and
 * destroyApplication ends it. The globals are described once, in kGlobals: globalsJson walks that
 * table to print them, and setGlobal looks a name up in it, checks the new value against the row's
 * range and writes through the row's pointer. Both work on the live variables, with no copy in
 * between.
 */
#include "game/game.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "engine/log.h"
#include "game/services/GameState.h"
#include "game/services/Velmora.h"
#include "game/shell/GameApplication.h"

namespace game {
namespace {

// The object lives in a function-local static, which is built on the first call and so doesn't
// depend on the order in which other files' globals are initialised.
std::unique_ptr<GameApplication>& holder() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

// The shortest text that reads back as the same float.
std::string number(float v) {
    // The shortest form of a float needs far fewer than 32 characters, so the error code isn't
    // looked at. to_chars writes no terminating zero, hence the string built from two pointers.
    char text[32];
    const auto res = std::to_chars(text, text + sizeof text, v);
    return std::string(text, res.ptr);
}

}  // namespace

void startupEntry() {
    eng::log(eng::LogPriority::Debug, "main", __func__);
    // Exactly one application object per process.
    if (!holder()) holder() = std::make_unique<GameApplication>();
}

// Null before startupEntry and after destroyApplication. The caller gets a borrowed pointer that
// must not be kept beyond the latter.
eng::Application* application() {
    return holder().get();
}

void destroyApplication() {
    holder().reset();
}

void useRecordingSdk() {
    Velmora::setSdk(std::make_unique<VelmoraRecordingSdk>());
}

void setBannerAnswer(const std::string& text) {
    // The cast gives null when another SDK is installed, and the answer is then dropped silently,
    // so useRecordingSdk has to come first.
    if (auto* recording = dynamic_cast<VelmoraRecordingSdk*>(Velmora::sdk())) {
        recording->setBannerAnswer(text);
    }
}

namespace {

// One game-wide value as the driver shows and sets it, with the values it can have in play:
// the driver refuses any other, so that no reader meets one.
struct Global {
    // A row sets just one of integer, bytes, floats and flag, and that choice decides how the
    // value is read, printed and parsed.
    const char* name;
    int* integer = nullptr;
    unsigned char* bytes = nullptr;  // an array of count
    // Points to a list of float pointers, so separate variables such as a width and a height can
    // be shown as one array.
    float* const* floats = nullptr;  // count elements; an array when there are two or more
    size_t count = 1;
    bool (*flag)() = nullptr;  // shown only
    long long lo = 0, hi = 0;
    // An array whose elements but this one keep their start value (lo) in play.
    int onlyChanged = -1;
};

constexpr float* kResolution[] = {&ResolutionSize.width, &ResolutionSize.height};
constexpr float* kDeviceHeight[] = {&Device_Resosultion_Height};

bool rewardListenerSet() {
    return velmoraRewardListener != nullptr;
}

constexpr long long kIntMax = std::numeric_limits<int>::max();
// Frame sizes are whole pixels up to the largest the programs take, 0 before launch.
constexpr long long kLargestFrame = kIntMax;

const Global kGlobals[] = {
    {.name = "whichlevelSelect", .integer = &whichlevelSelect, .hi = 3},
    {.name = "charcterSelction", .integer = &charcterSelction, .hi = 6},
    {.name = "CoupleVar", .integer = &CoupleVar, .hi = 3},
    {.name = "Which_Room", .integer = &Which_Room, .hi = 2},
    {.name = "Which_bed", .integer = &Which_bed, .hi = 4},
    // The two counters stop at their maximum.
    {.name = "poprandom", .integer = &poprandom, .hi = kIntMax},
    {.name = "FoodViewCmplt",
     .bytes = FoodViewCmplt,
     .count = std::size(FoodViewCmplt),
     .hi = 1,
     .onlyChanged = 1},
    {.name = "LEVELNO", .integer = &LEVELNO, .hi = kIntMax},
    {.name = "open_check", .integer = &open_check, .hi = 1},
    {.name = "app_cnt", .integer = &app_cnt, .hi = 10},
    {.name = "ResolutionSize",
     .floats = kResolution,
     .count = std::size(kResolution),
     .hi = kLargestFrame},
    {.name = "Device_Resosultion_Height", .floats = kDeviceHeight, .hi = kLargestFrame},
    {.name = "velmoraRewardListener", .flag = &rewardListenerSet},
};

// A float row with one element counts as a plain value: Device_Resosultion_Height prints as a
// number, ResolutionSize as a list of two.
bool isArray(const Global& g) {
    return g.bytes || (g.floats && g.count > 1);
}

std::string elementJson(const Global& g, size_t i) {
    if (g.integer) return std::to_string(*g.integer);
    if (g.bytes) return std::to_string(g.bytes[i]);
    if (g.floats) return number(*g.floats[i]);
    return g.flag() ? "true" : "false";
}

std::string valueJson(const Global& g) {
    if (!isArray(g)) return elementJson(g, 0);
    std::string out = "[";
    for (size_t i = 0; i < g.count; ++i) {
        if (i) out += ',';
        out += elementJson(g, i);
    }
    out += ']';
    return out;
}

// Succeeds only if the entire text is a number that fits T. Empty text, trailing characters and,
// for an unsigned T, a minus sign all fail.
template <class T>
bool whole(std::string_view s, T& v) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

std::string globalsJson() {
    std::string out = "{";
    for (const Global& g : kGlobals) {
        if (out.size() > 1) out += ',';
        out += '"';
        out += g.name;
        out += "\":";
        out += valueJson(g);
    }
    out += '}';
    return out;
}

SetResult setGlobal(std::string_view name, std::string_view value) {
    std::string_view base = name;
    std::optional<size_t> index;
    if (const size_t open = name.find('['); open != std::string_view::npos) {
        base = name.substr(0, open);
        size_t i = 0;
        // For "ResolutionSize[1]", open is 14 and the length 17, so one character, "1", is parsed.
        // The test for the closing bracket comes first, which keeps the length from going below
        // zero.
        if (name.back() != ']' || !whole(name.substr(open + 1, name.size() - open - 2), i)) {
            return {false, "unknown name", {}};
        }
        index = i;
    }
    const Global* g = nullptr;
    for (const Global& candidate : kGlobals) {
        if (base == candidate.name) g = &candidate;
    }
    if (!g) return {false, "unknown name", {}};
    if (g->flag) return {false, std::string(g->name) + " cannot be set", {}};
    // An array needs an index and a plain value must not have one, so "LEVELNO[0]" is refused.
    if (isArray(*g) != index.has_value()) {
        return {false,
                isArray(*g) ? std::string(g->name) + " is set by element: " + g->name + "[i]"
                            : "unknown name",
                {}};
    }
    const size_t i = index.value_or(0);
    if (i >= g->count) {
        return {false,
                "no element " + std::to_string(i) + " (0 to " + std::to_string(g->count - 1) + ")",
                {}};
    }
    const bool changes = g->onlyChanged < 0 || i == static_cast<size_t>(g->onlyChanged);
    // For an element that stays constant the range shrinks to lo: FoodViewCmplt[1] takes 0 or 1,
    // FoodViewCmplt[0] only 0.
    const long long hi = changes ? g->hi : g->lo;
    const std::string range = hi == g->lo ? "only " + std::to_string(g->lo)
                                          : std::to_string(g->lo) + " to " + std::to_string(hi);
    if (g->integer || g->bytes) {
        long long v = 0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), v);
        // On overflow from_chars still moves past all the digits, so a number too long for v is
        // reported as out of range and not as a non-integer.
        const bool parsed = res.ptr == value.data() + value.size() && !value.empty();
        if (!parsed || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)) {
            return {false, "not an integer", {}};
        }
        if (res.ec != std::errc() || v < g->lo || v > hi) {
            return {false, "out of range (" + range + ")", {}};
        }
        if (g->integer)
            *g->integer = static_cast<int>(v);
        else
            g->bytes[i] = static_cast<unsigned char>(v);
    } else {
        double v = 0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), v);
        const bool parsed = res.ptr == value.data() + value.size() && !value.empty();
        // from_chars also reads "nan" and "inf". NaN is caught here, since comparisons with it
        // would let it through the range test; infinity fails that test by itself.
        if (!parsed || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range) ||
            std::isnan(v)) {
            return {false, "not a number", {}};
        }
        if (res.ec != std::errc() || v < static_cast<double>(g->lo) ||
            v > static_cast<double>(hi) || v != std::floor(v)) {
            return {false, "out of range (whole pixels, " + range + ")", {}};
        }
        *g->floats[i] = static_cast<float>(v);
    }
    // The reply is read back from the variable, so it shows what was stored: "007" is answered
    // with 7.
    return {true, {}, elementJson(*g, i)};
}

}  // namespace game
