/*
 * Turns lines of text into commands and runs them against the host, answering in JSON lines. run
 * takes lines from LineReader and gives them to runLine, which parses a whole line into a Command,
 * executes it and then writes the answer. One table ties a command's word to its argument counts,
 * its reader and its handler, so parsing and execution work from the same entries. The handlers
 * share the runner's host and background flag, and the Flow they return decides whether run goes
 * on and which exit status it ends with.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/json.h"

namespace app {
namespace {

using Kind = Command::Kind;

// The words are views into s, so the text behind s must outlive them. Runs of blanks yield no
// empty words, and a blank line gives an empty list.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < s.size()) {
        while (i < s.size() && space(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !space(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Spans from the start of the first word to the end of the last, which works because both are
// views into the same buffer. Blanks between words stay as they are: "  a  b " becomes "a  b".
std::string_view trim(std::string_view s) {
    const auto words = splitWords(s);
    if (words.empty()) return {};
    const char* begin = words.front().data();
    const char* end = words.back().data() + words.back().size();
    return {begin, static_cast<size_t>(end - begin)};
}

std::string shown(std::string_view word) {
    return quotedWord(word);
}

// An escaped byte counts as one character here, although it takes four in the message.
constexpr size_t kShownCharacters = 80;

// The length of the UTF-8 sequence of a printable character at the start of s, or 0.
size_t printableUtf8(std::string_view s) {
    const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f) return 1;
    // The lead byte gives the length. 0xc0, 0xc1 and anything above 0xf4 cannot start a valid
    // sequence, and a continuation byte cannot start one either, so all of these give 0.
    const size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                     : c >= 0xe0 && c <= 0xef ? 3
                     : c >= 0xf0 && c <= 0xf4 ? 4
                                              : 0;
    // A sequence cut off by the end of the word must be refused before b(i) reads past it.
    if (n == 0 || s.size() < n) return 0;
    // Keeps the payload bits of the lead byte: 0x1f for two bytes, 0x0f for three, 0x07 for four.
    // For c3 a9 that leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xe9.
    char32_t cp = c & (0x7f >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3f);
    }
    // Indexed by the sequence length, the smallest code point that needs that many bytes. It
    // refuses overlong forms: e0 80 af decodes to 0x2f, below 0x800. Surrogates are refused too.
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < lowest[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    // Controls, and the marks that move or hide the text around them.
    if (cp < 0xa0 || cp == 0xad || (cp >= 0x200b && cp <= 0x200f) ||
        (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x206f) || cp == 0xfeff ||
        (cp & 0xfffe) == 0xfffe) {
        return 0;
    }
    return n;
}

// The engine keeps coordinates as floats.
bool fitsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

ScriptError outOfRange(std::string_view w) {
    return ScriptError("out of range: " + shown(w));
}

// Reads the whole word or throws, telling a malformed number from one that is too large or too
// small. "1x", "nan" and "inf" are not numbers; "1e999" is out of range for a double, and "1e39"
// is a good double but too big for a float.
double decimal(std::string_view w) {
    double v = 0;
    const auto res = std::from_chars(w.data(), w.data() + w.size(), v);
    const bool whole = res.ptr == w.data() + w.size() && res.ptr != w.data();
    // from_chars leaves v at 0 when the value is out of range, so that case must pass here and be
    // caught by the next check on res.ec.
    if (!whole || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range) ||
        std::isnan(v) || std::isinf(v)) {
        throw ScriptError("not a number: " + shown(w));
    }
    if (res.ec != std::errc() || !fitsFloat(v)) throw outOfRange(w);
    return v;
}

template <class T>
T integer(std::string_view w) {
    T v = 0;
    const auto res = std::from_chars(w.data(), w.data() + w.size(), v);
    // Out of range is reported only when the digits fill the word; a long row of digits followed
    // by a letter falls through to "not an integer".
    if (res.ec == std::errc::result_out_of_range && res.ptr == w.data() + w.size()) {
        throw outOfRange(w);
    }
    if (res.ec != std::errc() || res.ptr != w.data() + w.size()) {
        throw ScriptError("not an integer: " + shown(w));
    }
    return v;
}

// The upper limit is 15552000, and it applies to the default unit of every count alike, be it
// frames, steps or events. Zero is accepted, so the handlers must cope with it.
int64_t count(std::string_view w, const char* what) {
    const auto v = integer<int64_t>(w);
    if (v < 0) throw ScriptError(std::string(what) + " must not be negative: " + shown(w));
    if (v > kMaxFrames) throw outOfRange(w);
    return v;
}

// round(seconds * 60) frames.
int64_t framesOf(std::string_view w, const char* what) {
    const double s = decimal(w);
    if (s < 0) throw ScriptError(std::string(what) + " must not be negative: " + shown(w));
    // Rounds to the nearest frame: 1.5 seconds give 90, 0.01 gives 0.6 and so 1, while 0.008 gives
    // 0.48 and so no frame.
    const double frames = std::round(s * 60.0);
    // Compared while still a double, because converting one that does not fit int64_t is
    // undefined.
    if (frames > static_cast<double>(kMaxFrames)) throw outOfRange(w);
    return static_cast<int64_t>(frames);
}

// A command's words: those after its name, and the rest of the line after the name.
struct Words {
    // A reference to parseCommand's own list, valid only during the call of read; what a command
    // keeps must be copied into it.
    const std::vector<std::string_view>& args;
    std::string_view rest;
    std::string_view usage;  // for a message
};

constexpr int64_t kDefaultDragSteps = 20;
constexpr double kDefaultUntilSeconds = 30.0;

}  // namespace

// Walks the word one printable character at a time. A byte that starts no such character is
// escaped alone and the scan resumes at the next byte, so one bad byte does not swallow the good
// text after it.
std::string quotedWord(std::string_view word) {
    std::string out = "\"";
    size_t shownCount = 0;
    size_t i = 0;
    for (; i < word.size() && shownCount < kShownCharacters; ++shownCount) {
        const size_t n = printableUtf8(word.substr(i));
        if (n == 0) {
            // Room for the backslash, the x, two hex digits and the closing null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(word[i]));
            out += hex;
            ++i;
            continue;
        }
        // Escaped so that a quote inside the word cannot be taken for its end, nor a typed \x41
        // for an escaped byte.
        if (word[i] == '"' || word[i] == '\\') out += '\\';
        out.append(word.substr(i, n));
        i += n;
    }
    out += '"';
    // Text is left over only when the loop stopped at the character limit. The dots go outside the
    // quotes, so they are not mistaken for part of the word.
    if (i < word.size()) out += "...";
    return out;
}

// --- the commands ---

// Each command: its word, how many words follow it, its usage, how its words are read and what
// it does.
struct CommandTable {
    using Flow = ScriptRunner::Flow;
    // parseCommand checks the number of words against minArgs and maxArgs before it calls read, so
    // a reader may index args up to minArgs without a check of its own, but must test the size for
    // an optional one.
    struct Entry {
        std::string_view name;
        Kind kind;
        size_t minArgs, maxArgs;
        std::string_view usage;
        void (*read)(const Words& w, Command& c);  // null: nothing to read
        Flow (*run)(ScriptRunner& r, const Command& c, Fields& out);
        bool foreground = false;  // does nothing in the background
    };
    static const Entry entries[];

    static const Entry* byName(std::string_view name);
    static const Entry* byKind(Kind kind);

    // One frame after an input; Ended when the game ended.
    static Flow next(ScriptRunner& r) { return r.frame() ? Flow::Go : Flow::Ended; }
    // A command that only asks the host for its answer.
    template <void (ScriptHost::*ask)(Fields&)>
    static Flow answer(ScriptRunner& r, const Command&, Fields& out) {
        (r.host_.*ask)(out);
        return Flow::Go;
    }

    static void readTouch(const Words& w, Command& c) {
        c.id = integer<int>(w.args[0]);
        c.x = decimal(w.args[1]);
        c.y = decimal(w.args[2]);
    }
    static void readName(const Words& w, Command& c) { c.text = std::string(w.args[0]); }
    static void readCount(const Words& w, Command& c) { c.count = count(w.args[0], "N"); }

    // Serves down, move and up. The host dispatches input at the start of a frame, so the frame
    // run by next is what delivers the touch.
    static Flow touch(ScriptRunner& r, const Command& c, Fields&) {
        const TouchPhase phase = c.kind == Kind::Down   ? TouchPhase::Down
                                 : c.kind == Kind::Move ? TouchPhase::Move
                                                        : TouchPhase::Up;
        r.host_.touch(phase, c.id, c.x, c.y);
        return next(r);
    }
    // Also runs wait, whose reader has already turned seconds into frames. A count of 0 runs none.
    static Flow frames(ScriptRunner& r, const Command& c, Fields&) {
        for (int64_t i = 0; i < c.count; ++i) {
            if (!r.frame()) return Flow::Ended;
        }
        return Flow::Go;
    }
    static Flow open(ScriptRunner& r, const Command& c, Fields& out) {
        return r.openScreen(c, out);
    }
};

const CommandTable::Entry CommandTable::entries[] = {
    {"down", Kind::Down, 3, 3, "down ID X Y", readTouch, touch, true},
    {"move", Kind::Move, 3, 3, "move ID X Y", readTouch, touch, true},
    {"up", Kind::Up, 3, 3, "up ID X Y", readTouch, touch, true},
    {"key", Kind::Key, 1, 1, "key CODE",
     [](const Words& w, Command& c) { c.id = integer<int>(w.args[0]); },
     [](ScriptRunner& r, const Command& c, Fields&) {
         r.host_.key(c.id);
         return next(r);
     },
     true},
    {"tap", Kind::Tap, 2, 2, "tap X Y",
     [](const Words& w, Command& c) {
         c.x = decimal(w.args[0]);
         c.y = decimal(w.args[1]);
     },
     [](ScriptRunner& r, const Command& c, Fields&) {
         // Down and up get a frame each, so the game sees the finger resting on the screen before
         // it lifts; a tap takes two frames.
         r.host_.touch(TouchPhase::Down, 0, c.x, c.y);
         if (!r.frame()) return Flow::Ended;
         r.host_.touch(TouchPhase::Up, 0, c.x, c.y);
         return next(r);
     },
     true},
    {"drag", Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]",
     [](const Words& w, Command& c) {
         c.x = decimal(w.args[0]);
         c.y = decimal(w.args[1]);
         c.x2 = decimal(w.args[2]);
         c.y2 = decimal(w.args[3]);
         c.count = w.args.size() > 4 ? count(w.args[4], "STEPS") : kDefaultDragSteps;
     },
     [](ScriptRunner& r, const Command& c, Fields&) {
         r.host_.touch(TouchPhase::Down, 0, c.x, c.y);
         if (!r.frame()) return Flow::Ended;
         // Moves in equal parts, one a frame: from x 0 to 100 in 4 steps goes to 25, 50, 75 and
         // 100. With the frames for down and up, a drag takes STEPS + 2 frames. With 0 steps the
         // loop, and its division by the count, is skipped and the finger lifts at the end point.
         for (int64_t i = 1; i <= c.count; ++i) {
             const double s = static_cast<double>(i) / static_cast<double>(c.count);
             // The last step uses the end point itself, so rounding in the interpolation cannot
             // leave the finger slightly beside it.
             const bool last = i == c.count;
             r.host_.touch(TouchPhase::Move, 0, last ? c.x2 : c.x + (c.x2 - c.x) * s,
                           last ? c.y2 : c.y + (c.y2 - c.y) * s);
             if (!r.frame()) return Flow::Ended;
         }
         r.host_.touch(TouchPhase::Up, 0, c.x2, c.y2);
         return next(r);
     },
     true},
    {"rub", Kind::Rub, 5, 5, "rub X Y DX DY N",
     [](const Words& w, Command& c) {
         c.x = decimal(w.args[0]);
         c.y = decimal(w.args[1]);
         c.x2 = decimal(w.args[2]);
         c.y2 = decimal(w.args[3]);
         c.count = count(w.args[4], "N");
         // Each number fits a float by itself, but the sum may not: 3e38 + 3e38 is above the
         // largest float.
         if (!fitsFloat(c.x + c.x2) || !fitsFloat(c.y + c.y2)) {
             throw ScriptError("out of range: the rubbed point");
         }
     },
     [](ScriptRunner& r, const Command& c, Fields&) {
         r.host_.touch(TouchPhase::Down, 0, c.x, c.y);
         if (!r.frame()) return Flow::Ended;
         double x = c.x, y = c.y;
         // Odd moves go to the offset point and even ones back to the start. A rub at 100 with DX
         // 10 and N 3 visits 110, 100 and 110, then lifts at 110; with N 0 it lifts where it went
         // down.
         for (int64_t i = 1; i <= c.count; ++i) {
             const bool away = i % 2 == 1;
             x = away ? c.x + c.x2 : c.x;
             y = away ? c.y + c.y2 : c.y;
             r.host_.touch(TouchPhase::Move, 0, x, y);
             if (!r.frame()) return Flow::Ended;
         }
         // The finger lifts where the last move left it.
         r.host_.touch(TouchPhase::Up, 0, x, y);
         return next(r);
     },
     true},
    {"wait", Kind::Wait, 1, 1, "wait S",
     [](const Words& w, Command& c) { c.count = framesOf(w.args[0], "S"); }, frames, true},
    {"frames", Kind::Frames, 1, 1, "frames N", readCount, frames, true},
    {"background", Kind::Background, 0, 0, "background", nullptr,
     [](ScriptRunner& r, const Command&, Fields&) {
         // The flag makes a repeated command harmless: the host hears of each change once, and
         // foreground without a background before it does nothing.
         if (!r.background_) {
             r.background_ = true;
             r.host_.enterBackground();
         }
         return Flow::Go;
     }},
    {"foreground", Kind::Foreground, 0, 0, "foreground", nullptr,
     [](ScriptRunner& r, const Command&, Fields&) {
         if (r.background_) {
             r.background_ = false;
             r.host_.enterForeground();
         }
         return Flow::Go;
     }},
    {"banner", Kind::Banner, 1, std::numeric_limits<size_t>::max(), "banner TEXT",
     [](const Words& w, Command& c) { c.text = std::string(w.rest); },
     [](ScriptRunner& r, const Command& c, Fields&) {
         // The text comes from the rest of the line rather than from the words, so the spacing
         // inside it is kept.
         r.host_.setBanner(c.text);
         return Flow::Go;
     }},
    {"until", Kind::Until, 2, 3, "until screen NAME [MAXS]",
     [](const Words& w, Command& c) {
         // The usage text is thrown here because the count check cannot see a wrong first word.
         if (w.args[0] != "screen") throw ScriptError("usage: " + std::string(w.usage));
         c.text = std::string(w.args[1]);
         // The default of 30 seconds comes to 1800 frames.
         c.count = w.args.size() > 2 ? framesOf(w.args[2], "MAXS")
                                     : static_cast<int64_t>(kDefaultUntilSeconds * 60.0);
     },
     [](ScriptRunner& r, const Command& c, Fields& out) {
         ScriptHost& host = r.host_;
         bool ok = host.screen() == c.text;
         // The screen is checked before the first frame, so a limit of 0 just asks whether it is
         // showing. In the background no frame is run, and the answer rests on that first check.
         for (int64_t i = 0; !ok && !r.background_ && !host.ended() && i < c.count; ++i) {
             host.runFrame();
             ok = host.screen() == c.text;
         }
         out.emplace_back("ok", jsonBool(ok));
         out.emplace_back("screen", jsonString(host.screen()));
         // Tested before ended(), so a game that ends without reaching the screen counts as a
         // failed until, giving exit status 1 and not 0.
         if (!ok) return Flow::UntilFailed;
         return host.ended() ? Flow::Ended : Flow::Go;
     }},
    {"dump", Kind::Dump, 0, 0, "dump", nullptr, answer<&ScriptHost::dump>},
    {"find", Kind::Find, 1, 1, "find PICTURE", readName,
     [](ScriptRunner& r, const Command& c, Fields& out) {
         r.host_.find(c.text, out);
         return Flow::Go;
     }},
    {"globals", Kind::Globals, 0, 0, "globals", nullptr, answer<&ScriptHost::globals>},
    {"stack", Kind::Stack, 0, 0, "stack", nullptr, answer<&ScriptHost::stack>},
    {"state", Kind::State, 0, 0, "state", nullptr, answer<&ScriptHost::state>},
    {"quit", Kind::Quit, 0, 0, "quit", nullptr,
     [](ScriptRunner&, const Command&, Fields&) { return Flow::Quit; }},
    {"push", Kind::Push, 1, 1, "push NAME", readName, open},
    {"replace", Kind::Replace, 1, 1, "replace NAME", readName, open},
    {"set", Kind::Set, 2, 2, "set NAME VALUE",
     [](const Words& w, Command& c) {
         c.text = std::string(w.args[0]);
         c.value = std::string(w.args[1]);
     },
     [](ScriptRunner& r, const Command& c, Fields& out) {
         r.host_.set(c.text, c.value, out);
         return Flow::Go;
     }},
    {"monkey", Kind::Monkey, 1, 1, "monkey N", readCount,
     [](ScriptRunner& r, const Command& c, Fields& out) {
         // Without a handler the command answers with a reason and the script goes on.
         if (!r.monkey_) {
             out.emplace_back("ok", jsonBool(false));
             out.emplace_back("reason", jsonString("no monkey here"));
             return Flow::Go;
         }
         r.monkey_(c.count, out);
         return r.host_.ended() ? Flow::Ended : Flow::Go;
     }},
    {"screens", Kind::Screens, 0, 0, "screens", nullptr, answer<&ScriptHost::screens>},
};

const CommandTable::Entry* CommandTable::byName(std::string_view name) {
    for (const Entry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const CommandTable::Entry* CommandTable::byKind(Kind kind) {
    for (const Entry& e : entries) {
        if (e.kind == kind) return &e;
    }
    return nullptr;
}

// Cuts the comment, splits the line and fills the Command through the table entry's reader. A '#'
// starts a comment anywhere, even inside a banner's text: "banner a # b" sets "a".
Command parseCommand(std::string_view line, const std::function<bool(std::string_view)>& isExtra) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    const auto words = splitWords(line);
    Command c;
    if (words.empty()) return c;
    const std::string_view word = words[0];
    c.name = std::string(word);
    // words[0] is a view into line, so the distance between the two pointers is where the rest of
    // the line starts.
    const std::string_view rest =
        trim(line.substr(static_cast<size_t>(word.data() + word.size() - line.data())));
    const std::vector<std::string_view> args(words.begin() + 1, words.end());

    const CommandTable::Entry* entry = CommandTable::byName(word);
    if (!entry) {
        // Asked only after the table has been searched, so an added command cannot replace a
        // built-in one of the same name. Its words are passed on unchecked for its handler to
        // judge.
        if (isExtra && isExtra(word)) {
            c.kind = Kind::Extra;
            c.args.assign(args.begin(), args.end());
            c.rest = std::string(rest);
            return c;
        }
        throw ScriptError("unknown command " + shown(word));
    }
    if (args.size() < entry->minArgs || args.size() > entry->maxArgs) {
        throw ScriptError("usage: " + std::string(entry->usage));
    }
    c.kind = entry->kind;
    if (entry->read) entry->read(Words{args, rest, entry->usage}, c);
    return c;
}

ScriptRunner::ScriptRunner(ScriptHost& host, std::FILE* answers, OutputGuard* guard)
    : host_(host), answers_(answers), guard_(guard ? guard : &ownGuard_) {}

// Adding a name a second time replaces its handler.
void ScriptRunner::addCommand(const std::string& name, ExtraHandler handler) {
    extras_[name] = std::move(handler);
}

// Checks ended() on both sides of the frame, as the frame itself may end the game. The background
// is the callers' concern: execute skips the commands marked foreground, and openScreen refuses
// before it gets here.
bool ScriptRunner::frame() {
    if (host_.ended()) return false;
    host_.runFrame();
    return !host_.ended();
}

// Serves push and replace. An empty why means success throughout; a refusal is told in the answer
// and, unlike a failed until, does not stop the script.
ScriptRunner::Flow ScriptRunner::openScreen(const Command& c, Fields& out) {
    std::string why =
        background_ ? "in the background" : host_.requestScreen(c.text, c.kind == Kind::Replace);
    if (why.empty()) {
        // The accepted request is carried out during a frame, so the running screen can be
        // compared only after one.
        frame();
        // The new screen may have moved on at once, or the game may have ended.
        if (host_.screen() != c.text) why = c.text + " is not the running screen";
    }
    out.emplace_back("ok", jsonBool(why.empty()));
    out.emplace_back("screen", jsonString(host_.screen()));
    if (!why.empty()) out.emplace_back("reason", jsonString(why));
    return host_.ended() ? Flow::Ended : Flow::Go;
}

// A command held back in the background still returns Go with no fields, so runLine answers it
// like one that ran.
ScriptRunner::Flow ScriptRunner::execute(const Command& c, Fields& out) {
    if (c.kind == Kind::None) return Flow::Go;
    if (c.kind == Kind::Extra) {
        const auto it = extras_.find(c.name);
        // parseCommand has checked the name for a script line, but a Command may also be handed to
        // execute directly.
        if (it == extras_.end()) throw ScriptError("unknown command " + shown(c.name));
        it->second(c, out);
        return host_.ended() ? Flow::Ended : Flow::Go;
    }
    const CommandTable::Entry* entry = CommandTable::byKind(c.kind);
    if (!entry) return Flow::Go;
    // Touches, keys and frames wait for the foreground: in the background they do nothing.
    if (entry->foreground && background_) return Flow::Go;
    return entry->run(*this, c, out);
}

// Flushes the host before looking at the guard, so that a trace line lost in the flush also stops
// the answer when the host shares the guard.
bool ScriptRunner::answer(const Command& c, const Fields& fields) {
    host_.flush();
    if (guard_->lost()) return false;
    // Read after the command has run, so "t" and "f" tell where the game stands now, not where the
    // command began.
    const uint64_t f = host_.frameCount();
    Fields all;
    all.reserve(fields.size() + 3);
    all.emplace_back("q", jsonString(c.name));
    all.emplace_back("t", jsonTime(f));
    all.emplace_back("f", std::to_string(f));
    all.insert(all.end(), fields.begin(), fields.end());
    std::string line = jsonObject(all);
    line += '\n';
    // Flushed at once, since a client on a pipe may wait for this answer before it sends the next
    // line.
    return guard_->write(answers_, line, "the answers", true);
}

// The whole line is parsed before anything runs, so one with a bad argument leaves the game
// untouched.
ScriptRunner::Flow ScriptRunner::runLine(std::string_view line) {
    const Command c =
        parseCommand(line, [this](std::string_view w) { return extras_.find(w) != extras_.end(); });
    if (c.kind == Kind::None) return Flow::Go;
    Fields fields;
    const Flow flow = execute(c, fields);
    // A lost answer overrides the command's own flow: even quit then ends with status 1.
    return answer(c, fields) ? flow : Flow::Lost;
}

// Reads byte by byte and stops at the line end. After a carriage return it does not look for a
// line feed, which could block on a pipe; it notes the return in afterCr_ and leaves the matter to
// the next call.
bool LineReader::next(std::string& line) {
    line.clear();
    if (tooLong_) return false;
    bool any = false;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
        // The exchange clears the flag at the first byte whatever it is, so only a line feed
        // directly after the carriage return is dropped; a second one ends an empty line.
        if (std::exchange(afterCr_, false) && c == '\n') continue;
        if (c == '\n') return true;
        if (c == '\r') {
            afterCr_ = true;
            return true;
        }
        // Line ends are handled above, so a line of exactly the maximum length still passes; it is
        // one more byte of text that trips this.
        if (line.size() == kMaxLineBytes) {
            tooLong_ = true;
            line.clear();
            return false;
        }
        line.push_back(static_cast<char>(c));
        any = true;
    }
    // A last line without a line end is still returned, but one cut short by a read error is not,
    // so half a command never runs.
    return any && !in_.bad();
}

// Asks for a folder first, as opening one can succeed on some systems and fail only when read. The
// error code keeps is_directory from throwing; a missing path then fails in open.
bool openScript(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    if (!folder) in.open(path, std::ios::binary);
    if (folder || !in) {
        std::fprintf(stderr, "bellhop: cannot read the script %s%s\n", quotedWord(path).c_str(),
                     folder ? ": it is a folder" : "");
        return false;
    }
    return true;
}

// Every line read is counted, blank ones and comments too, so the number in a message matches the
// script. The host is flushed before each message, letting its pending output come first.
int ScriptRunner::run(std::istream& in, std::FILE* err) {
    std::string line;
    long lineNo = 0;
    LineReader lines(in);
    while (lines.next(line)) {
        ++lineNo;
        Flow flow;
        try {
            flow = runLine(line);
        } catch (const ScriptError& e) {
            host_.flush();
            std::fprintf(err, "bellhop: script line %ld: %s\n", lineNo, e.what());
            return 2;
        }
        switch (flow) {
            case Flow::Go:
                break;
            case Flow::Quit:
            case Flow::Ended:
                return 0;
            case Flow::UntilFailed:
            case Flow::Lost:
                return 1;
        }
    }
    // The line that was too long never reached the count, hence the + 1 in its message.
    if (lines.tooLong()) {
        host_.flush();
        std::fprintf(err, "bellhop: script line %ld: longer than %zu bytes\n", lineNo + 1,
                     LineReader::kMaxLineBytes);
        return 2;
    }
    // next returns false for a read error as well as for a normal end, so the stream must be asked
    // which it was before status 0 is returned.
    if (lines.failed()) {
        host_.flush();
        std::fprintf(err, "bellhop: cannot read the script after line %ld\n", lineNo);
        return 2;
    }
    return 0;
}

}  // namespace app
