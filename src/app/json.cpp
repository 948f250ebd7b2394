/*
 * Builds JSON by joining text, with no tree in between. Objects and arrays paste their values in
 * as they are, so a value must already be JSON: nested results fit directly, while plain text goes
 * through jsonString() first.
 */
#include "app/json.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/trace.h"

namespace app {

std::string jsonString(std::string_view s) {
    return eng::trace::quote(s);
}

namespace {
// One instance for each type keeps floats short: 0.1f gives 0.1, where widening it to double first
// would give 0.10000000149011612.
template <class T>
std::string shortest(T v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string jsonNumber(double v) {
    return shortest(v);
}
std::string jsonNumber(float v) {
    return shortest(v);
}
std::string jsonNumber(int64_t v) {
    return std::to_string(v);
}

std::string jsonTime(uint64_t frame) {
    char buf[48];
    // Sixty frames make a second: frame 90 gives 1.500.
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(frame) / 60.0);
    return buf;
}

std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out = "{";
    for (const auto& [name, json] : fields) {
        // A length of 1 means only the brace is there, so no comma is due.
        if (out.size() > 1) out += ',';
        out += jsonString(name);
        out += ':';
        out += json;
    }
    out += '}';
    return out;
}

std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1) out += ',';
        out += item;
    }
    out += ']';
    return out;
}

}  // namespace app
