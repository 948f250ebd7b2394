#include "app/follower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/progress.h"
#include "engine/sprite.h"

namespace app {
namespace {

constexpr float kW = eng::kDesignSize.width;
constexpr float kH = eng::kDesignSize.height;
constexpr float kFrame = 1.f / 60.f;

// What a child takes as pointed at, picked up, or to be rubbed.
constexpr float kTapReach = 60.f;
constexpr float kGrabReach = 80.f;
constexpr float kInset = 6.f;            // a tap lands this far inside a picture's edge
constexpr float kBackdropShare = 0.25f;  // of the screen
constexpr float kStep = 9.f;             // finger travel per frame while carrying
constexpr float kRubReach = 28.f;
constexpr float kStill = 20.f;   // a hand that moves less than this bobs in place
constexpr float kOnItem = 30.f;  // a marker this near a picture stands on it
constexpr float kThere = 40.f;   // an item this near where the last one went is there already

constexpr double kWaitForHint = 4.0;  // seconds without a hint before exploring
constexpr int kExploreAtMost = 80;    // gestures tried for one step without a hint
constexpr double kStillFor = 1.0;
constexpr double kWaitAtMost = 20.0;
constexpr double kWatchHand = 1.7;  // a whole cycle of a travelling hand
constexpr double kWatchLong = 3.0;  // a slower one, seen to its end and back
constexpr double kSettle = 1.5;     // after a gesture, for its effect to show
constexpr double kPressLook = 0.1;  // a picture held down this long before letting go
constexpr double kHold = 1.0;       // a pressed finger waits this long for a marker
constexpr double kRubAtMost = 40.0;
constexpr double kRubIdle = 1.5;  // rubbing stops after this long without an effect

constexpr std::string_view kHand = "Hand_Indication.png";
// Where on the hand's picture its fingertip is drawn (a share of its size from the bottom-left).
constexpr eng::Vec2 kFingertip{0.5f, 0.1f};
constexpr std::string_view kMarker = "Arrow_indication.png";
// The overlay's leave button opens the leave-level popup, NEXT and the home button leave the
// day's road and more-games opens the store: a child following hints has no reason to press
// them.
constexpr std::string_view kNotForPlay[] = {"level_button.png", "next_button.png", "Moregames.png",
                                            "Home_button.png"};

int touchId = 40;  // a new finger for each gesture

struct Entry {
    const eng::Node* node;
    eng::Affine world;
};

void collect(const eng::Node& node, const eng::Affine& parent, std::vector<Entry>& out,
             std::vector<Entry>& hidden) {
    const eng::Affine world = parent * node.nodeToParentTransform();
    if (!node.isVisible()) {
        if (node.kind() == eng::NodeKind::Sprite) hidden.push_back({&node, world});
        return;
    }
    const std::vector<eng::Node*>& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], world, out, hidden);
    out.push_back({&node, world});
    for (; i < children.size(); ++i) collect(*children[i], world, out, hidden);
}

Box boxOf(const eng::Affine& m, float x, float y, float w, float h) {
    const eng::Rect r = m.applyToRect(eng::Rect{x, y, w, h});
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// The drawn part of a node: a placeholder's painted part where its manifest gives one.
Box drawnBox(const eng::Node& n, const eng::Affine& world) {
    const eng::Size c = n.getContentSize();
    if (n.kind() == eng::NodeKind::Sprite) {
        const auto& s = static_cast<const eng::Sprite&>(n);
        const eng::Texture* t = s.getTexture();
        if (t && t->isPlaceholder()) {
            const eng::Size ps = t->getContentSize();
            if (const auto part = eng::Assets::manifestPainted(t->name());
                part && ps.width > 0 && ps.height > 0) {
                const float sx = c.width / ps.width, sy = c.height / ps.height;
                return boxOf(world, part->getMinX() * sx, (ps.height - part->getMaxY()) * sy,
                             part->size.width * sx, part->size.height * sy);
            }
        }
    }
    return boxOf(world, 0, 0, c.width, c.height);
}

bool onScreen(const Box& b) {
    return b.w > 0 && b.h > 0 && b.x < kW && b.y < kH && b.x + b.w > 0 && b.y + b.h > 0;
}
bool onScreen(eng::Vec2 p) {
    return p.x >= 0 && p.x <= kW && p.y >= 0 && p.y <= kH;
}

bool contains(const Box& b, eng::Vec2 p) {
    return p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h;
}

eng::Vec2 middle(const Box& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
}

bool inTree(const eng::Node& n, const eng::Node* target) {
    if (&n == target) return true;
    for (const eng::Node* c : n.getChildren()) {
        if (inTree(*c, target)) return true;
    }
    return false;
}

// The point of b nearest p, a little inside its edge.
eng::Vec2 nearestInside(const Box& b, eng::Vec2 p) {
    const float ix = std::min(kInset, b.w / 2), iy = std::min(kInset, b.h / 2);
    return {std::clamp(p.x, b.x + ix, b.x + b.w - ix), std::clamp(p.y, b.y + iy, b.y + b.h - iy)};
}

float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float distanceTo(const Box& b, eng::Vec2 p) {
    const float dx = std::max({b.x - p.x, 0.f, p.x - (b.x + b.w)});
    const float dy = std::max({b.y - p.y, 0.f, p.y - (b.y + b.h)});
    return std::hypot(dx, dy);
}

std::string pointText(eng::Vec2 p) {
    char s[48];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)", p.x, p.y);
    return s;
}

std::string boxText(const Box& b) {
    char s[80];
    std::snprintf(s, sizeof s, "%.0f..%.0f x %.0f..%.0f", b.x, b.x + b.w, b.y, b.y + b.h);
    return s;
}

