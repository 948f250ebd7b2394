// The program in a real window (run under Xvfb): driven through its script on standard input,
// it saves the first screen and a later one; both show something, and they differ where a
// picture of the first screen is gone from the second.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/desktop/paint.h"
#include "engine/desktop/renderer.h"

namespace {

// bellhop with its standard input and output on pipes.
class Program {
  public:
    explicit Program(const std::vector<std::string>& args) {
        std::signal(SIGPIPE, SIG_IGN);  // a program that has ended fails the test, not kills it
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            std::string exe = BELLHOP_EXE;
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~Program() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool running() const { return in_ && out_; }

    // Sends one command and returns its answer (the trace lines before it are skipped).
    std::string ask(const std::string& command) {
        std::fprintf(in_, "%s\n", command.c_str());
        std::fflush(in_);
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, out_)) {
            const std::string line(buf);
            if (line.rfind("{\"q\":", 0) == 0) return line;
        }
        return {};
    }
    int finish() {
        std::fclose(in_);
        in_ = nullptr;
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

struct Box {
    double x, y, w, h;
};

// The first box of a find answer.
std::optional<Box> firstBox(const std::string& answer) {
    const size_t at = answer.find("\"box\":[");
    if (at == std::string::npos) return std::nullopt;
    Box b{};
    if (std::sscanf(answer.c_str() + at, "\"box\":[%lf,%lf,%lf,%lf]", &b.x, &b.y, &b.w, &b.h) != 4)
        return std::nullopt;
    return b;
}

struct Shot {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    const Uint8* px(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    bool background(int x, int y) const {
        const Uint8* p = px(x, y);
        const SDL_Color bg = eng::desktop::SdlRenderer::kBackground;
        return std::abs(p[0] - bg.r) < 3 && std::abs(p[1] - bg.g) < 3 && std::abs(p[2] - bg.b) < 3;
    }
    bool same(const Shot& o, int x, int y) const {
        const Uint8 *a = px(x, y), *b = o.px(x, y);
        return std::abs(a[0] - b[0]) < 4 && std::abs(a[1] - b[1]) < 4 && std::abs(a[2] - b[2]) < 4;
    }
    double shownFraction() const {
        long n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += !background(x, y);
        return static_cast<double>(n) / (static_cast<double>(w) * h);
    }
};

Shot load(const std::string& path) {
    Shot s;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    s.w = c->w;
    s.h = c->h;
    s.rgba.resize(static_cast<size_t>(s.w) * s.h * 4);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(&s.rgba[static_cast<size_t>(y) * s.w * 4],
                    static_cast<Uint8*>(c->pixels) + y * c->pitch, static_cast<size_t>(s.w) * 4);
    SDL_FreeSurface(c);
    return s;
}

// The pixels of a design box (origin bottom-left) in a shot of the whole window.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox toPixels(const Box& b, const Shot& s) {
    const double sx = s.w / 1024.0, sy = s.h / 768.0;
    PixelBox p{static_cast<int>(b.x * sx), static_cast<int>(s.h - (b.y + b.h) * sy),
               static_cast<int>((b.x + b.w) * sx), static_cast<int>(s.h - b.y * sy)};
    p.x0 = std::clamp(p.x0, 0, s.w);
    p.x1 = std::clamp(p.x1, 0, s.w);
    p.y0 = std::clamp(p.y0, 0, s.h);
    p.y1 = std::clamp(p.y1, 0, s.h);
    return p;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("bellhop_window_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

// A picture of the first screen that is drawn there.
constexpr const char* kSplashPicture = "Loding_Screen_Title.png";

TEST_F(WindowTest, FirstScreenAndALaterOneAreShownAndDiffer) {
    Program p({"--script", "-"});
    ASSERT_TRUE(p.running());
    const std::string first = file("first.png");
    ASSERT_NE(p.ask("shot " + first).find("\"ok\":true"), std::string::npos);
    const std::optional<Box> title = firstBox(p.ask(std::string("find ") + kSplashPicture));
    ASSERT_TRUE(title) << "the first screen shows no " << kSplashPicture;

    // The splash fills its bar, then its play button leads to the title screen.
    p.ask("wait 9");
    const std::optional<Box> play = firstBox(p.ask("find loading_play_btn.png"));
    ASSERT_TRUE(play);
    p.ask("tap " + std::to_string(play->x + play->w / 2) + " " +
          std::to_string(play->y + play->h / 2));
    ASSERT_NE(p.ask("until screen MainScreen 10").find("\"ok\":true"), std::string::npos);
    p.ask("wait 1");
    const std::string later = file("later.png");
    ASSERT_NE(p.ask("shot " + later).find("\"ok\":true"), std::string::npos);
    EXPECT_NE(p.ask(std::string("find ") + kSplashPicture).find("\"nodes\":[]"), std::string::npos);
    p.ask("quit");
    EXPECT_EQ(p.finish(), 0);

    const Shot a = load(first), b = load(later);
    ASSERT_EQ(a.w, 1024);
    ASSERT_EQ(a.h, 768);
    ASSERT_EQ(b.w, a.w);
    ASSERT_EQ(b.h, a.h);
    EXPECT_GT(a.shownFraction(), 0.02);
    EXPECT_GT(b.shownFraction(), 0.02);

    // Where the splash's picture stood, the first shot shows it and the later one does not.
    const PixelBox r = toPixels(*title, a);
    long inside = 0, shown = 0, changed = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            ++inside;
            shown += !a.background(x, y);
            changed += !a.same(b, x, y);
        }
    }
    ASSERT_GT(inside, 100);
    EXPECT_GT(shown, inside / 2);
    EXPECT_GT(changed, inside / 2);
}

TEST_F(WindowTest, TheDesignSpaceIsStretchedOverTheWholeWindow) {
    Program p({"--window", "512x300", "--script", "-"});
    ASSERT_TRUE(p.running());
    const std::string shot = file("small.png");
    ASSERT_NE(p.ask("shot " + shot).find("\"ok\":true"), std::string::npos);
    const std::optional<Box> title = firstBox(p.ask(std::string("find ") + kSplashPicture));
    ASSERT_TRUE(title);
    p.ask("quit");
    EXPECT_EQ(p.finish(), 0);

    const Shot s = load(shot);
    ASSERT_EQ(s.w, 512);
    ASSERT_EQ(s.h, 300);
    const PixelBox r = toPixels(*title, s);
    long inside = 0, shown = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) ++inside, shown += !s.background(x, y);
    ASSERT_GT(inside, 50);
    EXPECT_GT(shown, inside / 2);
}

TEST_F(WindowTest, BadOptionsAndABadShotEndWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "0x768"}, {"--window", "1024"}, {"--window", "axb"},
        {"--frame", "1x1"},    {"--script"},
    };
    for (const auto& args : cases) {
        Program p(args);
        ASSERT_TRUE(p.running());
        EXPECT_EQ(p.finish(), 2) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    Program p({"--script", "-"});
    ASSERT_TRUE(p.running());
    EXPECT_EQ(p.ask("shot"), "");  // no answer: the line is refused
    EXPECT_EQ(p.finish(), 2);
}

