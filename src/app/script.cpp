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

constexpr size_t kShownCharacters = 80;

// The length of the UTF-8 sequence of a printable character at the start of s, or 0.
size_t printableUtf8(std::string_view s) {
    const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f) return 1;
    const size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                     : c >= 0xe0 && c <= 0xef ? 3
                     : c >= 0xf0 && c <= 0xf4 ? 4
                                              : 0;
    if (n == 0 || s.size() < n) return 0;
    char32_t cp = c & (0x7f >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3f);
    }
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

double decimal(std::string_view w) {
    double v = 0;
    const auto res = std::from_chars(w.data(), w.data() + w.size(), v);
    const bool whole = res.ptr == w.data() + w.size() && res.ptr != w.data();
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
    if (res.ec == std::errc::result_out_of_range && res.ptr == w.data() + w.size()) {
        throw outOfRange(w);
    }
    if (res.ec != std::errc() || res.ptr != w.data() + w.size()) {
        throw ScriptError("not an integer: " + shown(w));
    }
    return v;
}

int64_t count(std::string_view w, const char* what) {
    const auto v = integer<int64_t>(w);
    if (v < 0) throw ScriptError(std::string(what) + " must not be negative: " + shown(w));
    return v;
}

// round(seconds * 60) frames.
int64_t framesOf(std::string_view w, const char* what) {
    const double s = decimal(w);
    if (s < 0) throw ScriptError(std::string(what) + " must not be negative: " + shown(w));
    const double frames = std::round(s * 60.0);
    if (frames >= 9.0e18) throw outOfRange(w);
    return static_cast<int64_t>(frames);
}

struct Syntax {
    std::string_view name;
    Kind kind;
    size_t minArgs, maxArgs;
    std::string_view usage;
};

constexpr Syntax kSyntaxes[] = {
    {"down", Kind::Down, 3, 3, "down ID X Y"},
    {"move", Kind::Move, 3, 3, "move ID X Y"},
    {"up", Kind::Up, 3, 3, "up ID X Y"},
    {"key", Kind::Key, 1, 1, "key CODE"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"drag", Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]"},
    {"rub", Kind::Rub, 5, 5, "rub X Y DX DY N"},
    {"wait", Kind::Wait, 1, 1, "wait S"},
    {"frames", Kind::Frames, 1, 1, "frames N"},
    {"background", Kind::Background, 0, 0, "background"},
    {"foreground", Kind::Foreground, 0, 0, "foreground"},
    {"banner", Kind::Banner, 1, std::numeric_limits<size_t>::max(), "banner TEXT"},
    {"until", Kind::Until, 2, 3, "until screen NAME [MAXS]"},
    {"dump", Kind::Dump, 0, 0, "dump"},
    {"find", Kind::Find, 1, 1, "find PICTURE"},
    {"globals", Kind::Globals, 0, 0, "globals"},
    {"stack", Kind::Stack, 0, 0, "stack"},
    {"state", Kind::State, 0, 0, "state"},
    {"quit", Kind::Quit, 0, 0, "quit"},
    {"push", Kind::Push, 1, 1, "push NAME"},
    {"replace", Kind::Replace, 1, 1, "replace NAME"},
    {"set", Kind::Set, 2, 2, "set NAME VALUE"},
    {"monkey", Kind::Monkey, 1, 1, "monkey N"},
    {"screens", Kind::Screens, 0, 0, "screens"},
};

constexpr int64_t kDefaultDragSteps = 20;
constexpr double kDefaultUntilSeconds = 30.0;

}  // namespace

std::string quotedWord(std::string_view word) {
    std::string out = "\"";
    size_t shownCount = 0;
    size_t i = 0;
    for (; i < word.size() && shownCount < kShownCharacters; ++shownCount) {
        const size_t n = printableUtf8(word.substr(i));
        if (n == 0) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(word[i]));
            out += hex;
            ++i;
            continue;
        }
        if (word[i] == '"' || word[i] == '\\') out += '\\';
        out.append(word.substr(i, n));
        i += n;
    }
    out += '"';
    if (i < word.size()) out += "...";
    return out;
}