// A picture's kind: its name without its numbers, so the stones of one row are alike.
std::string family(const std::string& picture) {
    std::string kind;
    for (const char c : picture) {
        if (c < '0' || c > '9') kind += c;
    }
    return kind;
}

bool forPlay(const std::string& picture) {
    return std::find(std::begin(kNotForPlay), std::end(kNotForPlay), picture) ==
           std::end(kNotForPlay);
}

}  // namespace

Sight look() {
    Sight s;
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return s;
    if (const char* cls = scene->screenClass()) s.screen = cls;
    if (const eng::Node* layer = screenLayer(*scene)) layer->describeState(s.state);

    std::vector<Entry> entries, hidden;
    collect(*scene, eng::Affine::identity(), entries, hidden);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
    for (const Entry& e : entries) {
        const eng::Node& n = *e.node;
        const eng::NodeKind k = n.kind();
        if (k != eng::NodeKind::Sprite && k != eng::NodeKind::Button &&
            k != eng::NodeKind::Progress && k != eng::NodeKind::Skeleton)
            continue;
        const std::string& picture = n.pictureName();
        const Box box = drawnBox(n, e.world);
        const eng::Vec2 at = e.world.apply({n.getAnchorPoint().x * n.getContentSize().width,
                                            n.getAnchorPoint().y * n.getContentSize().height});
        if (n.getOpacity() == 0 || !onScreen(box)) {
            if (box.w > 0 && box.h > 0 && onScreen(box) && picture != kHand && picture != kMarker)
                s.zones.push_back({&n, picture, box, false});
            continue;
        }
        if (picture == kHand) {
            // The fingertip is one place on the picture, whatever the hand is anchored by: the
            // hint layer's hand stands on it, a screen's own hands may stand on their middle.
            const eng::Vec2 tip = e.world.apply({kFingertip.x * n.getContentSize().width,
                                                 kFingertip.y * n.getContentSize().height});
            // The praise timer shares the hand's picture at scale 0.
            if (onScreen(tip)) {
                s.handShown = true;
                s.fingertip = tip;
                s.hands.emplace_back(&n, tip);
            }
            continue;
        }
        if (picture == kMarker) {
            if (onScreen(at)) s.markers.push_back(at);
            continue;
        }
        const bool backdrop = box.w * box.h >= kBackdropShare * kW * kH;
        s.drawn.push_back({&n, picture, box, backdrop});
    }
    for (const Entry& e : hidden) {
        const Box box = drawnBox(*e.node, e.world);
        const std::string& picture = e.node->pictureName();
        if (onScreen(box) && picture != kHand && picture != kMarker)
            s.zones.push_back({e.node, picture, box, false});
    }
    return s;
}

namespace {

enum class HintKind { None, Bob, Travel, Markers };

struct Hint {
    HintKind kind = HintKind::None;
    eng::Vec2 a{}, b{};
    std::vector<eng::Vec2> markers;
    std::string text() const {
        switch (kind) {
            case HintKind::None:
                return "no hint";
            case HintKind::Bob:
                return "hand at " + pointText(a);
            case HintKind::Travel:
                return "hand from " + pointText(a) + " to " + pointText(b);
            case HintKind::Markers: {
                std::string t = "marker at";
                for (const eng::Vec2& m : markers) t += " " + pointText(m);
                return t;
            }
        }
        return {};
    }
};

// The screen as far as telling whether a gesture did anything: its counts, which pictures show
// and how strongly, and the bars; not the order they are drawn in, which a picked-up item
// changes and its return changes back.
std::string signature(const Sight& s, const std::set<const eng::Node*>* ambient = nullptr) {
    std::string sig = s.screen;
    for (const auto& [name, value] : s.state) {
        sig += ' ';
        sig += name;
        sig += '=';
        sig += std::to_string(value);
    }
    std::vector<std::string> shown;
    shown.reserve(s.drawn.size());
    for (const Drawn& d : s.drawn) {
        if (ambient && ambient->count(d.node)) continue;
        std::string one = d.picture + ':' + std::to_string(d.node->getOpacity() / 64);
        if (d.node->kind() == eng::NodeKind::Progress) {
            one += '%';
            one += std::to_string(static_cast<int>(
                static_cast<const eng::ProgressBar*>(d.node)->getPercentage() / 5.f));
        }
        shown.push_back(std::move(one));
    }
    std::sort(shown.begin(), shown.end());
    for (const std::string& one : shown) {
        sig += '|';
        sig += one;
    }
    return sig;
}

// The screen as far as telling whether it stands still: what shows and where.
std::string sceneKey(const Sight& s) {
    std::string key = signature(s);
    std::vector<std::string> places;
    places.reserve(s.drawn.size());
    char at[40];
    for (const Drawn& d : s.drawn) {
        std::snprintf(at, sizeof at, "@%.0f,%.0f", d.box.x, d.box.y);
        places.push_back(d.picture + at);
    }
    std::sort(places.begin(), places.end());
    for (const std::string& p : places) key += p;
    return key;
}

int stageOf(const Sight& s) {
    for (const auto& [name, value] : s.state) {
        if (name == "stage") return value;
    }
    return 0;
}

class Player {
  public:
    Player(EngineHost& host, const FollowOptions& o, FollowResult& r)
        : host_(host), o_(o), r_(r), d_(eng::Director::instance()) {}

    void run();

  private:
    // One frame; false once the follow is over (the screen left, or out of time).
    bool frame();
    bool frames(double seconds);
    bool over() const { return done_ || failed_ || outOfTime(); }
    bool outOfTime() const { return r_.seconds > o_.maxSeconds; }
    void noteSceneChange();

