/*
 * Shows the hints that guide the player and plays the celebrations. One hand sprite and a set of
 * numbered markers are created once and reused: a hint places and animates them, and hiding stops
 * the animation and parks them at kFarPoint. Bursts are created stopped and fired after a delay,
 * each followed by a sound and a praise voice. The voice cycle is the global app_cnt, so it
 * carries on from screen to screen.
 */
#include "game/services/Hand_Indication.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"

namespace {

constexpr const char* kPraiseVoices[10] = {
    "amazing.mp3",
    "awesome.mp3",
    "perfect.mp3",
    "fantastic.mp3",
    "great.mp3",
    "welldone.mp3",
    "wonderful.mp3",
    "you_are_very_telented.mp3",
    "you_have_got_skills.mp3",
    "excellent.mp3",
};
// Seconds during which a further praise is dropped, so two voices don't talk over each other.
constexpr float kPraiseDebounce = 1.6f;

// A repeat of -1 wraps to the largest unsigned value, 4294967295 with 32 bits, which is endless in
// practice. Actions placed after such a repeat are not reached; hiding has to stop it.
unsigned repeatCount(int repeat) {
    return static_cast<unsigned>(repeat);
}

void playOnce(const char* file) {
    eng::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

Hand_Indication::~Hand_Indication() = default;

bool Hand_Indication::init() {
    if (!eng::Layer::init()) return false;

    // Scaled to 0 and never shown: this sprite serves as a clock whose running action marks the
    // praise pause.
    PraiseTimer = addChild(eng::Sprite::create("Hand_Indication.png"));
    PraiseTimer->setScale(0.f);
    PraiseTimer->setPosition(0.f, 0.f);

    Hand = addChild(eng::Sprite::create("Hand_Indication.png"));
    Hand->setScale(0.f);
    Hand->setAnchorPoint({0.5f, 0.1f});
    Hand->setPosition(kFarPoint);
    Hand->setOpacity(0);
    Hand->setRotation(-50.f);

    Arrow1 = addChild(eng::Sprite::create("Hand_Indication.png"));
    Arrow1->setVisible(false);
    Arrow1->setPosition(kFarPoint);
    Arrow1->setAnchorPoint({0.5f, 0.1f});

    // Markers are numbered from 1, so Arrow2 needs kMarkers + 1 entries and entry 0 is not filled
    // here.
    for (int i = 1; i <= kMarkers; ++i) {
        eng::Sprite* m = addChild(eng::Sprite::create("Arrow_indication.png"));
        m->setPosition(kFarPoint);
        m->setVisible(false);
        m->setAnchorPoint({0.5f, 0.1f});
        Arrow2[static_cast<size_t>(i)] = m;
    }
    return true;
}

// One cycle lasts 1.5 s: a 1 s drag and a 0.5 s fade, then an unseen jump back to the start.
// Actions already on the hand are not stopped, so an earlier hint should be hidden with HideHand
// first; that also keeps the hand invisible during the delay.
void Hand_Indication::OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay,
                                 float scale, int repeat) {
    Hand->setPosition(from);
    Hand->setRotation(static_cast<float>(rotation));
    Hand->setScale(scale);
    auto cycle = eng::Sequence::create(eng::SetOpacity::create(255), eng::MoveTo::create(1.0f, to),
                                       eng::FadeTo::create(0.5f, 0), eng::Place::create(from));
    Hand->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::Repeat::create(std::move(cycle), repeatCount(repeat)),
        eng::SetOpacity::create(0), eng::Place::create(kFarPoint)));
}

void Hand_Indication::TapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int rotation) {
    Hand->setPosition(pos);
    Hand->setOpacity(0);
    Hand->setRotation(static_cast<float>(rotation));
    auto pulse = eng::Sequence::create(eng::ScaleTo::create(0.3f, scale - 0.1f),
                                       eng::ScaleTo::create(0.3f, scale));
    Hand->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::SetOpacity::create(255),
                              eng::Repeat::create(std::move(pulse), repeatCount(repeat))));
}

