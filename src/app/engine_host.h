// The script host that drives the game through the engine: the headless program's, and the base
// of the desktop back end's (which adds drawing to each frame).
#pragma once

#include "app/script.h"

namespace eng {
class Node;
}

namespace app {

class EngineHost : public ScriptHost {
  public:
    // Runs a frame, then traces {"ev":"end"} after the frame in which the program ends.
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

  private:
    bool endTraced_ = false;
};

// The dump's JSON of a node and everything below it.
std::string nodeTreeJson(const eng::Node& node);
// Axis-aligned box of the node's content after every transform, in the scene's coordinates.
struct Box {
    double x, y, w, h;
};
Box worldBox(const eng::Node& node);
// The node and every ancestor are visible.
bool shownInTree(const eng::Node& node);

}  // namespace app
