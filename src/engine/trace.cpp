/*
 * Builds each trace event as one line of JSON and hands it to the installed sink; without a sink,
 * event() returns before formatting. The other emitters all go through event(), which takes time
 * from the director's frame count, not a clock. The sink, the kept buffer and the nesting depth
 * are shared statics without a lock.
 */
#include "engine/trace.h"

#include <cinttypes>
#include <cstdio>

#include "engine/director.h"

namespace eng::trace {
namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void setSink(Sink s) {
    sink() = std::move(s);
}
bool enabled() {
    return static_cast<bool>(sink());
}

void appendQuoted(std::string& out, std::string_view s) {
    out.push_back('"');
    // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged instead of comparing as
    // negative and being escaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

std::string quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    appendQuoted(out, s);
    return out;
}

void event(std::string_view ev, std::initializer_list<Field> fields) {
    if (!enabled()) return;
    // A sink that traces in turn (a write that fails and logs it) gets a buffer of its own.
    static std::string kept;
    static int depth = 0;
    std::string nested;
    std::string& line = depth == 0 ? kept : nested;
    struct Depth {
        // Lowered by the destructor so that a throwing sink can't leave later lines on the nested
        // buffer.
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } inSink;
    const uint64_t f = Director::instance().frameCount();
    char head[96];
    // Frame 90 gives {"t":1.500,"f":90,"ev": here.
    std::snprintf(head, sizeof head,
                  "{\"t\":%.3f,\"f\":%" PRIu64 ",\"ev\":", static_cast<double>(f) / 60.0, f);
    line.assign(head);
    appendQuoted(line, ev);
    for (const Field& fl : fields) {
        line += ",\"";
        // Names go in unescaped, and unquoted values must already be valid JSON.
        line += fl.name;
        line += "\":";
        if (fl.quoted)
            appendQuoted(line, fl.json);
        else
            line += fl.json;
    }
    line += '}';
    // The view holds only during the call; a sink that keeps the line must copy it.
    sink()(line);
}

void scene(std::string_view op, std::string_view screen, std::string_view from, size_t depth) {
    // The to_string temporary lives until the full call ends, so the field's view of it stays
    // valid.
    event("scene", {text("op", op),
                    text("screen", screen),
                    text("from", from),
                    {"depth", std::to_string(depth)}});
}

void engine(std::string_view op) {
    event("engine", {text("op", op)});
}

void log(std::string_view tag, std::string_view text) {
    // Qualified because the parameter text hides the function.
    event("log", {trace::text("tag", tag), trace::text("text", text)});
}

void end() {
    event("end", {});
}

}  // namespace eng::trace
