// The machine-readable trace of what the game asks of the platform: one JSON object a line, each
// with "t" (game seconds, three decimals) and "f" (frames since launch). Off unless a sink is set.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::trace {

using Sink = std::function<void(std::string_view line)>;
void setSink(Sink sink);
bool enabled();

// A JSON string literal with quotes and escapes.
std::string quote(std::string_view s);

// A field of an event: name and its JSON text (already encoded: use quote() for strings).
struct Field {
    std::string_view name;
    std::string json;
};
// {"t":..,"f":..,"ev":EV, fields...}
void event(std::string_view ev, std::initializer_list<Field> fields);

void scene(std::string_view op, std::string_view screen, std::string_view from, size_t depth);
void engine(std::string_view op);
void log(std::string_view tag, std::string_view text);
void end();

}  // namespace eng::trace
