// The driver's script: one command a line, executed against a host that runs the game, each
// answered by one JSON line. The headless program and the desktop back end share it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/output.h"

namespace app {

// A line that does not parse (or arguments an extra command rejects).
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fields of an answer: name and its JSON text (already encoded).
using Fields = std::vector<std::pair<std::string, std::string>>;

enum class TouchPhase { Down, Move, Up };

// What a script drives.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // One frame; the input given since the last frame is dispatched at its start.
    virtual void runFrame() = 0;
    // Design coordinates (1024 by 768, origin bottom-left).
    virtual void touch(TouchPhase phase, int id, double x, double y) = 0;
    virtual void key(int code) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void setBanner(const std::string& text) = 0;
    // Frames run since launch.
    virtual uint64_t frameCount() const = 0;
    // The game has ended the program.
    virtual bool ended() const = 0;
    // Class of the running screen; "" when there is none.
    virtual std::string screen() const = 0;
    // The queries add their answer's fields.
    virtual void dump(Fields& out) = 0;
    virtual void find(const std::string& picture, Fields& out) = 0;
    virtual void globals(Fields& out) = 0;
    virtual void stack(Fields& out) = 0;
    virtual void state(Fields& out) = 0;
    // Asks for a scene change to a new scene of screen class name, as a handler of the game
    // would (push, or replace); "" once accepted, else why not, with nothing changed.
    virtual std::string requestScreen(const std::string& name, bool replace) {
        (void)name;
        (void)replace;
        return "not available here";
    }
    // The screen classes push and replace open.
    virtual void screens(Fields& out) { out.emplace_back("names", "[]"); }
    // Sets a game-wide value; adds "ok" and the value read back, or the reason.
    virtual void set(const std::string& name, const std::string& value, Fields& out) {
        (void)name;
        (void)value;
        out.emplace_back("ok", "false");
        out.emplace_back("reason", "\"not available here\"");
    }
    // Called before an answer is written, so that the trace lines a command caused come first.
    virtual void flush() {}
};

struct Command {
    enum class Kind {
        None,  // blank line or comment
        Down,
        Move,
        Up,
        Key,
        Tap,
        Drag,
        Rub,
        Wait,
        Frames,
        Background,
        Foreground,
        Banner,
        Until,
        Dump,
        Find,
        Globals,
        Stack,
        State,
        Quit,
        Push,
        Replace,
        Set,
        Monkey,
        Screens,
        Extra,  // registered by the host program (the desktop's "shot")
    };
    Kind kind = Kind::None;
    std::string name;  // the command word, as the answer's "q"
    int id = 0;        // touch id or key code
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;  // drag: the end point; rub: DX, DY
    // Frames (wait, frames, until's limit), drag steps, rub moves, monkey events.
    int64_t count = 0;
    std::string text;               // banner text, picture, screen class, value name
    std::string value;              // set: the value's text
    std::vector<std::string> args;  // extra commands: the words after the name
    std::string rest;               // extra commands: the rest of the line after the name
};

// Parses one line; throws ScriptError. isExtra names the commands a host program adds.
Command parseCommand(std::string_view line,
                     const std::function<bool(std::string_view)>& isExtra = {});

// A lone carriage return ends a line as a line feed does, and a CR LF pair ends one line; a
// line's end is seen without reading past it, so a client on a pipe is answered at once.
class LineReader {
  public:
    // The longest line read, in bytes without its end: input without a line end (a device
    // that never ends, say) must not grow the line until memory runs out.
    static constexpr size_t kMaxLineBytes = size_t{1} << 20;

    explicit LineReader(std::istream& in) : in_(in) {}
    // False at the end of the input, when it cannot be read (failed() tells) or after a byte
    // past the longest line (tooLong() tells; nothing more is read).
    bool next(std::string& line);
    bool failed() const { return in_.bad(); }
    bool tooLong() const { return tooLong_; }

  private:
    std::istream& in_;
    bool afterCr_ = false;
    bool tooLong_ = false;
};

// The most frames a count or a duration may ask for (wait, frames, until's limit, drag steps,
// rub moves, monkey events): three days of game time.
inline constexpr int64_t kMaxFrames = int64_t{3} * 24 * 60 * 60 * 60;

// Opens a script file; a folder or a file that cannot be opened is reported on standard error.
bool openScript(const std::string& path, std::ifstream& in);

// A word of the driver's input for a message: quoted, cut after 80 characters ("..." follows),
// with every byte that is not printable UTF-8 written as \xNN.
std::string quotedWord(std::string_view word);

class ScriptRunner {
  public:
    enum class Flow {
        Go,           // on to the next command
        Quit,         // quit
        Ended,        // the game ended the program
        UntilFailed,  // an until ran out of time
        Lost,         // an answer or a trace line could not be written
    };
    // An extra command: checks its arguments (throws ScriptError) and adds its answer's fields.
    using ExtraHandler = std::function<void(const Command& cmd, Fields& out)>;

    // Answers go to answers, flushed after each line; failed writes to guard (one of its own
    // when null), which the host's trace should share.
    ScriptRunner(ScriptHost& host, std::FILE* answers, OutputGuard* guard = nullptr);

    void addCommand(const std::string& name, ExtraHandler handler);
    // What "monkey N" runs: N events from where the script stands; adds the summary's fields.
    using MonkeyHandler = std::function<void(int64_t events, Fields& out)>;
    void setMonkey(MonkeyHandler handler) { monkey_ = std::move(handler); }

    // Executes without answering; out gets the answer's fields.
    Flow execute(const Command& cmd, Fields& out);
    // Parses, executes and answers one line (nothing for a blank line). Throws ScriptError.
    Flow runLine(std::string_view line);
    // Runs lines until quit, the end of the input, the end of the program or a failed until.
    // Returns the exit status: 0, 1 after a failed until or a lost output line, 2 after a line
    // that does not parse or input that cannot be read (reported on err with its line number).
    int run(std::istream& in, std::FILE* err = stderr);

    bool inBackground() const { return background_; }
    bool outputLost() const { return guard_->lost(); }
    ScriptHost& host() { return host_; }

  private:
    friend struct CommandTable;  // the commands' handlers
    // Runs one frame unless the game is in the background or has ended; false when no frame
    // can follow.
    bool frame();
    Flow openScreen(const Command& cmd, Fields& out);
    // False when the answer, or a trace line before it, was lost.
    bool answer(const Command& cmd, const Fields& fields);

    ScriptHost& host_;
    std::FILE* answers_;
    OutputGuard ownGuard_;
    OutputGuard* guard_;
    std::map<std::string, ExtraHandler, std::less<>> extras_;
    MonkeyHandler monkey_;
    bool background_ = false;
};

}  // namespace app