    Hint watch();
    bool tap(eng::Vec2 at);
    bool press(const Drawn* picture, eng::Vec2 at);
    bool carry(eng::Vec2 from, eng::Vec2 to);
    // Takes the item at grab (already under the finger when pressed) to `to`, or to a marker
    // that comes up on the way, and rubs it over the place; `before` is the screen before the
    // item was taken.
    bool bringAndRub(const Drawn* item, eng::Vec2 grab, eng::Vec2 to, const Sight& before,
                     bool pressed = false);
    bool repeatLastWay(const Drawn& item, const Sight& before);
    bool explore();

    const Drawn* pictureAt(const Sight& s, eng::Vec2 p, float reach) const;
    std::string sig(const Sight& s) const { return signature(s, &ambient_); }
    void log(const std::string& line) { r_.log.push_back(stageText() + line); }
    std::string stageText() const { return screen_ + " stage " + std::to_string(stage_) + ": "; }
    void fail(const Hint& h, const std::string& what);

    // Finger.
    void down(eng::Vec2 p) {
        finger_ = p;
        ++touchId;
        host_.touch(TouchPhase::Down, touchId, p.x, p.y);
    }
    void moveTo(eng::Vec2 p) {
        finger_ = p;
        host_.touch(TouchPhase::Move, touchId, p.x, p.y);
    }
    void up() { host_.touch(TouchPhase::Up, touchId, finger_.x, finger_.y); }

    EngineHost& host_;
    const FollowOptions& o_;
    FollowResult& r_;
    eng::Director& d_;
    const eng::Scene* scene_ = nullptr;
    std::string screen_;
    int stage_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool passedAfter_ = false;
    eng::Vec2 finger_{};
    // What the last carried item was, by picture, for markers that show with nothing held.
    std::string lastCarried_;
    // And the picture it was taken from (a tray that hands over a tool of its own), which is
    // what shows again once the tool has gone back.
    std::string lastTaken_;
    // The last bring: the picture taken, where from and where it went.
    struct Bring {
        std::string picture;
        eng::Vec2 from{}, to{};
    };
    Bring lastBring_;
    int brings_ = 0;
    // The last bring that did something: with no hint, a child does it again with the next
    // item of the same kind.
    Bring lastWay_;
    // Pictures that come and go on their own (a guest's blink): no sign of a gesture's effect.
    std::set<const eng::Node*> ambient_;
    // When each picture last came on screen, by gesture (a tool sliding in, for markers that
    // show with nothing held).
    std::map<const eng::Node*, int> arrivals_;
    int gesture_ = 0;
};

void Player::noteSceneChange() {
    const eng::Scene* now = d_.getRunningScene();
    if (now == scene_) return;
    const std::string to = now && now->screenClass() ? now->screenClass() : "";
    r_.log.push_back(screen_ + " left for " + to);
    if (!o_.afterScreen.empty() && screen_ == o_.afterScreen) passedAfter_ = true;
    if (o_.untilScreen.empty() ||
        (to == o_.untilScreen && (o_.afterScreen.empty() || passedAfter_))) {
        done_ = true;
        r_.finished = true;
        if (r_.ending.empty()) r_.ending = to;
    }
    scene_ = now;
    screen_ = to;
    stage_ = -1;
    // What was learnt of the last screen's pictures and ways does not hold on the next.
    ambient_.clear();
    arrivals_.clear();
    lastWay_ = {};
}

bool Player::frame() {
    if (over()) return false;
    const size_t depth = d_.sceneDepth();
    host_.runFrame();
    r_.seconds += kFrame;
    if (d_.getRunningScene() != scene_) {
        const size_t now = d_.sceneDepth();
        const eng::Scene* s = d_.getRunningScene();
        const std::string to = s && s->screenClass() ? s->screenClass() : "";
        if (r_.ending.empty() &&
            (o_.untilScreen.empty() ||
             (to == o_.untilScreen &&
              (o_.afterScreen.empty() || passedAfter_ || screen_ == o_.afterScreen))))
            r_.ending = (now < depth ? "pop " : now > depth ? "push " : "replace ") + to;
        noteSceneChange();
    }
    if (!done_) {
        const eng::Scene* s = d_.getRunningScene();
        const eng::Node* layer = s ? screenLayer(*s) : nullptr;
        int stage = 0;
        if (layer) {
            std::vector<std::pair<std::string, int>> values;
            layer->describeState(values);
            for (const auto& [name, value] : values)
                if (name == "stage") stage = value;
        }
        if (stage != stage_) {
            stage_ = stage;
            if (o_.onStage) o_.onStage(screen_, stage_);
        }
        if (o_.onFrame) o_.onFrame(screen_, stage_);
    }
    return !over();
}

bool Player::frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
        if (!frame()) return false;
    }
    return true;
}

const Drawn* Player::pictureAt(const Sight& s, eng::Vec2 p, float reach) const {
    // The topmost picture under the point, else the nearest within reach; backdrops only when
    // nothing else is there.
    for (auto it = s.drawn.rbegin(); it != s.drawn.rend(); ++it) {
        if (!it->backdrop && contains(it->box, p) && forPlay(it->picture)) return &*it;
    }
    // Near the point, a thing before a guest standing by (a figure's box is wider than the
    // figure).
    for (const bool figures : {false, true}) {
        const Drawn* best = nullptr;
        float bestDist = reach;
        for (auto it = s.drawn.rbegin(); it != s.drawn.rend(); ++it) {
            if (it->backdrop || !forPlay(it->picture) ||
                (it->node->kind() == eng::NodeKind::Skeleton) != figures)
                continue;
            const float dd = distanceTo(it->box, p);
            if (dd <= bestDist) {
                best = &*it;
                bestDist = dd;
            }
        }
        if (best) return best;
    }
    for (auto it = s.drawn.rbegin(); it != s.drawn.rend(); ++it) {
        if (contains(it->box, p) && forPlay(it->picture)) return &*it;
    }
    return nullptr;
}

