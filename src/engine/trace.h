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
// The same, added to out.
void appendQuoted(std::string& out, std::string_view s);

// A field of an event: its name and its JSON text, or a text that the line quotes (text()).
// Neither is copied: what they view must last until event() returns.
struct Field {
    std::string_view name;
    std::string_view json;
    bool quoted = false;
};
constexpr Field text(std::string_view name, std::string_view value) {
    return {name, value, true};
}
// {"t":..,"f":..,"ev":EV, fields...}; written into a buffer kept from line to line, so that a
// line allocates nothing once the buffer has grown.
void event(std::string_view ev, std::initializer_list<Field> fields);

void scene(std::string_view op, std::string_view screen, std::string_view from, size_t depth);
void engine(std::string_view op);
void log(std::string_view tag, std::string_view text);
void end();

}  // namespace eng::trace
