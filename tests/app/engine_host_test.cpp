// The engine-backed host: touch conversion, the queries' answers and where the trace puts the end.
#include "app/engine_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/json.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/trace.h"

namespace {

using nlohmann::json;

// Reports fixed, non-zero values, so a test can tell that an answer came from describeState and
// not from a default.
class ProbeScreen : public eng::Layer {
  public:
    explicit ProbeScreen(const char* cls) : cls_(cls) {}
    const char* screenClass() const override { return cls_; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override {
        out.emplace_back("stage", 7);
        out.emplace_back("touchLock", 1);
    }

  private:
    // Holds the pointer without copying the text, so the name must outlive the layer; the tests
    // pass string literals.
    const char* cls_;
};

// The caller can get a borrowed pointer to the layer, taken before ownership moves into the scene.
// It is valid as long as the scene lives.
std::unique_ptr<eng::Scene> probeScene(const char* cls, ProbeScreen** layerOut = nullptr) {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<ProbeScreen>(cls);
    if (layerOut) *layerOut = layer.get();
    scene->addChild(std::move(layer));
    return scene;
}

// Field values are JSON text, so they are parsed before they are compared. A missing name records
// a failure and yields null, which lets the test go on. The first match wins, so a reused list
// must be cleared between queries.
json field(const app::Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields) {
        if (n == name) return json::parse(v);
    }
    ADD_FAILURE() << "no field " << name;
    return json();
}

class EngineHostTest : public testing::Test {
  protected:
    // The director is one instance for the whole process. It is reset before and after each test,
    // so no scene, view or queued input leaks into the next.
    void SetUp() override {
        eng::setLogToStderr(false);
        d.reset();
    }
    void TearDown() override {
        d.reset();
        eng::setLogToStderr(true);
    }
    eng::Director& d = eng::Director::instance();
    app::EngineHost host;
};

// The design space is 1024 x 768 with y upwards, the device 1920 x 1080 with y downwards. x is
// multiplied by 1.875, so 100 gives 187.5; y is flipped and multiplied by 1.40625, so 192 gives
// (768 - 192) x 1.40625 = 810. The value 0.5 gives 0.9375, which rounding would lose.
TEST_F(EngineHostTest, TouchesGoFromDesignCoordinatesToDevicePixelsUnrounded) {
    d.setOpenGLView(std::make_unique<eng::GLView>("probe", eng::Size(1920.f, 1080.f)));
    host.touch(app::TouchPhase::Down, 3, 100, 192);
    host.touch(app::TouchPhase::Move, 3, 0.5, 768);
    host.touch(app::TouchPhase::Up, 3, 1024, 0);
    // A key shares the queue with the touches, and its code arrives in the event's id.
    host.key(6);
    std::vector<eng::InputQueue::Event> got;
    d.input().drain(got);
    ASSERT_EQ(got.size(), 4u);
    using K = eng::InputQueue::Kind;
    EXPECT_EQ(got[0].kind, K::Began);
    EXPECT_EQ(got[0].id, 3);
    EXPECT_FLOAT_EQ(got[0].x, 187.5f);
    EXPECT_FLOAT_EQ(got[0].y, 810.f);  // origin top-left
    EXPECT_EQ(got[1].kind, K::Moved);
    EXPECT_FLOAT_EQ(got[1].x, 0.9375f);
    EXPECT_FLOAT_EQ(got[1].y, 0.f);
    EXPECT_EQ(got[2].kind, K::Ended);
    EXPECT_FLOAT_EQ(got[2].x, 1920.f);
    EXPECT_FLOAT_EQ(got[2].y, 1080.f);
    EXPECT_EQ(got[3].kind, K::KeyReleased);
    EXPECT_EQ(got[3].id, 6);
}

TEST_F(EngineHostTest, QueriesDescribeTheRunningSceneAndTheStack) {
    ProbeScreen* layer = nullptr;
    d.runWithScene(probeScene("ProbeScreen", &layer));
    // Halving 1024 x 768 about its centre gives the box 256,192,512,384 expected below.
    layer->setScale(0.5f);  // about the layer's centre
    auto sprite = eng::Sprite::create("driver_probe.png");
    // Turned by 90 degrees, 40 x 20 covers 20 x 40, and the layer's scale makes that 10 x 20. The
    // centre lands at 256 + 50 = 306 and 192 + 50 = 242, so the box starts at 301,232.
    sprite->setContentSize({40.f, 20.f});
    sprite->setPosition(100.f, 100.f);
    sprite->setRotation(90.f);
    sprite->setOpacity(200);
    layer->addChild(std::move(sprite), 3, 42);
    auto hidden = eng::Node::create();
    hidden->setVisible(false);
    auto parked = eng::Sprite::create("driver_probe.png");
    // Through the layer's scale this lands at x = 256 + 5000, hence the check for more than 5000.
    // The sprite's own visible flag stays set; only its parent is hidden.
    parked->setPosition(10000.f, 10000.f);
    hidden->addChild(std::move(parked));
    layer->addChild(std::move(hidden));

    EXPECT_EQ(host.screen(), "ProbeScreen");
    app::Fields f;
    host.dump(f);
    const json tree = field(f, "tree");
    EXPECT_EQ(tree["kind"], "scene");
    EXPECT_FALSE(tree.contains("class"));
    const json& l = tree["children"].at(0);
    EXPECT_EQ(l["kind"], "layer");
    EXPECT_EQ(l["class"], "ProbeScreen");
    EXPECT_EQ(l["box"], json::parse("[256,192,512,384]"));
    EXPECT_EQ(l["scale"], json::parse("[0.5,0.5]"));
    // Children come in drawing order: the hidden node (z 0) before the sprite (z 3).
    const json& s = l["children"].at(1);
    EXPECT_EQ(s, json::parse(R"({"kind":"sprite","picture":"driver_probe.png","pos":[100,100],
        "box":[301,232,10,20],"scale":[1,1],"rotation":90,"opacity":200,"visible":true,"z":3,
        "tag":42,"children":[]})"));
    EXPECT_EQ(l["children"].at(0)["visible"], false);
    EXPECT_FALSE(l["children"].at(0).contains("picture"));

    f.clear();
    host.find("driver_probe.png", f);
    const json nodes = field(f, "nodes");
    ASSERT_EQ(nodes.size(), 2u);            // the hidden, parked one too
    EXPECT_EQ(nodes[0]["visible"], false);  // its parent is hidden
    EXPECT_GT(nodes[0]["box"][0].get<double>(), 5000);
    EXPECT_EQ(nodes[1],
              json::parse(R"({"box":[301,232,10,20],"visible":true,"opacity":200,"z":3})"));
    // A picture that no node shows still gives a nodes field, as an empty array.
    f.clear();
    host.find("elsewhere.png", f);
    EXPECT_EQ(field(f, "nodes"), json::array());

    f.clear();
    host.state(f);
    EXPECT_EQ(field(f, "screen"), "ProbeScreen");
    EXPECT_EQ(field(f, "stage"), 7);
    EXPECT_EQ(field(f, "touchLock"), 1);

    f.clear();
    host.globals(f);
    EXPECT_TRUE(field(f, "values").is_object());

    // The push is accepted now but takes effect in the next frame, so the stack is read after
    // runFrame. The list runs from the bottom up, with the covered scene paused.
    ASSERT_TRUE(d.pushScene([] { return probeScene("Pushed"); }));
    host.runFrame();
    EXPECT_EQ(host.frameCount(), 1u);
    f.clear();
    host.stack(f);
    EXPECT_EQ(field(f, "scenes"), json::parse(R"([{"screen":"ProbeScreen","paused":true},
                                                  {"screen":"Pushed","paused":false}])"));
    f.clear();
    host.state(f);
    EXPECT_EQ(field(f, "screen"), "Pushed");
}

// One end() is followed by frameDone, runFrame and flush, yet a single end line may appear, and it
// must come after the log written later in the same frame.
TEST_F(EngineHostTest, TheEndIsTracedOnceAfterTheFrameInWhichItCame) {
    std::FILE* out = std::tmpfile();
    {
        // The writer is declared before the host that points to it, so it is destroyed last. The
        // block closes before the file is read, which also lets the final check see that the sink
        // is gone.
        app::TraceWriter writer(out);
        app::EngineHost traced(&writer);
        eng::trace::log("probe", "before");
        d.end();  // asked for early in the frame
        eng::trace::log("probe", "after");
        writer.frameDone();
        traced.runFrame();  // no frame runs once the program has ended
        traced.flush();
        // Launched again in the same process, it can end again.
        d.reset();
        // Without a relaunch the end counts once; after it, the second end() must give the second
        // end line.
        writer.relaunched();
        d.end();
        traced.flush();
    }
    std::rewind(out);
    // Parsing and dumping again sorts the keys and evens out the spacing, so the comparison does
    // not depend on how the writer formats a line.
    std::vector<std::string> lines;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) lines.push_back(json::parse(buf).dump());
    std::fclose(out);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"ev":"log","f":0,"t":0.0,"tag":"probe","text":"before"})",
                         R"({"ev":"log","f":0,"t":0.0,"tag":"probe","text":"after"})",
                         R"({"ev":"end","f":0,"t":0.0})", R"({"ev":"end","f":0,"t":0.0})"}));
    EXPECT_FALSE(eng::trace::enabled());  // the writer took its sink away
}

}  // namespace