// One hand as watched: where it was in each frame it showed.
struct Track {
    const eng::Node* node = nullptr;
    std::vector<eng::Vec2> at;
    std::vector<bool> joined;  // it showed in the frame before, too
    int lastFrame = -2;
    size_t order = 0;  // its place in the drawing order when last seen
};

// What a hand's way says: it travels from a to b, or it bobs on rest.
struct Reading {
    bool travels = false;
    eng::Vec2 a{}, b{}, rest{};
    bool restarted = false;  // it went back to its start (hidden, or in one leap)
    bool oneWay = false;     // all it has done so far is go one way
};

Reading read(const Track& t) {
    Reading r;
    if (t.at.empty()) return r;
    // The two places farthest apart are the ends of its way.
    size_t i0 = 0, i1 = 0;
    float far = 0;
    for (size_t i = 0; i < t.at.size(); ++i) {
        for (size_t j = i + 1; j < t.at.size(); ++j) {
            const float dd = distance(t.at[i], t.at[j]);
            if (dd > far) {
                far = dd;
                i0 = i;
                i1 = j;
            }
        }
    }
    // A hand hopping on its place rests at the lowest point of its hop.
    r.rest = *std::min_element(t.at.begin(), t.at.end(),
                               [](eng::Vec2 p, eng::Vec2 q) { return p.y < q.y; });
    // Its steps from frame to frame; a leap of many steps at once takes it back to its start.
    std::vector<float> lengths;
    for (size_t i = 1; i < t.at.size(); ++i) {
        const float len = distance(t.at[i], t.at[i - 1]);
        if (t.joined[i] && len > 0.01f) lengths.push_back(len);
    }
    float typical = 0;
    if (!lengths.empty()) {
        std::vector<float> sorted = lengths;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        typical = sorted[sorted.size() / 2];
    }
    const float leap = std::max(12.f, 6.f * typical);
    eng::Vec2 net{};
    float path = 0;
    for (size_t i = 1; i < t.at.size(); ++i) {
        const eng::Vec2 d{t.at[i].x - t.at[i - 1].x, t.at[i].y - t.at[i - 1].y};
        const float len = std::hypot(d.x, d.y);
        if (!t.joined[i] || len > leap) {
            r.restarted = true;
            continue;
        }
        net = {net.x + d.x, net.y + d.y};
        path += len;
    }
    const float netLength = std::hypot(net.x, net.y);
    r.oneWay = far >= kStill && netLength >= 0.8f * path;
    // A way is gone along one way; a hop or a bob comes back while it shows.
    r.travels = far >= kStill && netLength >= 0.5f * path;
    r.a = t.at[i0];
    r.b = t.at[i1];
    if (net.x * (r.b.x - r.a.x) + net.y * (r.b.y - r.a.y) < 0) std::swap(r.a, r.b);
    return r;
}

Hint Player::watch() {
    // Waits for a hint, then watches the hands for a cycle: each bobs in place or travels.
    Hint h;
    double waited = 0, still = 0;
    Sight s = look();
    std::string scene = sceneKey(s);
    // A child waits for a hint, and for the screen to stand still before trying things.
    while (!s.handShown && s.markers.empty()) {
        if ((waited >= kWaitForHint && still >= kStillFor) || waited >= kWaitAtMost || !frame())
            return h;
        waited += kFrame;
        s = look();
        std::string now = sceneKey(s);
        still = now == scene ? still + kFrame : 0;
        scene = std::move(now);
    }
    std::vector<Track> tracks;
    std::vector<eng::Vec2> markerLow = s.markers;
    int frameNo = 0;
    // A picture that shows and goes again, or changes again, while nothing is touched comes
    // and goes on its own (a blink, a flame's frames).
    std::map<const eng::Node*, std::string> shown;
    std::map<const eng::Node*, int> toggles;
    auto seen = [&shown, &toggles, this](const Sight& now) {
        std::map<const eng::Node*, std::string> next;
        for (const Drawn& d : now.drawn) next.emplace(d.node, d.picture);
        for (const auto& [n, picture] : next) {
            const auto was = shown.find(n);
            if (was == shown.end() || was->second != picture) ++toggles[n];
        }
        for (const auto& [n, picture] : shown) {
            if (!next.count(n)) ++toggles[n];
        }
        for (const auto& [n, count] : toggles) {
            if (count >= 2) ambient_.insert(n);
        }
        shown = std::move(next);
    };
    for (const Drawn& d : s.drawn) shown.emplace(d.node, d.picture);
    auto note = [&tracks, &frameNo](const Sight& now) {
        for (size_t k = 0; k < now.hands.size(); ++k) {
            const auto& [node, at] = now.hands[k];
            auto it = std::find_if(tracks.begin(), tracks.end(),
                                   [node = node](const Track& t) { return t.node == node; });
            if (it == tracks.end()) {
                tracks.push_back({});
                it = tracks.end() - 1;
                it->node = node;
            }
            it->at.push_back(at);
            it->joined.push_back(it->lastFrame == frameNo - 1);
            it->lastFrame = frameNo;
            it->order = k;
        }
    };
    // A slow way is watched to its end and back to its start (the hand may hide on its way
    // back).
    auto midWay = [&tracks]() {
        return std::any_of(tracks.begin(), tracks.end(), [](const Track& t) {
            const Reading r = read(t);
            return r.oneWay && !r.restarted;
        });
    };
    note(s);
    for (double t = 0; t < kWatchHand || (t < kWatchLong && midWay()); t += kFrame) {
        // A marker hops up from its tip: keep the lowest place seen of each.
        if (s.markers.size() == markerLow.size()) {
            for (size_t i = 0; i < markerLow.size(); ++i) {
                if (std::fabs(s.markers[i].x - markerLow[i].x) < 1.f &&
                    s.markers[i].y < markerLow[i].y)
                    markerLow[i] = s.markers[i];
            }
        }
        if (!frame()) return h;
        ++frameNo;
        s = look();
        note(s);
        seen(s);
        if (tracks.empty() && markerLow.empty() && !s.handShown && s.markers.empty()) break;
        if (!s.markers.empty() && markerLow.empty()) markerLow = s.markers;
    }
    h.markers = markerLow;
    // The topmost hand that travels shows the gesture; hands bobbing beside it, or several
    // bobbing together, point at places, as markers do.
    const Track* traveller = nullptr;
    std::vector<const Track*> bobbers;
    for (const Track& t : tracks) {
        if (read(t).travels) {
            if (!traveller || t.order > traveller->order) traveller = &t;
        } else {
            bobbers.push_back(&t);
        }
    }
    if (traveller) {
        const Reading r = read(*traveller);
        for (const Track* b : bobbers) h.markers.push_back(read(*b).rest);
        h.kind = HintKind::Travel;
        h.a = r.a;
        h.b = r.b;
        return h;
    }
    if (bobbers.size() == 1) {
        h.kind = HintKind::Bob;
        h.a = read(*bobbers.front()).rest;
        return h;
    }
    for (const Track* b : bobbers) h.markers.push_back(read(*b).rest);
    h.kind = h.markers.empty() ? HintKind::None : HintKind::Markers;
    return h;
}