// Whether a pixel near the middle of a design box shows that picture's placeholder colour (the
// name may be written over the very middle).
bool showsItself(const Shot& s, const Box& b, const std::string& picture) {
    const SDL_Color c = eng::desktop::placeholderColor(picture);
    const int cx = static_cast<int>((b.x + b.w / 2) * s.w / 1024.0);
    const int cy = static_cast<int>(s.h - (b.y + b.h / 2) * s.h / 768.0);
    for (int dy = -8; dy <= 8; dy += 2) {
        for (int dx = -8; dx <= 8; dx += 2) {
            const int x = std::clamp(cx + dx, 0, s.w - 1), y = std::clamp(cy + dy, 0, s.h - 1);
            const Uint8* p = s.px(x, y);
            if (std::abs(p[0] - c.r) < 28 && std::abs(p[1] - c.g) < 28 && std::abs(p[2] - c.b) < 28)
                return true;
        }
    }
    return false;
}

// What a stage takes is not hidden by a picture drawn over it: the reception's desk and the lift
// hall's front paint only their parts, and other large pictures are faint frames.
TEST_F(WindowTest, WhatEachStageTakesShowsAtItsMiddle) {
    Program p({"--script", "-"});
    ASSERT_TRUE(p.running());
    p.ask("set whichlevelSelect 3");
    p.ask("set charcterSelction 1");
    ASSERT_NE(p.ask("push ReceptionView").find("\"ok\":true"), std::string::npos);
    p.ask("wait 4");
    const std::string reception = file("reception.png");
    ASSERT_NE(p.ask("shot " + reception).find("\"ok\":true"), std::string::npos);
    std::vector<std::pair<std::string, Box>> targets;
    for (const char* picture :
         {"RCVL_Luggage_1_use.png", "RCVL_Luggage_2_use.png", "RCVL_Luggage_3_use.png",
          "RCVL_Luggage_4_use.png", "Lcd_Panel.png", "RCVL_Scanner_Close.png",
          "RCVL_Printer_part_1.png", "RCVL_N_trooly.png"}) {
        const std::string answer = p.ask(std::string("find ") + picture);
        if (answer.find("\"visible\":true") == std::string::npos) continue;
        if (const std::optional<Box> b = firstBox(answer)) targets.emplace_back(picture, *b);
    }
    ASSERT_GE(targets.size(), 5u);
    ASSERT_NE(p.ask("replace LiftView").find("\"ok\":true"), std::string::npos);
    p.ask("wait 4.5");
    const std::string doors = file("doors.png");
    ASSERT_NE(p.ask("shot " + doors).find("\"ok\":true"), std::string::npos);
    const std::optional<Box> door = firstBox(p.ask("find Door_animation_1liftzuto.png"));
    ASSERT_TRUE(door);
    p.ask("quit");
    EXPECT_EQ(p.finish(), 0);

    const Shot r = load(reception), l = load(doors);
    for (const auto& [picture, box] : targets) EXPECT_TRUE(showsItself(r, box, picture)) << picture;
    EXPECT_TRUE(showsItself(l, *door, "Door_animation_1liftzuto.png"));
}

}  // namespace