// A push while a change is pending is refused and leaves the pending change as it was.
TEST_F(EngineHostTest, APushWhileAChangeIsPendingIsRefusedAndChangesNothing) {
    d.runWithScene(probeScene("ProbeScreen"));
    // No frame has run since this push, so it is still pending when the commands below arrive.
    ASSERT_TRUE(d.pushScene([] { return probeScene("Pending"); }));
    std::FILE* answers = std::tmpfile();
    app::ScriptRunner runner(host, answers);
    for (const char* line : {"push LiftView", "replace LiftView"}) {
        SCOPED_TRACE(line);
        // A new list for each command, so the second cannot be judged by the first one's answer.
        app::Fields f;
        runner.execute(app::parseCommand(line), f);
        EXPECT_EQ(field(f, "ok"), false);
        EXPECT_EQ(field(f, "reason"), "a scene change is already pending");
        EXPECT_EQ(host.frameCount(), 0u);  // no frame ran
    }
    // The frame applies the change that was waiting: Pending is on top and LiftView is nowhere in
    // the stack.
    host.runFrame();
    app::Fields f;
    host.stack(f);
    EXPECT_EQ(field(f, "scenes"), json::parse(R"([{"screen":"ProbeScreen","paused":true},
                                                  {"screen":"Pending","paused":false}])"));
    std::fclose(answers);
}