Command parseCommand(std::string_view line, const std::function<bool(std::string_view)>& isExtra) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    const auto words = splitWords(line);
    Command c;
    if (words.empty()) return c;
    const std::string_view word = words[0];
    c.name = std::string(word);
    const std::string_view rest =
        trim(line.substr(static_cast<size_t>(word.data() + word.size() - line.data())));
    const std::vector<std::string_view> args(words.begin() + 1, words.end());

    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntaxes) {
        if (s.name == word) syntax = &s;
    }
    if (!syntax) {
        if (isExtra && isExtra(word)) {
            c.kind = Kind::Extra;
            c.args.assign(args.begin(), args.end());
            c.rest = std::string(rest);
            return c;
        }
        throw ScriptError("unknown command " + shown(word));
    }
    if (args.size() < syntax->minArgs || args.size() > syntax->maxArgs) {
        throw ScriptError("usage: " + std::string(syntax->usage));
    }
    c.kind = syntax->kind;
    switch (c.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            c.id = integer<int>(args[0]);
            c.x = decimal(args[1]);
            c.y = decimal(args[2]);
            break;
        case Kind::Key:
            c.id = integer<int>(args[0]);
            break;
        case Kind::Tap:
            c.x = decimal(args[0]);
            c.y = decimal(args[1]);
            break;
        case Kind::Drag:
            c.x = decimal(args[0]);
            c.y = decimal(args[1]);
            c.x2 = decimal(args[2]);
            c.y2 = decimal(args[3]);
            c.count = args.size() > 4 ? count(args[4], "STEPS") : kDefaultDragSteps;
            break;
        case Kind::Rub:
            c.x = decimal(args[0]);
            c.y = decimal(args[1]);
            c.x2 = decimal(args[2]);
            c.y2 = decimal(args[3]);
            c.count = count(args[4], "N");
            if (!fitsFloat(c.x + c.x2) || !fitsFloat(c.y + c.y2)) {
                throw ScriptError("out of range: the rubbed point");
            }
            break;
        case Kind::Wait:
            c.count = framesOf(args[0], "S");
            break;
        case Kind::Frames:
            c.count = count(args[0], "N");
            break;
        case Kind::Banner:
            c.text = std::string(rest);
            break;
        case Kind::Until:
            if (args[0] != "screen") throw ScriptError("usage: " + std::string(syntax->usage));
            c.text = std::string(args[1]);
            c.count = args.size() > 2 ? framesOf(args[2], "MAXS")
                                      : static_cast<int64_t>(kDefaultUntilSeconds * 60.0);
            break;
        case Kind::Find:
        case Kind::Push:
        case Kind::Replace:
            c.text = std::string(args[0]);
            break;
        case Kind::Set:
            c.text = std::string(args[0]);
            c.value = std::string(args[1]);
            break;
        case Kind::Monkey:
            c.count = count(args[0], "N");
            break;
        default:
            break;
    }
    return c;
}

ScriptRunner::ScriptRunner(ScriptHost& host, std::FILE* answers, OutputGuard* guard)
    : host_(host), answers_(answers), guard_(guard ? guard : &ownGuard_) {}

void ScriptRunner::addCommand(const std::string& name, ExtraHandler handler) {
    extras_[name] = std::move(handler);
}

bool ScriptRunner::frame() {
    if (host_.ended()) return false;
    host_.runFrame();
    return !host_.ended();
}

ScriptRunner::Flow ScriptRunner::openScreen(const Command& c, Fields& out) {
    std::string why =
        background_ ? "in the background" : host_.requestScreen(c.text, c.kind == Kind::Replace);
    if (why.empty()) {
        frame();
        // The new screen may have moved on at once, or the game may have ended.
        if (host_.screen() != c.text) why = c.text + " is not the running screen";
    }
    out.emplace_back("ok", jsonBool(why.empty()));
    out.emplace_back("screen", jsonString(host_.screen()));
    if (!why.empty()) out.emplace_back("reason", jsonString(why));
    return host_.ended() ? Flow::Ended : Flow::Go;
}