bool Player::tap(eng::Vec2 at) {
    down(at);
    if (!frame()) return false;
    up();
    return frame();
}

bool Player::press(const Drawn* picture, eng::Vec2 at) {
    // A touch held on the picture: a marker that comes up while it is held is where it goes.
    const Sight before = look();
    down(at);
    for (double t = 0; t < kHold; t += kFrame) {
        if (!frame()) return false;
        for (const eng::Vec2& m : look().markers) {
            if (std::any_of(before.markers.begin(), before.markers.end(), [m](eng::Vec2 q) {
                    return std::fabs(q.x - m.x) < 3.f && std::fabs(q.y - m.y) < 15.f;
                }))
                continue;
            log("held, a marker came up at " + pointText(m) + ": bring it there");
            return bringAndRub(picture, at, m, before, true);
        }
    }
    up();
    return frame();
}

bool Player::carry(eng::Vec2 from, eng::Vec2 to) {
    const Sight s = look();
    const Drawn* item = pictureAt(s, from, kGrabReach);
    const eng::Vec2 grab = item ? nearestInside(item->box, from) : from;
    log("carry " + (item ? item->picture : std::string("nothing")) + " from " + pointText(grab) +
        " to " + pointText(to));
    if (item) lastCarried_ = lastTaken_ = item->picture;
    return bringAndRub(item, grab, to, s);
}

bool Player::repeatLastWay(const Drawn& item, const Sight& before) {
    log("carry " + item.picture + " where the last one went, to " + pointText(lastWay_.to));
    lastCarried_ = item.picture;
    return bringAndRub(&item, middle(item.box), lastWay_.to, before);
}

