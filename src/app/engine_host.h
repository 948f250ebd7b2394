// The script host that drives the game through the engine: the headless program's, and the base
// of the desktop back end's (which adds drawing to each frame).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/output.h"
#include "app/script.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace app {

// Writes the trace, one line each, to a file while it lives. The end of the program is written
// after the frame in which it came, however early in the frame the game asked for it.
class TraceWriter {
  public:
    // Failed writes go to guard (one of its own when null).
    explicit TraceWriter(std::FILE* out, OutputGuard* guard = nullptr);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    // After each frame.
    void frameDone();
    // Writes what is held and flushes.
    void flush();
    // The game is launched again in the same process: a new program that can end again.
    void relaunched();

  private:
    void line(std::string_view l);
    std::FILE* out_;
    OutputGuard ownGuard_;
    OutputGuard* guard_;
    std::string heldEnd_;
    bool endWritten_ = false;
    bool releasing_ = false;
};

class EngineHost : public ScriptHost {
  public:
    // trace may be null (no trace).
    explicit EngineHost(TraceWriter* trace = nullptr) : trace_(trace) {}
    void runFrame() override;
    void touch(TouchPhase phase, int id, double x, double y) override;
    void key(int code) override;
    void enterBackground() override;
    void enterForeground() override;
    void setBanner(const std::string& text) override;
    uint64_t frameCount() const override;
    bool ended() const override;
    std::string screen() const override;
    void dump(Fields& out) override;
    void find(const std::string& picture, Fields& out) override;
    void globals(Fields& out) override;
    void stack(Fields& out) override;
    void state(Fields& out) override;
    std::string requestScreen(const std::string& name, bool replace) override;
    void screens(Fields& out) override;
    void set(const std::string& name, const std::string& value, Fields& out) override;
    void flush() override;

  private:
    TraceWriter* trace_;
};

// The dump's JSON of a node and everything below it.
std::string nodeTreeJson(const eng::Node& node);
// Axis-aligned box of the node's content after every transform, in the scene's coordinates.
struct Box {
    float x, y, w, h;
};
Box worldBox(const eng::Node& node);
// The node and every ancestor are visible.
bool shownInTree(const eng::Node& node);
// The layer of a scene that names the scene's screen (and tells its state); null if none.
const eng::Node* screenLayer(const eng::Scene& scene);

}  // namespace app