ScriptRunner::Flow ScriptRunner::execute(const Command& c, Fields& out) {
    const Flow ended = Flow::Ended;
    switch (c.kind) {
        case Kind::None:
            return Flow::Go;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            if (background_) return Flow::Go;
            const TouchPhase phase = c.kind == Kind::Down   ? TouchPhase::Down
                                     : c.kind == Kind::Move ? TouchPhase::Move
                                                            : TouchPhase::Up;
            host_.touch(phase, c.id, c.x, c.y);
            return frame() ? Flow::Go : ended;
        }
        case Kind::Key:
            if (background_) return Flow::Go;
            host_.key(c.id);
            return frame() ? Flow::Go : ended;
        case Kind::Tap:
            if (background_) return Flow::Go;
            host_.touch(TouchPhase::Down, 0, c.x, c.y);
            if (!frame()) return ended;
            host_.touch(TouchPhase::Up, 0, c.x, c.y);
            return frame() ? Flow::Go : ended;
        case Kind::Drag: {
            if (background_) return Flow::Go;
            host_.touch(TouchPhase::Down, 0, c.x, c.y);
            if (!frame()) return ended;
            for (int64_t i = 1; i <= c.count; ++i) {
                const double s = static_cast<double>(i) / static_cast<double>(c.count);
                const bool last = i == c.count;
                host_.touch(TouchPhase::Move, 0, last ? c.x2 : c.x + (c.x2 - c.x) * s,
                            last ? c.y2 : c.y + (c.y2 - c.y) * s);
                if (!frame()) return ended;
            }
            host_.touch(TouchPhase::Up, 0, c.x2, c.y2);
            return frame() ? Flow::Go : ended;
        }
        case Kind::Rub: {
            if (background_) return Flow::Go;
            host_.touch(TouchPhase::Down, 0, c.x, c.y);
            if (!frame()) return ended;
            double x = c.x, y = c.y;
            for (int64_t i = 1; i <= c.count; ++i) {
                const bool away = i % 2 == 1;
                x = away ? c.x + c.x2 : c.x;
                y = away ? c.y + c.y2 : c.y;
                host_.touch(TouchPhase::Move, 0, x, y);
                if (!frame()) return ended;
            }
            // The finger lifts where the last move left it.
            host_.touch(TouchPhase::Up, 0, x, y);
            return frame() ? Flow::Go : ended;
        }
        case Kind::Wait:
        case Kind::Frames:
            if (background_) return Flow::Go;
            for (int64_t i = 0; i < c.count; ++i) {
                if (!frame()) return ended;
            }
            return Flow::Go;
        case Kind::Background:
            if (!background_) {
                background_ = true;
                host_.enterBackground();
            }
            return Flow::Go;
        case Kind::Foreground:
            if (background_) {
                background_ = false;
                host_.enterForeground();
            }
            return Flow::Go;
        case Kind::Banner:
            host_.setBanner(c.text);
            return Flow::Go;
        case Kind::Until: {
            bool ok = host_.screen() == c.text;
            for (int64_t i = 0; !ok && !background_ && !host_.ended() && i < c.count; ++i) {
                host_.runFrame();
                ok = host_.screen() == c.text;
            }
            out.emplace_back("ok", jsonBool(ok));
            out.emplace_back("screen", jsonString(host_.screen()));
            if (!ok) return Flow::UntilFailed;
            return host_.ended() ? ended : Flow::Go;
        }
        case Kind::Dump:
            host_.dump(out);
            return Flow::Go;
        case Kind::Find:
            host_.find(c.text, out);
            return Flow::Go;
        case Kind::Globals:
            host_.globals(out);
            return Flow::Go;
        case Kind::Stack:
            host_.stack(out);
            return Flow::Go;
        case Kind::State:
            host_.state(out);
            return Flow::Go;
        case Kind::Quit:
            return Flow::Quit;
        case Kind::Push:
        case Kind::Replace:
            return openScreen(c, out);
        case Kind::Set:
            host_.set(c.text, c.value, out);
            return Flow::Go;
        case Kind::Screens:
            host_.screens(out);
            return Flow::Go;
        case Kind::Monkey:
            if (!monkey_) {
                out.emplace_back("ok", jsonBool(false));
                out.emplace_back("reason", jsonString("no monkey here"));
                return Flow::Go;
            }
            monkey_(c.count, out);
            return host_.ended() ? ended : Flow::Go;
        case Kind::Extra: {
            const auto it = extras_.find(c.name);
            if (it == extras_.end()) throw ScriptError("unknown command " + shown(c.name));
            it->second(c, out);
            return host_.ended() ? ended : Flow::Go;
        }
    }
    return Flow::Go;
}

bool ScriptRunner::answer(const Command& c, const Fields& fields) {
    host_.flush();
    if (guard_->lost()) return false;
    const uint64_t f = host_.frameCount();
    Fields all;
    all.reserve(fields.size() + 3);
    all.emplace_back("q", jsonString(c.name));
    all.emplace_back("t", jsonTime(f));
    all.emplace_back("f", std::to_string(f));
    all.insert(all.end(), fields.begin(), fields.end());
    std::string line = jsonObject(all);
    line += '\n';
    return guard_->write(answers_, line, "the answers", true);
}

ScriptRunner::Flow ScriptRunner::runLine(std::string_view line) {
    const Command c =
        parseCommand(line, [this](std::string_view w) { return extras_.find(w) != extras_.end(); });
    if (c.kind == Kind::None) return Flow::Go;
    Fields fields;
    const Flow flow = execute(c, fields);
    return answer(c, fields) ? flow : Flow::Lost;
}

bool LineReader::next(std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
        if (std::exchange(afterCr_, false) && c == '\n') continue;
        if (c == '\n') return true;
        if (c == '\r') {
            afterCr_ = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
        any = true;
    }
    return any && !in_.bad();
}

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
    if (lines.failed()) {
        host_.flush();
        std::fprintf(err, "bellhop: cannot read the script after line %ld\n", lineNo);
        return 2;
    }
    return 0;
}

}  // namespace app