bool Player::bringAndRub(const Drawn* item, eng::Vec2 grab, eng::Vec2 to, const Sight& before,
                         bool pressed) {
    const eng::Node* node = item ? item->node : nullptr;
    // Where the carried picture's middle is against the finger: measured once it follows.
    eng::Vec2 offset = item ? eng::Vec2{middle(item->box).x - grab.x, middle(item->box).y - grab.y}
                            : eng::Vec2{0, 0};
    // Markers that stood on items like this one before it was taken point at what to pick up,
    // not at where to take it.
    std::vector<eng::Vec2> onLikes;
    if (item) {
        const std::string kind = family(item->picture);
        for (const eng::Vec2& m : before.markers) {
            for (const Drawn& d : before.drawn) {
                if (family(d.picture) == kind && distanceTo(d.box, m) < kOnItem) {
                    onLikes.push_back(m);
                    break;
                }
            }
        }
    }
    auto goals = [&onLikes](const Sight& now) {
        std::vector<eng::Vec2> g;
        for (const eng::Vec2& m : now.markers) {
            if (std::none_of(onLikes.begin(), onLikes.end(), [m](eng::Vec2 q) {
                    return std::fabs(q.x - m.x) < 3.f && std::fabs(q.y - m.y) < 15.f;
                }))
                g.push_back(m);
        }
        return g;
    };
    if (!pressed) {
        down(grab);
        if (!frame()) return false;
    }
    // A tool put at the finger may hang off the screen's edge for a while (a mop taken by its
    // head works far below the finger): it is still where it is, and the way goes on from there.
    auto offScreenMiddle = [&]() -> std::optional<eng::Vec2> {
        const eng::Scene* scene = d_.getRunningScene();
        if (node && node->isVisible() && scene && inTree(*scene, node))
            return middle(drawnBox(*node, node->nodeToWorldTransform()));
        return std::nullopt;
    };
    auto carriedMiddle = [&](const Sight& now) -> std::optional<eng::Vec2> {
        for (const Drawn& dr : now.drawn) {
            if (dr.node == node) return middle(dr.box);
        }
        return offScreenMiddle();
    };
    auto withFinger = [](eng::Vec2 m0, eng::Vec2 m1, eng::Vec2 moved) {
        const float dx = m1.x - m0.x - moved.x, dy = m1.y - m0.y - moved.y;
        return std::hypot(dx, dy) < 0.35f * std::hypot(moved.x, moved.y);
    };
    // What moves with the finger is what it carries (a tray can hand over a tool of its own):
    // the picture taken when it goes with the finger (a net with the leaves it caught), else
    // the smallest of those that go, leaving out what lies on another of them and only goes
    // with it (what a tool holds).
    auto follow = [&](const Sight& from, const Sight& after, eng::Vec2 moved) {
        std::vector<const Drawn*> moving;
        for (const Drawn& a : after.drawn) {
            if (a.backdrop) continue;
            for (const Drawn& b : from.drawn) {
                if (b.node != a.node) continue;
                if (withFinger(middle(b.box), middle(a.box), moved)) moving.push_back(&a);
            }
        }
        const Drawn* best = nullptr;
        for (const Drawn* a : moving) {
            const bool onAnother = std::any_of(moving.begin(), moving.end(), [a](const Drawn* o) {
                return o->node == a->node->getParent();
            });
            if (onAnother) continue;
            if (a->node == node) {
                best = a;
                break;
            }
            if (!best || a->box.w * a->box.h < best->box.w * best->box.h) best = a;
        }
        if (best) {
            node = best->node;
            lastCarried_ = best->picture;
            const eng::Vec2 m = middle(best->box);
            offset = {m.x - finger_.x, m.y - finger_.y};
        }
        return best != nullptr;
    };
    auto stepToward = [&](eng::Vec2 goal) {
        const float dd = distance(finger_, goal);
        if (dd <= kStep) {
            moveTo(goal);
        } else {
            moveTo({finger_.x + (goal.x - finger_.x) * kStep / dd,
                    finger_.y + (goal.y - finger_.y) * kStep / dd});
        }
        return frame();
    };
    // A first stretch of the way, to see what follows the finger. A tool that the screen hands
    // over shows at its own place and joins the finger at the first move, so what follows is
    // measured from there.
    // A picture that stays where it is while the finger goes (an end whose spark alone follows)
    // is not carried: the finger goes the way itself.
    bool carried = false;
    {
        if (!stepToward({to.x - offset.x, to.y - offset.y})) return false;
        const Sight from = look();
        const std::optional<eng::Vec2> heldBefore = offScreenMiddle();
        const eng::Vec2 start = finger_;
        for (int i = 0; i < 5; ++i) {
            if (!stepToward({to.x - offset.x, to.y - offset.y})) return false;
        }
        frames(0.15);
        const Sight after = look();
        const eng::Vec2 moved{finger_.x - start.x, finger_.y - start.y};
        carried = follow(from, after, moved);
        if (!carried && heldBefore) {
            if (const auto m = offScreenMiddle(); m && withFinger(*heldBefore, *m, moved)) {
                offset = {m->x - finger_.x, m->y - finger_.y};
                carried = true;
            }
        }
    }
    // On to where the item's middle is at the goal; a marker that shows on the way is where it
    // goes instead.
    eng::Vec2 goal = to;
    for (int guard = 0; guard < 600; ++guard) {
        const Sight now = look();
        const std::vector<eng::Vec2> marks = goals(now);
        if (!marks.empty()) {
            const eng::Vec2* nearest = &marks.front();
            for (const eng::Vec2& m : marks) {
                if (distance(m, to) < distance(*nearest, to)) nearest = &m;
            }
            goal = *nearest;
        }
        if (const auto m = carried ? carriedMiddle(now) : std::nullopt) {
            // An item that leaves the finger has been taken where it went.
            const eng::Vec2 held{m->x - finger_.x, m->y - finger_.y};
            if (distance(held, offset) > kStep + 1.f) break;
            offset = held;
        }
        const eng::Vec2 fingerGoal{goal.x - offset.x, goal.y - offset.y};
        if (distance(finger_, fingerGoal) < 1.f) break;
        if (!stepToward(fingerGoal)) return false;
    }
    lastBring_ = {item ? item->picture : std::string(), grab, goal};
    ++brings_;
    // Rub over the place for as long as something comes of it.
    std::string last = sig(look());
    double idle = 0, rubbed = 0;
    int turn = 0;
    const eng::Vec2 centre = finger_;
    while (rubbed < kRubAtMost && idle < kRubIdle) {
        const float ang = static_cast<float>(turn++) * 0.7f;
        const std::vector<eng::Vec2> marks = goals(look());
        eng::Vec2 c = centre;
        if (!marks.empty()) c = {marks.front().x - offset.x, marks.front().y - offset.y};
        moveTo({c.x + kRubReach * std::cos(ang), c.y + kRubReach * 0.6f * std::sin(ang * 1.3f)});
        if (!frame()) return false;
        rubbed += kFrame;
        const std::string now = sig(look());
        if (now != last) {
            idle = 0;
            last = now;
        } else {
            idle += kFrame;
        }
    }
    // Let go where the way ends.
    const std::vector<eng::Vec2> marks = goals(look());
    const eng::Vec2 back =
        marks.empty() ? centre : eng::Vec2{marks.front().x - offset.x, marks.front().y - offset.y};
    moveTo(back);
    if (!frame()) return false;
    up();
    return frame();
}

// Whether a picture seen now stood elsewhere in an earlier look.
bool movedSince(const Sight& before, const Drawn& d) {
    for (const Drawn& e : before.drawn) {
        if (e.node == d.node)
            return std::fabs(e.box.x - d.box.x) + std::fabs(e.box.y - d.box.y) > 0.5f;
    }
    return false;
}