// Replaces whatever the hand was doing and shows it at once; the delay holds back only the 2 s
// breathing.
void Hand_Indication::Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat) {
    Hand->stopAllActions();
    Hand->setPosition(pos);
    Hand->setRotation(static_cast<float>(rotation));
    Hand->setScale(scale);
    Hand->setOpacity(255);
    auto breath =
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.9f), eng::ScaleTo::create(1.0f, 1.0f));
    Hand->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay),
                              eng::Repeat::create(std::move(breath), repeatCount(repeat))));
}

void Hand_Indication::HideHand() {
    // Stopping comes first: a running drag cycle would set the opacity back to 255 and move the
    // hand again.
    Hand->stopAllActions();
    Hand->setOpacity(0);
    Hand->setPosition(kFarPoint);
}

// The index must lie between 1 and kMarkers; it is not checked.
void Hand_Indication::Arrow2Indi(eng::Vec2 pos, float delay, float scale, int repeat, int index) {
    eng::Sprite* m = Arrow2[static_cast<size_t>(index)];
    // The box stands at the target from now on, even before the marker shows.
    m->setScale(scale);
    m->setPosition(pos);
    // A jump with no displacement: the marker hops 10 units up and lands where it started.
    auto hop = eng::JumpBy::create(0.4f, {0.f, 0.f}, 10.f, 1);
    m->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                       eng::Repeat::create(std::move(hop), repeatCount(repeat)),
                                       eng::Hide::create(), eng::Place::create(kFarPoint)));
}

void Hand_Indication::HideArrow2(int index) {
    eng::Sprite* m = Arrow2[static_cast<size_t>(index)];
    m->stopAllActions();
    // The marker vanishes by being moved away; its visible flag stays set, unlike in
    // HideAllArrow2.
    m->setPosition(kFarPoint);
}

// Clears markers 1 to n, so n may not exceed kMarkers; 0 leaves them all as they are.
void Hand_Indication::HideAllArrow2(int n) {
    for (int i = 1; i <= n; ++i) {
        eng::Sprite* m = Arrow2[static_cast<size_t>(i)];
        m->stopAllActions();
        m->setVisible(false);
        m->setPosition(kFarPoint);
    }
}

void Hand_Indication::HideArrow1() {
    Arrow1->stopAllActions();
    Arrow1->setVisible(false);
    Arrow1->setPosition(kFarPoint);
}

void Hand_Indication::Particle(eng::Vec2 pos, float scale, float delay, const std::string& file) {
    auto ps = eng::ParticleSystem::create(file);
    ps->setScale(scale);
    ps->setPosition(pos);
    // Stopped so that nothing is emitted before resetSystem starts it at the end of the delay.
    ps->stopSystem();
    Burst = addChild(std::move(ps));
    // The burst that fires is whichever system is the latest when the delay ends.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                                        if (Burst) Burst->resetSystem();
                                        playOnce("tool_complete.mp3");
                                        Appriciation();
                                    })));
}

void Hand_Indication::Full_Screen_Particle(eng::Vec2 pos, float scale, float delay,
                                           const std::string& file) {
    auto ps = eng::ParticleSystem::create(file);
    ps->setScale(scale);
    ps->setPosition(pos);
    ps->stopSystem();
    FullScreenBurst = addChild(std::move(ps));
    // Runs on this layer, not on the particle system. With a delay of 1 s the burst, its sound and
    // the praise come at 1 s and the cheer at 2 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                                        if (FullScreenBurst) FullScreenBurst->resetSystem();
                                        playOnce("QF_Full_Screen.mp3");
                                        Appriciation();
                                    }),
                                    eng::DelayTime::create(1.0f),
                                    eng::CallFunc::create([] { playOnce("cheer.mp3"); })));
}

void Hand_Indication::Appriciation() {
    // Wraps before counting up: 10 becomes 0, then 1, which picks entry 0. The index below
    // therefore stays within 0 to 9. A praise dropped by the pause may still wrap the counter, but
    // it skips no voice.
    if (app_cnt >= 10) app_cnt = 0;
    if (PraiseTimer->getNumberOfRunningActions() > 0) return;
    ++app_cnt;
    PraiseTimer->runAction(eng::DelayTime::create(kPraiseDebounce));
    eng::logf(eng::LogPriority::Debug, "Hand_Indication", "cnt %d", app_cnt);
    playOnce(kPraiseVoices[app_cnt - 1]);
}
