/*
 * Carries out script commands on the engine's one Director and on the game, and turns what they
 * hold into JSON. EngineHost keeps no game state: each query reads the Director or the game afresh
 * and appends name and encoded value pairs to the caller's Fields. TraceWriter is the engine's
 * trace sink for as long as it lives. Its end line depends on order: line() holds it back, and
 * frameDone(), which runFrame() calls after the Director's frame, lets it out.
 */
#include "app/engine_host.h"

#include "app/json.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "game/game.h"
#include "game/services/ScreenRegistry.h"

namespace app {
namespace {

std::string boxJson(const Box& b) {
    return jsonArray({jsonNumber(b.x), jsonNumber(b.y), jsonNumber(b.w), jsonNumber(b.h)});
}

std::string pairJson(float a, float b) {
    return jsonArray({jsonNumber(a), jsonNumber(b)});
}

// Lists a parent before its children. The name must match exactly, and hidden nodes are listed
// too, with "visible" false when the node or an ancestor is hidden. An empty name matches the
// nodes that have no picture.
void collectPicture(const eng::Node& node, const std::string& picture,
                    std::vector<std::string>& out) {
    if (node.pictureName() == picture) {
        out.push_back(jsonObject({{"box", boxJson(worldBox(node))},
                                  {"visible", jsonBool(shownInTree(node))},
                                  {"opacity", jsonNumber(static_cast<int>(node.getOpacity()))},
                                  {"z", jsonNumber(node.getLocalZOrder())}}));
    }
    for (const eng::Node* child : node.getChildren()) collectPicture(*child, picture, out);
}

}  // namespace

// Looks only at the scene's direct children and takes the first whose class name has the same text
// as the scene's.
const eng::Node* screenLayer(const eng::Scene& scene) {
    const char* cls = scene.screenClass();
    if (!cls || !*cls) return nullptr;
    for (const eng::Node* child : scene.getChildren()) {
        const char* c = child->screenClass();
        if (c && std::string_view(c) == cls) return child;
    }
    return nullptr;
}

// A turned node gets the box around its turned corners: an unscaled 100 by 50 node rotated by 90
// degrees gives 50 by 100.
Box worldBox(const eng::Node& node) {
    const eng::Size s = node.getContentSize();
    const eng::Rect r = node.nodeToWorldTransform().applyToRect({0.f, 0.f, s.width, s.height});
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Opacity and position play no part: a fully transparent or off-screen node still counts as shown.
bool shownInTree(const eng::Node& node) {
    for (const eng::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::string nodeTreeJson(const eng::Node& node) {
    Fields f;
    f.emplace_back("kind", jsonString(node.kindName()));
    const char* cls = node.screenClass();
    // A scene and its layer carry the same class name, so it is written on the layer only.
    if (cls && *cls && !dynamic_cast<const eng::Scene*>(&node)) {
        f.emplace_back("class", jsonString(cls));
    }
    if (!node.pictureName().empty()) f.emplace_back("picture", jsonString(node.pictureName()));
    const eng::Vec2 p = node.getPosition();
    f.emplace_back("pos", pairJson(p.x, p.y));
    // The box is in scene coordinates, while position, scale and rotation are the node's own,
    // relative to its parent.
    f.emplace_back("box", boxJson(worldBox(node)));
    f.emplace_back("scale", pairJson(node.getScaleX(), node.getScaleY()));
    f.emplace_back("rotation", jsonNumber(node.getRotation()));
    f.emplace_back("opacity", jsonNumber(static_cast<int>(node.getOpacity())));
    // The node's own flag, unlike the "visible" of find(), which takes in the ancestors.
    f.emplace_back("visible", jsonBool(node.isVisible()));
    f.emplace_back("z", jsonNumber(node.getLocalZOrder()));
    f.emplace_back("tag", jsonNumber(node.getTag()));
    std::vector<std::string> children;
    for (const eng::Node* child : node.getChildren()) children.push_back(nodeTreeJson(*child));
    f.emplace_back("children", jsonArray(children));
    return jsonObject(f);
}

TraceWriter::TraceWriter(std::FILE* out, OutputGuard* guard)
    : out_(out), guard_(guard ? guard : &ownGuard_) {
    // The sink captures this object's address, so the destructor has to clear it before the object
    // goes.
    eng::trace::setSink([this](std::string_view l) { line(l); });
}

TraceWriter::~TraceWriter() {
    eng::trace::setSink({});
}

void TraceWriter::line(std::string_view l) {
    constexpr std::string_view kEnd = "\"ev\":\"end\"}";
    // The size test comes first because the subtraction would wrap on a shorter line. The match is
    // on the line's last characters, so an end event is recognised only while "ev" is its last
    // field.
    if (!releasing_ && l.size() >= kEnd.size() && l.substr(l.size() - kEnd.size()) == kEnd) {
        // Copied, since the view need not outlive the call; a second end line in the same frame
        // replaces the first.
        heldEnd_ = l;
        return;
    }
    if (guard_->write(out_, l, "the trace")) guard_->write(out_, "\n", "the trace");
}

void TraceWriter::frameDone() {
    if (!eng::Director::instance().hasEnded()) {
        endWritten_ = false;  // a relaunch starts a new program
        return;
    }
    // flush() comes through here too, so the end may be asked for many times but is written once.
    if (endWritten_) return;
    endWritten_ = true;
    // Set before either branch: both lead to line(), which would otherwise hold the end line
    // again.
    releasing_ = true;
    // The program can end with no end line held; the trace is then asked for one.
    if (heldEnd_.empty()) {
        eng::trace::end();
    } else {
        line(heldEnd_);
        heldEnd_.clear();
    }
    releasing_ = false;
}

// An end line still held is dropped, not written.
void TraceWriter::relaunched() {
    heldEnd_.clear();
    endWritten_ = false;
}

// The end line has to be written before the file is flushed. While the Director has not ended, a
// held line stays held.
void TraceWriter::flush() {
    frameDone();
    guard_->flush(out_, "the trace");
}

void EngineHost::runFrame() {
    eng::Director::instance().runFrame();
    if (trace_) trace_->frameDone();
}

void EngineHost::flush() {
    if (trace_) trace_->flush();
}

// If the design were 1000 high and the frame 500, y = 250 would become (1000 - 250) * 500 / 1000 =
// 375 from the top.
void EngineHost::touch(TouchPhase phase, int id, double x, double y) {
    eng::Director& d = eng::Director::instance();
    const eng::Size frame =
        d.getOpenGLView() ? d.getOpenGLView()->getFrameSize() : d.getFrameSize();
    // Design coordinates (origin bottom-left) to device pixels (origin top-left), unrounded.
    const auto px = static_cast<float>(x * frame.width / eng::kDesignSize.width);
    const auto py =
        static_cast<float>((eng::kDesignSize.height - y) * frame.height / eng::kDesignSize.height);
    switch (phase) {
        case TouchPhase::Down:
            d.input().touchBegan(id, px, py);
            break;
        case TouchPhase::Move:
            d.input().touchMoved(id, px, py);
            break;
        case TouchPhase::Up:
            d.input().touchEnded(id, px, py);
            break;
    }
}

void EngineHost::key(int code) {
    eng::Director::instance().input().keyReleased(code);
}

void EngineHost::enterBackground() {
    if (eng::Application* a = game::application()) a->applicationDidEnterBackground();
}

void EngineHost::enterForeground() {
    if (eng::Application* a = game::application()) a->applicationWillEnterForeground();
}

void EngineHost::setBanner(const std::string& text) {
    game::setBannerAnswer(text);
}

uint64_t EngineHost::frameCount() const {
    return eng::Director::instance().frameCount();
}

bool EngineHost::ended() const {
    return eng::Director::instance().hasEnded();
}

// Empty both when no scene runs and when the scene names no class.
std::string EngineHost::screen() const {
    const eng::Scene* s = eng::Director::instance().getRunningScene();
    const char* cls = s ? s->screenClass() : nullptr;
    return cls ? cls : "";
}

void EngineHost::dump(Fields& out) {
    const eng::Scene* s = eng::Director::instance().getRunningScene();
    out.emplace_back("tree", s ? nodeTreeJson(*s) : "null");
}

void EngineHost::find(const std::string& picture, Fields& out) {
    std::vector<std::string> nodes;
    if (const eng::Scene* s = eng::Director::instance().getRunningScene()) {
        collectPicture(*s, picture, nodes);
    }
    out.emplace_back("nodes", jsonArray(nodes));
}

// The game's text goes in as it is, so it must already be valid JSON.
void EngineHost::globals(Fields& out) {
    out.emplace_back("values", game::globalsJson());
}

void EngineHost::stack(Fields& out) {
    std::vector<std::string> scenes;
    for (const auto& s : eng::Director::instance().sceneStack()) {
        const char* cls = s->screenClass();
        scenes.push_back(jsonObject(
            {{"screen", jsonString(cls ? cls : "")}, {"paused", jsonBool(!s->isRunning())}}));
    }
    out.emplace_back("scenes", jsonArray(scenes));
}

// The layer's values sit beside "screen" in the same Fields; with no matching layer, "screen"
// stands alone.
void EngineHost::state(Fields& out) {
    out.emplace_back("screen", jsonString(screen()));
    const eng::Scene* s = eng::Director::instance().getRunningScene();
    const eng::Node* layer = s ? screenLayer(*s) : nullptr;
    if (!layer) return;
    std::vector<std::pair<std::string, int>> values;
    layer->describeState(values);
    for (const auto& [name, value] : values) out.emplace_back(name, jsonNumber(value));
}

// An empty string means the change was accepted; other results are the reason for refusal.
std::string EngineHost::requestScreen(const std::string& name, bool replace) {
    const ScreenEntry* entry = findScreen(name);
    if (!entry) return "unknown screen class";
    eng::Director& d = eng::Director::instance();
    if (!d.getRunningScene()) return "no scene is running";
    const bool accepted = replace ? d.replaceScene(entry->factory) : d.pushScene(entry->factory);
    if (accepted) return {};
    // Asked only after a refusal, to tell a change already under way from other causes.
    return d.isSceneChangePending() ? "a scene change is already pending" : "change refused";
}

void EngineHost::screens(Fields& out) {
    std::vector<std::string> names;
    for (const ScreenEntry& e : screenEntries()) names.push_back(jsonString(e.name));
    out.emplace_back("names", jsonArray(names));
}

void EngineHost::set(const std::string& name, const std::string& value, Fields& out) {
    const game::SetResult r = game::setGlobal(name, value);
    out.emplace_back("ok", jsonBool(r.ok));
    if (r.ok) {
        // Only a known name is echoed: the answer stays valid JSON whatever bytes were sent.
        out.emplace_back("name", jsonString(name));
        // Added without quoting, so setGlobal() must give the value as JSON; the reason below is
        // plain text and is quoted.
        out.emplace_back("value", r.value);
    } else {
        out.emplace_back("reason", jsonString(r.reason));
    }
}

}  // namespace app