bool Player::explore() {
    // No hint: try what the screen shows, a tap on each picture, then each picture brought
    // onto each other one, until something comes of it.
    const Sight s = look();
    const std::string before = sig(s);
    std::vector<Drawn> items;
    for (const Drawn& dr : s.drawn) {
        if (!dr.backdrop && forPlay(dr.picture) && dr.node->kind() != eng::NodeKind::Skeleton)
            items.push_back(dr);
    }
    std::reverse(items.begin(), items.end());  // the topmost first
    auto changed = [&]() {
        if (!frames(kSettle)) return true;
        const Sight now = look();
        return sig(now) != before || now.handShown || !now.markers.empty();
    };
    int gestures = 0;
    // First what worked last, with each item of that kind not yet where the last one went,
    // the nearest to where it was taken first.
    if (!lastWay_.picture.empty()) {
        const std::string kind = family(lastWay_.picture);
        std::vector<const Drawn*> likes;
        for (const Drawn& it : items) {
            if (family(it.picture) == kind && distance(middle(it.box), lastWay_.to) > kThere)
                likes.push_back(&it);
        }
        std::stable_sort(likes.begin(), likes.end(), [this](const Drawn* a, const Drawn* b) {
            return distance(middle(a->box), lastWay_.from) <
                   distance(middle(b->box), lastWay_.from);
        });
        for (const Drawn* it : likes) {
            if (++gestures > kExploreAtMost) return false;
            const Sight now = look();
            const Drawn* live = nullptr;
            for (const Drawn& dr : now.drawn) {
                if (dr.node == it->node) live = &dr;
            }
            if (!live) continue;
            log("no hint: the last way again");
            if (!repeatLastWay(*live, now)) return true;
            if (changed()) return true;
        }
    }
    // What moves by itself, as a belt's load does, is there to be taken: each is brought onto
    // the first picture that stands still (a marker shown when it is taken leads it instead).
    if (!frame()) return true;
    const Sight later = look();
    const Drawn* still = nullptr;
    for (const Drawn& dr : later.drawn) {
        if (!still && !dr.backdrop && forPlay(dr.picture) && !movedSince(s, dr)) still = &dr;
    }
    for (auto i = later.drawn.rbegin(); i != later.drawn.rend(); ++i) {
        const Drawn& it = *i;
        if (!still || it.backdrop || !forPlay(it.picture) || !movedSince(s, it) ||
            it.node->kind() == eng::NodeKind::Skeleton)
            continue;
        if (++gestures > kExploreAtMost) return false;
        log("no hint: bring " + it.picture + ", which moves by itself, onto " + still->picture);
        if (!bringAndRub(&it, middle(it.box), middle(still->box), later)) return true;
        if (changed()) return true;
    }
    for (const Drawn& it : items) {
        if (++gestures > kExploreAtMost) return false;
        log("no hint: tap " + it.picture + " at " + pointText(middle(it.box)));
        // A marker that shows while the picture is pressed says where it goes.
        down(middle(it.box));
        if (!frames(kPressLook)) return true;
        const Sight pressed = look();
        up();
        if (!frame()) return true;
        if (pressed.markers.size() > s.markers.size()) {
            if (!frames(kSettle)) return true;
            const eng::Vec2 to = pressed.markers.front();
            const Sight now = look();
            for (const Drawn& dr : now.drawn) {
                if (dr.node != it.node) continue;
                log("no hint: " + it.picture + " pressed shows a marker at " + pointText(to) +
                    ": bring it there");
                if (!bringAndRub(&dr, middle(dr.box), to, now)) return true;
                break;
            }
        }
        if (changed()) return true;
    }
    for (const Drawn& it : items) {
        for (const Drawn& onto : s.drawn) {
            if (onto.node == it.node || !forPlay(onto.picture)) continue;
            if (++gestures > kExploreAtMost) return false;
            if (!look().drawn.empty() && sig(look()) != before) return true;
            log("no hint: bring " + it.picture + " onto " + onto.picture);
            const Sight now = look();
            const Drawn* live = nullptr;
            for (const Drawn& dr : now.drawn) {
                if (dr.node == it.node) live = &dr;
            }
            if (!live) continue;
            if (!bringAndRub(live, middle(live->box), middle(onto.box), now)) return true;
            if (changed()) return true;
        }
    }
    return false;
}

void Player::fail(const Hint& h, const std::string& what) {
    failed_ = true;
    const Sight s = look();
    std::string f = screen_ + " stage " + std::to_string(stage_) + ": " + h.text() + ": " + what;
    eng::Vec2 at = h.kind == HintKind::Travel ? h.b : h.a;
    if (h.kind == HintKind::Markers && !h.markers.empty()) at = h.markers.front();
    if (h.kind != HintKind::None) {
        const Drawn* p = pictureAt(s, at, kTapReach);
        f += "; picture there: " + (p ? p->picture + " " + boxText(p->box) : "none");
        std::vector<const Drawn*> zones;
        for (const Drawn& z : s.zones) zones.push_back(&z);
        std::sort(zones.begin(), zones.end(), [at](const Drawn* a, const Drawn* b) {
            return distanceTo(a->box, at) < distanceTo(b->box, at);
        });
        f += "; undrawn boxes nearest:";
        for (size_t i = 0; i < zones.size() && i < 4; ++i) {
            char dist[32];
            std::snprintf(dist, sizeof dist, " (%.0f away)", distanceTo(zones[i]->box, at));
            f += " " + zones[i]->picture + " " + boxText(zones[i]->box) + dist + ";";
        }
    }
    r_.failure = f;
}

void Player::run() {
    scene_ = d_.getRunningScene();
    screen_ = scene_ && scene_->screenClass() ? scene_->screenClass() : "";
    {
        const Sight s = look();
        stage_ = stageOf(s);
        if (o_.onStage) o_.onStage(screen_, stage_);
    }
    std::string lastHint;
    int tries = 0;
    std::set<const eng::Node*> onScreen;
    while (!over()) {
        const Sight start = look();
        const std::string before = sig(start);
        const int bringsBefore = brings_;
        // What came on screen since the last gesture began.
        ++gesture_;
        for (const Drawn& d : start.drawn) {
            if (!onScreen.empty() && !onScreen.count(d.node)) arrivals_[d.node] = gesture_;
        }
        onScreen.clear();
        for (const Drawn& d : start.drawn) onScreen.insert(d.node);
        const Hint h = watch();
        if (over()) break;
        const std::string hintText = h.text();
        bool acted = true;
        switch (h.kind) {
            case HintKind::None:
                acted = explore();
                break;
            case HintKind::Bob: {
                const Sight s = look();
                const Drawn* p = pictureAt(s, h.a, kTapReach);
                const eng::Vec2 at = p ? nearestInside(p->box, h.a) : h.a;
                // A tap that did nothing is tried again held, for a marker that may come up,
                // and then with the item carried last brought to where the hand points.
                const int way = hintText == lastHint ? tries % 3 : 0;
                if (way == 1 && p) {
                    log("press " + p->picture + " at " + pointText(at) + " (" + hintText + ")");
                    press(p, at);
                    break;
                }
                const Drawn* held = nullptr;
                for (auto it = s.drawn.rbegin(); it != s.drawn.rend() && !held; ++it) {
                    if (it->picture == lastCarried_ && !it->backdrop) held = &*it;
                }
                if (way == 2 && held) {
                    log("bring " + held->picture + " to the " + hintText);
                    bringAndRub(held, middle(held->box), h.a, s);
                    break;
                }
                log("tap " + (p ? p->picture : std::string("nothing")) + " at " + pointText(at) +
                    " (" + hintText + ")");
                tap(at);
                break;
            }
            case HintKind::Travel:
                carry(h.a, h.b);
                break;
            case HintKind::Markers: {
                // A marker alone: carry the item it stands on where the last one of its kind
                // went, tap it, draw over it with the finger, or bring the item carried last to
                // it; each try does the next of these.
                const Sight s = look();
                const eng::Vec2 m = h.markers.front();
                const Drawn* held = nullptr;
                for (const std::string* name : {&lastCarried_, &lastTaken_}) {
                    for (auto it = s.drawn.rbegin(); it != s.drawn.rend() && !held; ++it) {
                        if (it->picture == *name && !it->backdrop) held = &*it;
                    }
                }
                // With nothing carried before, the tool that came on screen last.
                if (!held) {
                    int latest = 0;
                    for (const Drawn& d : s.drawn) {
                        const auto when = arrivals_.find(d.node);
                        if (d.backdrop || !forPlay(d.picture) || when == arrivals_.end() ||
                            when->second <= latest || ambient_.count(d.node))
                            continue;
                        if (std::none_of(h.markers.begin(), h.markers.end(), [&d](eng::Vec2 mk) {
                                return distanceTo(d.box, mk) < kOnItem;
                            })) {
                            held = &d;
                            latest = when->second;
                        }
                    }
                }
                const Drawn* marked = nullptr;
                if (!lastWay_.picture.empty()) {
                    const std::string kind = family(lastWay_.picture);
                    for (const eng::Vec2& mk : h.markers) {
                        for (auto it = s.drawn.rbegin(); it != s.drawn.rend() && !marked; ++it) {
                            if (!it->backdrop && family(it->picture) == kind &&
                                distanceTo(it->box, mk) < kOnItem &&
                                distance(middle(it->box), lastWay_.to) > kThere)
                                marked = &*it;
                        }
                    }
                }
                enum Way { Again, Tap, Rub, Bring };
                std::vector<Way> ways;
                if (marked) ways.push_back(Again);
                ways.insert(ways.end(), {Tap, Rub, held ? Bring : Tap});
                const Way way = ways[static_cast<size_t>(tries) % ways.size()];
                if (way == Again) {
                    repeatLastWay(*marked, s);
                } else if (way == Bring) {
                    log("bring " + held->picture + " to the " + hintText);
                    bringAndRub(held, middle(held->box), m, s);
                } else if (way == Rub) {
                    log("rub the finger over the " + hintText);
                    bringAndRub(nullptr, m, m, s);
                } else {
                    const Drawn* p = pictureAt(s, m, kTapReach);
                    const eng::Vec2 at = p ? nearestInside(p->box, m) : m;
                    log("tap " + (p ? p->picture : std::string("nothing")) + " at " +
                        pointText(at) + " (" + hintText + ")");
                    tap(at);
                }
                break;
            }
        }
        if (over()) break;
        frames(kSettle);
        if (over()) break;
        const std::string after = sig(look());
        if (after != before) {
            if (brings_ != bringsBefore && !lastBring_.picture.empty()) lastWay_ = lastBring_;
            tries = 0;
            lastHint.clear();
            continue;
        }
        if (h.kind == HintKind::None && !acted) {
            fail(h, "nothing the screen shows does anything");
            break;
        }
        if (hintText == lastHint || lastHint.empty()) ++tries;
        lastHint = hintText;
        if (tries >= o_.triesPerHint) {
            fail(h, "nothing came of it after " + std::to_string(tries) + " tries");
            break;
        }
    }
    if (!done_ && !failed_ && outOfTime()) {
        r_.failure = screen_ + " stage " + std::to_string(stage_) + ": not finished in " +
                     std::to_string(static_cast<int>(o_.maxSeconds)) + " s of game time";
    }
}

}  // namespace

FollowResult followHints(EngineHost& host, const FollowOptions& options) {
    FollowResult r;
    Player(host, options, r).run();
    return r;
}

}  // namespace app
